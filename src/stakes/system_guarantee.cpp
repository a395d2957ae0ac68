/*
 * Reads lottery systems, whose lines each hold six positions, and works out which "k при m"
 * guarantees they give. For every m from 2 to min(6, N), it finds the least number of positions
 * any m-subset of 1..N shares with its best line, and how many subsets do better. GuaranteeOfFile
 * takes the result from a side cache file when that file's recorded size and write time still
 * match the system file. Otherwise it parses the lines, picks N from the file name or the highest
 * position, and runs ComputeGuarantee. ComputeGuarantee picks TGuaranteeWalk or TGuaranteeTable by
 * estimated cost, and the result is then saved back to the cache. ClaimedGuarantees and
 * UnconfirmedClaim check "k при m" phrases in a text against a computed guarantee.
 */
#include "stakes/system_guarantee.h"

#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "stakes/systems.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace pelko {

namespace {

// The separators system files are written with (as system play reads them).
constexpr std::string_view SEPARATORS = " *+,-./:;=\\_|~";
// Positions run from 1 to 45, so a line fits a 64-bit mask with position p at bit p - 1.
constexpr int MAX_POSITION = 45;
// The largest m examined, which is also the size of a line, so a line never holds more than MAX_M
// positions.
constexpr int MAX_M = 6;

// Splits on CR, LF or a CR LF pair, and keeps a trailing empty piece: "a\r\nb\n" gives "a", "b",
// "". Callers skip blank pieces.
std::vector<std::string_view> TextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // A CR directly followed by LF is consumed as one break, so CR LF files do not produce an
        // extra empty line per line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Multiplicative form. Before step i, c equals C(n - r + i - 1, i - 1), so each division is exact;
// for example, C(5, 2) goes 4, then 4 * 5 / 2 = 10. It returns 0 outside 0 <= r <= n.
std::uint64_t Binomial(int n, int r) {
    if (r < 0 || r > n) return 0;
    std::uint64_t c = 1;
    for (int i = 1; i <= r; ++i)
        c = c * static_cast<std::uint64_t>(n - r + i) / static_cast<std::uint64_t>(i);
    return c;
}

std::runtime_error BadLine(std::string_view line) {
    return std::runtime_error(Format(Tr("Systems", "Некорректная комбинация: \"%s\"!").c_str(),
                                     std::string(TrimText(line)).c_str()));
}

// Walks every subset of up to `maxM` positions once, keeping for each line how many of the
// subset's positions it holds. atLeast[j] is the union of the lines holding j or more
// of them, so a child's best line is known from one bit test, and the last level of
// subsets is counted by a popcount instead of being visited.
class TGuaranteeWalk {
  public:
    // Builds a flat index. The lines holding position p are linesOf_[starts_[p]] up to
    // linesOf_[starts_[p + 1]], so Visit touches only the lines a new position affects.
    TGuaranteeWalk(int numbers, const std::vector<std::uint64_t>& lineMasks, int maxM,
                   const std::function<bool()>& stop)
        : numbers_(numbers), maxM_(maxM), stop_(stop), masks_(lineMasks),
          counts_(lineMasks.size(), 0) {
        // Lines of each position, flat.
        starts_.assign(static_cast<std::size_t>(numbers) + 1, 0);
        for (int p = 0; p < numbers; ++p) {
            starts_[static_cast<std::size_t>(p)] = static_cast<std::uint32_t>(linesOf_.size());
            for (std::size_t l = 0; l < masks_.size(); ++l)
                if (masks_[l] >> p & 1) linesOf_.push_back(static_cast<std::uint32_t>(l));
        }
        starts_[static_cast<std::size_t>(numbers)] = static_cast<std::uint32_t>(linesOf_.size());
    }

    // false when stopped.
    bool Run() {
        // atLeast[0] is the union of all lines: for the empty subset, every line holds zero or
        // more of its positions.
        std::array<std::uint64_t, MAX_M + 2> atLeast{};
        for (const std::uint64_t m : masks_)
            atLeast[0] |= m;
        return Visit(0, 0, 0, atLeast);
    }

