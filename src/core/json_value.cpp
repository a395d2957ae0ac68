/*
 * Parses JSON text into a TJson tree by recursive descent, and formats strings back into JSON.
 * TParser holds the whole text and a single read position, i_. Document parses one value and then
 * requires that only whitespace follows it. Value dispatches on the first non-space byte and
 * recurses into arrays and objects, while String, Number and Hex4 each consume exactly the bytes
 * of their token. Every failure throws TJsonError with the current i_, so the steps that reset i_
 * before failing make the reported position point at the start of the offending token.
 */
#include "core/json_value.h"

#include "core/codec.h"
#include "core/format.h"
#include "core/translation.h"

#include <unordered_set>

namespace pelko {

namespace {

class TParser {
  public:
    // Only a view is kept, so the text must stay alive while Document runs; the returned TJson
    // holds its keys, strings and numbers in its own std::string members.
    explicit TParser(std::string_view text) : t_(text) {}

    TJson Document() {
        TJson v = Value(0);
        Space();
        // Whitespace after the value is allowed, but any other byte fails with i_ at that byte, so
        // "1 2" fails at the 2.
        if (i_ != t_.size()) Fail(Tr("Json", "лишний текст после значения"));
        return v;
    }

  private:
    [[noreturn]] void Fail(const std::string& reason) const { throw TJsonError(reason, i_); }
    [[noreturn]] void Unexpected() const {
        Fail(i_ < t_.size() ? Tr("Json", "неожиданный символ") : Tr("Json", "текст оборван"));
    }

