/*
 * Carries out the installation phase once the person has agreed. InstallSelfUpdate vets the
 * description and recreates the scratch folder inside the program folder. It downloads and
 * checksums the package there, runs it to unpack the new files, and deletes it. Only then does it
 * open a TFolderTransaction and apply, in order, the before-delete list, before-exec list, new
 * files, after-exec list and after-delete list, then commit. Any exception before Commit finishes
 * rolls the transaction back if it was opened, wipes the scratch folder and shows one error box.
 */
#include "online/update/update_install.h"

#include "online/update/folder_transaction.h"
#include "online/update/update_transport.h"

#include "core/atomic_file.h"
#include "core/checksums.h"
#include "core/format.h"
#include "core/translation.h"
#include "platform/child_process.h"
#include "platform/data_folder.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace pelko {
namespace {

// A 1 GiB cap on the downloaded package.
constexpr std::uint64_t PACKAGE_LIMIT = std::uint64_t(1) << 30;
// Up to 100 further removal tries 100 ms apart, roughly ten seconds, for the package's file to
// become deletable.
constexpr int DELETE_RETRIES = 100;
constexpr std::chrono::milliseconds DELETE_RETRY_PERIOD{100};

// The global list, then the section's.
std::vector<std::string> Names(const std::string& global, const std::string& own) {
    // Global names come first: global "a;b" and own "c" give a, b, c, and duplicates are kept.
    std::vector<std::string> names = SplitUpdateNames(global);
    for (std::string& name : SplitUpdateNames(own))
        names.push_back(std::move(name));
    return names;
}

// Everything the description names is checked before anything is downloaded or run.
void CheckDescription(const TSelfUpdateVersion& v) {
    // Either sum is enough to pass here; DownloadPackage then requires every sum that is given to
    // match.
    if (v.ChecksumCRC32.empty() && v.ChecksumSHA256.empty())
        throw std::runtime_error(
            Tr("SelfUpdate", "Описание обновления не содержит контрольной суммы пакета."));
    if (!IsTrustedUpdateSource(v.DownloadUrl))
        throw std::runtime_error(UntrustedSourceText(v.DownloadUrl));
    // The package lands in the scratch folder itself.
    if (!IsSafeRelativeName(v.OriginalFileName) ||
        v.OriginalFileName.find_first_of("/\\") != std::string::npos)
        throw std::runtime_error(UnsafeNameText(v.OriginalFileName));
    // Every run and delete list is vetted; unlike OriginalFileName, these names may contain
    // subfolders.
    for (const std::string* list :
         {&v.GlobalDeleteBefore, &v.DeleteBefore, &v.GlobalExecBefore, &v.ExecBefore,
          &v.GlobalExecAfter, &v.ExecAfter, &v.GlobalDeleteAfter, &v.DeleteAfter})
        for (const std::string& name : SplitUpdateNames(*list))
            if (!IsSafeRelativeName(name)) throw std::runtime_error(UnsafeNameText(name));
}

// Runs a program of the scratch folder there; a time-out or a failed start throws.
int RunInScratch(const fs::path& program, const TSelfUpdateSettings& settings,
                 TSelfUpdateSeams& seams) {
    // Runs with no arguments and the program's own folder as working folder, pumping window events
    // while waiting up to ProcessTimeout.
    const TChildResult run =
        RunChildProcess(program, {}, program.parent_path(), settings.ProcessTimeout,
                        [&seams] { seams.ProcessEvents(); });
    if (!run.Started)
        throw std::runtime_error(Format(Tr("SelfUpdate", "Не удалось запустить \"%s\": %s").c_str(),
                                        program.string().c_str(), run.Error.c_str()));
    if (run.TimedOut)
        throw std::runtime_error(
            Format(Tr("SelfUpdate", "Ожидание завершения процесса (файла) \"%s\" прервано в "
                                    "связи с превышением времени ожидания!")
                       .c_str(),
                   program.string().c_str()));
    // Only a run that started and finished in time returns its exit code; each caller decides what
    // a non-zero code means.
    return run.ExitCode;
}

// The names of a run list that are files of the scratch folder, each run there; exit codes
// do not matter.
void RunListed(const std::vector<std::string>& names, const fs::path& scratch,
               const TSelfUpdateSettings& settings, TSelfUpdateSeams& seams) {
    // The name is taken by value so the separator rewrite leaves the caller's list untouched.
    for (std::string name : names) {
        std::replace(name.begin(), name.end(), '\\', '/'); // Windows separators too
        const fs::path program = scratch / name;
        std::error_code ec;
        // symlink_status does not follow links, so missing names, folders and symbolic links are
        // skipped silently.
        if (fs::symlink_status(program, ec).type() != fs::file_type::regular) continue;
        (void)RunInScratch(program, settings, seams);
    }
}

// Moves the listed files aside (undone with the rest on a failure). The data ini of a
// portable folder holds the person's settings and is never deleted by an update.
void RemoveListed(TFolderTransaction& files, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (fs::path(name).lexically_normal() != DATA_INI_NAME) files.Remove(name);
}

void DownloadPackage(const TSelfUpdateVersion& v, const fs::path& package,
                     const TSelfUpdateSettings& settings, TSelfUpdateSeams& seams) {
    TUpdateTransfer transfer;
    transfer.CaFile = settings.CaFile;
    transfer.MaxBytes = PACKAGE_LIMIT;
    transfer.ProcessEvents = [&seams] { seams.ProcessEvents(); };
    std::string failure;
    // At least one attempt is made even when DownloadAttempts is zero or negative; only the last
    // attempt's message is kept.
    for (int attempt = 0; attempt < std::max(1, settings.DownloadAttempts); ++attempt) {
        try {
            std::error_code ec;
            // Clears a file from an earlier attempt so the exists check below sees only this
            // fetch's result.
            fs::remove(package, ec);
            FetchUpdateFile(v.DownloadUrl, package, transfer);
            if (!fs::exists(package, ec))
                throw std::runtime_error(FileNotFoundText(package.string()));
            // Both sums must match when both are given.
            if ((!v.ChecksumCRC32.empty() && !SameChecksum(FileCrc32(package), v.ChecksumCRC32)) ||
                (!v.ChecksumSHA256.empty() && !SameChecksum(FileSha256(package), v.ChecksumSHA256)))
                throw std::runtime_error(
                    Tr("SelfUpdate", "Неверная контрольная сумма скачанного файла."));
            return;
        } catch (const std::exception& e) {
            failure = e.what();
            seams.ProcessEvents();
        }
    }
    // After the last failure, a partial or mismatching package is removed before throwing.
    std::error_code ec;
    fs::remove(package, ec);
    throw std::runtime_error(failure);
}

// Deletes the package once it has run, waiting a while for it to let go of its file.
void DeletePackage(const fs::path& package, TSelfUpdateSeams& seams) {
    // std::filesystem::remove reports no error for a missing path, so an already-gone package also
    // ends the loop.
    for (int retry = 0;; ++retry) {
        std::error_code ec;
        fs::remove(package, ec);
        if (!ec) return;
        // The throw comes at retry 100, after 101 removal attempts and 100 waits.
        if (retry >= DELETE_RETRIES) throw std::runtime_error(SysErrorText(ec.value()));
        seams.ProcessEvents();
        std::this_thread::sleep_for(DELETE_RETRY_PERIOD);
    }
}

} // namespace

