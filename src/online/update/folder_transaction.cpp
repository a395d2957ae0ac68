/*
 * Installs package files into a folder all or nothing, with a journal that lets a killed run be
 * undone later. The constructor first undoes any earlier journal. `Remove` and `Install` (`Stage`,
 * then `SwapIn`) move every existing entry they replace aside through `MoveAside`, and `Record`
 * appends each step to the journal file before the step is taken. `Commit` deletes the journal
 * file first, since its absence is what marks a finished transaction. `Rollback` and
 * `RecoverInterrupted` both hand the steps to `Undo`, which walks them backwards and appends an
 * "undone" line after each one it reverts.
 */
#include "online/update/folder_transaction.h"

#include "core/atomic_file.h"
#include "core/format.h"
#include "core/sys_io.h"
#include "core/translation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace pelko {
namespace {

// Lives in the backup folder; its existence alone tells the next transaction that a previous one
// did not finish.
constexpr const char* JOURNAL_FILE = "journal";

[[noreturn]] void ThrowSysError(int error) {
    throw std::runtime_error(SysErrorText(error));
}

// Uses symlink_status, so a dangling link still counts as present; a status error counts as
// absent.
bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// The name as a normal relative path; throws for one that leaves its folder.
fs::path SafeRelative(const std::string& name) {
    // The check runs first, so the normalisation below never has to deal with "..". For example,
    // "a/./b" becomes "a/b".
    if (!IsSafeRelativeName(name)) throw std::runtime_error(UnsafeNameText(name));
    std::string slashes = name;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    fs::path normal = fs::path(slashes).lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path(); // "dir/" -> "dir"
    return normal;
}

bool IsReserved(const fs::path& relative) {
    // The name is already non-empty and normalised, so its first part is the top-level entry; this
    // keeps the journal and staging folders out of reach of update names.
    const std::string first = relative.begin()->string();
    return first == TFolderTransaction::STAGING_FOLDER ||
           first == TFolderTransaction::BACKUP_FOLDER;
}

// True when every folder on the way to `relative` is a real folder (no link to elsewhere).
bool ReachableWithoutLinks(const fs::path& folder, const fs::path& relative) {
    fs::path at = folder;
    // Only the parent folders are checked; the last part may itself be a link, which is moved
    // aside and never followed. A missing folder on the way also gives false.
    for (const fs::path& part : relative.parent_path()) {
        at /= part;
        std::error_code ec;
        if (fs::symlink_status(at, ec).type() != fs::file_type::directory) return false;
    }
    return true;
}

void AppendLine(const fs::path& journal, const std::string& line) {
    AppendToFile(journal, line + "\n");
}

} // namespace

void CopyFileContents(const fs::path& from, const fs::path& to, mode_t mode) {
    // O_NOFOLLOW refuses a source that is itself a link. O_EXCL makes the copy fail rather than
    // overwrite, and the file stays at 0600 until its data is flushed.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) ThrowSysError(errno);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        ThrowSysError(error);
    }
    int error = 0;
    // 1 << 16 gives a 65536-byte block.
    std::vector<char> block(std::size_t(1) << 16);
    for (;;) {
        const ssize_t got = SysRead(in, block.data(), block.size());
        if (got < 0 && errno == EINTR) continue;
        // 0 is end of file; a negative result records the read error.
        if (got <= 0) {
            if (got < 0) error = errno;
            break;
        }
        const char* rest = block.data();
        std::size_t left = static_cast<std::size_t>(got);
        while (left > 0 && error == 0) {
            const ssize_t put = SysWrite(out, rest, left);
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) {
                // A write of zero bytes is reported as EIO so the loop cannot spin forever.
                error = put < 0 ? errno : EIO;
                break;
            }
            rest += put;
            left -= static_cast<std::size_t>(put);
        }
        if (error) break;
    }
    if (!error && SysFsync(out) != 0) error = errno;
    if (!error && ::fchmod(out, mode & 0777) != 0) error = errno;
    // The first error wins; a close failure is kept only when nothing failed before it.
    if (::close(out) != 0 && !error) error = errno;
    ::close(in);
    if (error) {
        ::unlink(to.c_str());
        ThrowSysError(error);
    }
}

