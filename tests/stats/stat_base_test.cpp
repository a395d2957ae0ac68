/*
 * Checks the statistics core from the bottom up: how AddStatDraw merges one sighting into a
 * TStatDrawList, how the list finds, counts and sorts keys, how TStatSelection answers key
 * lookups, and how templates and group captions are formatted. The ValueKinds fixture then builds
 * stat objects through the class table over a draws array that each test fills before calling
 * Create. Those tests check how the stats load draws, turn values into text and back, compute
 * values and find the next occurrence of a value. TstTestRun adds a stat whose value depends on
 * earlier draws, so that prepared lookups can be checked against the plain scan.
 */
#include "core/record_helpers.h"
#include "stats/stat_draw.h"
#include "stats/stat_format.h"
#include "stats/stat_selection.h"
#include "test_stats.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelko {
namespace {

using test::MakeDraw;

// Builds one sighting of a key with count 1 and the given age. PrevDraw equals LastDraw, so any
// gap merged later is measured from this draw.
TStatDraw Occurrence(int draw, int age, TStatKey key = TStatKey::FromK(7)) {
    TStatDraw d;
    d.LastDraw = draw;
    d.PrevDraw = draw;
    d.LastAge = age;
    d.Count = 1;
    d.Key = key;
    return d;
}

// Gaps come from consecutive draws: 103 - 100 = 3 is the shortest and 110 - 103 = 7 the longest.
// LastDraw and LastAge follow the youngest sighting, age 1 at draw 110.
TEST(AddStatDraw, MergesOccurrencesOldestFirstWithGaps) {
    TStatDrawList values;
    AddStatDraw(values, Occurrence(100, 11), true);
    AddStatDraw(values, Occurrence(103, 8), true);
    AddStatDraw(values, Occurrence(110, 1), true);
    ASSERT_EQ(values.size(), 1u);
    const TStatDraw& v = values[0];
    EXPECT_EQ(v.Count, 3);
    EXPECT_EQ(v.MinPeriod, 3);
    EXPECT_EQ(v.MaxPeriod, 7);
    EXPECT_EQ(v.PrevDraw, 110);
    EXPECT_EQ(v.LastDraw, 110);
    EXPECT_EQ(v.LastAge, 1);
}

// With gap tracking off, MinPeriod and MaxPeriod stay 0, yet PrevDraw still moves to the newest
// draw.
TEST(AddStatDraw, WithoutGapTrackingOnlyMovesPrevDraw) {
    TStatDrawList values;
    AddStatDraw(values, Occurrence(100, 2), false);
    AddStatDraw(values, Occurrence(105, 1), false);
    EXPECT_EQ(values[0].MinPeriod, 0);
    EXPECT_EQ(values[0].MaxPeriod, 0);
    EXPECT_EQ(values[0].PrevDraw, 105);
}

// The sighting with the smaller nonzero age keeps LastDraw: age 5 at draw 100 loses to age 1 at
// draw 110. A tie at age 1 lets the later call, draw 111, win.
TEST(AddStatDraw, OlderOccurrenceNeverReplacesYoungerAgeButEqualAgeTakesNewerCall) {
    TStatDrawList values;
    AddStatDraw(values, Occurrence(110, 1), false);
    AddStatDraw(values, Occurrence(100, 5), false);
    EXPECT_EQ(values[0].LastDraw, 110);
    AddStatDraw(values, Occurrence(111, 1), false);
    EXPECT_EQ(values[0].LastDraw, 111);
    // an item without age never displaces a set one
    AddStatDraw(values, Occurrence(120, 0), false);
    EXPECT_EQ(values[0].LastDraw, 111);
}

// A value added with Count 0 is a placeholder. The first real sighting fills in its draw and age,
// and the counts add up to 1.
TEST(AddStatDraw, PrefilledZeroCountTakesFirstOccurrence) {
    TStatDrawList values;
    TStatDraw empty;
    empty.Key = TStatKey::FromK(7);
    AddStatDraw(values, empty, false);
    AddStatDraw(values, Occurrence(50, 4), true);
    EXPECT_EQ(values[0].Count, 1);
    EXPECT_EQ(values[0].LastDraw, 50);
    EXPECT_EQ(values[0].LastAge, 4);
    // count 0 on a present key leaves the count but takes an unset age
    TStatDrawList other;
    AddStatDraw(other, Occurrence(0, 0), false);
    other[0].Count = 2;
    TStatDraw zero = Occurrence(60, 3);
    zero.Count = 0;
    AddStatDraw(other, zero, false);
    EXPECT_EQ(other[0].Count, 2);
    EXPECT_EQ(other[0].LastDraw, 60);
}

// Each of the 3000 keys is added twice, so one entry per key with Count 2 shows that duplicates
// merge. Find must return the first-appearance position for every kind of key, and after Clear it
// must find nothing, so the lookup is emptied along with the items.
TEST(TStatDrawList, FindsEveryKindOfKeyAndKeepsFirstAppearanceOrder) {
    TStatDrawList values;
    std::vector<TStatKey> keys;
    for (int i = 0; i < 3000; ++i) // small, hashed and negative keys mixed
        keys.push_back(i % 3 == 0 ? TStatKey::FromK(static_cast<std::uint16_t>(i))
                       : i % 3 == 1 ? TStatKey::FromV(-i, i) : TStatKey::FromK(1, 2, 3, static_cast<std::uint16_t>(i)));
    for (int round = 0; round < 2; ++round)
        for (const TStatKey& k : keys) {
            TStatDraw d;
            d.Key = k;
            d.Count = 1;
            AddStatDraw(values, d, false);
        }
    ASSERT_EQ(values.size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(values[i].Key, keys[i]);
        EXPECT_EQ(values[i].Count, 2);
        EXPECT_EQ(values.Find(keys[i]), static_cast<int>(i));
    }
    EXPECT_EQ(values.Find(TStatKey::FromV(1, 1)), -1);
    values.Clear();
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(values.Find(keys[0]), -1);
    EXPECT_EQ(values.Find(keys[1]), -1);
}

// Counting mode must end with the same keys and counts as plain merging of the same 20000 items.
// SelectCountingBank gets the item's index before each add, and EndCounting turns the list back
// into a normal one, so CountingOnly reads false.
TEST(TStatDrawList, CountingModeGivesTheCountsOfMerging) {
    TStatDrawList merged, counted;
    counted.BeginCounting();
    std::uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed linear congruential sequence makes the run repeatable, and the shift drops its
        // low bits. About a quarter of the keys become FromV values below 5000 and the rest FromK
        // values below 300, so keys repeat often.
        seed = seed * 1103515245u + 12345u;
        const std::uint32_t r = seed >> 8;
        TStatDraw d;
        d.Key = r % 4 == 0 ? TStatKey::FromV(static_cast<std::int32_t>(r % 5000)) : TStatKey::FromK(static_cast<std::uint16_t>(r % 300));
        d.Count = 1;
        AddStatDraw(merged, d, false);
        counted.SelectCountingBank(static_cast<std::size_t>(i));
        AddStatDraw(counted, d, false);
    }
    counted.EndCounting();
    EXPECT_FALSE(counted.CountingOnly());
    ASSERT_EQ(counted.size(), merged.size());
    for (const TStatDraw& d : merged) {
        const int at = counted.Find(d.Key);
        ASSERT_GE(at, 0);
        EXPECT_EQ(counted[static_cast<std::size_t>(at)].Count, d.Count);
    }
    // a pre-filled value is counted into, not duplicated
    TStatDrawList prefilled;
    // A Count 0 entry added before BeginCounting is found by the counting pass, so two counted
    // adds give one entry with Count 2.
    TStatDraw zero;
    zero.Key = TStatKey::FromK(3);
    AddStatDraw(prefilled, zero, false);
    prefilled.BeginCounting();
    zero.Count = 1;
    AddStatDraw(prefilled, zero, false);
    AddStatDraw(prefilled, zero, false);
    prefilled.EndCounting();
    ASSERT_EQ(prefilled.size(), 1u);
    EXPECT_EQ(prefilled[0].Count, 2);
}

