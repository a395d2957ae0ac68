/*
 * Counts runs of consecutive draws in which a value (a number, or the channel or segment a number
 * maps to) keeps appearing when Mode is true, or keeps missing when Mode is false. ComputeForDraw
 * carries each value's open run in the caller's work area from draw to draw. It records a run as a
 * (value, length) key when the run ends, or when it is still open at the last draw, and only for
 * values of the reference draw. FindNextOccurrence repeats that bookkeeping for one value.
 * PrepareTest and TestCombination filter combinations by the selected values alone.
 */
#include "stats/families/serial.h"

#include "core/format.h"
#include "core/translation.h"
#include "stats/families/families.h"
#include "stats/families/lane_filter.h"
#include "stats/families/stat_keys.h"
#include "stats/stat_list.h"

#include <algorithm>

namespace pelko {

// MinValue is raised to at least 1 and MaxValue lowered to at most LOTTO_MAX, so every shift by a
// value in ComputeForDraw stays inside the 64-bit masks.
TCustomSerialStat::TCustomSerialStat(const TStatList& List, int Type, bool Mode_,
                                     const TNumberValueMap& Map, TTypeRange Range)
    : TCustomStat(List, Type), Mode(Mode_),
      // The work area holds one entry per value 1..45.
      MinValue(std::max(Range.Min, 1)), MaxValue(std::min(Range.Max, LOTTO_MAX)), map_(Map) {}

// With value 7 and run 3 this gives "7 x 3"; the channel subclass's ValueText makes it "07 x 3".
std::string TCustomSerialStat::ValueToText(const TStatDraw& Item) const {
    return ValueText(Item.Key.K(1)) + Format(" x %d", Item.Key.K(2));
}

std::string TCustomSerialStat::ValueText(int Value) const {
    return std::to_string(Value);
}

int TCustomSerialStat::ValueOfNumber(int, int Number) const {
    return map_(Number);
}

bool TCustomSerialStat::InRefDraw(int Value) const {
    return map_.AnyOf(RefDraw.Nums, Value);
}

// The run's last draw serves as both LastDraw and PrevDraw, and the key packs the value and the
// length into two 16-bit words.
void TCustomSerialStat::AddRun(TStatDrawList& Values, int Value, const TStatWorkEntry& Run) {
    Item.LastDraw = Run.RunDraw;
    Item.PrevDraw = Run.RunDraw;
    Item.LastAge = Run.RunAge;
    Item.Count = 1;
    AddValue(Values,
             WordsKey(static_cast<std::uint16_t>(Value), static_cast<std::uint16_t>(Run.RunLength)),
             true);
}

// Values are walked in the order MinValue..MaxValue. Example in group mode: value 7 is present at
// draw indices 3, 4 and 5 and absent at 6. RunLength goes 1, 2, 3. At index 6 a run of length 3
// ending at draw 5 is recorded, with age LastIndex - 5 + 1, and the entry is then cleared.
void TCustomSerialStat::ComputeForDraw(int DrawIndex, int LastIndex, bool Sorted,
                                       TStatDrawList& Values, TStatWorkArea& Work,
                                       TLastValueArray& LastValues) {
    TCustomStat::ComputeForDraw(DrawIndex, LastIndex, Sorted, Values, Work, LastValues);
    const std::uint64_t present = map_.MaskOf(CurDraw.Nums);
    const std::uint64_t inRef = map_.MaskOf(RefDraw.Nums);
    for (int v = MinValue; v <= MaxValue; ++v) {
        TStatWorkEntry& run = Work[v];
        // A value counts when its presence bit equals Mode: presence extends a group, absence
        // extends a pause.
        const bool counting = (((present >> v) & 1u) != 0) == Mode;
        const bool recorded = ((inRef >> v) & 1u) != 0;
        if (counting) {
            ++run.RunLength;
            run.RunDraw = CurDraw.Number;
            // The newest draw has age 1, the one before it age 2.
            run.RunAge = LastIndex - DrawIndex + 1;
            // A run still open at the newest draw counts with its length so far.
            if (DrawIndex == LastIndex && recorded) AddRun(Values, v, run);
        } else {
            if (run.RunLength > 0 && recorded) AddRun(Values, v, run);
            // Clearing the whole entry makes the next run start from length 0 and drop the old
            // draw and age.
            run = TStatWorkEntry{};
        }
    }
}

// Returns the number of the draw ending the first run of exactly K2 draws for value K1 from
// FromIndex on, or -1. Keys with K3 or K4 set, values outside the range, and values absent from
// the reference draw never match.
int TCustomSerialStat::FindNextOccurrence(const TStatDraw& Item, int FromIndex, bool Sorted,
                                          int RefIndex) {
    const int high = static_cast<int>(Draws.size()) - 1;
    if (FromIndex > high) return -1;
    const int v = Item.Key.K(1);
    const std::uint16_t target = Item.Key.K(2);
    if (v < MinValue || v > MaxValue || Item.Key.K(3) != 0 || Item.Key.K(4) != 0) return -1;
    TDrawData ref;
    LoadDraw(RefIndex, ref, Sorted);
    if (!map_.AnyOf(ref.Nums, v))
        return -1; // runs are recorded only for values of the reference draw
    // The same run bookkeeping as ComputeForDraw with a work area zeroed at FromIndex.
    int length = 0;
    int lastDraw = 0;
    for (int index = std::max(FromIndex, 0); index <= high; ++index) {
        const TDrawData& draw = Draws[static_cast<std::size_t>(index)];
        // The same test as the bit test in ComputeForDraw: membership of the value equals Mode.
        if (map_.AnyOf(draw.Nums, v) == Mode) {
            ++length;
            lastDraw = draw.Number;
            // A run that is still open at the reference draw matches by its length so far, as
            // ComputeForDraw records it at the last draw.
            if (index == RefIndex && static_cast<std::uint16_t>(length) == target) return lastDraw;
        } else {
            // Lengths are compared as 16-bit words because AddRun stores them that way.
            if (length > 0 && static_cast<std::uint16_t>(length) == target) return lastDraw;
            length = 0;
        }
    }
    return -1;
}

void TCustomSerialStat::PrepareTest(const TStatSelection& Selected, int RefIndex, bool Sorted,
                                    bool Exclude) {
    TCustomStat::PrepareTest(Selected, RefIndex, Sorted, Exclude);
    // The numbers whose mapped value is selected in word 1 feed LaneMeasureOfSelection for the
    // four-lane passes.
    selectedNumbers_ = NumbersWithWordSelected(Selected, 1, map_);
}

// Decides by value only: a combination passes when any of its numbers maps to a value selected in
// word 1; the run length is not consulted.
bool TCustomSerialStat::TestCombination(const TComb& Comb, const TStatSelection& Selected, int,
                                        bool, bool) {
    for (const std::uint8_t n : Comb)
        if (Selected.HasWord(1, static_cast<std::uint16_t>(map_(n)))) return true;
    return false;
}

namespace {

// The filter passes go four combinations at a time: some number stands for a selected value.
template <class T>
using TSerialLanes = TLaneFiltered<TStatBatch<T, TCustomSerialStat>, TLaneSetCount, &AnyInSet>;

// Numbers map to themselves over 1..LOTTO_MAX; Groups becomes Mode.
template <bool Groups>
class TValuesSerialStat final : public TSerialLanes<TValuesSerialStat<Groups>> {
  public:
    TValuesSerialStat(const TStatList& List, int Type)
        : TSerialLanes<TValuesSerialStat<Groups>>(
              List, Type, Groups, TNumberValueMap::Numbers(), TTypeRange{1, LOTTO_MAX}) {}
};

template <bool Groups>
class TChannelsSerialStat final
    : public TSerialLanes<TChannelsSerialStat<Groups>> {
  public:
    // The channel map and the value range both come from the configured channel size.
    TChannelsSerialStat(const TStatList& List, int Type)
        : TSerialLanes<TChannelsSerialStat<Groups>>(
              List, Type, Groups, TNumberValueMap::Channels(List.Config.ChannelSize),
              ChannelTypes(List.Config)),
          ChannelSize(List.Config.ChannelSize) {}

    const int ChannelSize;

  protected:
    std::string ValueText(int Value) const override { return Format("%.2d", Value); }
};

template <bool Groups>
class TSegmentsSerialStat final
    : public TSerialLanes<TSegmentsSerialStat<Groups>> {
  public:
    TSegmentsSerialStat(const TStatList& List, int Type)
        : TSerialLanes<TSegmentsSerialStat<Groups>>(
              List, Type, Groups, TNumberValueMap::Segments(List.Config.Segments),
              SegmentTypes(List.Config)) {}
};

using TstNumGroups = TValuesSerialStat<true>;
using TstNumPauses = TValuesSerialStat<false>;
using TstChnGroups = TChannelsSerialStat<true>;
using TstChnPauses = TChannelsSerialStat<false>;
using TstSgmGroups = TSegmentsSerialStat<true>;
using TstSgmPauses = TSegmentsSerialStat<false>;

// Every serial class uses the reference draw and keeps keyed, not scalar, values.
template <class T>
TStatClassInfo SerialClass(int position, const char* name, const char* code, const char* caption) {
    return StatClass<T>({.Position = position,
                         .Name = name,
                         .Code = code,
                         .Caption = caption,
                         .Group = sgSerials,
                         .Flags = sfReferenceDraw,
                         .ScalarValues = false});
}

} // namespace

// Registers the six classes at positions 107..112, the groups and pauses of each kind side by
// side.
void RegisterSerialStats(TStatClassTable& table) {
    table.Add(SerialClass<TstNumGroups>(
        107, "TstNumGroups", "GRPV",
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторы чисел в нескольких тиражах подряд")));
    table.Add(SerialClass<TstNumPauses>(
        108, "TstNumPauses", "GRPP",
        PELKO_TRANSLATE_NOOP("StatMethods", "Интервалы между повторениями чисел")));
    table.Add(SerialClass<TstChnGroups>(
        109, "TstChnGroups", "GRCV",
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторы каналов в нескольких тиражах подряд")));
    table.Add(SerialClass<TstChnPauses>(
        110, "TstChnPauses", "GRCP",
        PELKO_TRANSLATE_NOOP("StatMethods", "Интервалы между повторениями каналов")));
    table.Add(SerialClass<TstSgmGroups>(
        111, "TstSgmGroups", "GRSV",
        PELKO_TRANSLATE_NOOP("StatMethods", "Повторы сегментов в нескольких тиражах подряд")));
    table.Add(SerialClass<TstSgmPauses>(
        112, "TstSgmPauses", "GRSP",
        PELKO_TRANSLATE_NOOP("StatMethods", "Интервалы между повторениями сегментов")));
}

} // namespace pelko
