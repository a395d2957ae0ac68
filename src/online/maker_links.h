#pragma once
// The addresses of the menu "Справка": the lottery's page and the maker's pages, from the
// section "ONLINE" of the data ini file. None is built in: an empty address hides its item.

#include "core/translation.h"

#include <array>
#include <string>

namespace pelko {

class TIniFile;

struct TMakerLink {
    const char* Key;     // in the section "ONLINE"
    const char* Action;  // the action's name
    const char* Caption; // the menu item
};

inline constexpr std::array<TMakerLink, 8> MAKER_LINKS = {{
    {"ProjectSite", "OpenProjectSite", PELKO_TRANSLATE_NOOP("MakerLinks", "Официальный сайт проекта")},
    {"Blog", "OpenBlog", PELKO_TRANSLATE_NOOP("MakerLinks", "Наш блог")},
    {"VideoBlog", "OpenVideoBlog", PELKO_TRANSLATE_NOOP("MakerLinks", "Наш видеоблог")},
    {"Articles", "OpenArticles", PELKO_TRANSLATE_NOOP("MakerLinks", "Статьи для начинающих")},
    {"VkPage", "OpenVkPage", PELKO_TRANSLATE_NOOP("MakerLinks", "Страница в соцсети \"В контакте\"")},
    {"OkPage", "OpenOkPage", PELKO_TRANSLATE_NOOP("MakerLinks", "Страница в соцсети \"Однокласники\"")},
    {"AuthorPage", "OpenAuthorPage", PELKO_TRANSLATE_NOOP("MakerLinks", "Страница автора")},
    {"TelegramChannel", "OpenTelegramChannel", PELKO_TRANSLATE_NOOP("MakerLinks", "Канал в Telegram")},
}};

struct TMakerLinks {
    // "LotterySite", or the operator's site of the draw download when it is not set.
    std::string LotterySite;
    std::array<std::string, MAKER_LINKS.size()> Pages; // in MAKER_LINKS order
};

TMakerLinks LoadMakerLinks(const TIniFile& ini);
// The caption of MAKER_LINKS[i] in the interface language.
std::string MakerLinkCaption(std::size_t i);

// The address as the desktop must get it: "http://" in front of one that names no
// scheme of the web or of file transfer.
std::string CompleteUrl(const std::string& address);

} // namespace pelko
