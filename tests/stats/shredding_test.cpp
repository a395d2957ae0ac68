/*
 * Tests for the shredding statistic, whose key for a draw or a combination is the first decimals
 * of a user formula's result. Formulas read n1..n6 and, for draws, p from the previous draw and t
 * from the one before; a failed evaluation gives 0. The tests check the registry entry and
 * captions, and how values follow from the formula, the digits and the reference draw. They also
 * check that the batch program, its lanes and digit selection, and the batch filter and count
 * passes match TCompiledFormula and the one-by-one operations bit for bit.
 */
#include "family_fixture.h"
#include "stats/families/shredding.h"
#include "stats/families/shredding_program.h"
#include "stats/stat_class.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::FamilyTest;
using test::ForEachCombination;

// One registered class gives three methods, SHR1 to SHR3, each captioned with its own formula
// slot; setting slot 2 before Build changes only the third title.
TEST(ShreddingRegistry, ThreeMethodsCaptionedWithTheirFormulas) {
    const TStatClassInfo* info = StandardStatClasses().FindByName("TstShreddingStat");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetGroup(), sgShredding);
    EXPECT_EQ(FlagLetters(info->GetAllFlags()), "SNG");
    EXPECT_EQ(info->GetFamilyCode(), "SHRx");
    EXPECT_EQ(info->CaptionOf(1), "Метод шинковки 1: %s");

    TStatList list;
    list.Shredding.Formula[2] = "n1*n2/7";
    list.Build();
    const int first = list.IndexOfCode("SHR1");
    ASSERT_GE(first, 0);
    EXPECT_EQ(list.MethodCode(list.Items(first + 1)), "SHR2");
    EXPECT_EQ(list.MethodCode(list.Items(first + 2)), "SHR3");
    // The first two methods keep their default formulas: the sum of the first half over the
    // second, and its inverse.
    EXPECT_EQ(list.MethodTitle(list.Items(first)), "Метод шинковки 1: (n1+n2+n3)/(n4+n5+n6)");
    EXPECT_EQ(list.MethodTitle(list.Items(first + 2)), "Метод шинковки 3: n1*n2/7");
    EXPECT_EQ(list.DisplayName(first, true),
              "{ shr } Метод шинковки 1: (n1+n2+n3)/(n4+n5+n6) [ SNG ]");
    auto stat = list.CreateStat(first + 1);
    EXPECT_EQ(dynamic_cast<TstShreddingStat&>(*stat).Title(),
              "Метод шинковки 2: (n4+n5+n6)/(n1+n2+n3)");
}

class ShreddingStats : public FamilyTest {
  protected:
    // WithFormula puts the formula and digits into slot 0 of the list's settings and creates type
    // 1, which reads slot 0.
    std::unique_ptr<TCustomStat> WithFormula(const std::string& formula, int digits = 2) {
        list_.Shredding.Formula[0] = formula;
        list_.Shredding.Digits[0] = digits;
        return Create("TstShreddingStat", 1);
    }
    // Each draw gives exactly one value; -1 is returned when there is none, so an empty list is
    // never indexed.
    static int ValueOfDraw(TCustomStat& stat, int index, bool sorted) {
        const TStatDrawList values = DrawValues(stat, index, sorted);
        EXPECT_EQ(values.size(), 1u);
        return values.empty() ? -1 : values[0].Key.V(1);
    }
};

TEST_F(ShreddingStats, DefaultFormulaDependsOnTheNumbersOrder) {
    // The numbers are given unsorted so that the sorted and unsorted orders give different values.
    AddDraw({1, 2, 5, 3, 4, 9});
    auto stat = Create("TstShreddingStat", 1);
    EXPECT_EQ(ValueOfDraw(*stat, 0, false), 50); // 8 / 16
    EXPECT_EQ(ValueOfDraw(*stat, 0, true), 33);  // 6 / 18
    auto& graph = dynamic_cast<TCustomGraphStat&>(*stat);
    // The graph value for the draw equals its table key.
    EXPECT_EQ(graph.GraphValueOfDraw(0, 0, false), 50);
    EXPECT_EQ(stat->TextToScalar("50"), 50);
    EXPECT_EQ(Text(*stat, TStatKey::FromV(50)), "50");
    EXPECT_TRUE(WindowValues(*stat, 0, 0, false).size() == 1); // nothing pre-filled
}

