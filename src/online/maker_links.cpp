#include "online/maker_links.h"

#include "core/ini_file.h"
#include "online/online_settings.h"

#include <algorithm>
#include <cctype>

namespace pelko {

TMakerLinks LoadMakerLinks(const TIniFile& ini) {
    TMakerLinks links;
    links.LotterySite = ini.ReadString(ONLINE_SECTION, "LotterySite");
    if (links.LotterySite.empty())
        links.LotterySite = LoadOnlineSettings(ini).DrawsSite;
    for (std::size_t i = 0; i < MAKER_LINKS.size(); ++i)
        links.Pages[i] = ini.ReadString(ONLINE_SECTION, MAKER_LINKS[i].Key);
    return links;
}

std::string MakerLinkCaption(std::size_t i) {
    return Tr("MakerLinks", MAKER_LINKS.at(i).Caption);
}

std::string CompleteUrl(const std::string& address) {
    for (const char* scheme : {"http://", "https://", "ftp://", "ftps://"}) {
        const std::string_view prefix(scheme);
        if (address.size() >= prefix.size() &&
            std::equal(prefix.begin(), prefix.end(), address.begin(),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return address;
    }
    return "http://" + address;
}

} // namespace pelko
