/*
 * Runs the scenario script line by line over the combination list and turns what survives each
 * line's filters into stakes. A forecast is one pass; a back-test is one pass per offset.
 * ScriptRun and ScriptTest begin a run record, open a TRunScope, and call RunScript for each pass.
 * RunScriptLine parses a line's options and filters and expands them into variants. For each
 * variant it builds the start list, applies the filter and makes stakes in the line's result mode.
 * Stakes feed the record's digest and, in a test, the pass's chance draw. StopCheck is polled
 * between steps.
 */
#include "app/scenario_runner.h"

#include "app/run_summary.h"
#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/checksums.h"
#include "core/comb_generation.h"
#include "core/draw_archive.h"
#include "core/format.h"
#include "core/program_version.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "filters/filter_text.h"
#include "filters/filter_variants.h"
#include "scenarios/script_line.h"
#include "stakes/stake_making.h"
#include "stakes/stake_profit.h"
#include "stakes/systems.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

namespace pelko {

namespace {

// Packs the numbers into a 64-bit key, one byte each, with the first number highest. Example:
// {1,2,3} gives 0x010203. Keys do not clash for combinations of at most eight numbers that are
// each below 256.
std::uint64_t PackComb(const TComb& comb) {
    std::uint64_t key = 0;
    for (std::uint8_t n : comb)
        key = key << 8 | n;
    return key;
}

std::string NumbersText(const TNumberSet& numbers) {
    return NumberSetToText(numbers, ";");
}

} // namespace

std::string ScriptStakeComment(int line, int variant, const std::string& comment, const std::string& filterText) {
    return ScenarioStakeComment(line, variant, comment, filterText, {});
}

// Brackets a run: busy state, the run flags, the tabs, the table's sort and the log, all
// restored on every way out.
class TScenarioRunner::TRunScope {
  public:
    // The busy scope is taken in the initialiser list so it covers the whole run. The table's sort
    // is captured now so the destructor can restore it.
    TRunScope(TScenarioRunner& runner)
        : runner_(runner),
          busy_(runner.ws_.Busy(), runner.ws_.GetHost(), Tr("ScenarioRunner", SCRIPT_RUNNING_TEXT)),
          sortColumn_(runner.ws_.StatTable().SortColumn()),
          descending_(runner.ws_.StatTable().SortDescending()) {
        // The script log is opened before the first Log call, because Log writes through it.
        runner_.ws_.Script().StartScriptLog();
        runner_.Log("### ЗАПУСК СЦЕНАРИЯ ##########################################################################");
        runner_.running_ = true;
        runner_.startMemo_.reset();
        // The stop flag and the stake count are reset for each run, so the third panel counts only
        // this run's stakes.
        runner_.stopRequested_ = false;
        runner_.stakesMade_ = 0;
        if (runner_.OnRunningChanged)
            runner_.OnRunningChanged(true);
    }
    // The runner's state is reset before OnRunningChanged(false), so listeners see a finished
    // runner. The closing line is logged before EndScriptLog, and the sort restore swallows
    // exceptions because a destructor must not throw.
    ~TRunScope() {
        // Outside a run the panels show no cycle and no line.
        runner_.cycle_ = 0;
        runner_.panelLine_ = 0;
        runner_.running_ = false;
        runner_.stopRequested_ = false;
        // Drops the filter step built by RunScript.
        runner_.step_.reset();
        runner_.startMemo_.reset(); // the memory of a full list
        // Releases a full list kept between passes so it does not stay in memory after the run.
        runner_.fullList_ = TCombList();
        try {
            runner_.ws_.StatTable().SortBy(sortColumn_, descending_);
        } catch (...) {
        }
        if (runner_.OnRunningChanged)
            runner_.OnRunningChanged(false);
        runner_.Log("### ЗАВЕРШЕНИЕ СЦЕНАРИЯ ######################################################################");
        const std::optional<std::filesystem::path> log = runner_.ws_.Script().EndScriptLog();
        if (log && runner_.OnLogFinished)
            runner_.OnLogFinished(*log);
        runner_.ws_.GetHost().StatusText("");
    }

