#pragma once
// Checks of the texts a request brings before anything is stored.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelko::service {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// Characters of a valid UTF-8 text.
std::size_t Utf8Length(std::string_view text);
// A byte below the space or DEL; with lineBreaks, tab, CR and LF are allowed.
bool HasControlBytes(std::string_view text, bool lineBreaks);
// Without spaces, tabs and line breaks at either end.
std::string_view TrimSpaces(std::string_view text);
std::string AsciiLower(std::string_view text);
// A stored text as a reply value: every "<" becomes "(". Stored texts were checked on the
// way in; this guards a reply against a database edited by hand.
std::string ReplySafe(std::string_view text);
// Lines "01 02 03 04 05 06" of `clen` different numbers 1..45 ended by CR LF (the last line
// may go without): the number of lines, or -1 when some line is not such.
int CountCombinations(std::string_view text, int clen);
// The current time in seconds since 1970, as the database keeps it.
std::int64_t NowSeconds();

} // namespace pelko::service
