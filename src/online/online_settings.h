#pragma once
// The addresses of the outside services, section "ONLINE" of the data ini file. The program
// ships with them empty: nothing is contacted until the person names a site.

#include <string>

namespace pelko {

class TIniFile;

inline constexpr const char* ONLINE_SECTION = "ONLINE";

struct TOnlineSettings {
    std::string DrawsSite;        // "DrawsSite": the lottery operator's site, e.g. http://127.0.0.1:8645
    std::string ProxyListService; // "ProxyListService": root page of the proxy-list service
    std::string CaFile;           // "CaFile": a PEM bundle trusted instead of the system's
    std::string CatalogService;   // "CatalogService": root of the maker's scenario catalogue
    std::string UpdateSource;     // "UpdateSource": the update description (address or path)
};

TOnlineSettings LoadOnlineSettings(const TIniFile& ini);
void SaveOnlineSettings(TIniFile& ini, const TOnlineSettings& settings);

// "Не задан адрес сайта лотереи: ..." with where to set it.
std::string NoDrawsSiteText();
// "Не задан адрес службы списка proxy-серверов ..." with where to set it.
std::string NoProxyListServiceText();

// Where the self-update reads its description: "UpdateSource" when set, else the file the
// maker's service publishes under its root ("CatalogService"); empty when neither is set.
std::string UpdateSourceOf(const TOnlineSettings& settings);
// "Не задан адрес обновлений ..." with where to set it.
std::string NoUpdateSourceText();

} // namespace pelko