  private:
    TScenarioRunner& runner_;
    TBusyScope busy_;
    int sortColumn_;
    bool descending_;
};

// What a run records for its summary and its report against chance.
struct TScenarioRunner::TRunRecord {
    bool Test = false;
    int Tests = 0;
    TDateTime Created;
    int Offset = 0;
    // Decided when the record begins. A read-only workspace, or one without the data folder lock,
    // still gets a digest but no summary file.
    bool WritesSummary = false;
    TRunStartList StartList;
    std::vector<TPassRecord> Passes; // back-tests only
    // Takes every stake in the order it was made. Its hex becomes stakesDigest_ and the summary's
    // stakes checksum.
    TSha256 Digest;
    std::int64_t Stakes = 0;
};

TScenarioRunner::TScenarioRunner(Workspace& ws) : ws_(ws) {}

TScenarioRunner::~TScenarioRunner() = default;

// Panels 1 to 4 give the status texts; any other number gives an empty text.
std::string TScenarioRunner::PanelText(int panel) const {
    switch (panel) {
    case 1: return Format(Tr("ScenarioRunner", "Цикл: %d").c_str(), cycle_);
    case 2: return Format(Tr("ScenarioRunner", "Строка: %d").c_str(), panelLine_);
    case 3: return Format(Tr("ScenarioRunner", "Ставок: %d").c_str(), stakesMade_);
    case 4: return panelText_;
    default: return {};
    }
}

// Asks the host only until a stop is requested. After that the flag alone answers, so RequestStop
// logs the stop once.
bool TScenarioRunner::StopCheck() {
    if (!stopRequested_ && ws_.GetHost().StopRequested())
        RequestStop();
    return stopRequested_;
}

bool TScenarioRunner::LogEnabled() const {
    return ws_.Script().ScriptLogEnabled;
}

void TScenarioRunner::Log(const std::string& message) {
    if (LogEnabled())
        ws_.Script().ScriptLog(message);
}

// Does nothing outside a run or when a stop is already under way, so the stop line and the status
// callback happen once per run.
void TScenarioRunner::RequestStop() {
    if (!running_ || stopRequested_)
        return;
    Log("### ВЫПОЛНЕНИЕ СЦЕНАРИЯ ПРЕРВАНО #############################################################");
    stopRequested_ = true;
    if (OnStatusChanged)
        OnStatusChanged();
}

void TScenarioRunner::ScriptStop() {
    if (!CanStop())
        return;
    // The run stops only after the person confirms.
    if (ws_.GetHost().AskYesNo(Tr("ScenarioRunner", SCRIPT_STOP_QUESTION), "Подтверждение", false))
        RequestStop();
}

// With zero variants the text is shown as given; otherwise it is prefixed with the variant's
// place, such as filter 2 of 5. Each update also polls for a stop.
void TScenarioRunner::ShowScriptStatus(int line, int variant, const std::string& text, int variants) {
    panelLine_ = line;
    panelText_ = variants == 0 ? text
                               : Format(Tr("ScenarioRunner", "Фильтр %d из %d: %s").c_str(),
                                        variant, variants, text.c_str());
    if (OnStatusChanged)
        OnStatusChanged();
    StopCheck();
}

void TScenarioRunner::LogOffsetHeader(int offset) {
    Log(EQUALS_LINE);
    Log(Format("=== Выполнение сценария для смещения %.6d ==================================================", offset));
    Log(EQUALS_LINE);
}

// ---------------------------------------------------------------- forecast and test

bool TScenarioRunner::ScriptRun() {
    // Refuses to start while a run is active, when the script has no lines or when there are no
    // draws, and then returns false before anything is recorded. The summary is written after the
    // scope closes, so a stopped run still gets one.
    if (running_ || ws_.Script().Lines().Count() == 0 || ws_.Draws().empty())
        return false;
    BeginRunRecord(false, 0);
    {
        TRunScope scope(*this);
        cycle_ = 1;
        ShowScriptStatus(0, 0, Tr("ScenarioRunner", SCRIPT_RUNNING_TEXT), 0);
        LogOffsetHeader(ws_.DrawsOffset());
        RunScript();
        if (!stopRequested_) panelText_ = Tr("ScenarioRunner", SCRIPT_FINISHED_TEXT);
    }
    WriteSummary();
    return true;
}

bool TScenarioRunner::ScriptTest(int n) {
    // n must be from 1 to one less than the number of draws. Passes use offsets n down to 1: n = 3
    // runs offsets 3, 2 and 1.
    if (running_ || ws_.Script().Lines().Count() == 0 || ws_.Draws().empty() || n < 1 ||
        n > static_cast<int>(ws_.Draws().size()) - 1)
        return false;
    const int rememberedOffset = ws_.DrawsOffset();
    BeginRunRecord(true, n);
    {
        TRunScope scope(*this);
        backTest_ = true;
        // The unique_ptr's deleter clears backTest_ on every way out of the block, including an
        // exception.
        const std::unique_ptr<bool, void (*)(bool*)> backTestEnds(&backTest_, [](bool* flag) { *flag = false; });
        cycle_ = 0;
        for (int v = n; v >= 1; --v) {
            ++cycle_;
            ShowScriptStatus(0, 0, Tr("ScenarioRunner", SCRIPT_RUNNING_TEXT), 0);
            if (StopCheck())
                break;
            ws_.ChangeDrawsOffset(v);
            if (StopCheck())
                break;
            LogOffsetHeader(v);
            if (StopCheck())
                break;
            RunScript();
            if (stopRequested_)
                break;
        }
        // The remembered offset is restored only when no stop came. JudgeRun still runs after a
        // stop and judges the passes that made stakes.
        if (!stopRequested_)
            ws_.ChangeDrawsOffset(rememberedOffset);
        if (JudgeAgainstChance) JudgeRun();
        panelText_ = Tr("ScenarioRunner", SCRIPT_FINISHED_TEXT);
    }
    panelLine_ = 0;
    if (OnStatusChanged)
        OnStatusChanged();
    WriteSummary();
    // The report is shown only when it exists and counts at least one stake.
    if (chanceReport_ && chanceReport_->Total.Stakes > 0 && OnChanceReport)
        OnChanceReport(*chanceReport_);
    return true;
}

// ---------------------------------------------------------------- seeds, report, summary

TChanceRandom& TScenarioRunner::StakeRandom() {
    // Outside ScriptRun and ScriptTest no record has been begun, so the generator is seeded lazily
    // with fresh seeds.
    if (!stakeRandom_) {
        // The pieces of a pass run on their own (tests): fresh seeds as for a run.
        seeds_ = TRunSeeds::Fresh();
        stakeRandom_.emplace(seeds_.Stakes);
    }
    return *stakeRandom_;
}

void TScenarioRunner::BeginRunRecord(bool test, int tests) {
    // Preset seeds apply to one run only: they are consumed here and then cleared. The stake
    // generator is seeded again for every run, so the same seeds give the same random choices.
    seeds_ = presetSeeds_ ? *presetSeeds_ : TRunSeeds::Fresh();
    presetSeeds_.reset();
    stakeRandom_.emplace(seeds_.Stakes);
    chanceReport_.reset();
    summaryFile_.clear();
    stakesDigest_.clear();
    record_ = std::make_unique<TRunRecord>();
    TRunRecord& r = *record_;
    r.Test = test;
    r.Tests = tests;
    r.Created = LocalNow();
    r.Offset = ws_.DrawsOffset();
    r.WritesSummary = !ws_.ReadOnly() && ws_.HoldsDataFolderLock();
    // Scans the script before running it. Any line whose first field asks for the current list
    // sets UsesCurrent, and a line that fails to parse is left for the run to report.
    for (const std::string& line : ws_.Script().Lines().Lines()) {
        try {
            if (!TrimText(line).empty() &&
                TextToOptions(ScriptLineField(line, 1)).StartType == TStartCombsType::Curr)
                r.StartList.UsesCurrent = true;
        } catch (const std::exception&) {
            // The run reports a bad line when it gets there.
        }
    }
    // The list is counted and hashed only when a summary will be written.
    if (r.WritesSummary) {
        r.StartList.Mode = ws_.GenerateParams().Mode;
        r.StartList.Parameters = ws_.GenerateParams().Parameters;
        r.StartList.Count = static_cast<std::int64_t>(ws_.Combs().List.Count());
        r.StartList.Sha256 = CombListSha256(ws_.Combs().List);
    }
}

void TScenarioRunner::RecordStake(const TStakeData& stake, int line, int variant) {
    if (!record_) return;
    TRunRecord& r = *record_;
    const std::string comment = stake.CommentText();
    // Each stake adds its draw, numbers and comment, separated by tabs and ended by a newline. A
    // change in any of them, or in the order of stakes, changes the digest.
    r.Digest.Update(Format("%d\t%s\t", stake.DrawNumber, NumbersText(stake.Numbers).c_str()));
    r.Digest.Update(comment);
    r.Digest.Update("\n");
    ++r.Stakes;
    // Stakes join the chance comparison only in a test, and only once a pass has begun.
    if (!r.Test || r.Passes.empty()) return;
    const int size = stake.NumbersCount();
    const std::uint64_t mask = NumbersMask(stake.Numbers.Members, size);
    // A stake whose size is outside the chance limits, or whose mask has fewer bits than its size
    // because numbers repeat, is left out of the comparison. It still counts in the digest.
    if (size < CHANCE_MIN_STAKE || size > CHANCE_MAX_STAKE || std::popcount(mask) != size) return;
    r.Passes.back().Draw.Stakes.push_back({mask, size, line, variant, comment});
}

void TScenarioRunner::JudgeRun() {
    if (!record_ || !record_->Test) return;
    // Every draw staked on is judged, also those of a stopped run, unless the stop came
    // before the pass made any stake.
    std::vector<TChanceDraw> draws;
    for (TPassRecord& pass : record_->Passes) {
        // A pass whose draw number is not in the archive is skipped. So is one that was cut short
        // before it made a stake.
        const int index = FindDraw(ws_.Draws(), pass.Draw.Number);
        if (index < 0 || (!pass.Done && pass.Draw.Stakes.empty())) continue;
        pass.Draw.Drawn =
            NumbersMask(ws_.Draws()[static_cast<std::size_t>(index)].Nums, LOTTO_COUNT);
        draws.push_back(std::move(pass.Draw));
    }
    // Passes are cleared after their draws are moved out, so a second call finds nothing to judge.
    record_->Passes.clear();
    if (draws.empty()) return;
    // A stop of the passes is done with; a new one ends the comparison (its exact figures stand).
    stopRequested_ = false;
    panelText_ = Tr("ScenarioRunner", CHANCE_RUNNING_TEXT);
    ws_.GetHost().StatusText(panelText_);
    if (OnStatusChanged) OnStatusChanged();
    TChanceOptions options;
    options.Seed = seeds_.MonteCarlo;
    options.Samples = ChanceSamples;
    options.Stop = [this] { return StopCheck(); };
    // A failed comparison only shows a warning. chanceReport_ stays empty, so the summary records
    // a null report.
    try {
        chanceReport_ = ComputeChanceReport(draws, ChancePrizesOf(ws_.Config()), options);
    } catch (const std::exception& e) {
        ws_.GetHost().WarningBox(e.what(), "Предупреждение");
    }
}

void TScenarioRunner::WriteSummary() {
    if (!record_) return;
    // The record is moved out so a second call does nothing. The digest is kept for StakesDigest
    // even when no file is written.
    const std::unique_ptr<TRunRecord> record = std::move(record_);
    stakesDigest_ = record->Digest.Hex();
    if (!record->WritesSummary) return;
    try {
        TRunSummary s;
        s.Version = ProgramVersion();
        s.Test = record->Test;
        const TDateTime& t = record->Created;
        s.Created = Format("%.4d-%.2d-%.2d %.2d:%.2d:%.2d", t.Year, t.Month, t.Day, t.Hour,
                           t.Minute, t.Second);
        // The archive is hashed when the run ends, and the parameters below are read from the ini
        // at the same time.
        s.ArchiveSha256 = FileSha256(ws_.DataFile(DRAWS_FILE_NAME));
        s.DrawsInArchive = static_cast<std::int64_t>(ws_.Draws().size());
        s.Offset = record->Offset;
        s.Tests = record->Tests;
        s.Parameters = ReadParameterSections(ws_.IniFile());
        s.Favorites = ws_.Stats().GetFavoritesText();
        s.StartList = record->StartList;
        s.Scenario = ws_.Script().Lines().Lines();
        s.Seeds = seeds_;
        s.StakesCount = record->Stakes;
        s.StakesSha256 = stakesDigest_;
        s.Report = chanceReport_;
        summaryFile_ = WriteRunSummary(ws_.DataFolder(), s, record->Created);
    } catch (const std::exception& e) {
        ws_.GetHost().WarningBox(
            Format(Tr("ScenarioRunner", RUN_SUMMARY_FAILED_TEXT).c_str(), e.what()),
            "Предупреждение");
    }
}

// ---------------------------------------------------------------- one pass

void TScenarioRunner::RunScript() {
    TStakesDesk& stakes = ws_.Stakes();
    // In a test, each pass opens a chance draw for the next draw number. It is marked done only if
    // the pass ends without a stop.
    if (record_ && record_->Test)
        record_->Passes.push_back({TChanceDraw{stakes.NextDrawNumber(), 0, {}}, false});
    stakes.StartStakesGroup();
    ws_.Combs().DropCombsBuffer();
    ws_.Stats().BackupCDL();
    step_.emplace(ws_, *this);
    stakes.Ratings().BeginBatch();
    // TRestore undoes what was begun above on every way out, including an exception from a line.
    // It restores the CDL, drops the combinations buffer, and ends the ratings batch and the
    // stakes group.
    struct TRestore {
        Workspace& ws;
        ~TRestore() {
            ws.Stats().RestoreCDL();
            ws.Combs().DropCombsBuffer();
            ws.Stakes().Ratings().EndBatch();
            ws.Stakes().EndStakesGroup();
        }
    } restore{ws_};
    const TScriptLines& lines = ws_.Script().Lines();
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        if (StopCheck())
            break;
        const std::string text = lines.Get(i);
        if (TrimText(text).empty())
            continue;
        if (OnLineSelected)
            OnLineSelected(static_cast<int>(i));
        Log(DASH_LINE);
        Log(Format("Выполнение строки %.3d: \"%s\"", static_cast<int>(i) + 1, text.c_str()));
        Log(DASH_LINE);
        RunScriptLine(static_cast<int>(i), text);
        if (OnLineSelected)
            OnLineSelected(-1);
        if (stopRequested_)
            break;
    }
    // When stakes are not checked after each line, they are checked and saved once, after all
    // lines.
    if (!stakes.Options.CheckOnLine) {
        TTimeSlot timing(timings_, &TRunTimings::Stakes);
        stakes.CheckStakesAndSave();
        stakes.RefreshStakesGrid(false);
    }
    // Done stays false after a stop. JudgeRun still judges such a pass if it made stakes.
    if (record_ && !record_->Passes.empty() && !stopRequested_) record_->Passes.back().Done = true;
}

