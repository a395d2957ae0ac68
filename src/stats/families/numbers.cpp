// Group "num": statistics that look at the six numbers one by one — which numbers and
// digits occur, how many are even, small or prime and in which positions, and which
// number stands in a given position.

#include "core/lottery.h"
#include "core/translation.h"
#include "stats/custom_stat.h"
#include "stats/families/batch_counts.h"
#include "stats/families/families.h"
#include "stats/families/lane_filter.h"
#include "stats/families/number_classes.h"
#include "stats/families/stat_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace pelko {

namespace {

// Every number of the combination that holds a selected key K1.
bool AnyNumberSelected(const TComb& comb, const TStatSelection& selected) {
    // Returns at the first of the six numbers the selection holds as a key; a combination holding
    // none of them gives false.
    for (const std::uint8_t n : comb)
        if (selected.HasKey(n)) return true;
    return false;
}

// How many of the six numbers are odd: their lowest bits, summed into byte 5 of one
// multiplication (the even count runs in the filter pass over every combination).
inline int OddCount(const std::uint8_t* nums) {
    // Byte i of v is nums[i]. Only bit 0 of each byte is used later, so higher bits of the numbers
    // are harmless once masked.
    const std::uint64_t v = std::uint64_t{nums[0]} | (std::uint64_t{nums[1]} << 8) |
                            (std::uint64_t{nums[2]} << 16) | (std::uint64_t{nums[3]} << 24) |
                            (std::uint64_t{nums[4]} << 32) | (std::uint64_t{nums[5]} << 40);
    constexpr std::uint64_t LOW_BITS = 0x010101010101ull;
    // Multiplying the six 0/1 bytes by LOW_BITS adds bytes 0..5 into byte 5 of the product. The
    // sum is at most 6, so no byte carries into the next, and product bits past bit 63 lie above
    // byte 5 and are lost. Example: 1,2,3,4,5,7 give low bits 1,0,1,0,1,1, so byte 5 holds 4.
    return static_cast<int>((((v & LOW_BITS) * LOW_BITS) >> 40) & 0xFF);
}

// How many of the six numbers are of the class.
template <TNumberClass Cls> std::uint16_t CountOfClass(const std::uint8_t* nums) {
    // The even count is six minus the odd count, so one multiplication replaces six class lookups;
    // 1,2,3,4,5,7 gives 6 - 4 = 2.
    if constexpr (Cls == ncEven) return static_cast<std::uint16_t>(LOTTO_COUNT - OddCount(nums));
    // Other classes add the six class tests one by one.
    return static_cast<std::uint16_t>(HasNumberClass(nums[0], Cls) + HasNumberClass(nums[1], Cls) +
                                      HasNumberClass(nums[2], Cls) + HasNumberClass(nums[3], Cls) +
                                      HasNumberClass(nums[4], Cls) + HasNumberClass(nums[5], Cls));
}

// The six-bit mask of the numbers in their order (first number = bit 5); a bit is 1 when
// the number is of the class, or when it is not for an inverted mask.
template <TNumberClass Cls, bool Invert> std::int32_t MaskOfClass(const std::uint8_t* nums) {
    const auto bit = [](std::uint8_t n, int at) {
        // Comparing with Invert flips the bit for an inverted mask. Example: for the inverted even
        // mask, 2,5,8,11,14,17 give bits 0,1,0,1,0,1, which is mask 010101 = 21.
        return static_cast<std::int32_t>(HasNumberClass(n, Cls) != Invert) << at;
    };
    return bit(nums[0], 5) | bit(nums[1], 4) | bit(nums[2], 3) | bit(nums[3], 2) | bit(nums[4], 1) |
           bit(nums[5], 0);
}

// Values are the numbers themselves, keyed by WordsKey(n); each draw or combination adds six
// items, one per number.
class TstValues final : public TStatBatch<TstValues, TCustomValuesStat> {
  public:
    using TStatBatch::TStatBatch;

    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        TCustomValuesStat::FillAllValues(LastIndex, Values);
        // Pre-fills every number 1..LOTTO_MAX, so a number never drawn is still listed.
        for (int n = 1; n <= LOTTO_MAX; ++n)
            FillValue(Values, WordsKey(static_cast<std::uint16_t>(n)));
    }
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomValuesStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        // Draw numbers are added with gap tracking on; the combination path turns it off.
        AddNumbers(CurDraw.Nums, Values, true);
    }
    void ComputeForCombination(const TComb& Comb, TStatDrawList& Values) override {
        TCustomValuesStat::ComputeForCombination(Comb, Values);
        AddNumbers(Comb.N, Values, false);
    }
    // The prefetch pass: the numbers of a run of combinations are counted locally and
    // merged once each (see batch_counts.h).
    void ComputeForCombinations(const TComb* Combs, std::size_t Count,
                                TStatDrawList& Values) override {
        // There is one counter slot per byte value, so any uint8_t number can index it.
        TBatchCounts<256> counts;
        // Combinations are handled in runs of BATCH_COUNT_RUN. The last run can be shorter because
        // end is clipped to Count.
        for (std::size_t begin = 0; begin < Count; begin += BATCH_COUNT_RUN) {
            const std::size_t end = std::min(Count, begin + BATCH_COUNT_RUN);
            for (std::size_t i = begin; i < end; ++i) {
                ReadAhead(Combs + i);
                const TComb& c = Combs[i]; // written out: the loop is not unrolled otherwise
                // Each of the six numbers is counted against the index of the combination it came
                // from.
                counts.Add(c[0], i);
                counts.Add(c[1], i);
                counts.Add(c[2], i);
                counts.Add(c[3], i);
                counts.Add(c[4], i);
                counts.Add(c[5], i);
            }
            // After each run the local counts are drained into Values, with one merge per number
            // met instead of one per occurrence.
            counts.Drain([&](int n, std::int32_t count) {
                MergeCounted(Values, WordsKey(static_cast<std::uint16_t>(n)), count);
            });
        }
    }
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int, bool,
                         bool) override {
        return AnyNumberSelected(Comb, Selected);
    }
    // The filter pass counts the selected numbers of four combinations at once, or looks
    // each byte up in a table of the selected numbers made here (six loads, no branch).
    void PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted, bool Exclude) override {
        // The base class prepares first; the byte table and lanes below are this class's own.
        TCustomValuesStat::PrepareTest(Selected, RefIndex, Sorted, Exclude);
        // The table covers all 256 byte values, so any number read from a combination indexes it
        // without a range check; values the selection lacks hold 0.
        for (std::size_t n = 0; n < selectedNumber_.size(); ++n)
            selectedNumber_[n] = Selected.HasKey(static_cast<std::uint16_t>(n)) ? 1 : 0;
        // The lane measure counts a combination's numbers that are in the same table.
        lanes_.SetMeasure({TLaneNumberSet::Of([&](int n) { return selectedNumber_[static_cast<std::size_t>(n)] != 0; })});
        // A combination passes when that count is at least one, the same rule as
        // AnyNumberSelected.
        lanes_.Prepare([](int count) { return count > 0; });
    }
    std::size_t TestCombinations(const TComb* In, std::size_t Count, TComb* Out, const TStatSelection&, int, bool,
                                 bool Exclude) override {
        std::size_t kept = 0;
        // When the four-lane filter handles the batch, it has already written the kept
        // combinations and their count; otherwise the byte-table loop below does the work.
        if (lanes_.Keep(In, Count, Out, Exclude, kept))
            return kept;
        const std::uint8_t* selected = selectedNumber_.data();
        const std::uint8_t drop = Exclude ? 1 : 0;
        for (std::size_t i = 0; i < Count; ++i) {
            const TComb c = In[i];
            // Every combination is written to Out[kept] before the keep decision, and a dropped
            // one is overwritten by the next. Out therefore needs room for Count combinations.
            Out[kept] = c;
            // The OR of six table entries is 1 when any number is selected, and XOR with drop
            // inverts it for Exclude. Example: with Exclude, a combination holding a selected
            // number gives 1 ^ 1 = 0 and is not kept.
            kept += (selected[c[0]] | selected[c[1]] | selected[c[2]] | selected[c[3]] | selected[c[4]] |
                     selected[c[5]]) ^ drop;
        }
        return kept;
    }

  private:
    // One 0/1 flag per byte value, filled by PrepareTest, which must run before TestCombinations
    // reads it.
    std::array<std::uint8_t, 256> selectedNumber_{};
    TLaneFilter<TLaneSetCount> lanes_;

    // Adds one item per number, in the order given.
    void AddNumbers(const std::uint8_t* nums, TStatDrawList& Values, bool trackGaps) {
        for (int i = 0; i < LOTTO_COUNT; ++i)
            AddValue(Values, WordsKey(nums[i]), trackGaps);
    }
    // Item is reset so that nothing from an earlier item carries over, and its Count is set to the
    // run total before the single AddValue, which runs without gap tracking.
    void MergeCounted(TStatDrawList& Values, const TStatKey& key, std::int32_t count) {
        Item = TStatDraw{};
        Item.Count = count;
        AddValue(Values, key, false);
    }
};

