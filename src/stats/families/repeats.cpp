// Group "rep": repeated numbers between two draws (next to each other, one to three draws
// apart, or at the neighbours of the earlier numbers) and over three draws in a row.
// Sets of numbers are 64-bit masks, so a combination is judged with a few bit operations.

#include "stats/families/repeats.h"

#include "core/geometry.h"
#include "core/lottery.h"
#include "core/translation.h"
#include "stats/families/families.h"
#include "stats/families/stat_keys.h"
#include "stats/stat_format.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace pelko {

namespace {

// Bits 1..45.
constexpr std::uint64_t ALL_NUMBERS = ((std::uint64_t{1} << (LOTTO_MAX + 1)) - 1) & ~std::uint64_t{1};

} // namespace

// Builds the set of a draw's or combination's numbers as bits, where number n sets bit n. It reads
// exactly LOTTO_COUNT bytes from nums, so the pointer must reach six numbers. Example: 3, 17, 44
// and three zero bytes give bits 3, 17 and 44 only.
std::uint64_t NumberMask(const std::uint8_t* nums) {
    std::uint64_t mask = 0;
    for (int i = 0; i < LOTTO_COUNT; ++i)
        mask |= std::uint64_t{1} << (nums[i] & 63);
    // The & 63 in the loop keeps each shift below 64, where a 64-bit shift is defined. Masking
    // with ALL_NUMBERS then drops bit 0, which every zero byte sets, and any bit above 45.
    // Example: byte 50 sets bit 50, which ALL_NUMBERS clears.
    return mask & ALL_NUMBERS;
}

// Clips the mask to 1..45 and wraps it in a four-lane measure whose predicate answers membership
// for a number n; n & 63 keeps that shift defined for any n.
TLaneSetCount LaneCountIn(std::uint64_t numbers) {
    const std::uint64_t mask = numbers & ALL_NUMBERS;
    return {TLaneNumberSet::Of([mask](int n) { return ((mask >> (n & 63)) & 1u) != 0; })};
}

// Unlike NumberMask, it filters before shifting: only bytes 1..45 are passed to ShiftNumber, so
// the zero bytes of an empty draw add nothing.
std::uint64_t ShiftedNumberMask(const std::uint8_t* nums, int shift) {
    std::uint64_t mask = 0;
    for (int i = 0; i < LOTTO_COUNT; ++i)
        if (nums[i] >= 1 && nums[i] <= LOTTO_MAX)
            mask |= std::uint64_t{1} << ShiftNumber(nums[i], shift);
    return mask;
}

// Packs the first five numbers into one 40-bit key, one byte each. When the key matches the last
// call, only the sixth number is tested against set; otherwise positions 0..4 are recounted.
// Example with set {2, 5, 9}: for 1 2 5 7 8 9 the prefix count is 2 and the result is 3. For 1 2 5
// 7 8 10 that prefix count is reused and the result is 2. The cache is not keyed on set, so
// callers must Reset after changing the set.
int TPrefixCounter::Count(const std::uint8_t* n, std::uint64_t set) {
    const std::uint64_t prefix = std::uint64_t{n[0]} | std::uint64_t{n[1]} << 8 | std::uint64_t{n[2]} << 16 |
                                 std::uint64_t{n[3]} << 24 | std::uint64_t{n[4]} << 32;
    // NO_PREFIX has all 64 bits set, while a packed prefix uses only the low 40. After Reset this
    // test therefore always fails, and the first call recounts.
    if (prefix != prefix_) {
        prefix_ = prefix;
        count_ = 0;
        for (int i = 0; i < LOTTO_COUNT - 1; ++i)
            count_ += static_cast<int>((set >> (n[i] & 63)) & 1u);
    }
    // The sixth number is tested on every call because it is the part that differs between
    // combinations sharing a prefix.
    return count_ + static_cast<int>((set >> (n[5] & 63)) & 1u);
}

