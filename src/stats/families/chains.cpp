/*
 * Chain statistics record, for each draw, what followed earlier draws that agree with the
 * reference draws. Each key has two or three words: the earlier value or values, then the current
 * one. A number becomes a value through V or the class's map_, which holds plain numbers, channels
 * of the configured size or configured segments. ComputeForDraw loads the one or two preceding
 * draws with LoadDraw and adds a key only when they match RefDraw (and, for three-draw classes,
 * the draw before LastIndex) under the class's rule: any held value, equal positions, the one
 * position set by Type, or equal counts in channel or segment Type. Filtering looks only at the
 * last word, either one combination at a time in TestCombination or four at a time through the
 * lane filter, using a per-pass table that PrepareTest builds; RegisterChainStats adds the 23
 * classes at table rows 116 to 138.
 */
#include "stats/families/chains.h"

#include "core/format.h"
#include "core/record_helpers.h"
#include "core/translation.h"
#include "stats/families/families.h"
#include "stats/families/lane_filter.h"
#include "stats/families/stat_keys.h"
#include "stats/stat_list.h"

#include <algorithm>

namespace pelko {

// ---- bases ----

TCustomChainStat::TCustomChainStat(const TStatList& List, int Type, const TNumberValueMap& Map)
    : TCustomStat(List, Type), map_(Map) {}

// The text of one key word. The base writes plain decimal and the channel classes override it, so
// TwoDrawText and ThreeDrawText format every word the same way.
std::string TCustomChainStat::WordText(int Word) const {
    return std::to_string(Word);
}

// Two-draw keys read from-value K1, then target K2; for example, words 12 and 30 give "12 -> 30".
std::string TCustomChainStat::TwoDrawText(const TStatDraw& Item) const {
    return WordText(Item.Key.K(1)) + " -> " + WordText(Item.Key.K(2));
}

// Three-draw keys give the value two draws back, then the value one draw back, then the target;
// for example, 5, 12 and 30 give "5-12 -> 30".
std::string TCustomChainStat::ThreeDrawText(const TStatDraw& Item) const {
    return WordText(Item.Key.K(1)) + "-" + WordText(Item.Key.K(2)) + " -> " +
           WordText(Item.Key.K(3));
}

// Checks only key word `word`, the target word of the chain (2 or 3). Each number of the
// combination goes through map_ and is looked up among the selected words at that position, so the
// earlier words of a selected key play no part. Returns false when no number matches.
bool TCustomChainStat::AnyTargetSelected(const TComb& Comb, const TStatSelection& Selected,
                                         int word) const {
    for (const std::uint8_t n : Comb)
        if (Selected.HasWord(word, static_cast<std::uint16_t>(map_(n)))) return true;
    return false;
}

// Plain numbers: map_ is TNumberValueMap::Numbers().
TCustomChainValues2Stat::TCustomChainValues2Stat(const TStatList& List, int Type)
    : TCustomChainStat(List, Type, TNumberValueMap::Numbers()) {}

// Two-draw chain, so the target is word 2. The reference index, Sorted and Exclude are unused
// because the target does not depend on them.
bool TCustomChainValues2Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                              int, bool, bool) {
    return AnyTargetSelected(Comb, Selected, 2);
}

TCustomChainValues3Stat::TCustomChainValues3Stat(const TStatList& List, int Type)
    : TCustomChainStat(List, Type, TNumberValueMap::Numbers()) {}

// Three-draw chain, so the target sits in word 3.
bool TCustomChainValues3Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                              int, bool, bool) {
    return AnyTargetSelected(Comb, Selected, 3);
}

// map_ and ChannelSize are both read from the list's config once, at construction.
TCustomChainChannelsStat::TCustomChainChannelsStat(const TStatList& List, int Type)
    : TCustomChainStat(List, Type, TNumberValueMap::Channels(List.Config.ChannelSize)),
      ChannelSize(List.Config.ChannelSize) {}

// Channel words print with at least two digits (Format "%.2d" turns 7 into "07"), unlike the
// decimal base.
std::string TCustomChainChannels2Stat::WordText(int Word) const {
    return Format("%.2d", Word);
}

