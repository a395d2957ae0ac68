/*
 * Maps a script name to one member handler and runs it on the parsed form body, turning each
 * refusal and failure into an error reply. Handle finds the handler, parses the body into
 * TRequestFields and calls the handler. Each handler validates its fields before asking its rate
 * limiter, then calls the scripts or systems store and wraps the result as a tagged reply.
 * Publishing and deleting share the publish limiter and ratings use the rate limiter; both are
 * keyed by the client's identity and by its address.
 */
#include "catalog_handlers.h"

#include "script_list.h"
#include "text_checks.h"

#include <climits>

namespace pelko::service {

namespace {

constexpr int MAX_COMBINATIONS = 1'000'000;
constexpr int LOTTERY_NUMBERS = 45;

// Identification and the other single-line texts answered as they are.
constexpr TTextRule SHORT_RAW{.MaxChars = MAX_SHORT_CHARS, .Required = true, .Raw = true};
constexpr TTextRule TITLE{.MaxChars = MAX_NAME_CHARS, .Required = true};
constexpr TTextRule DESCR{.MaxChars = 0, .MaxBytes = MAX_DESCR_BYTES, .LineBreaks = true};

// The name is demanded only when nameRequired is set. An absent cl_lcid becomes 1049, while a
// present one outside 0..0xFFFF is refused.
TClientIdentity ReadIdentity(const TRequestFields& f, bool nameRequired) {
    TClientIdentity who;
    who.AppId = f.Text("appid", SHORT_RAW);
    who.AppVersion = f.Text("appver", {.MaxChars = MAX_SHORT_CHARS, .Raw = true});
    who.Hwdid = f.Text("hwdid", {.MaxChars = MAX_NAME_CHARS, .Required = true, .Raw = true});
    who.Name =
        f.Text("cl_name", {.MaxChars = MAX_NAME_CHARS, .Required = nameRequired, .Raw = true});
    who.Mail = f.Text("cl_mail", {.MaxChars = MAX_NAME_CHARS, .Required = true, .Raw = true});
    who.Lcid = f.IntOr("cl_lcid", 0, 0xFFFF, 1049);
    return who;
}

// A reply of one row holding one tagged value.
std::string OneValue(const char* tag, std::string value) {
    return WireReplyText({{{tag, std::move(value)}}});
}

} // namespace

TCatalogHandlers::TCatalogHandlers(TScriptStore& scripts, TSystemStore& systems, TServiceLog& log,
                                   const TLimits& limits)
    : scripts_(scripts), systems_(systems), log_(log), publishLimit_(limits.PublishPerMinute),
      rateLimit_(limits.RatePerMinute) {}

TCatalogHandlers::THandler TCatalogHandlers::Find(std::string_view script) {
    static const std::pair<std::string_view, THandler> HANDLERS[] = {
        {"scr_getlist", &TCatalogHandlers::GetList},
        {"scr_getdata", &TCatalogHandlers::GetData},
        {"scr_setrate", &TCatalogHandlers::SetRate},
        {"scr_chktitle", &TCatalogHandlers::CheckTitle},
        {"scr_putscript", &TCatalogHandlers::PutScript},
        {"scr_getrates", &TCatalogHandlers::GetRates},
        {"sys_getlist", &TCatalogHandlers::SysGetList},
        {"sys_getdata", &TCatalogHandlers::SysGetData},
        {"sys_putdata", &TCatalogHandlers::SysPutData},
    };
    // A linear scan of nine entries; an unknown name gives nullptr, which Handle turns into
    // nullopt.
    for (const auto& [name, handler] : HANDLERS)
        if (name == script) return handler;
    return nullptr;
}

std::optional<TScriptReply> TCatalogHandlers::Handle(std::string_view script, std::string_view body,
                                                     const TRequestContext& context) {
    const THandler handler = Find(script);
    if (!handler) return std::nullopt;
    TScriptReply reply;
    // Stays true if the body cannot be parsed, so a form error is worded with this default; once
    // the body is parsed, the client's cl_lcid decides.
    bool russian = true;
    try {
        const TRequestFields fields(body);
        russian = fields.Russian();
        reply.Body = (this->*handler)(fields, context, reply.Gzipped);
    } catch (const TRequestError& e) {
        // The client gets the message in its own wording, while the log always gets the false
        // form, so log lines read alike whatever the client asked for.
        const std::string text = MessageText(e.Msg, russian, e.Arg);
        if (log_.Enabled(TLogLevel::Debug))
            log_.Debug(context.Address + " " + std::string(script) +
                       " refused: " + MessageText(e.Msg, false, e.Arg));
        // An error reply is never gzipped, whatever the handler had set before it threw.
        reply = {TBodyParts(WireErrorText(text)), false};
    } catch (const std::exception& e) {
        // An unexpected failure is logged with its detail but answered only with the generic
        // internal message.
        log_.Error(std::string(script) + ": " + e.what());
        reply = {TBodyParts(WireErrorText(MessageText(TMsg::Internal, russian))), false};
    } catch (...) {
        log_.Error(std::string(script) + ": an unknown failure");
        reply = {TBodyParts(WireErrorText(MessageText(TMsg::Internal, russian))), false};
    }
    return reply;
}

TBodyParts TCatalogHandlers::GetList(const TRequestFields& f, const TRequestContext& c,
                                     bool& gzipped) {
    const TClientIdentity who = ReadIdentity(f, false);
    // An absent fltid means FILTER_NOT_HIDDEN; a present one must lie between FILTER_HIDDEN and
    // FILTER_NEW.
    const int filter = f.IntOr("fltid", FILTER_HIDDEN, FILTER_NEW, FILTER_NOT_HIDDEN);
    // gzipped starts as whether the client accepts gzip and is then handed on to ListReply.
    gzipped = c.AcceptsGzip;
    return scripts_.ListReply(who, filter, gzipped);
}

TBodyParts TCatalogHandlers::GetData(const TRequestFields& f, const TRequestContext&, bool&) {
    const int id = f.Int("scr_id", 1, INT_MAX);
    const std::optional<std::string> text = scripts_.Script(id);
    if (!text) throw TRequestError(TMsg::ScriptNotFound);
    return OneValue("script", EncodeBase64(*text));
}

TBodyParts TCatalogHandlers::SetRate(const TRequestFields& f, const TRequestContext& c, bool&) {
    const TClientIdentity who = ReadIdentity(f, false);
    const int id = f.Int("scr_id", 1, INT_MAX);
    const int value = f.Int("rate_value", -1, 5);
    const std::string notes =
        f.Text("rate_notes", {.MaxChars = MAX_NOTES_CHARS, .LineBreaks = true, .Raw = true});
    // The limit is checked only after every field has passed, so a malformed request spends no
    // token. The identity key and the address key each need a token, and neither is charged if
    // either lacks one.
    if (!rateLimit_.Allow({"id:" + OwnerKey(who.Mail, who.Hwdid), "ip:" + c.Address}))
        throw TRequestError(TMsg::TooManyRatings);
    scripts_.SetRate(who, id, value, notes);
    return OneValue("res_code", "0");
}

TBodyParts TCatalogHandlers::CheckTitle(const TRequestFields& f, const TRequestContext&, bool&) {
    // Any id from -1 up, 0 included, is accepted and passed on to TitleIsFree.
    const int id = f.Int("scr_id", -1, INT_MAX);
    const std::string title = f.Text("scr_title", TITLE);
    return OneValue("ret_code", scripts_.TitleIsFree(id, title) ? "0" : "1");
}

TBodyParts TCatalogHandlers::PutScript(const TRequestFields& f, const TRequestContext& c, bool&) {
    const int mode = f.Int("del_mode", 0, 1);
    const bool removing = mode == 1;
    TScriptPublish data;
    data.Who = ReadIdentity(f, !removing);
    // Removing needs an id of 1 or more, while publishing also takes -1; 0 is refused in both
    // modes by the check below.
    data.Id = f.Int("scr_id", removing ? 1 : -1, INT_MAX);
    if (data.Id == 0) throw TRequestError(TMsg::BadNumber, "scr_id");
    if (!removing) {
        data.Universal = f.IntOr("scr_uniapps", 0, 1, 0) == 1;
        data.Public = f.IntOr("scr_publics", 0, 1, 1) == 1;
        data.Title = f.Text("scr_title", TITLE);
        data.Descr = f.Text("scr_descr", DESCR);
        // The script is kept as sent: Trim is off, line breaks are allowed and only the byte limit
        // applies.
        data.Script = f.Text("scr_script", {.MaxChars = 0,
                                            .MaxBytes = MAX_SCRIPT_BYTES,
                                            .Required = true,
                                            .LineBreaks = true,
                                            .Trim = false});
    }
    if (!publishLimit_.Allow({"id:" + OwnerKey(data.Who.Mail, data.Who.Hwdid), "ip:" + c.Address}))
        throw TRequestError(TMsg::TooManyPublications);
    if (removing) {
        scripts_.Delete(data.Who, data.Id);
        return OneValue("id_scripts", "0");
    }
    // The id the store returns is sent back to the client as the reply value.
    return OneValue("id_scripts", std::to_string(scripts_.Publish(data)));
}

TBodyParts TCatalogHandlers::GetRates(const TRequestFields& f, const TRequestContext&, bool&) {
    const int id = f.Int("scr_id", 1, INT_MAX);
    const std::optional<std::vector<TWireFields>> rows = scripts_.Rates(id);
    if (!rows) throw TRequestError(TMsg::ScriptNotFound);
    return WireReplyText(*rows);
}

TBodyParts TCatalogHandlers::SysGetList(const TRequestFields& f, const TRequestContext&, bool&) {
    // The identity is read only so that its required fields are checked; the result is not used.
    ReadIdentity(f, false);
    const int comblen = f.Int("comblen", 1, LOTTERY_NUMBERS);
    const int maxnums = f.Int("maxnums", 1, 99);
    return WireReplyText(systems_.List(comblen, maxnums));
}

TBodyParts TCatalogHandlers::SysGetData(const TRequestFields& f, const TRequestContext&, bool&) {
    const int id = f.Int("sys_id", 1, INT_MAX);
    const std::optional<std::string> clist = systems_.Clist(id);
    if (!clist) throw TRequestError(TMsg::SystemNotFound);
    return OneValue("clist", EncodeBase64(*clist));
}

TBodyParts TCatalogHandlers::SysPutData(const TRequestFields& f, const TRequestContext& c, bool&) {
    const int mode = f.Int("del_mode", 0, 1);
    const bool removing = mode == 1;
    TSystemPublish data;
    data.Who = ReadIdentity(f, !removing);
    // Unlike scripts, publishing a system accepts id 0.
    data.Id = f.Int("sys_id", removing ? 1 : 0, INT_MAX);
    if (!removing) {
        data.Nums = f.Int("nums", 7, LOTTERY_NUMBERS);
        // Clen may only be 6, so olap ranges over 0..5.
        data.Clen = f.Int("clen", 6, 6);
        data.Olap = f.Int("olap", 0, data.Clen - 1);
        data.Csize = f.Int("csize", 1, MAX_COMBINATIONS);
        data.Title = f.Text("title", TITLE);
        data.Descr = f.Text("descr", DESCR);
        data.Clist = f.Base64Text("clist", {.MaxChars = 0,
                                            .MaxBytes = MAX_CLIST_BYTES,
                                            .Required = true,
                                            .LineBreaks = true,
                                            .Trim = false});
        data.Url = f.Text("url", {.MaxChars = MAX_URL_CHARS, .Raw = true});
        // CountCombinations gives a negative count for a list it cannot read. Otherwise the count
        // must match csize exactly: a list of 210 combinations sent with csize 200 is refused on
        // csize.
        const int count = CountCombinations(data.Clist, data.Clen);
        if (count < 0) throw TRequestError(TMsg::BadCombinations, "clist");
        if (count != data.Csize) throw TRequestError(TMsg::CombinationCountDiffers, "csize");
    }
    // Deleting and publishing systems draw on the same publish limiter as scripts, keyed the same
    // way.
    if (!publishLimit_.Allow({"id:" + OwnerKey(data.Who.Mail, data.Who.Hwdid), "ip:" + c.Address}))
        throw TRequestError(TMsg::TooManyPublications);
    if (removing) {
        systems_.Delete(data.Who, data.Id);
        return OneValue("id_systems", "0");
    }
    return OneValue("id_systems", std::to_string(systems_.Publish(data)));
}

} // namespace pelko::service
