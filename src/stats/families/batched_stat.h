#pragma once
// The final class of a statistic G for the passes over millions of combinations: the filter
// pass calls G's own TestCombination without a virtual call per combination (TStatBatch),
// and the prefetch pass uses G's CountCombinations when G has one (values counted locally
// over a run of combinations, then merged once each). A G that declares TLanes filters four
// combinations at a time.

#include "core/lottery.h"
#include "stats/custom_stat.h"
#include "stats/families/lane_filter.h"

#include <cstddef>

namespace pelko {

template <class G> class TBatched;

namespace batched {

template <class G> struct TBase {
    using Type = TStatBatch<TBatched<G>, G>;
};
// G::TLanes { using Measure = ...; static bool Selected(const TStatSelection&, int); }: the
// filter pass goes four combinations at a time through the measure (lane_filter.h).
template <class G>
    requires requires { typename G::TLanes; }
struct TBase<G> {
    using Type = TLaneFiltered<TStatBatch<TBatched<G>, G>, typename G::TLanes::Measure, &G::TLanes::Selected>;
};

} // namespace batched

template <class G> class TBatched final : public batched::TBase<G>::Type {
  public:
    using batched::TBase<G>::Type::Type;

    void ComputeForCombinations(const TComb* Combs, std::size_t Count,
                                TStatDrawList& Values) override {
        if constexpr (requires(G & g, const TComb* c, std::size_t n, TStatDrawList& v) {
                          g.CountCombinations(c, n, v);
                      })
            G::CountCombinations(Combs, Count, Values);
        else
            TStatBatch<TBatched<G>, G>::ComputeForCombinations(Combs, Count, Values);
    }
};

} // namespace pelko
