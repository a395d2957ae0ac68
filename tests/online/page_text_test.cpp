/*
 * Tests the text helpers the page readers are built on. ExtractBetween finds one marker pair,
 * CutBetween and NextBlock consume their input string as they go, ExtractNested searches for an
 * inner pair inside an outer one, and Unquote strips wrapping quotes. Most cases run as
 * parameterised tables whose Name becomes the generated test name. The Mode argument decides what
 * a missing end marker does: mode 0 throws std::runtime_error naming the pair and the text, mode 1
 * gives an empty piece, and mode 2 takes the rest of the text.
 */
#include "online/page_text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {
namespace {

// Name becomes the gtest case name, so every entry needs a unique name made only of letters,
// digits and underscores.
struct TExtractCase {
    const char* Name;
    const char* Text;
    const char* Start;
    const char* End;
    int Mode;
    const char* Expected;
};

class ExtractBetweenTest : public ::testing::TestWithParam<TExtractCase> {};

TEST_P(ExtractBetweenTest, GivesThePieceBetweenTheMarkers) {
    const TExtractCase& c = GetParam();
    EXPECT_EQ(ExtractBetween(c.Text, c.Start, c.End, c.Mode), c.Expected);
}

// The table shows that the piece is trimmed of blanks, tabs and line breaks and then unquoted,
// that markers match regardless of ASCII case only (the non-ASCII bytes in CaseFoldIsAsciiOnly are
// not folded, so the start counts as missing), and that the end is searched for only after the
// start.
const TExtractCase EXTRACT_CASES[] = {
    {"Plain", "<b>12</b>", "<b>", "</b>", 0, "12"},
    {"FirstPairOnly", "<b>1</b><b>2</b>", "<b>", "</b>", 0, "1"},
    {"MarkersIgnoreCase", "<DIV Class=\"x\"> 7 </div>", "<div class=\"X\">", "</DIV>", 0, "7"},
    {"CaseFoldIsAsciiOnly", "\xC0<b>5</b>", "\xE0<b>", "</b>", 1, ""},
    {"Trimmed", "[ \t\r\n x y \n]", "[", "]", 0, "x y"},
    {"Unquoted", "title=\"x \"\"y\"\"\">", "title=", ">", 0, "x \"y\""},
    {"EndSearchedAfterStart", "]x[y]", "[", "]", 0, "y"},
    {"MissingStartMode0", "<b>1</b>", "<i>", "</i>", 0, ""},
    {"MissingStartMode1", "<b>1</b>", "<i>", "</b>", 1, ""},
    {"MissingStartMode2", "<b>1</b>", "<i>", "</b>", 2, ""},
    {"MissingEndMode1", "<b> 1 2", "<b>", "</b>", 1, ""},
    {"MissingEndMode2", "<b> 1 2 ", "<b>", "</b>", 2, "1 2"},
    {"EmptyEndRunsToTheEnd", "x=  tail  ", "x=", "", 0, "tail"},
    {"EmptyStartFromTheBeginning", "  head|", "", "|", 0, "head"},
    {"EmptyPiece", "<b></b>", "<b>", "</b>", 0, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, ExtractBetweenTest, ::testing::ValuesIn(EXTRACT_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// The message quotes the markers as they were given, not as found in the text, and shows the
// searched text in square brackets after a blank line.
TEST(PageText, MissingEndInMode0FailsWithThePairAndTheText) {
    try {
        ExtractBetween("<p>1<p>", "<P>", "</p>", 0);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Не удалось найти пару идентификаторов \"<P>\" - \"</p>\" в "
                               "тексте\n\n[<p>1<p>]!");
    }
}

// A 5000-character text is not copied whole into the message: its beginning and a trailing
// ellipsis are kept, and the message stays under 4300 bytes.
TEST(PageText, ALongPageShowsItsBeginningInTheFailure) {
    const std::string page = "<p>" + std::string(5000, 'x');
    const std::string text = MarkerPairNotFoundText(page, "<P>", "</p>");
    EXPECT_NE(text.find("[<p>xxx"), std::string::npos);
    EXPECT_NE(text.find("xxx...]!"), std::string::npos);
    EXPECT_LT(text.size(), 4300u);
}

// Each call removes everything up to and including the end marker, so the loop ends at the first
// empty piece and leaves only the text after the last pair. Markers match in any case and pieces
// are trimmed.
TEST(PageText, CutBetweenWalksSuccessivePairs) {
    std::string text = "<b>1</b>&nbsp;<B>22</B> <b> 3 </b>tail";
    std::vector<std::string> pieces;
    for (std::string piece; !(piece = CutBetween(text, "<b>", "</b>", 0)).empty();)
        pieces.push_back(piece);
    EXPECT_EQ(pieces, (std::vector<std::string>{"1", "22", "3"}));
    EXPECT_EQ(text, "tail");
}

// Every case uses <b> as the start marker.
struct TCutCase {
    const char* Name;
    const char* Text;
    const char* End;
    int Mode;
    const char* Expected;
    const char* Left; // the text after the cut
};

class CutBetweenTest : public ::testing::TestWithParam<TCutCase> {};

TEST_P(CutBetweenTest, CutsUpToTheEndMarker) {
    const TCutCase& c = GetParam();
    std::string text = c.Text;
    EXPECT_EQ(CutBetween(text, "<b>", c.End, c.Mode), c.Expected);
    EXPECT_EQ(text, c.Left);
}

// When no start is found, or the end is missing in mode 1, the text is left untouched. A found
// pair, or a missing end in mode 2, removes everything up to where the piece ended, prefix
// included, even when the piece itself is empty.
const TCutCase CUT_CASES[] = {
    {"Found", "a<b>1</b>z", "</b>", 0, "1", "z"},
    {"NoStartLeavesText", "a<i>1</i>", "</b>", 0, "", "a<i>1</i>"},
    {"NoEndMode1LeavesText", "a<b>1", "</b>", 1, "", "a<b>1"},
    {"NoEndMode2TakesTheRest", "a<b> 1 ", "</b>", 2, "1", ""},
    {"EmptyEndTakesTheRest", "a<b>1 2", "", 0, "1 2", ""},
    {"EmptyPieceStillCuts", "<b></b>next", "</b>", 0, "", "next"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CutBetweenTest, ::testing::ValuesIn(CUT_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// The second call finds a start with no end. Mode 0 throws, and the text keeps the unfinished pair
// instead of losing it.
TEST(PageText, CutBetweenMode0LeavesTheTextWhenItFails) {
    std::string text = "<b>1</b><b>2";
    EXPECT_EQ(CutBetween(text, "<b>", "</b>", 0), "1");
    EXPECT_THROW(CutBetween(text, "<b>", "</b>", 0), std::runtime_error);
    EXPECT_EQ(text, "<b>2");
}

// Each call returns the trimmed text between one marker and the next, and leaves the text starting
// at that next marker, so the following call finds it at the front. The match ignores case, and
// the last block runs to the end, which empties the text.
TEST(PageText, NextBlockWalksBlocksAndKeepsTheMarkerInFront) {
    std::string text = "head<div class=\"elem\"> one <DIV CLASS=\"elem\">two\n"
                       "<div class=\"elem\">three";
    std::vector<std::string> blocks;
    std::vector<std::string> rests;
    for (std::string block; !(block = NextBlock(text, "<div class=\"elem\">")).empty();) {
        blocks.push_back(block);
        rests.push_back(text.substr(0, 5));
    }
    EXPECT_EQ(blocks, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_EQ(rests, (std::vector<std::string>{"<DIV ", "<div ", ""}));
    EXPECT_EQ(text, "");
}

struct TBlockCase {
    const char* Name;
    const char* Text;
    const char* Expected;
    const char* Left;
};

class NextBlockTest : public ::testing::TestWithParam<TBlockCase> {};

TEST_P(NextBlockTest, TakesOneBlock) {
    const TBlockCase& c = GetParam();
    std::string text = c.Text;
    EXPECT_EQ(NextBlock(text, "<tr>"), c.Expected);
    EXPECT_EQ(text, c.Left);
}

// The block is trimmed and unquoted like ExtractBetween's piece. A block of blanks only comes back
// empty yet still consumes its marker, which a loop on non-empty results takes as the end.
const TBlockCase BLOCK_CASES[] = {
    {"NoMarkerLeavesText", "<td>1</td>", "", "<td>1</td>"},
    {"MarkerAtTheEnd", "x<tr>", "", ""},
    {"LastBlockRunsToTheEnd", "<tr> a </tr>", "a </tr>", ""},
    {"EmptyBlockStopsAWalk", "<tr> <tr>b", "", "<tr>b"},
    // The next marker is looked for one character into the block, so a marker right
    // after the first belongs to the block.
    {"AdjacentMarkers", "<tr><tr>b<tr>c", "<tr>b", "<tr>c"},
    {"QuotedBlock", "<tr>\"q\"\"\"<tr>", "q\"", "<tr>"},
};

INSTANTIATE_TEST_SUITE_P(Cases, NextBlockTest, ::testing::ValuesIn(BLOCK_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

// The outer pair found at the first match of its start marker bounds the inner search, so <p>0</p>
// before it and <p>9</p> after it are never read. An outer pair that is not found gives an empty
// string.
TEST(PageText, ExtractNestedLooksInsideTheOuterPieceOnly) {
    const char* page = "<p>0</p><div class=\"c\" id=1><p> 5 </p></div><p>9</p>";
    EXPECT_EQ(ExtractNested(page, "<div class=\"c\"", "</div>", "<p>", "</p>", 0), "5");
    // The inner pair exists only outside the outer piece.
    EXPECT_EQ(ExtractNested(page, "<div class=\"c\"", "</div>", "<i>", "</i>", 0), "");
    EXPECT_EQ(ExtractNested(page, "<table>", "</table>", "<p>", "</p>", 0), "");
    // With the inner end missing inside the outer piece, mode 0 throws, while mode 2 takes the
    // rest of the outer piece, trimmed to 5 </p>.
    EXPECT_THROW(ExtractNested(page, "<div", "</div>", "<p>", "</b>", 0), std::runtime_error);
    EXPECT_EQ(ExtractNested(page, "<div", "</div>", "<p>", "</b>", 2), "5 </p>");
}

struct TUnquoteCase {
    const char* Name;
    const char* Text;
    const char* Expected;
};

class UnquoteTest : public ::testing::TestWithParam<TUnquoteCase> {};

TEST_P(UnquoteTest, Unquotes) {
    EXPECT_EQ(Unquote(GetParam().Text), GetParam().Expected);
}

// Only a text that both starts and ends with a quote and is at least two characters long is
// unwrapped. Inside it a doubled quote becomes one and a lone quote is dropped, while a text that
// is not wrapped keeps its doubled quotes.
const TUnquoteCase UNQUOTE_CASES[] = {
    {"Wrapped", "\"abc\"", "abc"},
    {"DoubledInside", "\"a\"\"b\"", "a\"b"},
    {"OnlyQuotes", "\"\"\"\"\"\"", "\"\"\""}, // only the first inner quote has none before it
    {"LoneInsideDropped", "\"a\"b\"", "ab"},
    {"OneCharacter", "\"", "\""},
    {"TwoQuotes", "\"\"", ""},
    {"OpenOnly", "\"abc", "\"abc"},
    {"CloseOnly", "abc\"", "abc\""},
    {"NotWrappedKeepsDoubles", "a\"\"b", "a\"\"b"},
    {"Empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, UnquoteTest, ::testing::ValuesIn(UNQUOTE_CASES),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace pelko