// The same word-2 target test as the number chains, with map_ giving channels.
bool TCustomChainChannels2Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                                int, bool, bool) {
    return AnyTargetSelected(Comb, Selected, 2);
}

std::string TCustomChainChannels3Stat::WordText(int Word) const {
    return Format("%.2d", Word);
}

// Word 3 is the target of a three-draw channel chain.
bool TCustomChainChannels3Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                                int, bool, bool) {
    return AnyTargetSelected(Comb, Selected, 3);
}

// Segments are read from the list's config at construction and feed both map_ and the Segments
// field.
TCustomChainSegmentsStat::TCustomChainSegmentsStat(const TStatList& List, int Type)
    : TCustomChainStat(List, Type, TNumberValueMap::Segments(List.Config.Segments)),
      Segments(List.Config.Segments) {}

// The target of a two-draw segment chain is word 2.
bool TCustomChainSegments2Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                                int, bool, bool) {
    return AnyTargetSelected(Comb, Selected, 2);
}

// The target of a three-draw segment chain is word 3.
bool TCustomChainSegments3Stat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                                int, bool, bool) {
    return AnyTargetSelected(Comb, Selected, 3);
}

// ---- inside channels ----

std::string TCustomChainChannels2Inside::ValueToText(const TStatDraw& Item) const {
    // Mode 3 prints the bare words without the parent's formatting; every other mode keeps the
    // parent's text.
    if (InsideMode() == 3) // a count, not a number
        return Format("%d -> %d", Item.Key.K(1), Item.Key.K(2));
    return TCustomChainChannels2Stat::ValueToText(Item);
}

// After the base prepares Item, this takes each number r of the draw before DrawIndex that the
// reference draw also holds, then looks for current numbers x with V(x) equal to V(r). Mode 0 adds
// (r, x) for each such x, plus (r, 0) when there is none. Mode 1 adds only the (r, x) keys, mode 2
// only (r, 0), and mode 3 adds (r, count): two matches give (r, 2) and none gives (r, 0).
void TCustomChainChannels2Inside::ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted,
                                                 TStatDrawList& Values, TStatWorkArea& Work,
                                                 TLastValueArray& LastValues) {
    TCustomChainChannels2Stat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work,
                                              LastValues);
    TDrawData prev1;
    // Loaded unsorted whatever Sorted is, since only membership and V values are compared.
    // LoadDraw zeroes a draw outside the archive, so Number 0 at the first draw means there is no
    // predecessor and nothing is added.
    LoadDraw(DrawIndex - 1, prev1, false);
    if (prev1.Number <= 0) return;
    const int mode = InsideMode();
    for (const std::uint8_t r : prev1.Nums) {
        if (!DrawHasNumber(r, RefDraw)) continue;
        int target = 0;
        for (const std::uint8_t x : CurDraw.Nums) {
            if (V(x) != V(r)) continue;
            if (mode == 3) {
                ++target;
            } else {
                // target keeps the last match; after the loop, only whether it is zero matters.
                target = x;
                if (mode != 2) AddValue(Values, WordsKey(r, static_cast<std::uint16_t>(x)), true);
            }
        }
        // Mode 3 always adds its count, even 0. Modes 0 and 2 add (r, 0) when no current number
        // shared V(r), and mode 1 never adds it.
        if (mode == 3 || (target == 0 && mode != 1))
            AddValue(Values, WordsKey(r, static_cast<std::uint16_t>(target)), true);
    }
}

// Builds passes_, indexed by number, for the filter. Each selected key counts only if its first
// word r is a number of draw RefIndex. In that case, mode 3 or a zero target marks every number
// 1..LOTTO_MAX with V equal to V(r); otherwise only the target number itself is marked. Keys whose
// first word is above 255, or whose target lies beyond the table, are skipped.
void TCustomChainChannels2Inside::PrepareTest(const TStatSelection& Selected, int RefIndex, bool,
                                              bool) {
    // Cleared first so that marks from an earlier selection or reference do not carry over.
    passes_.fill(false);
    TDrawData ref;
    LoadDraw(RefIndex, ref, false);
    const bool anyInChannel = InsideMode() == 3;
    for (const TStatDraw& item : Selected.Items()) {
        const int r = item.Key.K(1);
        if (r > 255 || !DrawHasNumber(r, ref)) continue;
        const int target = item.Key.K(2);
        if (anyInChannel || target == 0) {
            for (int n = 1; n <= LOTTO_MAX; ++n)
                if (V(n) == V(r)) passes_[static_cast<std::size_t>(n)] = true;
        } else if (target < static_cast<int>(passes_.size())) {
            passes_[static_cast<std::size_t>(target)] = true;
        }
    }
    // Storing the selection's address and RefIndex lets TestCombination notice a call for a
    // different pair that had no PrepareTest.
    prepared_ = &Selected;
    preparedRef_ = RefIndex;
}

