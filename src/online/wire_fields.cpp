/*
 * Builds the form fields of a service request and reads typed values out of a reply row.
 * CallServiceScript joins the two: it posts the encoded fields to one script and parses the body
 * it gets back. A missing or malformed number, date or Base64 text falls back to the default, the
 * null date or the raw text.
 */
#include "online/wire_fields.h"

#include "core/text_forms.h"
#include "core/translation.h"

namespace pelko {

std::string WireField(const char* key, long long value) {
    return std::string(key) + "=" + std::to_string(value);
}

std::string WireTextField(const char* key, std::string_view value) {
    return std::string(key) + "=" + EscapeWireText(value);
}

int WireInt(const std::string& row, std::string_view tag, int def) {
    return StrToIntDef(WireValue(row, tag), def);
}

TDateTime WireLocalDate(const std::string& row, std::string_view tag) {
    TDateTime utc;
    // A date that fails to parse returns the value-initialised TDateTime before any time-zone
    // conversion is tried.
    if (!ParseWireDate(WireValue(row, tag), utc)) return {};
    return UniversalToLocal(utc);
}

std::string WireBase64Text(const std::string& row, std::string_view tag) {
    const std::string raw = WireValue(row, tag);
    std::string decoded;
    // When decoding fails, the raw value is returned, so a text the service sent unencoded is
    // still shown.
    return DecodeBase64(raw, decoded) ? decoded : raw;
}

std::string BadServiceReplyText() {
    return Tr("ScriptCatalog", "Неверный формат данных в ответе сервера!");
}

TWireReply CallServiceScript(const TServicePost& post, const std::string& root,
                             const THttpOptions& options, const char* script,
                             const std::vector<std::string>& fields) {
    const std::string url = root + "/scripts/" + script + ".php";
    const std::string body = FormBody(fields);
    // An empty TServicePost falls through to HttpRequest, which takes the body by pointer. Either
    // way the raw reply body goes to ParseWireReply.
    return ParseWireReply(post ? post(url, body, options) : HttpRequest(url, options, &body));
}

} // namespace pelko
