/*
 * Registers the "scenario" command group: show, add, load, save, run, test and replay. show and
 * replay read without a lock; the others go through ctx.ws() and hold the data folder's lock. run
 * and test share PrepareRun, which readies the workspace and returns a runner owned by the
 * caller's unique_ptr. It returns nullptr when the stakes file or scenario cannot be opened. After
 * the run, PrintSummary reports the stakes made, and test may also compare them with random play.
 * replay runs a saved run summary again and exits with 1 when the outcome differs.
 */
#include "cli/scenario_commands.h"

#include "cli/analysis_commands.h"

#include "app/run_replay.h"
#include "app/scenario_runner.h"
#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "core/atomic_file.h"
#include "core/format.h"
#include "core/translation.h"
#include "stakes/comment_key.h"
#include "stakes/stake_record.h"
#include "stats/chance/chance_json.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace pelko {

namespace {

struct TRunOptions {
    std::string file;
    // -1 keeps the workspace's current offset; a given --offset must be non-negative.
    int offset = -1;
    int draws = 0;
    bool log = false;
    bool report = false;
    std::string json;
};

void ShowScenario(TCliContext& ctx, const std::string& file) {
    Workspace& ws = ctx.reader();
    // When loading fails the command prints nothing.
    if (!file.empty() && !ws.Script().LoadScript(file, false))
        return;
    const TScriptLines& lines = ws.Script().Lines();
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        const TScriptRowTexts cells = ScriptRowTexts(ws.Stats(), lines.Get(i));
        // Row numbers are 1-based and padded to width 3, then tab-separated cells follow: "
        // 7\tcell\tcell".
        std::string row = Format("%3zu", i + 1);
        for (const std::string& cell : cells)
            row += "\t" + cell;
        std::printf("%s\n", row.c_str());
    }
}

// Progress of a run on the standard error stream.
void ShowProgress(TScenarioRunner& r) {
    // "\r" returns to the line start and ESC[K erases the rest, so each update overwrites the
    // previous one on a single line. The callback captures `r`, which must outlive it; the runner
    // owns the callback.
    r.OnStatusChanged = [&r] {
        std::fprintf(stderr, "\r%s  %s  %s  %s\033[K", r.PanelText(1).c_str(),
                     r.PanelText(2).c_str(), r.PanelText(3).c_str(), r.PanelText(4).c_str());
    };
}

// The workspace ready for a run: stakes file open, the scenario of the file (without
// touching the working one), the offset and the log as asked.
TScenarioRunner* PrepareRun(TCliContext& ctx, const TRunOptions& o, std::unique_ptr<TScenarioRunner>& runner) {
    // The writing workspace is used because the run makes stakes.
    Workspace& ws = ctx.ws();
    // nullptr tells the caller to return quietly; if the failure showed an error box, ExitCode
    // still gives 1.
    if (!ws.StartStakes())
        return nullptr;
    if (!o.file.empty() && !ws.Script().LoadScript(o.file, false))
        return nullptr;
    if (ws.Script().Count() == 0)
        throw TCommandError(Tr("Cli", "Сценарий пуст."));
    if (ws.Draws().empty())
        throw TCommandError(Tr("Cli", "Архив тиражей пуст."));
    // Called before the offset change and the runner's creation.
    ws.Combs().ReserveAll();
    if (o.offset >= 0) {
        // The offset is validated against the archive before it is applied.
        CheckDrawsOffset(ws.Draws(), o.offset);
        ws.ChangeDrawsOffset(o.offset);
    }
    ws.Script().ScriptLogEnabled = o.log;
    // The caller's unique_ptr owns the runner, so the raw pointer returned below stays valid while
    // the caller holds it.
    runner = std::make_unique<TScenarioRunner>(ws);
    TScenarioRunner* r = runner.get();
    ShowProgress(*r);
    r->OnLogFinished = [](const std::filesystem::path& log) {
        std::fprintf(stderr, Tr("Cli", "\nЖурнал: %s\n").c_str(), log.string().c_str());
    };
    // The handler is installed and the flag cleared just before the caller starts the run.
    TCliHost::WatchInterrupt();
    return r;
}

