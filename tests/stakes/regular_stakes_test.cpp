/*
 * Checks regular-stake rules: how AdvanceTable moves a rule's current combination from one stake
 * to the next, and how a rule turns into a stake. It also covers validating the rule dialog,
 * turning its input into rules, and reading the rules file back past a torn tail. Rule builds a
 * rule whose start and current combination are the same six numbers, and Current returns the six
 * current numbers as a vector for comparison.
 */
#include "stake_fixtures.h"
#include "stakes/regular_stakes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace pelko {
namespace {

TTableData Rule(std::uint8_t mode, std::vector<int> current, int step) {
    TTableData r;
    r.SetCommentText("r");
    r.Mode = mode;
    for (int i = 0; i < 6; ++i)
        r.Current[i] = r.Start[i] = static_cast<std::uint8_t>(current[i]);
    r.Step = step;
    return r;
}

std::vector<int> Current(const TTableData& r) {
    return {r.Current, r.Current + 6};
}

struct AdvanceCase {
    std::vector<int> start;
    int step;
    std::vector<int> next;
};

class AdvanceConstant : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceConstant, ShiftsAroundTheCircleAndSorts) {
    TTableData r = Rule(tmConstant, GetParam().start, GetParam().step);
    // AdvanceTable takes the draw archive and an offset; a constant rule uses neither, so an empty
    // archive is enough.
    AdvanceTable({}, 0, r);
    EXPECT_EQ(Current(r), GetParam().next);
    EXPECT_EQ(r.Stakes, 1);
}

// Each number moves by the step around the circle 1..45 and the six are sorted again. With +2, 44
// wraps to 1 and 45 to 2, giving {1,2,3,4,5,42}. With −3, 1 wraps to 43, 2 to 44 and 3 to 45. A
// step of 0, 45 or −45 returns every number to itself.
INSTANTIATE_TEST_SUITE_P(
    Rules, AdvanceConstant,
    ::testing::Values(AdvanceCase{{1, 2, 3, 40, 44, 45}, 2, {1, 2, 3, 4, 5, 42}},
                      AdvanceCase{{1, 2, 3, 10, 20, 30}, -3, {7, 17, 27, 43, 44, 45}},
                      AdvanceCase{{1, 2, 3, 10, 20, 30}, 0, {1, 2, 3, 10, 20, 30}},
                      AdvanceCase{{1, 2, 3, 10, 20, 30}, 45, {1, 2, 3, 10, 20, 30}},
                      AdvanceCase{{1, 2, 3, 10, 20, 30}, -45, {1, 2, 3, 10, 20, 30}}));

