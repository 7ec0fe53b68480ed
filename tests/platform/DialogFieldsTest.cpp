// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/DialogFields.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Each row gives the expected result of both parsers for one text, with nullopt meaning the text
// is refused. Blanks (spaces, tabs) around the number and a leading + or - are accepted. Inner
// blanks, a hex prefix, trailing letters and full-width digits are refused. A value past the
// type's range fails rather than wrapping: "2147483648" is one past the int maximum, so only the
// unsigned parser takes it, and "4294967296" is one past the unsigned maximum, so both refuse it.
TEST(DialogFields, IntegerFieldsAcceptOnlyASignedNumberBetweenBlanks) {
    struct Case {
        const char* text;
        std::optional<int> signedValue;
        std::optional<unsigned> unsignedValue;
    };
    // The int minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int, so negating it would yield a wider type.
    const Case cases[] = {
        {"12", 12, 12u},
        {"  7\t", 7, 7u},
        {"+3", 3, 3u},
        {"-5", -5, std::nullopt},
        {"0", 0, 0u},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"2147483647", 2147483647, 2147483647u},
        {"-2147483648", -2147483647 - 1, std::nullopt},
        {"2147483648", std::nullopt, 2147483648u},
        {"4294967295", std::nullopt, 4294967295u},
        {"4294967296", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"１２", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Streaming c.text into the expectation makes a failure name the row that broke.
        EXPECT_EQ(ParseSignedField(c.text), c.signedValue) << c.text;
        EXPECT_EQ(ParseUnsignedField(c.text), c.unsignedValue) << c.text;
    }
}

TEST(DialogFields, MessagesReadAsTheDialogsShowThem) {
    // Exact strings are compared, so the full-width quotation marks that wrap three of the four
    // messages are part of what is checked.
    EXPECT_EQ(NotIntegerMessage(), "请键入一个整数。");
    EXPECT_EQ(NotPositiveIntegerMessage(), "“请填入一个正整数。”");
    // The two bounds are formatted straight into the text with no spacing or digit grouping, so
    // 9999 appears as "9999".
    EXPECT_EQ(RangeMessage(1, 9999), "“请填入一个在1和9999之间的整数。”");
    EXPECT_EQ(TooLongMessage(15), "“请填入不多于15个的字符。”");
}

// GbkLength counts the bytes the text would take in GBK, not its UTF-8 bytes or its characters.
// Each Chinese character takes 2 bytes and ASCII takes 1, so "梯形图" is 6 (9 in UTF-8) and "A梯" is 1
// + 2 = 3.
TEST(DialogFields, GbkLengthCountsTheBytesTheFilesStore) {
    EXPECT_EQ(GbkLength(""), 0u);
    EXPECT_EQ(GbkLength("X0.0"), 4u);
    EXPECT_EQ(GbkLength("梯形图"), 6u);
    EXPECT_EQ(GbkLength("A梯"), 3u);
    EXPECT_TRUE(EncodesInGbk("梯形图 V1.2"));
    EXPECT_FALSE(EncodesInGbk("😀"));
    // Input that is not valid UTF-8 is refused as well: here "A" is followed by a lone three-byte
    // lead byte.
    EXPECT_FALSE(EncodesInGbk("A\xE6"));
    EXPECT_FALSE(EncodesInGbk("한국어"));
}

// The string alternates a name and a pattern list separated by '|', with ';' between patterns and
// "||" at the end. A name with no pattern list after it yields no filter.
TEST(DialogFields, FilterStringsSplitIntoNamedPatternLists) {
    const auto filters = ParseFilterString(
        "PLC梯图文件 (*.grp)|*.plf;*.grp|备份文件 (*.bak)|*.bak|所有文件(*.*)|*.*||");
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].name, "PLC梯图文件 (*.grp)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.plf", "*.grp"}));
    EXPECT_EQ(filters[2].patterns, (std::vector<std::string>{"*.*"}));

    EXPECT_TRUE(ParseFilterString("").empty());
    EXPECT_TRUE(ParseFilterString("||").empty());
    EXPECT_TRUE(ParseFilterString("name only").empty());
    EXPECT_EQ(ParseFilterString("a|*.a").size(), 1u);
    // The empty field after "a" ends the parse at once, so the later pair "b|*.b" is never taken.
    EXPECT_TRUE(ParseFilterString("a||b|*.b||").empty());
}

} // namespace
} // namespace velmora
