#include "online/system_catalog.h"

#include "core/format.h"
#include "core/lottery.h"
#include "core/text_forms.h"
#include "core/translation.h"

namespace pelko {

namespace {

constexpr int MAX_SYSTEM_NUMBERS = 45;

int IntValue(const std::string& row, std::string_view tag, int def = 0) {
    return StrToIntDef(WireValue(row, tag), def);
}

// A date the service could not give reads as the null date, not as a failure of the list.
TDateTime LocalDateValue(const std::string& row, std::string_view tag) {
    TDateTime utc;
    if (!ParseWireDate(WireValue(row, tag), utc)) return {};
    return UniversalToLocal(utc);
}

// Base64 of UTF-8; a value that is not Base64 is shown as it came rather than dropped.
std::string TextValue(const std::string& row, std::string_view tag) {
    const std::string raw = WireValue(row, tag);
    std::string decoded;
    return DecodeBase64(raw, decoded) ? decoded : raw;
}

std::uint8_t ByteValue(const std::string& row, std::string_view tag) {
    const int value = IntValue(row, tag);
    return static_cast<std::uint8_t>(value < 0 || value > 255 ? 0 : value);
}

std::string Field(const char* key, long long value) {
    return std::string(key) + "=" + std::to_string(value);
}

std::string TextField(const char* key, std::string_view value) {
    return std::string(key) + "=" + EscapeWireText(value);
}

std::string BadReplyText() {
    return Tr("ScriptCatalog", "Неверный формат данных в ответе сервера!");
}

} // namespace

TSystemCatalog::TSystemCatalog(std::string serviceUrl, TClientIdentity identity,
                               THttpOptions options)
    : Post([](const std::string& url, const std::string& body, const THttpOptions& o) {
          return HttpRequest(url, o, &body);
      }),
      serviceUrl_(std::move(serviceUrl)), identity_(std::move(identity)),
      options_(std::move(options)) {}

namespace {

TWireReply CallScript(const TScriptCatalog::TPost& post, const std::string& root,
                      const THttpOptions& options, const char* script,
                      const std::vector<std::string>& fields) {
    const std::string url = root + "/scripts/" + script + ".php";
    const std::string body = FormBody(fields);
    return ParseWireReply(post ? post(url, body, options) : HttpRequest(url, options, &body));
}

// The author and the owner go in the identification fields: the service keeps the first
// and checks the second (with the installation's secret) before a change.
std::vector<std::string> PutFields(TClientIdentity identity, const tSystemData& data, int delMode) {
    identity.Name = data.author;
    identity.Mail = data.owner;
    std::vector<std::string> fields = IdentityFields(identity);
    fields.push_back(Field("del_mode", delMode));
    fields.push_back(Field("sys_id", data.id));
    fields.push_back(Field("nums", data.nums));
    fields.push_back(Field("clen", LOTTO_COUNT));
    fields.push_back(Field("olap", data.olap));
    fields.push_back(TextField("title", data.title));
    fields.push_back(TextField("descr", data.descr));
    fields.push_back(Field("csize", data.csize));
    fields.push_back("clist=" +
                     (delMode ? std::string() : EncodeBase64(EscapeWireText(data.clist))));
    fields.push_back(TextField("url", data.url));
    return fields;
}

} // namespace

std::vector<tSystemInfo> TSystemCatalog::List(bool& hasResult) {
    std::vector<std::string> fields = IdentityFields(identity_);
    fields.push_back(Field("comblen", LOTTO_COUNT));
    fields.push_back(Field("maxnums", MAX_SYSTEM_NUMBERS));
    const TWireReply reply = CallScript(Post, serviceUrl_, options_, "sys_getlist", fields);
    hasResult = reply.HasResult && !reply.Rows.empty();

    std::vector<tSystemInfo> systems;
    systems.reserve(reply.Rows.size());
    for (const std::string& row : reply.Rows) {
        tSystemInfo s;
        s.id = IntValue(row, "id");
        s.nums = ByteValue(row, "nums");
        s.olap = ByteValue(row, "olap");
        s.csize = IntValue(row, "csize");
        s.title = TextValue(row, "title");
        s.descr = TextValue(row, "descr");
        s.author = WireValue(row, "author");
        s.owner = WireValue(row, "cl_mail");
        s.url = WireValue(row, "url");
        s.created = LocalDateValue(row, "created");
        s.lastDownload = LocalDateValue(row, "last_download");
        s.downloads = IntValue(row, "downloads");
        systems.push_back(std::move(s));
    }
    return systems;
}

std::string TSystemCatalog::Combinations(int id) {
    const TWireReply reply =
        CallScript(Post, serviceUrl_, options_, "sys_getdata", {Field("sys_id", id)});
    if (!reply.HasResult) throw TWireError(BadReplyText());
    for (const std::string& row : reply.Rows) {
        const std::string raw = WireValue(row, "clist");
        if (raw.empty()) continue;
        std::string text;
        if (!DecodeBase64(raw, text)) throw TWireError(BadReplyText());
        return text;
    }
    throw TWireError(BadReplyText());
}

int TSystemCatalog::Save(const tSystemData& data) {
    const TWireReply reply =
        CallScript(Post, serviceUrl_, options_, "sys_putdata", PutFields(identity_, data, 0));
    if (!reply.HasResult) throw TWireError(BadReplyText());
    const int id = reply.Rows.empty() ? 0 : IntValue(reply.Rows.front(), "id_systems");
    if (id <= 0) throw TWireError(Format(Tr("ScriptCatalog", "Код возврата: %d").c_str(), id));
    return id;
}

bool TSystemCatalog::Delete(const tSystemInfo& info) {
    tSystemData data;
    static_cast<tSystemInfo&>(data) = info;
    const TWireReply reply =
        CallScript(Post, serviceUrl_, options_, "sys_putdata", PutFields(identity_, data, 1));
    if (!reply.HasResult) throw TWireError(BadReplyText());
    return !reply.Rows.empty() && IntValue(reply.Rows.front(), "id_systems", -1) == 0;
}

} // namespace pelko