// True when any of the combination's six numbers is marked in passes_. The table is rebuilt first
// when the selection object or RefIndex differs from the last PrepareTest. The caller handles
// Exclude by comparing the result with it.
bool TCustomChainChannels2Inside::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                                  int RefIndex, bool Sorted, bool Exclude) {
    if (prepared_ != &Selected || preparedRef_ != RefIndex)
        PrepareTest(Selected, RefIndex, Sorted, Exclude);
    for (const std::uint8_t n : Comb)
        if (passes_[n]) return true;
    return false;
}

namespace {

// ---- transitions of values ----

enum class TChainRule {
    All,            // every from-value of Prev1 that Ref1 holds, to every value of Cur
    EqualPositions, // positions where the earlier draws agree with the reference draws
    OnePosition,    // the same at position Type only
};

// A chain kind whose filter passes go four combinations at a time: some number of the
// combination stands for a selected target (key word DRAWS).
template <class Base> class TChainTargets : public Base {
  public:
    using Base::Base;
    // After the base's preparation, collects into targets_ the numbers whose V value appears as
    // word DRAWS (the target word) of a selected key. That set is what the four-lane filter pass
    // tests combinations against.
    void PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted,
                     bool Exclude) override {
        Base::PrepareTest(Selected, RefIndex, Sorted, Exclude);
        targets_ = NumbersWithWordSelected(Selected, Base::DRAWS, [this](int n) { return this->V(n); });
    }
    // The selection's measure for the lane filter is the target set from the last PrepareTest, so
    // PrepareTest must run before a lane pass.
    TLaneSetCount LaneMeasureOfSelection() const { return {targets_}; }

  private:
    TLaneNumberSet targets_;
};

// TStatBatch gives the non-virtual one-by-one loops, TChainTargets supplies the target set, and
// TLaneFiltered runs four combinations at a time with AnyInSet over that set.
template <class T, class Base>
using TChainTargetLanes =
    TLaneFiltered<TStatBatch<T, TChainTargets<Base>>, TLaneSetCount, &AnyInSet>;

// Value transitions for number, channel and segment chains. Rule picks which earlier values are
// compared with the reference draws, and Base::DRAWS whether a key has two or three words.
template <class Base, TChainRule Rule>
class TChainTransitions final : public TChainTargetLanes<TChainTransitions<Base, Rule>, Base> {
  public:
    TChainTransitions(const TStatList& List, int Type)
        : TChainTargetLanes<TChainTransitions<Base, Rule>, Base>(List, Type) {}

