#pragma once
// Running the scenario: a forecast runs every line once at the current draws offset; a
// back-test runs it N times, moving the analysis point back N draws and then forward one
// draw at a time, so that each pass stakes on a draw already in the archive and the
// stakes are checked and rated at once. Each line builds its starting list, expands its
// filters into variants, applies each variant and turns what remains into stakes.
//
// The run drives the workspace's statistics table, combination lists and stakes desk; it
// talks to the person through the Host and polls the stop flag at every stop check,
// where the window processes its pending messages.

#include "app/filter_step.h"
#include "app/run_chance.h"
#include "app/run_control.h"
#include "core/comb_list.h"
#include "core/config.h"
#include "core/translation.h"
#include "filters/filter_item.h"
#include "scenarios/script_options.h"
#include "stats/chance/chance_random.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class Workspace;
struct TNumberSet;
struct TStakeData;

inline constexpr const char* DASH_LINE =
    "----------------------------------------------------------------------------------------------";
inline constexpr const char* EQUALS_LINE =
    "==============================================================================================";
// Shown through Tr("ScenarioRunner", ...).
inline constexpr const char* SCRIPT_STOP_QUESTION =
    PELKO_TRANSLATE_NOOP("ScenarioRunner", "Остановить выполнение сценария?");
inline constexpr const char* SCRIPT_FINISHED_TEXT =
    PELKO_TRANSLATE_NOOP("ScenarioRunner", "Сценарий завершен!");
inline constexpr const char* SCRIPT_RUNNING_TEXT =
    PELKO_TRANSLATE_NOOP("ScenarioRunner", "Выполнение сценария...");
// Followed by the failure's text; a warning, the run itself stands.
inline constexpr const char* RUN_SUMMARY_FAILED_TEXT =
    PELKO_TRANSLATE_NOOP("ScenarioRunner", "Сводка запуска сценария не записана: %s");
inline constexpr const char* CHANCE_RUNNING_TEXT =
    PELKO_TRANSLATE_NOOP("ScenarioRunner", "Сравнение со случайной игрой...");

// "%.2d.%.3d: comment @ filter text": the key scenario stakes are rated by.
std::string ScriptStakeComment(int line, int variant, const std::string& comment, const std::string& filterText);

class TScenarioRunner : public TRunControl {
  public:
    explicit TScenarioRunner(Workspace& ws);
    ~TScenarioRunner() override;

    // --- run state ---
    bool ScriptRunning() const { return running_; }
    bool ScriptStopRequested() const { return stopRequested_; }
    int ScriptCycle() const { return cycle_; }
    int ScriptStakesMade() const { return stakesMade_; }
    // The tab's status panels 1 to 4: "Цикл: %d", "Строка: %d", "Ставок: %d", the text.
    std::string PanelText(int panel) const;
    // The stop action is offered while a run goes on and no stop was asked yet.
    bool CanStop() const { return running_ && !stopRequested_; }

    // --- front end hooks ---
    // Panels changed; the front end repaints them (messages are processed right after).
    std::function<void()> OnStatusChanged;
    // A run started or ended: disable or enable the tabs and re-evaluate the actions.
    std::function<void(bool running)> OnRunningChanged;
    // The scenario row being run (-1: none).
    std::function<void(int line)> OnLineSelected;
    // A logged run ended and its log file is ready for reading.
    std::function<void(const std::filesystem::path& log)> OnLogFinished;
    // A back-test that made stakes ended and was judged against random play (after the
    // run's end: the workspace is idle again).
    std::function<void(const TChanceReport&)> OnChanceReport;

    // --- reproducible runs ---
    // Every run draws its random choices ("RAND" picks, "EXT" thinning, the Monte Carlo)
    // from its seeds: fresh ones, or those preset for the next run only (a replay).
    void PresetSeeds(const TRunSeeds& seeds) { presetSeeds_ = seeds; }
    const TRunSeeds& Seeds() const { return seeds_; }
    // The last back-test's figures against random play; none after a forecast or a test
    // that reached no draw.
    const std::optional<TChanceReport>& ChanceReport() const { return chanceReport_; }
    // The run summary the last run wrote (Runs/RUN_*.json); empty when it wrote none: a
    // workspace without the data folder's writer lock writes none.
    const std::filesystem::path& RunSummaryFile() const { return summaryFile_; }
    // The SHA-256 of the last run's stakes in order: draw number, numbers and comment.
    const std::string& StakesDigest() const { return stakesDigest_; }
    // Monte Carlo replicates of the chance report per tested draw.
    int ChanceSamples = 20000;
    // Off, a back-test is not judged against chance (the benchmark measures its share).
    bool JudgeAgainstChance = true;