std::vector<TFilterItem> TScenarioRunner::ReadFilterItems(const std::string& text) {
    std::vector<TFilterItem> items;
    // Fields 2 to 8 hold the filters. Empty fields are skipped, and a stop returns the items read
    // so far.
    for (int field = 2; field <= 8; ++field) {
        if (StopCheck())
            break;
        const std::string filter = ScriptLineField(text, field);
        if (!filter.empty())
            items.push_back(TextToFilter(ws_.Stats(), filter));
    }
    return items;
}

void TScenarioRunner::CheckStakesIfPerLine() {
    TStakesDesk& stakes = ws_.Stakes();
    if (!stakes.Options.CheckOnLine)
        return;
    TTimeSlot timing(timings_, &TRunTimings::Stakes);
    stakes.CheckStakesAndSave();
    stakes.RefreshStakesGrid(false);
}

// Any exception while parsing or running the line stops the whole run after the error is shown.
// The undo copy is dropped both before and after the line.
void TScenarioRunner::RunScriptLine(int index, const std::string& text) {
    const int line = index + 1;
    std::vector<TFilterRec> variants;
    try {
        ws_.Combs().DropUndo();
        const TScriptOptions options = TextToOptions(ScriptLineField(text, 1));
        const std::string comment = ScriptLineField(text, 9);
        if (!StopCheck()) {
            const std::vector<TFilterItem> items = ReadFilterItems(text);
            if (!StopCheck()) {
                Log("Создание всех вариантов фильтров...");
                ShowScriptStatus(line, 0,
                                 Tr("ScenarioRunner", "Создание всех вариантов фильтров..."), 0);
                TVariantCallbacks callbacks;
                callbacks.StopRequested = [this] { return StopCheck(); };
                callbacks.Progress = [this, line](std::size_t count) {
                    ShowScriptStatus(
                        line, 0,
                        Format(Tr("ScenarioRunner", "Создание всех вариантов фильтров ( %zu )...")
                                   .c_str(),
                               count),
                        0);
                };
                // A line without filters has no variants and goes to RunWithoutFilters.
                if (!items.empty())
                    ExpandVariants(items, variants, callbacks);
                Log(Format("Создано %zu вариантов фильтров.", variants.size()));
                if (!StopCheck()) {
                    if (!variants.empty())
                        RunVariants(line, options, variants, comment);
                    else
                        RunWithoutFilters(line, options, comment);
                }
            }
        }
    } catch (const std::exception& e) {
        stopRequested_ = true;
        ws_.GetHost().ErrorBox(e.what());
    }
    ws_.Combs().DropUndo();
}

