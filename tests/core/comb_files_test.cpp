/*
 * Checks the text and raw forms of combination files. Saving writes one CombToText line per entry
 * with CRLF, loading tolerates stray separators, breaks and a byte-order mark while counting
 * refused lines, the clipboard form round-trips, and the raw buffer holds six bytes per entry. It
 * also checks the progress stepping used by the buffer writer and the merged ranges of
 * TCombSelection. Each test works in its own TTempDir and uses small local helpers to build
 * entries and to read or write exact bytes, so no line-ending translation hides what the code
 * under test wrote.
 */
#include "core/comb_files.h"
#include "core/record_helpers.h"
#include "core/comb_generation.h"
#include "core/text_forms.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pelko {
namespace {

// Each number is cast to a byte, so tests can build entries holding 0 or values above 45 that a
// load refuses; callers pass at most as many numbers as a TComb holds.
TComb Comb(std::initializer_list<int> nums) {
    TComb c;
    int i = 0;
    for (const int n : nums)
        c[i++] = static_cast<std::uint8_t>(n);
    return c;
}

// Binary mode keeps every CR and LF as written, so comparisons see the exact saved bytes.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so the file is flushed and closed before the next statement reads it.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Entries that use every byte value in every position.
TCombList AllByteValues() {
    // For v = 0 the entry is 0;1;9;90;255;0, which is the first saved line checked below; most
    // entries hold 0 or a number above 45 and are therefore invalid.
    TCombList list;
    for (int v = 0; v < 256; ++v)
        list.Append(
            Comb({v, (v + 1) % 256, (v + 9) % 256, (v + 90) % 256, 255 - v, (v * 7) % 256}));
    return list;
}

TEST(CombFiles, SavedLinesAreCombToTextWithCrLf) {
    test::TTempDir dir;
    const TCombList list = AllByteValues();
    SaveCombsFile(dir.file("a.lcv"), list);
    std::string expected;
    for (const TComb& c : list)
        expected += CombToText(c) + "\r\n";
    EXPECT_EQ(ReadBytes(dir.file("a.lcv")), expected);
    // The first 18 bytes are the 14 characters of entry 0, its CRLF, and the start of entry 1
    // ("1;").
    EXPECT_EQ(std::string(ReadBytes(dir.file("a.lcv")), 0, 18), "0;1;9;90;255;0\r\n1;");
}

TEST(CombFiles, SaveAndLoadRoundTripAcrossReadChunks) {
    test::TTempDir dir;
    TCombList full;
    // Every combination that holds 1, C(44,5) = 1086008 entries, so the file spans many read
    // chunks and lines split across chunk borders must be joined.
    GenerateCombList(full, GEN_ANY_OF_MINE, ParseMyNumbers("1")); // 1.2 M lines, > 4 MB
    SaveCombsFile(dir.file("big.lcv"), full);
    TCombList back;
    LoadCombsFile(dir.file("big.lcv"), back);
    ASSERT_EQ(back.Count(), full.Count());
    EXPECT_TRUE(std::equal(full.begin(), full.end(), back.begin()));

    // Combinations with impossible numbers are refused and counted, the others kept.
    const TCombList bytes = AllByteValues();
    SaveCombsFile(dir.file("bytes.lcv"), bytes);
    std::vector<TComb> valid;
    for (const TComb& c : bytes)
        if (ValidComb(c)) valid.push_back(c);
    // LoadCombsFile returns the number of refused lines, here the entries that fail ValidComb, and
    // keeps the rest in file order.
    EXPECT_EQ(LoadCombsFile(dir.file("bytes.lcv"), back), bytes.Count() - valid.size());
    ASSERT_EQ(back.Count(), valid.size());
    EXPECT_TRUE(std::equal(valid.begin(), valid.end(), back.begin()));
}

TEST(CombFiles, SaveReplacesAnOldFileAndFailsOnAMissingFolder) {
    test::TTempDir dir;
    // Longer old content checks that the save leaves no tail of the previous file behind.
    WriteBytes(dir.file("a.lcv"), "old content that is longer than the new one\r\n");
    TCombList one;
    one.Append(Comb({1, 2, 3, 4, 5, 6}));
    SaveCombsFile(dir.file("a.lcv"), one);
    EXPECT_EQ(ReadBytes(dir.file("a.lcv")), "1;2;3;4;5;6\r\n");
    // Exactly one entry in the folder: the save leaves no temporary file beside the result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    EXPECT_THROW(SaveCombsFile(dir.file("no/such/dir.lcv"), one), std::runtime_error);
}

// A file's text and the entries a load must leave in the list, in order.
struct TLoadCase {
    const char* Text;
    std::vector<TComb> Expected;
};

class CombFilesLoad : public ::testing::TestWithParam<TLoadCase> {};

TEST_P(CombFilesLoad, ReadsTheLinesOfSixWords) {
    test::TTempDir dir;
    WriteBytes(dir.file("in.lcv"), GetParam().Text);
    TCombList list;
    list.Append(Comb({9, 9, 9, 9, 9, 9})); // replaced, not appended to
    LoadCombsFile(dir.file("in.lcv"), list);
    ASSERT_EQ(list.Count(), GetParam().Expected.size()) << GetParam().Text;
    for (std::size_t i = 0; i < list.Count(); ++i)
        EXPECT_EQ(list[i], GetParam().Expected[i]) << GetParam().Text << " entry " << i;
}

// Words split at ';' or ','; empty words between separators are skipped; CR, LF and CRLF each end
// a line; a line with other than six words is dropped; a leading byte-order mark is skipped;
// spaces do not separate words in a file.
INSTANTIATE_TEST_SUITE_P(
    Lines, CombFilesLoad,
    ::testing::Values(
        TLoadCase{"", {}}, TLoadCase{"1;2;3;4;5;6", {Comb({1, 2, 3, 4, 5, 6})}}, // no final break
        TLoadCase{"6,5,4;3;2,1\n", {Comb({6, 5, 4, 3, 2, 1})}},
        TLoadCase{"1;2;3;4;5\r\n7;8;9;10;11;12\r\n", {Comb({7, 8, 9, 10, 11, 12})}},
        TLoadCase{"1;2;3;4;5;6;7\r\n\r\n\r\n;;1;;2;3;4;5;6;;\r", {Comb({1, 2, 3, 4, 5, 6})}},
        TLoadCase{"1;2;3;4;5;6\r2;3;4;5;6;7\n3;4;5;6;7;8",
                  {Comb({1, 2, 3, 4, 5, 6}), Comb({2, 3, 4, 5, 6, 7}), Comb({3, 4, 5, 6, 7, 8})}},
        // words are trimmed; anything not an integer is 0, and 0, numbers beyond 45 and a
        // number twice refuse the line
        TLoadCase{" 1 ; 02;7;\t4\t;+5;45\r\n", {Comb({1, 2, 7, 4, 5, 45})}},
        TLoadCase{" 1 ; 02;x;\t4\t;+5;1 6\r\n", {}},
        TLoadCase{"300;-1;256;255;0;99999999999\r\n46;1;2;3;4;5\r\n7;7;8;9;10;11\r\n", {}},
        TLoadCase{"\xEF\xBB\xBF" "1;2;3;4;5;6\r\n", {Comb({1, 2, 3, 4, 5, 6})}},
        TLoadCase{"1 2 3 4 5 6\r\n", {}}));

TEST(CombFiles, LoadGrowsTheListBeyondItsCapacity) {
    test::TTempDir dir;
    std::string text;
    for (int i = 0; i < 5000; ++i)
        text += "1;2;3;4;5;" + std::to_string(6 + i % 40) + "\r\n";
    WriteBytes(dir.file("in.lcv"), text);
    TCombList list;
    // A capacity of 10 forces the load to grow the list well past it; the last entry's final
    // number is 6 + 4999 % 40 = 45.
    list.Reserve(10);
    LoadCombsFile(dir.file("in.lcv"), list);
    EXPECT_EQ(list.Count(), 5000u);
    EXPECT_GE(list.Capacity(), 5000u);
    EXPECT_EQ(list[4999], Comb({1, 2, 3, 4, 5, 6 + 4999 % 40}));
}

TEST(CombFiles, EndlessInputIsRefused) {
    test::TTempDir dir;
    TCombList list;
    // A 70 KiB run without a line break must raise an error instead of being read as one word, and
    // /dev/zero, which never ends, must not make the load loop forever.
    WriteBytes(dir.file("long.lcv"), "1;2;3;4;5;6\r\n" + std::string(70 * 1024, '1'));
    EXPECT_THROW(LoadCombsFile(dir.file("long.lcv"), list), std::runtime_error);
    EXPECT_THROW(LoadCombsFile("/dev/zero", list), std::runtime_error);
}

TEST(CombFiles, LoadOfAMissingFileFailsWithTheSystemText) {
    test::TTempDir dir;
    TCombList list;
    list.Append(Comb({1, 2, 3, 4, 5, 6}));
    try {
        LoadCombsFile(dir.file("missing.lcv"), list);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // rfind at position 0 is a prefix test; errno 2 is ENOENT, the system's code for a missing
        // file.
        EXPECT_EQ(std::string(e.what()).rfind("SysError #2: \"", 0), 0u) << e.what();
    }
    EXPECT_THROW(LoadCombsFile(dir.path(), list), std::runtime_error); // a folder
}

TEST(CombFiles, ClipboardTextOfSelectedEntriesInListOrder) {
    TCombList list;
    list.Append(Comb({1, 2, 3, 4, 5, 6}));
    list.Append(Comb({7, 8, 9, 10, 11, 12}));
    list.Append(Comb({40, 41, 42, 43, 44, 45}));
    list.Append(Comb({0, 100, 255, 5, 50, 9}));
    TCombSelection selection;
    selection.Add(2);
    selection.Add(0);
    selection.Add(3);
    // With a count of 3, positions 3 and 17 both lie outside the list passed in, so only entries 0
    // and 2 are written, in list order whatever the order of Add calls.
    selection.Add(17); // beyond the count
    const std::string text = CombsToClipboardText(list.Data(), 3, selection);
    // The clipboard form pads each number to two digits and separates them with single spaces.
    EXPECT_EQ(text, "01 02 03 04 05 06\r\n40 41 42 43 44 45\r\n");
    EXPECT_EQ(CombsToClipboardText(list.Data(), 4, TCombSelection::FromPositions({3})),
              CombToClipboardText(list[3]) + "\r\n");
    EXPECT_EQ(CombsToClipboardText(list.Data(), 4, TCombSelection{}), "");

    TCombList pasted;
    // The clipboard text reads back into the same two entries, so the two forms round-trip.
    ClipboardTextToCombs(text, pasted);
    ASSERT_EQ(pasted.Count(), 2u);
    EXPECT_EQ(pasted[0], list[0]);
    EXPECT_EQ(pasted[1], list[2]);
}

TEST(CombFiles, TextLinesEndAtCrLfOrCrLf) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0},     {"a", 1},      {"a\r\n", 1},  {"a\r\n\r\n", 2}, {"\r\n", 1},
        {"a\rb", 2}, {"a\nb\n", 2}, {"a\n\rb", 3}, {"a\r\r\nb", 3}};
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(CountTextLines(text), lines) << text;
}

