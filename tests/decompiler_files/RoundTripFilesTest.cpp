// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The round trip code -> ladder -> code over every ladder file the project carries and the
// generated largest ladder.

#include "support/RoundTrip.h"

#include "document/LadderFile.h"
#include "tools/LargeLadder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line endings untranslated, so the parser sees exactly the bytes on disk.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Collects every .plf and .grp file under both roots; the extension check is case-sensitive.
std::vector<fs::path> LadderFiles() {
    std::vector<fs::path> files;
    for (const char* root : {VELMORA_EXAMPLES, VELMORA_TEST_DATA}) {
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".plf" || ext == ".grp") {
                files.push_back(entry.path());
            }
        }
    }
    // Sorting fixes the order of the parameters, so each file keeps the same index and test name
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

class RoundTripFile : public ::testing::TestWithParam<fs::path> {};

TEST_P(RoundTripFile, CodeFileComesBackIdentical) {
    auto program = std::make_unique<LadderProgram>();
    LadderInfo info;
    const fs::path& path = GetParam();
    // The parse result must be false for the test to go on; a true result stops it at once.
    ASSERT_FALSE(ParseLadder(ReadBytes(path), LayoutForFileName(path.string()), *program, info));
    LadderCompiler compiler;
    // The round trip starts from the converted code, so a file that fails conversion has nothing
    // to compare and is skipped rather than failed.
    if (compiler.Convert(*program) != ConvertResult::Converted) {
        GTEST_SKIP() << path << " does not convert (a test of a conversion error)";
    }
    EXPECT_EQ(testing::RoundTripProblem(*program), "") << path;
}

INSTANTIATE_TEST_SUITE_P(EveryLadderFile, RoundTripFile, ::testing::ValuesIn(LadderFiles()),
                         [](const auto& param) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character of the stem becomes '_'.
                             std::string name = param.param.stem().string();
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             // The index suffix keeps names unique when two directories hold files
                             // with the same stem.
                             return name + "_" + std::to_string(param.index);
                         });

TEST(RoundTripLargeLadder, CodeFileComesBackIdentical) {
    // The generated ladder covers the largest case, which no carried file need reach.
    auto program = GenerateLargeLadder();
    EXPECT_EQ(testing::RoundTripProblem(*program), "");
}

} // namespace
} // namespace velmora