TEST(TStatDrawList, SortByKeyPutsNegativeV1AfterPositives) {
    TStatDrawList values;
    for (int v : {5, -1, 0, 70000, 3}) {
        TStatDraw d;
        d.Key = TStatKey::FromV(v);
        AddStatDraw(values, d, false);
    }
    values.SortByKey();
    std::vector<int> order;
    for (const TStatDraw& d : values)
        order.push_back(d.Key.V(1));
    // K1 first: 70000 has K1 = 4464, -1 has K1 = 65535
    EXPECT_EQ(order, (std::vector<int>{0, 3, 5, 70000, -1}));
    // Find answers with the position after sorting, so SortByKey also rebuilds the lookup.
    EXPECT_EQ(values.Find(TStatKey::FromV(-1)), 4);
}

// UpdateLastValue returns -1 on a key's first sighting and otherwise the distance from the stored
// draw (104 - 100 = 4), then stores the newer draw. A new key adds a second entry.
TEST(UpdateLastValue, ReturnsDistanceOrMinusOne) {
    TLastValueArray last;
    EXPECT_EQ(UpdateLastValue(Occurrence(100, 1), last), -1);
    EXPECT_EQ(UpdateLastValue(Occurrence(104, 1), last), 4);
    EXPECT_EQ(UpdateLastValue(Occurrence(7, 1, TStatKey::FromK(8)), last), -1);
    EXPECT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].Draw, 104);
}

