#pragma once
// What a scenario run leaves behind for judging it and for running it again: the seeds of
// its random choices, its report against random play (back-tests), and the run summary
// file (Runs/RUN_yyyymmdd_hhmmss.json in the data folder) that `scenario replay` reads.
// The rating rows can be judged against chance as well, from the checked stakes of the
// stakes file.

#include "core/config.h"
#include "stats/chance/chance_prizes.h"
#include "stats/chance/chance_report.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace pelko {

class Workspace;

inline constexpr const char* RUNS_FOLDER = "Runs";

// The seeds of every random choice of a run: the stakes' ("RAND" picks, "EXT" thinning)
// and the Monte Carlo's.
struct TRunSeeds {
    std::uint64_t Stakes = 0;
    std::uint64_t MonteCarlo = 0;
    // Fresh seeds from the system's random source.
    static TRunSeeds Fresh();
};

// What stakes cost and win under the parameters, by the rule the stakes are settled with.
TChancePrizes ChancePrizesOf(const TConfigData& config);

// Bit n set for each number n (1..45) of the first `count` numbers.
std::uint64_t NumbersMask(const std::uint8_t* numbers, int count);

// A rating row against chance: its exact expected profit, its one-sided p-value and the
// p-value adjusted by Holm's method across the rows judged together.
struct TRatingChance {
    double ExpectedProfit = 0;
    double PValue = 1;
    double PHolm = 1;
};

// Every rating row that has checked scenario stakes in the stakes file, keyed by the
// folded comment (FoldComment of the row's raw comment). Uses the workspace's stakes desk
// (started) and archive; `stop` is polled during the simulation.
std::map<std::string, TRatingChance> RatingsAgainstChance(Workspace& ws, std::uint64_t seed,
                                                          int samples = 20000,
                                                          const std::function<bool()>& stop = {});

} // namespace pelko