    // Adds nothing for the first draw, or the first two for three-draw chains, because LoadDraw
    // leaves their missing predecessors zeroed.
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        Base::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        TDrawData prev1, prev2, ref2;
        // Sorted is passed through, so position i means the same in every draw being compared.
        this->LoadDraw(DrawIndex - 1, prev1, Sorted);
        if (prev1.Number <= 0) return;
        if constexpr (Base::DRAWS == 3) {
            this->LoadDraw(DrawIndex - 2, prev2, Sorted);
            if (prev2.Number <= 0) return;
            // The second reference draw is the one before LastIndex; it is compared position by
            // position with the draw two before DrawIndex.
            this->LoadDraw(LastIndex - 1, ref2, Sorted);
        }
        const TDrawData& cur = this->CurDraw;
        const TDrawData& ref1 = this->RefDraw;
        // Rule All: each number of Prev1 whose V value Ref1 holds anywhere yields six keys, one
        // per number of Cur, so two such numbers give twelve adds.
        if constexpr (Rule == TChainRule::All) {
            static_assert(Base::DRAWS == 2, "transitions without position are two-draw chains");
            for (const std::uint8_t from : prev1.Nums) {
                const int a = this->V(from);
                if (!InDraw(ref1, a)) continue;
                // A from-value held twice by Prev1 adds its transitions twice.
                for (const std::uint8_t to : cur.Nums)
                    this->AddValue(Values,
                                   WordsKey(static_cast<std::uint16_t>(a),
                                            static_cast<std::uint16_t>(this->V(to))),
                                   true);
            }
        } else {
            // EqualPositions scans all six positions. OnePosition checks only position StatType,
            // clamped to 1..6, so type 3 checks index 2.
            int first = 0, last = LOTTO_COUNT - 1;
            if constexpr (Rule == TChainRule::OnePosition)
                first = last = std::clamp(static_cast<int>(this->StatType), 1, LOTTO_COUNT) - 1;
            for (int i = first; i <= last; ++i) {
                const int p1 = this->V(prev1.Nums[i]);
                // A position counts only when the earlier draw agrees with the reference draw
                // there. Three-draw chains also need the draw before it to agree with ref2.
                if (p1 != this->V(ref1.Nums[i])) continue;
                const auto c = static_cast<std::uint16_t>(this->V(cur.Nums[i]));
                if constexpr (Base::DRAWS == 2) {
                    this->AddValue(Values, WordsKey(static_cast<std::uint16_t>(p1), c), true);
                } else {
                    const int p2 = this->V(prev2.Nums[i]);
                    if (p2 != this->V(ref2.Nums[i])) continue;
                    this->AddValue(
                        Values,
                        WordsKey(static_cast<std::uint16_t>(p2), static_cast<std::uint16_t>(p1), c),
                        true);
                }
            }
        }
    }

  private:
    // Whether any number of the draw has V equal to value, so Ref1 is compared as a set.
    bool InDraw(const TDrawData& draw, int value) const {
        for (const std::uint8_t n : draw.Nums)
            if (this->V(n) == value) return true;
        return false;
    }
};

// ---- counts of numbers in channel (segment) Type ----

// A kind whose four-lane passes count the numbers standing for value Type.
template <class KindBase> class TCountedKind : public KindBase {
  public:
    using KindBase::KindBase;
    // The lane measure is the set of numbers whose V equals StatType, which lets a four-lane pass
    // count such numbers in each combination.
    TLaneSetCount LaneMeasure() const {
        return {TLaneNumberSet::Of([&](int n) { return this->V(n) == this->StatType; })};
    }
};

// Filters four combinations at a time by that count, checked against the selected word Draws
// through WordOfSelected.
template <class T, class KindBase, int Draws>
using TChainCountLanes =
    TLaneFiltered<TStatBatch<T, TCountedKind<KindBase>>, TLaneSetCount, &WordOfSelected<Draws>>;

// Chains of counts: how many numbers of a draw map_ sends to value Type, from the earlier draw or
// draws to the current one. A key is kept only when the earlier counts equal the reference draws'
// counts.
template <class KindBase, int Draws>
class TChainCounts final : public TChainCountLanes<TChainCounts<KindBase, Draws>, KindBase, Draws> {
  public:
    static constexpr int DRAWS = Draws;
    TChainCounts(const TStatList& List, int Type)
        : TChainCountLanes<TChainCounts<KindBase, Draws>, KindBase, Draws>(List, Type) {}

