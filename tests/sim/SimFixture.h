// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/LadderCompiler.h"
#include "sim/CodeImage.h"
#include "sim/Machine.h"
#include "sim/Program.h"
#include "sim/Script.h"
#include "sim/ScriptRun.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::testing {

// A ladder picture with an empty first level before its rows and END2 after them, as most
// examples are drawn.
inline std::vector<std::string> InLevel2(std::vector<std::string> rows) {
    rows.insert(rows.begin(), ". . . . [END1] ...");
    rows.emplace_back(". . . . [END2] ...");
    return rows;
}

// The rows in the first level, then END1 and an empty second level.
inline std::vector<std::string> InLevel1(std::vector<std::string> rows) {
    rows.emplace_back(". . . . [END1] ...");
    rows.emplace_back(". . . . [END2] ...");
    return rows;
}

// The code of a ladder picture as the compiler makes it; fails the test when it does not
// convert.
inline sim::CodeImage Converted(const std::vector<std::string>& rows) {
    const auto program = Ladder(rows);
    LadderCompiler compiler;
    const ConvertResult result = compiler.Convert(*program);
    EXPECT_EQ(result, ConvertResult::Converted) << compiler.ReportLine();
    return sim::ImageFromCompiler(compiler);
}

inline sim::Program Loaded(sim::CodeImage image) {
    auto loaded = sim::Program::Load(std::move(image));
    if (const auto* error = std::get_if<sim::LoadError>(&loaded)) {
        ADD_FAILURE() << "the code does not load: " << error->Describe();
        std::abort();
    }
    return std::get<sim::Program>(std::move(loaded));
}

inline sim::Script ParsedScript(std::string_view text) {
    auto read = sim::ReadScript(text);
    if (const auto* error = std::get_if<sim::ScriptError>(&read)) {
        ADD_FAILURE() << "script line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<sim::Script>(std::move(read));
}

// A ladder on a fresh machine, run by scripts; the output of the last run is kept.
class Simulation : public ::testing::Test {
protected:
    void Load(const std::vector<std::string>& rows, sim::Options options = {}) {
        machine = std::make_unique<sim::Machine>(Loaded(Converted(rows)), options);
    }

    // Runs a script on the loaded machine, with the machine's own options.
    sim::RunResult Run(std::string_view script, sim::RunSettings settings = {}) {
        output.clear();
        return sim::RunScript(*machine, ParsedScript(script), settings,
                              [this](std::string_view text) { output += text; });
    }

    // Loads the ladder with the script's options and expects every expectation to hold.
    void ExpectPasses(const std::vector<std::string>& rows, std::string_view script) {
        const sim::Script parsed = ParsedScript(script);
        Load(rows, sim::ScriptMachineOptions(parsed, std::nullopt));
        const sim::RunResult result = Run(script, {sim::TraceMode::None, {}, false});
        EXPECT_EQ(result.failed, 0) << output;
        EXPECT_GT(result.passed, 0) << output;
        EXPECT_FALSE(result.fault) << result.fault->Describe();
    }

    // A case of an instruction family: a ladder's second level and a script that must pass.
    struct Case {
        const char* name;
        std::vector<std::string> level2;
        std::string script;
    };
    void ExpectEachPasses(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ExpectPasses(InLevel2(c.level2), c.script);
        }
    }

    std::unique_ptr<sim::Machine> machine;
    std::string output;
};

} // namespace velmora::testing