// The decimal digits of a number written without leading zeros, most significant first.
struct TDigits {
    // Count is 1 to 3 once filled, and Digit holds that many digits.
    std::uint8_t Count = 0;
    std::uint8_t Digit[3] = {};
};

inline constexpr std::array<TDigits, 256> DIGITS_OF = [] {
    std::array<TDigits, 256> table{};
    for (int n = 0; n < 256; ++n) {
        TDigits& d = table[static_cast<std::size_t>(n)];
        // Examples: 105 gives 1,0,5 (n / 10 % 10 supplies the 0), 42 gives 4,2 and 7 gives 7.
        // Entries up to 255 cover any byte.
        if (n >= 100) d.Digit[d.Count++] = static_cast<std::uint8_t>(n / 100);
        if (n >= 10) d.Digit[d.Count++] = static_cast<std::uint8_t>(n / 10 % 10);
        d.Digit[d.Count++] = static_cast<std::uint8_t>(n % 10);
    }
    return table;
}();

// Values are the decimal digits 0..9 of the six numbers, keyed by WordsKey(digit).
class TstDigits final : public TStatBatch<TstDigits, TCustomNumbersStat> {
  public:
    using TStatBatch::TStatBatch;

    // One item per character: a digit twice in one number (11) is added twice.
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomNumbersStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        AddDigits(CurDraw.Nums, Values, true);
    }
    void ComputeForCombination(const TComb& Comb, TStatDrawList& Values) override {
        TCustomNumbersStat::ComputeForCombination(Comb, Values);
        AddDigits(Comb.N, Values, false);
    }
    // The prefetch pass: digits counted per run of combinations, merged once each.
    void ComputeForCombinations(const TComb* Combs, std::size_t Count,
                                TStatDrawList& Values) override {
        // Ten slots, one per digit.
        TBatchCounts<10> counts;
        for (std::size_t begin = 0; begin < Count; begin += BATCH_COUNT_RUN) {
            const std::size_t end = std::min(Count, begin + BATCH_COUNT_RUN);
            // i advances only inside the inner loops, so each step needs a run length of at least
            // 1.
            for (std::size_t i = begin; i < end;) {
                // run is the number of combinations from i, within this batch run, that share
                // their first five numbers with Combs[i].
                const std::size_t run = RunOfFirstFive(Combs + i, end - i);
                // A run of one, or one whose first five numbers bring a digit this batch has not
                // counted yet, is counted number by number. Example: a run of 3 with first five
                // 1,2,3,4,5, when digits 1..5 are already counted, adds 3 to each of those digits
                // and then counts the three last numbers one by one.
                if (run == 1 || !CountFirstFiveOfRun(Combs[i], static_cast<std::int32_t>(run), counts)) {
                    for (const std::size_t last = i + run; i < last; ++i) {
                        ReadAhead(Combs + i);
                        for (const std::uint8_t n : Combs[i])
                            AddDigitsOf(n, i, counts);
                    }
                } else {
                    // the last numbers in order: only they can bring a digit not met before
                    for (const std::size_t last = i + run; i < last; ++i)
                        AddDigitsOf(Combs[i].N[LOTTO_COUNT - 1], i, counts);
                }
            }
            // The drained digit totals go into Values with gap tracking off, one AddValue per
            // digit met in the run.
            counts.Drain([&](int digit, std::int32_t count) {
                Item = TStatDraw{};
                Item.Count = count;
                AddValue(Values, WordsKey(static_cast<std::uint16_t>(digit)), false);
            });
        }
    }
    static void AddDigitsOf(std::uint8_t n, std::size_t combination, TBatchCounts<10>& counts) {
        // Each digit of the number is counted for the given combination index, so 11 counts digit
        // 1 twice.
        const TDigits& digits = DIGITS_OF[n];
        for (int d = 0; d < digits.Count; ++d)
            counts.Add(digits.Digit[d], combination);
    }
    // The digits of the first five numbers of a run of `run` combinations sharing them, at
    // once; false, with nothing counted, when one of them was not met before.
    static bool CountFirstFiveOfRun(const TComb& first, std::int32_t run, TBatchCounts<10>& counts) {
        // This first pass only checks, so a false return leaves counts untouched. The caller can
        // then count the run combination by combination without counting any digit twice.
        for (int i = 0; i + 1 < LOTTO_COUNT; ++i) {
            const TDigits& digits = DIGITS_OF[first.N[i]];
            for (int d = 0; d < digits.Count; ++d)
                if (!counts.Counted(digits.Digit[d]))
                    return false;
        }
        // In the second pass each digit of the first five numbers gets run added at once, since
        // every combination of the run holds them.
        for (int i = 0; i + 1 < LOTTO_COUNT; ++i) {
            const TDigits& digits = DIGITS_OF[first.N[i]];
            for (int d = 0; d < digits.Count; ++d)
                counts.AddMore(digits.Digit[d], run);
        }
        return true;
    }
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int, bool,
                         bool) override {
        // Returns at the first digit, of any of the six numbers, that the selection holds.
        for (const std::uint8_t n : Comb) {
            const TDigits& digits = DIGITS_OF[n];
            for (int d = 0; d < digits.Count; ++d)
                if (Selected.HasKey(digits.Digit[d])) return true;
        }
        return false;
    }

  private:
    void AddDigits(const std::uint8_t* nums, TStatDrawList& Values, bool trackGaps) {
        for (int i = 0; i < LOTTO_COUNT; ++i) {
            const TDigits& digits = DIGITS_OF[nums[i]];
            for (int d = 0; d < digits.Count; ++d)
                AddValue(Values, WordsKey(digits.Digit[d]), trackGaps);
        }
    }
};