void TScenarioRunner::RunVariants(int line, const TScriptOptions& options, std::vector<TFilterRec>& variants,
                                  const std::string& comment) {
    // Variants are moved out one at a time, and the start list is built again for each one.
    // usedAgain is k < count, so the last variant never remembers its list. A stop still checks
    // stakes when they are checked per line.
    const int count = static_cast<int>(variants.size());
    for (int k = 1; k <= count; ++k) {
        if (StopCheck())
            return;
        const TFilterRec variant = std::move(variants[static_cast<std::size_t>(k - 1)]);
        const std::string variantText = FilterRecToText(variant);
        Log("");
        Log(DASH_LINE);
        Log(Format("Применение набора фильтров %.3d: \"%s\"", k, variantText.c_str()));
        Log(DASH_LINE);
        ShowScriptStatus(line, k, variantText, count);
        Log("Создание начального списка комбинаций...");
        PrepareStartList(options, k < count);
        Log(Format("Количество комбинаций в списке: %zu", ws_.Combs().List.Count()));
        if (StopCheck())
            return CheckStakesIfPerLine();
        step_->ApplyFilterRec(variant);
        if (StopCheck())
            return CheckStakesIfPerLine();
        MakeScriptStakes(options.ResultMode, line, OptionsToShortText(options) + " + " + variantText, comment,
                         options.NewOnly, k);
        if (StopCheck())
            return CheckStakesIfPerLine();
        Log(DASH_LINE);
        CheckStakesIfPerLine();
    }
}

