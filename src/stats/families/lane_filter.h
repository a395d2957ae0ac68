#pragma once
// The filter pass of a statistic whose value is one lane measure of the combination (see
// core/comb_lanes.h): the measure, and the table of its selected values made by PrepareTest.

#include "core/comb_lanes.h"
#include "core/lottery.h"
#include "stats/stat_selection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace pelko {

template <class Measure>
class TLaneFilter {
  public:
    explicit TLaneFilter(Measure measure = {}) : measure_(measure) {}
    // selected(v) for every value the measure gives.
    template <class Selected>
    void Prepare(Selected&& selected) {
        for (std::size_t v = 0; v < Measure::VALUES; ++v)
            table_[v] = selected(static_cast<int>(v)) ? 1 : 0;
    }
    // The pass over In[0..Count) into Out; false when the caller's loop must make it.
    bool Keep(const TComb* In, std::size_t Count, TComb* Out, bool Exclude, std::size_t& kept) const {
        return KeepByMeasure(In, Count, Out, measure_, table_.data(), Exclude, kept);
    }

    void SetMeasure(const Measure& measure) { measure_ = measure; }

    static constexpr std::size_t Values() { return Measure::VALUES; }
    // counts[v] += the combinations of In[0..Count) whose measure is v; false when the
    // caller must judge them one by one.
    bool Count(const TComb* In, std::size_t Count, std::uint32_t* counts) const {
        return CountByMeasure(In, Count, measure_, counts);
    }
    // The pass keeping the combinations whose measure v has kept[v] = 1.
    bool KeepByTable(const TComb* In, std::size_t Count, TComb* Out, const std::uint8_t* kept,
                     std::size_t& keptCount) const {
        return KeepByMeasure(In, Count, Out, measure_, kept, false, keptCount);
    }

  private:
    Measure measure_;
    std::array<std::uint8_t, Measure::VALUES> table_{};
};

// No lane measure: the statistic's own loop makes every pass.
struct TNoLaneMeasure {};

template <>
class TLaneFilter<TNoLaneMeasure> {
  public:
    template <class Selected>
    void Prepare(Selected&&) {}
    bool Keep(const TComb*, std::size_t, TComb*, bool, std::size_t&) const { return false; }
    static constexpr std::size_t Values() { return 0; }
    bool Count(const TComb*, std::size_t, std::uint32_t*) const { return false; }
    bool KeepByTable(const TComb*, std::size_t, TComb*, const std::uint8_t*, std::size_t&) const { return false; }
};

// A statistic class over Base whose filter pass goes through the measure: Selected(s, v)
// says whether value v of the measure is in the selection s. The measure is Measure{}, or
// Base's LaneMeasure() when it has one (fixed when the object is made), or Base's
// LaneMeasureOfSelection() after its PrepareTest (a measure made for the selection). A
// measure fixed by the class, type and object also answers the measure questions of
// TCustomStat; one made for the selection does not.
template <class Base, class Measure, bool (*Selected)(const TStatSelection&, int)>
class TLaneFiltered : public Base {
    static constexpr bool MEASURE_OF_OBJECT = requires(const Base& b) { b.LaneMeasure(); };
    static constexpr bool MEASURE_OF_SELECTION = requires(const Base& b) { b.LaneMeasureOfSelection(); };

  public:
    template <class... Args>
    explicit TLaneFiltered(Args&&... args) : Base(std::forward<Args>(args)...) {
        if constexpr (MEASURE_OF_OBJECT)
            lanes_.SetMeasure(this->LaneMeasure());
    }
    void PrepareTest(const TStatSelection& Selection, int RefIndex, bool Sorted, bool Exclude) override {
        Base::PrepareTest(Selection, RefIndex, Sorted, Exclude);
        if constexpr (MEASURE_OF_SELECTION)
            lanes_.SetMeasure(this->LaneMeasureOfSelection());
        lanes_.Prepare([&](int v) { return Selected(Selection, v); });
        preparedFor_ = &Selection;
    }
    std::size_t TestCombinations(const TComb* In, std::size_t Count, TComb* Out, const TStatSelection& Selection,
                                 int RefIndex, bool Sorted, bool Exclude) override {
        std::size_t kept = 0;
        if (preparedFor_ == &Selection && lanes_.Keep(In, Count, Out, Exclude, kept))
            return kept;
        return Base::TestCombinations(In, Count, Out, Selection, RefIndex, Sorted, Exclude);
    }

    std::size_t MeasureValues() const override { return MEASURE_OF_SELECTION ? 0 : lanes_.Values(); }
    bool CountMeasures(const TComb* In, std::size_t Count, std::uint32_t* counts) const override {
        return !MEASURE_OF_SELECTION && lanes_.Count(In, Count, counts);
    }
    void SelectMeasures(const TStatSelection& Selection, std::uint8_t* selected) const override {
        for (std::size_t v = 0; v < MeasureValues(); ++v)
            selected[v] = Selected(Selection, static_cast<int>(v)) ? 1 : 0;
    }
    bool KeepMeasures(const TComb* In, std::size_t Count, TComb* Out, const std::uint8_t* kept,
                      std::size_t& keptCount) const override {
        return !MEASURE_OF_SELECTION && lanes_.KeepByTable(In, Count, Out, kept, keptCount);
    }

  private:
    TLaneFilter<Measure> lanes_;
    const TStatSelection* preparedFor_ = nullptr; // the selection the table was made for
};

// Value v selected as key word 1 / as K1 with K3 = 0.
inline bool WordSelected(const TStatSelection& selection, int v) {
    return selection.HasWord(1, static_cast<std::uint16_t>(v));
}
inline bool Words13Selected(const TStatSelection& selection, int v) {
    return selection.HasWords13(static_cast<std::uint16_t>(v), 0);
}

// The numbers n (0..127) whose value valueOf(n) the selection holds as key word `word`.
template <class ValueOf>
TLaneNumberSet NumbersWithWordSelected(const TStatSelection& selection, int word, ValueOf&& valueOf) {
    return TLaneNumberSet::Of(
        [&](int n) { return selection.HasWord(word, static_cast<std::uint16_t>(valueOf(n))); });
}

// Value v selected as key word Word.
template <int Word>
bool WordOfSelected(const TStatSelection& selection, int v) {
    return selection.HasWord(Word, static_cast<std::uint16_t>(v));
}
// A TLaneSetCount of a set made for the selection: some of the six numbers is in it.
inline bool AnyInSet(const TStatSelection&, int v) {
    return v > 0;
}

// The measure of a set of numbers known when the type is: Set::Of(n) says whether n is in.
template <class SetMeasure, class Set>
struct TFixedSetMeasure : SetMeasure {
    TFixedSetMeasure() : SetMeasure{TLaneNumberSet::Of([](int n) { return Set::Of(n); })} {}
};

} // namespace pelko
