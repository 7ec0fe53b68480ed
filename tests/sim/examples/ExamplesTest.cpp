// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/examples/Examples.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velmora::testing {
namespace {

using Examples = Simulation;

// Each example's script runs on a fresh machine, loaded with its ladder and the script's own
// options.
TEST_F(Examples, EveryExampleScriptPassesOnItsLadder) {
    for (const SimExample& example : SimExamples()) {
        SCOPED_TRACE(example.name);
        const std::optional<std::string> script =
            FileBytes(std::string(VELMORA_TEST_DATA) + "/sim/" + example.name + ".sim");
        // ASSERT ends the whole test at the first unreadable script, so the later examples are not
        // run.
        ASSERT_TRUE(script) << example.name;
        ExpectPasses(example.rows, *script);
    }
}

} // namespace
} // namespace velmora::testing