    std::string ValueToText(const TStatDraw& Item) const override {
        return Draws == 2 ? this->TwoDrawText(Item) : this->ThreeDrawText(Item);
    }
    // The newest counts followed by every possible next count (channels) or by 0 (segments).
    void FillAllValues(int LastIndex, TStatDrawList& Values) override {
        KindBase::FillAllValues(LastIndex, Values);
        // For example, a two-draw class whose newest draw holds 2 such numbers, with CountFillMax
        // 6, pre-fills (2,0) through (2,6). Three-draw keys put the count of the draw before it
        // first.
        const auto last = static_cast<std::uint16_t>(CountInDraw(LastIndex));
        const auto before = static_cast<std::uint16_t>(CountInDraw(LastIndex - 1));
        for (int next = 0; next <= this->CountFillMax(); ++next) {
            const auto c = static_cast<std::uint16_t>(next);
            this->FillValue(Values, Draws == 2 ? WordsKey(last, c) : WordsKey(before, last, c));
        }
    }
    void ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted, TStatDrawList& Values,
                        TStatWorkArea& Work, TLastValueArray& LastValues) override {
        KindBase::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
        TDrawData prev1, prev2;
        // Counts ignore order, so the draws load unsorted.
        this->LoadDraw(DrawIndex - 1, prev1, false);
        if (prev1.Number <= 0) return;
        const int p1 = Count(prev1.Nums);
        // The earlier count must match RefDraw's count: prev 2, ref 2 and current 1 add (2,1),
        // while prev 3 adds nothing.
        if (p1 != Count(this->RefDraw.Nums)) return;
        const auto c = static_cast<std::uint16_t>(Count(this->CurDraw.Nums));
        if constexpr (Draws == 2) {
            this->AddValue(Values, WordsKey(static_cast<std::uint16_t>(p1), c), true);
        } else {
            this->LoadDraw(DrawIndex - 2, prev2, false);
            if (prev2.Number <= 0) return;
            const int p2 = Count(prev2.Nums);
            // For three draws, the draw two back must also match the count of the draw before
            // LastIndex.
            if (p2 != CountInDraw(LastIndex - 1)) return;
            this->AddValue(
                Values, WordsKey(static_cast<std::uint16_t>(p2), static_cast<std::uint16_t>(p1), c),
                true);
        }
    }
    // A combination passes when its own count in Type is a selected target, meaning word Draws.
    bool TestCombination(const TComb& Comb, const TStatSelection& Selected, int, bool,
                         bool) override {
        return Selected.HasWord(Draws, static_cast<std::uint16_t>(Count(Comb.N)));
    }

  private:
    int Count(const std::uint8_t* nums) const { return this->map_.CountOf(nums, this->StatType); }
    // Loads draw index unsorted and counts it; FillAllValues uses it for the newest draws, and
    // ComputeForDraw for the second reference.
    int CountInDraw(int index) const {
        TDrawData draw;
        this->LoadDraw(index, draw, false);
        return Count(draw.Nums);
    }
};

// Mode picks what TCustomChainChannels2Inside records: 0 all same-V successors plus a zero word
// when there are none, 1 successors only, 2 the zero word only, 3 the number of successors. The
// four aliases below bind 0 to 3.
template <int Mode>
class TChainInside final : public TLaneFiltered<TStatBatch<TChainInside<Mode>, TCustomChainChannels2Inside>,
                                                TLaneSetCount, &AnyInSet> {
  public:
    using TLaneFiltered<TStatBatch<TChainInside<Mode>, TCustomChainChannels2Inside>, TLaneSetCount,
                        &AnyInSet>::TLaneFiltered;
    int InsideMode() const override { return Mode; }
};

using TstChain2DrawsAll = TChainTransitions<TCustomChainValues2Stat, TChainRule::All>;
using TstChain2DrawsPos = TChainTransitions<TCustomChainValues2Stat, TChainRule::EqualPositions>;
using TstChain2Pos = TChainTransitions<TCustomChainValues2Stat, TChainRule::OnePosition>;
using TstChain3DrawsPos = TChainTransitions<TCustomChainValues3Stat, TChainRule::EqualPositions>;
using TstChain3Pos = TChainTransitions<TCustomChainValues3Stat, TChainRule::OnePosition>;
using TstChain2ChannelsAll = TChainTransitions<TCustomChainChannels2Stat, TChainRule::All>;
using TstChain2ChannelsPos =
    TChainTransitions<TCustomChainChannels2Stat, TChainRule::EqualPositions>;
using TstChain2Channel = TChainTransitions<TCustomChainChannels2Stat, TChainRule::OnePosition>;
using TstChain3ChannelsPos =
    TChainTransitions<TCustomChainChannels3Stat, TChainRule::EqualPositions>;
