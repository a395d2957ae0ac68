/*
 * Parses a form-encoded body into an ordered list of uniquely named fields, then hands out typed
 * values on demand. Every decoding or validation failure throws TRequestError with a message and
 * usually the field name. Text and Base64Text undo the wire escaping and then share CheckText for
 * the UTF-8, control-byte, length and emptiness checks.
 */
#include "request_fields.h"

#include "online/service_wire.h"
#include "text_checks.h"

#include <charconv>

namespace pelko::service {

namespace {

// The forms this service knows have at most about twenty fields.
constexpr std::size_t MAX_FIELDS = 64;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string FormDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // A '%' needs two more characters: in "a%4" the check 1 + 2 >= 3 refuses it, while
            // "a%41" decodes to "aA".
            if (i + 2 >= text.size()) throw TRequestError(TMsg::BadForm);
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) throw TRequestError(TMsg::BadForm);
            out += static_cast<char>(high << 4 | low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

TRequestFields::TRequestFields(std::string_view body) {
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2", are skipped; a pair without '=' gives the field an empty
        // value.
        if (pair.empty()) continue;
        const std::size_t eq = pair.find('=');
        std::string name = FormDecode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? "" : FormDecode(pair.substr(eq + 1));
        if (name.empty() || name.size() > 32 || HasControlBytes(name, false) || !IsValidUtf8(name))
            throw TRequestError(TMsg::BadForm);
        // A repeated name is refused outright; the first or last value is never picked.
        if (Has(name)) throw TRequestError(TMsg::DuplicateField, name);
        if (fields_.size() == MAX_FIELDS) throw TRequestError(TMsg::BadForm);
        fields_.emplace_back(std::move(name), std::move(value));
    }
}

bool TRequestFields::Has(std::string_view name) const {
    for (const auto& field : fields_)
        if (field.first == name) return true;
    return false;
}

std::string_view TRequestFields::Raw(std::string_view name) const {
    for (const auto& field : fields_)
        if (field.first == name) return field.second;
    // An absent field and an empty one both give an empty view here; only Has tells them apart.
    return {};
}

int TRequestFields::Int(std::string_view name, int min, int max) const {
    if (!Has(name)) throw TRequestError(TMsg::MissingField, std::string(name));
    const std::string_view text = Raw(name);
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // from_chars takes no leading '+' or spaces, and end != last refuses trailing text, so "12a"
    // and " 12" fail just like an out-of-range value.
    if (text.empty() || error != std::errc() || end != last || value < min || value > max)
        throw TRequestError(TMsg::BadNumber, std::string(name));
    return value;
}

int TRequestFields::IntOr(std::string_view name, int min, int max, int fallback) const {
    // Only absence falls back; a present but bad value still throws.
    return Has(name) ? Int(name, min, max) : fallback;
}

std::string TRequestFields::Text(std::string_view name, const TTextRule& rule) const {
    if (!Has(name)) {
        if (rule.Required) throw TRequestError(TMsg::MissingField, std::string(name));
        return {};
    }
    std::string text;
    if (!UnescapeWireText(Raw(name), text)) throw TRequestError(TMsg::BadEscape, std::string(name));
    return CheckText(name, std::move(text), rule);
}

std::string TRequestFields::Base64Text(std::string_view name, const TTextRule& rule) const {
    if (!Has(name)) {
        if (rule.Required) throw TRequestError(TMsg::MissingField, std::string(name));
        return {};
    }
    std::string escaped;
    // The field is base64 on the outside and wire-escaped inside, so the two decodings run in that
    // order.
    if (!DecodeBase64(Raw(name), escaped)) throw TRequestError(TMsg::BadBase64, std::string(name));
    std::string text;
    if (!UnescapeWireText(escaped, text)) throw TRequestError(TMsg::BadEscape, std::string(name));
    return CheckText(name, std::move(text), rule);
}

std::string TRequestFields::CheckText(std::string_view name, std::string text,
                                      const TTextRule& rule) const {
    const std::string field(name);
    // UTF-8 is checked before trimming and the length limits after it, so trimmed spaces never
    // count toward a limit.
    if (!IsValidUtf8(text)) throw TRequestError(TMsg::BadUtf8, field);
    if (rule.Trim) text = std::string(TrimSpaces(text));
    if (HasControlBytes(text, rule.LineBreaks)) throw TRequestError(TMsg::BadCharacters, field);
    if (rule.Raw && text.find('<') != std::string::npos)
        throw TRequestError(TMsg::BadCharacters, field);
    // A limit of 0 means no limit: with MaxChars = 0, only MaxBytes applies.
    if ((rule.MaxBytes > 0 && text.size() > rule.MaxBytes) ||
        (rule.MaxChars > 0 && Utf8Length(text) > rule.MaxChars))
        throw TRequestError(TMsg::TooLong, field);
    // Emptiness is judged after trimming, so with Trim on, a required field of only spaces is
    // refused.
    if (rule.Required && text.empty()) throw TRequestError(TMsg::EmptyField, field);
    return text;
}

bool TRequestFields::Russian() const {
    int lcid = 1049;
    const std::string_view text = Raw("cl_lcid");
    // This never throws: an absent or unreadable cl_lcid leaves the default, and a number followed
    // by other text still gives its leading digits.
    std::from_chars(text.data(), text.data() + text.size(), lcid);
    return IsRussianLcid(lcid);
}

} // namespace pelko::service
