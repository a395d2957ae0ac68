/*
 * Talks to the online scenario catalogue. Each public method gathers form fields, usually starting
 * with the identity fields, and sends them through Call under one script name. Call hands them,
 * with the stored address and options, to CallServiceScript over the replaceable Post, and refuses
 * a reply that has no result element. The methods then read named values from the reply's rows.
 * Listing fills TScriptInfo entries and works out ownership and compatibility locally. Publishing
 * and deleting share PutFields and the same script, and are told apart by del_mode.
 */
#include "online/script_catalog.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "core/translation.h"

#include <algorithm>
#include <cctype>

namespace pelko {

namespace {

bool SameMail(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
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
    TWireReply parsed = CallServiceScript(Post, serviceUrl_, options_, script, fields);
    // Anything but the tagged reply (a proxy's page, a wrong address) is no answer at all.
    if (!parsed.HasResult) throw TWireError(BadServiceReplyText());
    return parsed;
}

std::vector<TScriptInfo> TScriptCatalog::List(int filter) {
    std::vector<std::string> fields = IdentityFields(identity_);
    fields.push_back(WireField("fltid", filter));
    // The filter travels as "fltid" after the identity fields, which tell the service whose
    // ratings and entries to mark.
    const TWireReply reply = Call("scr_getlist", fields);

    std::vector<TScriptInfo> entries;
    entries.reserve(reply.Rows.size());
    for (const std::string& row : reply.Rows) {
        TScriptInfo e;
        e.Id = WireInt(row, "id");
        e.AuthorName = WireValue(row, "key_cl_name");
        e.AuthorMail = WireValue(row, "key_cl_mail");
        // A row without a language takes the one of the request's identity.
        e.Lcid = WireInt(row, "key_cl_lcid", identity_.Lcid);
        e.AppName = WireValue(row, "app_name");
        e.AppVersion = WireValue(row, "app_ver");
        e.Universal = WireInt(row, "uniapps") > 0;
        e.Public = WireInt(row, "publics") > 0;
        e.Created = WireLocalDate(row, "created");
        double avg = 0;
        // A rating that does not parse as a number leaves RatingAvg at 0.
        if (TryStrToFloat(WireValue(row, "rating_avg"), avg)) e.RatingAvg = avg;
        e.RatingCount = WireInt(row, "rating_cnt");
        e.MyRating = WireInt(row, "rating_you");
        e.Downloads = WireInt(row, "downloads");
        e.LastDownload = WireLocalDate(row, "last_download");
        e.Title = WireBase64Text(row, "title");
        e.Descr = WireBase64Text(row, "descr");
        // Ownership is judged by the mail address alone; the author's name plays no part.
        e.Mine = SameMail(e.AuthorMail, identity_.Mail);
        e.Compatible = e.Universal || WireValue(row, "app_guid") == PELKO_APP_GUID;
        e.Editable = e.Mine && e.Compatible;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string TScriptCatalog::Script(int id) {
    const TWireReply reply = Call("scr_getdata", {WireField("scr_id", id)});
    std::string text;
    // An empty reply and a "script" value that is not strict Base64 (whole groups of four) both
    // throw the same reply error.
    if (reply.Rows.empty() || !DecodeBase64(WireValue(reply.Rows.front(), "script"), text))
        throw TWireError(BadServiceReplyText());
    return text;
}

void TScriptCatalog::SetRate(int id, int value, const std::string& notes) {
    std::vector<std::string> fields = IdentityFields(identity_);
    fields.push_back(WireField("scr_id", id));
    fields.push_back(WireField("rate_value", value));
    fields.push_back(WireTextField("rate_notes", notes));
    const TWireReply reply = Call("scr_setrate", fields);
    // A reply without rows counts as code 0, which passes; only a negative code throws.
    const int code = reply.Rows.empty() ? 0 : WireInt(reply.Rows.front(), "res_code");
    if (code < 0) throw TWireError(Format(Tr("ScriptCatalog", "Код возврата: %d").c_str(), code));
}

bool TScriptCatalog::TitleIsFree(int id, const std::string& title) {
    const TWireReply reply =
        Call("scr_chktitle", {WireField("scr_id", id), WireTextField("scr_title", title)});
    // A missing row, or a missing "ret_code" read as -1, means the title is not free.
    return !reply.Rows.empty() && WireInt(reply.Rows.front(), "ret_code", -1) == 0;
}

namespace {

// The author's name and the scenario's language go in the identification fields.
std::vector<std::string> PutFields(TClientIdentity identity, const TScriptData& data, int delMode) {
    // identity arrives by value, so overwriting its name and language here leaves the catalogue's
    // identity_ unchanged.
    identity.Name = data.AuthorName;
    identity.Lcid = data.Lcid;
    std::vector<std::string> fields = IdentityFields(identity);
    fields.push_back(WireField("del_mode", delMode));
    fields.push_back(WireField("scr_id", data.Id));
    fields.push_back(WireField("scr_uniapps", data.Universal ? 1 : 0));
    fields.push_back(WireField("scr_publics", data.Public ? 1 : 0));
    fields.push_back(WireTextField("scr_title", data.Title));
    fields.push_back(WireTextField("scr_descr", data.Descr));
    return fields;
}

} // namespace

int TScriptCatalog::Publish(const TScriptData& data, const std::string& scriptText) {
    std::vector<std::string> fields = PutFields(identity_, data, 0);
    fields.push_back(WireTextField("scr_script", scriptText));
    const TWireReply reply = Call("scr_putscript", fields);
    // An empty reply gives 0, which throws with code 0.
    const int id = reply.Rows.empty() ? 0 : WireInt(reply.Rows.front(), "id_scripts");
    if (id <= 0) throw TWireError(Format(Tr("ScriptCatalog", "Код возврата: %d").c_str(), id));
    return id;
}

bool TScriptCatalog::Delete(int id, const TScriptData& data) {
    TScriptData target = data;
    // The given id overrides data.Id, so the entry deleted is always the one named by id.
    target.Id = id;
    const TWireReply reply = Call("scr_putscript", PutFields(identity_, target, 1));
    // Only an explicit "id_scripts" of 0 counts as deleted; a missing value reads as -1.
    return !reply.Rows.empty() && WireInt(reply.Rows.front(), "id_scripts", -1) == 0;
}

std::vector<TScriptRate> TScriptCatalog::Rates(int id) {
    const TWireReply reply = Call("scr_getrates", {WireField("scr_id", id)});
    std::vector<TScriptRate> rates;
    // Ratings keep the order of the reply's rows.
    rates.reserve(reply.Rows.size());
    for (const std::string& row : reply.Rows) {
        TScriptRate r;
        r.Name = WireValue(row, "key_cl_name");
        r.Rate = WireInt(row, "rate");
        r.Created = WireLocalDate(row, "created");
        r.AppName = WireValue(row, "app_name");
        r.AppVersion = WireValue(row, "app_ver");
        r.Notes = WireValue(row, "notes");
        rates.push_back(std::move(r));
    }
    return rates;
}

// Only the fields that PutFields sends are copied; mail, ratings, counters, dates and the
// compatibility flags are left behind.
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