using TstChain3Channel = TChainTransitions<TCustomChainChannels3Stat, TChainRule::OnePosition>;
using TstChain2CnlCnt = TChainCounts<TCustomChainChannelsStat, 2>;
using TstChain3CnlCnt = TChainCounts<TCustomChainChannelsStat, 3>;
using TstChainChannels2InsideAll = TChainInside<0>;
using TstChainChannels2InsideSuc = TChainInside<1>;
using TstChainChannels2InsideBad = TChainInside<2>;
using TstChainChannels2InsideCnt = TChainInside<3>;
using TstChain2SegmentsAll = TChainTransitions<TCustomChainSegments2Stat, TChainRule::All>;
using TstChain2SegmentsPos =
    TChainTransitions<TCustomChainSegments2Stat, TChainRule::EqualPositions>;
using TstChain2Segment = TChainTransitions<TCustomChainSegments2Stat, TChainRule::OnePosition>;
using TstChain3SegmentsPos =
    TChainTransitions<TCustomChainSegments3Stat, TChainRule::EqualPositions>;
using TstChain3Segment = TChainTransitions<TCustomChainSegments3Stat, TChainRule::OnePosition>;
using TstChain2SgmCnt = TChainCounts<TCustomChainSegmentsStat, 2>;
using TstChain3SgmCnt = TChainCounts<TCustomChainSegmentsStat, 3>;

// Order sensitive classes compare positions; the others see the numbers as a set.
template <class T>
TStatClassInfo ChainClass(int position, const char* name, const char* code, const char* caption,
                          TStatFlags order = sfOrderSensitive, TTypeRangeFn types = nullptr,
                          const char* familyCode = "") {
    // Every chain class is in group sgChains and carries sfReferenceDraw on top of the order flag.
    // ScalarValues is false because each key holds two or three words rather than one plain
    // integer.
    return StatClass<T>({.Position = position,
                         .Name = name,
                         .Code = code,
                         .Caption = caption,
                         .Group = sgChains,
                         .Flags = static_cast<TStatFlags>(order | sfReferenceDraw),
                         .TypeRange = types,
                         .FamilyCode = familyCode,
                         .ScalarValues = false});
}

// No order flag: the class sees the numbers as a set.
constexpr TStatFlags kSetOfNumbers = 0;
// Types 1..LOTTO_COUNT, one per position; OnePosition chains take their position from StatType.
constexpr TTypeRangeFn kPositions = &FixedTypes<1, LOTTO_COUNT>;

} // namespace