void TScenarioRunner::RunWithoutFilters(int line, const TScriptOptions& options, const std::string& comment) {
    Log("{ERROR} Фильтры не применялись!");
    Log("");
    ShowScriptStatus(line, 0, OptionsToShortText(options), 0);
    Log("Создание начального списка комбинаций...");
    PrepareStartList(options, false);
    Log(Format("Количество комбинаций в списке: %zu", ws_.Combs().List.Count()));
    if (StopCheck())
        return CheckStakesIfPerLine();
    MakeScriptStakes(options.ResultMode, line, OptionsToShortText(options), comment, options.NewOnly, 0);
    CheckStakesIfPerLine();
}

// Only Full and Excl start types build a list here; other types keep the list as it is.
// ClearStakes empties the stakes file and throws if that fails. Returns whether a stop was
// requested.
bool TScenarioRunner::PrepareStartList(const TScriptOptions& options, bool usedAgain) {
    TTimeSlot timing(timings_, &TRunTimings::StartLists);
    TCombLists& combs = ws_.Combs();
    const bool made = options.StartType == TStartCombsType::Full || options.StartType == TStartCombsType::Excl;
    if (made && !UseRememberedStartList(options)) {
        const bool generated = MakeGeneratedList();
        if (StopCheck())
            return true;
        // A buffer saved for this offset and exclusion count is loaded when there is one.
        // Otherwise the list is rewritten and, outside a back-test, saved to the buffer.
        if (options.StartType == TStartCombsType::Excl && options.DrawsExclude > 0) {
            const int offset = ws_.DrawsOffset();
            if (!combs.LoadCombsBuffer(offset, options.DrawsExclude)) {
                // the exclusion rewrites the list from the undo copy
                combs.BackupCombsForRewrite();
                combs.ExcludeRecentDraws(options.DrawsExclude, ws_.Draws(), offset);
                // nothing reads the undo copy before the next pass backs the list up again
                KeepFullList(combs.Undo);
                combs.DropUndo();
                if (!backTest_)
                    combs.SaveCombsBuffer(offset, options.DrawsExclude);
            }
            if (StopCheck())
                return true;
        }
        // A full list is made about as fast as it is copied; an exclusion list is worth keeping.
        if (generated && usedAgain && options.StartType == TStartCombsType::Excl)
            RememberStartList(options);
    }
    if (options.ClearStakes && !ws_.Stakes().EmptyStakesFile())
        throw std::runtime_error(Tr("ScenarioRunner", "Ошибка удаления записи из файла ставок!"));
    return StopCheck();
}