// TStatSelection must agree with a plain scan of the same items for every 16-bit word in K(1..4),
// every byte in B[0..7] and chosen values of V(1..2). The checks include negative values and words
// that appear only at other positions.
TEST(TStatSelection, LookupsAnswerLikeALinearScan) {
    TStatDrawArray items;
    for (TStatKey k : {TStatKey::FromK(5), TStatKey::FromV(-3, 7), TStatKey::FromK(300, 2, 9, 4),
                       TStatKey::FromV(123456, -1)}) {
        TStatDraw d;
        d.Key = k;
        items.push_back(d);
    }
    const TStatSelection sel(items);
    auto scan = [&](auto pred) { return std::any_of(items.begin(), items.end(), pred); };
    for (int w = 0; w < 65536; w += 1) {
        const auto word = static_cast<std::uint16_t>(w);
        for (int i = 1; i <= 4; ++i)
            ASSERT_EQ(sel.HasWord(i, word), scan([&](const TStatDraw& d) { return d.Key.K(i) == word; })) << i << " " << w;
    }
    for (int i = 1; i <= 8; ++i)
        for (int b = 0; b < 256; ++b)
            ASSERT_EQ(sel.HasByte(i, static_cast<std::uint8_t>(b)),
                      scan([&](const TStatDraw& d) { return d.Key.B[i - 1] == b; }));
    for (int v : {5, -3, 7, 123456, -1, 0, 300, 65536 * 2 + 300})
        for (int i = 1; i <= 2; ++i)
            EXPECT_EQ(sel.HasLong(i, v), scan([&](const TStatDraw& d) { return d.Key.V(i) == v; })) << i << " " << v;
    // HasKey with one number matches FromK(5), and with four numbers it matches the item
    // FromK(300, 2, 9, 4). Changing the last word to 5 finds nothing.
    EXPECT_TRUE(sel.HasKey(5));
    EXPECT_TRUE(sel.HasKey(TStatKey::FromV(-3, 7)));
    EXPECT_TRUE(sel.HasKey(300, 2, 9, 4));
    EXPECT_FALSE(sel.HasKey(300, 2, 9, 5));
    EXPECT_FALSE(sel.HasKey(6));
    // HasWords13 checks words 1 and 3 of one item together. 300 and 9 belong to the four-word key,
    // and 5 and 0 to FromK(5), but 300 with 0 comes from no single item.
    EXPECT_TRUE(sel.HasWords13(300, 9));
    EXPECT_TRUE(sel.HasWords13(5, 0));
    EXPECT_FALSE(sel.HasWords13(300, 0));
    EXPECT_EQ(sel.Count(), 4u);
}

