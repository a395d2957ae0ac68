#pragma once
// A back-test judged against random play. The null model: every tested draw is a
// uniformly random 6-of-45 set, independent of the stakes. Match counts, expected prizes
// and profits are exact; the spread of the total prize (the 95 % band and the one-sided
// p-value) comes from a seeded Monte Carlo in which each replicate checks one random draw
// per tested draw against all stakes of that draw, so the whole run, its groups and its
// variants are judged on the very same replicates.
//
// The expected figures are always exact (linearity); the band and the p-values are always
// simulated, even for runs small enough to enumerate, so that every report reads the same
// way. The simulated mean prize and its standard error are kept beside the exact one.

#include "core/lottery.h"
#include "stats/chance/chance_prizes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelko {

struct TChanceStake {
    std::uint64_t Mask = 0; // bit n for each staked number n (1..45)
    int Size = 0;           // numbers in the stake, 6..16; equals the bits of Mask
    int Line = 0;           // scenario line that made it
    int Variant = 0;        // variant of that line
    std::string Group;      // the rating row it feeds
};

struct TChanceDraw {
    std::int32_t Number = 0; // draw number, only carried to the chart
    std::uint64_t Drawn = 0; // the six drawn numbers as a mask
    std::vector<TChanceStake> Stakes;
};

struct TChanceOptions {
    std::uint64_t Seed = 1;
    // Monte Carlo replicates, >= 1. The simulation keeps one running total per replicate
    // for the run, each group and each variant: Samples * (1 + groups + variants) doubles.
    int Samples = 20000;
    // Polled every few thousand replicates; true stops the simulation.
    std::function<bool()> Stop;
};

// The figures of the whole run or of one group; money in the units of TChancePrizes.
struct TChanceFigures {
    std::string Group;      // empty for the whole run
    std::int64_t Draws = 0; // tested draws (for a group: those where it had stakes)
    std::int64_t Stakes = 0;
    double Cost = 0;
    std::array<std::int64_t, LOTTO_COUNT + 1> Observed{}; // stakes with m matches
    std::array<double, LOTTO_COUNT + 1> Expected{};       // the same under the null
    double PrizeObserved = 0;
    double PrizeExpected = 0;  // exact
    double PrizeSimulated = 0; // Monte Carlo mean of the total prize
    double PrizeSimulatedSE = 0;
    double BandLow = 0; // 2.5 % and 97.5 % quantiles of the profit under the null
    double BandHigh = 0;
    double PValue = 1; // P(null prize >= observed prize), (1 + hits) / (samples + 1)

    double ProfitObserved() const { return PrizeObserved - Cost; }
    double ProfitExpected() const { return PrizeExpected - Cost; }
    // Profit per unit of cost; 0 when nothing was spent.
    double RoiObserved() const { return Cost != 0 ? ProfitObserved() / Cost : 0; }
    double RoiExpected() const { return Cost != 0 ? ProfitExpected() / Cost : 0; }
};

// One variant of a line that expanded into several in the run.
struct TChanceVariant {
    int Line = 0;
    int Variant = 0;
    std::int64_t Stakes = 0;
    double PValue = 1;
    double PHolm = 1; // adjusted across all variants of the run
};

// The chart after each tested draw: cumulative profit and the null's 95 % band of it.
struct TChancePoint {
    std::int32_t Draw = 0;
    double Observed = 0;
    double BandLow = 0;
    double BandHigh = 0;
};

struct TChanceReport {
    std::uint64_t Seed = 0;
    int Samples = 0;
    // The Stop callback ended the simulation: the exact figures stand, the simulated ones
    // (band, p-values, simulated prize, chart band) are left at their defaults.
    bool Stopped = false;
    TChanceFigures Total;
    std::vector<TChanceFigures> Groups;   // in order of first appearance
    std::vector<TChanceVariant> Variants; // by line, then variant
    std::vector<TChancePoint> Cumulative; // one per tested draw, in order

    // The smallest Holm-adjusted p-value of the variants; 1 when there are none.
    double BestHolm() const;
};

// Throws std::invalid_argument (text for the person) for a draw that is not six numbers
// of 1..45, a stake whose size is outside 6..16 or disagrees with its mask, or samples < 1.
TChanceReport ComputeChanceReport(const std::vector<TChanceDraw>& draws,
                                  const TChancePrizes& prizes, const TChanceOptions& options);

// The plain-words verdict in the interface language. The p-value is shown with three
// significant digits, or as "p < 0.0001" below that; with variants it is their smallest
// Holm-adjusted p-value and their count is named.
std::string ChanceVerdict(const TChanceReport& report);

} // namespace pelko
