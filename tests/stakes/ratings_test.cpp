/*
 * Checks how settled stakes fold into per-comment rating rows, and how those rows compare, sort
 * and render as cells, CSV and scenario lines. It also covers the match-distribution graphs built
 * from rows and from a stakes file, and how the ratings file is read and written. Settled and Row
 * build the two kinds of input: a checked stake with a chosen match count and profit, and a ready
 * rating row with its counters. Stakes files live in a memory device backed by a std::string and
 * ratings files in a temporary directory, so nothing outside the test is touched.
 */
#include "core/arithmetic.h"
#include "core/codec.h"
#include "stake_fixtures.h"
#include "stakes/rating_view.h"
#include "stakes/ratings.h"
#include "stakes/result_graphs.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unordered_map>

namespace pelko {
namespace {

// Builds a stake on draw 1 over the numbers 1 to 6 with Checked set, so AddStake treats it as
// settled. m becomes the match count; the tests pass -1 and 9 to get stakes that AddStake must
// skip.
TStakeData Settled(const std::string& comment, int m, TMoney profit) {
    TStakeData s = test::MakeStake(1, {1, 2, 3, 4, 5, 6}, comment, profit);
    s.Checked = 1;
    s.Matches.Count = m;
    return s;
}

// Builds a rating row directly, with Hits left at their defaults, so tests can set counters that
// AddStake alone could not reach, saturated ones included.
TRatingData Row(const std::string& comment, std::uint32_t stakes, std::uint32_t matched,
                TMoney profit) {
    TRatingData r;
    r.SetCommentText(comment);
    r.Stakes = stakes;
    r.Matched = matched;
    r.Profit = profit;
    return r;
}

TEST(Ratings, CommentsMeetWithoutRegardToCaseAndKeepTheFirstSpelling) {
    TRatings ratings;
    ratings.AddStake(Settled("abc", 0, MoneyFromDouble(-100)));
    ratings.AddStake(Settled("ABC", 3, MoneyFromDouble(400)));
    ratings.AddStake(Settled("Ёж Прогноз", 1, 0));
    ratings.AddStake(Settled("ёж прогноз", 1, 0));
    // A match count of -1 (unchecked) or 9 (more than six) adds nothing, which is why only the two
    // comment rows remain.
    ratings.AddStake(Settled("unchecked", -1, 0));
    ratings.AddStake(Settled("damaged", 9, 0));
    ASSERT_EQ(ratings.Count(), 2u);
    EXPECT_EQ(ratings[0].CommentText(), "abc");
    // abc and ABC share one row that keeps the first spelling: 2 stakes, 0 + 3 = 3 matched
    // numbers, one hit each at 0 and 3 matches, and -100 + 400 = 300 profit.
    EXPECT_EQ(ratings[0].Stakes, 2u);
    EXPECT_EQ(ratings[0].Matched, 3u);
    EXPECT_EQ(ratings[0].Hits[0], 1u);
    EXPECT_EQ(ratings[0].Hits[3], 1u);
    EXPECT_EQ(ratings[0].Profit, MoneyFromDouble(300));
    // The Cyrillic pair merges too, so case folding reaches beyond ASCII.
    EXPECT_EQ(ratings[1].CommentText(), "Ёж Прогноз");
    EXPECT_EQ(ratings[1].Stakes, 2u);
}

TEST(Ratings, ARowOfADamagedFileStaysAtTheEndsOfItsCounters) {
    // Every counter starts at its limit. Adding a losing stake with no matches must leave them
    // there, so the counters saturate rather than wrap.
    TRatingData full = Row("full", UINT32_MAX, UINT32_MAX, INT64_MIN);
    full.Hits[0] = UINT32_MAX;
    TRatings ratings;
    ratings.Assign({full});
    ratings.AddStake(Settled("full", 0, MoneyFromDouble(-100)));
    EXPECT_EQ(ratings[0].Stakes, UINT32_MAX); // not 0, a row without stakes
    EXPECT_EQ(ratings[0].Matched, UINT32_MAX);
    EXPECT_EQ(ratings[0].Hits[0], UINT32_MAX);
    EXPECT_EQ(ratings[0].Profit, INT64_MIN);
}

TEST(Ratings, TheFirstOfEqualRowsGrowsAlsoAfterSorting) {
    TRatings ratings;
    // Row order is x, dup, DUP. The stake spelled Dup matches both dup and DUP, and only the first
    // of them in the array grows: dup at index 1, from 5 to 6.
    ratings.Assign({Row("x", 1, 0, 0), Row("dup", 5, 5, 0), Row("DUP", 1, 1, 0)});
    ratings.AddStake(Settled("Dup", 1, 0));
    EXPECT_EQ(ratings[1].Stakes, 6u);
    EXPECT_EQ(ratings[2].Stakes, 1u);
    ratings.Sort(rcStakes, false); // DUP (1), x (1), dup (6) or x first: both 1 stake
    // After the ascending sort, DUP (1 stake) comes before dup (6), so this stake must grow DUP to
    // 2. The sum 6 + 2 = 8 shows that exactly one of them grew.
    ratings.AddStake(Settled("dup", 1, 0));
    std::uint32_t grown = 0;
    for (std::size_t i = 0; i < ratings.Count(); ++i)
        if (ratings[i].CommentText() == "DUP" || ratings[i].CommentText() == "dup")
            grown += ratings[i].Stakes;
    EXPECT_EQ(grown, 8u);
    // The one that grew is the first of the two in display order.
    for (std::size_t i = 0; i < ratings.Count(); ++i)
        if (ratings[i].CommentText() == "DUP" || ratings[i].CommentText() == "dup") {
            EXPECT_EQ(ratings[i].Stakes, 2u) << "first in display order";
            break;
        }
}

TEST(Ratings, SortingByAverageTreatsNearAveragesAsEqualAndRowsWithoutStakesAsAnyOrder) {
    // 0.3331 and 0.3334 differ by less than half a hundredth: equal.
    EXPECT_EQ(CompareRatings(Row("a", 10000, 3331, 0), Row("b", 10000, 3334, 0), rcAverage), 0);
    // 30 of 100 against 40 of 100 is a plain 0.3 < 0.4.
    EXPECT_LT(CompareRatings(Row("a", 100, 30, 0), Row("b", 100, 40, 0), rcAverage), 0);
    // A row with no stakes compares equal to any row on this column, so its place in a sort is
    // free.
    EXPECT_EQ(CompareRatings(Row("a", 0, 0, 0), Row("b", 100, 40, 0), rcStakes), 0);
    // Both rows have zero hits at three matches, and the test expects this column to call them
    // equal.
    EXPECT_EQ(CompareRatings(Row("a", 1, 0, 0), Row("b", 100, 40, 0), rcExpected0 + 3), 0);
    EXPECT_GT(CompareRatings(Row("a", 1, 0, 1000), Row("b", 1, 0, 0), rcProfit), 0);
    // A profit difference of 1000 raw money units orders the rows, while 49 units count as equal.
    // Profits are therefore compared with a tolerance that lies between those two values.
    EXPECT_EQ(CompareRatings(Row("a", 1, 0, 49), Row("b", 1, 0, 0), rcProfit), 0);

    TRatings ratings;
    // Sort(column, true) puts the largest first here: averages 0.9, 0.5 and 0.1 come out as high,
    // mid, low.
    ratings.Assign({Row("low", 10, 1, 0), Row("high", 10, 9, 0), Row("mid", 10, 5, 0)});
    ratings.Sort(rcAverage, true);
    EXPECT_EQ(ratings[0].CommentText(), "high");
    EXPECT_EQ(ratings[2].CommentText(), "low");

    // A comparison that is not a strict order must not break the sort.
    TRatingsArray many;
    // Every third row has no stakes and the rest vary, giving many rows that compare equal both
    // ways. Sorting each column in both directions must keep all 5000 rows, which std::sort does
    // not promise under a comparison that is not a strict weak order.
    for (int i = 0; i < 5000; ++i)
        many.push_back(Row("r" + std::to_string(i), i % 3 == 0 ? 0 : 1 + i % 17, i % 29, i));
    ratings.Assign(many);
    for (int c = 0; c < rcColumnCount; ++c) {
        ratings.Sort(c, c % 2 == 0);
        EXPECT_EQ(ratings.Count(), many.size());
    }
}

TEST(RatingView, EfficiencyColumnsFollowTheMatchDistribution) {
    // ExpectedMatches holds, for each match count 0 to 6, how many six-number combinations out of
    // 45 have that many matches, and the matching probability. The counts must sum to C(45,6) =
    // 8145060.
    const TExpectedMatches& e = ExpectedMatches();
    std::int64_t sum = 0;
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(e.Combs[i], CombsWithMatches(45, 6, i));
        EXPECT_DOUBLE_EQ(e.Probability[i],
                         static_cast<double>(CombsWithMatches(45, 6, i)) / 8145060.0);
        sum += e.Combs[i];
    }
    EXPECT_EQ(sum, 8145060);

