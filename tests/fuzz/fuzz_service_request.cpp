// The service's reading of a request: the form body, the texts read from it under the
// handlers' rules, the combination lists, and the gzip bodies of the replies. A form is
// refused with TRequestError or read into distinct, clean names whose values, encoded
// again, read back the same; a text taken obeys its rule and survives escaping; the gzip
// body of pieces inflates to the pieces laid end to end.

#include "fuzz_support.h"
#include "gzip_segments.h"
#include "online/http.h"
#include "online/service_wire.h"
#include "request_fields.h"
#include "text_checks.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <stdexcept>

using namespace pelko;
using namespace pelko::service;
using pelko::fuzz::Check;

namespace {

// The rules the handlers read their fields with.
const TTextRule RULES[] = {
    {.MaxChars = MAX_SHORT_CHARS, .Required = true, .Raw = true},
    {.MaxChars = MAX_NAME_CHARS, .Required = true},
    {.MaxChars = 0, .MaxBytes = MAX_DESCR_BYTES, .LineBreaks = true},
    {.MaxChars = 0, .MaxBytes = MAX_SCRIPT_BYTES, .Required = true, .LineBreaks = true, .Trim = false},
    {.MaxChars = MAX_URL_CHARS, .Raw = true},
};

// The four blanks a trimmed text may not begin or end with.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The properties every text a rule lets through must have. A MaxBytes or MaxChars of zero means no
// limit of that kind.
void CheckTaken(const std::string& text, const TTextRule& rule) {
    Check(IsValidUtf8(text), "a text taken with broken UTF-8");
    Check(!HasControlBytes(text, rule.LineBreaks), "a text taken with control bytes");
    Check(!rule.Raw || text.find('<') == std::string::npos, "a raw text taken with '<'");
    Check(rule.MaxBytes == 0 || text.size() <= rule.MaxBytes, "a text taken over its bytes");
    Check(rule.MaxChars == 0 || Utf8Length(text) <= rule.MaxChars, "a text taken over its length");
    Check(!rule.Required || !text.empty(), "a required text taken empty");
    Check(!rule.Trim || text.empty() || (!IsBlank(text.front()) && !IsBlank(text.back())),
          "a trimmed text taken with blanks at an end");
}

// The text as the program sends it in a field, read back under the same rule.
void CheckResent(const std::string& text, const TTextRule& rule, bool base64) {
    // The text is escaped, Base64-encoded when asked, then form-encoded under the name "f". The
    // result is read back by the same route the value was taken, so it must give the text exactly.
    const std::string escaped = EscapeWireText(text);
    const std::string body = "f=" + FormUrlEncode(base64 ? EncodeBase64(escaped) : escaped);
    const TRequestFields again(body);
    const std::string back = base64 ? again.Base64Text("f", rule) : again.Text("f", rule);
    Check(back == text, "a text taken, sent again and read differs");
}

// A body refused with TRequestError ends the checks. An accepted one is split again here to learn
// its names and to rebuild the form.
void Fields(std::string_view body) {
    std::optional<TRequestFields> parsed;
    try {
        parsed.emplace(body);
    } catch (const TRequestError&) {
        return;
    }
    const TRequestFields& f = *parsed;
    // The names, split again the way the parser does, and the form written back.
    std::vector<std::string> names;
    std::string written;
    // Pairs are cut at '&' and empty pairs are skipped, so "a=1&&b" yields the names a and b. A
    // name ends at the first '=' or with its pair.
    for (std::string_view rest = body; !rest.empty();) {
        const std::size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (pair.empty())
            continue;
        std::string name, encoded(pair.substr(0, pair.find('=')));
        for (std::size_t i = 0; i < encoded.size(); ++i)
            if (encoded[i] == '%') {
                // A '%' escape is read from the next two hex digits ("%41" becomes 'A') and i
                // skips past them, while '+' stands for a blank.
                name += static_cast<char>(std::stoi(encoded.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                name += encoded[i] == '+' ? ' ' : encoded[i];
            }
        names.push_back(name);
        // The form is rebuilt from the decoded names and their raw values, to be parsed again
        // below.
        written += (written.empty() ? "" : "&") + FormUrlEncode(name) + "=" + FormUrlEncode(f.Raw(name));
    }
    // Accepted names are at most 64, each 1 to 32 bytes, valid UTF-8, free of control bytes and
    // distinct.
    Check(names.size() <= 64, "more than 64 fields taken");
    for (std::size_t i = 0; i < names.size(); ++i) {
        Check(f.Has(names[i]) && !names[i].empty() && names[i].size() <= 32 &&
                  IsValidUtf8(names[i]) && !HasControlBytes(names[i], false),
              "a field name taken that the form may not have");
        for (std::size_t j = 0; j < i; ++j)
            Check(names[i] != names[j], "a field given twice was taken");
    }
    const TRequestFields again(written);
    for (const std::string& name : names)
        Check(again.Raw(name) == f.Raw(name), "a form written back reads otherwise");

    f.Russian();
    for (const std::string& name : names) {
        // Every name is read under every rule, both plainly and as Base64. A read the rule refuses
        // is skipped, and any text taken must pass CheckTaken and the resend.
        for (const TTextRule& rule : RULES) {
            for (const bool base64 : {false, true}) {
                std::string text;
                try {
                    text = base64 ? f.Base64Text(name, rule) : f.Text(name, rule);
                } catch (const TRequestError&) {
                    continue;
                }
                CheckTaken(text, rule);
                CheckResent(text, rule, base64);
                // A negative count goes unchecked. Otherwise each combination needs 17 bytes of
                // text, so a 34-byte text may hold at most two.
                const int lines = CountCombinations(text, 6);
                Check(lines < 0 || std::size_t(lines) * 17 <= text.size(),
                      "more combinations than the text holds");
            }
        }
        try {
            // Any number taken must lie in the asked range, even from a field that failed every
            // text rule.
            const int value = f.Int(name, -1000, 1000);
            Check(value >= -1000 && value <= 1000, "a number taken out of its range");
        } catch (const TRequestError&) {
        }
    }
}

// Window bits 16 + 15 make zlib expect a gzip wrapper. Output is collected in 16 KB blocks while
// inflate reports Z_OK, and the body counts as whole only if the stream ends with no input left,
// so trailing bytes fail.
std::string Inflate(const std::string& gzip) {
    z_stream z{};
    Check(inflateInit2(&z, 16 + 15) == Z_OK, "inflateInit2");
    std::string out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
    z.avail_in = static_cast<uInt>(gzip.size());
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    Check(whole, "a gzip body does not inflate as one whole stream");
    return out;
}

void Gzip(std::string_view bytes) {
    Check(Inflate(GzipCompress(bytes, 6)) == bytes, "gzip of a text inflates otherwise");
    // The bytes cut at '&' into pieces, some kept from before, some made for the body.
    TBodyParts body;
    TGzipBuilder builder(body);
    TDeflater deflater(1, 2);
    std::vector<TDeflated> kept;
    // Reserving room for every piece keeps push_back from moving the pieces already handed to the
    // builder.
    kept.reserve(bytes.size() + 1);
    std::string plain;
    // The loop runs while at <= size, so an empty input, or one ending in '&', still gives a last
    // empty piece: "a&b&" gives a, b and "". Even pieces are deflated alone at level 9, and odd
    // ones go through the shared deflater.
    for (std::size_t at = 0, piece = 0; at <= bytes.size(); ++piece) {
        // Taking the min turns a missing '&' (npos) into the end of the bytes.
        const std::size_t amp = std::min(bytes.find('&', at), bytes.size());
        const std::string_view part = bytes.substr(at, amp - at);
        if (piece % 2 == 0) {
            kept.push_back(DeflatePiece(part, 9));
            builder.AddKept(kept.back());
        } else {
            builder.Add(part, deflater);
        }
        plain += part;
        at = amp + 1;
    }
    // Finish closes the body before Join reads it.
    builder.Finish();
    Check(Inflate(body.Join()) == plain, "a gzip body of pieces inflates otherwise");
}

} // namespace

// Each input is checked both as a form body and as bytes to compress.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body = fuzz::AsText(data, size);
    Fields(body);
    Gzip(body);
    return 0;
}
