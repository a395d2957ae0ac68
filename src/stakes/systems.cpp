/*
 * Reads, lists, names and checks system files. Names follow "6-NN-B_ID.dat": SystemFileName writes
 * them and ParseSystemFileName reads them back. ListLocalSystems and FindSystem scan a folder for
 * such names, and FindSystem hands the chosen file's text, converted from CP1251, to
 * MapSystemCombs. Counting, mapping and normalizing all split text through Lines, so they see the
 * same lines. NormalizeSystemCombs and ValidateSystem serve the system dialog and touch no files.
 */
#include "stakes/systems.h"

#include "core/atomic_file.h"
#include "core/codec.h"
#include "core/format.h"
#include "core/record_helpers.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <algorithm>
#include <stdexcept>

namespace pelko {

namespace {

// Each of these characters may separate the numbers of a combination line, so "01-02-03-04-05-06"
// splits like the blank-separated form.
constexpr std::string_view SEPARATORS = " *+,-./:;=\\_|~";

// Splits on "\r", on "\n" or on the pair "\r\n", which counts as one break. Because the loop runs
// while start <= size, an empty text gives one empty line and a text ending in a break gives a
// trailing empty line: "a\r\nb\n" gives "a", "b" and "". Every caller skips or drops blank lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Swallows the "\n" of a "\r\n" pair so it does not start an extra empty line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

// Takes digits only, with no sign. At most nine digits keeps the value below 10^9, so it cannot
// overflow an int. An empty piece fails, which rejects a name like "6--3_1.dat".
bool ParseUnsigned(std::string_view s, int& value) {
    if (s.empty() || s.size() > 9) return false;
    value = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::string SystemFileName(const tSystemInfo& info) {
    return Format("%d-%.2d-%d_%.4d.dat", LOTTO_COUNT, info.nums, info.olap, info.id);
}

// Each find starts after the previous delimiter and carries npos forward, so a missing '-' or '_'
// is caught by the single check on u. "6-12-3_0042.dat" gives len 6, nums 12, olap 3 and id 42.
// The id takes everything after the '_', so a second '_' fails its digit check. nums and olap are
// rejected above 255 to fit their uint8 fields but are not checked against 7..45 or 0..5, and
// csize stays 0.
std::optional<tSystemInfo> ParseSystemFileName(std::string_view name) {
    // 6-NN-B_ID.dat
    if (name.size() < 4 || name.substr(name.size() - 4) != ".dat") return std::nullopt;
    name.remove_suffix(4);
    const auto d1 = name.find('-');
    const auto d2 = d1 == std::string_view::npos ? d1 : name.find('-', d1 + 1);
    const auto u = d2 == std::string_view::npos ? d2 : name.find('_', d2 + 1);
    if (u == std::string_view::npos) return std::nullopt;
    int len = 0, nums = 0, olap = 0, id = 0;
    if (!ParseUnsigned(name.substr(0, d1), len) || len != LOTTO_COUNT ||
        !ParseUnsigned(name.substr(d1 + 1, d2 - d1 - 1), nums) ||
        !ParseUnsigned(name.substr(d2 + 1, u - d2 - 1), olap) ||
        !ParseUnsigned(name.substr(u + 1), id) || nums > 255 || olap > 255)
        return std::nullopt;
    tSystemInfo info;
    info.nums = static_cast<std::uint8_t>(nums);
    info.olap = static_cast<std::uint8_t>(olap);
    info.id = id;
    return info;
}

// The error_code overload means a folder that cannot be opened gives an empty list instead of an
// exception. Files whose names do not parse are skipped. csize counts the non-blank lines, or is
// -1 when the file cannot be read. The result is sorted by full path, so its order does not depend
// on the directory's order.
std::vector<TLocalSystem> ListLocalSystems(const std::filesystem::path& systemsFolder) {
    std::vector<TLocalSystem> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(systemsFolder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        auto info = ParseSystemFileName(entry.path().filename().string());
        if (!info) continue;
        try {
            const std::string text = ReadWholeFile(entry.path());
            for (const std::string_view line : Lines(text))
                if (!TrimText(line).empty()) ++info->csize;
        } catch (const std::exception&) {
            info->csize = -1;
        }
        out.push_back({entry.path(), *info});
    }
    std::sort(out.begin(), out.end(),
              [](const TLocalSystem& a, const TLocalSystem& b) { return a.File < b.File; });
    return out;
}

// Every non-blank line must give a combination, so one bad line throws for the whole text instead
// of being skipped; words past the sixth are ignored. With numbers {5, 9, 14, 20, 23, 31, 40}, the
// line "1 2 3 4 5 7" maps to 5, 9, 14, 20, 23, 40.
std::vector<TComb> MapSystemCombs(std::string_view text, const TByteArray& numbers) {
    std::vector<TComb> combs;
    for (const std::string_view line : Lines(text)) {
        if (TrimText(line).empty()) continue;
        // Trimmed like the guarantee reads it: a control character before the first number
        // is no word of its own.
        const std::vector<std::string> words = SplitWords(TrimText(line), SEPARATORS);
        if (words.size() < LOTTO_COUNT)
            throw std::runtime_error(
                Format(Tr("Systems", "Некорректная комбинация: \"%s\"!").c_str(),
                       std::string(line).c_str()));
        TComb comb;
        for (int j = 0; j < LOTTO_COUNT; ++j) {
            int p = 0;
            // p is checked against numbers.size() before numbers[p - 1] is read, so a position of
            // 0 or past the chosen numbers throws instead of indexing out of range.
            if (!TryStrToInt(words[j], p) || p < 1 || p > static_cast<int>(numbers.size()))
                throw std::runtime_error(
                    Format(Tr("Systems", "Некорректная комбинация: \"%s\"!").c_str(),
                           std::string(line).c_str()));
            comb[j] = numbers[p - 1];
        }
        // A position twice would stake one number twice.
        if (!ValidComb(comb))
            throw std::runtime_error(
                Format(Tr("Systems", "Некорректная комбинация: \"%s\"!").c_str(),
                       std::string(line).c_str()));
        combs.push_back(comb);
    }
    return combs;
}

// Matches by name only: the prefix "6-NN-" with NN zero-padded to two digits (7 numbers give
// "6-07-"), then a '_' and the ".dat" ending. Of several matches, the lowest name wins after
// sorting. When reading or mapping throws, Combs stays empty, so Ok() is false and Message and
// BoxText carry the reason.
TSystemLookup FindSystem(const std::filesystem::path& systemsFolder, const TByteArray& numbers) {
    TSystemLookup result;
    const int n = static_cast<int>(numbers.size());
    const std::string prefix = Format("%d-%.2d-", LOTTO_COUNT, n);
    std::vector<std::filesystem::path> matches;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(systemsFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.rfind(prefix, 0) == 0 &&
            name.find('_', prefix.size()) != std::string::npos && name.size() >= 4 &&
            name.compare(name.size() - 4, 4, ".dat") == 0)
            matches.push_back(entry.path());
    }
    if (matches.empty()) {
        // The message goes to the run log as it is, the box text to the person.
        result.Message =
            Format("Система для %d чисел не найдена или не загружена на компьютер!", n);
        result.BoxText =
            Format(Tr("Systems", "Система для %d чисел не найдена или не загружена на компьютер!")
                       .c_str(),
                   n) +
            "\n\n" +
            Tr("Systems", "Перед системной игрой необходимо предварительно загрузить системы на "
                          "Ваш компьютер через меню \"Системы\" - \"Загрузить\".");
        return result;
    }
    std::sort(matches.begin(), matches.end());
    result.File = matches.front();
    try {
        result.Combs = MapSystemCombs(Cp1251ToUtf8(ReadWholeFile(result.File)), numbers);
    } catch (const std::exception& e) {
        result.Combs.clear();
        result.Message = e.what();
        result.BoxText = Tr("Systems", SYSTEM_LOAD_ERROR) + "\n\n" + e.what();
    }
    return result;
}

std::string SystemStakeComment(bool wholeSystem, int n, const std::filesystem::path& file) {
    return Format(wholeSystem ? "Системная игра для %d чисел [вся система]: %s"
                              : "Системная игра для %d чисел [комбинации]: %s",
                  n, file.stem().string().c_str());
}

// Unlike MapSystemCombs, a word that is not a number becomes 0 through StrToIntDef and still takes
// part in lo. Nums is the span of the values, not the largest: values 3..14 give 14 - 3 + 1 = 12.
// Kept lines are rejoined with "\r\n".
TNormalizedSystem NormalizeSystemCombs(std::string_view text) {
    TNormalizedSystem out;
    int lo = 0, hi = 0;
    bool any = false;
    for (const std::string_view line : Lines(text)) {
        const std::vector<std::string> words = SplitWords(TrimText(line), SEPARATORS);
        if (words.size() != LOTTO_COUNT) continue;
        std::string normal;
        for (int j = 0; j < LOTTO_COUNT; ++j) {
            const int v = StrToIntDef(words[j], 0);
            normal += (j ? " " : "") + Format("%.2d", v);
            // The first value seeds both bounds; after that they only widen.
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        out.Text += (out.Lines ? "\r\n" : "") + normal;
        ++out.Lines;
    }
    out.Nums = any ? hi - lo + 1 : 0;
    return out;
}

// Text fields count as empty after TrimText. nums must lie in 7..45, and olap, being unsigned,
// only needs its upper bound of 5 checked.
std::optional<std::string> ValidateSystem(const tSystemData& system) {
    if (TrimText(system.title).empty())
        return Tr("Systems", "Название системы должно быть указано обязательно!");
    if (system.nums < 7 || system.nums > 45)
        return Tr("Systems", "Указано недопустмое количество используемых чисел!");
    if (system.olap > 5) return Tr("Systems", "Указан недопустмый размер блока!");
    if (TrimText(system.author).empty())
        return Tr("Systems", "Имя автора должно быть указано обязательно!");
    if (TrimText(system.descr).empty())
        return Tr("Systems", "Описание системы должно быть указано обязательно!");
    if (TrimText(system.clist).empty())
        return Tr("Systems", "Содержимое системы должно быть указано обязательно!");
    return std::nullopt;
}

} // namespace pelko
