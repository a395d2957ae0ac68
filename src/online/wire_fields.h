#pragma once
// The pieces both catalogue clients build their requests and read their replies with: form
// fields (free text escaped), a row's numbers, local dates and Base64 texts, and one POST to
// a script of the maker's service.

#include "core/date_time.h"
#include "online/http.h"
#include "online/service_wire.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pelko {

// One form POST: the reply's body.
using TServicePost = std::function<std::string(const std::string& url, const std::string& body,
                                               const THttpOptions& options)>;

// "key=value" for a number, and for a free text escaped by the wire conventions.
std::string WireField(const char* key, long long value);
std::string WireTextField(const char* key, std::string_view value);

// A row's number (def when missing or not a number).
int WireInt(const std::string& row, std::string_view tag, int def = 0);
// A row's date in local time; one the service could not give reads as the null date.
TDateTime WireLocalDate(const std::string& row, std::string_view tag);
// A Base64 text of UTF-8; a value that is not Base64 is taken as it came rather than dropped.
std::string WireBase64Text(const std::string& row, std::string_view tag);

// "Неверный формат данных в ответе сервера!": a reply that is not the tagged one.
std::string BadServiceReplyText();

// POSTs the fields to "<root>/scripts/<script>.php" (through `post`, or HttpRequest when it
// is empty) and parses the reply.
TWireReply CallServiceScript(const TServicePost& post, const std::string& root,
                             const THttpOptions& options, const char* script,
                             const std::vector<std::string>& fields);

} // namespace pelko