// Stakes made by the run (the last `made` scenario stakes of the file), how many are
// checked, and the rating rows of their comments.
void PrintSummary(Workspace& ws, const TScenarioRunner& runner) {
    std::fprintf(stderr, "\n");
    TStakesDesk& desk = ws.Stakes();
    const int made = runner.ScriptStakesMade();
    int checked = 0;
    std::set<std::string> keys;
    std::vector<std::string> comments;
    int seen = 0;
    // Walks from the newest stake back, skipping separators and non-scenario stakes, until `made`
    // scenario stakes are seen. With made = 2 and the file ending scenario, manual, separator,
    // scenario, the last and the fourth-from-last are counted.
    for (std::int64_t i = desk.StakesCount() - 1; i >= 0 && seen < made; --i) {
        const TStakeData stake = desk.StakeAt(i);
        if (stake.IsSeparator() || stake.Kind != skScenario)
            continue;
        ++seen;
        checked += stake.IsChecked() ? 1 : 0;
        // Comments are compared after FoldComment, so differently written forms of one comment
        // count once, and the first spelling met is kept.
        if (keys.insert(FoldComment(stake.RawComment())).second)
            comments.push_back(stake.CommentText());
    }
    std::printf(Tr("Cli", "Ставок сделано: %d\n").c_str(), made);
    std::printf(Tr("Cli", "Проверено: %d\n").c_str(), checked);
    int rows = 0;
    const TRatings& ratings = desk.Ratings().Rows();
    std::vector<std::string> touched;
    for (std::size_t i = 0; i < ratings.Count(); ++i) {
        const TRatingData& row = ratings[i];
        // A rating row is listed when its folded comment matches a stake counted above.
        if (keys.count(FoldComment(row.RawComment()))) {
            ++rows;
            touched.push_back(row.CommentText());
        }
    }
    std::printf(Tr("Cli", "Строк рейтинга: %d\n").c_str(), rows);
    for (const std::string& comment : touched)
        std::printf("  %s\n", comment.c_str());
    if (!runner.RunSummaryFile().empty())
        std::fprintf(stderr, Tr("Cli", "Сводка запуска: %s\n").c_str(),
                     runner.RunSummaryFile().string().c_str());
}

// The text padded with blanks to `width` characters (left-aligned) or right-aligned.
std::string Pad(const std::string& text, std::size_t width, bool right = false) {
    std::size_t chars = 0;
    // This counts UTF-8 characters: only bytes of the form 10xxxxxx continue one. "Совпадений" has
    // 10 characters in 20 bytes, so Pad(…,10) adds no blanks.
    for (const unsigned char c : text)
        chars += (c & 0xC0) != 0x80;
    // A longer text is returned whole, never cut.
    const std::string blanks(chars < width ? width - chars : 0, ' ');
    return right ? blanks + text : text + blanks;
}

