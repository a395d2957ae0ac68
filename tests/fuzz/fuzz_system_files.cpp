// System files, their names and the guarantee cache beside them: a system text the
// guarantee reader takes maps onto the numbers as written and normalises into the same
// lines; normalising is stable; the guarantee of a small system is the one its definition
// gives, and it survives the cache; a cache text is taken only when consistent; a file
// name read and written again is the same.

#include "core/atomic_file.h"
#include "fuzz_support.h"
#include "stakes/system_guarantee.h"
#include "stakes/systems.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <stdexcept>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

namespace fs = std::filesystem;

// The cache is valid for this system file only with this size and this write time, which
// the seed corpus spells out ("13 1704067200").
constexpr std::string_view CACHED_SYSTEM = "1 2 3 4 5 6\r\n";
// The constructor stamps the cached system file with exactly this time.
constexpr std::int64_t CACHED_SECONDS = 1704067200;

// The seconds are taken since the epoch of system_clock and converted to file_clock, which is the
// clock last_write_time uses.
void SetWriteSeconds(const fs::path& file, std::int64_t seconds) {
    const auto sys = std::chrono::sys_seconds(std::chrono::seconds(seconds));
    fs::last_write_time(file, std::chrono::file_clock::from_sys(sys));
}

// Cached is written and stamped only once; CheckCacheText writes only its ".guarantee" sibling, so
// the system file keeps its size and time across runs.
struct TScratch {
    fs::path Folder = fuzz::ScratchFile("systems");
    fs::path Cached = Folder / "6-07-0_0001.dat";
    fs::path Fresh = Folder / "6-45-0_0002.dat";
    TScratch() {
        fs::create_directories(Folder);
        fuzz::WriteFile(Cached, CACHED_SYSTEM);
        SetWriteSeconds(Cached, CACHED_SECONDS);
    }
    ~TScratch() {
        std::error_code ec;
        fs::remove_all(Folder, ec);
    }
};

// Position p sets bit p - 1: the line {1, 2, 3} gives 0b111.
std::uint64_t Mask(const TSystemLine& line) {
    std::uint64_t mask = 0;
    for (const std::uint8_t p : line)
        mask |= std::uint64_t(1) << (p - 1);
    return mask;
}

// The guarantee by its definition: for every m-subset the best line's share of it.
void CheckAgainstDefinition(int numbers, const std::vector<TSystemLine>& lines,
                            const TSystemGuarantee& g) {
    std::vector<std::uint64_t> masks;
    for (const TSystemLine& line : lines)
        masks.push_back(Mask(line));
    // Levels run from 2 to min(6, numbers); a 4-number system has levels 2, 3 and 4.
    for (int m = 2; m <= std::min(6, numbers); ++m) {
        const TGuaranteeLevel* level = g.Level(m);
        Check(level != nullptr, "a level of the guarantee is missing");
        // Each subset of m positions (Gosper's hack), with its best line's share.
        std::vector<int> best;
        // The loop starts at the lowest m-bit value, and each step moves to the next larger value
        // with m bits set. For m = 2, 0b0011 becomes 0b0101: c = 1, r = 0b0100, ((r ^ s) >> 2) / c
        // = 1. The loop stops once it passes the top bit.
        for (std::uint64_t s = (std::uint64_t(1) << m) - 1; s < (std::uint64_t(1) << numbers);) {
            int b = 0;
            for (const std::uint64_t mask : masks)
                b = std::max(b, std::popcount(s & mask));
            best.push_back(b);
            const std::uint64_t c = s & (~s + 1);
            const std::uint64_t r = s + c;
            s = (((r ^ s) >> 2) / c) | r;
        }
        // For numbers 4, m = 2 and the single line {1, 2, 3}, the six best shares are 2, 2, 2, 1,
        // 1, 1, which gives K = 1, ReachNext = 3 and Subsets = 6.
        const int k = *std::min_element(best.begin(), best.end());
        const auto reachNext = static_cast<std::uint64_t>(
            std::count_if(best.begin(), best.end(), [&](int b) { return b > k; }));
        const auto subsets = static_cast<std::uint64_t>(best.size());
        Check(level->K == k && level->ReachNext == reachNext && level->Subsets == subsets,
              "the guarantee is not the one its definition gives");
    }
}

// Levels are compared pairwise in their stored order.
bool SameGuarantee(const TSystemGuarantee& a, const TSystemGuarantee& b) {
    if (a.Numbers != b.Numbers || a.Combinations != b.Combinations ||
        a.Levels.size() != b.Levels.size())
        return false;
    for (std::size_t i = 0; i < a.Levels.size(); ++i)
        if (a.Levels[i].M != b.Levels[i].M || a.Levels[i].K != b.Levels[i].K ||
            a.Levels[i].ReachNext != b.Levels[i].ReachNext ||
            a.Levels[i].Subsets != b.Levels[i].Subsets)
            return false;
    return true;
}

