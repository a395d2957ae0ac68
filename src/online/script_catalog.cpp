#include "online/script_catalog.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <algorithm>
#include <cctype>

namespace pelko {

namespace {

int IntValue(const std::string& row, std::string_view tag, int def = 0) {
    return StrToIntDef(WireValue(row, tag), def);
}

// A date the service could not give reads as the null date, not as a failure of the list.
TDateTime LocalDateValue(const std::string& row, std::string_view tag) {
    TDateTime utc;
    if (!ParseWireDate(WireValue(row, tag), utc)) return {};
    return UniversalToLocal(utc);
}

// Titles and descriptions travel as Base64 of UTF-8; a value that is not Base64 is shown
// as it came rather than dropped.
std::string TextValue(const std::string& row, std::string_view tag) {
    const std::string raw = WireValue(row, tag);
    std::string decoded;
    return DecodeBase64(raw, decoded) ? decoded : raw;
}

bool SameMail(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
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

TScriptCatalog::TScriptCatalog(std::string serviceUrl, TClientIdentity identity,
                               THttpOptions options)
    : Post([](const std::string& url, const std::string& body, const THttpOptions& o) {
          return HttpRequest(url, o, &body);
      }),
      serviceUrl_(std::move(serviceUrl)), identity_(std::move(identity)),
      options_(std::move(options)) {}

TWireReply TScriptCatalog::Call(const char* script, const std::vector<std::string>& fields) {
    const std::string url = serviceUrl_ + "/scripts/" + script + ".php";
    const std::string body = FormBody(fields);
    const std::string reply = Post ? Post(url, body, options_) : HttpRequest(url, options_, &body);
    TWireReply parsed = ParseWireReply(reply);
    // Anything but the tagged reply (a proxy's page, a wrong address) is no answer at all.
    if (!parsed.HasResult) throw TWireError(BadReplyText());
    return parsed;
}

std::vector<TScriptInfo> TScriptCatalog::List(int filter) {
    std::vector<std::string> fields = IdentityFields(identity_);
    fields.push_back(Field("fltid", filter));
    const TWireReply reply = Call("scr_getlist", fields);

    std::vector<TScriptInfo> entries;
    entries.reserve(reply.Rows.size());
    for (const std::string& row : reply.Rows) {
        TScriptInfo e;
        e.Id = IntValue(row, "id");
        e.AuthorName = WireValue(row, "key_cl_name");
        e.AuthorMail = WireValue(row, "key_cl_mail");
        e.Lcid = IntValue(row, "key_cl_lcid", identity_.Lcid);
        e.AppName = WireValue(row, "app_name");
        e.AppVersion = WireValue(row, "app_ver");
        e.Universal = IntValue(row, "uniapps") > 0;
        e.Public = IntValue(row, "publics") > 0;
        e.Created = LocalDateValue(row, "created");
        double avg = 0;
        if (TryStrToFloat(WireValue(row, "rating_avg"), avg)) e.RatingAvg = avg;
        e.RatingCount = IntValue(row, "rating_cnt");
        e.MyRating = IntValue(row, "rating_you");
        e.Downloads = IntValue(row, "downloads");
        e.LastDownload = LocalDateValue(row, "last_download");
        e.Title = TextValue(row, "title");
        e.Descr = TextValue(row, "descr");
        e.Mine = SameMail(e.AuthorMail, identity_.Mail);
        e.Compatible = e.Universal || WireValue(row, "app_guid") == PELKO_APP_GUID;
        e.Editable = e.Mine && e.Compatible;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string TScriptCatalog::Script(int id) {
    const TWireReply reply = Call("scr_getdata", {Field("scr_id", id)});
    std::string text;
    if (reply.Rows.empty() || !DecodeBase64(WireValue(reply.Rows.front(), "script"), text))
        throw TWireError(BadReplyText());
    return text;
}

void TScriptCatalog::SetRate(int id, int value, const std::string& notes) {
    std::vector<std::string> fields = IdentityFields(identity_);
    fields.push_back(Field("scr_id", id));
    fields.push_back(Field("rate_value", value));
    fields.push_back(TextField("rate_notes", notes));
    const TWireReply reply = Call("scr_setrate", fields);
    const int code = reply.Rows.empty() ? 0 : IntValue(reply.Rows.front(), "res_code");
    if (code < 0) throw TWireError(Format(Tr("ScriptCatalog", "Код возврата: %d").c_str(), code));
}

bool TScriptCatalog::TitleIsFree(int id, const std::string& title) {
    const TWireReply reply =
        Call("scr_chktitle", {Field("scr_id", id), TextField("scr_title", title)});
    return !reply.Rows.empty() && IntValue(reply.Rows.front(), "ret_code", -1) == 0;
}

namespace {

// The author's name and the scenario's language go in the identification fields.
std::vector<std::string> PutFields(TClientIdentity identity, const TScriptData& data, int delMode) {
    identity.Name = data.AuthorName;
    identity.Lcid = data.Lcid;
    std::vector<std::string> fields = IdentityFields(identity);
    fields.push_back(Field("del_mode", delMode));
    fields.push_back(Field("scr_id", data.Id));
    fields.push_back(Field("scr_uniapps", data.Universal ? 1 : 0));
    fields.push_back(Field("scr_publics", data.Public ? 1 : 0));
    fields.push_back(TextField("scr_title", data.Title));
    fields.push_back(TextField("scr_descr", data.Descr));
    return fields;
}

} // namespace

int TScriptCatalog::Publish(const TScriptData& data, const std::string& scriptText) {
    std::vector<std::string> fields = PutFields(identity_, data, 0);
    fields.push_back(TextField("scr_script", scriptText));
    const TWireReply reply = Call("scr_putscript", fields);
    const int id = reply.Rows.empty() ? 0 : IntValue(reply.Rows.front(), "id_scripts");
    if (id <= 0) throw TWireError(Format(Tr("ScriptCatalog", "Код возврата: %d").c_str(), id));
    return id;
}

bool TScriptCatalog::Delete(int id, const TScriptData& data) {
    TScriptData target = data;
    target.Id = id;
    const TWireReply reply = Call("scr_putscript", PutFields(identity_, target, 1));
    return !reply.Rows.empty() && IntValue(reply.Rows.front(), "id_scripts", -1) == 0;
}

std::vector<TScriptRate> TScriptCatalog::Rates(int id) {
    const TWireReply reply = Call("scr_getrates", {Field("scr_id", id)});
    std::vector<TScriptRate> rates;
    rates.reserve(reply.Rows.size());
    for (const std::string& row : reply.Rows) {
        TScriptRate r;
        r.Name = WireValue(row, "key_cl_name");
        r.Rate = IntValue(row, "rate");
        r.Created = LocalDateValue(row, "created");
        r.AppName = WireValue(row, "app_name");
        r.AppVersion = WireValue(row, "app_ver");
        r.Notes = WireValue(row, "notes");
        rates.push_back(std::move(r));
    }
    return rates;
}

TScriptData ScriptDataOf(const TScriptInfo& entry) {
    TScriptData data;
    data.Id = entry.Id;
    data.AuthorName = entry.AuthorName;
    data.Lcid = entry.Lcid;
    data.Universal = entry.Universal;
    data.Public = entry.Public;
    data.Title = entry.Title;
    data.Descr = entry.Descr;
    return data;
}

} // namespace pelko