namespace {

// Ordered entries as many as all combinations can only be all of them, in generation order.
bool IsFullList(const TCombList& list) {
    return list.Ordered() && list.Count() == COMBS_TOTAL;
}

} // namespace

bool TScenarioRunner::MakeGeneratedList() {
    TCombLists& combs = ws_.Combs();
    const TGenerateParams& params = ws_.GenerateParams();
    // Other modes, or a runner that does not lend its full list, always generate the list.
    if (params.Mode != GEN_ALL || !lendsFullList_)
        return combs.GenerateCombs(true, params);
    // The last start list left the full list as the undo copy (a pass narrowed it) or as the
    // list (nothing did); either is replaced now, so it may be taken.
    KeepFullList(combs.Undo);
    KeepFullList(combs.List);
    // When neither the undo copy nor the list held a full list, the list is generated after all.
    if (!IsFullList(fullList_))
        return combs.GenerateCombs(true, params);
    combs.TakeStartList(fullList_);
    return true;
}

void TScenarioRunner::KeepFullList(TCombList& list) {
    // Swaps only when lending is on, fullList_ is not yet full and the given list is full. The
    // given list gets fullList_'s old contents.
    if (lendsFullList_ && !IsFullList(fullList_) && IsFullList(list))
        fullList_.Swap(list);
}

