#pragma once
// A JSON value, a strict reader and a string quoter for the program's own files.
//
// The reader takes UTF-8 text as RFC 8259 describes it and refuses everything else:
// trailing text after the value, a repeated key in one object, bad or lone-surrogate
// escapes, raw control characters or broken UTF-8 in strings, numbers outside the JSON
// grammar, and nesting deeper than JSON_MAX_DEPTH arrays and objects. Numbers are kept as
// written, so a 64-bit integer reads back exactly (NumberFromText).

#include <charconv>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace pelko {

inline constexpr int JSON_MAX_DEPTH = 64;

struct TJson {
    enum class TKind { Null, Bool, Number, String, Array, Object } Kind = TKind::Null;
    bool Flag = false;
    std::string Text;                                   // a number as written, a string's value
    std::vector<TJson> Items;                           // an array's values
    // The "{}" lets Clang compile the pair of a still incomplete TJson (GCC needs none).
    std::vector<std::pair<std::string, TJson>> Members{}; // an object's members in text order
    std::size_t Begin = 0, End = 0;                     // the value's bytes in the parsed text
};

// What is wrong with the text, and at which byte.
class TJsonError : public std::runtime_error {
  public:
    TJsonError(const std::string& reason, std::size_t position);
    std::size_t Position() const noexcept { return position_; }

  private:
    std::size_t position_;
};

// The one value the text holds. Throws TJsonError.
TJson ParseJson(std::string_view text);

// The text as a JSON string: quotes and backslashes escaped, other control characters as
// \u00xx, everything else (UTF-8 included) as is.
std::string JsonQuoted(std::string_view text);

// The member named `key`; null when `object` is no object or has no such member.
const TJson* FindMember(const TJson& object, std::string_view key);

// The whole text as a T: integers exactly (no fraction, exponent or overflow), floating
// point to the nearest double. Nothing when the text is not such a number.
template <class T> std::optional<T> NumberFromText(std::string_view text) {
    T out{};
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, out);
    if (text.empty() || res.ec != std::errc() || res.ptr != end) return std::nullopt;
    return out;
}

} // namespace pelko
