/*
 * Turns each draw into (value, period) items and filters combinations on them. ComputeForDraw maps
 * each of the six numbers to a value through the TNumberValueMap given at construction, and takes
 * the period from UpdateLastValue. FindNextOccurrence rescans the archive for the next return
 * after exactly a given period. PrepareTest checks each selected (value, period) against the draw
 * the period points back to, and stores the results both as per-value tables and as lane number
 * sets. TestCombination and KeepFourAtATime read those; TPeriodsBatch tries the four-lane pass
 * first and falls back to the generic one.
 */
#include "stats/families/periods.h"

#include "core/format.h"
#include "core/translation.h"
#include "stats/families/families.h"
#include "stats/families/lane_filter.h"
#include "stats/families/stat_keys.h"
#include "stats/stat_list.h"

#include <algorithm>

namespace pelko {

TCustomPeriodsStat::TCustomPeriodsStat(const TStatList& List, int Type, const TNumberValueMap& Map)
    : TCustomStat(List, Type), map_(Map) {}

std::string TCustomPeriodsStat::ValueToText(const TStatDraw& Item) const {
    // Example: key (7, 3) gives "7 x 3"; for channels ValueText makes it "07 x 3".
    return ValueText(Item.Key.K(1)) + Format(" x %d", Item.Key.K(2));
}

std::string TCustomPeriodsStat::ValueText(int Value) const {
    return std::to_string(Value);
}

int TCustomPeriodsStat::ValueOfNumber(int, int Number) const {
    // The base ignores the position and returns only what map_ gives for the number.
    return map_(Number);
}

// Index comes from RefIndex - K2 + 1 in PrepareTest and can fall before the first draw or, with K2
// of 0, past the last; both give false.
bool TCustomPeriodsStat::DrawHasValue(int Index, int Value) const {
    if (Index < 0 || Index >= static_cast<int>(Draws.size()))
        return false; // an all-zero draw holds no value of a lottery number
    // True when any of the draw's six numbers maps to Value.
    return map_.AnyOf(Draws[static_cast<std::size_t>(Index)].Nums, Value);
}

void TCustomPeriodsStat::ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted,
                                        TStatDrawList& Values, TStatWorkArea& Work,
                                        TLastValueArray& LastValues) {
    TCustomStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
    for (int i = 0; i < LOTTO_COUNT; ++i) {
        // Positions are passed as 1..6, and the key holds only the mapped value so that
        // UpdateLastValue tracks the value, not the number.
        const int v = ValueOfNumber(i + 1, CurDraw.Nums[i]);
        Item.Key = WordsKey(static_cast<std::uint16_t>(v));
        // A value met twice in one draw gets period 0 the second time and adds nothing.
        const int period = UpdateLastValue(Item, LastValues);
        if (period > 0)
            AddValue(Values,
                     WordsKey(static_cast<std::uint16_t>(v), static_cast<std::uint16_t>(period)),
                     true);
    }
}

int TCustomPeriodsStat::FindNextOccurrence(const TStatDraw& Item, int FromIndex, bool, int) {
    // An empty archive gives high -1, so every FromIndex returns -1.
    const int high = static_cast<int>(Draws.size()) - 1;
    if (FromIndex > high) return -1;
    // Only two-part keys of value and period can recur; any other key has no next occurrence.
    if (Item.Key.K(3) != 0 || Item.Key.K(4) != 0) return -1;
    const int v = Item.Key.K(1);
    const std::uint16_t target = Item.Key.K(2);
    // A negative FromIndex starts the scan at draw 0.
    const int from = std::max(FromIndex, 0);
    // The period of the first return is measured from the appearance before FromIndex, as
    // the pass over the draws would have it in its last-value list.
    bool seen = false;
    int last = 0;
    // Walks back to the latest appearance before from and stops there; if there is none, seen
    // stays false and the first later appearance only sets the base.
    for (int index = from - 1; index >= 0 && !seen; --index)
        if (DrawHasValue(index, v)) {
            seen = true;
            last = Draws[static_cast<std::size_t>(index)].Number;
        }
    for (int index = from; index <= high; ++index) {
        if (!DrawHasValue(index, v)) continue;
        const int number = Draws[static_cast<std::size_t>(index)].Number;
        // Periods compare draw Numbers, not indices. Example: last at number 100 with target 3
        // returns 103 if the value is there, while an appearance at 102 only moves the base to
        // 102.
        if (seen && number - last > 0 && static_cast<std::uint16_t>(number - last) == target)
            return number;
        // Every appearance becomes the new base, so only periods between consecutive appearances
        // are matched.
        seen = true;
        last = number;
    }
    return -1;
}

void TCustomPeriodsStat::PrepareTest(const TStatSelection& Selected, int RefIndex, bool, bool) {
    // Both tables are cleared each time, so flags from an earlier selection or reference do not
    // carry over.
    keep_.fill(false);
    drop_.fill(false);
    // A value selected with several periods can land in both tables: one period finds it, another
    // misses it.
    for (const TStatDraw& item : Selected.Items()) {
        const int v = item.Key.K(1);
        if (v >= static_cast<int>(keep_.size())) continue; // no lottery number stands for it
        // The combination stands for draw RefIndex + 1; the value came back after K2 draws
        // when it was in draw RefIndex + 1 - K2.
        if (DrawHasValue(RefIndex - item.Key.K(2) + 1, v))
            keep_[static_cast<std::size_t>(v)] = true;
        else
            drop_[static_cast<std::size_t>(v)] = true;
    }
    // Number n is in keepNumbers_ when the value map_ gives for it is flagged in keep_; the same
    // holds for drop.
    keepNumbers_ = TLaneNumberSet::Of([&](int n) { return keep_[static_cast<std::size_t>(map_(n))]; });
    dropNumbers_ = TLaneNumberSet::Of([&](int n) { return drop_[static_cast<std::size_t>(map_(n))]; });
    // The selection's address and the reference index are remembered; both test paths prepare
    // again only when either differs.
    prepared_ = &Selected;
    preparedRef_ = RefIndex;
}

