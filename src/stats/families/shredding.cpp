/*
 * Evaluates one of the user's formulas, chosen by Type, over six numbers and the two draws that
 * serve as companions, and keeps its first digits_ decimals as the value. The constructor compiles
 * the text as a TCompiledFormula and tries to build a batch TShreddingProgram. It keeps the
 * program only when it agrees with the formula on sample inputs; without it, each value goes
 * through the formula one at a time. Filter passes begin with PrepareTest, which loads the
 * companions, builds a per-value selection table and optionally table_. TestCombinations then
 * takes the fastest path that the program, the prepared selection and table_ allow.
 */
#include "stats/families/shredding.h"

#include "core/comb_lanes.h"
#include "core/translation.h"
#include "stats/families/families.h"
#include "stats/families/stat_keys.h"
#include "stats/stat_format.h"
#include "stats/stat_list.h"

#include <algorithm>

namespace pelko {

namespace {

// Digit counts are clamped to MIN_DIGITS..MAX_DIGITS, so values stay below 10^5.
constexpr int MIN_DIGITS = 1;
constexpr int MAX_DIGITS = 5;
constexpr int LANES = TShreddingProgram::LANES;

const std::string& FormulaOf(const TStatList& list, int type) {
    static const std::string none;
    if (type < 1 || type > SHREDDING_FORMULAS)
        return none; // an empty formula does not compile and always gives 0
    return list.Shredding.Formula[static_cast<std::size_t>(type - 1)];
}

// An out-of-range type takes the default digits of the first formula. A stored 7 becomes 5 and a
// stored 0 becomes 1.
int DigitsOf(const TStatList& list, int type) {
    if (type < 1 || type > SHREDDING_FORMULAS) return TShreddingFormulas{}.Digits[0];
    return std::clamp(list.Shredding.Digits[static_cast<std::size_t>(type - 1)], MIN_DIGITS,
                      MAX_DIGITS);
}

TComb CombOf(const std::uint8_t* nums) {
    TComb comb;
    for (int i = 0; i < LOTTO_COUNT; ++i)
        comb.N[i] = nums[i];
    return comb;
}

} // namespace

// formula_ is built from formulaText_, which is declared before it and so already initialised. An
// invalid formula leaves program_ empty.
TstShreddingStat::TstShreddingStat(const TStatList& List, int Type)
    : TCustomGraphStat(List, Type), formulaText_(FormulaOf(List, Type)),
      digits_(DigitsOf(List, Type)), formula_(formulaText_) {
    if (!formula_.IsValid()) return;
    std::optional<TShreddingProgram> program = TShreddingProgram::Compile(formulaText_);
    if (program && AgreesWithFormula(*program)) program_ = std::move(program);
}

// Runs 24 deterministic samples from a fixed-seed generator. Samples 0..3 have p and t all 0, as
// in the combination passes; samples 4..7 vary t only; samples 8..23 vary both. The n values lie
// in 1..LOTTO_MAX and the companion values in 0..LOTTO_MAX.
bool TstShreddingStat::AgreesWithFormula(const TShreddingProgram& program) {
    // The program follows the compiled formula's grammar and arithmetic; this guards
    // against a text the two read differently. Nine decimals show any such difference.
    constexpr int SAMPLE_DIGITS = 9;
    std::uint32_t seed = 0x5EED;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        // Bits 16..31 of the seed, reduced modulo range, give 0..range-1.
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
    };
    for (int sample = 0; sample < 24; ++sample) {
        int n[6], p[6], t[6];
        double pd[6], td[6];
        TComb comb;
        for (int i = 0; i < 6; ++i) {
            n[i] = 1 + next(LOTTO_MAX);
            p[i] = sample < 8 ? 0 : next(LOTTO_MAX + 1);
            t[i] = sample < 4 ? 0 : next(LOTTO_MAX + 1);
            comb.N[i] = static_cast<std::uint8_t>(n[i]);
            pd[i] = p[i];
            td[i] = t[i];
        }
        if (formula_.Eval(n, p, t, SAMPLE_DIGITS) !=
            FormulaResultDigits(program.EvalOne(comb, pd, td), SAMPLE_DIGITS))
            return false;
    }
    return true;
}