bool IsSafeRelativeName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) return false;
    std::string slashes = name;
    std::replace(slashes.begin(), slashes.end(), '\\', '/');
    // Checked after the backslash swap, so "\\x" is refused as absolute too.
    if (slashes.front() == '/') return false;
    const fs::path normal = fs::path(slashes).lexically_normal();
    // "a/.." normalises to ".", which names the folder itself and is refused.
    if (normal.empty() || normal == ".") return false;
    // Catches names that climb out after normalisation: "a/../../b" becomes "../b".
    for (const fs::path& part : normal)
        if (part == "..") return false;
    return true;
}

std::string UnsafeNameText(const std::string& name) {
    return Format(Tr("SelfUpdate", "Недопустимое имя файла в описании обновления: \"%s\".").c_str(),
                  name.c_str());
}

TFolderTransaction::TFolderTransaction(fs::path folder)
    : folder_(std::move(folder)), staging_(folder_ / STAGING_FOLDER),
      backup_(folder_ / BACKUP_FOLDER) {
    // Runs before any step of this transaction, so the journal file never mixes lines from two
    // runs.
    if (!RecoverInterrupted(folder_))
        throw std::runtime_error(
            Format(Tr("SelfUpdate", "Не удалось восстановить файлы прерванной установки "
                                    "обновления; их копии остались в папке \"%s\".")
                       .c_str(),
                   backup_.string().c_str()));
}

TFolderTransaction::~TFolderTransaction() {
    // An uncommitted transaction is always undone; `Rollback` cannot throw here.
    if (open_) Rollback();
}

void TFolderTransaction::Record(const TEntry& entry) {
    // The first entry creates the backup folder, so a transaction with no steps never creates it.
    if (journal_.empty()) fs::create_directories(backup_);
    // The line is written before the step is taken. If the run dies between the two, `Undo` finds
    // no backup file and skips the entry.
    AppendLine(backup_ / JOURNAL_FILE, Format("%c\t%d\t%s", static_cast<char>(entry.Step),
                                              entry.Backup, entry.Name.generic_string().c_str()));
    journal_.push_back(entry);
}

void TFolderTransaction::MoveAside(const fs::path& name) {
    // Numbers start at 1 and never repeat, so two entries moved aside under the same name keep
    // separate backup files.
    const int number = nextBackup_++;
    Record({TStep::Aside, name, number});
    if (SysRename(folder_ / name, backup_ / std::to_string(number)) != 0) ThrowSysError(errno);
}

void TFolderTransaction::Remove(const std::string& name) {
    const fs::path relative = SafeRelative(name);
    if (IsReserved(relative)) throw std::runtime_error(UnsafeNameText(name));
    // A name behind a link is not in this folder.
    if (!ReachableWithoutLinks(folder_, relative) || !Exists(folder_ / relative)) return;
    MoveAside(relative);
}

void TFolderTransaction::Install(const fs::path& source,
                                 const std::set<std::string>& keepExisting) {
    Stage(source, keepExisting);
    SwapIn();
}