    // A row with 10 stakes and 3 hits at two matches. p2 = C(6,2)·C(39,4)/C(45,6) =
    // 15·82251/8145060 ≈ 0.151474, so 10 stakes expect about 1.515 hits, shown rounded as 2.
    TRatingData row = Row("r", 10, 6, 0);
    row.Hits[2] = 3;
    EXPECT_EQ(RatingCellText(row, rcExpected0 + 2, emExpected), "2");
    // Absolute efficiency is the hit share minus the probability, in percent: 100·3/10 −
    // 100·0.151474 = 14.853%.
    EXPECT_EQ(RatingCellText(row, rcExpected0 + 2, emAbsolute), "14.853%");
    // Relative efficiency divides the hits by the expected hits: 3 / 1.51474 ≈ 1.98054, shown as
    // 198.054%.
    EXPECT_EQ(RatingCellText(row, rcExpected0 + 2, emRelative), "198.054%");
    EXPECT_EQ(RatingCellText(row, rcExpected0 + 6, emExpected), ""); // "%.d" of 0
    for (int i = 0; i <= 6; ++i) {
        const double p = static_cast<double>(CombsWithMatches(45, 6, i)) / 8145060.0;
        EXPECT_NEAR(*RatingEfficiency(row, i, emAbsolute), 100.0 * row.Hits[i] / 10 - 100 * p,
                    1e-9);
    }
    // With no stakes there is no share to compute, so RatingEfficiency returns an empty optional.
    EXPECT_FALSE(RatingEfficiency(Row("z", 0, 0, 0), 2, emRelative));
}

TEST(RatingView, CellTextsOfARowWithOneLosingStake) {
    TRatings ratings;
    ratings.AddStake(Settled("c", 0, MoneyFromDouble(-100)));
    const TRatingData& r = ratings[0];
    // One losing stake with no matches gives these cells: the name, 1 stake, 0 matched, an average
    // of 0.000, profit and average profit of -100.00, one hit at zero matches and none at one or
    // two.
    const std::vector<std::string> expected = {"c",       "1", "0", "0.000", "-100.00",
                                               "-100.00", "1", "0", "0"};
    for (std::size_t c = 0; c < expected.size(); ++c)
        EXPECT_EQ(RatingCellText(r, static_cast<int>(c), emAbsolute), expected[c]) << c;
    const TRatingData empty = Row("e", 0, 0, 0);
    // A row without stakes has no average, average profit or expected hits, so those cells are
    // blank rather than the result of a division by zero.
    EXPECT_EQ(RatingCellText(empty, rcAverage, 1), "");
    EXPECT_EQ(RatingCellText(empty, rcAvgProfit, 1), "");
    EXPECT_EQ(RatingCellText(empty, rcExpected0, 1), "");
}

TEST(RatingView, CsvExportHasAllCaptionsAndThirteenFieldsPerRow) {
    // Stakes 4, matched 5 and a profit of -250 give an average of 1.250 and an average profit of
    // -62.50. The embedded quotes exercise CSV quote doubling.
    TRatingData r = Row("Сценарий \"1\"", 4, 5, MoneyFromDouble(-250));
    r.Hits[1] = 3;
    r.Hits[2] = 1;
    // The ',' argument becomes the decimal separator while fields stay split by ';'. The header
    // names 20 columns, but each row carries only 13 fields because E0 to E6 stay out of the data.
    // The output is CP1251 and is turned into UTF-8 for comparison.
    const std::string csv = Cp1251ToUtf8(RatingsToCsv({r}, ','));
    EXPECT_EQ(csv, "\"Комментарий\";\"Ставок\";\"Угадано\";\"Среднее\";\"Профит\";\"Ср. профит\";"
                   "\"0\";\"1\";\"2\";\"3\";\"4\";\"5\";\"6\";\"E0\";\"E1\";\"E2\";\"E3\";\"E4\";"
                   "\"E5\";\"E6\"\r\n"
                   "\"Сценарий \"\"1\"\"\";4;5;1,250;-250,00;-62,50;0;3;1;0;0;0;0\r\n");
}

// One caption and the scenario line it must become.
struct ScriptCase {
    const char* caption;
    const char* line;
};

class RatingToScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(RatingToScript, CaptionBecomesAScenarioLine) {
    EXPECT_EQ(RatingCaptionToScriptLine(GetParam().caption), GetParam().line);
}

// The cases show the layout. The part after '@' splits on ' + ' into the origin and its filters,
// and the filters are padded with ' ' fields up to seven; with eight filters nothing is padded or
// dropped. The text before '@', without its trailing space, closes the line. A caption with no '@'
// fills the origin field and leaves the last field empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, RatingToScript,
    ::testing::Values(
        ScriptCase{
            "01.002: проба @ FULL#EXT + TSD#NUMS:1000#LMV:5#SF:1 + TSD#EVEN:100#LNO:#SF:1",
            "FULL#EXT|TSD#NUMS:1000#LMV:5#SF:1|TSD#EVEN:100#LNO:#SF:1| | | | | |01.002: проба"},
        ScriptCase{"01.002:@ EXCL:5#RAND#NEX + TSD#NUMS:10#LNO:#SF:1",
                   "EXCL:5#RAND#NEX|TSD#NUMS:10#LNO:#SF:1| | | | | | |01.002:"},
        ScriptCase{"Ставка \"вручную\"", "Ставка \"вручную\"| | | | | | | |"},
        ScriptCase{"a @ o + f1 + f2 + f3 + f4 + f5 + f6 + f7 + f8",
                   "o|f1|f2|f3|f4|f5|f6|f7|f8|a"}));

