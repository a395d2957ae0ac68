#pragma once
// The client of the online scenario catalogue: one form POST per operation to a script under
// "<service>/scripts/", answered by a tagged reply. Failures throw (TWireError for the
// service's own refusals, std::runtime_error for the transport); the caller shows its message.

#include "core/date_time.h"
#include "online/http.h"
#include "online/service_wire.h"
#include "online/wire_fields.h"

#include <functional>
#include <string>
#include <vector>

namespace pelko {

// This program's identifier, compared with an entry's "app_guid": an entry made by another
// program and not universal cannot be downloaded here. Sent as "appid"; the service keeps it
// as the entry's "app_guid" and "app_name".
inline constexpr const char* PELKO_APP_GUID = "Pelko_6x45";


// One catalogue entry.
struct TScriptInfo {
    int Id = 0;
    std::string AuthorName;   // "key_cl_name"
    std::string AuthorMail;   // "key_cl_mail"
    int Lcid = 1049;          // "key_cl_lcid" (default: the language of the request)
    std::string AppName;      // "app_name"
    std::string AppVersion;   // "app_ver"
    bool Universal = false;   // "uniapps" > 0
    bool Public = true;       // "publics" > 0
    TDateTime Created;        // "created", local time
    double RatingAvg = 0;     // "rating_avg"
    int RatingCount = 0;      // "rating_cnt"
    int MyRating = 0;         // "rating_you": -1 hidden by me, 0 none, 1..5
    int Downloads = 0;        // "downloads"
    TDateTime LastDownload;   // "last_download", local time
    std::string Title;        // "title", Base64 of UTF-8 on the wire
    std::string Descr;        // "descr", Base64 of UTF-8 on the wire
    bool Mine = false;        // AuthorMail equals the user's identity, in any case
    bool Compatible = false;  // Universal, or "app_guid" equals PELKO_APP_GUID
    bool Editable = false;    // Mine and Compatible
};

// What is published.
struct TScriptData {
    int Id = -1; // -1: a new entry
    std::string AuthorName;
    int Lcid = 1049;
    bool Universal = false;
    bool Public = true;
    std::string Title;
    std::string Descr;
};

// A listed entry's data as it would be published again.
TScriptData ScriptDataOf(const TScriptInfo& entry);

// One user's rating of an entry.
struct TScriptRate {
    std::string Name;
    int Rate = 0;
    TDateTime Created; // local time
    std::string AppName;
    std::string AppVersion;
    std::string Notes;
};

// The list filter, "fltid".
enum TScriptFilter {
    sfHidden = -1,
    sfAll = 0,
    sfNotHidden = 1,
    sfMine = 2,
    sfPublic = 3,
    sfRatedByMe = 4,
    sfNotRatedByMe = 5,
    sfNew = 6,
};

class TScriptCatalog {
  public:
    // One form POST: the reply's body. Default: HttpRequest with the options below; the
    // window passes one that runs off its thread.
    using TPost = TServicePost;

    // serviceUrl: the service's root (e.g. "http://127.0.0.1:8080"); "/scripts/…" is added.
    TScriptCatalog(std::string serviceUrl, TClientIdentity identity, THttpOptions options = {});

    TPost Post;

    // scr_getlist.php
    std::vector<TScriptInfo> List(int filter);
    // scr_getdata.php: the scenario text.
    std::string Script(int id);
    // scr_setrate.php: value -1 hides, 0 removes my rating, 1..5 rates; notes are escaped.
    // A negative "res_code" throws "Код возврата: %d".
    void SetRate(int id, int value, const std::string& notes);
    // scr_chktitle.php: "ret_code" 0.
    bool TitleIsFree(int id, const std::string& title);
    // scr_putscript.php with del_mode 0; the scenario lines joined with CR LF. The entry's id;
    // an id that is not positive throws "Код возврата: %d".
    int Publish(const TScriptData& data, const std::string& scriptText);
    // scr_putscript.php with del_mode 1; true when the service answered id 0.
    bool Delete(int id, const TScriptData& data);
    // scr_getrates.php
    std::vector<TScriptRate> Rates(int id);

    const TClientIdentity& Identity() const { return identity_; }

  private:
    TWireReply Call(const char* script, const std::vector<std::string>& fields);

    std::string serviceUrl_;
    TClientIdentity identity_;
    THttpOptions options_;
};

} // namespace pelko
