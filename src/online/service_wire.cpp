/*
 * Implements the service's wire format. Form values are escaped with backslashes, binary text is
 * carried as Base64, and dates are written as "YYYY-MM-DD hh:mm:ss". A reply is a result element
 * holding row elements, whose inner tags carry the values. Reading goes through ParseWireReply,
 * which splits the rows, and then WireValue for each field; both rest on FindElement and its
 * case-folding search. Writing goes through WireReplyText and WireErrorText. Escaping and
 * unescaping share CONTROL_ESCAPES, and the time helpers convert between calendar fields and
 * seconds since the epoch with the C library, in UTC or the local zone.
 */
#include "online/service_wire.h"

#include "core/format.h"
#include "core/translation.h"

#include <array>
#include <ctime>

namespace pelko {

namespace {

constexpr char BASE64_ALPHABET[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The escape letter of each byte the writer escapes with a letter or a digit, 0 for the rest.
constexpr std::array<char, 32> CONTROL_ESCAPES = {
    '0', '1', '2', '3', '4', '5', '6', 'a', 'b', 't', 'n', 'v', 'f', 'r', 0, 0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   'e', 0,   0,   0, 0};

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Tags are ASCII, so folding ASCII letters is enough to find them in any case.
std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    // An empty needle is never found, and a start past the end simply skips the loop.
    if (needle.empty() || text.size() < needle.size()) return std::string_view::npos;
    const char first = LowerAscii(needle[0]);
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (LowerAscii(text[i]) != first) continue;
        std::size_t k = 1;
        while (k < needle.size() && LowerAscii(text[i + k]) == LowerAscii(needle[k]))
            ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

// Delphi's Trim: every byte up to the space goes from both ends.
std::string_view TrimWire(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::string Dequoted(std::string_view value) {
    // Only a value that both starts and ends with a quote loses its quotes. Inside it a doubled
    // quote becomes one, so "a""b" in quotes reads a"b, while a single inner quote is kept.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    const std::string_view inner = value.substr(1, value.size() - 2);
    std::string out;
    out.reserve(inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return out;
}

[[noreturn]] void ThrowMissingPair(std::string_view text, const std::string& open,
                                   const std::string& close) {
    std::string message = Tr(
        "ServiceWire", "Не удалось найти пару идентификаторов \"%1\" - \"%2\" в тексте\r\r[%0]!");
    // Each mark is replaced once, so a mark inside the inserted texts stays as it is.
    const auto put = [&message](std::string_view mark, std::string_view value) {
        const std::size_t at = message.find(mark);
        if (at != std::string::npos) message.replace(at, mark.size(), value);
    };
    // The reply text goes in last, so a "%1" or "%2" inside it is never taken for a mark.
    put("%1", open);
    put("%2", close);
    put("%0", text);
    throw TWireError(message);
}

// The text between the tag and its closing tag at or after `from`, untrimmed; npos as the
// start when the tag is not there. `end` gets the position after the closing tag.
std::size_t FindElement(std::string_view text, std::string_view tag, std::size_t from,
                        std::string_view& inner, std::size_t& end) {
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    const std::size_t start = FindNoCase(text, open, from);
    if (start == std::string_view::npos) return start;
    const std::size_t valueStart = start + open.size();
    // The first closing tag after the opening one ends the element. A missing closing tag throws,
    // while a missing opening tag only returns npos.
    const std::size_t stop = FindNoCase(text, close, valueStart);
    if (stop == std::string_view::npos) ThrowMissingPair(text, open, close);
    inner = text.substr(valueStart, stop - valueStart);
    end = stop + close.size();
    return start;
}

std::tm TmOf(const TDateTime& value) {
    // Value-initialised, so every field not set below, tm_isdst among them, starts at zero.
    std::tm tm{};
    tm.tm_year = value.Year - 1900;
    tm.tm_mon = value.Month - 1;
    tm.tm_mday = value.Day;
    tm.tm_hour = value.Hour;
    tm.tm_min = value.Minute;
    tm.tm_sec = value.Second;
    return tm;
}

TDateTime DateTimeOf(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The caller must keep at + count inside the text; ParseWireDate does so by checking for exactly
// 19 characters first.
bool ParseDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string EscapeWireText(std::string_view text) {
    std::string out;
    // One extra byte for every eight is reserved up front for escapes.
    out.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A byte with a letter in the table becomes a backslash and that letter, and the four
        // punctuation marks get a backslash before themselves. Every other byte passes unchanged,
        // including those above 127.
        if (byte < CONTROL_ESCAPES.size() && CONTROL_ESCAPES[byte] != 0) {
            out += '\\';
            out += CONTROL_ESCAPES[byte];
        } else if (c == '"' || c == '\'' || c == '?' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out;
}

bool UnescapeWireText(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        // A backslash as the last byte has nothing to escape, so the whole text fails.
        if (++i == text.size()) return false;
        const char c = text[i];
        if (c == '"' || c == '\'' || c == '?' || c == '\\') {
            out += c;
            continue;
        }
        std::size_t byte = 0;
        // The letter's position in the table is the byte it stands for; a letter not in the table
        // fails the text.
        while (byte < CONTROL_ESCAPES.size() && CONTROL_ESCAPES[byte] != c)
            ++byte;
        if (byte == CONTROL_ESCAPES.size()) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes becomes four characters, so 4 bytes reserve 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += BASE64_ALPHABET[v >> 18 & 63];
        out += BASE64_ALPHABET[v >> 12 & 63];
        out += BASE64_ALPHABET[v >> 6 & 63];
        out += BASE64_ALPHABET[v & 63];
    }
    const std::size_t left = bytes.size() - i;
    // One leftover byte gives two characters and "==", and two give three characters and "=". So 4
    // bytes encode as 4 characters, then 2 more and "==".
    if (left > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (left == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += BASE64_ALPHABET[v >> 18 & 63];
        out += BASE64_ALPHABET[v >> 12 & 63];
        out += left == 2 ? BASE64_ALPHABET[v >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

bool DecodeBase64(std::string_view text, std::string& out) {
    out.clear();
    // Only whole groups of four are accepted; unpadded text of any other length fails.
    if (text.size() % 4 != 0) return false;
    std::size_t padding = 0;
    // At most two trailing '=' count as padding. A third one stays in the data and fails as a
    // character outside the alphabet.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    const std::string_view data = text.substr(0, text.size() - padding);
    out.reserve(data.size() / 4 * 3 + 2);
    unsigned bits = 0;
    int count = 0;
    // With "X=" style padding removed, two characters give 12 bits: one byte comes out, and the 4
    // bits left must be zero or the text is refused.
    for (const char c : data) {
        const int value = Base64Value(c);
        if (value < 0) return false;
        // Keeping 24 bits is more than the 12 bits that can be pending, and it stops the value
        // from growing without bound.
        bits = (bits << 6 | static_cast<unsigned>(value)) & 0xFFFFFF;
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>(bits >> count & 0xFF);
        }
    }
    // The bits left over must be the zero fill an encoder writes.
    return (bits & ((1u << count) - 1)) == 0;
}

std::string WireValue(std::string_view text, std::string_view tag) {
    std::string_view inner;
    std::size_t end = 0;
    // A missing tag reads as an empty string, the same as an empty value; only the first matching
    // element is read.
    if (FindElement(text, tag, 0, inner, end) == std::string_view::npos) return {};
    return Dequoted(TrimWire(inner));
}

TWireReply ParseWireReply(std::string_view reply) {
    TWireReply parsed;
    std::string_view result;
    std::size_t end = 0;
    // A reply without a result element comes back with HasResult false and no rows instead of
    // throwing.
    if (FindElement(reply, "result", 0, result, end) == std::string_view::npos) return parsed;
    parsed.HasResult = true;
    std::string_view row;
    // The end of each row is written back into from, so the next search starts after it.
    for (std::size_t from = 0;
         FindElement(result, "row", from, row, from) != std::string_view::npos;)
        parsed.Rows.emplace_back(row);
    // All rows are collected first; the first non-empty "error" value, in row order, is then
    // thrown as TWireError.
    for (const std::string& r : parsed.Rows) {
        std::string error = WireValue(r, "error");
        if (!error.empty()) throw TWireError(error);
    }
    return parsed;
}

std::string WireReplyText(const std::vector<TWireFields>& rows) {
    std::string out = "<result>";
    // Rows and their tags keep the order given, and a row with no fields still writes an empty row
    // element.
    for (const TWireFields& row : rows) {
        out += "<row>";
        for (const auto& [tag, value] : row) {
            out += '<';
            out += tag;
            out += '>';
            out += value;
            out += "</";
            out += tag;
            out += '>';
        }
        out += "</row>";
    }
    out += "</result>";
    return out;
}

std::string WireErrorText(std::string_view message) {
    std::string text(message);
    // Every '<' becomes '(', so the message cannot open or close a tag inside the error element.
    for (char& c : text)
        if (c == '<') c = '(';
    // An empty error (also a quoted empty one, '""') would read as no error at all.
    if (Dequoted(TrimWire(text)).empty()) text = "?";
    return WireReplyText({{{"error", text}}});
}

bool ParseWireDate(std::string_view text, TDateTime& value) {
    value = {};
    // An empty text or the all-zero date is accepted and leaves value reset; because value is
    // reset first, a failed parse returns it reset too.
    if (text.empty() || text == "0000-00-00 00:00:00") return true;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':')
        return false;
    // The fields are read into a separate value, so a text that fails halfway never leaves value
    // partly filled.
    TDateTime read;
    if (!ParseDigits(text, 0, 4, read.Year) || !ParseDigits(text, 5, 2, read.Month) ||
        !ParseDigits(text, 8, 2, read.Day) || !ParseDigits(text, 11, 2, read.Hour) ||
        !ParseDigits(text, 14, 2, read.Minute) || !ParseDigits(text, 17, 2, read.Second) ||
        !read.IsValid())
        return false;
    value = read;
    return true;
}

std::string FormatWireDate(const TDateTime& value) {
    return Format("%04d-%02d-%02d %02d:%02d:%02d", value.Year, value.Month, value.Day, value.Hour,
                  value.Minute, value.Second);
}

std::int64_t UnixSeconds(const TDateTime& utc) {
    // timegm, or _mkgmtime on Windows, reads the fields as UTC without applying the local zone.
    std::tm tm = TmOf(utc);
#ifdef _WIN32
    return static_cast<std::int64_t>(_mkgmtime(&tm));
#else
    return static_cast<std::int64_t>(timegm(&tm));
#endif
}

TDateTime FromUnixSeconds(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm tm{};
#ifdef _WIN32
    gmtime_s(&tm, &t);
#else
    gmtime_r(&t, &tm);
#endif
    return DateTimeOf(tm);
}

TDateTime UniversalNow() {
    return FromUnixSeconds(static_cast<std::int64_t>(std::time(nullptr)));
}

TDateTime UniversalToLocal(const TDateTime& utc) {
    // A null value is passed through unchanged.
    if (utc.IsNull()) return utc;
    // The value goes to seconds as UTC and back through localtime, which applies the zone and
    // daylight saving in effect at that moment.
    const auto t = static_cast<std::time_t>(UnixSeconds(utc));
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return DateTimeOf(tm);
}

// The text fields are escaped with EscapeWireText, while the language number is written as plain
// digits.
std::vector<std::string> IdentityFields(const TClientIdentity& identity) {
    return {
        "appid=" + EscapeWireText(identity.AppId),  "appver=" + EscapeWireText(identity.AppVersion),
        "hwdid=" + EscapeWireText(identity.Hwdid),  "cl_name=" + EscapeWireText(identity.Name),
        "cl_mail=" + EscapeWireText(identity.Mail), "cl_lcid=" + std::to_string(identity.Lcid)};
}

} // namespace pelko