// A lane measure counting how many of a combination's numbers are in the class's fixed set;
// TLaneFiltered uses it in the four-lane filter pass.
template <TNumberClass Cls>
using TClassCountMeasure = TFixedSetMeasure<TLaneSetCount, TNumberClassSet<Cls>>;

// How many of the six numbers are of the class; pre-fills the counts 1..6 (not 0).
template <TNumberClass Cls>
class TCountStat final
    : public TLaneFiltered<TStatBatch<TCountStat<Cls>, TCustomRatioStat>, TClassCountMeasure<Cls>, WordSelected> {
  public:
    using TLaneFiltered<TStatBatch<TCountStat<Cls>, TCustomRatioStat>, TClassCountMeasure<Cls>,
                        WordSelected>::TLaneFiltered;

    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        TCustomRatioStat::FillAllValues(LastIndex, Values);
        for (int k = 1; k <= LOTTO_COUNT; ++k)
            this->FillValue(Values, WordsKey(static_cast<std::uint16_t>(k)));
    }
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomRatioStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        // The members are reached through this-> because they come from a dependent base. Example:
        // with ncEven, draw 1,2,3,4,5,7 adds key 2.
        this->AddValue(Values, WordsKey(CountOfClass<Cls>(this->CurDraw.Nums)), true);
    }
    void ComputeForCombination(const TComb& Comb, TStatDrawList& Values) override {
        TCustomRatioStat::ComputeForCombination(Comb, Values);
        this->AddValue(Values, WordsKey(CountOfClass<Cls>(Comb.N)), false);
    }
    // The graph shows the class count, 0 to 6.
    int GraphValue(const TComb& Comb, int, int, bool) override { return CountOfClass<Cls>(Comb.N); }
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int, bool,
                         bool) override {
        // Word 1 of a selected key holds the count, as ComputeForCombination writes it.
        return Selected.HasWord(1, CountOfClass<Cls>(Comb.N));
    }
};

