/*
 * Runs the online scenario catalogue for the application. Each operation gets a new
 * TScriptCatalog, built from the workspace's proxy and certificate settings, the service address
 * and the identity read from section ONLINE of the data ini. The desk keeps the entries of the
 * last fetched list. Each operation checks its index and that an address is set, shows a busy
 * state during the request, and turns any exception into a failure box through the host. Publish,
 * Delete and Download's counter change entries_ in place, while Rate fetches the list again.
 */
#include "app/catalog_desk.h"

#include "app/script_desk.h"
#include "app/workspace.h"
#include "core/ini_file.h"
#include "core/program_version.h"
#include "core/text_forms.h"
#include "core/translation.h"
#include "scenarios/script_file.h"

#include <cstdint>
#include <cstdlib>
#include <pwd.h>
#include <random>
#include <stdexcept>
#include <unistd.h>


namespace pelko {

namespace {

constexpr int LCID_RUSSIAN = 1049;
constexpr int LCID_ENGLISH = 1033;

// The account database comes first, then the USER variable, then a fixed "user", so a non-empty
// name is always returned.
std::string LoginName() {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name && *pw->pw_name)
        return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return "user";
}

std::string HostName() {
    char name[256] = {};
    // One byte is held back, so the zeroed buffer stays terminated even when the name fills the
    // rest.
    if (::gethostname(name, sizeof name - 1) != 0 || !*name) return "localhost";
    return name;
}

// 128 bits from the system's random source: the secret that, with the mail, owns entries.
std::string NewInstallationId() {
    std::random_device random;
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 4; ++i) {
        // Four 32-bit words give 32 hex digits, most significant nibble first: the word 0x0000ABCD
        // adds "0000abcd".
        const std::uint32_t word = random();
        for (int shift = 28; shift >= 0; shift -= 4)
            id += HEX[(word >> shift) & 0xF];
    }
    return id;
}

std::string IniText(const TIniFile& ini, const char* key) {
    return std::string(TrimText(ini.ReadString(ONLINE_SECTION, key)));
}

// The lines are joined with CR LF and no trailing break, so {"a", "b"} becomes "a\r\nb".
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

} // namespace

TCatalogDesk::TCatalogDesk(Workspace& ws) : ws_(ws) {}

std::string TCatalogDesk::ServiceUrl() const {
    std::string url(TrimText(ServiceOverride ? *ServiceOverride : ws_.Online().CatalogService));
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url;
}

std::string TCatalogDesk::NotConfiguredText() {
    return Tr("CatalogDesk",
              "Не задан адрес online-каталога сценариев. Укажите его ключом CatalogService в "
              "разделе [ONLINE] файла Pelko_6x45.ini, например: "
              "CatalogService=http://127.0.0.1:8080");
}

TClientIdentity TCatalogDesk::Identity() {
    TIniFile ini(ws_.IniFile());
    TClientIdentity identity;
    identity.AppId = PELKO_APP_GUID;
    identity.AppVersion = ProgramVersion();
    identity.Name = IniText(ini, USER_NAME_KEY);
    if (identity.Name.empty()) identity.Name = LoginName();
    identity.Mail = IniText(ini, USER_MAIL_KEY);
    if (identity.Mail.empty()) identity.Mail = LoginName() + "@" + HostName();
    identity.Lcid = ws_.NamesLanguage == "ENU" ? LCID_ENGLISH : LCID_RUSSIAN;
    identity.Hwdid = IniText(ini, INSTALLATION_KEY);
    if (identity.Hwdid.empty()) {
        // Made once: a second secret would disown everything published with the first.
        if (ws_.ReadOnly()) throw std::runtime_error(Tr("Workspace", READ_ONLY_MESSAGE));
        if (ws_.ConfigLoadFailed()) throw std::runtime_error(Tr("Workspace", NOT_LOADED_MESSAGE));
        // The new secret is written and saved before it is used, so a failed save stops the
        // request instead of sending an id that would not be kept.
        identity.Hwdid = NewInstallationId();
        ini.WriteString(ONLINE_SECTION, INSTALLATION_KEY, identity.Hwdid);
        ini.SetOwnerOnly(true);
        try {
            ini.Save();
        } catch (const std::exception& e) {
            throw std::runtime_error(Tr("Workspace", "Ошибка записи в файл конфигурации!") +
                                     "\n\n" + e.what());
        }
    }
    return identity;
}

