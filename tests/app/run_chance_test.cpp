// Back-tests judged against random play and runs repeated from their summaries: the
// p-values of random stakes are uniform, a rigged archive is recognised, seeds make runs
// repeatable, summaries replay and notice a changed archive, rating rows are judged by
// their folded comments.
#include "app/run_chance.h"
#include "app/run_replay.h"
#include "app/run_summary.h"
#include "app/scenario_runner.h"
#include "app/script_desk.h"
#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/codec.h"
#include "core/comb_generation.h"
#include "stakes/comment_key.h"
#include "stakes/stake_making.h"
#include "stats/chance/chance_json.h"
#include "stats/chance/chance_random.h"
#include "support/temp_dir.h"
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace pelko {
namespace {

namespace fs = std::filesystem;

TDrawData DrawOf(int number, std::uint64_t mask) {
    TDrawData d;
    d.Number = number;
    int i = 0;
    for (int n = 1; n <= LOTTO_MAX; ++n)
        if (mask >> n & 1) d.Nums[i++] = static_cast<std::uint8_t>(n);
    return d;
}

// P(D >= d) for the Kolmogorov-Smirnov distance of n values from the uniform law
// (the asymptotic series with Stephens' small-sample correction).
double KolmogorovSmirnovP(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const double n = static_cast<double>(values.size());
    double d = 0;
    for (std::size_t i = 0; i < values.size(); ++i)
        d = std::max({d, (i + 1) / n - values[i], values[i] - i / n});
    const double lambda = (std::sqrt(n) + 0.12 + 0.11 / std::sqrt(n)) * d;
    double p = 0;
    for (int j = 1; j <= 100; ++j)
        p += 2 * ((j % 2) ? 1 : -1) * std::exp(-2.0 * j * j * lambda * lambda);
    return std::clamp(p, 0.0, 1.0);
}

class RunChance : public ::testing::Test {
  protected:
    test::TTempDir dir;
    test::TTestHost host;
    Workspace ws{host, dir.path()};
    TScenarioRunner runner{ws};

    // `draws` random draws (fixed seed), a prize table from two matches up, stakes from
    // the list the generation settings make.
    void Open(int draws, std::uint8_t mode = GEN_ALL, const std::string& mine = {}) {
        ws.Open(false);
        TConfigData config;
        config.Cost = 100 * MONEY_SCALE;
        config.MaxStake = 7;
        const int prizes[] = {0, 0, 100, 300, 3000, 100000, 10000000};
        for (std::uint8_t m = 2; m <= LOTTO_COUNT; ++m)
            config.Profits.push_back({m, prizes[m] * MONEY_SCALE});
        ASSERT_TRUE(ws.SaveConfig(config));
        ASSERT_TRUE(ws.SaveGenerateParams({mode, mine}));
        TChanceRandom random(20240305);
        std::vector<TDrawData> archive;
        for (int i = 1; i <= draws; ++i)
            archive.push_back(DrawOf(i, random.DrawMask()));
        ASSERT_TRUE(ws.AppendDraws(archive));
        ASSERT_TRUE(ws.StartStakes());
        ws.GenerateStartupCombs();
    }
    void Lines(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            ws.Script().AddScriptLine(line);
    }
    std::string ReportJson() const { return ChanceReportJson(*runner.ChanceReport()); }
};

// Random stakes know nothing of the draws: their p-values must spread evenly over 0..1.
// The stakes are picked from the whole list, so that no fixed choice of numbers meets
// the one archive better or worse than chance in every run alike.
TEST_F(RunChance, PValuesOfRandomStakesAreUniform) {
    Open(320);
    Lines({"CURR:0#RAND|", "CURR:0#RAND|", "CURR:0#RAND|", "CURR:0#RAND|"});
    // Enough replicates to resolve the p-values; 20,000 would only sharpen them.
    runner.ChanceSamples = 2000;
    std::vector<double> pValues;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        ASSERT_TRUE(ws.Stakes().EmptyStakesFile());
        runner.PresetSeeds({seed, seed + 1000});
        ASSERT_TRUE(runner.ScriptTest(300));
        ASSERT_TRUE(runner.ChanceReport());
        ASSERT_EQ(runner.ChanceReport()->Total.Stakes, 1200);
        pValues.push_back(runner.ChanceReport()->Total.PValue);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("50 back-tests of 300 draws: %.1f s\n", seconds);
    EXPECT_GT(KolmogorovSmirnovP(pValues), 0.01);
    EXPECT_TRUE(host.Errors().empty());
}

TEST_F(RunChance, ARiggedArchiveIsBetterThanChance) {
    Open(0, GEN_ONLY_MINE, "1,2,3,4,5,6");
    std::vector<TDrawData> rigged;
    for (int i = 1; i <= 40; ++i)
        rigged.push_back(DrawOf(i, 0b1111110));
    ASSERT_TRUE(ws.AppendDraws(rigged));
    Lines({"FULL:0#FIRST| | | | | | | |rigged"});
    ASSERT_TRUE(runner.ScriptTest(20));
    ASSERT_TRUE(runner.ChanceReport());
    EXPECT_EQ(runner.ChanceReport()->Total.Observed[6], 20);
    EXPECT_LT(runner.ChanceReport()->Total.PValue, 0.001);
    EXPECT_EQ(ChanceVerdict(*runner.ChanceReport()).rfind("Результат лучше случайной игры", 0), 0u);
}

// "RAND" picks and "EXT" thinning (12 numbers to 7) both follow the stakes' seed.
TEST_F(RunChance, TheSameSeedsMakeTheSameRun) {
    Open(60, GEN_ONLY_MINE, "1,2,3,4,5,6,7,8,9,10,11,12");
    Lines({"FULL:0#RAND|", "FULL:0#EXT|"});
    int reports = 0;
    runner.OnChanceReport = [&](const TChanceReport&) { ++reports; };
    runner.PresetSeeds({7, 8});
    ASSERT_TRUE(runner.ScriptTest(15));
    const std::string digest = runner.StakesDigest();
    const std::string json = ReportJson();
    const double simulated = runner.ChanceReport()->Total.PrizeSimulated;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(runner.RunSummaryFile().empty()); // no writer lock, no summary

    runner.PresetSeeds({7, 8});
    ASSERT_TRUE(runner.ScriptTest(15));
    EXPECT_EQ(runner.StakesDigest(), digest);
    EXPECT_EQ(ReportJson(), json);

    runner.PresetSeeds({9, 8}); // other stakes
    ASSERT_TRUE(runner.ScriptTest(15));
    EXPECT_NE(runner.StakesDigest(), digest);
    runner.PresetSeeds({7, 9}); // the same stakes, other replicates
    ASSERT_TRUE(runner.ScriptTest(15));
    EXPECT_EQ(runner.StakesDigest(), digest);
    EXPECT_NE(runner.ChanceReport()->Total.PrizeSimulated, simulated);

    ASSERT_TRUE(runner.ScriptTest(15)); // fresh seeds when none are preset
    EXPECT_NE(runner.Seeds().Stakes, 7u);
}

struct TArchiveChange {
    const char* name;
    bool append; // else an old draw is edited
};

class RunReplay : public RunChance, public ::testing::WithParamInterface<TArchiveChange> {};

TEST_P(RunReplay, ASummaryReplaysUntilTheArchiveChanges) {
    Open(60, GEN_ONLY_MINE, "1,2,3,4,5,6,7,8,9,10,11,12");
    ASSERT_TRUE(ws.LockDataFolder(std::chrono::milliseconds(0)));
    Lines({"FULL:0#RAND| | | | | | | |случайно", "CURR:0#EXT|"});
    ASSERT_TRUE(runner.ScriptRun());
    const fs::path forecast = runner.RunSummaryFile();
    ASSERT_TRUE(runner.ScriptTest(12));
    const fs::path test = runner.RunSummaryFile();
    ASSERT_FALSE(test.empty());
    EXPECT_EQ(test.parent_path(), dir.path() / RUNS_FOLDER);
    EXPECT_NE(test, forecast);
    const TRunSummary summary = ReadRunSummary(test);
    EXPECT_TRUE(summary.Test);
    EXPECT_EQ(summary.Seeds.Stakes, runner.Seeds().Stakes); // 64 bits survive the file
    ASSERT_TRUE(summary.Report);
    EXPECT_TRUE(SameChanceReport(*summary.Report, *runner.ChanceReport()));
    EXPECT_FALSE(ReadRunSummary(forecast).Report);

    for (const fs::path& file : {forecast, test}) {
        const TReplayResult same = ReplayRun(ws, file);
        EXPECT_TRUE(same.AllSame()) << file << ": " << same.Lines.front();
    }

    if (GetParam().append) {
        ASSERT_TRUE(ws.AddDraw(DrawOf(61, 0b1111110)));
    } else {
        ASSERT_TRUE(ws.ReplaceDraw(5, DrawOf(6, 0b1111110)));
    }
    const TReplayResult changed = ReplayRun(ws, test);
    EXPECT_FALSE(changed.ArchiveSame);
    EXPECT_FALSE(changed.AllSame());
    EXPECT_NE(changed.Lines.front().find("Архив тиражей изменился"), std::string::npos);
    // An edit before the tested draws leaves the stakes as they were.
    EXPECT_EQ(changed.StakesSame, !GetParam().append);
}

INSTANTIATE_TEST_SUITE_P(Changes, RunReplay,
                         ::testing::Values(TArchiveChange{"DrawAppended", true},
                                           TArchiveChange{"OldDrawEdited", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunChance, SummariesOfOneSecondGetSerialNames) {
    TRunSummary summary;
    const TDateTime when{2024, 3, 5, 19, 40, 7};
    EXPECT_EQ(WriteRunSummary(dir.path(), summary, when).filename(), "RUN_20240305_194007.json");
    EXPECT_EQ(WriteRunSummary(dir.path(), summary, when).filename(), "RUN_20240305_194007_2.json");
}

// Rows are keyed by the folded comment; only checked scenario stakes count.
TEST_F(RunChance, RatingRowsAreJudgedByTheirScenarioStakes) {
    Open(60, GEN_ONLY_MINE, "1,2,3,4,5,6,7,8,9,10,11,12");
    Lines({"FULL:0#RAND| | | | | | | |Один", "FULL:0#EXT| | | | | | | |Два"});
    ASSERT_TRUE(runner.ScriptTest(10));
    TStakeData manual = ws.Stakes().NewStake(0);
    manual.DrawNumber = 55;
    SetStakeNumbers(manual, *ParseStakeNumbers("1;2;3;4;5;6"), ws.Config());
    ASSERT_TRUE(ws.Stakes().AddStake(manual, 1));

    const std::map<std::string, TRatingChance> rows = RatingsAgainstChance(ws, 5, 2000);
    ASSERT_EQ(rows.size(), 2u);
    const TChanceReport& report = *runner.ChanceReport();
    for (const TChanceFigures& group : report.Groups) {
        const auto row = rows.find(FoldComment(Utf8ToCp1251(group.Group)));
        ASSERT_NE(row, rows.end()) << group.Group;
        EXPECT_DOUBLE_EQ(row->second.ExpectedProfit, group.ProfitExpected());
        EXPECT_GT(row->second.PValue, 0);
        EXPECT_GE(row->second.PHolm, row->second.PValue);
    }
}

} // namespace
} // namespace pelko
