#pragma once
// The filter pass of a statistic whose value is one lane measure of the combination (see
// core/comb_lanes.h): the measure, and the table of its selected values made by PrepareTest.

#include "core/comb_lanes.h"
#include "core/lottery.h"
#include "stats/stat_selection.h"

#include <array>
#include <cstddef>
#include <cstdint>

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
// says whether value v of the measure is in the selection s. The measure is fixed by the
// class and type (it depends on neither the draws nor the selection), so the statistic also
// answers the measure questions of TCustomStat.
template <class Base, class Measure, bool (*Selected)(const TStatSelection&, int)>
class TLaneFiltered : public Base {
  public:
    using Base::Base;
    void PrepareTest(const TStatSelection& Selection, int RefIndex, bool Sorted, bool Exclude) override {
        Base::PrepareTest(Selection, RefIndex, Sorted, Exclude);
        lanes_.Prepare([&](int v) { return Selected(Selection, v); });
    }
    std::size_t TestCombinations(const TComb* In, std::size_t Count, TComb* Out, const TStatSelection& Selection,
                                 int RefIndex, bool Sorted, bool Exclude) override {
        std::size_t kept = 0;
        if (lanes_.Keep(In, Count, Out, Exclude, kept))
            return kept;
        return Base::TestCombinations(In, Count, Out, Selection, RefIndex, Sorted, Exclude);
    }

    std::size_t MeasureValues() const override { return lanes_.Values(); }
    bool CountMeasures(const TComb* In, std::size_t Count, std::uint32_t* counts) const override {
        return lanes_.Count(In, Count, counts);
    }
    void SelectMeasures(const TStatSelection& Selection, std::uint8_t* selected) const override {
        for (std::size_t v = 0; v < lanes_.Values(); ++v)
            selected[v] = Selected(Selection, static_cast<int>(v)) ? 1 : 0;
    }
    bool KeepMeasures(const TComb* In, std::size_t Count, TComb* Out, const std::uint8_t* kept,
                      std::size_t& keptCount) const override {
        return lanes_.KeepByTable(In, Count, Out, kept, keptCount);
    }

  private:
    TLaneFilter<Measure> lanes_;
};

// Value v selected as key word 1 / as K1 with K3 = 0.
inline bool WordSelected(const TStatSelection& selection, int v) {
    return selection.HasWord(1, static_cast<std::uint16_t>(v));
}
inline bool Words13Selected(const TStatSelection& selection, int v) {
    return selection.HasWords13(static_cast<std::uint16_t>(v), 0);
}

// The measure of a set of numbers known when the type is: Set::Of(n) says whether n is in.
template <class SetMeasure, class Set>
struct TFixedSetMeasure : SetMeasure {
    TFixedSetMeasure() : SetMeasure{TLaneNumberSet::Of([](int n) { return Set::Of(n); })} {}
};

} // namespace pelko