TEST(CombFiles, PasteTextFailsAtTheFirstBadLineWithItsMessage) {
    // Unlike a file load, a paste stops at the first line without six words, even an empty one,
    // and the message quotes that line.
    const std::pair<const char*, const char*> cases[] = {
        {"1 2 3 4 5 6\r\n\r\n7 8 9 10 11 12\r\n", "Некорректная комбинация: \"\"!"},
        {"1 2 3 4 5 6\n1 2 3 4 5\n1 2\n", "Некорректная комбинация: \"1 2 3 4 5\"!"},
        {"1|2:3.4-5\t6 7", "Некорректная комбинация: \"1|2:3.4-5\t6 7\"!"}};
    for (const auto& [text, message] : cases) {
        TCombList list;
        try {
            ClipboardTextToCombs(text, list);
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    TCombList list;
    // Here '|', ':', '.', '-', tab and runs of spaces separate words too, so both lines give six
    // numbers and none is refused.
    EXPECT_EQ(ClipboardTextToCombs("1|2:3.4-5\t6\r45,44,43;42 41  40", list), 0u);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[1], Comb({45, 44, 43, 42, 41, 40}));
    // Six words with an impossible number: the line is refused and counted, not pasted.
    EXPECT_EQ(ClipboardTextToCombs("1 2 3 4 5 46\r\n1 2 3 4 5 6\r\n7 7 8 9 10 11\r\n", list), 2u);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0], Comb({1, 2, 3, 4, 5, 6}));
}

