#pragma once
// The conventions of the maker's service, on both sides of the wire: the escaping of
// free-text request values, Base64 of UTF-8 texts, the tagged reply ("<result>" holding
// "<row>"s holding one element per field), its "<error>" rows, the universal-time dates and
// the fields that identify the client.

#include "core/date_time.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

// A reply that breaks the conventions, or an "<error>" row (its text is the message).
class TWireError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Bytes 0..6 become "\0".."\6", 7..13 "\a" "\b" "\t" "\n" "\v" "\f" "\r", 27 "\e"; the double
// quote, the apostrophe, "?" and the backslash get a backslash in front; other bytes stay.
std::string EscapeWireText(std::string_view text);
// The inverse; false on a dangling backslash or an escape the writer never makes.
bool UnescapeWireText(std::string_view text, std::string& out);

std::string EncodeBase64(std::string_view bytes);
// false on a character outside the alphabet or a wrong length or padding.
bool DecodeBase64(std::string_view text, std::string& out);

// The value between "<tag>" and the next "</tag>" (tags in any case), trimmed; a value in
// double quotes loses them, doubled quotes inside become one. "" when the tag is missing.
// An opening tag without its closing one throws TWireError("Не удалось найти пару
// идентификаторов \"<tag>\" - \"</tag>\" в тексте\r\r[text]!").
std::string WireValue(std::string_view text, std::string_view tag);

struct TWireReply {
    bool HasResult = false;        // "<result>" … "</result>" was there
    std::vector<std::string> Rows; // the inner text of every "<row>" … "</row>" in it
};
// Throws TWireError for a missing closing tag and for any row with a non-empty "<error>".
TWireReply ParseWireReply(std::string_view reply);

// The service's side: rows of (tag, value) pairs. Values are written as they are: a value
// must hold no "<" (free text goes as Base64, or is refused when it is stored).
using TWireFields = std::vector<std::pair<std::string, std::string>>;
std::string WireReplyText(const std::vector<TWireFields>& rows);
// One row with "<error>" holding the message (a "<" in it is replaced by "(").
std::string WireErrorText(std::string_view message);

// "yyyy-mm-dd hh:mm:ss" in universal time; the all-zero or empty text is the null date.
bool ParseWireDate(std::string_view text, TDateTime& value);
std::string FormatWireDate(const TDateTime& value);
TDateTime UniversalNow();
// Seconds since 1970-01-01 00:00:00 UTC and back (the service keeps dates this way).
std::int64_t UnixSeconds(const TDateTime& utc);
TDateTime FromUnixSeconds(std::int64_t seconds);
// With the computer's time zone; the null date stays null.
TDateTime UniversalToLocal(const TDateTime& utc);

// What identifies the program and its user in every request that names the user.
struct TClientIdentity {
    std::string AppId;      // "appid"
    std::string AppVersion; // "appver"
    std::string Hwdid;      // "hwdid": the installation's secret, made once
    std::string Name;       // "cl_name"
    std::string Mail;       // "cl_mail"
    int Lcid = 1049;        // "cl_lcid": the interface language
};
// "appid=…", "appver=…", "hwdid=…", "cl_name=…", "cl_mail=…", "cl_lcid=…" (free text escaped),
// as HttpPost's form fields.
std::vector<std::string> IdentityFields(const TClientIdentity& identity);

} // namespace pelko
