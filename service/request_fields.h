#pragma once
// The fields of one form POST, read strictly: every value the service keeps or answers with
// is checked here (escapes, Base64, UTF-8, control bytes, sizes, number ranges) and a
// refusal throws TRequestError, which the server turns into an "<error>" row.

#include "service_texts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko::service {

class TRequestError {
  public:
    TRequestError(TMsg msg, std::string arg = {}) : Msg(msg), Arg(std::move(arg)) {}
    TMsg Msg;
    std::string Arg;
};

// The limits of the stored texts.
inline constexpr std::size_t MAX_NAME_CHARS = 255; // titles, names, mails
inline constexpr std::size_t MAX_DESCR_BYTES = 64 << 10;
inline constexpr std::size_t MAX_SCRIPT_BYTES = 1 << 20;
inline constexpr std::size_t MAX_CLIST_BYTES = 1 << 20;
inline constexpr std::size_t MAX_NOTES_CHARS = 2000;
inline constexpr std::size_t MAX_URL_CHARS = 1024;
inline constexpr std::size_t MAX_SHORT_CHARS = 64; // application id and version
// A whole request: the largest text escaped (each byte at most two) and form-encoded (each
// byte at most three), with room for the other fields.
inline constexpr std::size_t MAX_REQUEST_BYTES = 8 << 20;

struct TTextRule {
    std::size_t MaxChars = MAX_NAME_CHARS; // characters
    std::size_t MaxBytes = 0;              // 0: no byte limit besides MaxChars
    bool Required = false;                 // refused when missing or (after trimming) empty
    bool LineBreaks = false;               // tab, CR and LF allowed
    bool Trim = true;                      // spaces at both ends dropped
    // Answered as it is (not as Base64): a "<" would break the reply, so it is refused.
    bool Raw = false;
};

class TRequestFields {
  public:
    // Parses an application/x-www-form-urlencoded body; a broken percent escape, a field
    // given twice or too many fields throw.
    explicit TRequestFields(std::string_view body);

    bool Has(std::string_view name) const;
    // The form-decoded value, "" when missing.
    std::string_view Raw(std::string_view name) const;

    int Int(std::string_view name, int min, int max) const;
    int IntOr(std::string_view name, int min, int max, int fallback) const;
    // An escaped free text, unescaped and checked.
    std::string Text(std::string_view name, const TTextRule& rule) const;
    // Base64 of an escaped text (the combination lists): decoded, unescaped, checked.
    std::string Base64Text(std::string_view name, const TTextRule& rule) const;

    // Russian unless "cl_lcid" names another language.
    bool Russian() const;

  private:
    std::string CheckText(std::string_view name, std::string text, const TTextRule& rule) const;

    std::vector<std::pair<std::string, std::string>> fields_;
};

} // namespace pelko::service
