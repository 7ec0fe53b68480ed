// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/RecentFileList.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(RecentFileList, NewestFirstWithoutDuplicatesAndAtMostFour) {
    RecentFileList list;
    // After a, b and c, the list is c, b, a. Adding a again moves it to the front: a, c, b. Then d
    // and e push b out, giving e, d, a, c. The empty path is ignored.
    for (const char* path : {"a", "b", "c", "a", "d", "e", ""}) {
        list.Add(path);
    }
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"e", "d", "a", "c"}));
    // Remove(1) drops "d"; the out-of-range Remove(9) changes nothing.
    list.Remove(1);
    list.Remove(9);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"e", "a", "c"}));
}

TEST(RecentFileList, RoundTripsThroughTheProfileAndClearsEmptySlots) {
    // Slot File1 is left empty, and File3 repeats File2, so Load skips both the gap and the
    // duplicate.
    MemoryProfile profile;
    profile.SetString("Recent File List", "File2", "/x/two.plf");
    profile.SetString("Recent File List", "File3", "/x/two.plf");
    profile.SetString("Recent File List", "File4", "/x/four.grp");
    RecentFileList list;
    list.Load(profile);
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"/x/two.plf", "/x/four.grp"}));

    // Save renumbers from File1 and clears the keys it no longer fills, so File3 and File4 fall
    // back to the default.
    list.Save(profile);
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/x/two.plf");
    EXPECT_EQ(profile.GetString("Recent File List", "File2"), "/x/four.grp");
    EXPECT_EQ(profile.GetString("Recent File List", "File3", "none"), "none");
    EXPECT_EQ(profile.GetString("Recent File List", "File4", "none"), "none");

    RecentFileList again;
    again.Load(profile);
    EXPECT_EQ(again.Entries(), list.Entries());
}

} // namespace
} // namespace velmora