bool TCustomPeriodsStat::TestCombination(const TComb& Comb, const TStatSelection& Selected,
                                         int RefIndex, bool Sorted, bool Exclude) {
    if (prepared_ != &Selected || preparedRef_ != RefIndex)
        PrepareTest(Selected, RefIndex, Sorted, Exclude);
    // With Exclude the drop table is read; a combination passes as soon as one of its numbers maps
    // to a flagged value.
    const std::array<bool, 256>& passes = Exclude ? drop_ : keep_;
    for (const std::uint8_t n : Comb)
        if (passes[static_cast<std::size_t>(map_(n))]) return true;
    return false;
}

bool TCustomPeriodsStat::KeepFourAtATime(const TComb* In, std::size_t Count, TComb* Out,
                                         const TStatSelection& Selected, int RefIndex, bool Sorted,
                                         bool Exclude, std::size_t& kept) {
    if (prepared_ != &Selected || preparedRef_ != RefIndex)
        PrepareTest(Selected, RefIndex, Sorted, Exclude);
    // The lanes are built on each call from the set matching Exclude and pass a combination at a
    // count above 0; when Keep returns false, the caller judges the batch.
    TLaneFilter<TLaneSetCount> lanes({Exclude ? dropNumbers_ : keepNumbers_});
    lanes.Prepare([](int count) { return count > 0; });
    return lanes.Keep(In, Count, Out, Exclude, kept);
}

namespace {

// The filter pass of a periods class: four at a time where it can.
template <class T>
class TPeriodsBatch : public TStatBatch<T, TCustomPeriodsStat> {
  public:
    using TStatBatch<T, TCustomPeriodsStat>::TStatBatch;
    std::size_t TestCombinations(const TComb* In, std::size_t Count, TComb* Out, const TStatSelection& Selected,
                                 int RefIndex, bool Sorted, bool Exclude) override {
        std::size_t kept = 0;
        // True means the kept combinations and their count are already written.
        if (this->KeepFourAtATime(In, Count, Out, Selected, RefIndex, Sorted, Exclude, kept))
            return kept;
        return TStatBatch<T, TCustomPeriodsStat>::TestCombinations(In, Count, Out, Selected, RefIndex, Sorted,
                                                                   Exclude);
    }
};

class TstNumPeriods final : public TPeriodsBatch<TstNumPeriods> {
  public:
    // Numbers stand for themselves as values.
    TstNumPeriods(const TStatList& List, int Type)
        : TPeriodsBatch<TstNumPeriods>(List, Type, TNumberValueMap::Numbers()) {}
};

class TstChnPeriods final : public TPeriodsBatch<TstChnPeriods> {
  public:
    // The base gets the channel size straight from List.Config because the ChannelSize member is
    // initialized only after the base.
    TstChnPeriods(const TStatList& List, int Type)
        : TPeriodsBatch<TstChnPeriods>(
              List, Type, TNumberValueMap::Channels(List.Config.ChannelSize)),
          ChannelSize(List.Config.ChannelSize) {}

    const int ChannelSize;

  protected:
    // Channels show as two digits, e.g. 7 as "07".
    std::string ValueText(int Value) const override { return Format("%.2d", Value); }
};

class TstSgmPeriods final : public TPeriodsBatch<TstSgmPeriods> {
  public:
    TstSgmPeriods(const TStatList& List, int Type)
        : TPeriodsBatch<TstSgmPeriods>(
              List, Type, TNumberValueMap::Segments(List.Config.Segments)) {}
};

// Shared registration for the three period classes: group sgPeriods, flag sfPeriodic, ScalarValues
// off.
template <class T>
TStatClassInfo PeriodsClass(int position, const char* name, const char* code, const char* caption) {
    return StatClass<T>({.Position = position,
                         .Name = name,
                         .Code = code,
                         .Caption = caption,
                         .Group = sgPeriods,
                         .Flags = sfPeriodic,
                         .ScalarValues = false});
}

} // namespace

// Positions 113 to 115 place the three classes in the stat table.
void RegisterPeriodStats(TStatClassTable& table) {
    table.Add(PeriodsClass<TstNumPeriods>(
        113, "TstNumPeriods", "PRDV",
        PELKO_TRANSLATE_NOOP("StatMethods", "Периоды повторения чисел")));
    table.Add(PeriodsClass<TstChnPeriods>(
        114, "TstChnPeriods", "PRDC",
        PELKO_TRANSLATE_NOOP("StatMethods", "Периоды повторения каналов")));
    table.Add(PeriodsClass<TstSgmPeriods>(
        115, "TstSgmPeriods", "PRDG",
        PELKO_TRANSLATE_NOOP("StatMethods", "Периоды повторения сегментов")));
}

} // namespace pelko
