/*
 * Builds the archive and single-draw page addresses for the 6x45 game and scrapes draws out of the
 * returned HTML by fixed text markers. ParseArchivePage cuts the draws list out of the page, walks
 * its "elem" blocks and lets ReadBlock pick out each draw's number, date and numbers.
 * ParseDrawPage reads the winning numbers of one draw page. Numbers that fail to parse come out as
 * 0 rather than as errors.
 */
#include "online/draw_pages.h"

#include "core/format.h"
#include "core/text_forms.h"
#include "online/page_text.h"

namespace pelko {
namespace {

constexpr std::size_t PAGE_DATE_LEN = 16;

std::string SiteRoot(const std::string& site) {
    // Dropping trailing slashes makes "site/" and "site" both give "site/6x45/...".
    std::string root = site;
    while (!root.empty() && root.back() == '/') root.pop_back();
    return root;
}

// One pass: erasing each find in place would cost the text's length for every one.
void EraseAll(std::string& text, std::string_view what) {
    // Copies the text between matches into kept: erasing "&nbsp;" from "a&nbsp;b&nbsp;" gives
    // "ab".
    std::string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size())
        kept.append(text, from, at - from);
    kept.append(text, from);
    text = std::move(kept);
}

// "<b class=n>&nbsp;17</b>" pieces: ">" and "&nbsp;" dropped, 0 when no number is left.
int BlockNumber(std::string_view& area) {
    // area is taken by reference so that each call starts where the previous one ended. The piece
    // loses "&nbsp;" and ">" and is trimmed, and anything that does not then read as an integer
    // gives 0.
    std::string piece = CutBetween(area, "<b", "</b>");
    EraseAll(piece, "&nbsp;");
    EraseAll(piece, ">");
    return StrToIntDef(TrimText(piece), 0);
}

TPageDraw ReadBlock(const std::string& block) {
    TPageDraw draw;
    // The number is 0 when the archive link is missing or not numeric.
    draw.Number = StrToIntDef(ExtractBetween(block, "<a href=\"/6x45/archive/", "\">"), 0);
    draw.Date = ExtractBetween(block, "<div class=\"draw_date\" title=\"", "\">");
    // Dates longer than PAGE_DATE_LEN, 16 characters, are cut to that length.
    if (draw.Date.size() > PAGE_DATE_LEN) draw.Date.resize(PAGE_DATE_LEN);
    const std::string area = ExtractNested(block, "<div class=\"container cleared\"",
                                           "<div class=\"controls\">", ">", "</div>");
    // A block without a numbers area is still returned, with HasNumbers false and Nums as
    // TPageDraw starts them.
    draw.HasNumbers = !area.empty();
    std::string_view rest = area;
    if (draw.HasNumbers)
        for (int& n : draw.Nums) n = BlockNumber(rest);
    return draw;
}

} // namespace

std::string ArchivePageUrl(const std::string& site, int first, int last) {
    // "%.4d" pads to at least four digits: first 17 and last 120 give
    // "firstDraw=0017&lastDraw=0120".
    return SiteRoot(site) + Format("/6x45/archive?mode=draw&firstDraw=%.4d&lastDraw=%.4d", first, last);
}

std::string DrawPageUrl(const std::string& site, int number) {
    return SiteRoot(site) + Format("/6x45/archive/%.4d", number);
}

std::vector<TPageDraw> ParseArchivePage(const std::string& page, int first, bool* listFound) {
    constexpr std::string_view LIST_START = "<div class=\"data drawings_data\">";
    std::vector<TPageDraw> draws;
    const std::string list = ExtractBetween(page, LIST_START, "<div class=\"content_decor\">");
    std::string_view body = list;
    // Reports whether the list's start marker appears on the page at all, so an empty result can
    // be told apart from a page without the list.
    if (listFound) *listFound = !ExtractBetween(page, LIST_START, "", EXTRACT_REST).empty();
    for (std::string block; !(block = NextBlock(body, "<div class=\"elem\">")).empty();) {
        TPageDraw draw = ReadBlock(block);
        // Skips blocks numbered below first and blocks without a date, so a block whose number
        // read as 0 is dropped whenever first is above 0.
        if (draw.Number < first || draw.Date.empty()) continue;
        draws.push_back(std::move(draw));
    }
    return draws;
}

bool ParseDrawPage(const std::string& page, std::array<int, LOTTO_COUNT>& nums) {
    const std::string numbers =
        ExtractBetween(page, "<div class=\"winning_numbers cleared\">", "</div>");
    // Returns false only when the numbers area is missing; a missing single number becomes 0.
    if (numbers.empty()) return false;
    std::string_view area = numbers;
    for (int& n : nums) n = StrToIntDef(CutBetween(area, "<p class=\"number\">", "</p>"), 0);
    return true;
}

} // namespace pelko