// FormatTemplate substitutes one integer into Pascal-style specifiers. A plain %d or %0:d takes
// argument 0, %% gives a percent sign, %.3d pads with zeros to three digits, a width right-aligns
// and a minus left-aligns. A specifier that names a missing argument, such as a second %d, is
// copied as written, and so are a lone trailing percent and widths or precisions as large as
// 999999 and 256.
TEST(FormatTemplate, PascalStyleSpecifiers) {
    struct Case {
        const char* tmpl;
        int arg;
        const char* expected;
    };
    for (const Case& c : {Case{"POS%d", 3, "POS3"}, Case{"NUMS", 3, "NUMS"}, Case{"Число в %0:d позиции", 2, "Число в 2 позиции"},
                          Case{"из %0:d в %%d позиции", 2, "из 2 в %d позиции"}, Case{"(%.3d)", 18, "(018)"},
                          Case{"диапазон %d (%d/%d)", 1, "диапазон 1 (%d/%d)"}, Case{"100%", 1, "100%"},
                          Case{"[%3d|%0:-3d]", 7, "[  7|7  ]"},
                          // a megabyte of blanks from ten bytes of a names file's caption
                          Case{"[%0:999999d|%.256d]", 7, "[%0:999999d|%.256d]"}})
        EXPECT_EQ(FormatTemplate(c.tmpl, c.arg), c.expected) << c.tmpl;
    // With a list of strings, %1:s and %0:s pick arguments by index, whatever their order in the
    // template.
    EXPECT_EQ(FormatTemplate("{ %1:s } %0:s", {std::string("Числа"), std::string("num")}), "{ num } Числа");
    // An escaped %%d is not counted as a placeholder.
    EXPECT_TRUE(HasPlaceholder("a %d b"));
    EXPECT_FALSE(HasPlaceholder("a %%d b"));
}

// Groups 0 to 12 have captions, and an index outside that range on either side gives #ERROR#.
// FlagLetters spells a flag set as letters and gives an empty string for no flags.
TEST(StatGroups, CaptionsTagsAndFlagLetters) {
    EXPECT_EQ(GroupCaption(0), "{ num } Числа тиража");
    EXPECT_EQ(GroupCaption(12), "{ shr } Методы шинковки");
    EXPECT_EQ(GroupCaption(13), "#ERROR#");
    EXPECT_EQ(GroupCaption(-1), "#ERROR#");
    EXPECT_EQ(FlagLetters(sfGraph | sfOrderSensitive | sfCombinable), "SNG");
    EXPECT_EQ(FlagLetters(0), "");
}

class ValueKinds : public ::testing::Test {
protected:
    TDrawsArray draws;
    // The list is built over the draws member with an empty config and the test class table.
    TStatList list{draws, TConfigData{}, test::TestClasses()};
    // Looks a test class up by name and makes a stat of type 0 on this list.
    std::unique_ptr<TCustomStat> Create(const char* name) { return list.Classes().FindByName(name)->New(list, 0); }
};

TEST_F(ValueKinds, MaskTextsRoundTrip) {
    auto mask = Create("TstTestMask");
    TStatDraw d;
    d.Key = TStatKey::FromV(18);
    // The mask text reads six bits from 32 down to 1, with н marking a set bit and Ч a clear one.
    // So 18 = 010010 gives ЧнЧЧнЧ, followed by the value padded to three digits.
    EXPECT_EQ(mask->ValueToText(d), "ЧнЧЧнЧ (018)");
    for (int m = 0; m < 64; ++m) {
        d.Key = TStatKey::FromV(m);
        EXPECT_EQ(mask->TextToValue(mask->ValueToText(d)), m);
    }
    // Parsing reads letters from the 32 bit downwards, so a single н is 32, and empty text gives
    // 0.
    EXPECT_EQ(mask->TextToValue("н"), 32);
    EXPECT_EQ(mask->TextToValue(""), 0);
    TStatDrawList values;
    // FillAllValues lists all 64 masks with Count 0.
    mask->FillAllValues(0, values);
    ASSERT_EQ(values.size(), 64u);
    EXPECT_EQ(values[63].Key.V(1), 63);
    EXPECT_EQ(values[63].Count, 0);
}