void CheckSystemText(const TScratch& scratch, std::string_view text) {
    const TNormalizedSystem normal = NormalizeSystemCombs(text);
    const TNormalizedSystem twice = NormalizeSystemCombs(normal.Text);
    Check(twice.Text == normal.Text && twice.Lines == normal.Lines && twice.Nums == normal.Nums,
          "normalising a normalised system changes it");
    for (const auto& [k, m] : ClaimedGuarantees(text))
        Check(k >= 1 && k <= m && m >= 2 && m <= 6, "a claim outside the guarantees");

    std::vector<TSystemLine> lines;
    // Text that fails to parse still had its normalisation and claims checked above.
    try {
        lines = ParseSystemLines(text);
    } catch (const std::runtime_error&) {
        return;
    }
    const int numbers = SystemNumbers(lines);
    Check(numbers >= 0 && numbers <= 45, "a system over more than 45 numbers");
    // With the identity map, each number system play gives equals the position written, so the
    // lines can be compared directly.
    TByteArray identity;
    for (int n = 1; n <= 45; ++n)
        identity.push_back(static_cast<std::uint8_t>(n));
    const std::vector<TComb> combs = MapSystemCombs(text, identity);
    Check(combs.size() == lines.size(), "system play reads other lines than the guarantee");
    for (std::size_t i = 0; i < lines.size(); ++i)
        Check(std::equal(lines[i].begin(), lines[i].end(), combs[i].N),
              "system play maps a line onto other numbers");
    Check(ParseSystemLines(normal.Text) == lines && normal.Lines == static_cast<int>(lines.size()),
          "the normalised system has other lines");
    if (numbers < 1)
        return;

    // Small systems exactly; larger ones only as far as a stop lets them.
    int polls = 0;
    // The stop never fires for 24 numbers or fewer. Above that, it fires from the 41st poll, and
    // ComputeGuarantee may then return no result, which ends the check.
    const auto stop = [&] { return numbers > 24 && ++polls > 40; };
    const std::optional<TSystemGuarantee> g = ComputeGuarantee(numbers, lines, stop);
    if (!g)
        return;
    Check(g->Numbers == numbers && g->Combinations == static_cast<int>(lines.size()),
          "the guarantee is of another system");
    // Brute force is kept small: at most 924 subsets of 12 positions per level, against at most 64
    // lines.
    if (numbers <= 12 && lines.size() <= 64)
        CheckAgainstDefinition(numbers, lines, *g);
    (void)g->Text();
    (void)UnconfirmedClaim(text, *g);

    // Fresh is rewritten with this text before saving, so the cache is saved against this very
    // file.
    fuzz::WriteFile(scratch.Fresh, text);
    SaveCachedGuarantee(scratch.Fresh, *g);
    const std::optional<TSystemGuarantee> cached = LoadCachedGuarantee(scratch.Fresh);
    Check(cached && SameGuarantee(*cached, *g), "a saved guarantee reads back otherwise");
}

void CheckCacheText(const TScratch& scratch, std::string_view text) {
    fs::path cache = scratch.Cached;
    // The cache sits beside the system file, under its name plus ".guarantee".
    cache += ".guarantee";
    fuzz::WriteFile(cache, text);
    const std::optional<TSystemGuarantee> g = LoadCachedGuarantee(scratch.Cached);
    if (!g)
        return;
    Check(g->Numbers >= 1 && g->Numbers <= 45 && g->Combinations >= 0,
          "a cached guarantee of an impossible system");
    // There is one level for each m from 2 to min(6, Numbers): 1 number gives none, 4 numbers give
    // 3, and 45 numbers give 5.
    Check(g->Levels.size() == static_cast<std::size_t>(std::max(0, std::min(6, g->Numbers) - 1)),
          "a cached guarantee with other levels");
    for (const TGuaranteeLevel& level : g->Levels)
        Check(level.K >= 0 && level.K <= level.M && level.ReachNext <= level.Subsets,
              "a cached level that cannot be");
    (void)g->Text();
}

void CheckFileName(std::string_view name) {
    const std::optional<tSystemInfo> info = ParseSystemFileName(name);
    if (!info)
        return;
    const std::optional<tSystemInfo> again = ParseSystemFileName(SystemFileName(*info));
    Check(again && again->nums == info->nums && again->olap == info->olap && again->id == info->id,
          "a system file name written and read again differs");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const TScratch scratch;
    const std::string_view text = fuzz::AsText(data, size);
    // Each input is tried three ways: its first line as a file name, the whole text as a cache,
    // and the whole text as a system.
    CheckFileName(text.substr(0, text.find('\n')));
    CheckCacheText(scratch, text);
    CheckSystemText(scratch, text);
    return 0;
}
