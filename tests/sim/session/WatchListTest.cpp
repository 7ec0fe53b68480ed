// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/WatchList.h"

#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

using sim::WatchFormat;

// Lines that cannot be read are skipped: a format that does not fit the width, a force on a byte,
// force=2, an unknown area or extra words. A CRLF line ending is accepted. Writing gives normal
// forms, and reading that output back gives the same list.
TEST(WatchList, ReadsItsLinesAndSkipsTheOnesItCannot) {
    const std::vector<sim::WatchEntry> list = sim::ReadWatchList("X000.1 bit force=1\n"
                                                                 "R100 hex\n"
                                                                 "d10 word\r\n"
                                                                 "\n"
                                                                 "R100 bit\n"         // a byte
                                                                 "X000.1 dec\n"       // a bit
                                                                 "R100 dec force=1\n" // a byte
                                                                 "X000.2 bit force=2\n"
                                                                 "Q100 dec\n"
                                                                 "R100 dec extra words\n"
                                                                 "Y000.0 bit force=0\n");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].force, std::optional<bool>(true));
    EXPECT_EQ(list[1].format, WatchFormat::Hex);
    EXPECT_EQ(list[2].ValueAddr().bytes, 2);
    EXPECT_EQ(list[3].force, std::optional<bool>(false));
    EXPECT_EQ(sim::WriteWatchList(list),
              "X000.1 bit force=1\nR100 hex\nD010 word\nY000.0 bit force=0\n");
    EXPECT_EQ(sim::ReadWatchList(sim::WriteWatchList(list)), list);
}

// Values are formatted and parsed according to the entry's format. Hex prints upper case after 0x
// but parses lower case too. Each format's range is enforced: 256 is too big for a byte, while
// 65535 fits a word. A bit accepts neither 2, nor an empty text, nor trailing characters.
TEST(WatchList, ValuesShowAndReadBackInTheEntrysFormat) {
    const sim::WatchEntry hexByte{*sim::ParseAddr("R100"), WatchFormat::Hex, {}};
    const sim::WatchEntry word{*sim::ParseAddr("R100"), WatchFormat::Word, {}};
    const sim::WatchEntry bit{*sim::ParseAddr("X000.1"), WatchFormat::Bit, {}};
    EXPECT_EQ(sim::FormatWatchValue(hexByte, 0x1F), "0x1F");
    EXPECT_EQ(sim::FormatWatchValue(word, 4660), "4660");
    EXPECT_EQ(sim::ParseWatchValue(hexByte, "0xff"), std::optional<std::uint32_t>(255));
    EXPECT_EQ(sim::ParseWatchValue(hexByte, "256"), std::nullopt);
    EXPECT_EQ(sim::ParseWatchValue(word, "65535"), std::optional<std::uint32_t>(65535));
    EXPECT_EQ(sim::ParseWatchValue(bit, "2"), std::nullopt);
    EXPECT_EQ(sim::ParseWatchValue(bit, ""), std::nullopt);
    EXPECT_EQ(sim::ParseWatchValue(bit, "1x"), std::nullopt);
}

} // namespace
} // namespace velmora::testing
