/*
 * Loads and saves the five service addresses of the "ONLINE" ini section under fixed keys, works
 * out the update description's address from them, and supplies the translated texts shown when an
 * address is missing. Load and save use the same key constants, so every saved value reads back
 * under the key it was written to.
 */
#include "online/online_settings.h"

#include "core/ini_file.h"
#include "core/translation.h"

namespace pelko {
namespace {
constexpr const char* DRAWS_SITE_KEY = "DrawsSite";
constexpr const char* PROXY_LIST_SERVICE_KEY = "ProxyListService";
constexpr const char* CA_FILE_KEY = "CaFile";
constexpr const char* CATALOG_SERVICE_KEY = "CatalogService";
constexpr const char* UPDATE_SOURCE_KEY = "UpdateSource";
// The description's place on the maker's service.
constexpr const char* SERVICE_UPDATE_PATH = "/files/autoupdates/Vemar_AU.cfg";
} // namespace

TOnlineSettings LoadOnlineSettings(const TIniFile& ini) {
    TOnlineSettings settings;
    settings.DrawsSite = ini.ReadString(ONLINE_SECTION, DRAWS_SITE_KEY);
    settings.ProxyListService = ini.ReadString(ONLINE_SECTION, PROXY_LIST_SERVICE_KEY);
    settings.CaFile = ini.ReadString(ONLINE_SECTION, CA_FILE_KEY);
    settings.CatalogService = ini.ReadString(ONLINE_SECTION, CATALOG_SERVICE_KEY);
    settings.UpdateSource = ini.ReadString(ONLINE_SECTION, UPDATE_SOURCE_KEY);
    return settings;
}

void SaveOnlineSettings(TIniFile& ini, const TOnlineSettings& settings) {
    ini.WriteString(ONLINE_SECTION, DRAWS_SITE_KEY, settings.DrawsSite);
    ini.WriteString(ONLINE_SECTION, PROXY_LIST_SERVICE_KEY, settings.ProxyListService);
    ini.WriteString(ONLINE_SECTION, CA_FILE_KEY, settings.CaFile);
    ini.WriteString(ONLINE_SECTION, CATALOG_SERVICE_KEY, settings.CatalogService);
    ini.WriteString(ONLINE_SECTION, UPDATE_SOURCE_KEY, settings.UpdateSource);
}

// An explicit "UpdateSource" wins even when "CatalogService" is also set; an empty result means
// that neither key is set.
std::string UpdateSourceOf(const TOnlineSettings& settings) {
    if (!settings.UpdateSource.empty()) return settings.UpdateSource;
    if (settings.CatalogService.empty()) return {};
    std::string root = settings.CatalogService;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root + SERVICE_UPDATE_PATH;
}

std::string NoUpdateSourceText() {
    return Tr("OnlineSettings",
              "Не задан адрес обновлений: укажите ключ UpdateSource (адрес или путь к файлу "
              "Vemar_AU.cfg) или CatalogService (адрес службы) в разделе [ONLINE] файла "
              "Pelko_6x45.ini.");
}

std::string NoDrawsSiteText() {
    return Tr("OnlineSettings",
              "Не задан адрес сайта лотереи: укажите его в окне \"Параметры proxy-сервера\" "
              "(группа \"Адреса сервисов\") или ключом DrawsSite раздела [ONLINE] файла "
              "Pelko_6x45.ini.");
}

std::string NoProxyListServiceText() {
    return Tr("OnlineSettings",
              "Не задан адрес службы списка proxy-серверов (ключ ProxyListService раздела "
              "[ONLINE] файла Pelko_6x45.ini)");
}

} // namespace pelko