namespace {

// The range check comes first, so a shifted value outside 1..45, negative ones included, never
// reaches the shift.
bool HasNumber(std::uint64_t mask, int n) {
    return n >= 1 && n <= LOTTO_MAX && ((mask >> n) & 1u) != 0;
}

// Numbers 1..45 whose K1 is selected.
std::uint64_t SelectedNumbers(const TStatSelection& Selected) {
    // Reads the selection's key-1 words for each number 1..45 and sets bit n for each one present.
    // Bit 0 and bits above 45 stay clear, matching NumberMask, so the two masks can be intersected
    // directly.
    std::uint64_t mask = 0;
    for (int n = 1; n <= LOTTO_MAX; ++n)
        if (Selected.HasWord(1, static_cast<std::uint16_t>(n)))
            mask |= std::uint64_t{1} << n;
    return mask;
}

// Bit c set when the count c (0..6) is selected.
std::uint8_t SelectedCounts(const TStatSelection& Selected) {
    // Reads the same key-1 words as SelectedNumbers but treats them as counts 0..LOTTO_COUNT; the
    // seven bits fit in the byte. Example: selected counts 0 and 2 give 0b101.
    std::uint8_t bits = 0;
    for (int c = 0; c <= LOTTO_COUNT; ++c)
        if (Selected.HasWord(1, static_cast<std::uint16_t>(c)))
            bits = static_cast<std::uint8_t>(bits | (1u << c));
    return bits;
}

} // namespace

// ---- two draws --------------------------------------------------------------------------

void TCustomRepValues2Stat::FillAllValues(int LastIndex, TStatDrawList& Values) {
    // After the base fill, pre-fills one value per number of the newest draw, loaded unsorted.
    // Each number is moved by Shift the same way ComputeForDraw moves earlier numbers, so the keys
    // match the values added later. Zero bytes are skipped.
    TCustomValuesStat::FillAllValues(LastIndex, Values);
    TDrawData newest;
    LoadDraw(LastIndex, newest, false);
    for (const std::uint8_t n : newest.Nums)
        if (n >= 1 && n <= LOTTO_MAX)
            FillValue(Values, WordsKey(static_cast<std::uint16_t>(ShiftNumber(n, Shift()))));
}

// A number x counts for draw DrawIndex when three things hold: x is the Shift-moved form of some
// number of the earlier draw, x is in the current draw, and x is a moved number of the reference
// draw. Example with Shift 0 and Distance 1: the earlier draw holds 7 and 12, the current draw 12
// and 30, and the reference draw 12 and 40, so only 12 is added.
void TCustomRepValues2Stat::ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted,
                                           TStatDrawList& Values, TStatWorkArea& Work,
                                           TLastValueArray& LastValues) {
    TCustomValuesStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
    TDrawData earlier;
    // Distance 1 loads the draw just before DrawIndex; Distance 4 leaves three draws between them.
    LoadDraw(DrawIndex - Distance(), earlier, Sorted);
    // Both masks are built once per draw, so the loop below needs only bit tests for each earlier
    // number.
    const std::uint64_t reference = ShiftedNumberMask(RefDraw.Nums, Shift());
    const std::uint64_t current = NumberMask(CurDraw.Nums);
    for (const std::uint8_t n : earlier.Nums) {
        if (n < 1 || n > LOTTO_MAX)
            continue;
        const int x = ShiftNumber(n, Shift());
        if (HasNumber(reference, x) && HasNumber(current, x))
            AddValue(Values, WordsKey(static_cast<std::uint16_t>(x)), true);
    }
}

// Caches the selected numbers and the selection's address. TestCombination prepares again only
// when it is handed a different selection object, so a selection edited in place needs another
// PrepareTest call.
void TCustomRepValues2Stat::PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted,
                                        bool Exclude) {
    TCustomValuesStat::PrepareTest(Selected, RefIndex, Sorted, Exclude);
    selectedNumbers_ = SelectedNumbers(Selected);
    prepared_ = &Selected;
}

// RefIndex is used only for preparing. A combination passes when any of its numbers is selected.
// Example: with selection {12, 30}, 1 5 12 20 33 41 passes through 12, while 2 3 4 5 6 7 fails.
bool TCustomRepValues2Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                            int RefIndex, bool Sorted, bool Exclude) {
    if (prepared_ != &Selected)
        PrepareTest(Selected, RefIndex, Sorted, Exclude);
    return (NumberMask(Comb.N) & selectedNumbers_) != 0;
}

// Pre-fills counts 1..6 after the base fill; count 0 is not pre-filled here, although
// ComputeForDraw can add it.
void TCustomRepCount2Stat::FillAllValues(int LastIndex, TStatDrawList& Values) {
    TCustomNumbersStat::FillAllValues(LastIndex, Values);
    for (int c = 1; c <= LOTTO_COUNT; ++c)
        FillValue(Values, WordsKey(static_cast<std::uint16_t>(c)));
}

