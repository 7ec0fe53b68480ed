// Random ladders in the editor's stored forms come back from their code file as ladders that
// convert to the identical code file.

#include "RandomLadders.h"
#include "support/RoundTrip.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

constexpr unsigned Seeds = 3000;

TEST(RoundTripProperty, RandomLaddersComeBackAsTheirCodeFile) {
    unsigned converted = 0;
    unsigned matched = 0;
    for (unsigned seed = 0; seed < Seeds; ++seed) {
        testing::RandomLadder random(seed);
        auto ladder = random.Make();
        LadderCompiler compiler;
        if (compiler.Convert(*ladder) != ConvertResult::Converted) {
            continue;
        }
        ++converted;
        const std::string problem = testing::RoundTripProblem(*ladder);
        if (problem.empty()) {
            ++matched;
        } else {
            ADD_FAILURE() << "seed " << seed << ": " << problem;
        }
    }
    // The generator makes ladders that convert; a run that made few would prove little.
    EXPECT_GT(converted, Seeds * 9 / 10);
    std::printf("%u of %u random ladders converted; %u came back identical\n", converted, Seeds,
                matched);
}

} // namespace
} // namespace velmora