TEST_F(ShreddingStats, DigitsChooseHowManyDecimalsAreKept) {
    AddDraw({1, 2, 5, 3, 4, 9});
    // 8/16 = 0.5, kept to three decimals, gives 500.
    EXPECT_EQ(ValueOfDraw(*WithFormula("(n1+n2+n3)/(n4+n5+n6)", 3), 0, false), 500);
    // 1/3 = 0.333..., kept to one decimal, gives 3: decimals are cut, not rounded.
    EXPECT_EQ(ValueOfDraw(*WithFormula("n1/3", 1), 0, false), 3);
    // Five decimals pass the 16-bit word: the whole value is kept and selectable.
    auto wide = WithFormula("0.98765", 5);
    EXPECT_EQ(ValueOfDraw(*wide, 0, false), 98765);
    EXPECT_EQ(Text(*wide, TStatKey::FromV(98765)), "98765");
    EXPECT_TRUE(Test(*wide, Select({TStatKey::FromV(98765)}), {1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(Test(*wide, Select({TStatKey::FromV(98765 & 0xFFFF)}), {1, 2, 3, 4, 5, 6}));
    // Digits outside 1..5 are held to that range.
    EXPECT_EQ(ValueOfDraw(*WithFormula("0.123456789", 9), 0, false), 12345);
}

TEST_F(ShreddingStats, WholeNumbersGiveZero) {
    AddDraw({1, 2, 5, 3, 4, 9});
    AddDraw({6, 2, 5, 3, 4, 9});
    // In the second draw, p1 is the first draw's n1 = 1, and n1*n2 = 6 * 2 = 12; whole results
    // have no decimals, so both give 0.
    EXPECT_EQ(ValueOfDraw(*WithFormula("p1"), 1, false), 0);
    EXPECT_EQ(ValueOfDraw(*WithFormula("n1*n2"), 1, false), 0);
}

TEST_F(ShreddingStats, EarlierDrawsSupplyPAndT) {
    AddDraw({1, 2, 3, 4, 5, 6});   // 100
    AddDraw({4, 7, 8, 9, 10, 11}); // 101
    AddDraw({2, 12, 13, 14, 15, 16});
    auto stat = WithFormula("1/(p1+4)");
    EXPECT_EQ(ValueOfDraw(*stat, 0, false), 25); // no draw before the oldest: p is all 0
    EXPECT_EQ(ValueOfDraw(*stat, 1, false), 20); // 1 / 5
    EXPECT_EQ(ValueOfDraw(*stat, 2, false), 12); // 1 / 8
    // At draw 2, n1 = 2, p1 = 4 from draw 1 and t1 = 1 from draw 0.
    auto t = WithFormula("n1/(t1+p1+n1)");
    EXPECT_EQ(ValueOfDraw(*t, 2, false), 28); // 2 / 7
    auto& graph = dynamic_cast<TCustomGraphStat&>(*t);
    // A combination judged at draw 2 has n1 = 3: 3 / (1 + 4 + 3) = 0.375, cut to 37.
    EXPECT_EQ(graph.GraphValue(Comb({3, 20, 21, 22, 23, 24}), 2, 2, false), 37); // 3 / 8
}

TEST_F(ShreddingStats, CombinationsAreJudgedAsTheDrawAfterTheReference) {
    AddDraw({2, 10, 20, 30, 40, 41}); // t for reference 1
    AddDraw({3, 11, 21, 31, 42, 43}); // p for reference 1
    // The last argument of Test is the reference draw. At reference 1, p comes from draw 1 and t
    // from draw 0, so (1 + 3) / (2 + 4) = 0.666 gives 66, and 25 does not pass. At reference 0, p1
    // = 2 and t is 0, so (1 + 2) / 4 = 0.75 gives 75.
    auto stat = WithFormula("(n1+p1)/(t1+4)");
    // Over all combinations p and t are 0: (1 + 0) / 4.
    EXPECT_EQ(CombValues(*stat, {1, 5, 6, 7, 8, 9})[0].Key.V(1), 25);
    EXPECT_TRUE(Test(*stat, Select({TStatKey::FromV(66)}), {1, 5, 6, 7, 8, 9}, 1)); // 4 / 6
    EXPECT_FALSE(Test(*stat, Select({TStatKey::FromV(25)}), {1, 5, 6, 7, 8, 9}, 1));
    EXPECT_TRUE(Test(*stat, Select({TStatKey::FromV(75)}), {1, 5, 6, 7, 8, 9}, 0)); // 3 / 4
}

TEST_F(ShreddingStats, FailuresGiveZeroAndNeverStopThePass) {
    AddDraw({1, 2, 3, 4, 5, 6});
    AddDraw({7, 8, 9, 10, 11, 12});
    // The formulas cover a syntax error, division by the zero p1 of the oldest draw, overflow, the
    // root of a negative, an empty formula, a variable past n6 and the log of zero.
    for (const char* formula :
         {"(n1+", "n1/p1", "exp(n1*1000)", "sqrt(0-n1)", "", "n7+1", "ln(p1)"}) {
        auto stat = WithFormula(formula);
        const TStatDrawList values = WindowValues(*stat, 0, 1, false);
        int zeros = 0;
        for (const TStatDraw& v : values)
            zeros += v.Key.V(1) == 0 ? v.Count : 0;
        // For each formula, at least one value over the window of draws 0 to 1 is 0.
        EXPECT_GE(zeros, 1) << formula;
        // With p and t at zero the combination's value is 0, so a selection of 0 lets it pass.
        EXPECT_EQ(CombValues(*stat, {1, 2, 3, 4, 5, 6})[0].Key.V(1), 0) << formula;
        EXPECT_TRUE(Test(*stat, Select({TStatKey::FromV(0)}), {1, 2, 3, 4, 5, 6}, 0)) << formula;
    }
}

TEST_F(ShreddingStats, AnObjectKeepsTheFormulaItWasCreatedWith) {
    AddDraw({1, 2, 5, 3, 4, 9});
    // Create captures the current formula; changing the setting afterwards affects only objects
    // created later.
    auto before = Create("TstShreddingStat", 1);
    list_.Shredding.Formula[0] = "n1/4";
    auto after = Create("TstShreddingStat", 1);
    EXPECT_EQ(ValueOfDraw(*before, 0, false), 50);
    EXPECT_EQ(ValueOfDraw(*after, 0, false), 25);
    EXPECT_EQ(dynamic_cast<TstShreddingStat&>(*before).Formula(), "(n1+n2+n3)/(n4+n5+n6)");
}

// Every combination through the compiled formula: each counted once, every value two digits.
TEST_F(ShreddingStats, FullSetOfCombinations) {
    auto stat = Create("TstShreddingStat", 3);
    TStatDrawList values;
    std::vector<TComb> batch;
    batch.reserve(4096);
    // Combinations go to ComputeForCombinations in batches of 4096; the final flush sends the
    // remainder, which may be empty.
    auto flush = [&] {
        stat->ComputeForCombinations(batch.data(), batch.size(), values);
        batch.clear();
    };
    ForEachCombination([&](const TComb& c) {
        batch.push_back(c);
        if (batch.size() == 4096) flush();
    });
    flush();
    long long total = 0;
    for (const TStatDraw& v : values) {
        total += v.Count;
        // With two decimals, every key lies in 0..99.
        EXPECT_LT(v.Key.V(1), 100);
        EXPECT_GE(v.Key.V(1), 0);
    }
    EXPECT_EQ(total, COMBS_TOTAL);
}

// The batch program must give the compiled formula's results exactly, failures included.
TEST_F(ShreddingStats, BatchProgramAgreesWithTheCompiledFormula) {
    AddDraw({1, 2, 3, 4, 5, 6});
    const char* formulas[] = {"(n1+n2+n3)/(n4+n5+n6)",
                              "-n1^2/7 + n2*-3/11",
                              "2^3^0.5*n1/(n6+0.3)",
                              "SQRT(n1)*Ln(n2)/Log(n3+1)",
                              "sin(n1)+cos(n2)*tan(n3)-arctan(n4)",
                              "exp(n1/9)/abs(n2-n3+0.5)",
                              "frac(n1/7)+int(n2/3)-trunc(-n3/4)",
                              "round(n1/2.5)/sqr(n2)+sign(n3-20)",
                              "arcsin(n1/45)+arccos(n2/46)",
                              "not(n1)/n2",
                              "(p1+t1+n1)/(p2+t2+1)",
                              "n1/(p1-t1)",
                              "ln(p1-t1+n1)",
                              "1e-3*n1*n2",
                              ".5+n1/13",
                              "exp(n1*100)",
                              "+n1/-(n2)"};
    std::uint32_t seed = 7;
    // A fixed linear congruential generator gives the same samples on every run; its upper bits
    // pick n in 1..45 and p, t in 0..45.
    auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
    };
    for (const char* formula : formulas) {
        auto stat = WithFormula(formula, 5);
        auto& shredding = dynamic_cast<TstShreddingStat&>(*stat);
        // Every formula in the list is inside the batch grammar, so the statistic holds a batch
        // program for it.
        EXPECT_TRUE(shredding.HasBatchProgram()) << formula;
        const TCompiledFormula reference(formula);
        for (int sample = 0; sample < 300; ++sample) {
            int n[6], p[6], t[6];
            double pd[6], td[6];
            TComb comb;
            for (int i = 0; i < 6; ++i) {
                n[i] = 1 + next(45);
                p[i] = next(46);
                t[i] = next(46);
                comb[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n[i]);
                pd[i] = p[i];
                td[i] = t[i];
            }
            // A fresh TCompiledFormula is made for each sample, so each evaluation starts from a
            // new object.
            TCompiledFormula copy(formula);
            // ValueOf takes p and t as doubles and the reference takes ints; both must give the
            // same kept digits.
            ASSERT_EQ(shredding.ValueOf(comb, pd, td), copy.Eval(n, p, t, 5))
                << formula << " sample " << sample;
        }
        // The lanes of a batch give what one-by-one evaluation gives, to the bit.
        const std::optional<TShreddingProgram> program = TShreddingProgram::Compile(formula);
        ASSERT_TRUE(program.has_value()) << formula;
        TComb combs[TShreddingProgram::LANES];
        for (TComb& c : combs)
            for (std::uint8_t& x : c)
                x = static_cast<std::uint8_t>(1 + next(45));
        const double p[6] = {0, 3, 7, 11, 45, 2}, t[6] = {9, 0, 1, 44, 5, 6};
        // A single lane, a partial batch and a full one are checked; lanes past count are not
        // read.
        for (int count : {1, 17, TShreddingProgram::LANES}) {
            double out[TShreddingProgram::LANES];
            program->Eval(combs, count, p, t, out);
            for (int l = 0; l < count; ++l) {
                const double one = program->EvalOne(combs[l], p, t);
                // memcmp compares the bits, so 0.0 and -0.0 count as different; NaN is accepted in
                // either encoding, since payloads may differ.
                EXPECT_TRUE(std::memcmp(&one, &out[l], sizeof one) == 0 ||
                            (std::isnan(one) && std::isnan(out[l])))
                    << formula << " lane " << l << ": " << one << " vs " << out[l];
            }
        }
    }
}

TEST_F(ShreddingStats, FormulasOutsideTheBatchGrammarStillEvaluate) {
    const int n[6] = {1, 2, 5, 3, 4, 9}, zero[6] = {};
    const TCompiledFormula pi("_pi*n1");
    // The test is skipped when TCompiledFormula cannot evaluate _pi.
    if (!pi.IsValid()) GTEST_SKIP() << "the evaluator has no constant _pi";
    auto stat = WithFormula("_pi*n1", 3);
    auto& shredding = dynamic_cast<TstShreddingStat&>(*stat);
    // _pi is outside the batch grammar, so no batch program is made and ValueOf uses the general
    // evaluator.
    EXPECT_FALSE(shredding.HasBatchProgram());
    const double none[6] = {};
    EXPECT_EQ(shredding.ValueOf(Comb({1, 2, 5, 3, 4, 9}), none, none),
              EvalFormula("_pi*n1", n, zero, zero, 3));
    // pi * 1 = 3.14159..., and three decimals give 141.
    EXPECT_EQ(shredding.ValueOf(Comb({1, 2, 5, 3, 4, 9}), none, none), 141);
}

TEST(ShreddingProgram, NestingPastTheLimitIsRefusedNotFollowed) {
    // Each level was a few frames of the parser: 100000 of them ran it out of stack.
    const std::size_t deep = 100000;
    // The deep formulas use three kinds of nesting: parentheses, a chain of unary minus, and
    // right-nested powers.
    for (const std::string& formula : {std::string(deep, '(') + "n1" + std::string(deep, ')'),
                                       std::string(deep, '-') + "n1", [&] {
                                           std::string powers;
                                           for (std::size_t i = 0; i < deep; ++i)
                                               powers += "2^";
                                           return powers + "n1";
                                       }()})
        EXPECT_FALSE(TShreddingProgram::Compile(formula).has_value()) << formula.substr(0, 8);
    // A formula with FORMULA_MAX_NESTING / 2 pairs of parentheses must still compile.
    const int fits = FORMULA_MAX_NESTING / 2;
    EXPECT_TRUE(TShreddingProgram::Compile(std::string(fits, '(') + "n1" + std::string(fits, ')'))
                    .has_value());
}

// A filter pass runs the batch operations or the table of sums (numbers above 45 and
// repeated ones included); they must answer as the one-by-one ones.
TEST_F(ShreddingStats, BatchOperationsMatchTheSingleOnes) {
    AddDraw({3, 11, 17, 28, 40, 45});
    AddDraw({2, 9, 14, 20, 33, 41});
    std::vector<TComb> combs;
    // The sample keeps up to 1000 combinations whose last number is a multiple of 7.
    ForEachCombination([&](const TComb& c) {
        if (combs.size() < 1000 && (c[5] % 7 == 0)) combs.push_back(c);
    });
    // Combinations with numbers above 45 and with repeated numbers are inserted at position 13,
    // among ordinary ones.
    for (const TComb& odd :
         {Comb({200, 1, 2, 3, 4, 5}), Comb({1, 1, 1, 1, 1, 1}), Comb({9, 8, 7, 46, 255, 130})})
        combs.insert(combs.begin() + 13, odd);
    for (const char* formula : {"(n1+n2+p1)/(n4+n5+t6)", "n3*n3/(p2+1)", "n1/n2/n3"}) {
        SCOPED_TRACE(formula);
        auto stat = WithFormula(formula);
        const TStatSelection selected =
            Select({TStatKey::FromV(50), TStatKey::FromV(33), TStatKey::FromV(7)});
        for (bool exclude : {false, true}) {
            // SelectDraws and PrepareTest with reference 1 precede each test pass, and are
            // repeated for both exclude settings.
            stat->SelectDraws(-1, 1, false);
            stat->PrepareTest(selected, 1, false, exclude);
            std::vector<TComb> out(combs.size());
            // TestCombinations copies the kept combinations to out in order and returns their
            // number; a combination is kept when its TestCombination result differs from exclude.
            const std::size_t kept = stat->TestCombinations(combs.data(), combs.size(), out.data(),
                                                            selected, 1, false, exclude);
            std::vector<TComb> expected;
            for (const TComb& c : combs)
                if (stat->TestCombination(c, selected, 1, false, exclude) != exclude)
                    expected.push_back(c);
            ASSERT_EQ(kept, expected.size());
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), out.begin()));
        }
        TStatDrawList batch, single;
        // Counts from one batch call must equal, key by key, those from calling
        // ComputeForCombination for each combination.
        stat->ComputeForCombinations(combs.data(), combs.size(), batch);
        for (const TComb& c : combs)
            stat->ComputeForCombination(c, single);
        ASSERT_EQ(batch.size(), single.size());
        for (std::size_t i = 0; i < batch.size(); ++i) {
            EXPECT_EQ(batch[i].Key, single[i].Key);
            EXPECT_EQ(batch[i].Count, single[i].Count);
        }
    }
}

} // namespace
} // namespace pelko