// The count is the size of the intersection of the earlier draw's moved numbers with the current
// draw. Example with Shift 0: earlier 1 5 9 14 22 40 and current 5 9 17 23 31 44 share {5, 9}, so
// count 2 is added. An empty earlier draw sets no bits and gives 0.
void TCustomRepCount2Stat::ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted,
                                          TStatDrawList& Values, TStatWorkArea& Work,
                                          TLastValueArray& LastValues) {
    TCustomNumbersStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
    TDrawData earlier;
    LoadDraw(DrawIndex - Distance(), earlier, Sorted);
    const int count = std::popcount(ShiftedNumberMask(earlier.Nums, Shift()) & NumberMask(CurDraw.Nums));
    AddValue(Values, WordsKey(static_cast<std::uint16_t>(count)), true);
}

void TCustomRepCount2Stat::PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted,
                                       bool Exclude) {
    TCustomNumbersStat::PrepareTest(Selected, RefIndex, Sorted, Exclude);
    test_.Prepare(Selected, RefIndex, ComparedNumbers(RefIndex));
}

// A combination stands for draw RefIndex + 1, so its earlier draw is RefIndex + 1 - Distance.
// Example: Distance 1 gives RefIndex itself, and Distance 3 gives RefIndex - 2. The draw is loaded
// unsorted because the mask ignores order.
std::uint64_t TCustomRepCount2Stat::ComparedNumbers(int RefIndex) const {
    TDrawData earlier;
    LoadDraw(RefIndex - Distance() + 1, earlier, false);
    return ShiftedNumberMask(earlier.Nums, Shift());
}

// Sorted and Exclude are unused here. PrepareFor rebuilds the test only when the selection object
// or RefIndex differs from the last preparation. The combination then passes when its count in the
// compared set is a selected count.
bool TCustomRepCount2Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                           int RefIndex, bool, bool) {
    test_.PrepareFor(Selected, RefIndex, [this](int ref) { return ComparedNumbers(ref); });
    return test_.Passes(Comb);
}

// Tries the four-lane pass first. When Keep returns false, the base TestCombinations handles the
// batch, with the test already prepared for this selection and RefIndex.
std::size_t TCustomRepCount2Stat::TestCombinations(const TComb* In, std::size_t Count, TComb* Out,
                                                   const TStatSelection& Selected, int RefIndex, bool Sorted,
                                                   bool Exclude) {
    test_.PrepareFor(Selected, RefIndex, [this](int ref) { return ComparedNumbers(ref); });
    std::size_t kept = 0;
    if (test_.Keep(In, Count, Out, Exclude, kept))
        return kept;
    return TCustomNumbersStat::TestCombinations(In, Count, Out, Selected, RefIndex, Sorted, Exclude);
}

// Resets the prefix counter because its cached count belongs to the old set. It records the
// selection address and RefIndex for PrepareFor. The lane predicate reads selectedCounts_, which
// is assigned above it, and the measure's lambda captures set by value.
void TSetCountTest::Prepare(const TStatSelection& Selected, int RefIndex, std::uint64_t set) {
    set_ = set;
    selectedCounts_ = SelectedCounts(Selected);
    prepared_ = &Selected;
    preparedRef_ = RefIndex;
    counter_.Reset();
    lanes_.SetMeasure({TLaneNumberSet::Of([set](int n) { return ((set >> (n & 63)) & 1u) != 0; })});
    lanes_.Prepare([this](int count) { return ((selectedCounts_ >> count) & 1u) != 0; });
}