std::string TstShreddingStat::Title() const {
    return FormatTemplate(Caption(), formulaText_);
}

std::string TstShreddingStat::ValueToText(const TStatDraw& Item) const {
    return std::to_string(Item.Key.V(1));
}

// Without a program, the companions are truncated to int for the compiled formula; draw numbers
// are whole, so nothing is lost.
int TstShreddingStat::ValueOf(const TComb& n, const double p[6], const double t[6]) {
    if (program_) return FormulaResultDigits(program_->EvalOne(n, p, t), digits_);
    const int ni[6] = {n.N[0], n.N[1], n.N[2], n.N[3], n.N[4], n.N[5]};
    int pi[6], ti[6];
    for (int i = 0; i < 6; ++i) {
        pi[i] = static_cast<int>(p[i]);
        ti[i] = static_cast<int>(t[i]);
    }
    return formula_.Eval(ni, pi, ti, digits_);
}

// Count must not exceed LANES, because raw holds LANES results.
void TstShreddingStat::ValuesOf(const TComb* Combs, int Count, const double p[6], const double t[6],
                                int* out) {
    if (!program_) {
        for (int i = 0; i < Count; ++i)
            out[i] = ValueOf(Combs[i], p, t);
        return;
    }
    double raw[LANES];
    program_->Eval(Combs, Count, p, t, raw);
    TShreddingProgram::ShredDigits(raw, Count, digits_, out);
}

void TstShreddingStat::NumbersOfDraw(int Index, bool Sorted, double out[6]) const {
    TDrawData draw;
    LoadDraw(Index, draw, Sorted);
    for (int i = 0; i < LOTTO_COUNT; ++i)
        out[i] = draw.Nums[i];
}

// p comes from the previous draw and t from the draw before that.
void TstShreddingStat::ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted,
                                      TStatDrawList& Values, TStatWorkArea& Work,
                                      TLastValueArray& LastValues) {
    TCustomGraphStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
    double p[6], t[6];
    NumbersOfDraw(DrawIndex - 1, Sorted, p);
    NumbersOfDraw(DrawIndex - 2, Sorted, t);
    AddValue(Values, LongsKey(ValueOf(CombOf(CurDraw.Nums), p, t)), true);
}

void TstShreddingStat::ComputeForCombination(const TComb& Comb, TStatDrawList& Values) {
    TCustomGraphStat::ComputeForCombination(Comb, Values);
    static constexpr double zeros[6] = {};
    AddValue(Values, LongsKey(ValueOf(Comb, zeros, zeros)), false);
}

// With Count = LANES + 2, the first batch fills every lane and the second holds 2. Each
// combination selects its own counting bank by its index before its values are added.
void TstShreddingStat::ComputeForCombinations(const TComb* Combs, std::size_t Count,
                                              TStatDrawList& Values) {
    static constexpr double zeros[6] = {};
    int values[LANES];
    for (std::size_t begin = 0; begin < Count; begin += LANES) {
        const int lanes = static_cast<int>(std::min<std::size_t>(LANES, Count - begin));
        ValuesOf(Combs + begin, lanes, zeros, zeros, values);
        for (int l = 0; l < lanes; ++l) {
            Values.SelectCountingBank(begin + static_cast<std::size_t>(l));
            TCustomGraphStat::ComputeForCombination(Combs[begin + static_cast<std::size_t>(l)],
                                                    Values);
            AddValue(Values, LongsKey(values[l]), false);
        }
    }
}

int TstShreddingStat::GraphValue(const TComb& Comb, int DrawIndex, int, bool Sorted) {
    double p[6], t[6];
    NumbersOfDraw(DrawIndex - 1, Sorted, p);
    NumbersOfDraw(DrawIndex - 2, Sorted, t);
    return ValueOf(Comb, p, t);
}

// In a filter pass the combination stands for the draw after RefIndex, so p is RefIndex and t is
// RefIndex - 1. The (RefIndex, Sorted) pair lets the test methods detect a change of reference.
void TstShreddingStat::LoadCompanions(int RefIndex, bool Sorted) {
    NumbersOfDraw(RefIndex, Sorted, testP_);
    NumbersOfDraw(RefIndex - 1, Sorted, testT_);
    testRef_ = RefIndex;
    testSorted_ = Sorted;
    testReady_ = true;
    tableReady_ = false; // made for other companions
}

