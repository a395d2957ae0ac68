/*
 * Tests TIniFile, an in-memory INI file read from a path, where a missing file opens empty. It
 * answers reads by section and key regardless of case and writes changes back through Save or
 * ToBytes. Names and values pass in and out as UTF-8, while the file holds Windows-1251 with CRLF
 * line ends; a file with a UTF-8 signature is read as well. Number reads return the given default
 * for any text they cannot parse in full, and number writes use a point whatever the locale.
 * Saving keeps comments, order and untouched sections.
 */
#include "core/ini_file.h"

#include "core/atomic_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::TTempDir;

// A file as another program would have left it: CP1251 bytes, CRLF lines.
TIniFile IniWith(const TTempDir& dir, const std::string& cp1251Text) {
    // The raw bytes are written first and then opened, so each test starts from exact file
    // content.
    const auto path = dir.file("test.ini");
    WriteFileAtomically(path, cp1251Text);
    return TIniFile(path);
}

TEST(IniFile, MissingFileIsEmptyAndSaveCreatesIt) {
    TTempDir dir;
    TIniFile ini(dir.file("new.ini"));
    EXPECT_FALSE(ini.HasSection("GLOBAL"));
    EXPECT_FALSE(ini.HasKey("GLOBAL", "MatrixCols"));
    EXPECT_EQ(ini.ReadString("GLOBAL", "MatrixCols", "dflt"), "dflt");
    EXPECT_TRUE(ini.ReadSections().empty());

    ini.WriteInteger("GLOBAL", "MatrixCols", 7);
    ini.Save();
    // The new file gets a section header and a key line, each ended with CRLF.
    EXPECT_EQ(ReadWholeFile(dir.file("new.ini")), "[GLOBAL]\r\nMatrixCols=7\r\n");
}

TEST(IniFile, UnreadableFileThrows) {
    TTempDir dir;
    // The temporary directory is a path that exists but cannot be read as a file.
    EXPECT_THROW(TIniFile{dir.path()}, std::runtime_error);
}

TEST(IniFile, NamesAndValuesAreUtf8OutsideAndCp1251InTheFile) {
    TTempDir dir;
    TIniFile ini = IniWith(
        dir, "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5\r\n");
    EXPECT_EQ(ini.ReadString("Раздел", "Ключ"), "Значение");
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Раздел"});
    EXPECT_EQ(ini.ReadSection("Раздел"), std::vector<std::string>{"Ключ"});

    ini.WriteString("Раздел", "Ключ", "Ёж №1");
    // The changed value goes out in Windows-1251 in the same section and key line.
    EXPECT_EQ(ini.ToBytes(), "[\xD0\xE0\xE7\xE4\xE5\xEB]\r\n\xCA\xEB\xFE\xF7=\xA8\xE6 \xB9"
                             "1\r\n");
}

TEST(IniFile, FileSavedAsUtf8WithSignatureReadsToo) {
    TTempDir dir;
    TIniFile ini = IniWith(dir, "\xEF\xBB\xBF[A]\r\nName=Тест\r\n");
    EXPECT_EQ(ini.ReadString("A", "Name"), "Тест");
    // ToBytes writes no signature and gives the text in Windows-1251.
    EXPECT_EQ(ini.ToBytes(), "[A]\r\nName=\xD2\xE5\xF1\xF2\r\n");
}

// A "[" line without its "]" is skipped; the keys after it stay in the section before, and
// the file reads back the same once written.
TEST(IniFile, UnclosedSectionLineIsSkipped) {
    TTempDir dir;
    const TIniFile ini = IniWith(dir, "[A]\r\nx=1\r\n [Broken\r\nB=2\r\n");
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"A"});
    EXPECT_EQ(ini.ReadString("A", "B"), "2");
    // Reading the written bytes must give the same sections and keys, so the skipped line does not
    // come back as a section.
    const TIniFile again = IniWith(dir, ini.ToBytes());
    EXPECT_EQ(again.ReadSections(), ini.ReadSections());
    EXPECT_EQ(again.ReadSection("A"), ini.ReadSection("A"));
}

// Windows-1251 text starting with "п»ї" is the bytes of a UTF-8 byte-order mark.
TEST(IniFile, TextThatLooksLikeAByteOrderMarkStaysWindows1251) {
    TTempDir dir;
    TIniFile ini = IniWith(dir, "");
    // The reread file must still yield this key, so its leading bytes must not be dropped as a
    // signature.
    ini.WriteString("", "п»ї", "Проба");
    const TIniFile again = IniWith(dir, ini.ToBytes());
    EXPECT_EQ(again.ReadString("", "п»ї"), "Проба");
}