void PrintChanceReport(const TChanceReport& report) {
    const TChanceFigures& f = report.Total;
    std::printf("\n%s\n", Tr("Cli", "Сравнение со случайной игрой").c_str());
    std::printf(Tr("Cli", "Тиражей: %lld\n").c_str(), static_cast<long long>(f.Draws));
    std::printf(Tr("Cli", "Ставок: %lld\n").c_str(), static_cast<long long>(f.Stakes));
    std::printf(Tr("Cli", "Стоимость: %.2f\n").c_str(), f.Cost);
    std::printf("%s  %s  %s\n", Pad(Tr("Cli", "Совпадений"), 10).c_str(),
                Pad(Tr("Cli", "Наблюдалось"), 12, true).c_str(),
                Pad(Tr("Cli", "Ожидалось"), 14, true).c_str());
    // One row for each match count from 0 to LOTTO_COUNT inclusive.
    for (int m = 0; m <= LOTTO_COUNT; ++m)
        std::printf("%s  %12lld  %14.3f\n", Pad(std::to_string(m), 10).c_str(),
                    static_cast<long long>(f.Observed[m]), f.Expected[m]);
    std::printf(Tr("Cli", "Выигрыш: %.2f (ожидалось %.2f)\n").c_str(), f.PrizeObserved,
                f.PrizeExpected);
    std::printf(Tr("Cli", "Профит: %.2f (ожидалось %.2f)\n").c_str(), f.ProfitObserved(),
                f.ProfitExpected());
    std::printf(Tr("Cli", "ROI: %.4f (ожидалось %.4f)\n").c_str(), f.RoiObserved(),
                f.RoiExpected());
    // The band and p-value are printed only when the report was not stopped.
    if (!report.Stopped) {
        std::printf(
            Tr("Cli", "Профит при случайной игре с вероятностью 95%%: от %.2f до %.2f\n").c_str(),
            f.BandLow, f.BandHigh);
        std::printf(Tr("Cli", "p-значение: %.4g\n").c_str(), f.PValue);
    }
    if (!report.Variants.empty()) {
        std::printf(Tr("Cli", "Вариантов: %zu\n").c_str(), report.Variants.size());
        std::printf("%s  %s  %s  %s  %s\n", Pad(Tr("Cli", "Строка"), 6, true).c_str(),
                    Pad(Tr("Cli", "Вариант"), 7, true).c_str(),
                    Pad(Tr("Cli", "Ставок"), 8, true).c_str(), Pad("p", 10, true).c_str(),
                    Pad(Tr("Cli", "p (Holm)"), 10, true).c_str());
        for (const TChanceVariant& v : report.Variants)
            std::printf("%6d  %7d  %8lld  %10.4g  %10.4g\n", v.Line, v.Variant,
                        static_cast<long long>(v.Stakes), v.PValue, v.PHolm);
    }
    std::printf("%s\n", ChanceVerdict(report).c_str());
}

void ReportAgainstChance(const TScenarioRunner& runner, const TRunOptions& o) {
    const std::optional<TChanceReport>& report = runner.ChanceReport();
    // No report means no draw was checked. That is an error only when --report or --json asked for
    // the comparison.
    if (!report) {
        if (o.report || !o.json.empty())
            throw TCommandError(Tr(
                "Cli", "Сравнение со случайной игрой не проводилось: ни один тираж не проверен."));
        return;
    }
    if (o.report) PrintChanceReport(*report);
    if (!o.json.empty()) {
        try {
            // Write errors become a TCommandError naming the file and the cause.
            WriteFileAtomically(o.json, ChanceReportJson(*report));
        } catch (const std::exception& e) {
            throw TCommandError(Format(Tr("Cli", "Ошибка записи в файл \"%s\"!\n\n%s").c_str(),
                                       o.json.c_str(), e.what()));
        }
    }
}

void Replay(TCliContext& ctx, const std::string& file) {
    TCliHost::WatchInterrupt();
    TReplayResult result;
    try {
        result = ReplayRun(ctx.reader(), file, ShowProgress);
    } catch (const TCommandAborted&) {
        throw;
    } catch (const std::exception& e) {
        throw TCommandError(e.what());
    }
    std::fprintf(stderr, "\n");
    for (const std::string& line : result.Lines)
        std::printf("%s\n", line.c_str());
    // Exit 1 when the replay's stakes or report differ from the summary.
    if (!result.AllSame()) throw TCommandAborted();
}

void RunForecast(TCliContext& ctx, const TRunOptions& o) {
    std::unique_ptr<TScenarioRunner> runner;
    TScenarioRunner* r = PrepareRun(ctx, o, runner);
    if (!r)
        return;
    r->ScriptRun();
    // ctx.ws() returns the workspace PrepareRun already opened, without opening it again.
    PrintSummary(ctx.ws(), *r);
}