// Rows 116 to 138 of the class table, one per class. Codes and captions with %d take their type
// from the TypeRange (positions, channels or segments), and each such class shares the family code
// given last, such as "SDNx".
void RegisterChainStats(TStatClassTable& table) {
    table.Add(ChainClass<TstChain2DrawsAll>(
        116, "TstChain2DrawsAll", "SDV2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел между 2 тиражами без учета позиции"),
        kSetOfNumbers));
    table.Add(ChainClass<TstChain2DrawsPos>(
        117, "TstChain2DrawsPos", "SDP2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел между 2 тиражами с учетом позиции")));
    table.Add(ChainClass<TstChain2Pos>(
        118, "TstChain2Pos", "SDN%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел между 2 тиражами в %d позиции"),
        sfOrderSensitive, kPositions, "SDNx"));
    table.Add(ChainClass<TstChain3DrawsPos>(
        119, "TstChain3DrawsPos", "SDP3",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел между 3 тиражами с учетом позиции")));
    table.Add(ChainClass<TstChain3Pos>(
        120, "TstChain3Pos", "SDM%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел между 3 тиражами в %d позиции"),
        sfOrderSensitive, kPositions, "SDMx"));
    table.Add(ChainClass<TstChain2ChannelsAll>(
        121, "TstChain2ChannelsAll", "SCV2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы каналов между 2 тиражами без учета позиции"),
        kSetOfNumbers));
    table.Add(ChainClass<TstChain2ChannelsPos>(
        122, "TstChain2ChannelsPos", "SCP2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы каналов между 2 тиражами с учетом позиции")));
    table.Add(ChainClass<TstChain2Channel>(
        123, "TstChain2Channel", "SCN%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы каналов между 2 тиражами в %d позиции"),
        sfOrderSensitive, kPositions, "SCNx"));
    table.Add(ChainClass<TstChain3ChannelsPos>(
        124, "TstChain3ChannelsPos", "SCP3",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы каналов между 3 тиражами с учетом позиции")));
    table.Add(ChainClass<TstChain3Channel>(
        125, "TstChain3Channel", "SCM%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы каналов между 3 тиражами в %d позиции"),
        sfOrderSensitive, kPositions, "SCMx"));
    // Count chains take their types from ChannelTypes and see the numbers as a set.
    table.Add(ChainClass<TstChain2CnlCnt>(
        126, "TstChain2CnlCnt", "SC2C%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы кол-ва чисел в %d канале между 2 тиражами"),
        kSetOfNumbers, &ChannelTypes, "SC2Cx"));
    table.Add(ChainClass<TstChain3CnlCnt>(
        127, "TstChain3CnlCnt", "SC3C%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы кол-ва чисел в %d канале между 3 тиражами"),
        kSetOfNumbers, &ChannelTypes, "SC3Cx"));
    // The four inside-channel classes differ only in Mode, 0 to 3.
    table.Add(ChainClass<TstChainChannels2InsideAll>(
        128, "TstChainChannels2InsideAll", "SDA2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел в пределах каналов (все)"),
        kSetOfNumbers));
    table.Add(ChainClass<TstChainChannels2InsideSuc>(
        129, "TstChainChannels2InsideSuc", "SDG2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел в пределах каналов (N-M, удачные)"),
        kSetOfNumbers));
    table.Add(ChainClass<TstChainChannels2InsideBad>(
        130, "TstChainChannels2InsideBad", "SDZ2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел в пределах каналов (N-0, не удачные)"),
        kSetOfNumbers));
    table.Add(ChainClass<TstChainChannels2InsideCnt>(
        131, "TstChainChannels2InsideCnt", "SDC2",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы чисел в пределах каналов (количество)"),
        kSetOfNumbers));
    // The segment rows repeat the channel rows, with map_ built from the configured segments.
    table.Add(ChainClass<TstChain2SegmentsAll>(
        132, "TstChain2SegmentsAll", "SSV2",
        PELKO_TRANSLATE_NOOP("StatMethods",
                             "Переходы сегментов между 2 тиражами без учета позиции"),
        kSetOfNumbers));
    table.Add(ChainClass<TstChain2SegmentsPos>(
        133, "TstChain2SegmentsPos", "SSP2",
        PELKO_TRANSLATE_NOOP("StatMethods",
                             "Переходы сегментов между 2 тиражами с учетом позиции")));
    table.Add(ChainClass<TstChain2Segment>(
        134, "TstChain2Segment", "SSN%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы сегментов между 2 тиражами в %d позиции"),
        sfOrderSensitive, kPositions, "SSNx"));
    table.Add(ChainClass<TstChain3SegmentsPos>(
        135, "TstChain3SegmentsPos", "SSP3",
        PELKO_TRANSLATE_NOOP("StatMethods",
                             "Переходы сегментов между 3 тиражами с учетом позиции")));
    table.Add(ChainClass<TstChain3Segment>(
        136, "TstChain3Segment", "SSM%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы сегментов между 3 тиражами в %d позиции"),
        sfOrderSensitive, kPositions, "SSMx"));
    // Segment count chains take their types from SegmentTypes.
    table.Add(ChainClass<TstChain2SgmCnt>(
        137, "TstChain2SgmCnt", "SS2C%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы кол-ва чисел в %d сегменте между 2 тиражами"),
        kSetOfNumbers, &SegmentTypes, "SS2Cx"));
    table.Add(ChainClass<TstChain3SgmCnt>(
        138, "TstChain3SgmCnt", "SS3C%d",
        PELKO_TRANSLATE_NOOP("StatMethods", "Переходы кол-ва чисел в %d сегменте между 3 тиражами"),
        kSetOfNumbers, &SegmentTypes, "SS3Cx"));
}

} // namespace pelko
