/*
 * Replays a recorded scenario run and reports whether it gives the same result. ReplayRun reads
 * the summary and compares the live archive's checksum with the recorded one. It then fills a
 * throwaway folder with a copy of the archive, the recorded parameter sections and the recorded
 * scenario. A second Workspace opened on that folder gets the recorded favourites, start list,
 * offset, seeds and sample count before a TScenarioRunner runs or tests the scenario. That
 * runner's stakes digest and chance report are compared with the summary. TScratchFolder deletes
 * the folder on return or throw, after the inner Workspace is gone.
 */
#include "app/run_replay.h"

#include "app/run_summary.h"
#include "app/scenario_runner.h"
#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/checksums.h"
#include "core/draw_archive.h"
#include "core/format.h"
#include "core/translation.h"
#include "platform/data_folder.h"
#include "scenarios/script_file.h"
#include "stats/chance/chance_json.h"

#include <random>
#include <stdexcept>

namespace pelko {

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TScratchFolder {
  public:
    // Each name is built from two random_device draws. create_directory returns false when the
    // name already exists, so a clash just moves to the next attempt. The constructor throws only
    // after all 100 attempts clash; other filesystem errors come out of create_directory as its
    // own exception.
    TScratchFolder() {
        std::random_device random;
        const fs::path base = fs::temp_directory_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = base / Format("pelko-replay-%08x%08x", random(), random());
            if (fs::create_directory(path_)) return;
        }
        throw std::runtime_error(
            Tr("Replay", "Не удалось создать временную папку для повторного запуска!"));
    }
    // The error_code overload keeps the destructor from throwing. A folder that cannot be removed
    // is left behind without any message.
    ~TScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Copying is deleted so only one object ever removes the folder.
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

  private:
    fs::path path_;
};

// Gives the localised yes or no word used in the result lines.
std::string YesNo(bool yes) {
    return yes ? Tr("Replay", "да") : Tr("Replay", "нет");
}

} // namespace

TReplayResult ReplayRun(Workspace& ws, const fs::path& file,
                        const std::function<void(TScenarioRunner&)>& setUp) {
    TRunSummary summary;
    // Any read or parse error is thrown again with the summary's file name put before the original
    // message.
    try {
        summary = ReadRunSummary(file);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            Format(Tr("Replay", "Ошибка чтения сводки запуска \"%s\"!\n\n%s").c_str(),
                   file.string().c_str(), e.what()));
    }
    TReplayResult result;
    // The person's live archive is hashed. A mismatch is only recorded in ArchiveSame and Lines;
    // the replay still goes on with the current archive.
    const fs::path archive = ws.DataFile(DRAWS_FILE_NAME);
    const std::string archiveSha = FileSha256(archive);
    result.ArchiveSame = SameChecksum(archiveSha, summary.ArchiveSha256);
    if (!result.ArchiveSame)
        result.Lines.push_back(
            Format(Tr("Replay", "Архив тиражей изменился после запуска: SHA-256 %s, "
                                "при запуске %s.")
                       .c_str(),
                   archiveSha.c_str(), summary.ArchiveSha256.c_str()));

    // Declared outside the inner block so it outlives the Workspace opened on it. The folder is
    // removed only after that Workspace has been destroyed.
    const TScratchFolder scratch;
    // copy_file without options throws when the target exists. The folder was just created, so the
    // target cannot exist.
    fs::copy_file(archive, scratch.Path() / DRAWS_FILE_NAME);
    // The recorded sections go into a fresh ini. Settings outside those sections are not carried
    // over from the person's data folder.
    WriteParameterSections(scratch.Path() / DATA_INI_NAME, summary.Parameters);
    WriteScriptFile(scratch.Path() / WORKING_SCRIPT_FILE_NAME, summary.Scenario);
    {
        Workspace copy(ws.GetHost(), scratch.Path());
        copy.Open(false);
        copy.Stats().SetFavoritesText(summary.Favorites);
        if (!copy.StartStakes())
            throw std::runtime_error(
                Tr("Replay", "Не удалось открыть файл ставок для повторного запуска!"));
        // The run started from an empty list (the command line makes none) or from the list
        // the generation settings make, unless the person had changed it: then a line that
        // starts from the current list cannot be repeated.
        copy.GenerateStartupCombs();
        // A recorded count of zero means the run began from an empty list, so the list the
        // generation settings just made is dropped.
        if (summary.StartList.Count == 0) copy.Combs().List.Clear();
        // Checked only when some line starts from the current list; otherwise the starting list
        // plays no part in the result.
        if (summary.StartList.UsesCurrent &&
            !SameChecksum(CombListSha256(copy.Combs().List), summary.StartList.Sha256)) {
            result.StartListSame = false;
            result.Lines.push_back(
                Tr("Replay", "Список комбинаций, с которого начинался запуск, не совпадает со "
                             "списком по параметрам генерации: строки с текущим списком "
                             "начинаются с другого списка."));
        }
        copy.ChangeDrawsOffset(summary.Offset);
        TScenarioRunner runner(copy);
        // The preset seeds are consumed by the runner's next BeginRunRecord. This makes the random
        // stake choices and the Monte Carlo seed repeat those of the recorded run.
        runner.PresetSeeds(summary.Seeds);
        // The recorded sample count is reused so the chance report can come out identical.
        if (summary.Report) runner.ChanceSamples = summary.Report->Samples;
        if (setUp) setUp(runner);
        // ScriptTest refuses a test count that is not below the number of draws, so an archive
        // with fewer draws than the recorded run's can end here.
        const bool ran = summary.Test ? runner.ScriptTest(summary.Tests) : runner.ScriptRun();
        if (!ran)
            throw std::runtime_error(
                Format(Tr("Replay", "Сценарий из сводки не запущен: архив пуст, сценарий пуст или "
                                    "тестов больше, чем "
                                    "тиражей (%d)!")
                           .c_str(),
                       summary.Tests));
        // StakesDigest is filled by the runner's WriteSummary when the run ends, so it is read
        // only after ScriptRun or ScriptTest has returned.
        result.StakesSame = SameChecksum(runner.StakesDigest(), summary.StakesSha256);
        const std::optional<TChanceReport>& report = runner.ChanceReport();
        // When the summary has a report, the replay must produce an equal one. When the summary
        // has none, the replay must produce none either.
        result.ReportSame =
            summary.Report ? report && SameChanceReport(*report, *summary.Report) : !report;
        // The recorded count is 64-bit and is cast for %lld, while the replay's count is an int
        // printed with %d.
        result.Lines.push_back(
            Format(Tr("Replay", "Те же ставки: %s (ставок при запуске: %lld, сейчас: %d)").c_str(),
                   YesNo(result.StakesSame).c_str(), static_cast<long long>(summary.StakesCount),
                   runner.ScriptStakesMade()));
        result.Lines.push_back(
            Format(Tr("Replay", "Тот же отчёт: %s").c_str(), YesNo(result.ReportSame).c_str()));
    }
    return result;
}

} // namespace pelko