namespace {

// Fixes Shift to S and Distance to D for a two-draw value statistic. The aliases below use S = 0
// with D = 1..4 (consecutive draws, then one to three skipped), and S = +1, -1, +2, -2 with D = 1.
template <int S, int D>
class TRepValues2 final : public TLaneFiltered<TCustomRepValues2Stat, TLaneSetCount, &AnyInSet> {
public:
    using TLaneFiltered::TLaneFiltered;
    int Shift() const override { return S; }
    int Distance() const override { return D; }
};

// The count counterpart of TRepValues2, instantiated with the same S and D pairs.
template <int S, int D>
class TRepCount2 final : public TCustomRepCount2Stat {
public:
    using TCustomRepCount2Stat::TCustomRepCount2Stat;
    int Shift() const override { return S; }
    int Distance() const override { return D; }
};

using TstRepValues2 = TRepValues2<0, 1>;
using TstRepValues2over1 = TRepValues2<0, 2>;
using TstRepValues2over2 = TRepValues2<0, 3>;
using TstRepValues2over3 = TRepValues2<0, 4>;
using TstRepValues2P1 = TRepValues2<+1, 1>;
using TstRepValues2N1 = TRepValues2<-1, 1>;
using TstRepValues2P2 = TRepValues2<+2, 1>;
using TstRepValues2N2 = TRepValues2<-2, 1>;
using TstRepCount2 = TRepCount2<0, 1>;
using TstRepCount2over1 = TRepCount2<0, 2>;
using TstRepCount2over2 = TRepCount2<0, 3>;
using TstRepCount2over3 = TRepCount2<0, 4>;
using TstRepCount2P1 = TRepCount2<+1, 1>;
using TstRepCount2N1 = TRepCount2<-1, 1>;
using TstRepCount2P2 = TRepCount2<+2, 1>;
using TstRepCount2N2 = TRepCount2<-2, 1>;

// ---- three draws ------------------------------------------------------------------------

// The numbers of `first` that are also in `second` (InBoth) or not in it.
template <bool InBoth>
std::uint64_t ThreeDrawRule(std::uint64_t first, std::uint64_t second) {
    // Example: with first {3, 8, 20} and second {8, 30}, InBoth gives {8}; otherwise the result is
    // {3, 20}.
    return InBoth ? first & second : first & ~second;
}

// Numbers of draw k that are in draw k - 1 and, by the rule, in draw k - 2 (or not),
// restricted to the reference draw.
template <bool InBoth>
class TRepValues3Stat : public TCustomValuesStat {
public:
    using TCustomValuesStat::TCustomValuesStat;

    // Pre-fills the newest draw's numbers unshifted, because three-draw values are never shifted.
    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        TCustomValuesStat::FillAllValues(LastIndex, Values);
        TDrawData newest;
        LoadDraw(LastIndex, newest, false);
        for (const std::uint8_t n : newest.Nums)
            if (n >= 1 && n <= LOTTO_MAX)
                FillValue(Values, WordsKey(n));
    }
    // prev1 and prev2 are the two draws before DrawIndex. With InBoth, a current number counts
    // when it is also in prev1, prev2 and the reference draw. Without it, the number must be in
    // prev1 and the reference draw but not in prev2. Example with InBoth false: prev1 {4, 9} and
    // prev2 {9}, with reference and current both holding 4 and 9, add only 4.
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomValuesStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        TDrawData prev1, prev2;
        LoadDraw(DrawIndex - 1, prev1, Sorted);
        LoadDraw(DrawIndex - 2, prev2, Sorted);
        const std::uint64_t kept =
            NumberMask(RefDraw.Nums) & ThreeDrawRule<InBoth>(NumberMask(prev1.Nums), NumberMask(prev2.Nums));
        // HasNumber also skips the zero bytes of the current draw.
        for (const std::uint8_t n : CurDraw.Nums)
            if (HasNumber(kept, n))
                AddValue(Values, WordsKey(n), true);
    }
    // Caches by selection address, the same way as the two-draw value statistic.
    void PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted, bool Exclude) override {
        TCustomValuesStat::PrepareTest(Selected, RefIndex, Sorted, Exclude);
        selectedNumbers_ = SelectedNumbers(Selected);
        prepared_ = &Selected;
    }
    // A combination passes when any of its numbers is selected; the window draws play no part.
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int RefIndex, bool Sorted,
                         bool Exclude) override {
        if (prepared_ != &Selected)
            PrepareTest(Selected, RefIndex, Sorted, Exclude);
        return (NumberMask(Comb.N) & selectedNumbers_) != 0;
    }
    // Four-lane count of a combination's numbers among the selected numbers.
    TLaneSetCount LaneMeasureOfSelection() const { return LaneCountIn(selectedNumbers_); }

private:
    const TStatSelection* prepared_ = nullptr;
    std::uint64_t selectedNumbers_ = 0;
};

template <bool InBoth>
class TRepValues3 final : public TLaneFiltered<TRepValues3Stat<InBoth>, TLaneSetCount, &AnyInSet> {
public:
    using TLaneFiltered<TRepValues3Stat<InBoth>, TLaneSetCount, &AnyInSet>::TLaneFiltered;
};

// How many numbers of draw k are in draw k - 1 and, by the rule, in draw k - 2 (or not).
template <bool InBoth>
class TRepCount3 final : public TCustomNumbersStat {
public:
    using TCustomNumbersStat::TCustomNumbersStat;