namespace pelko {
namespace {

// The batch digits must equal FormulaResultDigits for every value, near the forgiveness
// threshold and decimal steps included.
TEST(ShreddingDigits, AgreeWithFormulaResultDigits) {
    // The fixed values cover zeros of both signs, values with no exact binary form, huge values,
    // infinities and NaN.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  0.29,
                                  0.57,
                                  1.0 / 3,
                                  2.0 / 3,
                                  -7.125,
                                  1e-300,
                                  123456.789,
                                  4.4e10,
                                  9.99999e15,
                                  1e19,
                                  2e19,
                                  1e300,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // A grid of 1/100000 steps is added, each value with its two neighbouring doubles and a copy
    // shifted by 37.
    for (int k = 0; k <= 100000; k += 7) {
        const double v = k / 100000.0;
        values.push_back(v);
        values.push_back(std::nextafter(v, 0.0));
        values.push_back(std::nextafter(v, 1.0));
        values.push_back(v + 37);
    }
    // Just below a decimal step by about the forgiveness threshold (1e-12 of the scaled value).
    for (int d = 1; d <= 5; ++d)
        for (double scale : {0.5, 0.99, 0.999, 0.9995, 1.0, 1.0005, 1.001, 1.01, 2.0})
            for (double whole : {0.0, 3.0, 1234.0}) {
                const double p = std::pow(10.0, d);
                // s sits below the next integer step, whole * p + 18, by scale times 1e-12 of the
                // scaled value, so the cases fall on both sides of the threshold.
                const double s =
                    (whole * p + 17) + 1 - scale * 1e-12 * std::max(1.0, whole * p + 17);
                values.push_back(s / p);
            }
    std::uint32_t seed = 99;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits of the seed give a mantissa in [0, 1), which is scaled by a power of two
        // from -30 to 49.
        const double mantissa = (seed >> 8) / 16777216.0;
        values.push_back(std::ldexp(mantissa, static_cast<int>(seed % 80) - 30));
    }
    std::vector<int> out(values.size());
    // Digit counts from 0 to 7 go past the 1..5 range of the settings, and both functions must
    // still agree.
    for (int digits = 0; digits <= 7; ++digits) {
        TShreddingProgram::ShredDigits(values.data(), static_cast<int>(values.size()), digits,
                                       out.data());
        for (std::size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(out[i], FormulaResultDigits(values[i], digits))
                << values[i] << " digits " << digits;
    }
    // The selection's bits, in runs of 64 and a shorter tail.
    for (int digits = 1; digits <= 5; ++digits) {
        // The table has 10^digits entries, one per possible value, and a fixed pattern marks about
        // a third of them.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::pow(10, digits)));
        for (std::size_t v = 0; v < bytes.size(); ++v)
            bytes[v] = (v * 7 + v / 10) % 3 == 0;
        TShreddingProgram::TDigitSelection selection;
        selection.Set(digits, bytes);
        for (std::size_t begin = 0; begin < values.size(); begin += TShreddingProgram::LANES) {
            const int count = static_cast<int>(
                std::min<std::size_t>(TShreddingProgram::LANES, values.size() - begin));
            // Bit i of the result tells whether value begin + i is selected; the last run may be
            // shorter than LANES.
            const std::uint64_t selected =
                TShreddingProgram::SelectedDigits(values.data() + begin, count, selection);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(
                    selected >> i & 1,
                    bytes[static_cast<std::size_t>(FormulaResultDigits(values[begin + i], digits))])
                    << values[begin + i] << " digits " << digits;
        }
    }
}

} // namespace
} // namespace pelko