TScriptData TCatalogDesk::NewScriptData() {
    TScriptData data;
    data.Id = -1;
    try {
        data.AuthorName = IniText(TIniFile(ws_.IniFile()), USER_NAME_KEY);
    } catch (const std::exception&) {
        // An unreadable ini fails the publication itself, with its message.
    }
    if (data.AuthorName.empty()) data.AuthorName = LoginName();
    data.Lcid = ws_.NamesLanguage == "ENU" ? LCID_ENGLISH : LCID_RUSSIAN;
    data.Public = true;
    return data;
}

int TCatalogDesk::IndexOf(int id) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Id == id) return static_cast<int>(i);
    return -1;
}

TScriptCatalog TCatalogDesk::Catalog() {
    THttpOptions options;
    // Only the manual proxy mode sets options.Proxy; every other mode leaves it unset.
    if (ws_.Proxy().Mode == PROXY_MODE_MANUAL) options.Proxy = ws_.Proxy().Params();
    options.CaFile = ws_.Online().CaFile;
    TScriptCatalog catalog(ServiceUrl(), Identity(), std::move(options));
    // An empty Post keeps the catalogue's own default.
    if (Post) catalog.Post = Post;
    return catalog;
}

bool TCatalogDesk::CheckConfigured() {
    if (Configured()) return true;
    ws_.GetHost().ErrorBox(NotConfiguredText());
    return false;
}

bool TCatalogDesk::ValidIndex(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < entries_.size();
}

void TCatalogDesk::Fail(const std::string& message, const std::exception& e) {
    ShowFailureBox(ws_.GetHost(), message, e);
}

bool TCatalogDesk::Refresh() {
    if (!CheckConfigured()) return false;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Tr("CatalogDesk", "Загрузка online-каталога сценариев..."));
    try {
        // The list is replaced only when List returns; a throw leaves the old entries in place.
        entries_ = Catalog().List(Filter);
        return true;
    } catch (const std::exception& e) {
        Fail(Tr("CatalogDesk", "Ошибка загрузки каталога online-сценариев!"), e);
        return false;
    }
}

std::optional<std::string> TCatalogDesk::ScriptText(int index) {
    if (!ValidIndex(index) || !CheckConfigured()) return std::nullopt;
    const std::string message = Tr("CatalogDesk", "Ошибка загрузки online-сценария!");
    // The refusal comes before any request, so nothing is sent for such an entry and its counter
    // stays as it was.
    if (!entries_[index].Compatible) {
        Fail(message, std::runtime_error(Tr("CatalogDesk", "Сценарий создан другой программой и "
                                                           "не является универсальным!")));
        return std::nullopt;
    }
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Tr("CatalogDesk", "Скачивание сценария из online-каталога..."));
    try {
        std::string text = Catalog().Script(entries_[index].Id);
        // Counted locally, so the number shown moves without fetching the list again.
        ++entries_[index].Downloads;
        return text;
    } catch (const std::exception& e) {
        Fail(message, e);
        return std::nullopt;
    }
}

bool TCatalogDesk::Download(int index) {
    // The workspace's MaySave check runs before the download, so when it fails nothing is fetched.
    if (!ValidIndex(index) || !ws_.MaySave(false)) return false;
    const std::optional<std::string> text = ScriptText(index);
    if (!text) return false;
    try {
        // The working file is replaced as a whole, then read back as at start-up.
        WriteScriptFile(ws_.Script().WorkingFile(), SplitTextLines(*text));
    } catch (const std::exception& e) {
        Fail(Tr("CatalogDesk", "Ошибка загрузки online-сценария!"), e);
        return false;
    }
    // The result of reading the new file back becomes the result of the download.
    return ws_.Script().LoadWorkingScript();
}

bool TCatalogDesk::Rate(int index, int value, const std::string& notes) {
    if (!ValidIndex(index) || !CheckConfigured()) return false;
    {
        TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("CatalogDesk", "Отправка оценки на сервер..."));
        try {
            Catalog().SetRate(entries_[index].Id, value, notes);
        } catch (const std::exception& e) {
            Fail(Tr("CatalogDesk", "Ошибка сохранения оценки online-сценария!"), e);
            return false;
        }
    }
    return Refresh();
}