TEST_F(ValueKinds, RatioAndNumberTexts) {
    auto ratio = Create("TstTestRatio");
    TStatDraw d;
    d.Key = TStatKey::FromK(2);
    // The key K=2 prints as the ratio 2:4 and parses back to 2. A non-numeric part gives 0, and
    // TextToScalar of 5:1 is 5.
    EXPECT_EQ(ratio->ValueToText(d), "2:4");
    EXPECT_EQ(ratio->TextToValue("2:4"), 2);
    EXPECT_EQ(ratio->TextToValue("x:4"), 0);
    EXPECT_EQ(ratio->TextToScalar("5:1"), 5);
    auto values = Create("TstTestValues");
    d.Key = TStatKey::FromK(45);
    EXPECT_EQ(values->ValueToText(d), "45");
    // Plain numbers accept a minus sign, but trailing letters make the result 0.
    EXPECT_EQ(values->TextToValue("17"), 17);
    EXPECT_EQ(values->TextToValue("17a"), 0);
    EXPECT_EQ(values->TextToValue("-4"), -4);
}

TEST_F(ValueKinds, DrawsAreLoadedSortedOnlyWhenAsked) {
    draws = {MakeDraw(1, {9, 3, 40, 1, 22, 15}), MakeDraw(2, {2, 4, 6, 8, 10, 12})};
    auto mask = Create("TstTestMask");
    // SelectDraws loads the numbers as stored unless sorting is requested. Sorted, draw 1 starts
    // with 1 and ends with 40.
    mask->SelectDraws(0, 1, false);
    EXPECT_EQ(mask->CurDraw.Nums[0], 9);
    mask->SelectDraws(0, 1, true);
    EXPECT_EQ(mask->CurDraw.Nums[0], 1);
    EXPECT_EQ(mask->CurDraw.Nums[5], 40);
    EXPECT_EQ(mask->RefDraw.Number, 0) << "no D flag: the reference draw is not loaded";
    // An index past the draws leaves CurDraw empty, with number 0 and numbers 0.
    mask->SelectDraws(5, -1, false);
    EXPECT_EQ(mask->CurDraw.Number, 0);
    EXPECT_EQ(mask->CurDraw.Nums[0], 0);

    auto sum = list.Classes().FindByName("TstTestSum")->New(list, 0);
    auto* graph = dynamic_cast<TCustomGraphStat*>(sum.get());
    ASSERT_NE(graph, nullptr);
    // The sum stat's graph value for draw index 1 is 2+4+6+8+10+12 = 42, and 0 for index 7, past
    // the two draws.
    EXPECT_EQ(graph->GraphValueOfDraw(1, 1, false), 42);
    EXPECT_EQ(graph->GraphValueOfDraw(7, 1, false), 0);
}

TEST_F(ValueKinds, ReferenceDrawLoadedForDStatistics) {
    draws = {MakeDraw(1, {1, 2, 3, 4, 5, 6}), MakeDraw(2, {7, 8, 9, 10, 11, 12})};
    auto ref = Create("TstTestRef");
    // For a stat with the D flag, the reference draw is loaded from index 1 even though the
    // current index, -1, lies before the data.
    ref->SelectDraws(-1, 1, false);
    EXPECT_EQ(ref->CurDraw.Number, 0);
    EXPECT_EQ(ref->RefDraw.Number, 2);
}

