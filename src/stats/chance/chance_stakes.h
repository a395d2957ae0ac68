#pragma once
// The stakes of a back-test laid out for the Monte Carlo: all stake masks in one array,
// tested draw after tested draw, each draw's stakes cut into segments of one group and one
// variant; prizes in one flat table indexed by size and match count. Built once, read-only.

#include "stats/chance/chance_prizes.h"
#include "stats/chance/chance_report.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

class TChanceStakeSet {
  public:
    struct TSegment {
        std::uint32_t Begin = 0; // stake index range
        std::uint32_t End = 0;
        std::uint32_t Group = 0;
        std::int32_t Variant = -1; // index into Variants(), -1 for a line with one variant
    };

    // Validates the input (see ComputeChanceReport).
    TChanceStakeSet(const std::vector<TChanceDraw>& draws, const TChancePrizes& prizes);

    std::size_t DrawCount() const { return drawSegments_.size() - 1; }
    std::size_t SegmentBegin(std::size_t d) const { return drawSegments_[d]; }
    std::size_t SegmentEnd(std::size_t d) const { return drawSegments_[d + 1]; }
    std::size_t SegmentCount() const { return segments_.size(); }
    const TSegment& Segment(std::size_t s) const { return segments_[s]; }

    std::uint64_t Mask(std::size_t i) const { return masks_[i]; }
    int Size(std::size_t i) const { return rows_[i] / ROW; }

    // Group keys by first appearance; (line, variant) of lines with more than one variant,
    // ascending.
    const std::vector<std::string>& Groups() const { return groups_; }
    const std::vector<std::pair<int, int>>& Variants() const { return variants_; }

    // The prize of each segment of tested draw d against the drawn mask, into
    // sums[SegmentBegin(d) .. SegmentEnd(d)). The same arithmetic in the same order for
    // the actual draw and for every replicate, so equal outcomes give equal sums.
    void Score(std::size_t d, std::uint64_t drawn, double* sums) const {
        scorer_(*this, d, drawn, sums);
    }

  private:
    static constexpr int ROW = 8; // prize row stride: match counts 0..6 and a pad
    using TScorer = void (*)(const TChanceStakeSet&, std::size_t, std::uint64_t, double*);

    template <class Popcount>
    static void ScoreWith(const TChanceStakeSet& set, std::size_t d, std::uint64_t drawn,
                          double* sums);
    static void ScorePortable(const TChanceStakeSet&, std::size_t, std::uint64_t, double*);
#if defined(__GNUC__) && defined(__x86_64__)
    static void ScorePopcnt(const TChanceStakeSet&, std::size_t, std::uint64_t, double*);
#endif

    std::vector<std::uint64_t> masks_;
    std::vector<std::uint8_t> rows_; // size * ROW: the start of the stake's prize row
    std::vector<TSegment> segments_;
    std::vector<std::size_t> drawSegments_{0};
    std::vector<std::string> groups_;
    std::vector<std::pair<int, int>> variants_;
    std::vector<double> prizeTable_; // (CHANCE_MAX_STAKE + 1) * ROW
    TScorer scorer_ = nullptr;
};

} // namespace pelko