bool TScenarioRunner::UseRememberedStartList(const TScriptOptions& options) {
    // The memory is reused only when it is kept and has the same start type and generation
    // parameters. For Excl the exclusion count and the offset must match as well.
    if (!startMemo_ || !startMemo_->Kept || startMemo_->Type != options.StartType ||
        !(startMemo_->Params == ws_.GenerateParams()))
        return false;
    if (options.StartType == TStartCombsType::Excl &&
        (startMemo_->DrawsExclude != options.DrawsExclude || startMemo_->Offset != ws_.DrawsOffset()))
        return false;
    ws_.Combs().UseStartList(startMemo_->List);
    return true;
}

void TScenarioRunner::RememberStartList(const TScriptOptions& options) {
    // The memory is created on first use, and the current list is copied into it.
    if (!startMemo_)
        startMemo_.emplace();
    startMemo_->Kept = true;
    startMemo_->Type = options.StartType;
    startMemo_->DrawsExclude = options.DrawsExclude;
    startMemo_->Offset = ws_.DrawsOffset();
    startMemo_->Params = ws_.GenerateParams();
    ws_.Combs().CopyListTo(startMemo_->List);
}

// ---------------------------------------------------------------- stakes

void TScenarioRunner::ShowStakesCount(bool bulk) {
    const auto now = std::chrono::steady_clock::now();
    // Bulk updates are limited to one every 100 ms; single stakes always update. Each update also
    // polls for a stop.
    if (bulk && now - lastBulkStatus_ < std::chrono::milliseconds(100))
        return;
    lastBulkStatus_ = now;
    if (OnStatusChanged)
        OnStatusChanged();
    StopCheck();
}

bool TScenarioRunner::MakeScriptStake(const TNumberSet& numbers, bool bulk, int line, const std::string& filterText,
                                      const std::string& comment, bool newOnly, int variant) {
    TStakesDesk& stakes = ws_.Stakes();
    TStakeData stake;
    stake.Version = 2;
    stake.Kind = skScenario;
    stake.DrawNumber = stakes.NextDrawNumber();
    stake.SetCommentText(ScriptStakeComment(line, variant, comment, filterText));
    stake.Checked = 0;
    stake.SampleSize = static_cast<std::int32_t>(ws_.Combs().List.Count());
    stake.Numbers = numbers;
    stake.Matches = TNumberSet{-1, {}};
    stake.Profit = StakeProfit(ws_.Config(), stake.NumbersCount(), -1);
    // With newOnly, a stake equal to one already recorded for this draw is skipped and false is
    // returned.
    if (newOnly && stakes.FindStake(stake.DrawNumber, numbers)) {
        Log(Format("{-} Ставка на тираж %d не добавлена, так как уже имеется в списке ставок: [%s]", stake.DrawNumber,
                   NumbersText(numbers).c_str()));
        return false;
    }
    // A failed add throws, which RunScriptLine turns into a stopped run. The stake is counted and
    // recorded only after it has been added.
    if (!stakes.AddStakeInBatch(stake, 1, bulk))
        throw std::runtime_error(Tr("ScenarioRunner", "Ошибка добавления записи в файл ставок!"));
    Log(Format("{+} Ставка на тираж %d добавлена в список ставок: [%s]", stake.DrawNumber,
               NumbersText(numbers).c_str()));
    ++stakesMade_;
    RecordStake(stake, line, variant);
    ShowStakesCount(bulk);
    return true;
}