TEST_F(ValueKinds, ComputeForDrawSetsAgeAndFindNextOccurrenceLooksPastTheWindow) {
    draws = {MakeDraw(10, {1, 2, 3, 4, 5, 6}), MakeDraw(11, {7, 8, 9, 10, 11, 12}),
             MakeDraw(12, {1, 8, 13, 14, 15, 16}), MakeDraw(13, {2, 20, 21, 22, 23, 24})};
    auto stat = Create("TstTestValues");
    TStatDrawList values;
    TStatWorkArea work;
    TLastValueArray last;
    // Computing indices 0 and 1 with last index 1 gives number 1 its newest draw 10 and age 2,
    // since the last index counts as age 1.
    for (int i = 0; i <= 1; ++i)
        stat->ComputeForDraw(i, 1, false, values, work, last);
    const TStatDraw one = values[static_cast<std::size_t>(values.Find(TStatKey::FromK(1)))];
    EXPECT_EQ(one.LastDraw, 10);
    EXPECT_EQ(one.LastAge, 2);
    // Looking on from index 1, the next draw holding 1 is 12 and the next holding 2 is 13. Number
    // 45 never appears, and starting at index 4 is past the last draw, so both give -1.
    EXPECT_EQ(stat->FindNextOccurrence(one, 1, false, 1), 12);
    TStatDraw two = one;
    two.Key = TStatKey::FromK(2);
    EXPECT_EQ(stat->FindNextOccurrence(two, 1, false, 1), 13);
    two.Key = TStatKey::FromK(45);
    EXPECT_EQ(stat->FindNextOccurrence(two, 1, false, 1), -1);
    EXPECT_EQ(stat->FindNextOccurrence(one, 4, false, 1), -1);
}

// Keeps the run length of number 1 in the work area: its values depend on earlier draws.
class TstTestRun final : public TCustomNumbersStat {
public:
    using TCustomNumbersStat::TCustomNumbersStat;
    // Calls the base computation first so that CurDraw holds the draw, then extends or resets the
    // run kept in Work[1] and adds its length as a value. For example, draws with 1, with 1, then
    // without give run lengths 1, 2, 0.
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values, TStatWorkArea& Work,
                        TLastValueArray& LastValues) override {
        TCustomNumbersStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        TStatWorkEntry& run = Work[1];
        run.RunLength = DrawHasNumber(1, CurDraw) ? run.RunLength + 1 : 0;
        AddValue(Values, TStatKey::FromK(static_cast<std::uint16_t>(run.RunLength)), true);
    }
    // Always false, so combination tests play no part for this class.
    bool TestCombination(const TComb&, const TStatSelection&, int, bool, bool) override { return false; }
};

TEST_F(ValueKinds, PreparedNextOccurrencesAnswerLikeTheScan) {
    // Sixty draws numbered from 500, with 1 in every third one, give both stats recurring values.
    for (int i = 0; i < 60; ++i)
        draws.push_back(MakeDraw(500 + i, {i % 3 == 0 ? 1 : 2, 3 + i % 7, 11 + i % 5, 20 + i % 11, 33 + i % 4, 40 + i % 6}));
    TStatClassTable runs;
    // TstTestRun is registered in its own table so that New has a class entry with a name and
    // code.
    runs.Add(StatClass<TstTestRun>({.Position = 0, .Name = "TstTestRun", .Code = "TRUN", .Caption = "r"}));
    for (const TStatClassInfo* cls : {list.Classes().FindByName("TstTestValues"), &runs[0]}) {
        auto scan = cls->New(list, 0);
        auto prepared = cls->New(list, 0);
        // The prepared stat must answer exactly like a fresh one that scans, for every key 0 to 45
        // and every fourth start index from 5 to 61, the last of which lies past the data.
        prepared->PrepareNextOccurrences(5, false, 40);
        for (int key = 0; key <= 45; ++key)
            for (int from = 5; from <= 61; from += 4) {
                TStatDraw item;
                item.Key = TStatKey::FromK(static_cast<std::uint16_t>(key));
                ASSERT_EQ(prepared->FindNextOccurrence(item, from, false, 40), scan->FindNextOccurrence(item, from, false, 40))
                    << cls->Name << " key " << key << " from " << from;
            }
    }
}

// A stat built by its constructor rather than through a class entry has no class, and asking for
// it throws std::logic_error.
TEST(TCustomStat, DirectlyBuiltObjectHasNoClass) {
    TStatList list(test::TestClasses());
    test::TstTestValues stat(list, 0);
    EXPECT_THROW(stat.Class(), std::logic_error);
}

} // namespace
} // namespace pelko