void RunTest(TCliContext& ctx, const TRunOptions& o) {
    std::unique_ptr<TScenarioRunner> runner;
    TScenarioRunner* r = PrepareRun(ctx, o, runner);
    if (!r)
        return;
    // The upper bound is draws − 1: with 100 draws, --draws may be 1 to 99. The check runs after
    // PrepareRun, so an empty archive has already been refused there.
    const int most = static_cast<int>(ctx.ws().Draws().size()) - 1;
    if (o.draws < 1 || o.draws > most)
        throw TCommandError(Format(Tr("Cli", "Количество тестов должно быть от 1 до %d.").c_str(), most));
    r->ScriptTest(o.draws);
    PrintSummary(ctx.ws(), *r);
    ReportAgainstChance(*r, o);
}

} // namespace

void AddScenarioCommands(CLI::App& app, TCliContext& ctx) {
    auto* scenario = app.add_subcommand("scenario", "The scenario (working file Pelko_6x45.lss)");
    scenario->require_subcommand(1);

    // These variables are static because the callbacks read them after this function returns.
    static std::string showFile;
    auto* show = scenario->add_subcommand("show", "Print the scenario's lines as the list shows them");
    show->add_option("file", showFile, "A scenario file (default: the working scenario)");
    show->callback([&ctx] { ShowScenario(ctx, showFile); });

    static std::string line;
    auto* add = scenario->add_subcommand("add", "Append a line to the working scenario");
    add->add_option("line", line, "The line text")->required();
    add->callback([&ctx] { ctx.ws().Script().AddScriptLine(line); });

    static std::string loadFile;
    static bool append = false;
    auto* load = scenario->add_subcommand("load", "Open a scenario file as the working scenario");
    load->add_option("file", loadFile)->required()->check(CLI::ExistingFile);
    load->add_flag("--append", append, "Append it to the working scenario");
    load->callback([&ctx] {
        Workspace& ws = ctx.ws();
        // --append selects AppendScript; otherwise the file replaces the working scenario through
        // OpenScript.
        append ? ws.Script().AppendScript(loadFile) : ws.Script().OpenScript(loadFile);
    });

    static std::string saveFile;
    auto* save = scenario->add_subcommand("save", "Save the working scenario to a file");
    save->add_option("file", saveFile)->required();
    save->callback([&ctx] { ctx.ws().Script().SaveScript(saveFile); });

    static TRunOptions runOptions;
    auto* run = scenario->add_subcommand("run", "Forecast: run the scenario at the draws offset");
    run->add_option("file", runOptions.file, "A scenario file (default: the working scenario)");
    run->add_option("--offset", runOptions.offset, "Draws offset")->check(CLI::NonNegativeNumber);
    run->add_flag("--log", runOptions.log, "Write the run log");
    run->callback([&ctx] { RunForecast(ctx, runOptions); });

    static TRunOptions testOptions;
    auto* test = scenario->add_subcommand("test", "Back-test over the last N draws; stakes are checked and rated");
    test->add_option("file", testOptions.file, "A scenario file (default: the working scenario)");
    // Required here; its range is checked in RunTest against the archive size.
    test->add_option("--draws", testOptions.draws, "Number of cycles (draws)")->required();
    test->add_flag("--log", testOptions.log, "Write the run log");
    test->add_flag("--report", testOptions.report, "Print the result against random play");
    test->add_option("--json", testOptions.json,
                     "Write the result against random play to a JSON file");
    test->callback([&ctx] { RunTest(ctx, testOptions); });

    static std::string replayFile;
    auto* replay = scenario->add_subcommand(
        "replay",
        "Run a run summary (Runs/RUN_*.json) again apart from the data; exit code 0 when the same "
        "stakes and report came out");
    replay->add_option("file", replayFile, "The run summary")->required();
    replay->callback([&ctx] { Replay(ctx, replayFile); });
}

} // namespace pelko