    // hist[d][j]: subsets of d positions whose best line holds exactly j of them.
    std::array<std::array<std::uint64_t, MAX_M + 2>, MAX_M + 1> hist{};

  private:
    bool Visit(int size, int start, int best, const std::array<std::uint64_t, MAX_M + 2>& atLeast) {
        // Polls stop only near the top of the tree, so the callback runs roughly once per pair of
        // positions rather than once per subset.
        if (size <= 2 && stop_ && stop_()) return false;
        const std::uint64_t all = (std::uint64_t(1) << numbers_) - 1;
        if (size + 1 == maxM_) {
            // The children are the last level: count them.
            const std::uint64_t range = all & ~((std::uint64_t(1) << start) - 1);
            // The current best is the maximum count, so atLeast[best] holds exactly the lines at
            // that maximum, and a child reaches best + 1 only if its new position lies in one of
            // them.
            const auto up = static_cast<std::uint64_t>(std::popcount(atLeast[best] & range));
            hist[size + 1][best + 1] += up;
            hist[size + 1][best] += static_cast<std::uint64_t>(numbers_ - start) - up;
            return true;
        }
        for (int p = start; p < numbers_; ++p) {
            // The same one-bit test as at the last level, applied to a child that will also be
            // descended into.
            const int childBest = (atLeast[best] >> p & 1) ? best + 1 : best;
            ++hist[size + 1][childBest];
            // A subset ending at the last position has no children, so its counts need no update.
            if (p + 1 >= numbers_) continue;
            std::array<std::uint64_t, MAX_M + 2> child = atLeast;
            const std::uint32_t* first = linesOf_.data() + starts_[static_cast<std::size_t>(p)];
            const std::uint32_t* last = linesOf_.data() + starts_[static_cast<std::size_t>(p) + 1];
            for (const std::uint32_t* l = first; l != last; ++l)
                child[++counts_[*l]] |= masks_[*l];
            const bool go = Visit(size + 1, p + 1, childBest, child);
            // Undoes the increments so that counts_ again matches the parent subset for the next
            // sibling.
            for (const std::uint32_t* l = first; l != last; ++l)
                --counts_[*l];
            if (!go) return false;
        }
        return true;
    }

    int numbers_;
    int maxM_;
    // Held by reference, like masks_, so the callback and masks must outlive the walk.
    const std::function<bool()>& stop_;
    const std::vector<std::uint64_t>& masks_;
    // Per line, how many positions of the current subset it holds. This never exceeds maxM.
    std::vector<std::uint8_t> counts_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> linesOf_;
};

// For systems of many lines: a subset's best line holds all of it when it lies inside a
// line, else as many as the best of the subsets one position smaller. Costs about the
// number of subsets whatever the number of lines.
class TGuaranteeTable {
  public:
    TGuaranteeTable(int numbers, const std::vector<std::uint64_t>& lineMasks, int maxM,
                    const std::function<bool()>& stop)
        : numbers_(numbers), maxM_(maxM), stop_(stop), masks_(lineMasks) {
        for (int p = 0; p <= numbers; ++p)
            for (int r = 0; r <= MAX_M; ++r)
                binom_[p][r] = Binomial(p, r);
    }

