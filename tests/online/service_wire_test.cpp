/*
 * Tests the wire format the online clients share: the backslash escapes applied to free text,
 * base64 in both directions, reading a tag's value out of a reply, splitting a reply into result
 * rows, and the date and identity helpers. Writers and readers are checked as round trips, for
 * example EscapeWireText then UnescapeWireText over all 256 bytes, and WireReplyText then
 * ParseWireReply. Readers are also given text the writers never produce, which they must refuse
 * with false or a TWireError.
 */
#include "online/service_wire.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include <string>
#include <vector>

namespace pelko {
namespace {

// Every byte value from 0 to 255 goes through once, so each escape must be undone exactly.
TEST(ServiceWireEscapeTest, EveryByteSurvivesTheRoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string escaped = EscapeWireText(all);
    std::string back;
    ASSERT_TRUE(UnescapeWireText(escaped, back));
    EXPECT_EQ(back, all);
    // Nothing the form encoding would have to guess about is left raw.
    for (const char c : escaped) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_FALSE(byte <= 13 || byte == 27) << int(byte);
    }
}

// Bytes 0 to 6 become a backslash and their digit, 7 to 13 and ESC take C-style letters, and
// quote, apostrophe, question mark and backslash get a backslash in front. Other control bytes
// such as 0x0E and 0x1F, form-special characters and non-ASCII text pass through unchanged.
TEST(ServiceWireEscapeTest, TheExactEscapes) {
    const struct {
        std::string Raw, Escaped;
    } cases[] = {
        {std::string(1, '\0'), "\\0"},
        {"\x01", "\\1"},
        {"\x06", "\\6"},
        {"\x07", "\\a"},
        {"\b", "\\b"},
        {"\t", "\\t"},
        {"\n", "\\n"},
        {"\v", "\\v"},
        {"\f", "\\f"},
        {"\r", "\\r"},
        {"\x1B", "\\e"},
        {"\"", "\\\""},
        {"'", "\\'"},
        {"?", "\\?"},
        {"\\", "\\\\"},
        {"\x0E", "\x0E"},
        {"\x1F", "\x1F"},
        {"a b<>&%+", "a b<>&%+"},
        {"Привет", "Привет"},
        {"line 1\r\nline 2", "line 1\\r\\nline 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeWireText(c.Raw), c.Escaped) << c.Escaped;
        std::string back;
        EXPECT_TRUE(UnescapeWireText(c.Escaped, back)) << c.Escaped;
        EXPECT_EQ(back, c.Raw) << c.Escaped;
    }
}

// Unescaping fails on a lone trailing backslash and on any escape outside the written set,
// including another letter case (E, N) and 7, which the writer spells as a.
TEST(ServiceWireEscapeTest, EscapesTheWriterNeverMakesAreRefused) {
    for (const std::string bad : {"\\", "abc\\", "\\x41", "\\7", "\\E", "\\N", "\\ ", "a\\%b"}) {
        std::string out = "kept?";
        EXPECT_FALSE(UnescapeWireText(bad, out)) << bad;
    }
}

// The vector with a 0x00 byte checks that a zero byte inside the data is kept in both directions.
TEST(ServiceWireBase64Test, KnownVectorsBothWays) {
    const struct {
        std::string Bytes, Text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"Cool", "Q29vbA=="},
        {std::string("\xFF\xFE\x00\x01", 4), "//4AAQ=="},
        {"Сценарий", "0KHRhtC10L3QsNGA0LjQuQ=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeBase64(c.Bytes), c.Text);
        std::string out;
        EXPECT_TRUE(DecodeBase64(c.Text, out)) << c.Text;
        EXPECT_EQ(out, c.Bytes) << c.Text;
    }
}

// Decoding is strict. It refuses missing or extra padding, blanks and line breaks, '=' before the
// end, non-zero leftover bits in the last character, characters outside the alphabet and the
// URL-safe alphabet.
TEST(ServiceWireBase64Test, BadTextIsRefused) {
    for (const std::string bad : {"Q29vbA=", "Q29vbA", "Q29v bA==", "Q29vbA==\r\n", "Q2=vbA==",
                                  "Q29vb===", "====", "Q29vbB==", "Zm9=", "Q29vbA!=", "-_8="}) {
        std::string out;
        EXPECT_FALSE(DecodeBase64(bad, out)) << bad;
    }
}

// Tag names match in any case and only as whole names, so ids is not id, and the first pair wins.
// The value is trimmed and then unquoted, so a lone quote and quotes that do not wrap the whole
// value stay; a missing tag gives an empty string.
TEST(ServiceWireValueTest, FindsTrimsAndDequotes) {
    const struct {
        std::string Text, Tag, Value;
    } cases[] = {
        {"<id>12</id>", "id", "12"},
        {"<ID>12</Id>", "id", "12"},
        {"<row><Title> \r\n Q29vbA== \t</TITLE></row>", "title", "Q29vbA=="},
        {"<notes>\"say \"\"hi\"\"\"</notes>", "notes", "say \"hi\""},
        {"<notes>  \"quoted\"  </notes>", "notes", "quoted"},
        {"<notes>\"</notes>", "notes", "\""},
        {"<notes>a \"b\" c</notes>", "notes", "a \"b\" c"},
        {"<id>1</id><id>2</id>", "id", "1"},
        {"<ids>7</ids><id>8</id>", "id", "8"},
        {"<row><id>12</id></row>", "rate", ""},
        {"", "id", ""},
        {"<id></id>", "id", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WireValue(c.Text, c.Tag), c.Value) << c.Text;
}

// The message names both tags and puts the whole text in brackets after two carriage returns, not
// the blank line ExtractBetween's message uses.
TEST(ServiceWireValueTest, AnOpeningTagWithoutItsPairThrowsTheMessage) {
    const std::string text = "<row><id>12</row>";
    try {
        WireValue(text, "id");
        FAIL() << "no exception";
    } catch (const TWireError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Не удалось найти пару идентификаторов \"<id>\" - \"</id>\" в тексте\r\r[" +
                      text + "]!");
    }
}

// RESULT and row match in any case, text between rows such as CR LF is skipped, and a row's
// content is kept untrimmed. A row whose error element holds only a blank does not fail the reply,
// and a reply with no result element just has HasResult false.
TEST(ServiceWireReplyTest, RowsOfTheResult) {
    const TWireReply reply = ParseWireReply(
        "<html><RESULT><row><id>1</id></row>\r\n<Row><id>2</id><error> </error></ROW></RESULT>");
    EXPECT_TRUE(reply.HasResult);
    EXPECT_EQ(reply.Rows, (std::vector<std::string>{"<id>1</id>", "<id>2</id><error> </error>"}));
    EXPECT_FALSE(ParseWireReply("Service unavailable").HasResult);
    EXPECT_TRUE(ParseWireReply("<result></result>").Rows.empty());
}

// The first error row fails the whole reply even with good rows around it. Error text written by
// WireErrorText reads back with '<' changed to '(' and an empty message replaced by '?'. An
// unclosed row or result also throws, and for those only the exception type is checked.
TEST(ServiceWireReplyTest, AnErrorRowOrABrokenReplyFailsTheWhole) {
    const struct {
        std::string Reply, Message;
    } cases[] = {
        {"<result><row><id>1</id></row><row><error>Нет доступа</error></row>"
         "<row><id>3</id></row></result>",
         "Нет доступа"},
        {WireErrorText("a <b> c"), "a (b> c"},
        // A message that reads as empty once trimmed and unquoted must still be an error.
        {WireErrorText("\"\""), "?"},
        {WireErrorText(" \x02\"\" "), "?"},
        {"<result><row><id>1</id></row>", ""},
        {"<result><row><id>1</id></result>", ""},
    };
    for (const auto& c : cases) {
        try {
            ParseWireReply(c.Reply);
            ADD_FAILURE() << "no exception for " << c.Reply;
        } catch (const TWireError& e) {
            if (!c.Message.empty()) {
                EXPECT_EQ(std::string(e.what()), c.Message);
            }
        }
    }
}

// Rows and their fields are written in the given order, which is why the text can be compared byte
// for byte.
TEST(ServiceWireReplyTest, WrittenRowsReadBack) {
    const std::string text =
        WireReplyText({{{"id", "5"}, {"title", EncodeBase64("Заголовок")}}, {{"id", "6"}}});
    EXPECT_EQ(text, "<result><row><id>5</id><title>0JfQsNCz0L7Qu9C+0LLQvtC6</title></row>"
                    "<row><id>6</id></row></result>");
    const TWireReply reply = ParseWireReply(text);
    ASSERT_EQ(reply.Rows.size(), 2u);
    std::string title;
    ASSERT_TRUE(DecodeBase64(WireValue(reply.Rows[0], "title"), title));
    EXPECT_EQ(title, "Заголовок");
}

// 2038-01-19 03:14:08 is one second past the largest signed 32-bit Unix time, so the conversion
// must not stop at 32 bits. 2023-02-29 is refused because 2023 is not a leap year.
TEST(ServiceWireDateTest, RoundTripAndRefusals) {
    for (const TDateTime& d :
         {TDateTime{2024, 2, 29, 23, 59, 58}, TDateTime{1970, 1, 1, 0, 0, 0},
          TDateTime{2038, 1, 19, 3, 14, 8}, TDateTime{2001, 12, 31, 0, 0, 1}}) {
        TDateTime back;
        ASSERT_TRUE(ParseWireDate(FormatWireDate(d), back)) << FormatWireDate(d);
        EXPECT_EQ(back, d);
        EXPECT_EQ(FromUnixSeconds(UnixSeconds(d)), d);
    }
    EXPECT_EQ(FormatWireDate({2024, 2, 9, 7, 5, 3}), "2024-02-09 07:05:03");
    EXPECT_EQ(UnixSeconds({2000, 1, 1, 0, 0, 0}), 946684800);
    // Both the empty string and the all-zero form parse successfully, and they overwrite the value
    // with null instead of leaving it as it was.
    for (const std::string nullText : {"", "0000-00-00 00:00:00"}) {
        TDateTime value{1, 1, 1, 1, 1, 1};
        EXPECT_TRUE(ParseWireDate(nullText, value));
        EXPECT_TRUE(value.IsNull());
    }
    for (const std::string bad :
         {"2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
          "2024-01-01T00:00:00", "2024-1-01 00:00:00", "2024-01-01 00:00", "2024-01-01 00:00:0x"}) {
        TDateTime value;
        EXPECT_FALSE(ParseWireDate(bad, value)) << bad;
    }
}

// The zone is a POSIX rule, so the test needs no time-zone database.
TEST(ServiceWireDateTest, UniversalToLocalFollowsTheTimeZoneAndItsSummerTime) {
    // TZ is process-wide state, so it is saved here and restored at the end, and tzset makes the C
    // library pick up each change.
    const char* saved = std::getenv("TZ");
    const std::string old = saved ? saved : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    EXPECT_TRUE(UniversalToLocal({}).IsNull());
    // The rule gives +1 hour in January and +2 in July under summer time, and 23:30 on 31 December
    // crosses into the next year.
    EXPECT_EQ(UniversalToLocal({2024, 1, 15, 12, 0, 0}), (TDateTime{2024, 1, 15, 13, 0, 0}));
    EXPECT_EQ(UniversalToLocal({2024, 7, 15, 12, 0, 0}), (TDateTime{2024, 7, 15, 14, 0, 0}));
    EXPECT_EQ(UniversalToLocal({2024, 12, 31, 23, 30, 0}), (TDateTime{2025, 1, 1, 0, 30, 0}));
    if (saved)
        ::setenv("TZ", old.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

// Name and mail have their quotes, apostrophe and question mark escaped, and the fields come back
// as key=value strings in a fixed order.
TEST(ServiceWireIdentityTest, FreeTextIsEscaped) {
    const TClientIdentity id{"Pelko_6x45", "1.0", "ab12", "O'Brien \"Bob\"", "bob@host?", 1033};
    EXPECT_EQ(IdentityFields(id),
              (std::vector<std::string>{"appid=Pelko_6x45", "appver=1.0", "hwdid=ab12",
                                        "cl_name=O\\'Brien \\\"Bob\\\"", "cl_mail=bob@host\\?",
                                        "cl_lcid=1033"}));
}

} // namespace
} // namespace pelko