TEST(IniFile, SectionAndKeyNamesIgnoreCase) {
    TTempDir dir;
    // Lowercase names with bare LF lines.
    TIniFile ini = IniWith(dir, "[global]\nmatrixcols=7\n");
    EXPECT_EQ(ini.ReadInteger("GLOBAL", "MatrixCols", 5), 7);
    ini.WriteInteger("Global", "MATRIXCOLS", 8);
    // Writing with other letter case updates the existing key, keeps the file's own spelling and
    // writes CRLF.
    EXPECT_EQ(ini.ToBytes(), "[global]\r\nmatrixcols=8\r\n");
}

struct TIntCase {
    const char* text;
    std::int32_t expected;
};

class IniReadInteger : public ::testing::TestWithParam<TIntCase> {};

TEST_P(IniReadInteger, ParsesOrTakesTheDefault) {
    TTempDir dir;
    TIniFile ini(dir.file("x.ini"));
    // Each text is stored as a string and read back as a 32-bit integer, with -77 as the default.
    ini.WriteString("S", "K", GetParam().text);
    EXPECT_EQ(ini.ReadInteger("S", "K", -77), GetParam().expected) << GetParam().text;
}

// Surrounding spaces and a plus sign are allowed, and $ or 0x marks hex. Text outside the 32-bit
// range, with trailing characters, a fraction or two signs, or with no digits, gives the default.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniReadInteger,
    ::testing::Values(TIntCase{"12", 12}, TIntCase{" -5 ", -5}, TIntCase{"+7", 7},
                      TIntCase{"$1F", 31}, TIntCase{"0x10", 16}, TIntCase{"-2147483648", INT32_MIN},
                      TIntCase{"2147483647", INT32_MAX}, TIntCase{"2147483648", -77},
                      TIntCase{"99999999999999999999", -77}, TIntCase{"12abc", -77},
                      TIntCase{"1.5", -77}, TIntCase{"", -77}, TIntCase{"--1", -77},
                      TIntCase{"+-1", -77}, TIntCase{"$", -77}, TIntCase{"abc", -77}));

struct TFloatCase {
    const char* text;
    double expected;
};

class IniReadFloat : public ::testing::TestWithParam<TFloatCase> {};

TEST_P(IniReadFloat, AcceptsPointOrCommaOrTakesTheDefault) {
    TTempDir dir;
    TIniFile ini(dir.file("x.ini"));
    ini.WriteString("S", "K", GetParam().text);
    // ReadFloat and ReadExtended must agree on each text.
    EXPECT_EQ(ini.ReadFloat("S", "K", -77.0), GetParam().expected) << GetParam().text;
    EXPECT_EQ(ini.ReadExtended("S", "K", -77.0L), static_cast<long double>(GetParam().expected))
        << GetParam().text;
}

// Either a point or a comma serves as the decimal mark, but not both in one number; NaN, infinity
// and exponents out of range give the default.
INSTANTIATE_TEST_SUITE_P(Texts, IniReadFloat,
                         ::testing::Values(TFloatCase{"12.5", 12.5}, TFloatCase{"12,5", 12.5},
                                           TFloatCase{"-0.25", -0.25}, TFloatCase{"+1.5", 1.5},
                                           TFloatCase{"3", 3.0}, TFloatCase{"1e3", 1000.0},
                                           TFloatCase{"1,5E2", 150.0}, TFloatCase{"", -77.0},
                                           TFloatCase{"abc", -77.0}, TFloatCase{"1.2.3", -77.0},
                                           TFloatCase{"1,234.5", -77.0}, TFloatCase{"12.5x", -77.0},
                                           TFloatCase{"nan", -77.0}, TFloatCase{"inf", -77.0},
                                           TFloatCase{"1e99999", -77.0}));