TEST(ResultGraphs, DistributionAgainstRandomPlayUsesTheLargestStakeCount) {
    // Row a has C(45,6) = 8145060 stakes, the largest count, so the random-play series is the full
    // match distribution. At three matches it holds C(6,3)·C(39,3) = 20·9139 = 182780.
    TRatingData a = Row("a", 8145060, 0, 0), b = Row("B", 10, 0, 0);
    a.Hits[3] = 7;
    const TGraphData g = RatingsGraphOverlap({a, b});
    // There is one reference series plus one per row, and each has a point for every match count
    // from 0 to 6.
    ASSERT_EQ(g.Series.size(), 3u);
    EXPECT_EQ(g.Series[0].Title, "Нормальные значения");
    EXPECT_EQ(g.Series[0].Points[3].Y, 182780);
    EXPECT_FALSE(g.Series[0].Marks);
    EXPECT_EQ(g.Series[1].Points[3].Y, 7);
    EXPECT_EQ(g.Series[2].Points.size(), 7u);
}

TEST(ResultGraphs, ProfitPerDrawCountsUncheckedStakesAndKeepsFirstSeenOrder) {
    std::string bytes;
    TStakesFile file;
    file.Attach(std::make_unique<test::TMemoryDevice>(&bytes));
    // A file with no records has nothing to draw, so the call throws.
    EXPECT_THROW(StakesGraphDraws(file), std::runtime_error);
    // Draws 5, 3 and 5 with profits -100, 400 and -100. These stakes were never settled yet still
    // count, and the trailing separator adds no point.
    for (const auto& [draw, profit] :
         std::vector<std::pair<int, double>>{{5, -100}, {3, 400}, {5, -100}})
        file.Write(TSeekOrigin::End, 0,
                   test::MakeStake(draw, {1, 2, 3, 4, 5, 6}, "c", MoneyFromDouble(profit)));
    file.Write(TSeekOrigin::End, 0, MakeSeparator());
    const TGraphData g = StakesGraphDraws(file);
    ASSERT_EQ(g.Series.size(), 3u);
    ASSERT_EQ(g.Series[0].Points.size(), 2u);
    // Points follow the order in which draws first appear: draw 5 comes first with -100 + -100 =
    // -200, then draw 3 with 400.
    EXPECT_EQ(g.Series[0].Points[0].X, 5);
    EXPECT_EQ(g.Series[0].Points[0].Y, -200);
    EXPECT_EQ(g.Series[1].Points[1].Y, 100); // average of -200 and 400
    EXPECT_EQ(g.Series[2].Points[1].Y, 200); // running sum
    EXPECT_EQ(g.Series[2].Color, 0xFF0000u);
}

