/*
 * Judges rating rows against random play. It gathers the stakes file's checked scenario stakes by
 * draw, converts the prize table to doubles, runs the chance report and adjusts its per-group
 * p-values by Holm's method. NumbersMask turns number lists into bitmasks for stakes and drawn
 * numbers, and TRunSeeds::Fresh supplies random seeds.
 */
#include "app/run_chance.h"

#include "app/stakes_workspace.h"
#include "app/workspace.h"
#include "core/draw_archive.h"
#include "stakes/comment_key.h"
#include "stakes/stake_profit.h"
#include "stakes/stake_record.h"
#include "stats/chance/holm.h"

#include <bit>
#include <random>

namespace pelko {

TRunSeeds TRunSeeds::Fresh() {
    std::random_device device;
    // Two 32-bit device outputs make one 64-bit seed: the first is widened and shifted into the
    // high half, then xored with the second.
    const auto word = [&device] { return std::uint64_t{device()} << 32 ^ std::uint64_t{device()}; };
    TRunSeeds seeds;
    seeds.Stakes = word();
    seeds.MonteCarlo = word();
    return seeds;
}

TChancePrizes ChancePrizesOf(const TConfigData& config) {
    const TProfitTable table(config);
    TChancePrizes prizes;
    // Filled for each stake size in the chance range and each match count 0..LOTTO_COUNT, with
    // money converted to double.
    for (int k = CHANCE_MIN_STAKE; k <= CHANCE_MAX_STAKE; ++k) {
        prizes.Cost[k] = MoneyToDouble(table.Cost(k));
        for (int m = 0; m <= LOTTO_COUNT; ++m)
            prizes.Prize[k][m] = MoneyToDouble(table.Profit(k, m) - table.Profit(k, -1));
    }
    return prizes;
}

std::uint64_t NumbersMask(const std::uint8_t* numbers, int count) {
    std::uint64_t mask = 0;
    for (int i = 0; i < count; ++i)
        if (numbers[i] >= 1 && numbers[i] <= LOTTO_MAX) mask |= std::uint64_t{1} << numbers[i];
    return mask;
}

std::map<std::string, TRatingChance> RatingsAgainstChance(Workspace& ws, std::uint64_t seed,
                                                          int samples,
                                                          const std::function<bool()>& stop) {
    std::map<std::string, TRatingChance> out;
    TStakesDesk& desk = ws.Stakes();
    if (!desk.IsOpen()) return out;
    // One tested draw per draw number, its stakes in file order.
    std::map<std::int32_t, TChanceDraw> byDraw;
    ForEachStakeRecord(desk.File(), 0, [&](std::int64_t, const char* raw) {
        const TStakeData stake = DecodeStakeRecord(raw);
        if (stake.IsSeparator() || stake.Kind != skScenario || !stake.IsChecked()) return true;
        const int size = stake.NumbersCount();
        const std::uint64_t mask = NumbersMask(stake.Numbers.Members, size);
        // A popcount below the size rejects stakes with repeated or out-of-range numbers, as well
        // as sizes outside the chance range.
        if (size < CHANCE_MIN_STAKE || size > CHANCE_MAX_STAKE || std::popcount(mask) != size)
            return true;
        const int index = FindDraw(ws.Draws(), stake.DrawNumber);
        // Stakes whose draw is not in the archive are skipped.
        if (index < 0) return true;
        // std::map keeps draws ordered by number, so the vector built below is in ascending draw
        // order.
        TChanceDraw& draw = byDraw[stake.DrawNumber];
        draw.Number = stake.DrawNumber;
        draw.Drawn = NumbersMask(ws.Draws()[static_cast<std::size_t>(index)].Nums, LOTTO_COUNT);
        TChanceStake chance;
        chance.Mask = mask;
        chance.Size = size;
        chance.Group = FoldComment(stake.RawComment());
        draw.Stakes.push_back(std::move(chance));
        return true;
    });
    if (byDraw.empty()) return out;
    std::vector<TChanceDraw> draws;
    draws.reserve(byDraw.size());
    for (auto& [number, draw] : byDraw)
        draws.push_back(std::move(draw));
    TChanceOptions options;
    options.Seed = seed;
    options.Samples = samples;
    options.Stop = stop;
    const TChanceReport report = ComputeChanceReport(draws, ChancePrizesOf(ws.Config()), options);
    std::vector<double> pValues;
    for (const TChanceFigures& group : report.Groups)
        pValues.push_back(group.PValue);
    // The adjustment spans all groups in the report, so adding or removing a group changes the
    // other groups' adjusted values.
    const std::vector<double> adjusted = Holm(pValues);
    for (std::size_t g = 0; g < report.Groups.size(); ++g)
        out[report.Groups[g].Group] = {report.Groups[g].ProfitExpected(), pValues[g], adjusted[g]};
    return out;
}

} // namespace pelko
