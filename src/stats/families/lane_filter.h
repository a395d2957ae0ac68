#pragma once
// The filter pass of a statistic whose value is one lane measure of the combination (see
// core/comb_lanes.h): the measure, and the table of its selected values made by PrepareTest.

#include "core/comb_lanes.h"
#include "core/lottery.h"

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
};

// The measure of a set of numbers known when the type is: Set::Of(n) says whether n is in.
template <class SetMeasure, class Set>
struct TFixedSetMeasure : SetMeasure {
    TFixedSetMeasure() : SetMeasure{TLaneNumberSet::Of([](int n) { return Set::Of(n); })} {}
};

} // namespace pelko