TEST(CombFiles, BufferFileHoldsRawRecords) {
    test::TTempDir dir;
    TCombList list;
    for (int i = 0; i < 256; ++i)
        list.Append(Comb({1 + i % 3, 4, 5, 6, 7 + i % 30, 40 + i % 6}));
    std::vector<std::size_t> told;
    // The callback gets how many entries are done and the total; with 256 entries it is called
    // after every second entry, starting with done = 1.
    WriteCombsBuffer(dir.file("b.~buff"), list.Data(), list.Count(),
                     [&](std::size_t done, std::size_t total) {
                         EXPECT_EQ(total, list.Count());
                         told.push_back(done);
                     });
    EXPECT_EQ(told.front(), 1u);
    EXPECT_EQ(told.size(), 128u); // after entries 0, 2, 4, ... 254 (step 2)
    const std::string bytes = ReadBytes(dir.file("b.~buff"));
    // Six bytes per entry and nothing else: no header and no separators.
    ASSERT_EQ(bytes.size(), 6 * list.Count());
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[6 * 200 + 4]), list[200][4]);

    // Three trailing bytes do not make a whole record, so the read ignores them.
    WriteBytes(dir.file("b.~buff"), bytes + "xyz"); // a partial record at the end
    TCombList back;
    ReadCombsBuffer(dir.file("b.~buff"), back);
    ASSERT_EQ(back.Count(), list.Count());
    EXPECT_TRUE(std::equal(list.begin(), list.end(), back.begin()));
    EXPECT_THROW(ReadCombsBuffer(dir.file("none"), back), std::runtime_error);
    // Byte 6 * 7 is the first number of entry 7; 0x2e is 46, outside 1..45, so the read must
    // reject the file.
    WriteBytes(dir.file("b.~buff"), ReadBytes(dir.file("b.~buff")).replace(6 * 7, 1, "\x2e"));
    EXPECT_THROW(ReadCombsBuffer(dir.file("b.~buff"), back), std::runtime_error); // 46: damaged
}