std::optional<bool> TCatalogDesk::TitleIsFree(int id, const std::string& title) {
    if (!CheckConfigured()) return std::nullopt;
    try {
        return Catalog().TitleIsFree(id, title);
    } catch (const std::exception& e) {
        Fail(Tr("CatalogDesk", "Ошибка проверки уникальности online-сценария!"), e);
        return std::nullopt;
    }
}

int TCatalogDesk::Publish(const TScriptData& data, int replaceIndex) {
    // A negative replaceIndex means a new entry; a non-negative one must name a listed entry, or
    // nothing is sent.
    if (replaceIndex >= 0 && !ValidIndex(replaceIndex)) return -1;
    if (!CheckConfigured()) return -1;
    const std::string message = Tr("CatalogDesk", "Ошибка публикации online-сценария!");
    const std::vector<std::string>& lines = ws_.Script().Lines().Lines();
    if (lines.empty()) {
        Fail(message, std::runtime_error(Tr("CatalogDesk", "Сценарий пуст.")));
        return -1;
    }
    TScriptData sent = data;
    // The id sent comes from the list and not from data.Id: the listed entry's id when replacing,
    // else -1.
    sent.Id = replaceIndex >= 0 ? entries_[replaceIndex].Id : -1;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Tr("CatalogDesk", "Сохранение сценария в базе данных..."));
    try {
        TScriptCatalog catalog = Catalog();
        const int id = catalog.Publish(sent, JoinLines(lines));
        TScriptInfo fresh;
        // When replacing, the listed entry itself is changed; otherwise a fresh entry is filled
        // and appended only after every field is set. Created becomes the local time now, not a
        // value from the service.
        TScriptInfo& entry = replaceIndex >= 0 ? entries_[replaceIndex] : fresh;
        if (replaceIndex < 0) {
            entry.AuthorMail = catalog.Identity().Mail;
            entry.AppName = PELKO_APP_GUID;
            entry.Mine = entry.Compatible = entry.Editable = true;
        }
        entry.Id = id;
        entry.AppVersion = ProgramVersion();
        entry.Created = LocalNow();
        entry.AuthorName = sent.AuthorName;
        entry.Lcid = sent.Lcid;
        entry.Universal = sent.Universal;
        entry.Public = sent.Public;
        entry.Title = sent.Title;
        entry.Descr = sent.Descr;
        if (replaceIndex >= 0) return replaceIndex;
        entries_.push_back(std::move(fresh));
        return static_cast<int>(entries_.size() - 1);
    } catch (const std::exception& e) {
        Fail(message + "\n\n" +
                 Tr("CatalogDesk", "Ошибка сохранения online-сценария в базе данных!"),
             e);
        return -1;
    }
}

bool TCatalogDesk::Delete(int index) {
    if (!ValidIndex(index) || !CheckConfigured()) return false;
    const std::string message =
        Tr("CatalogDesk", "Ошибка удаления online-сценария из базы данных!");
    const TScriptData data = ScriptDataOf(entries_[index]);
    TBusyScope busy(ws_.Busy(), ws_.GetHost(),
                    Tr("CatalogDesk", "Удаление сценария из базы данных..."));
    try {
        // A false result without an exception still counts as failure; it gets the plain message
        // box, and the list keeps the entry.
        if (!Catalog().Delete(data.Id, data)) {
            ws_.GetHost().ErrorBox(message);
            return false;
        }
    } catch (const std::exception& e) {
        Fail(message, e);
        return false;
    }
    // The entry leaves the list only after the service has agreed, and the indexes of the entries
    // after it drop by one.
    entries_.erase(entries_.begin() + index);
    return true;
}

std::optional<std::vector<TScriptRate>> TCatalogDesk::Rates(int index) {
    if (!ValidIndex(index) || !CheckConfigured()) return std::nullopt;
    TBusyScope busy(ws_.Busy(), ws_.GetHost(), Tr("CatalogDesk", "Загрузка списка оценок..."));
    try {
        return Catalog().Rates(entries_[index].Id);
    } catch (const std::exception& e) {
        Fail(Tr("CatalogDesk", "Ошибка просмотра оценок online-сценария!"), e);
        return std::nullopt;
    }
}

} // namespace pelko