    bool Run() {
        // Subsets of up to maxM - 1 positions inside some line; of maxM, a bitmap.
        std::array<std::vector<std::uint8_t>, MAX_M + 1> best;
        for (int d = 1; d < maxM_; ++d)
            best[d].assign(binom_[numbers_][d], 0);
        // One bit per maxM-subset instead of a byte, since that level is the largest and only its
        // inside-a-line flag is needed.
        std::vector<std::uint64_t> top((binom_[numbers_][maxM_] + 63) / 64, 0);
        for (const std::uint64_t line : masks_) {
            // Every non-empty subset of the line's six positions.
            int pos[MAX_M];
            int n = 0;
            for (std::uint64_t l = line; l; l &= l - 1)
                pos[n++] = std::countr_zero(l);
            // Each non-empty choice of the line's positions is a subset lying inside the line, so
            // its best is its own size.
            for (unsigned pick = 1; pick < (1u << n); ++pick) {
                const int d = std::popcount(pick);
                if (d > maxM_) continue;
                std::uint64_t r = 0;
                int i = 1;
                for (int j = 0; j < n; ++j)
                    if (pick >> j & 1) r += binom_[pos[j]][i++];
                if (d < maxM_)
                    best[d][r] = static_cast<std::uint8_t>(d);
                else
                    top[r / 64] |= std::uint64_t(1) << (r % 64);
            }
        }
        for (int d = 1; d <= maxM_; ++d) {
            // Gosper's hack walks the subsets in colex order: the counter is the rank.
            const std::uint64_t limit = std::uint64_t(1) << numbers_;
            std::uint64_t rank = 0;
            for (std::uint64_t s = (std::uint64_t(1) << d) - 1; s < limit; ++rank) {
                // Polls stop once per 65536 subsets.
                if ((rank & 0xffff) == 0 && stop_ && stop_()) return false;
                int b = 0;
                // A subset not inside any line has a best line holding at most d - 1 of its
                // positions. That overlap is kept by dropping a position outside it, so the best
                // equals the maximum over the (d-1)-subsets.
                if (d == maxM_ ? (top[rank / 64] >> (rank % 64) & 1) : best[d][rank] == d) {
                    b = d;
                } else if (d > 1) {
                    // Ranks of the subsets without one position: the positions before it
                    // keep their place in the sum, those after it move down by one.
                    int pos[MAX_M];
                    int n = 0;
                    for (std::uint64_t t = s; t; t &= t - 1)
                        pos[n++] = std::countr_zero(t);
                    // after[j] is the rank contribution of the positions after j, each shifted
                    // down one index. For {0,2,3}, dropping position 0 gives C(2,1) + C(3,2) = 5,
                    // the rank of {2,3}.
                    std::uint64_t after[MAX_M + 1];
                    after[n] = 0;
                    for (int j = n - 1; j >= 0; --j)
                        after[j] = after[j + 1] + (j + 1 < n ? binom_[pos[j + 1]][j + 1] : 0);
                    std::uint64_t before = 0;
                    // The scan stops once b reaches d - 1, because no smaller subset can give
                    // more.
                    for (int j = 0; j < n && b < d - 1; ++j) {
                        b = std::max<int>(b, best[d - 1][before + after[j]]);
                        before += binom_[pos[j]][j + 1];
                    }
                }
                // The maxM level is only counted, since no larger level reads it.
                if (d < maxM_) best[d][rank] = static_cast<std::uint8_t>(b);
                ++hist[d][b];
                // Gosper's step moves to the next larger mask with the same popcount; the loop
                // ends once the mask passes bit N - 1.
                const std::uint64_t c = s & (~s + 1);
                const std::uint64_t r = s + c;
                s = (((r ^ s) >> 2) / c) | r;
            }
        }
        return true;
    }

    // hist[d][b] counts the d-subsets whose best line holds b of them. It has the same meaning as
    // in TGuaranteeWalk, so ComputeGuarantee reads either.
    std::array<std::array<std::uint64_t, MAX_M + 2>, MAX_M + 1> hist{};

  private:
    int numbers_;
    int maxM_;
    const std::function<bool()>& stop_;
    const std::vector<std::uint64_t>& masks_;
    std::uint64_t binom_[MAX_POSITION + 1][MAX_M + 1]{};
};

// Whole seconds since the epoch of the file's last write, so the cache can store and compare a
// plain integer. It returns 0 with ec set on failure.
std::int64_t WriteSeconds(const std::filesystem::path& file, std::error_code& ec) {
    const auto time = std::filesystem::last_write_time(file, ec);
    if (ec) return 0;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(time))
        .time_since_epoch()
        .count();
}