using TstEvenCount = TCountStat<ncEven>;
using TstSmallCount = TCountStat<ncSmall>;
using TstPrimeCount = TCountStat<ncPrime>;

// The six-bit mask of a class in the numbers' order. Letters are UTF-8 texts; PreFill says
// whether all 64 masks are listed before any draw.
template <TNumberClass Cls, bool Invert, const char* Zero, const char* One, bool PreFill>
class TMaskStat final
    : public TStatBatch<TMaskStat<Cls, Invert, Zero, One, PreFill>, TCustomMaskStat> {
  public:
    using TStatBatch<TMaskStat, TCustomMaskStat>::TStatBatch;

    // With PreFill off, TCustomMaskStat's fill is skipped for TCustomStat's, so only masks that
    // occur are listed.
    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        if (PreFill)
            TCustomMaskStat::FillAllValues(LastIndex, Values);
        else
            TCustomStat::FillAllValues(LastIndex, Values);
    }
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomMaskStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        // The mask goes into a long key. Example: the inverted even mask of 2,5,8,11,14,17 adds
        // 21.
        this->AddValue(Values, LongsKey(Mask(this->CurDraw.Nums)), true);
    }
    void ComputeForCombination(const TComb& Comb, TStatDrawList& Values) override {
        TCustomMaskStat::ComputeForCombination(Comb, Values);
        this->AddValue(Values, LongsKey(Mask(Comb.N)), false);
    }
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int, bool,
                         bool) override {
        // A combination passes when its mask is one of the selected long keys.
        return Selected.HasLong(1, Mask(Comb.N));
    }
    // These are the letters shown for a 0 bit and for a 1 bit.
    std::string ZeroLetter() const override { return Zero; }
    std::string OneLetter() const override { return One; }

  private:
    // The single mask computation shared by draws, combinations and the test.
    static std::int32_t Mask(const std::uint8_t* nums) { return MaskOfClass<Cls, Invert>(nums); }
};