TEST(ResultGraphs, ProfitPerDrawStopsAtTheEndOfTheMoneyRange) {
    std::string bytes;
    TStakesFile file;
    file.Attach(std::make_unique<test::TMemoryDevice>(&bytes));
    // Two profits of INT64_MAX on one draw would overflow a plain sum, so the total is expected to
    // stay at the top of the money range.
    for (int i = 0; i < 2; ++i)
        file.Write(TSeekOrigin::End, 0, test::MakeStake(5, {1, 2, 3, 4, 5, 6}, "c", INT64_MAX));
    EXPECT_EQ(StakesGraphDraws(file).Series[0].Points[0].Y, MoneyToDouble(INT64_MAX));
}

TEST(RatingsFile, WholeRowsAreReadAndWritesReplaceTheFile) {
    test::TTempDir dir;
    const auto path = dir.file(RATINGS_FILE_NAME);
    WriteRatingsFile(path, {Row("a", 1, 1, 1), Row("b", 2, 2, 2)});
    EXPECT_EQ(std::filesystem::file_size(path), 608u);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        // A 100-byte tail of 0xFF does not make a whole row, so reading stops after the two
        // complete rows and ignores it.
        out << std::string(100, '\xFF');
    }
    const TRatingsArray rows = ReadRatingsFile(path);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].CommentText(), "b");
    // A missing file reads as an empty array, not as an error.
    EXPECT_TRUE(ReadRatingsFile(dir.file("none.lrt")).empty());
}

} // namespace
} // namespace pelko
