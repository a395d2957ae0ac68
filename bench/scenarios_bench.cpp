// Speed of a scenario back-test: bench/scenarios/backtest.lsc over the last 100 draws of
// the sample archive, with the wall time split between start lists, statistics tables,
// filtering passes and stakes, and the cost of a "FULL" start list against a memcpy of
// the full list (48,870,360 bytes) measured in the same run. The same back-test runs
// on fresh copies of the data and with the same seeds: on one thread (the program before its
// passes were shared by the cores), with every core (its stakes and rating files must be
// byte for byte those of one thread), and with every core and its comparison against
// random play, whose share of the run has its own budget.

#include "app/scenario_runner.h"
#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "stakes/rating_record.h"
#include "stakes/stake_record.h"
#include "core/atomic_file.h"
#include "core/lottery.h"
#include "core/pass_threads.h"
#include "core/translation.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace pelko;
using Clock = std::chrono::steady_clock;

constexpr int TEST_DRAWS = 100;
constexpr double BACKTEST_BUDGET_S = 10; // with every core
constexpr double OUTSIDE_SHARE_BUDGET = 0.15;
constexpr double FULL_LIST_BUDGET = 1.5; // x memcpy, made with every core
constexpr double CHANCE_SHARE_BUDGET = 0.10; // of the back-test without it
constexpr std::size_t FULL_BYTES = sizeof(TComb) * COMBS_TOTAL;

class TQuietHost : public Host {
  public:
    void StatusText(const std::string&) override {}
    void ErrorBox(const std::string& text) override { std::fprintf(stderr, "error: %s\n", text.c_str()); }
    void InfoBox(const std::string&) override {}
    void WarningBox(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "warning: %s\n", text.c_str());
    }
    bool AskYesNo(const std::string&, const std::string&, bool) override { return true; }
};

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double BestMemcpy() {
    std::unique_ptr<char[]> from(new char[FULL_BYTES]), to(new char[FULL_BYTES]);
    std::memset(from.get(), 1, FULL_BYTES);
    std::memset(to.get(), 2, FULL_BYTES);
    double best = 1e9;
    for (int i = 0; i < 7; ++i) {
        const auto t0 = Clock::now();
        std::memcpy(to.get(), from.get(), FULL_BYTES);
        best = std::min(best, Seconds(Clock::now() - t0));
        if (to[FULL_BYTES / 2] != 1)
            std::abort();
    }
    return best;
}

// A "FULL" start list made afresh, as a run makes the first one of a line: generated into the
// list and kept for the next variants, both in memory used before.
double BestFullStartList(Workspace& ws) {
    TScriptOptions full;
    TScenarioRunner runner(ws);
    runner.PrepareStartList(full);
    double best = 1e9;
    runner.MakeStartListsAfresh();
    for (int i = 0; i < 7; ++i) {
        const auto t0 = Clock::now();
        runner.PrepareStartList(full);
        best = std::min(best, Seconds(Clock::now() - t0));
    }
    return best;
}

bool Report(const char* what, double value, double budget, const char* unit) {
    const bool ok = value <= budget;
    std::printf("  %-58s %9.3f %-3s (budget %g) %s\n", what, value, unit, budget, ok ? "OK" : "FAIL");
    return ok;
}

// A fresh data folder, removed with everything in it.
struct TScratch {
    explicit TScratch(std::filesystem::path path) : Path(std::move(path)) {
        std::filesystem::create_directories(Path);
    }
    ~TScratch() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

// A workspace over a fresh data folder with the sample archive and the scenario.
class TBenchFolder {
  public:
    TBenchFolder(const char* name, unsigned threads)
        : scratch_(
              std::filesystem::temp_directory_path() /
              (std::string("pelko_scenarios_bench_") + name + "_" + std::to_string(::getpid()))),
          ws_(host_, scratch_.Path) {
        ws_.Open(false);
        ws_.SetPassThreads(threads);
        ok_ = ws_.ImportDrawsCsv(std::filesystem::path(PELKO_SHARE_DIR) / "sample_draws.csv") > 0 &&
              ws_.StartStakes() &&
              ws_.Script().LoadScript(
                  std::filesystem::path(PELKO_BENCH_DIR) / "scenarios" / "backtest.lsc", false);
        ws_.Combs().ReserveAll();
    }
    bool Ok() const { return ok_; }
    Workspace& Ws() { return ws_; }
    std::string FileBytes(const char* name) { return ReadWholeFile(ws_.DataFile(name)); }

