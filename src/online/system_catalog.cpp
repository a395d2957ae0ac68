/*
 * Client of the online systems catalogue: each call builds form fields, starting from the identity
 * fields where the script needs them, posts them through the replaceable `Post` function with
 * `CallServiceScript`, and reads the rows of the tagged reply. `List` turns each row into a
 * `tSystemInfo`, and `Combinations` returns the decoded combination text of one system. `Save` and
 * `Delete` both call sys_putdata, with del_mode 0 or 1, and share the field list built by
 * `PutFields`. A reply without result content, or an unusable one, becomes a `TWireError` carrying
 * `BadServiceReplyText()`.
 */
#include "online/system_catalog.h"

#include "core/format.h"
#include "core/lottery.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "online/wire_fields.h"

namespace pelko {

namespace {

// Sent as "maxnums" with every list request, next to the combination length `LOTTO_COUNT`.
constexpr int MAX_SYSTEM_NUMBERS = 45;

// Clamps to the byte range instead of wrapping: a value of 300 gives 0, not 44, and so does any
// negative value.
std::uint8_t ByteValue(const std::string& row, std::string_view tag) {
    const int value = WireInt(row, tag);
    return static_cast<std::uint8_t>(value < 0 || value > 255 ? 0 : value);
}

} // namespace

// `Post` is a public member, so a caller can assign another function after construction; the
// default passes the body by address to `HttpRequest`.
TSystemCatalog::TSystemCatalog(std::string serviceUrl, TClientIdentity identity,
                               THttpOptions options)
    : Post([](const std::string& url, const std::string& body, const THttpOptions& o) {
          return HttpRequest(url, o, &body);
      }),
      serviceUrl_(std::move(serviceUrl)), identity_(std::move(identity)),
      options_(std::move(options)) {}

namespace {

// The author and the owner go in the identification fields: the service keeps the first
// and checks the second (with the installation's secret) before a change.
std::vector<std::string> PutFields(TClientIdentity identity, const tSystemData& data, int delMode) {
    // `identity` is a copy, so overwriting the name and mail here leaves `identity_` unchanged for
    // other requests.
    identity.Name = data.author;
    identity.Mail = data.owner;
    std::vector<std::string> fields = IdentityFields(identity);
    fields.push_back(WireField("del_mode", delMode));
    fields.push_back(WireField("sys_id", data.id));
    fields.push_back(WireField("nums", data.nums));
    fields.push_back(WireField("clen", LOTTO_COUNT));
    fields.push_back(WireField("olap", data.olap));
    fields.push_back(WireTextField("title", data.title));
    fields.push_back(WireTextField("descr", data.descr));
    fields.push_back(WireField("csize", data.csize));
    // A delete sends an empty list, and a save escapes the text and then Base64-encodes it, so no
    // raw "<" reaches the reply-style fields.
    fields.push_back("clist=" +
                     (delMode ? std::string() : EncodeBase64(EscapeWireText(data.clist))));
    fields.push_back(WireTextField("url", data.url));
    return fields;
}

} // namespace

std::vector<tSystemInfo> TSystemCatalog::List(bool& hasResult) {
    std::vector<std::string> fields = IdentityFields(identity_);
    fields.push_back(WireField("comblen", LOTTO_COUNT));
    fields.push_back(WireField("maxnums", MAX_SYSTEM_NUMBERS));
    const TWireReply reply = CallServiceScript(Post, serviceUrl_, options_, "sys_getlist", fields);
    // A result tag with no rows also counts as no result.
    hasResult = reply.HasResult && !reply.Rows.empty();

    std::vector<tSystemInfo> systems;
    systems.reserve(reply.Rows.size());
    for (const std::string& row : reply.Rows) {
        tSystemInfo s;
        s.id = WireInt(row, "id");
        s.nums = ByteValue(row, "nums");
        s.olap = ByteValue(row, "olap");
        s.csize = WireInt(row, "csize");
        s.title = WireBase64Text(row, "title");
        s.descr = WireBase64Text(row, "descr");
        s.author = WireValue(row, "author");
        s.owner = WireValue(row, "cl_mail");
        s.url = WireValue(row, "url");
        s.created = WireLocalDate(row, "created");
        s.lastDownload = WireLocalDate(row, "last_download");
        s.downloads = WireInt(row, "downloads");
        systems.push_back(std::move(s));
    }
    return systems;
}

std::string TSystemCatalog::Combinations(int id) {
    const TWireReply reply =
        CallServiceScript(Post, serviceUrl_, options_, "sys_getdata", {WireField("sys_id", id)});
    if (!reply.HasResult) throw TWireError(BadServiceReplyText());
    for (const std::string& row : reply.Rows) {
        // Rows without "clist" are skipped and the first non-empty one wins; a bad Base64 value
        // throws rather than trying later rows.
        const std::string raw = WireValue(row, "clist");
        if (raw.empty()) continue;
        std::string text;
        if (!DecodeBase64(raw, text)) throw TWireError(BadServiceReplyText());
        return text;
    }
    // Reached when no row carried a "clist" value.
    throw TWireError(BadServiceReplyText());
}

int TSystemCatalog::Save(const tSystemData& data) {
    const TWireReply reply =
        CallServiceScript(Post, serviceUrl_, options_, "sys_putdata", PutFields(identity_, data, 0));
    if (!reply.HasResult) throw TWireError(BadServiceReplyText());
    // A reply with no rows reads as id 0, which the next line rejects with the code in its
    // message.
    const int id = reply.Rows.empty() ? 0 : WireInt(reply.Rows.front(), "id_systems");
    if (id <= 0) throw TWireError(Format(Tr("ScriptCatalog", "Код возврата: %d").c_str(), id));
    return id;
}

bool TSystemCatalog::Delete(const tSystemInfo& info) {
    tSystemData data;
    // Copies only the `tSystemInfo` part; the remaining fields keep their defaults, and the clist
    // is not sent with del_mode 1 anyway.
    static_cast<tSystemInfo&>(data) = info;
    const TWireReply reply =
        CallServiceScript(Post, serviceUrl_, options_, "sys_putdata", PutFields(identity_, data, 1));
    if (!reply.HasResult) throw TWireError(BadServiceReplyText());
    // The default -1 means a row without "id_systems" counts as failure; only an explicit 0 is
    // success.
    return !reply.Rows.empty() && WireInt(reply.Rows.front(), "id_systems", -1) == 0;
}

} // namespace pelko