// Appends to the full name: "a.txt" gives "a.txt.guarantee".
std::filesystem::path CacheFile(const std::filesystem::path& systemFile) {
    std::filesystem::path cache = systemFile;
    cache += ".guarantee";
    return cache;
}

} // namespace

// Linear search. It returns nullptr for an m outside 2..min(6, Numbers).
const TGuaranteeLevel* TSystemGuarantee::Level(int m) const {
    for (const TGuaranteeLevel& level : Levels)
        if (level.M == m) return &level;
    return nullptr;
}

std::string TSystemGuarantee::Text() const {
    std::string text;
    // Runs from the largest m down and skips levels below 2 at a time, giving for example "3 при
    // 6, 3 при 5, 2 при 4".
    for (auto level = Levels.rbegin(); level != Levels.rend(); ++level) {
        if (level->K < 2) continue;
        if (!text.empty()) text += ", ";
        text += Format(Tr("Systems", "%d при %d").c_str(), level->K, level->M);
    }
    return text;
}

// Each non-blank line needs exactly six words split by any SEPARATORS character. Each word must be
// 1 to 3 digits with a value from 1 to 45, and no value may repeat within the line; "007" is read
// as 7. Any violation throws BadLine for the whole text.
std::vector<TSystemLine> ParseSystemLines(std::string_view text) {
    std::vector<TSystemLine> lines;
    for (const std::string_view line : TextLines(text)) {
        if (TrimText(line).empty()) continue;
        const std::vector<std::string> words = SplitWords(TrimText(line), SEPARATORS);
        if (words.size() != 6) throw BadLine(line);
        TSystemLine out{};
        std::uint64_t seen = 0;
        for (std::size_t j = 0; j < 6; ++j) {
            const std::string& w = words[j];
            if (w.empty() || w.size() > 3 ||
                !std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; }))
                throw BadLine(line);
            const int p = std::stoi(w);
            if (p < 1 || p > MAX_POSITION || (seen >> p & 1)) throw BadLine(line);
            seen |= std::uint64_t(1) << p;
            out[j] = static_cast<std::uint8_t>(p);
        }
        lines.push_back(out);
    }
    return lines;
}

// The highest position used, or 0 for no lines.
int SystemNumbers(const std::vector<TSystemLine>& lines) {
    int n = 0;
    for (const TSystemLine& line : lines)
        for (const std::uint8_t p : line)
            n = std::max(n, static_cast<int>(p));
    return n;
}