void TScenarioRunner::MakeScriptStakes(TResultCombsMode mode, int line, const std::string& filterText,
                                       const std::string& comment, bool newOnly, int variant) {
    TTimeSlot timing(timings_, &TRunTimings::Stakes);
    const TCombList& list = ws_.Combs().List;
    const std::size_t count = list.Count();
    Log(Format("{*} Добавление ставки, режим: \"%s\"",
               ResultModeLogCaption(static_cast<int>(mode)).c_str()));
    // An empty list or mode None makes nothing. With more than one combination, Stop ends the run
    // with a warning and Skip ignores the line. A single combination is staked in every other
    // mode.
    if (count == 0 || mode == TResultCombsMode::None)
        return;
    if (count > 1 && mode == TResultCombsMode::Stop) {
        stopRequested_ = true;
        Log("{!} Сценарий остановлен!");
        ws_.GetHost().WarningBox(
            Format(Tr("ScenarioRunner", "Выполнение сценария прервано, т.к. после применения всех "
                                        "фильтров в списке комбинаций их осталось более одной: "
                                        "%zu!\r\rФильтры: %s")
                       .c_str(),
                   count, ScriptStakeComment(line, variant, comment, filterText).c_str()),
            "Внимание!");
        return;
    }
    if (count > 1 && mode == TResultCombsMode::Skip) {
        Log("{-} Ставка игнорирована!");
        return;
    }
    if (stopRequested_)
        return;
    auto single = [&](const TComb& comb) {
        MakeScriptStake(CombToNumberSet(comb), false, line, filterText, comment, newOnly, variant);
    };
    if (count == 1) {
        single(list[0]);
    } else {
        switch (mode) {
        case TResultCombsMode::Ext:
            // Ext makes one stake of up to MaxStake distinct numbers taken from the list. Its
            // random choices come from StakeRandom, so preset seeds reproduce it.
            MakeScriptStake(RandomUniqueNumbers(list.Data(), static_cast<std::int64_t>(count),
                                                ws_.Config().MaxStake,
                                                [this](std::uint64_t bound) {
                                                    return StakeRandom().Below(
                                                        static_cast<std::uint32_t>(bound));
                                                }),
                            false, line, filterText, comment, newOnly, variant);
            break;
        case TResultCombsMode::Rand:
            // The index comes from StakeRandom().Below with the list's count.
            single(list[StakeRandom().Below(static_cast<std::uint32_t>(count))]);
            break;
        case TResultCombsMode::First:
            single(list[0]);
            break;
        case TResultCombsMode::Last:
            single(list[count - 1]);
            break;
        case TResultCombsMode::All:
            // One stake per combination, in bulk so status updates are limited. A stop ends the
            // loop early.
            for (std::size_t i = 0; i < count; ++i) {
                if (StopCheck())
                    break;
                MakeScriptStake(CombToNumberSet(list[i]), true, line, filterText, comment, newOnly, variant);
            }
            break;
        case TResultCombsMode::Sysa:
        case TResultCombsMode::Sysc:
            MakeSystemStakes(mode == TResultCombsMode::Sysc, line, filterText, comment, newOnly, variant);
            break;
        default:
            break;
        }
    }
    // The grid is refreshed once, after all the stakes.
    ws_.Stakes().RefreshStakesGrid(true);
}

void TScenarioRunner::MakeSystemStakes(bool sysc, int line, const std::string& filterText, const std::string& comment,
                                       bool newOnly, int variant) {
    const TCombList& list = ws_.Combs().List;
    // The list's distinct numbers select the system file.
    const TByteArray numbers = UniqueNumbers(list.Data(), list.Count());
    const TSystemLookup lookup = FindSystem(ws_.Stakes().Systems().SystemsFolder(), numbers);
    const int n = static_cast<int>(numbers.size());
    // A system that is not found is logged, no stakes are made, and the run goes on.
    if (!lookup.Ok()) {
        Log(Format("{#} Системная игра для %d чисел [ОШИБКА]: \"%s\"", n,
                   (lookup.Message.empty() ? std::string(SYSTEM_LOAD_ERROR) : lookup.Message).c_str()));
        return;
    }
    Log(Format(sysc ? "{#} Системная игра для %d чисел [система * комбинации]: загружен файл \"%s\""
                    : "{#} Системная игра для %d чисел [все система]: загружен файл \"%s\"",
               n, lookup.File.stem().string().c_str()));
    // For Sysc, only system combinations that are also in the list are staked; Sysa stakes them
    // all.
    std::unordered_set<std::uint64_t> inList;
    if (sysc)
        for (const TComb& comb : list)
            inList.insert(PackComb(comb));
    for (TComb comb : lookup.Combs) {
        // System combinations are sorted before packing, so they match only list entries that are
        // stored in ascending order.
        std::sort(comb.begin(), comb.end());
        if (sysc && !inList.count(PackComb(comb)))
            continue;
        MakeScriptStake(CombToNumberSet(comb), true, line, filterText, comment, newOnly, variant);
    }
}

} // namespace pelko