TEST(CombFiles, DamagedBufferLeavesOnlyTheRecordsBeforeIt) {
    test::TTempDir dir;
    // The second record ends in 46, so the read stops there.
    const std::string records = std::string("\x01\x02\x03\x04\x05\x06", 6) +
                                std::string("\x01\x02\x03\x04\x05\x2e", 6) + // 46
                                std::string("\x07\x08\x09\x0a\x0b\x0c", 6);
    WriteBytes(dir.file("b.~buff"), records);
    TCombList list;
    list.Append(Comb({40, 41, 42, 43, 44, 45}));
    EXPECT_THROW(ReadCombsBuffer(dir.file("b.~buff"), list), std::runtime_error);
    // The entry read before the damage replaces the list's old content and stays after the error.
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0], Comb({1, 2, 3, 4, 5, 6}));
}

TEST(ProgressSteps, ReportsAfterEveryMultipleOfTheStepAndCoversEveryEntry) {
    // Totals around 100 and large ones exercise how PercentStep scales; a total of 0 runs no
    // entries at all.
    for (const std::size_t total : {0u, 1u, 2u, 99u, 100u, 101u, 250u, 1000u, 12345u}) {
        const std::size_t step = PercentStep(total);
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < total; ++i)
            if (i % step == 0) expected.push_back(i);
        std::vector<std::size_t> reported;
        std::size_t covered = 0;
        RunInSteps(
            total, step,
            [&](std::size_t b, std::size_t e) {
                EXPECT_EQ(b, covered);
                covered = e;
            },
            [&](std::size_t i) {
                EXPECT_EQ(i + 1, covered); // right after entry i
                reported.push_back(i);
            });
        EXPECT_EQ(covered, total);
        EXPECT_EQ(reported, expected) << total;
    }
}

TEST(CombSelection, RangesStaySortedAndMerged) {
    // Ranges are half-open, so AddRange(10, 20) covers 10 to 19.
    TCombSelection s;
    s.AddRange(10, 20);
    s.AddRange(30, 40);
    s.AddRange(5, 8);
    s.AddRange(19, 31); // bridges two ranges
    s.Add(8);           // adjacent to 5..7
    using R = TCombSelection::TRange;
    // 19..30 bridges 10..19 and 30..39 into 10..39; 8 extends 5..7; position 9 is never added, so
    // the two results stay apart.
    EXPECT_EQ(s.Ranges(), (std::vector<R>{{5, 9}, {10, 40}}));
    EXPECT_TRUE(s.Contains(5));
    EXPECT_FALSE(s.Contains(9));
    EXPECT_TRUE(s.Contains(39));
    EXPECT_FALSE(s.Contains(40));
    // CountBelow counts selected positions under the bound: 4 (5 to 8) + 30 (10 to 39) = 34, and
    // below 12 it is 4 + 2 = 6.
    EXPECT_EQ(s.CountBelow(1000), 34u);
    EXPECT_EQ(s.CountBelow(12), 6u);
    EXPECT_EQ(s.FirstBelow(100), 5u);
    // FirstBelow gives the smallest selected position under the bound, so nothing below 5.
    EXPECT_FALSE(s.FirstBelow(5).has_value());
    // Duplicates collapse, and 3 and 4 merge into one range while 7 and 9 stay separate.
    EXPECT_EQ(TCombSelection::FromPositions({7, 3, 4, 3, 9}).Ranges(),
              (std::vector<R>{{3, 5}, {7, 8}, {9, 10}}));
}

} // namespace
} // namespace pelko