TEST(IniFile, FloatsAreWrittenShortWithAPoint) {
    const std::vector<std::pair<double, std::string>> cases = {
        {12.5, "12.5"},           {0.0, "0"},         {-0.0, "0"},     {0.1, "0.1"}, {-3.0, "-3"},
        {1234.5678, "1234.5678"}, {0.0001, "0.0001"}, {1e6, "1000000"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FloatToText(value), text) << value;
    EXPECT_EQ(ExtendedToText(0.1L), "0.1");
}

TEST(IniFile, FloatsRoundTripExactly) {
    TTempDir dir;
    TIniFile ini(dir.file("x.ini"));
    const double values[] = {
        1.0 / 3.0,         -2.0 / 7.0, 1e-7,
        123456789.123,     1e300,      std::numeric_limits<double>::denorm_min(),
        9007199254740993.0};
    // Each value must read back exactly as written, from a denormal up to 1e300.
    for (const double v : values) {
        ini.WriteFloat("S", "K", v);
        EXPECT_EQ(ini.ReadFloat("S", "K", 0.0), v) << ini.ReadString("S", "K");
    }
    const long double extended[] = {1.0L / 3.0L, 0.1L, -1.0L, 1e-4000L};
    for (const long double v : extended) {
        ini.WriteExtended("S", "K", v);
        EXPECT_EQ(ini.ReadExtended("S", "K", 0.0L), v) << ini.ReadString("S", "K");
    }
}

TEST(IniFile, NumbersIgnoreTheLocale) {
    // The pointer setlocale returns may be overwritten by its next call, so the text is copied
    // first.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    TTempDir dir;
    TIniFile ini(dir.file("x.ini"));
    ini.WriteFloat("S", "K", 12.5);
    const std::string written = ini.ReadString("S", "K");
    const double read = ini.ReadFloat("S", "K", 0.0);
    // The saved locale is restored once the write and read are done, ahead of the checks.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(written, "12.5");
    EXPECT_EQ(read, 12.5);
}

TEST(IniFile, BoolsAreOneOrZero) {
    TTempDir dir;
    TIniFile ini = IniWith(dir, "[S]\r\nzero=0\r\ntwo=2\r\nword=yes\r\nempty=\r\n");
    // Any nonzero integer reads as true, text that is not an integer gives the default, and an
    // empty value gives the default although the key exists.
    EXPECT_FALSE(ini.ReadBool("S", "zero", true));
    EXPECT_TRUE(ini.ReadBool("S", "two", false));
    EXPECT_TRUE(ini.ReadBool("S", "word", true));
    EXPECT_FALSE(ini.ReadBool("S", "word", false));
    EXPECT_TRUE(ini.ReadBool("S", "empty", true));
    EXPECT_TRUE(ini.HasKey("S", "empty"));
    EXPECT_EQ(ini.ReadString("S", "empty", "dflt"), "");
    ini.WriteBool("S", "zero", true);
    ini.WriteBool("S", "two", false);
    EXPECT_EQ(ini.ReadString("S", "zero"), "1");
    EXPECT_EQ(ini.ReadString("S", "two"), "0");
}

TEST(IniFile, SaveKeepsOrderCommentsAndOtherSectionsWithCrLf) {
    TTempDir dir;
    // The input mixes bare LF and CRLF lines and holds a comment and a blank line.
    TIniFile ini = IniWith(dir, "; settings\n[A]\nx=1\ny=2\n\n[B]\r\nz=3\r\n");
    ini.WriteString("A", "new", "4");
    ini.WriteString("C", "w", "5");
    ini.Save();

    TIniFile again(dir.file("test.ini"));
    EXPECT_EQ(again.ReadSections(), (std::vector<std::string>{"A", "B", "C"}));
    // A new key goes to the end of its section, and a new section goes to the end of the file.
    EXPECT_EQ(again.ReadSection("A"), (std::vector<std::string>{"x", "y", "new"}));
    EXPECT_EQ(again.ReadString("B", "z"), "3");

    const std::string bytes = ReadWholeFile(dir.file("test.ini"));
    EXPECT_NE(bytes.find("; settings\r\n"), std::string::npos);
    // Every LF in the saved bytes must follow a CR.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_EQ(again.ToBytes(), bytes); // saving again changes nothing, blank lines do not grow
}

TEST(IniFile, EraseKeyKeepsTheSectionEraseSectionRemovesIt) {
    TTempDir dir;
    TIniFile ini = IniWith(dir, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n");
    // Names match regardless of case, and erasing the only key leaves the section with its header
    // alone.
    ini.EraseKey("a", "X");
    EXPECT_TRUE(ini.HasSection("A"));
    EXPECT_FALSE(ini.HasKey("A", "x"));
    ini.EraseSection("b");
    EXPECT_FALSE(ini.HasSection("B"));
    EXPECT_EQ(ini.ToBytes(), "[A]\r\n");
}

TEST(IniFile, LineBreaksInsideAValueCannotBreakTheFile) {
    TTempDir dir;
    TIniFile ini(dir.file("x.ini"));
    // A value holding CR, LF and a section header must not split into extra lines once saved and
    // reloaded.
    ini.WriteString("S", "K", "one\r\ntwo\n[Evil]");
    ini.Save();
    TIniFile again(dir.file("x.ini"));
    EXPECT_FALSE(again.HasSection("Evil"));
    EXPECT_EQ(again.ReadSection("S"), std::vector<std::string>{"K"});
}

} // namespace
} // namespace pelko
