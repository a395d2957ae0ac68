/*
 * Small checks and conversions on request texts, working byte by byte on UTF-8 with no locale
 * involved.
 */
#include "text_checks.h"

#include <ctime>
#include <set>

namespace pelko::service {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        // more is the count of continuation bytes, and lowest is the smallest code point that
        // length may carry, so C0 80 (0 in two bytes) is refused as overlong.
        int more = 0;
        unsigned code = 0;
        unsigned lowest = 0;
        if ((c & 0xE0) == 0xC0) {
            more = 1, code = c & 0x1F, lowest = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, code = c & 0x0F, lowest = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, code = c & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        // end - p includes the lead byte, so it must exceed more: an E2 lead with only two bytes
        // left in all fails here.
        if (end - p <= more) return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            code = code << 6 | (p[i] & 0x3F);
        }
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000, above the range;
        // both are refused.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += more + 1;
    }
    return true;
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

bool HasControlBytes(std::string_view text, bool lineBreaks) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 and above pass, so multibyte UTF-8 is never taken for control bytes.
        if (byte >= 0x20 && byte != 0x7F) continue;
        if (lineBreaks && (c == '\t' || c == '\r' || c == '\n')) continue;
        return true;
    }
    return false;
}

std::string_view TrimSpaces(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ReplySafe(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '<') c = '(';
    return out;
}

int CountCombinations(std::string_view text, int clen) {
    int lines = 0;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
        // Each of the clen numbers takes two digits, plus a space between neighbours, so clen 6
        // needs 17 bytes. A final CR LF adds no line because the loop stops on empty text, but a
        // doubled CR LF yields an empty line that fails here.
        if (line.size() != static_cast<std::size_t>(clen) * 3 - 1) return -1;
        std::set<int> numbers;
        for (int i = 0; i < clen; ++i) {
            const char high = line[i * 3], low = line[i * 3 + 1];
            if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
            if (i + 1 < clen && line[i * 3 + 2] != ' ') return -1;
            const int number = (high - '0') * 10 + (low - '0');
            // The set refuses repeats, so a line holding "01" twice makes the result -1.
            if (number < 1 || number > 45 || !numbers.insert(number).second) return -1;
        }
        ++lines;
    }
    return lines;
}

std::int64_t NowSeconds() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace pelko::service
