#pragma once

#include "compiler/LadderCompiler.h"
#include "sim/CodeImage.h"
#include "sim/Program.h"
#include "sim/Script.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

} // namespace velmora::testing
