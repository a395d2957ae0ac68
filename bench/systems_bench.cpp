// Systems: verifying the guarantee of a 100-line system over 20 numbers (m = 2..6), and the
// generator within its time on the covering cases whose lower bounds are known. Sizes are
// compared with Schönheim's bound and with the plain greedy system of the same target.

#include "stakes/system_generator.h"
#include "stakes/system_guarantee.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace pelko;
using Clock = std::chrono::steady_clock;

// Holds the fastest of the five verification runs, not their mean, so one slow run on a busy
// machine does not fail the check.
constexpr double VERIFY_BUDGET_S = 1.0;
constexpr double GENERATOR_SECONDS = 60;
// Used only when k equals m: the system may then have at most 1.5 times Schönheim's bound in
// lines, so a bound of 20 allows up to 30 lines.
constexpr double BOUND_FACTOR = 1.5;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

bool Report(const char* what, double value, double budget, const char* unit) {
    const bool ok = value <= budget;
    std::printf("  %-58s %9.3f %-3s (budget %g) %s\n", what, value, unit, budget,
                ok ? "OK" : "FAIL");
    return ok;
}

// Each line is the first six numbers of a fresh shuffle of 1..numbers, sorted ascending; the fixed
// seed yields the same system on every run. It needs numbers of at least 6.
std::vector<TSystemLine> RandomSystem(int numbers, int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> positions(static_cast<std::size_t>(numbers));
    for (int i = 0; i < numbers; ++i)
        positions[static_cast<std::size_t>(i)] = i + 1;
    std::vector<TSystemLine> lines;
    for (int i = 0; i < count; ++i) {
        std::shuffle(positions.begin(), positions.end(), random);
        TSystemLine line{};
        std::copy_n(positions.begin(), 6, line.begin());
        std::sort(line.begin(), line.end());
        lines.push_back(line);
    }
    return lines;
}

bool VerifyBench() {
    const std::vector<TSystemLine> lines = RandomSystem(20, 100, 7);
    double best = 1e9;
    std::string text;
    // Only the time is compared between runs; text keeps the guarantee of the last one, or "?"
    // when ComputeGuarantee returns nothing.
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        const auto g = ComputeGuarantee(20, lines);
        best = std::min(best, Seconds(Clock::now() - t0));
        text = g ? g->Text() : "?";
    }
    std::printf("Guarantee of 100 random lines over 20 numbers: \"%s\"\n", text.c_str());
    // The 1,000-line system over 45 numbers is timed once and only printed: it has no budget and
    // cannot fail the bench.
    const std::vector<TSystemLine> wide = RandomSystem(45, 1000, 11);
    const auto t0 = Clock::now();
    const auto g = ComputeGuarantee(45, wide);
    std::printf("  (1,000 lines over 45 numbers, m = 2..6: %.3f s, \"%s\")\n",
                Seconds(Clock::now() - t0), g ? g->Text().c_str() : "?");
    return Report("verifying 100 lines over 20 numbers, m = 2..6", best, VERIFY_BUDGET_S, "s");
}

bool GeneratorBench(int numbers, int k, int m, double seconds) {
    TGeneratorParams params;
    params.Numbers = numbers;
    params.K = k;
    params.M = m;
    params.Seconds = seconds;
    params.Seed = 1;
    const auto t0 = Clock::now();
    const TGeneratorResult r = GenerateSystem(params);
    const double wall = Seconds(Clock::now() - t0);
    // A case passes only if the generator verified its own system and the system has no more lines
    // than the greedy one of the same target.
    bool ok = r.Verified && r.Lines.size() <= r.GreedySize;
    std::string boundText = "-";
    if (k == m) {
        ok = ok && static_cast<double>(r.Lines.size()) <=
                       BOUND_FACTOR * static_cast<double>(r.SchonheimBound);
        boundText = std::to_string(r.SchonheimBound);
    }
    std::printf("  N = %2d, \"%d при %d\": %4zu lines, bound %4s, greedy %4zu, %5.1f s, %s  %s\n",
                numbers, k, m, r.Lines.size(), boundText.c_str(), r.GreedySize, wall,
                r.Verified ? "verified" : "NOT VERIFIED", ok ? "PASS" : "FAIL");
    return ok;
}

} // namespace

int main() {
    // PELKO_SYSTEMS_BENCH_SECONDS shortens the generator's time for a quick look.
    const char* quick = std::getenv("PELKO_SYSTEMS_BENCH_SECONDS");
    // An unparsable value makes atof return 0, which is then used as the generator's time.
    const double seconds = quick ? std::atof(quick) : GENERATOR_SECONDS;
    bool ok = VerifyBench();
    std::printf("Generator, %g s each (size <= %g x bound when k = m, never above greedy):\n",
                seconds, BOUND_FACTOR);
    // Combining with &= runs every case even after one fails; main returns 1 if any case failed.
    ok &= GeneratorBench(10, 3, 3, seconds);
    ok &= GeneratorBench(12, 3, 3, seconds);
    ok &= GeneratorBench(15, 3, 3, seconds);
    ok &= GeneratorBench(12, 4, 5, seconds);
    return ok ? 0 : 1;
}
