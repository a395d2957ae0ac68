/*
 * Checks the draw-archive address builders and the two page readers against hand-built HTML.
 * Block, Area and Page nest into the markup the archive reader walks: a list container holding one
 * block per draw, each with a draw link, a date title and a numbers area. The tests cover which
 * blocks are kept and which are dropped, how the date is cut, how the reader reports a page with
 * no list, and that a page cut short throws std::runtime_error.
 */
#include "online/draw_pages.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace pelko {
namespace {

// The number goes into the archive link, the date into the title attribute, and the area is
// appended raw, so passing an empty area gives a block with no numbers container at all.
std::string Block(int number, const std::string& date, const std::string& area) {
    return "<div class=\"elem\">\n<a href=\"/6x45/archive/" + std::to_string(number) + "\">Тираж</a>\n"
           "<div class=\"draw_date\" title=\"" + date + "\">x</div>\n" + area + "\n</div>\n";
}

std::string Area(const std::string& numbers) {
    return "<div class=\"container cleared\">" + numbers + "</div><div class=\"controls\">i</div>";
}

std::string Page(const std::string& blocks) {
    return "<html><DIV CLASS=\"data drawings_data\">\n" + blocks +
           "</div>\n<div class=\"content_decor\"></div></html>";
}

// Stray blanks, an &nbsp; and a tag with a space before its bracket all have to be seen past for
// the reader to get 1, 2, 3, 4, 5, 45.
const std::string SIX = "<b>1</b><b>&nbsp;2</b><b >3</b><b>4</b><b> 5 </b><b>45</b>";

// A root with a trailing slash and one without both give a single slash before the path, and draw
// numbers are padded to four digits, so 42 becomes 0042 while 1001 stays as it is.
TEST(DrawPages, AddressesHaveAtLeastFourDigits) {
    EXPECT_EQ(ArchivePageUrl("http://127.0.0.1:1/", 42, 91),
              "http://127.0.0.1:1/6x45/archive?mode=draw&firstDraw=0042&lastDraw=0091");
    EXPECT_EQ(ArchivePageUrl("http://127.0.0.1", 1001, 1050),
              "http://127.0.0.1/6x45/archive?mode=draw&firstDraw=1001&lastDraw=1050");
    EXPECT_EQ(DrawPageUrl("https://127.0.0.1", 7), "https://127.0.0.1/6x45/archive/0007");
}

// Of five blocks only 1003 and 1001 survive: 1002 has an empty date, 999 is below the first draw
// asked for (1000), and the last carries 0 in its link. A block without a numbers area is still
// kept, with HasNumbers false.
TEST(DrawPages, BlocksAreReadInPageOrderWithTheirRules) {
    const std::string page = Page(Block(1003, "03.01.2020 21:00 (пятница)", Area(SIX)) +
                                  Block(1002, "", Area(SIX)) +          // empty date: skipped
                                  Block(1001, "01.01.2020 21:00", "") + // no numbers area
                                  Block(999, "31.12.2019 21:00", Area(SIX)) + // below first
                                  Block(0, "x", Area("<b>7</b>")));           // not a number
    bool listFound = false;
    const auto draws = ParseArchivePage(page, 1000, &listFound);
    EXPECT_TRUE(listFound);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].Number, 1003);
    EXPECT_EQ(draws[0].Date, "03.01.2020 21:00"); // cut to 16 characters
    EXPECT_TRUE(draws[0].HasNumbers);
    EXPECT_EQ(draws[0].Nums, (std::array<int, 6>{1, 2, 3, 4, 5, 45}));
    EXPECT_EQ(draws[1].Number, 1001);
    EXPECT_FALSE(draws[1].HasNumbers);
}

// The second item reads as 0 and the four missing ones stay 0, yet the block is still returned
// with its draw.
TEST(DrawPages, MissingNumbersReadAsZeroForTheCallerToRefuse) {
    const auto draws = ParseArchivePage(Page(Block(5, "d", Area("<b>1</b><b>x</b>"))), 1);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Nums, (std::array<int, 6>{1, 0, 0, 0, 0, 0}));
}

// listFound tells a page with no list container (false) from one whose list is merely empty
// (true). Cutting the page to 120 characters ends it inside its first block, which throws rather
// than giving a partial list.
TEST(DrawPages, PagesWithoutAListOrCutShort) {
    bool listFound = true;
    EXPECT_TRUE(ParseArchivePage("<html>maintenance</html>", 1, &listFound).empty());
    EXPECT_FALSE(listFound);
    EXPECT_TRUE(ParseArchivePage(Page(""), 1, &listFound).empty());
    EXPECT_TRUE(listFound);
    const std::string cut = Page(Block(5, "d", Area(SIX))).substr(0, 120);
    EXPECT_THROW(ParseArchivePage(cut, 1), std::runtime_error);
}

TEST(DrawPages, APageOfManyBlocksIsReadInOnePass) {
    // Each block cut off the front of the list cost the rest of the list: a reply of a few
    // megabytes of blocks took minutes.
    std::string blocks;
    for (int i = 0; i < 200000; ++i) blocks += "<div class=\"elem\">-";
    // Only the last block has a draw link and a date, so all 200000 bare markers ahead of it have
    // to be passed over and exactly one draw returned.
    const auto draws = ParseArchivePage(Page(blocks + Block(7, "d", Area(SIX))), 1);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].Nums, (std::array<int, 6>{1, 2, 3, 4, 5, 45}));
}

// The six numbers come from the number paragraphs inside the winning_numbers container; the same
// paragraph with no such container makes ParseDrawPage return false.
TEST(DrawPages, TheSingleDrawPage) {
    std::array<int, 6> nums{};
    std::string page = "<div class=\"winning_numbers cleared\">";
    for (int n : {9, 19, 29, 39, 44, 45}) page += "<p class=\"number\">" + std::to_string(n) + "</p>";
    EXPECT_TRUE(ParseDrawPage(page + "</div>", nums));
    EXPECT_EQ(nums, (std::array<int, 6>{9, 19, 29, 39, 44, 45}));
    EXPECT_FALSE(ParseDrawPage("<p class=\"number\">1</p>", nums));
}

} // namespace
} // namespace pelko
