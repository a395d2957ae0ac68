/*
 * Tests ParseJson, which turns text into a TJson tree whose numbers keep their written text and
 * whose values record their byte range in the input. It also tests NumberFromText, FindMember and
 * JsonQuoted. Broken texts raise TJsonError with the byte position of the fault, and nesting past
 * JSON_MAX_DEPTH is refused. Shape renders a tree on one line, so whole results compare as
 * strings.
 */
#include "core/json_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace pelko {
namespace {

using TKind = TJson::TKind;

// A compact rendering of a parsed value, to compare whole trees in one line.
std::string Shape(const TJson& v) {
    // Numbers print their kept text after #, strings sit between single quotes, and object keys
    // are bare, so an empty key shows as nothing before its colon.
    switch (v.Kind) {
    case TKind::Null:
        return "null";
    case TKind::Bool:
        return v.Flag ? "true" : "false";
    case TKind::Number:
        return "#" + v.Text;
    case TKind::String:
        return "'" + v.Text + "'";
    case TKind::Array: {
        std::string out = "[";
        for (const TJson& item : v.Items)
            out += (out.size() > 1 ? "," : "") + Shape(item);
        return out + "]";
    }
    case TKind::Object: {
        std::string out = "{";
        for (const auto& [key, value] : v.Members)
            out += (out.size() > 1 ? "," : "") + key + ":" + Shape(value);
        return out + "}";
    }
    }
    return "?";
}

// Builds depth opening brackets followed by as many closing ones.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(Json, ReadsValidTexts) {
    const struct {
        std::string Text, Shape;
    } rows[] = {
        {" null ", "null"},
        {"\ttrue\r\n", "true"},
        {"[false, -0, 0.5, -1.25e+3, 1E-2]", "[false,#-0,#0.5,#-1.25e+3,#1E-2]"},
        {R"("a\"b\\c\/d\b\f\n\r\t")", "'a\"b\\c/d\b\f\n\r\t'"},
        {R"("\u0041\u00e9\u0416\u20AC")", "'Aé"
                                          "Ж€'"},
        {R"("\ud83d\ude00 \uD834\uDD1E")", "'\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E'"},
        {"\"Линия №1 😀\"", "'Линия №1 😀'"},
        {R"({"a": {"b": [1, {"c": []}]}, "d": {}, "": ""})", "{a:{b:[#1,{c:[]}]},d:{},:''}"},
        {"[18446744073709551615, -9223372036854775808]",
         "[#18446744073709551615,#-9223372036854775808]"},
        {Nested(JSON_MAX_DEPTH), Nested(JSON_MAX_DEPTH)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Shape(ParseJson(row.Text)), row.Shape) << row.Text;

    // Numbers stay as written: 64-bit values read back exactly, fractions only as doubles.
    const TJson big = ParseJson("[18446744073709551615, 9007199254740993, 1.5, 1e3, -1]");
    // NumberFromText gives an empty result when an integer type meets a fraction or exponent, when
    // the value overflows the type, or when a negative value meets an unsigned type.
    EXPECT_EQ(NumberFromText<std::uint64_t>(big.Items[0].Text),
              std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(NumberFromText<std::int64_t>(big.Items[1].Text), 9007199254740993);
    EXPECT_EQ(NumberFromText<double>(big.Items[2].Text), 1.5);
    EXPECT_FALSE(NumberFromText<int>(big.Items[2].Text));
    EXPECT_FALSE(NumberFromText<int>(big.Items[3].Text));
    EXPECT_FALSE(NumberFromText<std::int64_t>(big.Items[0].Text)); // overflow
    EXPECT_FALSE(NumberFromText<std::uint64_t>(big.Items[4].Text));

    // Members are found by name; each value knows its bytes in the text.
    const std::string text = R"({"x": 1, "y": [2, 3] })";
    const TJson root = ParseJson(text);
    ASSERT_NE(FindMember(root, "y"), nullptr);
    // Begin and End are byte offsets into the original text, excluding the spaces around the
    // value.
    EXPECT_EQ(text.substr(FindMember(root, "y")->Begin,
                          FindMember(root, "y")->End - FindMember(root, "y")->Begin),
              "[2, 3]");
    EXPECT_EQ(FindMember(root, "z"), nullptr);
    // FindMember on a value that is not an object returns null.
    EXPECT_EQ(FindMember(root.Members[1].second, "x"), nullptr); // not an object
}

TEST(Json, RefusesBrokenTextsAndSaysWhere) {
    const struct {
        std::string Text;
        std::size_t Position;
    } rows[] = {
        {"", 0},
        {"{} x", 3}, // trailing text
        {"[1] [2]", 4},
        {R"({"a": 1, "a": 2})", 9}, // repeated key
        {R"({"a": 1,})", 8},
        {"[1,]", 3},
        {"[1 2]", 3},
        {"{\"a\" 1}", 5},
        {"{1: 2}", 1},
        {R"("\x")", 2}, // unknown escape
        {R"("\u12G4")", 5},
        {R"("\ud83d")", 1},       // lone high surrogate
        {R"("\ud83d\u0041")", 1}, // high surrogate with no low one
        {R"("\ude00")", 1},       // lone low surrogate
        {"\"a\nb\"", 2},          // raw control character
        {"\"\xC3\x28\"", 1},      // broken UTF-8
        {"\"\xC0\xAF\"", 1},      // overlong form
        {"\"\xED\xA0\x80\"", 1},  // encoded surrogate
        {"\"abc", 4},             // unterminated
        {"[1, 2", 5},
        {"{\"a\": ", 6},
        {"01", 0},
        {"+1", 0},
        {"1.", 2},
        {"-", 0},
        {".5", 0},
        {"1e", 2},
        {"nul", 0},
        {"True", 0},
        {Nested(JSON_MAX_DEPTH + 1), JSON_MAX_DEPTH},
        {std::string(100000, '['), JSON_MAX_DEPTH},
    };
    // Each broken text must throw at the stated byte: 3 for "{} x", where the x stands, and 9 for
    // the repeated key, where the second "a" opens. One level past the limit fails at index
    // JSON_MAX_DEPTH, the first bracket too many, and 100000 brackets fail at the same place.
    for (const auto& row : rows) {
        try {
            ParseJson(row.Text);
            ADD_FAILURE() << "accepted: " << row.Text;
        } catch (const TJsonError& e) {
            EXPECT_EQ(e.Position(), row.Position) << row.Text << ": " << e.what();
        }
    }
}

// Quoting escapes exactly what must be escaped, and the reader gives every byte back.
TEST(Json, QuotedTextsReadBack) {
    // Every byte from 1 to 0x7F, so that quoting and then reading must give each one back.
    std::string all;
    for (int c = 1; c < 0x80; ++c)
        all += static_cast<char>(c);
    const struct {
        std::string Text, Quoted;
    } rows[] = {
        {"", R"("")"},
        {"a\"b\\c/d", R"("a\"b\\c/d")"},
        {std::string("\0\n\x1f\x7f", 4), "\"\\u0000\\u000a\\u001f\x7f\""},
        {"Линия 😀", "\"Линия 😀\""},
        {all, ""},
    };
    // Rows with no expected quoting are checked only by reading back.
    for (const auto& row : rows) {
        const std::string quoted = JsonQuoted(row.Text);
        if (!row.Quoted.empty()) {
            EXPECT_EQ(quoted, row.Quoted);
        }
        const TJson back = ParseJson(quoted);
        EXPECT_EQ(back.Kind, TKind::String);
        EXPECT_EQ(back.Text, row.Text) << quoted;
    }
}

} // namespace
} // namespace pelko