    // Counts 1..6 are pre-filled; 0 is not.
    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        TCustomNumbersStat::FillAllValues(LastIndex, Values);
        for (int c = 1; c <= LOTTO_COUNT; ++c)
            FillValue(Values, WordsKey(static_cast<std::uint16_t>(c)));
    }
    // For draw DrawIndex, the rule set comes from draws DrawIndex - 1 and DrawIndex - 2, and the
    // count is how many current numbers lie in it. Example with InBoth true: draws k - 1 and k - 2
    // share {6, 21}, and draw k holds 21, so the count is 1.
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomNumbersStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        const int count = std::popcount(NumberMask(CurDraw.Nums) & RepeatedFrom(DrawIndex - 1, Sorted));
        AddValue(Values, WordsKey(static_cast<std::uint16_t>(count)), true);
    }
    // A combination stands for draw RefIndex + 1, so its rule set comes from draws RefIndex and
    // RefIndex - 1, the same pair ComputeForDraw uses for that draw.
    void PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted, bool Exclude) override {
        TCustomNumbersStat::PrepareTest(Selected, RefIndex, Sorted, Exclude);
        test_.Prepare(Selected, RefIndex, RepeatedFrom(RefIndex, false));
    }
    // The combination stands for draw RefIndex + 1.
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int RefIndex, bool,
                         bool) override {
        // Rebuilds the test only when the selection or RefIndex changed. Unsorted loads are enough
        // because the masks ignore order.
        test_.PrepareFor(Selected, RefIndex, [this](int ref) { return RepeatedFrom(ref, false); });
        return test_.Passes(Comb);
    }
    // Tries the four-lane pass first; if Keep declines, the base loop handles the batch.
    std::size_t TestCombinations(const TComb* In, std::size_t Count, TComb* Out, const TStatSelection& Selected,
                                 int RefIndex, bool Sorted, bool Exclude) override {
        test_.PrepareFor(Selected, RefIndex, [this](int ref) { return RepeatedFrom(ref, false); });
        std::size_t kept = 0;
        if (test_.Keep(In, Count, Out, Exclude, kept))
            return kept;
        return TCustomNumbersStat::TestCombinations(In, Count, Out, Selected, RefIndex, Sorted, Exclude);
    }

private:
    // The numbers a draw after `index` counts: those of draw index, by the rule with draw
    // index - 1.
    std::uint64_t RepeatedFrom(int index, bool Sorted) const {
        // Sorted only changes how the draws are loaded; the masks come out the same either way.
        TDrawData prev1, prev2;
        LoadDraw(index, prev1, Sorted);
        LoadDraw(index - 1, prev2, Sorted);
        return ThreeDrawRule<InBoth>(NumberMask(prev1.Nums), NumberMask(prev2.Nums));
    }

    TSetCountTest test_;
};

using TstRepValues3 = TRepValues3<true>;
using TstRepValues2B3 = TRepValues3<false>;
using TstRepCount3 = TRepCount3<true>;
using TstRepCount2B3 = TRepCount3<false>;

// `caption` is a marked template; `captionArgs` are its own arguments (the draws skipped,
// the shift of the numbers).
template <class T>
void AddRepeatClass(TStatClassTable& table, int position, const char* name, std::string code,
                    const char* caption, std::vector<TFormatArg> captionArgs = {}) {
    // Every class of this group is registered under sgRepeats with sfReferenceDraw. The code and
    // caption arguments are moved into the info.
    TStatClassInfo info;
    info.Position = position;
    info.Name = name;
    info.Code = std::move(code);
    info.Caption = caption;
    info.CaptionArgs = std::move(captionArgs);
    info.Group = sgRepeats;
    info.Flags = sfReferenceDraw;
    table.Add(StatClass<T>(std::move(info)));
}

} // namespace

