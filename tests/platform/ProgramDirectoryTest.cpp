// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ProgramDirectory.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

using testing::PutFile;
using testing::TempFolder;

// An installation tree: PREFIX/bin for the program, PREFIX/share/velmora for its data.
struct Installation {
    // Members start in declaration order, so prefix exists before bin and data are built from it.
    TempFolder prefix;
    std::string bin = prefix.File("bin");
    std::string data = prefix.File("share/velmora");

    // mkdir makes one level at a time, so share is created before share/velmora.
    Installation() {
        EXPECT_EQ(::mkdir(bin.c_str(), 0700), 0);
        EXPECT_EQ(::mkdir(prefix.File("share").c_str(), 0700), 0);
        EXPECT_EQ(::mkdir(data.c_str(), 0700), 0);
    }
};

TEST(FindProgramFile, BesideTheProgramFirstThenTheInstalledDataFolder) {
    // Kind says what to place at each of the two candidate paths.
    enum class Kind { None, File, Folder, Link, BrokenLink };
    struct Case {
        const char* what;
        Kind beside;
        Kind installed;
        const char* expected; // "bin", "data" or "" for not found
    };
    const Case cases[] = {
        {"only beside (build tree, copied folder)", Kind::File, Kind::None, "bin"},
        {"only installed", Kind::None, Kind::File, "data"},
        {"both: beside wins", Kind::File, Kind::File, "bin"},
        {"a folder of that name beside is passed over", Kind::Folder, Kind::File, "data"},
        {"a link to a file counts", Kind::Link, Kind::File, "bin"},
        {"a broken link is passed over", Kind::BrokenLink, Kind::File, "data"},
        {"neither", Kind::None, Kind::None, ""},
        {"only folders", Kind::Folder, Kind::Folder, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh tree, so files from one case cannot affect another.
        Installation tree;
        const std::string target = tree.prefix.File("target");
        // target is a real file that the Link kind points to.
        PutFile(target, "linked");
        auto make = [&](const std::string& path, Kind kind) {
            switch (kind) {
            case Kind::None:
                break;
            case Kind::File:
                PutFile(path, "data");
                break;
            case Kind::Folder:
                // An ASSERT inside the lambda returns from the lambda only, not from the whole
                // test body.
                ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
                break;
            case Kind::Link:
                ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
                break;
            case Kind::BrokenLink:
                // The relative target "missing" names nothing in the bin folder, so the link
                // dangles.
                ASSERT_EQ(::symlink("missing", path.c_str()), 0);
                break;
            }
        };
        make(tree.bin + "/PBitCh01.MEA", c.beside);
        make(tree.data + "/PBitCh01.MEA", c.installed);
        // FindProgramFile returns the full path it found, or an empty string when neither place
        // holds a regular file (links followed).
        const std::string found = FindProgramFile(tree.bin, "PBitCh01.MEA");
        const std::string expected = std::string(c.expected) == "bin" ? tree.bin + "/PBitCh01.MEA"
                                     : std::string(c.expected) == "data"
                                         ? tree.bin + "/../share/velmora/PBitCh01.MEA"
                                         : "";
        EXPECT_EQ(found, expected);
        // With a trailing slash on the folder the same file is found.
        EXPECT_EQ(FindProgramFile(tree.bin + "/", "PBitCh01.MEA"), expected);
    }
}

TEST(FindProgramFile, UnknownProgramFolderFindsNothing) {
    // An empty folder must not turn into the root or the working folder.
    EXPECT_EQ(FindProgramFile("", "PBitCh01.MEA"), "");
}

} // namespace
} // namespace velmora