std::optional<TSystemGuarantee> ComputeGuarantee(int numbers, const std::vector<TSystemLine>& lines,
                                                 const std::function<bool()>& stop) {
    // It throws invalid_argument when N is out of range or a line repeats a position or goes past
    // N. It returns nullopt only when stop asks to end.
    if (numbers < 1 || numbers > MAX_POSITION)
        throw std::invalid_argument(Format("system over %d numbers", numbers));
    std::vector<std::uint64_t> masks;
    masks.reserve(lines.size());
    for (const TSystemLine& line : lines) {
        std::uint64_t mask = 0;
        for (const std::uint8_t p : line) {
            if (p < 1 || p > numbers || (mask >> (p - 1) & 1))
                throw std::invalid_argument(Format("bad position %d in a system line", p));
            mask |= std::uint64_t(1) << (p - 1);
        }
        masks.push_back(mask);
    }

    TSystemGuarantee g;
    g.Numbers = numbers;
    g.Combinations = static_cast<int>(lines.size());
    const int maxM = std::min(MAX_M, numbers);
    // N = 1 has no pair level, so only Numbers and Combinations are set.
    if (maxM < 2) return g;
    // The walk costs the lines of each position per subset, the table a few steps per
    // subset: the cheaper one for this system.
    double subsets = 0, smaller = 0;
    for (int d = 1; d <= maxM; ++d) {
        subsets += static_cast<double>(Binomial(numbers, d));
        if (d < maxM) smaller += static_cast<double>(Binomial(numbers, d));
    }
    const double linesPerPosition = 6.0 * static_cast<double>(masks.size()) / numbers;
    std::array<std::array<std::uint64_t, MAX_M + 2>, MAX_M + 1> hist{};
    // The walk pays about linesPerPosition per smaller subset, the table a few steps per subset.
    // At N = 30 the ratio is 15 * 768211 / (2 * 174436), about 33, and linesPerPosition is lines /
    // 5, so the walk is used up to roughly 165 lines.
    if (2 * linesPerPosition * smaller <= 15 * subsets) {
        TGuaranteeWalk walk(numbers, masks, maxM, stop);
        if (!walk.Run()) return std::nullopt;
        hist = walk.hist;
    } else {
        TGuaranteeTable table(numbers, masks, maxM, stop);
        if (!table.Run()) return std::nullopt;
        hist = table.hist;
    }
    for (int m = 2; m <= maxM; ++m) {
        TGuaranteeLevel level;
        level.M = m;
        level.Subsets = Binomial(numbers, m);
        level.K = 0;
        // K is the smallest best seen among m-subsets, so every m-subset meets some line in at
        // least K positions. With no lines, hist[m][0] is nonzero and K is 0.
        while (level.K < m && hist[m][level.K] == 0)
            ++level.K;
        // ReachNext counts the subsets that do better than the guarantee.
        for (int j = level.K + 1; j <= m; ++j)
            level.ReachNext += hist[m][j];
        g.Levels.push_back(level);
    }
    return g;
}

std::vector<std::pair<int, int>> ClaimedGuarantees(std::string_view text) {
    static constexpr std::string_view WORDS[] = {"при", "При", "ПРИ", "of", "if"};
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    std::vector<std::pair<int, int>> claims;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone digit, blanks, the word, blanks, a lone digit.
        if (!isDigit(text[i]) || (i > 0 && isDigit(text[i - 1]))) continue;
        std::size_t j = i + 1;
        while (j < text.size() && isBlank(text[j]))
            ++j;
        std::size_t after = std::string_view::npos;
        for (const std::string_view word : WORDS) {
            const std::string_view here = text.substr(j, word.size());
            // The Cyrillic forms are listed per case and compared byte for byte. The Latin ones
            // are compared after setting bit 0x20, which lowercases ASCII letters, so "OF" and
            // "If" match.
            const bool latin = word[0] != '\xd0';
            if (here.size() == word.size() &&
                std::equal(here.begin(), here.end(), word.begin(),
                           [&](char a, char b) { return latin ? (a | 0x20) == b : a == b; })) {
                after = j + word.size();
                break;
            }
        }
        if (after == std::string_view::npos) continue;
        while (after < text.size() && isBlank(text[after]))
            ++after;
        // m must also be a single digit. Blanks are optional on both sides, so "3при6" counts.
        if (after >= text.size() || !isDigit(text[after]) ||
            (after + 1 < text.size() && isDigit(text[after + 1])))
            continue;
        const int k = text[i] - '0';
        const int m = text[after] - '0';
        // Only pairs with 1 <= k <= m and 2 <= m <= 6 are kept; for example, "5 при 6" gives (5,
        // 6).
        if (k >= 1 && m >= 2 && m <= MAX_M && k <= m) claims.emplace_back(k, m);
    }
    return claims;
}

std::optional<std::pair<int, int>> UnconfirmedClaim(std::string_view text,
                                                    const TSystemGuarantee& guarantee) {
    for (const auto& claim : ClaimedGuarantees(text)) {
        const TGuaranteeLevel* level = guarantee.Level(claim.second);
        // A claim for an m with no computed level, such as m greater than N, counts as
        // unconfirmed. The first failing claim is the one returned.
        if (!level || level->K < claim.first) return claim;
    }
    return std::nullopt;
}