TEST(AdvanceTable, ConstantRulesMoveOnFromTheirLastCombination) {
    TTableData r = Rule(tmConstant, {1, 2, 3, 4, 5, 6}, 1);
    // Each call moves on from the last combination, not from the start: 1..6 shifted twice by 1 is
    // 3..8, and Stakes counts both calls.
    AdvanceTable({}, 0, r);
    AdvanceTable({}, 0, r);
    EXPECT_EQ(Current(r), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(r.Stakes, 2);
}

TEST(AdvanceTable, LastDrawRulesShiftTheDrawVisibleAtTheOffset) {
    const TDrawsArray draws = {test::MakeDraw(1, {1, 2, 3, 4, 5, 6}),
                               test::MakeDraw(2, {5, 12, 19, 23, 38, 41})};
    // A last-draw rule shifts the numbers of a draw instead of its own. Its offset counts back
    // from the newest draw, so 0 picks draw 2 and 1 picks draw 1.
    TTableData r = Rule(tmLastDraw, {0, 0, 0, 0, 0, 0}, 1);
    AdvanceTable(draws, 0, r);
    EXPECT_EQ(Current(r), (std::vector<int>{6, 13, 20, 24, 39, 42}));
    AdvanceTable(draws, 1, r);
    EXPECT_EQ(Current(r), (std::vector<int>{2, 3, 4, 5, 6, 7}));
    AdvanceTable(draws, 5, r); // outside the archive: the base is six zeros
    EXPECT_EQ(Current(r), (std::vector<int>{1, 1, 1, 1, 1, 1}));
}

TEST(AdvanceTable, ADamagedStepNeverLeavesTheCircle) {
    // A step of 1000 lies far outside −45..45, yet every result must still land in 1..45.
    TTableData r = Rule(tmConstant, {1, 2, 3, 4, 5, 45}, 1000);
    AdvanceTable({}, 0, r);
    for (const int v : Current(r)) {
        EXPECT_GE(v, 1);
        EXPECT_LE(v, 45);
    }
}

TEST(AdvanceTable, ADamagedStakesCountStaysAtItsEnd) {
    TTableData r = Rule(tmConstant, {1, 2, 3, 4, 5, 6}, 1);
    // Stakes already at INT32_MAX must stay there instead of wrapping negative when the call adds
    // one.
    r.Stakes = INT32_MAX;
    AdvanceTable({}, 0, r);
    EXPECT_EQ(r.Stakes, INT32_MAX);
}

TEST(RegularStakes, TheStakeCarriesTheRulesCommentAndCombination) {
    TTableData r = Rule(tmConstant, {3, 4, 5, 6, 7, 8}, 1);
    r.SetCommentText("Регуляр А");
    // 77 is the draw and 1234 the sample size. Under PricedConfig a single six-number stake costs
    // 100, so the new, still unsettled stake carries a profit of −100 and a match count of −1.
    const TStakeData s = MakeRegularStake(r, 77, 1234, test::PricedConfig());
    EXPECT_EQ(s.Kind, skRegular);
    EXPECT_EQ(s.DrawNumber, 77);
    EXPECT_EQ(s.SampleSize, 1234);
    EXPECT_EQ(s.CommentText(), "Регуляр А");
    EXPECT_EQ(s.Numbers, test::Set({3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.MatchCount(), -1);
    EXPECT_EQ(s.Profit, MoneyFromDouble(-100));
}

TEST(RegularStakes, DialogRulesAndTheRulesTheyMake) {
    const TTablesArray existing = {Rule(tmConstant, {1, 2, 3, 4, 5, 6}, 1)};
    TTableDialogInput in;
    in.Comment = "R";
    in.StartEditable = true;
    in.StartText = "1;2;3;4;5";
    EXPECT_EQ(ValidateTableDialog(in, existing), "Введена некорректная комбинация!");
    // Six numbers in any order and separated by commas now pass. The comment 'R' clashes with the
    // existing rule's 'r', so comments are compared without regard to case.
    in.StartText = "6,5,4,3,2,1";
    EXPECT_EQ(
        ValidateTableDialog(in, existing),
        "Запись с таким комментарией уже присутствует в списке!\nВыберите другой комментарий.");
    in.Comment = "";
    EXPECT_EQ(ValidateTableDialog(in, existing), "Необходимо ввести комментарий!");
    in.Comment = "new";
    // With a valid combination and a new comment, the validator returns an empty optional.
    EXPECT_FALSE(ValidateTableDialog(in, existing));

    TComb c1{{9, 8, 7, 6, 5, 4}};
    // With an editable start, one rule comes from the typed text, sorted, and the supplied
    // combination c1 is not used.
    TTablesArray one = MakeTableRules(in, {{3, c1}});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(Current(one[0]), (std::vector<int>{1, 2, 3, 4, 5, 6})); // typed, sorted

    in.StartEditable = false;
    const TComb c2{{10, 11, 12, 13, 14, 15}}, c3{{20, 21, 22, 23, 24, 25}};
    // Without an editable start, each supplied combination becomes its own rule with that
    // combination as its start. From the second rule on, the comment gets a ' (n)' suffix.
    const TTablesArray several = MakeTableRules(in, {{1, c1}, {2, c2}, {3, c3}});
    ASSERT_EQ(several.size(), 3u);
    EXPECT_EQ(several[1].CommentText(), "new (2)");
    EXPECT_EQ(several[2].Start[0], 20);
    // A constant rule needs combinations, so none gives no rules. A last-draw rule takes its
    // numbers from the archive and is made even without any.
    EXPECT_TRUE(MakeTableRules(in, {}).empty());
    in.Mode = tmLastDraw;
    EXPECT_EQ(MakeTableRules(in, {}).size(), 1u);
}

TEST(RegularStakes, FileRoundTripReadsWholeRecordsOnly) {
    test::TTempDir dir;
    const auto path = dir.file(TABLES_FILE_NAME);
    WriteTablesFile(
        path, {Rule(tmConstant, {1, 2, 3, 4, 5, 6}, 1), Rule(tmLastDraw, {0, 0, 0, 0, 0, 0}, -7)});
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        // A 279-byte tail does not form a readable record, so reading returns only the two
        // complete rules.
        out << std::string(279, '\xEE');
    }
    const TTablesArray rules = ReadTablesFile(path);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[1].Step, -7);
    // Column 1 shows the combination as its numbers joined by ';'.
    EXPECT_EQ(TableCellText(rules[0], 1), "1;2;3;4;5;6");
}

} // namespace
} // namespace pelko
