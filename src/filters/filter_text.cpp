/*
 * Turns filter items and parts into "#"-separated text and reads such text back. A text is a mode
 * word, a statistic word "code:draws", a level word "code:values", a stop word "code:value" and,
 * only when the item overrides them, a coefficients word of five ":"-separated values.
 * FilterToText and FilterPartToText differ only in their first two words and share TailWords for
 * the rest. Reading splits at "#" and hands each word by position to its own Read helper, so a
 * missing word just leaves the item's defaults. Decimals go through FilterDecimalText and
 * ReadFilterDecimal so they read back the same whatever the locale.
 */
#include "filters/filter_text.h"

#include "core/text_forms.h"
#include "stats/stat_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace pelko {

namespace {

// Letters are compared case-insensitively through toupper on unsigned char, which keeps bytes
// above 127 from becoming negative arguments. A prefix longer than the text never matches, and an
// empty prefix always does.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// Word `n` (1-based) of the text split at `separators`, empty when there are fewer words.
std::string WordAt(const std::vector<std::string>& words, std::size_t n) {
    // Because `n` counts from 1, n == 0 also gives the empty string.
    return n >= 1 && n <= words.size() ? words[n - 1] : std::string();
}

// Part `n` of a word split at ":", with spaces trimmed. SubWord("NUMS: 1000", 2) gives "1000", and
// a word without that many parts gives "".
std::string SubWord(std::string_view word, std::size_t n) {
    return std::string(TrimText(WordAt(SplitWords(word, ":"), n)));
}

std::string ModeLetters(bool bottomUp, bool multiSelect, bool keepSelected) {
    // Each flag has a fixed position: all three set gives "BMF", all clear gives "TSD".
    return {bottomUp ? 'B' : 'T', multiSelect ? 'M' : 'S', keepSelected ? 'F' : 'D'};
}

void ReadModeWord(std::string_view word, TFilterItem& item) {
    // The sort order stays 1 when the word is shorter than four characters or its tail after the
    // three letters is not an integer. "BMF11" gives 11, while "TSD" and "TSDx" give 1.
    item.SortOrder = 1;
    if (word.size() >= 4 && !TryStrToInt(word.substr(3), item.SortOrder))
        item.SortOrder = 1;
    // Each flag is set when its letter appears anywhere in the word. "T", "S" and "D" only mean
    // that a letter is absent, and they are never looked for.
    item.BottomUp = word.find('B') != std::string_view::npos;
    item.MultiSelect = word.find('M') != std::string_view::npos;
    item.KeepSelected = word.find('F') != std::string_view::npos;
}

// A statistic word without a code (blank, or only ":") names no statistic; an item without
// one is written as ":" so that the words after it keep their places.
constexpr std::string_view NO_STAT_WORD = ":";

bool NamesNoStat(std::string_view word) {
    // True for "", "  ", ":" or "::": once spaces are trimmed, nothing but colons is left, so the
    // word carries no code.
    return TrimText(word).find_first_not_of(':') == std::string_view::npos;
}

void ReadStatWord(const TStatList& stats, const std::string& word, TFilterItem& item) {
    if (NamesNoStat(word))
        return;
    // The whole word is kept even when no code matches, so FilterToText writes an unknown
    // statistic back exactly as it was read, draws text included.
    item.StatText = word;
    // Methods are tried in list order, and the first whose code begins the word, ignoring case,
    // wins. If a method's code is "NUMS", the word "nums:1000" sets Method to it and DrawsLen to
    // "1000".
    for (const TStatMethod& method : stats.Methods()) {
        if (StartsWithNoCase(word, stats.MethodCode(method))) {
            item.Method = &method;
            item.DrawsLen = SubWord(word, 2);
            return;
        }
    }
}

void ReadLevelWord(const std::string& word, TFilterItem& item) {
    if (word.empty())
        return;
    // Uses the same first-prefix rule over the level mode codes. For "LMV:5", if "LMV" is a mode's
    // code, that mode's index is stored and "5" is kept unparsed for the variant expansion.
    for (int mode = 0; mode < LEVEL_MODES; ++mode) {
        if (StartsWithNoCase(word, LevelModeCode(mode))) {
            item.LevelMode = static_cast<std::uint8_t>(mode);
            item.LevelValue = SubWord(word, 2);
            return;
        }
    }
}

void ReadStopWord(const std::string& word, TFilterItem& item) {
    if (word.empty())
        return;
    for (int mode = 0; mode < STOP_MODES; ++mode) {
        if (StartsWithNoCase(word, StopModeCode(mode))) {
            item.StopMode = static_cast<std::uint8_t>(mode);
            // A missing or non-integer stop value becomes 1, so a bare stop code reads as code:1.
            if (!TryStrToInt(SubWord(word, 2), item.StopValue))
                item.StopValue = 1;
            return;
        }
    }
}

void ReadCoefficientsWord(const std::string& word, TFilterItem& item) {
    if (word.empty())
        return;
    // Any non-empty fifth word turns the override on, even when its values do not parse. Missing
    // parts read as 0 and false. "0:-1:1:0:0" gives Count 0, Deviation -1, Level 1 and both flags
    // off.
    item.CDLOverride = true;
    item.CDL.Count = ReadFilterDecimal(SubWord(word, 1));
    item.CDL.Deviation = ReadFilterDecimal(SubWord(word, 2));
    item.CDL.Level = ReadFilterDecimal(SubWord(word, 3));
    item.CDL.UsePercents = SubWord(word, 4) == "1";
    item.CDL.UseAbsValues = SubWord(word, 5) == "1";
}

std::string CoefficientsText(const TCDLData& cdl) {
    // Writes the five values in the order ReadCoefficientsWord reads them, with the flags as "1"
    // or "0".
    return FilterDecimalText(cdl.Count) + ":" + FilterDecimalText(cdl.Deviation) + ":" +
           FilterDecimalText(cdl.Level) + ":" + (cdl.UsePercents ? "1" : "0") + ":" +
           (cdl.UseAbsValues ? "1" : "0");
}

// The words after the statistic word, common to items and parts.
std::string TailWords(std::uint8_t levelMode, const std::string& levelText, std::uint8_t stopMode,
                      std::int32_t stopValue, bool cdlOverride, const TCDLData& cdl) {
    // Builds "#level:values#stop:value", for example "#LMV:5#SF:1". The "#" plus coefficients part
    // is added only with the override. The level text goes in exactly as written.
    std::string text = "#";
    text += LevelModeCode(levelMode);
    text += ":" + levelText + "#" + StopModeCode(stopMode) + ":" + std::to_string(stopValue);
    if (cdlOverride)
        text += "#" + CoefficientsText(cdl);
    return text;
}

} // namespace