    void Space() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
            ++i_;
    }
    bool Eat(char c) {
        Space();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Eat(c)) Unexpected();
    }
    // No whitespace is skipped and the following byte is not checked: "trueX" takes "true" and
    // leaves X for the caller to reject.
    bool Word(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool Digits() {
        const std::size_t start = i_;
        while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9')
            ++i_;
        return i_ > start;
    }

    TJson Value(int depth) {
        Space();
        if (i_ >= t_.size()) Unexpected();
        TJson v;
        // Begin lies after the leading whitespace and End is set just past the value, so
        // Begin..End spans exactly the value's bytes.
        v.Begin = i_;
        const char c = t_[i_];
        // The top value has depth 0, so at most JSON_MAX_DEPTH containers can nest; scalars are
        // not limited because they do not recurse.
        if ((c == '{' || c == '[') && depth >= JSON_MAX_DEPTH)
            Fail(Tr("Json", "слишком глубокая вложенность"));
        if (c == '{') {
            ++i_;
            v.Kind = TJson::TKind::Object;
            if (!Eat('}')) {
                // The keys seen so far, so a repeated one is found without scanning them all
                // (an object of many keys would otherwise take quadratic time).
                std::unordered_set<std::string> keys;
                do {
                    // Skipping whitespace first makes at point at the key's opening quote, which
                    // is where a duplicate key is reported.
                    Space();
                    const std::size_t at = i_;
                    std::string key = String();
                    if (!keys.insert(key).second) {
                        i_ = at;
                        Fail(Format(Tr("Json", "повторный ключ \"%s\"").c_str(), key.c_str()));
                    }
                    Expect(':');
                    // keys is local to this call, so an object nested inside has its own set and
                    // may reuse a key of its parent.
                    v.Members.emplace_back(std::move(key), Value(depth + 1));
                } while (Eat(','));
                Expect('}');
            }
        } else if (c == '[') {
            ++i_;
            v.Kind = TJson::TKind::Array;
            if (!Eat(']')) {
                // After each comma another value is required, so a trailing comma as in [1,]
                // fails.
                do
                    v.Items.push_back(Value(depth + 1));
                while (Eat(','));
                Expect(']');
            }
        } else if (c == '"') {
            v.Kind = TJson::TKind::String;
            v.Text = String();
        } else if (Word("true") || Word("false")) {
            v.Kind = TJson::TKind::Bool;
            v.Flag = c == 't';
        } else if (!Word("null")) {
            v.Kind = TJson::TKind::Number;
            v.Text = Number();
        }
        v.End = i_;
        return v;
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    std::string Number() {
        const std::size_t start = i_;
        if (i_ < t_.size() && t_[i_] == '-') ++i_;
        const std::size_t whole = i_;
        // This rejects a missing integer part and a leading zero followed by more digits: for
        // "-012", whole points at the 0 and three digits were read, so i_ goes back to the minus
        // sign and the error is reported there.
        if (!Digits() || (t_[whole] == '0' && i_ - whole > 1)) {
            i_ = start;
            Unexpected();
        }
        // A fraction and an exponent each need at least one digit, so "1." and "1e+" both fail.
        if (i_ < t_.size() && t_[i_] == '.') {
            ++i_;
            if (!Digits()) Fail(Tr("Json", "некорректное число"));
        }
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
            if (!Digits()) Fail(Tr("Json", "некорректное число"));
        }
        // The token is returned unchanged, so a large integer keeps every digit until
        // NumberFromText reads it.
        return std::string(t_.substr(start, i_ - start));
    }

    unsigned Hex4() {
        unsigned out = 0;
        for (int k = 0; k < 4; ++k, ++i_) {
            // Past the end h is '\0', which is not a hex digit, so an escape that is cut short
            // fails.
            const char h = i_ < t_.size() ? t_[i_] : '\0';
            const int d = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
            if (d < 0) Fail(Tr("Json", "некорректная escape-последовательность \\u"));
            // Digits are most significant first: "00e9" gives ((0*16+0)*16+14)*16+9 = 233.
            out = out * 16 + static_cast<unsigned>(d);
        }
        return out;
    }


    // The length of the well-formed UTF-8 sequence at i_ (no overlong forms, surrogates or
    // code points past U+10FFFF), 0 when it is broken.
    std::size_t Utf8Length() const {
        const auto byte = [&](std::size_t k) {
            // A byte past the end reads as 0, which lies outside every continuation range, so a
            // truncated sequence gives 0.
            return i_ + k < t_.size() ? static_cast<unsigned char>(t_[i_ + k]) : 0u;
        };
        const unsigned b0 = byte(0);
        std::size_t n = 0;
        unsigned lo = 0x80, hi = 0xBF; // the range of the second byte
        // Lead bytes C0 and C1 could only begin overlong two-byte forms, and F5..FF would go past
        // U+10FFFF, so they fall through to return 0.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            n = 2;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            n = 3;
            // E0 needs a second byte of at least A0 so that no three-byte form encodes what two
            // bytes could, and ED stops at 9F to exclude the surrogates U+D800..U+DFFF; F0 and F4
            // apply the same idea to overlong four-byte forms and to the U+10FFFF limit.
            if (b0 == 0xE0) lo = 0xA0;
            if (b0 == 0xED) hi = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            n = 4;
            if (b0 == 0xF0) lo = 0x90;
            if (b0 == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        if (byte(1) < lo || byte(1) > hi) return 0;
        for (std::size_t k = 2; k < n; ++k)
            if (byte(k) < 0x80 || byte(k) > 0xBF) return 0;
        return n;
    }

    std::string String() {
        if (i_ >= t_.size() || t_[i_] != '"') Unexpected();
        ++i_;
        std::string out;
        for (;;) {
            if (i_ >= t_.size()) Fail(Tr("Json", "строка не закрыта"));
            const auto u = static_cast<unsigned char>(t_[i_]);
            if (u == '"') {
                ++i_;
                return out;
            }
            // Raw bytes below 0x20, tab and newline included, must be escaped inside JSON strings.
            if (u < 0x20) Fail(Tr("Json", "управляющий символ в строке"));
            if (u >= 0x80) {
                const std::size_t n = Utf8Length();
                if (n == 0) Fail(Tr("Json", "некорректный UTF-8"));
                // A valid multibyte character is copied byte for byte; for example C3 A9 is copied
                // with n = 2.
                out.append(t_.substr(i_, n));
                i_ += n;
                continue;
            }
            ++i_;
            if (u != '\\') {
                out += static_cast<char>(u);
                continue;
            }
            const char e = i_ < t_.size() ? t_[i_] : '\0';
            // The two strings are paired by index: the escape letter at position k of plain maps
            // to the byte at position k of meant, so \n becomes a newline byte.
            const std::string_view plain = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
            if (const std::size_t k = plain.find(e); k != std::string_view::npos) {
                out += meant[k];
                ++i_;
                continue;
            }
            if (e != 'u') Fail(Tr("Json", "некорректная escape-последовательность"));
            ++i_;
            const std::size_t at = i_ - 2;
            unsigned cp = Hex4();
            if (cp >= 0xD800 && cp <= 0xDFFF) {
                const unsigned low = cp < 0xDC00 && Word("\\u") ? Hex4() : 0;
                if (low < 0xDC00 || low > 0xDFFF) {
                    i_ = at;
                    Fail(Tr("Json", "непарный суррогат в escape-последовательности"));
                }
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            AppendUtf8(out, cp);
        }
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

} // namespace

TJsonError::TJsonError(const std::string& reason, std::size_t position)
    : std::runtime_error(
          Format(Tr("Json", "Ошибка JSON (позиция %zu): %s").c_str(), position, reason.c_str())),
      position_(position) {}

TJson ParseJson(std::string_view text) {
    return TParser(text).Document();
}

std::string JsonQuoted(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Only the quote, the backslash and bytes below 0x20 are escaped; '/', DEL and UTF-8 bytes
        // pass through unchanged.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += HEX[u >> 4];
            out += HEX[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// A linear scan in text order that returns the first member with this name; ParseJson never
// produces two members with one name, but a tree built by hand may.
const TJson* FindMember(const TJson& object, std::string_view key) {
    if (object.Kind == TJson::TKind::Object)
        for (const auto& [name, value] : object.Members)
            if (name == key) return &value;
    return nullptr;
}

} // namespace pelko