  private:
    TScratch scratch_;
    TQuietHost host_;
    Workspace ws_;
    bool ok_ = false;
};

struct TBackTest {
    double Wall = 0;
    TRunTimings Timings;
    int Stakes = 0;
    std::size_t Draws = 0;
    std::string StakesFile, RatingFile;
};

// The back-test without the comparison on a fresh folder with the given threads (0 = every
// core); false when the folder could not be prepared.
bool RunBackTest(const char* name, unsigned threads, const TRunSeeds& seeds, TBackTest& result,
                 double* fullList = nullptr) {
    TBenchFolder data(name, threads);
    if (!data.Ok())
        return false;
    Workspace& ws = data.Ws();
    if (fullList)
        *fullList = BestFullStartList(ws);
    TScenarioRunner runner(ws);
    runner.MeasureInto(&result.Timings);
    runner.JudgeAgainstChance = false;
    runner.PresetSeeds(seeds);
    const auto t0 = Clock::now();
    runner.ScriptTest(TEST_DRAWS);
    result.Wall = Seconds(Clock::now() - t0);
    result.Stakes = runner.ScriptStakesMade();
    result.Draws = ws.Draws().size();
    result.StakesFile = data.FileBytes(STAKES_FILE_NAME);
    result.RatingFile = data.FileBytes(RATINGS_FILE_NAME);
    return true;
}

void PrintSplit(const char* title, const TBackTest& t) {
    std::printf("%s: %.2f s, %d stakes; start lists %.2f s, tables %.2f s, filtering passes %.2f s, stakes %.2f s, "
                "other %.2f s\n",
                title, t.Wall, t.Stakes, t.Timings.StartLists, t.Timings.Tables, t.Timings.Filtering, t.Timings.Stakes,
                t.Wall - t.Timings.StartLists - t.Timings.Tables - t.Timings.Filtering - t.Timings.Stakes);
}

} // namespace

int main() {
    bool ok = true;
    const TRunSeeds seeds{20240305, 20240306};
    const double copy = BestMemcpy();
    TBackTest alone, shared;
    double fullList = 0;
    if (!RunBackTest("one", 1, seeds, alone) || !RunBackTest("every", 0, seeds, shared, &fullList)) {
        std::fprintf(stderr, "cannot prepare the workspace\n");
        return 2;
    }
    std::printf("Back-test of backtest.lsc over %d draws (%zu draws in the archive), %u cores\n", TEST_DRAWS,
                shared.Draws, TPassThreads::Cores());
    PrintSplit("  one thread ", alone);
    PrintSplit("  every core ", shared);
    std::printf("  memcpy of the full list %.2f ms, \"FULL\" start list made with every core %.2f ms\n", copy * 1e3,
                fullList * 1e3);
    const double outside = shared.Wall - shared.Timings.Filtering - shared.Timings.StartLists;
    ok &= Report("back-test wall time, every core", shared.Wall, BACKTEST_BUDGET_S, "s");
    std::printf("  %-58s %9.2f x\n", "speed-up over one thread", alone.Wall / shared.Wall);
    ok &= Report("share outside filtering passes and start lists", outside / shared.Wall, OUTSIDE_SHARE_BUDGET, "");
    ok &= Report("\"FULL\" start list / memcpy of the full list", fullList / copy, FULL_LIST_BUDGET, "x");
    const bool same = alone.StakesFile == shared.StakesFile && alone.RatingFile == shared.RatingFile &&
                      alone.Stakes == shared.Stakes;
    std::printf("  %-58s %s\n", "stakes and rating files the same as on one thread", same ? "yes OK" : "no FAIL");
    ok &= same;
    const double withoutChance = shared.Wall;
    {
        TBenchFolder data("chance", 0);
        if (!data.Ok()) {
            std::fprintf(stderr, "cannot prepare the workspace\n");
            return 2;
        }
        TScenarioRunner runner(data.Ws());
        runner.PresetSeeds(seeds);
        // The comparison is the run's last step: from its status text to the run's end.
        const std::string chanceText = Tr("ScenarioRunner", CHANCE_RUNNING_TEXT);
        Clock::time_point chanceStart{};
        runner.OnStatusChanged = [&] {
            if (chanceStart == Clock::time_point{} && runner.PanelText(4) == chanceText)
                chanceStart = Clock::now();
        };
        const auto t0 = Clock::now();
        runner.ScriptTest(TEST_DRAWS);
        const auto t1 = Clock::now();
        const double wall = Seconds(t1 - t0);
        const double chance = chanceStart == Clock::time_point{} ? 0 : Seconds(t1 - chanceStart);
        const TChanceReport* report = runner.ChanceReport() ? &*runner.ChanceReport() : nullptr;
        std::printf("The same back-test with its comparison against random play (%d replicates, "
                    "%lld stakes)\n",
                    runner.ChanceSamples,
                    report ? static_cast<long long>(report->Total.Stakes) : 0LL);
        std::printf("  without %.2f s, with %.2f s; the comparison itself %.3f s\n", withoutChance,
                    wall, chance);
        ok &= report != nullptr && !report->Stopped;
        ok &= Report("comparison against random play / back-test without it",
                     chance / withoutChance, CHANCE_SHARE_BUDGET, "");
    }
    return ok ? 0 : 1;
}
