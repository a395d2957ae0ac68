#pragma once
// Making a system that guarantees "k при m" over N numbers with as few lines as a local
// search finds in the time given, verified by ComputeGuarantee before it is handed out.

#include "stakes/system_guarantee.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pelko {

struct TGeneratorParams {
    int Numbers = 0;     // N, 7..30
    int M = 3;           // the subsets' size, 2..6
    int K = 3;           // the positions each must meet, 2..M
    double Seconds = 60; // the search's time
    std::uint64_t Seed = 1;
};

struct TGeneratorResult {
    std::vector<TSystemLine> Lines; // sorted lines, sorted positions; empty when none found
    TSystemGuarantee Guarantee;     // of Lines, computed independently of the search
    bool Verified = false;          // Guarantee confirms "K при M"
    std::uint64_t SchonheimBound = 0; // the lower bound of C(N, 6, M) when K == M, else 0
    std::size_t GreedySize = 0;     // the size of a plain greedy system for the same target
    bool Stopped = false;           // stopped before its time
};

// Schönheim's lower bound on the covering number C(v, k, t).
std::uint64_t SchonheimBound(int v, int k, int t);

// Throws std::invalid_argument for parameters outside their ranges. `progress` gets the share
// of the time used (0..1) and the best size so far, and returns true to stop.
TGeneratorResult GenerateSystem(const TGeneratorParams& params,
                                const std::function<bool(double share, std::size_t best)>& progress = {});

// A system file's text: two-digit positions separated by blanks, lines ended by CR LF.
std::string SystemText(const std::vector<TSystemLine>& lines);

} // namespace pelko