    // --- runs ---
    // "Прогноз": one pass at the current offset. False when the scenario or the archive is empty.
    bool ScriptRun();
    // "Тест": N cycles at offsets N .. 1; N must be 1 .. draws - 1.
    bool ScriptTest(int n);
    // "Стоп": asks first; on Yes the run stops at its next stop check.
    void ScriptStop();
    // The stop without the question (Ctrl+C of the command line, tests).
    void RequestStop();

    // --- TRunControl ---
    bool StopCheck() override;
    bool LogEnabled() const override;
    void Log(const std::string& message) override;
    TRunTimings* Timings() override { return timings_; }
    // Set to measure where a run's time goes.
    void MeasureInto(TRunTimings* timings) { timings_ = timings; }

    // --- the pieces of a pass (also for tests) ---
    void RunScript();
    void RunScriptLine(int index, const std::string& text);
    // Returns whether a stop was requested. `usedAgain`: a later variant of the line starts
    // from the same list (an exclusion list is then kept for it).
    bool PrepareStartList(const TScriptOptions& options, bool usedAgain = true);
    // From now on every start list is made afresh, into memory used before (for benches).
    void MakeStartListsAfresh() {
        if (startMemo_) startMemo_->Kept = false;
        lendsFullList_ = false;
    }
    void MakeScriptStakes(TResultCombsMode mode, int line, const std::string& filterText,
                          const std::string& comment, bool newOnly, int variant);
    bool MakeScriptStake(const TNumberSet& numbers, bool bulk, int line, const std::string& filterText,
                         const std::string& comment, bool newOnly, int variant);
    void MakeSystemStakes(bool sysc, int line, const std::string& filterText, const std::string& comment,
                          bool newOnly, int variant);
    void ShowScriptStatus(int line, int variant, const std::string& text, int variants);

  private:
    class TRunScope;
    struct TPassRecord {
        TChanceDraw Draw; // the draw staked on and the stakes made for it
        bool Done = false;
    };
    void BeginRunRecord(bool test, int tests);
    void RecordStake(const TStakeData& stake, int line, int variant);
    void JudgeRun();
    void WriteSummary();
    TChanceRandom& StakeRandom();
    void LogOffsetHeader(int offset);
    void CheckStakesIfPerLine();
    void RunVariants(int line, const TScriptOptions& options, std::vector<TFilterRec>& variants,
                     const std::string& comment);
    void RunWithoutFilters(int line, const TScriptOptions& options, const std::string& comment);
    std::vector<TFilterItem> ReadFilterItems(const std::string& text);
    void ShowStakesCount(bool bulk);

    Workspace& ws_;
    bool running_ = false;
    // A back-test moves to another draw after every run: a list saved for one draw is never
    // looked up again, so the exclusion list is not written to the buffer file.
    bool backTest_ = false;
    bool stopRequested_ = false;
    int cycle_ = 0;
    int stakesMade_ = 0;
    int panelLine_ = 0;
    std::string panelText_;
    std::chrono::steady_clock::time_point lastBulkStatus_{};
    std::optional<TFilterStep> step_;
    TRunTimings* timings_ = nullptr;
    // The last exclusion start list made in this run, for the next variants that start from
    // the same one (a full list is made about as fast as it would be copied).
    struct TStartMemo {
        bool Kept = false;
        TStartCombsType Type = TStartCombsType::Full;
        int DrawsExclude = 0;
        int Offset = 0;
        TGenerateParams Params;
        TCombList List;
    };
    std::optional<TStartMemo> startMemo_;
    bool UseRememberedStartList(const TScriptOptions& options);
    void RememberStartList(const TScriptOptions& options);
    // The full list of all combinations, lent to the run's lists and taken back: a start
    // list of all combinations is the one the last start left (as the undo copy of the first
    // pass or untouched), traded into place instead of made. Costs the memory of one list
    // during a run (48.9 MB).
    TCombList fullList_;
    bool lendsFullList_ = true;
    // The list generation would make, lent when it is the full list; false after its box.
    bool MakeGeneratedList();
    // Takes `list` when it is the full list and none is kept yet.
    void KeepFullList(TCombList& list);

    std::optional<TRunSeeds> presetSeeds_;
    TRunSeeds seeds_;
    std::optional<TChanceRandom> stakeRandom_;
    std::optional<TChanceReport> chanceReport_;
    std::filesystem::path summaryFile_;
    std::string stakesDigest_;
    // The run being recorded (from BeginRunRecord to WriteSummary).
    struct TRunRecord;
    std::unique_ptr<TRunRecord> record_;
};

} // namespace pelko
