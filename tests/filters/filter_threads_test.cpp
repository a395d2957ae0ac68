// A filter pass shared by threads keeps exactly the combinations, in the same order, that the
// pass on one thread keeps: every group of methods, over the full list, with a selection of
// the most frequent values of the method's table. The statistics' own block loops (some
// look values up in tables made for the pass) are checked against their TestCombination
// on every seventh combination.

#include "core/comb_generation.h"
#include "core/comb_lanes.h"
#include "filters/filter_by_selection.h"
#include "stats/custom_stat.h"
#include "stats/stat_list.h"
#include "stats/stat_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>

namespace pelko {
namespace {

constexpr int ARCHIVE_DRAWS = 400;
constexpr int METHODS_PER_GROUP = 3;

TDrawsArray RandomArchive() {
    std::mt19937 random(45);
    std::vector<int> numbers(LOTTO_MAX);
    std::iota(numbers.begin(), numbers.end(), 1);
    TDrawsArray draws(ARCHIVE_DRAWS);
    for (int i = 0; i < ARCHIVE_DRAWS; ++i) {
        std::shuffle(numbers.begin(), numbers.end(), random);
        draws[i].Number = i + 1;
        for (int k = 0; k < LOTTO_COUNT; ++k)
            draws[i].Nums[k] = static_cast<std::uint8_t>(numbers[k]);
        draws[i].SetRawDate("01.01.2020");
    }
    return draws;
}

struct TShared {
    TDrawsArray draws = RandomArchive();
    TStatList list{draws, TConfigData{}};
    TCombList full, alone, together, sample;
    TPassThreads two{2};
    TShared() {
        list.Build();
        GenerateCombList(full, GEN_ALL, TByteSet{});
        for (std::size_t i = 0; i < full.Count(); i += 7)
            sample.Append(full[i]);
    }
};

TShared& Shared() {
    static TShared shared;
    return shared;
}

// The most frequent third of the rows of the method's table over 100 draws (1 to 10 rows).
TStatDrawArray FrequentValues(int method, std::size_t most) {
    TStatTable table(Shared().list);
    TStatTableQuery query;
    query.MethodIndex = method;
    query.DrawsLen = 100;
    table.ComputeStatTable(query, true);
    table.SortBy(scCount, true);
    const std::size_t rows = std::clamp<std::size_t>(table.RowCount() / 3, 1, most);
    for (std::size_t row = 0; row < rows && row < table.RowCount(); ++row)
        table.SelectRow(row);
    return table.SelectedItems();
}

// Evenly spread methods of the group that can filter combinations.
std::vector<int> MethodsOfGroup(int group) {
    const TStatList& list = Shared().list;
    std::vector<int> all;
    for (int i = 0; i < list.Count(); ++i) {
        const TStatClassInfo& cls = *list.Items(i).StatClass;
        if (cls.GetGroup() == group && cls.IsAvailable() && (cls.GetFlags() & (sfCombinable | sfReferenceDraw | sfPeriodic)))
            all.push_back(i);
    }
    std::vector<int> picked;
    for (int k = 0; k < METHODS_PER_GROUP && !all.empty(); ++k) {
        const int at = static_cast<int>(all.size() - 1) * k / std::max(1, METHODS_PER_GROUP - 1);
        if (picked.empty() || picked.back() != all[at]) picked.push_back(all[at]);
    }
    return picked;
}

// The pass with two threads against one on the full list, and the one-thread block loop
// against TestCombination on the sample, keeping and dropping the selection.
void ExpectPassesAgree(int method, std::size_t mostValues = 10) {
    TShared& shared = Shared();
    const TStatDrawArray selection = FrequentValues(method, mostValues);
    for (const bool exclude : {false, true}) {
        SCOPED_TRACE(shared.list.DisplayName(method, true) + (exclude ? " (drop)" : " (keep)"));
        TFilterPass pass;
        pass.RefIndex = FilterRefIndex(shared.draws.size(), 0);
        pass.Exclude = exclude;
        TCombList& alone = shared.alone;
        TCombList& together = shared.together;
        FilterBySelection(*shared.list.CreateStat(method), selection, pass, shared.full, alone);
        pass.Threads = &shared.two;
        FilterBySelection(*shared.list.CreateStat(method), selection, pass, shared.full, together);
        ASSERT_EQ(together.Count(), alone.Count());
        EXPECT_EQ(std::memcmp(together.Data(), alone.Data(), alone.Count() * sizeof(TComb)), 0);

        pass.Threads = nullptr;
        const auto stat = shared.list.CreateStat(method);
        FilterBySelection(*stat, selection, pass, shared.sample, alone);
        const TStatSelection prepared(selection);
        std::vector<TComb> expected;
        for (const TComb& c : shared.sample)
            if (stat->TestCombination(c, prepared, pass.RefIndex, false, exclude) != exclude)
                expected.push_back(c);
        ASSERT_EQ(alone.Count(), expected.size()) << "the block loop differs from TestCombination";
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), alone.begin()));
    }
}

class FilterThreads : public testing::TestWithParam<int> {};

TEST_P(FilterThreads, SharedPassKeepsWhatOneThreadKeeps) {
    const std::vector<int> methods = MethodsOfGroup(GetParam());
    ASSERT_FALSE(methods.empty()) << "group " << GetParam();
    for (const int method : methods)
        ExpectPassesAgree(method);
}

// Every statistic whose pass takes four combinations at a time or has a block loop of its own.
TEST(FilterThreads, FourLanePassesKeepWhatTestCombinationKeeps) {
    for (const char* code : {"NUMS", "EVEN", "SMAL", "PRIM", "SUMS", "SUME", "SUMP", "DIFM", "DIFD", "RPC2", "RPC3",
                             "PRB2", "CHAN", "CHN1", "COLS", "ROWS", "COL2", "ROW5", "SGMS", "SGM1", "CHNV", "CHNC", "COLV", "ROWN", "SGMV", "SGMC", "SEQL", "SEQS", "LENS", "HCS1", "HCS2", "GRPV", "GRCV", "GRSP",
                             "HCS3", "SDN6", "SDP3", "SDM1", "SCM1", "SC2C4", "COLA", "ROWA", "COLC", "ROWC", "KNM2", "KNS3", "KNP31", "SHR1", "PRDV", "PRDC", "PRDG", "RPV2", "RPV3", "PRL2", "PRV+1",
                             "SDA2", "SDZ2", "SDG2", "COLM"}) {
        const int method = Shared().list.IndexOfCode(code);
        ASSERT_GE(method, 0) << code;
        ExpectPassesAgree(method);
    }
    // more selected masks than the pass compares in registers
    ExpectPassesAgree(Shared().list.IndexOfCode("ROWM"), 64);
}

// The group and line statistics once more through the four-lane passes, on a processor that
// has the eight-lane ones.
TEST(FilterThreads, FourLanePassesAgreeWithoutTheEightLaneOnes) {
    struct TFourLanes {
        TFourLanes() { AllowCombWideLanes(false); }
        ~TFourLanes() { AllowCombWideLanes(true); }
    } fourLanes;
    for (const char* code : {"CHNV", "COLV", "ROWN", "CHNC", "ROWA", "COLC", "COLM"})
        ExpectPassesAgree(Shared().list.IndexOfCode(code));
    ExpectPassesAgree(Shared().list.IndexOfCode("ROWM"), 64);
}

INSTANTIATE_TEST_SUITE_P(EveryGroup, FilterThreads, testing::Range(0, STAT_GROUPS));

} // namespace
} // namespace pelko