TUpdateResult InstallSelfUpdate(const TSelfUpdateVersion& v, const TSelfUpdateSettings& settings,
                                TSelfUpdateSeams& seams) {
    const fs::path folder = settings.ProgramFolder;
    const fs::path scratch = folder / UPDATE_SCRATCH_FOLDER;
    TUpdateProgress progress(seams);
    progress.Begin(Format(Tr("SelfUpdate", "Загрузка и установка обновления \"%s\"...").c_str(),
                          v.VerId.c_str()),
                   14);
    std::optional<TFolderTransaction> files;
    std::error_code ignored;
    try {
        CheckDescription(v);
        // The overload without an error code throws if an old scratch folder cannot be cleared,
        // failing before any download.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        progress.Step();

        // The download name is built from VerId, which SearchForUpdate has already checked for
        // separators.
        const fs::path download = scratch / ("SelfUpdate_" + v.VerId + ".upd");
        DownloadPackage(v, download, settings, seams);
        progress.Step();

        const fs::path package = scratch / v.OriginalFileName;
        // No rename is needed when OriginalFileName equals the download name.
        if (download != package) {
            std::error_code ec;
            fs::rename(download, package, ec);
            if (ec) throw std::runtime_error(SysErrorText(ec.value()));
        }
        if (!fs::exists(package)) throw std::runtime_error(FileNotFoundText(package.string()));
        progress.Step();

        // The package runs with scratch as its working folder. A non-zero exit code fails the
        // installation before the program folder has changed.
        if (const int code = RunInScratch(package, settings, seams); code != 0)
            throw std::runtime_error(
                Format(Tr("SelfUpdate", "Процесс \"%s\" завершился с кодом %d.").c_str(),
                       package.string().c_str(), code));
        progress.Step();

        DeletePackage(package, seams);
        progress.Step();

        // The package has already been deleted, so an empty scratch means nothing was unpacked.
        if (fs::is_empty(scratch))
            throw std::runtime_error(FileNotFoundText((scratch / "*.*").string()));
        progress.Step();

        // From here on every change to the program folder can be undone.
        files.emplace(folder);
        RemoveListed(*files, Names(v.GlobalDeleteBefore, v.DeleteBefore));
        progress.Step();

        // Before-exec programs run from scratch after the before-delete list and before the new
        // files go in.
        RunListed(Names(v.GlobalExecBefore, v.ExecBefore), scratch, settings, seams);
        progress.Step();

        // A portable folder's own data ini stays as it is.
        files->Install(scratch, {DATA_INI_NAME});
        progress.Step();

        // After-exec programs are still looked up in scratch, which is removed only after Commit.
        RunListed(Names(v.GlobalExecAfter, v.ExecAfter), scratch, settings, seams);
        progress.Step();

        RemoveListed(*files, Names(v.GlobalDeleteAfter, v.DeleteAfter));
        progress.Step();

        // Once Commit returns the changes stay, and the scratch removal that follows ignores its
        // errors.
        files->Commit();
        fs::remove_all(scratch, ignored);
        progress.Step();
    } catch (const std::exception& e) {
        std::string text = e.what();
        // Rollback is attempted only if the transaction was opened; a false result adds the backup
        // folder's path to the message.
        if (files && !files->Rollback())
            text +=
                "\n\n" + Format(Tr("SelfUpdate", "Не все файлы удалось вернуть на место; их копии "
                                                 "остались в папке \"%s\".")
                                    .c_str(),
                                (folder / TFolderTransaction::BACKUP_FOLDER).string().c_str());
        fs::remove_all(scratch, ignored);
        progress.End();
        seams.Error(Tr("SelfUpdate", "Ошибка установки обновления!") + "\n\n" + text);
        return TUpdateResult::FAILED;
    }
    progress.End();
    // Success is shown through Warning, together with the restart notice; v.Description fills the
    // placeholder.
    seams.Warning(Format(Tr("SelfUpdate", "Установка обновления \"%s\" успешно выполнена.").c_str(),
                         v.Description.c_str()) +
                  "\n\n" +
                  Tr("SelfUpdate", "Для завершения установки необходимо перезапустить программу!"));
    return TUpdateResult::INSTALLED;
}

} // namespace pelko