std::optional<TSystemGuarantee> LoadCachedGuarantee(const std::filesystem::path& systemFile) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(systemFile, ec);
    // If the system file cannot be examined, the cache is ignored and the caller recomputes.
    if (ec) return std::nullopt;
    const std::int64_t seconds = WriteSeconds(systemFile, ec);
    if (ec) return std::nullopt;
    std::string text;
    try {
        text = ReadWholeFile(CacheFile(systemFile), 4096);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // "size seconds", "numbers combinations", then "m k reachNext subsets" per level.
    std::istringstream in(text);
    std::uintmax_t cachedSize = 0;
    std::int64_t cachedSeconds = 0;
    TSystemGuarantee g;
    // A cache is used only if the system file's size and write second are still the recorded ones.
    if (!(in >> cachedSize >> cachedSeconds >> g.Numbers >> g.Combinations) || cachedSize != size ||
        cachedSeconds != seconds || g.Numbers < 1 || g.Numbers > MAX_POSITION || g.Combinations < 0)
        return std::nullopt;
    const int maxM = std::min(MAX_M, g.Numbers);
    for (int m = 2; m <= maxM; ++m) {
        TGuaranteeLevel level;
        // Levels must appear for m = 2 up to min(6, N) in order, with consistent values. Anything
        // else, including trailing text, discards the cache.
        if (!(in >> level.M >> level.K >> level.ReachNext >> level.Subsets) || level.M != m ||
            level.K < 0 || level.K > m || level.Subsets != Binomial(g.Numbers, m) ||
            level.ReachNext > level.Subsets)
            return std::nullopt;
        g.Levels.push_back(level);
    }
    std::string rest;
    if (in >> rest) return std::nullopt;
    return g;
}

void SaveCachedGuarantee(const std::filesystem::path& systemFile,
                         const TSystemGuarantee& guarantee) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(systemFile, ec);
    // Unlike loading, failure here throws; GuaranteeOfFile catches it.
    if (ec) throw std::runtime_error(SysErrorText(ec.value()));
    const std::int64_t seconds = WriteSeconds(systemFile, ec);
    if (ec) throw std::runtime_error(SysErrorText(ec.value()));
    std::string text = Format("%ju %lld\n%d %d\n", size, static_cast<long long>(seconds),
                              guarantee.Numbers, guarantee.Combinations);
    for (const TGuaranteeLevel& level : guarantee.Levels)
        text += Format("%d %d %llu %llu\n", level.M, level.K,
                       static_cast<unsigned long long>(level.ReachNext),
                       static_cast<unsigned long long>(level.Subsets));
    WriteFileAtomically(CacheFile(systemFile), text);
}

std::optional<TSystemGuarantee> GuaranteeOfFile(const std::filesystem::path& systemFile) {
    // A valid cache skips both parsing and computing.
    if (auto cached = LoadCachedGuarantee(systemFile)) return cached;
    std::vector<TSystemLine> lines;
    try {
        // An unreadable file or a bad line gives nullopt rather than an exception.
        lines = ParseSystemLines(Cp1251ToUtf8(ReadWholeFile(systemFile)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The name's N when it covers the positions used (a system may leave its last unused).
    int numbers = SystemNumbers(lines);
    // The name's N is used only when it is at least the highest position and at most 45. This
    // keeps ComputeGuarantee's position check from throwing here.
    if (const auto info = ParseSystemFileName(systemFile.filename().string()))
        if (info->nums >= numbers && info->nums <= MAX_POSITION) numbers = info->nums;
    if (numbers < 1) return std::nullopt;
    // No stop callback is passed, so the computation always runs to the end here.
    auto g = ComputeGuarantee(numbers, lines);
    if (!g) return std::nullopt;
    try {
        SaveCachedGuarantee(systemFile, *g);
    } catch (const std::exception&) {
        // A folder we cannot write to only costs the computation next time.
    }
    return g;
}

} // namespace pelko