std::string FilterMethodCode(const TStatMethod* method) {
    // Empty when either the method or its class is missing. FilterPartToText then writes such a
    // part's statistic word as ":" plus the count, as in ":100".
    return method && method->StatClass ? method->StatClass->CodeOf(method->StatType) : std::string();
}

std::string FilterDecimalText(long double value) {
    // The reader takes no exponent ("1e-05" would read as 0): a value the general form
    // writes with one is written out in full, as the shortest fixed form of its 15 digits.
    char buffer[400];
    // The fixed form of the largest double runs to 309 digits, which fits in the 400-byte buffer.
    const double v = static_cast<double>(value);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
    // 0.00001 has the general form "1e-05". It is read back as a double and rewritten in its
    // shortest fixed form, "0.00001". Texts without "e", such as "0.25", stay as the general form
    // wrote them.
    if (std::find(buffer, result.ptr, 'e') != result.ptr) {
        double rounded = 0;
        std::from_chars(buffer, result.ptr, rounded);
        result = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed);
    }
    std::string text(buffer, result.ptr);
    // A negative zero would otherwise print as "-0".
    if (text == "-0")
        text = "0";
    return text;
}

long double ReadFilterDecimal(std::string_view text) {
    std::string cleaned;
    // Everything but "-", digits and the point is dropped, so "1 000,5" reads as 1000.5 and "abc"
    // as 0. The whole cleaned text must parse: "1-2" or "1.2.3" stop from_chars early and so give
    // 0.
    for (char c : text) {
        if (c == '-' || (c >= '0' && c <= '9'))
            cleaned += c;
        else if (c == '.' || c == ',')
            cleaned += '.';
    }
    double value = 0;
    const auto result = std::from_chars(cleaned.data(), cleaned.data() + cleaned.size(), value);
    if (cleaned.empty() || result.ec != std::errc() || result.ptr != cleaned.data() + cleaned.size())
        return 0;
    return value;
}

std::string FilterToText(const TFilterItem& item) {
    // An inactive item writes as empty text, which TextToFilter reads back as an inactive item.
    if (!item.Active)
        return {};
    // Items carry their sort order after the three letters, as in "TSD1".
    std::string text = ModeLetters(item.BottomUp, item.MultiSelect, item.KeepSelected) + std::to_string(item.SortOrder);
    text += "#";
    if (item.Method)
        text += FilterMethodCode(item.Method) + ":" + item.DrawsLen;
    else
        text += NamesNoStat(item.StatText) ? NO_STAT_WORD : std::string_view(item.StatText);
    text += TailWords(item.LevelMode, item.LevelValue, item.StopMode, item.StopValue, item.CDLOverride, item.CDL);
    return text;
}

TFilterItem TextToFilter(const TStatList& stats, std::string_view text) {
    TFilterItem item;
    // Empty text gives an inactive default item. Any other text is active, even when none of its
    // words is recognised.
    if (text.empty())
        return item;
    item.Active = true;
    // Words are read by position, so a text with fewer words leaves the later fields at their
    // defaults.
    const std::vector<std::string> words = SplitWords(text, "#");
    ReadModeWord(WordAt(words, 1), item);
    ReadStatWord(stats, WordAt(words, 2), item);
    ReadLevelWord(WordAt(words, 3), item);
    ReadStopWord(WordAt(words, 4), item);
    ReadCoefficientsWord(WordAt(words, 5), item);
    return item;
}

std::string FilterPartToText(const TFilterPart& part) {
    if (!part.Active)
        return {};
    std::string text = ModeLetters(part.BottomUp, part.MultiSelect, part.KeepSelected);
    // A part's draws count is an integer, not the item's list text.
    text += "#" + FilterMethodCode(part.Method) + ":" + std::to_string(part.DrawsLen);
    text += TailWords(part.LevelMode, part.LevelText, part.StopMode, part.StopValue, part.CDLOverride, part.CDL);
    return text;
}

std::string FilterRecToText(const TFilterRec& rec) {
    std::string text;
    for (const TFilterPart& part : rec) {
        const std::string partText = FilterPartToText(part);
        // Inactive parts give empty text and are skipped, so separators never double up. A rec
        // with no active part gives "".
        if (partText.empty())
            continue;
        if (!text.empty())
            text += FILTER_PART_SEPARATOR;
        text += partText;
    }
    return text;
}

} // namespace pelko