// Named arrays, so that their addresses can serve as template arguments of TMaskStat.
constexpr char EVEN_LETTER[] = "Ч";
constexpr char ODD_LETTER[] = "н";
constexpr char FIRST_HALF_LETTER[] = "1";
constexpr char SECOND_HALF_LETTER[] = "2";
constexpr char COMPOSITE_LETTER[] = "С";
constexpr char PRIME_LETTER[] = "П";

// Bit 1 for an odd number, for a number 23..45, for a prime.
using TstEvenValues = TMaskStat<ncEven, true, EVEN_LETTER, ODD_LETTER, true>;
using TstSmallValues = TMaskStat<ncSmall, true, FIRST_HALF_LETTER, SECOND_HALF_LETTER, false>;
using TstPrimeValues = TMaskStat<ncPrime, false, COMPOSITE_LETTER, PRIME_LETTER, true>;

// The number in position Type (1 = first of the six in their order).
class TstPosVal final : public TStatBatch<TstPosVal, TCustomGraphStat> {
  public:
    // Type is clamped to 1..6 before it becomes a zero-based index, so Type 0 reads the first
    // number and Type 9 the sixth; the registered type range is 1..6.
    TstPosVal(const TStatList& List, int Type)
        : TStatBatch(List, Type), at_(std::clamp(Type, 1, LOTTO_COUNT) - 1) {}

    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        TCustomGraphStat::FillAllValues(LastIndex, Values);
        // Every number 1..LOTTO_MAX is pre-filled, as in TstValues.
        for (int n = 1; n <= LOTTO_MAX; ++n)
            FillValue(Values, WordsKey(static_cast<std::uint16_t>(n)));
    }
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        TCustomGraphStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        // Reads the number at position at_ as the draw stores it.
        AddValue(Values, WordsKey(CurDraw.Nums[at_]), true);
    }
    void ComputeForCombination(const TComb& Comb, TStatDrawList& Values) override {
        TCustomGraphStat::ComputeForCombination(Comb, Values);
        AddValue(Values, WordsKey(Comb.N[at_]), false);
    }
    // The graph value is the number itself.
    int GraphValue(const TComb& Comb, int, int, bool) override { return Comb.N[at_]; }
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int, bool,
                         bool) override {
        return Selected.HasWord(1, Comb.N[at_]);
    }

  private:
    // Zero-based position, 0 to 5.
    int at_;
};

