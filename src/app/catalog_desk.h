#pragma once
// The online scenario catalogue as the window and the command line use it: the service's
// address and the user's identity from section "ONLINE" of the data ini, the entries of the
// last list, and every operation with its busy state, status text and failure message. A
// failed operation shows "<its message>\n\n<the failure>" through the host, returns false
// and leaves the list and the working scenario as they were.

#include "online/script_catalog.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

class Workspace;

// Keys of section "ONLINE".
inline constexpr const char* CATALOG_SERVICE_KEY = "CatalogService"; // the service's root URL
inline constexpr const char* USER_NAME_KEY = "UserName";             // default: the login name
inline constexpr const char* USER_MAIL_KEY = "UserMail";             // default: login@host
inline constexpr const char* INSTALLATION_KEY = "InstallationId";    // the secret sent as "hwdid"

class TCatalogDesk {
  public:
    explicit TCatalogDesk(Workspace& ws);

    // The service's root from the data ini; "" when none is set.
    std::string ServiceUrl() const;
    bool Configured() const { return !ServiceUrl().empty(); }
    // What the panel says while no service is set: that there is none, and which key of
    // which file names it.
    static std::string NotConfiguredText();

    // The user's name, identity and installation secret (made once with a random source and
    // kept in the data ini, which is then readable by its owner only), the interface language.
    TClientIdentity Identity();
    // A new entry's data: id -1, the user's name, the interface language, public.
    TScriptData NewScriptData();

    // The window's off-thread POST; empty: in this thread.
    TScriptCatalog::TPost Post;
    // Overrides the ini's address (the command line's --service).
    std::optional<std::string> ServiceOverride;

    int Filter = sfNotHidden; // "fltid"
    const std::vector<TScriptInfo>& Entries() const { return entries_; }
    // The entry with this id, or -1.
    int IndexOf(int id) const;

    // scr_getlist.php with Filter; the entries replace the list.
    bool Refresh();
    // The entry's scenario replaces the working scenario's lines, which are saved.
    bool Download(int index);
    // The entry's scenario text (UTF-8, lines as the author's file had them) without touching
    // the working scenario; nullopt after the error box. An entry of another program that is
    // not universal is refused.
    std::optional<std::string> ScriptText(int index);
    // -1 hides, 0 removes my rating, 1..5 rates with notes; success refreshes the list.
    bool Rate(int index, int value, const std::string& notes);
    // scr_chktitle.php for the properties dialog; nullopt after its error box.
    std::optional<bool> TitleIsFree(int id, const std::string& title);
    // Publishes the working scenario as a new entry (data.Id -1) or in place of the entry at
    // replaceIndex; the list gets or updates the entry and the function returns its index, or
    // -1 after the error box.
    int Publish(const TScriptData& data, int replaceIndex);
    // After the person confirmed: removes the entry from the service and from the list.
    bool Delete(int index);
    // scr_getrates.php; nullopt after the error box.
    std::optional<std::vector<TScriptRate>> Rates(int index);

  private:
    TScriptCatalog Catalog();
    // False after the box that says no service is set.
    bool CheckConfigured();
    bool ValidIndex(int index) const;
    void Fail(const std::string& message, const std::exception& e);

    Workspace& ws_;
    std::vector<TScriptInfo> entries_;
};

} // namespace pelko