void TstShreddingStat::PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted,
                                   bool) {
    LoadCompanions(RefIndex, Sorted);
    // every value has at most digits_ digits: 0 .. 10^digits_ - 1
    int values = 1;
    for (int i = 0; i < digits_; ++i)
        values *= 10;
    std::vector<std::uint8_t> selected(static_cast<std::size_t>(values));
    for (int v = 0; v < values; ++v)
        selected[static_cast<std::size_t>(v)] = Selected.HasLong(1, v) ? 1 : 0;
    selectedValues_.Set(digits_, std::move(selected));
    // The selection is remembered by address, so the prepared table serves only this same
    // selection object.
    preparedFor_ = &Selected;
    tableReady_ = program_ && table_.Make(*program_, testP_, testT_, selectedValues_);
}

bool TstShreddingStat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                       int RefIndex, bool Sorted, bool) {
    // Exclude plays no part here; the verdict is the selection's alone.
    if (!testReady_ || testRef_ != RefIndex || testSorted_ != Sorted)
        LoadCompanions(RefIndex, Sorted);
    return Selected.HasLong(1, ValueOf(Comb, testP_, testT_));
}

std::size_t TstShreddingStat::TestCombinations(const TComb* In, std::size_t Count, TComb* Out,
                                               const TStatSelection& Selected, int RefIndex,
                                               bool Sorted, bool Exclude) {
    if (!testReady_ || testRef_ != RefIndex || testSorted_ != Sorted)
        LoadCompanions(RefIndex, Sorted);
    // The fast path needs the program and the prepared selection. A companion change after
    // PrepareTest clears only tableReady_, because selectedValues_ does not depend on p and t.
    if (program_ && preparedFor_ == &Selected) return KeepSelected(In, Count, Out, Exclude);
    int values[LANES];
    std::uint8_t keep[LANES];
    std::size_t kept = 0;
    for (std::size_t begin = 0; begin < Count; begin += LANES) {
        const int lanes = static_cast<int>(std::min<std::size_t>(LANES, Count - begin));
        ValuesOf(In + begin, lanes, testP_, testT_, values);
        for (int l = 0; l < lanes; ++l)
            keep[l] = Selected.HasLong(1, values[l]) != Exclude ? 1 : 0;
        kept += KeepFlagged(In + begin, static_cast<std::size_t>(lanes), Out + kept, keep);
    }
    return kept;
}

// Out must have room for Count combinations; kept counts how many have been written so far.
std::size_t TstShreddingStat::KeepSelected(const TComb* In, std::size_t Count, TComb* Out,
                                           bool Exclude) {
    if (tableReady_) return table_.Keep(In, Count, Out, Exclude);
    double raw[LANES];
    std::size_t kept = 0;
    for (std::size_t begin = 0; begin < Count; begin += LANES) {
        const int lanes = static_cast<int>(std::min<std::size_t>(LANES, Count - begin));
        program_->Eval(In + begin, lanes, testP_, testT_, raw);
        std::uint64_t keep = TShreddingProgram::SelectedDigits(raw, lanes, selectedValues_);
        // Flipping the mask inverts the verdict of each lane.
        if (Exclude) keep = ~keep;
        kept += KeepMarked(In + begin, static_cast<std::size_t>(lanes), Out + kept, keep);
    }
    return kept;
}

// One class entry covers types 1..SHREDDING_FORMULAS. The caption's "%%s" survives type formatting
// as "%s", which Title replaces with the formula.
void RegisterShreddingStats(TStatClassTable& table) {
    table.Add(StatClass<TstShreddingStat>(
        {.Position = 142,
         .Name = "TstShreddingStat",
         .Code = "SHR%d",
         .Caption = PELKO_TRANSLATE_NOOP("StatMethods", "Метод шинковки %0:d: %%s"),
         .Group = sgShredding,
         .Flags = sfOrderSensitive | sfCombinable,
         .TypeRange = &FixedTypes<1, SHREDDING_FORMULAS>,
         .FamilyCode = "SHRx"}));
}

} // namespace pelko