// Registers twenty classes at positions 42..61. Codes for the skipping and shifted kinds are built
// from templates: over puts the skip count into "PRV2O%d" or "PRC2O%d", and shift puts a signed
// step into "PRV%s" or "PRC%s". Distance D skips D - 1 draws, so TstRepValues2over1, with D = 2,
// gets skip argument 1.
void RegisterRepeatStats(TStatClassTable& table) {
    const char* overValues =
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторяющиеся числа в 2-х тиражах через %d тираж(а)");
    const char* overCounts =
        PELKO_TRANSLATE_NOOP("StatMethods", "Количество повторов в 2-х тиражах через %d тираж(а)");
    const char* shiftValues = PELKO_TRANSLATE_NOOP("StatMethods", "Данные предыдущего тиража %s");
    const char* shiftCounts =
        PELKO_TRANSLATE_NOOP("StatMethods", "Количество совпадений \"значений %s\"");
    auto over = [](const std::string& tmpl, int n) { return FormatTemplate(tmpl, n); };
    auto shift = [](const std::string& tmpl, const char* s) { return FormatTemplate(tmpl, std::string(s)); };
    // skipped and shifted build the caption arguments stored beside each caption template. skipped
    // gives an integer skip count, and shifted gives a spaced sign such as "+ 1", while the codes
    // use the unspaced "+1".
    auto skipped = [](int n) { return std::vector<TFormatArg>{std::int64_t{n}}; };
    auto shifted = [](const char* s) { return std::vector<TFormatArg>{std::string(s)}; };

    AddRepeatClass<TstRepValues2>(
        table, 42, "TstRepValues2", "RPV2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторяющиеся числа в 2-х тиражах подряд"));
    AddRepeatClass<TstRepValues3>(
        table, 43, "TstRepValues3", "RPV3",
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторяющиеся числа в 3-х тиражах подряд"));
    AddRepeatClass<TstRepValues2B3>(
        table, 44, "TstRepValues2B3", "PRL2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторяющиеся числа не более чем в 2-х тиражах"));
    AddRepeatClass<TstRepValues2over1>(table, 45, "TstRepValues2over1", over("PRV2O%d", 1),
                                       overValues, skipped(1));
    AddRepeatClass<TstRepValues2over2>(table, 46, "TstRepValues2over2", over("PRV2O%d", 2),
                                       overValues, skipped(2));
    AddRepeatClass<TstRepValues2over3>(table, 47, "TstRepValues2over3", over("PRV2O%d", 3),
                                       overValues, skipped(3));
    AddRepeatClass<TstRepValues2P1>(table, 48, "TstRepValues2P1", shift("PRV%s", "+1"), shiftValues,
                                    shifted("+ 1"));
    AddRepeatClass<TstRepValues2N1>(table, 49, "TstRepValues2N1", shift("PRV%s", "-1"), shiftValues,
                                    shifted("- 1"));
    AddRepeatClass<TstRepValues2P2>(table, 50, "TstRepValues2P2", shift("PRV%s", "+2"), shiftValues,
                                    shifted("+ 2"));
    AddRepeatClass<TstRepValues2N2>(table, 51, "TstRepValues2N2", shift("PRV%s", "-2"), shiftValues,
                                    shifted("- 2"));
    AddRepeatClass<TstRepCount2>(
        table, 52, "TstRepCount2", "RPC2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Количество повторов в 2-х тиражах подряд"));
    AddRepeatClass<TstRepCount3>(
        table, 53, "TstRepCount3", "RPC3",
        PELKO_TRANSLATE_NOOP("StatMethods", "Количество повторов в 3-х тиражах подряд"));
    AddRepeatClass<TstRepCount2B3>(
        table, 54, "TstRepCount2B3", "PRB2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Количество повторов не более чем в 2-х тиражах"));
    // The first over-count code is "RPO1", unlike its sisters; stored codes keep it.
    AddRepeatClass<TstRepCount2over1>(table, 55, "TstRepCount2over1", "RPO1", overCounts,
                                      skipped(1));
    AddRepeatClass<TstRepCount2over2>(table, 56, "TstRepCount2over2", over("PRC2O%d", 2),
                                      overCounts, skipped(2));
    AddRepeatClass<TstRepCount2over3>(table, 57, "TstRepCount2over3", over("PRC2O%d", 3),
                                      overCounts, skipped(3));
    AddRepeatClass<TstRepCount2P1>(table, 58, "TstRepCount2P1", shift("PRC%s", "+1"), shiftCounts,
                                   shifted("+ 1"));
    AddRepeatClass<TstRepCount2N1>(table, 59, "TstRepCount2N1", shift("PRC%s", "-1"), shiftCounts,
                                   shifted("- 1"));
    AddRepeatClass<TstRepCount2P2>(table, 60, "TstRepCount2P2", shift("PRC%s", "+2"), shiftCounts,
                                   shifted("+ 2"));
    AddRepeatClass<TstRepCount2N2>(table, 61, "TstRepCount2N2", shift("PRC%s", "-2"), shiftCounts,
                                   shifted("- 2"));
}

} // namespace pelko