void TFolderTransaction::Stage(const fs::path& source, const std::set<std::string>& keepExisting) {
    // Clears what an earlier `Stage` may have left, so only this package is staged.
    staged_.clear();
    std::error_code ec;
    fs::remove_all(staging_, ec);
    try {
        fs::create_directories(staging_);
        for (auto it = fs::recursive_directory_iterator(source);
             it != fs::recursive_directory_iterator(); ++it) {
            const fs::path relative = it->path().lexically_relative(source);
            const std::string text = relative.generic_string();
            if (!IsSafeRelativeName(text) || IsReserved(relative))
                throw std::runtime_error(UnsafeNameText(text));
            const fs::file_status status = it->symlink_status();
            // `keepExisting` applies only to top-level names. A kept folder also has its recursion
            // disabled, so none of its contents are staged.
            if (relative.has_parent_path() == false && keepExisting.count(text) &&
                Exists(folder_ / relative)) {
                if (status.type() == fs::file_type::directory) it.disable_recursion_pending();
                continue;
            }
            const fs::path staged = staging_ / relative;
            switch (status.type()) {
            case fs::file_type::directory:
                fs::create_directory(staged);
                fs::permissions(staged, status.permissions() & fs::perms::all);
                staged_.push_back({relative, true});
                break;
            case fs::file_type::regular:
                // The directory iterator does not follow links into folders by default, so only
                // real files reach this copy.
                CopyFileContents(it->path(), staged,
                                 static_cast<mode_t>(status.permissions() & fs::perms::all));
                staged_.push_back({relative, false});
                break;
            case fs::file_type::symlink: {
                // A link is kept as a link, and only when it points inside the package.
                const fs::path target = fs::read_symlink(it->path());
                // Resolved from the link's own folder: "sub/l" pointing to "../x" gives "x" and is
                // accepted, but "l" pointing to "../x" stays "../x" and is refused.
                const fs::path resolved = (relative.parent_path() / target).lexically_normal();
                if (target.is_absolute() || resolved.empty() || *resolved.begin() == "..")
                    throw std::runtime_error(Format(
                        Tr("SelfUpdate",
                           "Пакет обновления содержит ссылку \"%s\", ведущую за пределы его папки.")
                            .c_str(),
                        text.c_str()));
                fs::create_symlink(target, staged);
                staged_.push_back({relative, false});
                break;
            }
            // Fifos, sockets, devices and other types are refused.
            default:
                throw std::runtime_error(Format(
                    Tr("SelfUpdate", "Пакет обновления содержит файл \"%s\" недопустимого типа.")
                        .c_str(),
                    text.c_str()));
            }
        }
    } catch (...) {
        // The target folder has not been touched yet, so dropping the staging folder is all the
        // cleanup needed.
        fs::remove_all(staging_, ec);
        staged_.clear();
        throw;
    }
}

void TFolderTransaction::SwapIn() {
    // Folders come before what they hold, so a file's folder is in place when it arrives.
    for (const TStaged& item : staged_) {
        const fs::path target = folder_ / item.Name;
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(target, ec).type();
        if (item.Folder) {
            // An existing real folder is merged into, not replaced; a file or link at that name is
            // moved aside first.
            if (type == fs::file_type::directory) continue;
            if (type != fs::file_type::not_found) MoveAside(item.Name);
            Record({TStep::Folder, item.Name});
            fs::create_directory(target);
            // The staged folder already carries the package permissions, masked in `Stage`.
            fs::permissions(target, fs::status(staging_ / item.Name).permissions());
            continue;
        }
        if (type != fs::file_type::not_found) MoveAside(item.Name);
        // Recorded before the rename, for the same reason as in `MoveAside`.
        Record({TStep::Placed, item.Name});
        if (SysRename(staging_ / item.Name, target) != 0) ThrowSysError(errno);
    }
    staged_.clear();
}

void TFolderTransaction::Commit() {
    if (!open_) return;
    // Without its journal the backup folder is no longer a transaction: this is the commit.
    std::error_code ec;
    // Removing the journal file is the commit point. If the run dies after this, recovery finds no
    // journal and only clears the folders.
    if (!journal_.empty() && !fs::remove(backup_ / JOURNAL_FILE, ec) && ec)
        throw std::runtime_error(SysErrorText(ec.value()));
    open_ = false;
    journal_.clear();
    fs::remove_all(backup_, ec);
    fs::remove_all(staging_, ec);
}

bool TFolderTransaction::Rollback() noexcept {
    if (!open_) return true;
    // Cleared first so the destructor cannot roll back a second time.
    open_ = false;
    bool restored = true;
    try {
        restored = Undo(folder_, journal_);
    } catch (...) {
        restored = false;
    }
    journal_.clear();
    staged_.clear();
    return restored;
}

