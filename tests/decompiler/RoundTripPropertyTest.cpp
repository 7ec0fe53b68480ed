// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random ladders in the editor's stored forms come back from their code file as ladders that
// convert to the identical code file.

#include "RandomLadders.h"
#include "support/RoundTrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace velmora {
namespace {

constexpr unsigned Seeds = 5000;

// Ladders whose vertical links lead into rows that hold nothing the links join, drawn so that the
// compiler reads a series inside a lower branch as a segment of its own: their logic has no
// layout among those tried, and the decompiler says so rather than give a ladder that converts
// differently.
constexpr std::array<unsigned, 1> UnplacedSeeds{4291};
// More of them, beyond the seeds the round trip runs.
constexpr std::array<unsigned, 3> FurtherUnplacedSeeds{8738, 13194, 16469};

TEST(RoundTripProperty, RandomLaddersComeBackAsTheirCodeFile) {
    unsigned converted = 0;
    unsigned matched = 0;
    for (unsigned seed = 0; seed < Seeds; ++seed) {
        auto ladder = testing::RandomLadder(seed).Make();
        LadderCompiler compiler;
        if (compiler.Convert(*ladder) != ConvertResult::Converted) {
            continue;
        }
        ++converted;
        const std::string problem = testing::RoundTripProblem(*ladder);
        const bool exception =
            std::find(UnplacedSeeds.begin(), UnplacedSeeds.end(), seed) != UnplacedSeeds.end();
        if (problem.empty()) {
            ++matched;
            EXPECT_FALSE(exception) << "seed " << seed << " now comes back: take it off the list";
        } else if (!exception) {
            ADD_FAILURE() << "seed " << seed << ": " << problem;
        }
    }
    // The generator makes ladders that convert; a run that made few would prove little.
    EXPECT_GT(converted, Seeds * 9 / 10);
    std::printf("%u of %u random ladders converted; %u came back identical\n", converted, Seeds,
                matched);
}

TEST(RoundTripProperty, LaddersWithoutALayoutAreRefusedAtTheirNetwork) {
    std::vector<unsigned> seeds(UnplacedSeeds.begin(), UnplacedSeeds.end());
    seeds.insert(seeds.end(), FurtherUnplacedSeeds.begin(), FurtherUnplacedSeeds.end());
    for (const unsigned seed : seeds) {
        auto ladder = testing::RandomLadder(seed).Make();
        LadderCompiler compiler;
        ASSERT_EQ(compiler.Convert(*ladder), ConvertResult::Converted) << seed;
        auto result = Decompile(compiler.BinaryCode(), DecompileInput::Code, compiler);
        ASSERT_TRUE(std::holds_alternative<DecompileRefusal>(result)) << seed;
        const DecompileRefusal& refusal = std::get<DecompileRefusal>(result);
        EXPECT_EQ(refusal.place, DecompileRefusal::Place::Step);
        EXPECT_EQ(refusal.reason, "no layout found") << seed;
    }
}

} // namespace
} // namespace velmora
