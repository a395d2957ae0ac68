// The JSON reader: an accepted text written again (JsonQuoted for strings and keys, numbers
// as read) reads back to the same value, and so does every value's own span of the text;
// a quoted text reads back as itself exactly when it is well-formed UTF-8 (the reader stays
// strict), and nesting past JSON_MAX_DEPTH is refused, not followed.

#include "core/json_value.h"
#include "fuzz_support.h"

#include <algorithm>
#include <string>

using namespace pelko;
using pelko::fuzz::Check;

namespace {

using TKind = TJson::TKind;

// Values are compared by structure. Numbers are compared by their text, so 1 and 1.0 differ, which
// matches Write copying number text as read. Object members are compared in order, keys included.
bool Same(const TJson& a, const TJson& b) {
    if (a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case TKind::Null:
        return true;
    case TKind::Bool:
        return a.Flag == b.Flag;
    case TKind::Number:
    case TKind::String:
        return a.Text == b.Text;
    case TKind::Array:
        if (a.Items.size() != b.Items.size())
            return false;
        for (std::size_t i = 0; i < a.Items.size(); ++i)
            if (!Same(a.Items[i], b.Items[i]))
                return false;
        return true;
    case TKind::Object:
        if (a.Members.size() != b.Members.size())
            return false;
        for (std::size_t i = 0; i < a.Members.size(); ++i)
            if (a.Members[i].first != b.Members[i].first ||
                !Same(a.Members[i].second, b.Members[i].second))
                return false;
        return true;
    }
    // Reached only if Kind holds a value outside the listed enumerators.
    return false;
}

// Writes compact JSON with no blanks. Numbers are copied as read, and strings and keys go through
// JsonQuoted, so a correct reader parses the output back to the same Text.
void Write(const TJson& v, std::string& out) {
    switch (v.Kind) {
    case TKind::Null:
        out += "null";
        return;
    case TKind::Bool:
        out += v.Flag ? "true" : "false";
        return;
    case TKind::Number:
        out += v.Text;
        return;
    case TKind::String:
        out += JsonQuoted(v.Text);
        return;
    case TKind::Array:
        out += '[';
        for (std::size_t i = 0; i < v.Items.size(); ++i) {
            if (i > 0)
                out += ',';
            Write(v.Items[i], out);
        }
        out += ']';
        return;
    case TKind::Object:
        out += '{';
        for (std::size_t i = 0; i < v.Members.size(); ++i) {
            if (i > 0)
                out += ',';
            out += JsonQuoted(v.Members[i].first);
            out += ':';
            Write(v.Members[i].second, out);
        }
        out += '}';
        return;
    }
}

// Counts the arrays and objects on the deepest path. A scalar gives 0, [] gives 1, and [[1],{}]
// gives 2; the result is compared with JSON_MAX_DEPTH.
int Depth(const TJson& v) {
    int deepest = 0;
    for (const TJson& item : v.Items)
        deepest = std::max(deepest, Depth(item));
    for (const auto& member : v.Members)
        deepest = std::max(deepest, Depth(member.second));
    // The bool adds 1 only when this value is itself an array or object.
    return deepest + (v.Kind == TKind::Array || v.Kind == TKind::Object);
}

// Well-formed UTF-8 by the table of RFC 3629, written apart from the reader's own check.
bool WellFormedUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        // Past the end the lambda returns 0, which lies outside every continuation range. A
        // sequence cut short is therefore refused without reading beyond the string.
        const auto b = [&](std::size_t k) {
            return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u;
        };
        const unsigned c = b(0);
        std::size_t n;
        // Lead bytes C0 and C1 (overlong two-byte forms), F5..FF, and continuation bytes 80..BF
        // standing alone all fall to the final else and fail.
        if (c < 0x80)
            n = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            n = 2;
        else if (c >= 0xE0 && c <= 0xEF)
            n = 3;
        else if (c >= 0xF0 && c <= 0xF4)
            n = 4;
        else
            return false;
        if (n > 1) {
            // The second byte's range narrows for four lead bytes: E0 and F0 exclude overlong
            // forms, ED excludes surrogates, and F4 excludes code points above U+10FFFF. For
            // example, ED A0 80 fails because A0 is above 9F.
            const unsigned lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
            const unsigned hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
            if (b(1) < lo || b(1) > hi)
                return false;
            for (std::size_t k = 2; k < n; ++k)
                if (b(k) < 0x80 || b(k) > 0xBF)
                    return false;
        }
        i += n;
    }
    return true;
}

// Parses each value's Begin..End slice on its own and requires the same value. The recursion
// repeats this for every array item and member value.
void CheckSpans(const TJson& v, std::string_view text) {
    Check(v.Begin <= v.End && v.End <= text.size(), "a value's span leaves the text");
    const TJson alone = ParseJson(text.substr(v.Begin, v.End - v.Begin));
    Check(Same(alone, v), "a value's own span reads otherwise");
    for (const TJson& item : v.Items)
        CheckSpans(item, text);
    for (const auto& member : v.Members)
        CheckSpans(member.second, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);

    // The whole input as a quoted string.
    bool quotedRead = true;
    try {
        // Arbitrary input bytes are quoted and parsed again; on success the result must be a
        // string equal to the input.
        const TJson quoted = ParseJson(JsonQuoted(text));
        Check(quoted.Kind == TKind::String && quoted.Text == text, "quoted text reads otherwise");
    } catch (const TJsonError&) {
        quotedRead = false;
    }
    // The quoted form must be accepted exactly when the input is well-formed UTF-8, so broken
    // UTF-8 must make the reader throw rather than be passed through.
    Check(quotedRead == WellFormedUtf8(text), "a quoted text is refused or taken wrongly");

    TJson value;
    try {
        value = ParseJson(text);
    } catch (const TJsonError& e) {
        // The error position may equal size, for errors found at the end of the text, but may not
        // exceed it.
        Check(e.Position() <= size, "an error position past the text");
        return 0;
    }
    Check(WellFormedUtf8(text), "a text with broken UTF-8 was accepted");
    Check(Depth(value) <= JSON_MAX_DEPTH, "nesting past the limit was accepted");
    CheckSpans(value, text);

    std::string written;
    Write(value, written);
    TJson again;
    try {
        again = ParseJson(written);
    } catch (const TJsonError&) {
        fuzz::Fail("a written value is refused");
    }
    Check(Same(value, again), "text -> value -> text -> value differs");
    std::string writtenAgain;
    Write(again, writtenAgain);
    // Writing the reread value must reproduce the first written text exactly, so writing is
    // stable.
    Check(writtenAgain == written, "writing a value read back gives another text");
    return 0;
}