bool TFolderTransaction::Undo(const fs::path& folder, const std::vector<TEntry>& journal) {
    const fs::path backup = folder / BACKUP_FOLDER;
    const fs::path journalFile = backup / JOURNAL_FILE;
    bool restored = true;
    // Backwards, because later steps depend on earlier ones: a file placed in a new folder goes
    // before that folder, and a placed file goes before the old file returns to its name.
    for (std::size_t i = journal.size(); i-- > 0;) {
        const TEntry& entry = journal[i];
        if (entry.Step == TStep::Undone) continue;
        const fs::path target = folder / entry.Name;
        std::error_code ec;
        switch (entry.Step) {
        case TStep::Aside: {
            const fs::path kept = backup / std::to_string(entry.Backup);
            // Any new file at the target is removed before the old entry is renamed back.
            if (!Exists(kept)) break; // the move never happened
            // Whatever is at the name now came with the update.
            if (Exists(target)) fs::remove_all(target, ec);
            if (!ec && ::rename(kept.c_str(), target.c_str()) != 0)
                ec = std::error_code(errno, std::system_category());
            break;
        }
        case TStep::Placed:
            // A directory found where a placed file should be is not removed; it counts as a
            // failed restore.
            if (fs::symlink_status(target, ec).type() != fs::file_type::directory)
                fs::remove(target, ec);
            else
                ec = std::make_error_code(std::errc::is_a_directory);
            break;
        case TStep::Folder:
            // Removes only an empty folder, so anything left inside makes the restore fail.
            fs::remove(target, ec);
            break;
        case TStep::Undone:
            break;
        }
        // A failed step gets no "undone" line, so the next recovery tries it again; the remaining
        // steps are still attempted.
        if (ec) {
            restored = false;
            continue;
        }
        // Marks the step as undone, so a rollback that is itself cut short resumes after it.
        try {
            // A failed append is ignored. Repeating the step later finds nothing to do: no kept
            // file, no placed file, no folder.
            AppendLine(journalFile, Format("%c\t%zu\t", static_cast<char>(TStep::Undone), i));
        } catch (const std::exception&) {
        }
    }
    // The backup, with its journal, is deleted only after a complete restore; otherwise it stays
    // for the next attempt.
    if (!restored) return false;
    std::error_code ec;
    fs::remove_all(backup, ec);
    fs::remove_all(folder / STAGING_FOLDER, ec);
    return true;
}

bool TFolderTransaction::RecoverInterrupted(const fs::path& folder) noexcept {
    try {
        const fs::path backup = folder / BACKUP_FOLDER;
        std::error_code ec;
        // No journal means nothing began or the last run committed, so any leftover folders are
        // just deleted.
        if (!Exists(backup / JOURNAL_FILE)) {
            // No journal: nothing began, or the last one was committed.
            fs::remove_all(backup, ec);
            fs::remove_all(folder / STAGING_FOLDER, ec);
            return true;
        }
        std::vector<TEntry> journal;
        std::istringstream lines(ReadWholeFile(backup / JOURNAL_FILE));
        std::string line;
        while (std::getline(lines, line)) {
            // "<step>\t<number>\t<name>"; a last line cut short by the kill is ignored.
            const std::size_t tab1 = line.find('\t');
            const std::size_t tab2 = tab1 == std::string::npos ? tab1 : line.find('\t', tab1 + 1);
            // The step must be a single character before the first tab. A line such as
            // "A\t3\tlib/x" gives number 3 and name "lib/x".
            if (tab1 != 1 || tab2 == std::string::npos) continue;
            const int number = std::atoi(line.substr(2, tab2 - 2).c_str());
            const std::string name = line.substr(tab2 + 1);
            switch (line[0]) {
            case static_cast<char>(TStep::Undone):
                // An "undone" line carries the index of the entry it reverted; an index beyond the
                // entries read so far is ignored.
                if (number >= 0 && std::size_t(number) < journal.size())
                    journal[std::size_t(number)].Step = TStep::Undone;
                break;
            case 'A':
            case 'P':
            case 'D':
                // One unsafe name stops the whole recovery before anything is touched.
                if (!IsSafeRelativeName(name)) return false;
                journal.push_back({static_cast<TStep>(line[0]), SafeRelative(name), number});
                break;
            default:
                break;
            }
        }
        return Undo(folder, journal);
    } catch (...) {
        return false;
    }
}

} // namespace pelko
