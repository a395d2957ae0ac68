#pragma once
// What a system (a wheel of six-position combinations over positions 1..N) guarantees: for
// each m = 2..6, the largest k such that every m-subset of the N positions meets some
// combination of the system in at least k positions ("k при m"), and how many m-subsets
// reach k + 1. Computed exhaustively with 64-bit position masks.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

// Six positions 1..N of one line of a system.
using TSystemLine = std::array<std::uint8_t, 6>;

struct TGuaranteeLevel {
    int M = 0;                   // the size of the subsets, 2..6
    int K = 0;                   // every m-subset meets some line in at least K positions
    std::uint64_t ReachNext = 0; // m-subsets that meet some line in K + 1 or more
    std::uint64_t Subsets = 0;   // C(N, M)
};

struct TSystemGuarantee {
    int Numbers = 0;                     // N
    int Combinations = 0;                // lines
    std::vector<TGuaranteeLevel> Levels; // m = 2..6 (only m <= N)

    // The level of m, or nullptr.
    const TGuaranteeLevel* Level(int m) const;
    // "k при m" of every level with k >= 2, strongest first, joined by ", " (the list column
    // "Гарантия"); "" when nothing is guaranteed.
    std::string Text() const;
};

// The lines of a system file's text (the separators of system files), positions as written.
// Throws std::runtime_error for a word that is not a number, a line with other than six
// words, a position outside 1..45 or twice in a line.
std::vector<TSystemLine> ParseSystemLines(std::string_view text);
// The highest position used (the system's N when it uses all of 1..N).
int SystemNumbers(const std::vector<TSystemLine>& lines);

// `stop` is polled now and then; a stop returns nullopt. Throws std::invalid_argument for
// `numbers` outside 1..45 or a line with a position outside 1..numbers or twice.
std::optional<TSystemGuarantee> ComputeGuarantee(int numbers, const std::vector<TSystemLine>& lines,
                                                 const std::function<bool()>& stop = {});

// The guarantees a title or description claims: every "k при m" (k, m lone digits 1..6,
// k <= m, m >= 2; "При"/"ПРИ" and the Latin "k of m"/"k if m" forms too), as (k, m) pairs.
std::vector<std::pair<int, int>> ClaimedGuarantees(std::string_view text);
// The first claim the guarantee does not confirm (its level's K is lower), or nullopt.
std::optional<std::pair<int, int>> UnconfirmedClaim(std::string_view text,
                                                    const TSystemGuarantee& guarantee);

// The cache beside a system file ("<file>.guarantee"): valid while the file's size and
// last-write time are those it was computed for. Saving goes through the atomic save.
std::optional<TSystemGuarantee> LoadCachedGuarantee(const std::filesystem::path& systemFile);
void SaveCachedGuarantee(const std::filesystem::path& systemFile,
                         const TSystemGuarantee& guarantee);
// The cached guarantee, or computed (and cached) now; nullopt when the file cannot be read.
std::optional<TSystemGuarantee> GuaranteeOfFile(const std::filesystem::path& systemFile);

} // namespace pelko