// The extra (bonus) numbers of lotteries that have them. This lottery's draw record has
// none, so the type range is empty and the class is never computed; it exists to keep the
// class table whole.
class TstPosExt final : public TStatBatch<TstPosExt, TCustomGraphStat> {
  public:
    using TStatBatch::TStatBatch;

    int GraphValue(const TComb&, int, int, bool) override { return 0; }
    bool TestCombination(const TComb&, const TStatSelection&, int, bool, bool) override {
        return false;
    }
};

} // namespace

void RegisterNumberStats(TStatClassTable& table) {
    // Position orders the classes in the table, and Code is their short key.
    table.Add(StatClass<TstValues>({.Position = 0,
                                    .Name = "TstValues",
                                    .Code = "NUMS",
                                    .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Числа тиража"),
                                    .Group = sgNumbers,
                                    .Flags = sfCombinable}));
    table.Add(StatClass<TstDigits>({.Position = 1,
                                    .Name = "TstDigits",
                                    .Code = "DIGS",
                                    .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Цифры тиража"),
                                    .Group = sgNumbers,
                                    .Flags = sfCombinable}));
    table.Add(StatClass<TstEvenCount>(
        {.Position = 2,
         .Name = "TstEvenCount",
         .Code = "EVEN",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Количество четных чисел в тираже (Ч:Н)"),
         .Group = sgNumbers,
         .Flags = sfCombinable}));
    // sfOrderSensitive marks the classes whose value depends on where each number stands: the
    // masks and the position stat. The counts and the number and digit classes do not depend on
    // order.
    table.Add(StatClass<TstEvenValues>(
        {.Position = 3,
         .Name = "TstEvenValues",
         .Code = "EVNV",
         .Caption =
             PELKO_TRANSLATE_NOOP("StatMethods", "Четные и нечетные числа в тираже (Чн..нЧ)"),
         .Group = sgNumbers,
         .Flags = sfOrderSensitive | sfCombinable}));
    table.Add(StatClass<TstSmallCount>(
        {.Position = 4,
         .Name = "TstSmallCount",
         .Code = "SMAL",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods",
                                         "Количество чисел из первой половины диапазона (1П:2П)"),
         .Group = sgNumbers,
         .Flags = sfCombinable}));
    table.Add(StatClass<TstSmallValues>(
        {.Position = 5,
         .Name = "TstSmallValues",
         .Code = "SMLV",
         .Caption =
             PELKO_TRANSLATE_NOOP("StatMethods", "Числа из первой половины диапазона (12..12)"),
         .Group = sgNumbers,
         .Flags = sfOrderSensitive | sfCombinable}));
    table.Add(StatClass<TstPrimeCount>(
        {.Position = 6,
         .Name = "TstPrimeCount",
         .Code = "PRIM",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Количество простых чисел (П:С)"),
         .Group = sgNumbers,
         .Flags = sfCombinable}));
    table.Add(StatClass<TstPrimeValues>(
        {.Position = 7,
         .Name = "TstPrimeValues",
         .Code = "PRMV",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Простые и составные числа (ПС..СП)"),
         .Group = sgNumbers,
         .Flags = sfOrderSensitive | sfCombinable}));
    // Code and caption carry a placeholder filled from the type 1..6, and the six types share the
    // family code POSx.
    table.Add(StatClass<TstPosVal>(
        {.Position = 101,
         .Name = "TstPosVal",
         .Code = "POS%d",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Число в %0:d позиции тиража"),
         .Group = sgNumbers,
         .Flags = sfOrderSensitive | sfCombinable,
         .TypeRange = &FixedTypes<1, LOTTO_COUNT>,
         .FamilyCode = "POSx"}));
    // With Flags 0 and an empty type range it yields no instances, but it still shares the POSx
    // family.
    table.Add(StatClass<TstPosExt>(
        {.Position = 102,
         .Name = "TstPosExt",
         .Code = "POE%d",
         .Caption =
             PELKO_TRANSLATE_NOOP("StatMethods", "Extra (Bonus, Star...) - число (!без фильтра!)"),
         .Group = sgNumbers,
         .Flags = 0,
         .TypeRange = &FixedTypes<1, 0>,
         .FamilyCode = "POSx"}));
}

} // namespace pelko
