// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/LadderCompiler.h"
#include "decompiler/Decompiler.h"
#include "model/LadderProgram.h"

#include <string>
#include <variant>

namespace velmora::testing {

// Converts the ladder, decompiles its code file and converts the result again. Empty when the
// second code file is the first byte for byte; otherwise what went wrong. The ladder must
// convert.
inline std::string RoundTripProblem(LadderProgram& ladder) {
    LadderCompiler compiler;
    if (compiler.Convert(ladder) != ConvertResult::Converted) {
        return "the ladder itself does not convert: " + compiler.ReportLine();
    }
    const std::string code = compiler.BinaryCode();
    auto result = Decompile(code, DecompileInput::Code, compiler);
    if (auto* refusal = std::get_if<DecompileRefusal>(&result)) {
        return "refused: " + refusal->Describe();
    }
    DecompiledLadder& decompiled = std::get<DecompiledLadder>(result);
    LadderCompiler again;
    if (again.Convert(*decompiled.program) != ConvertResult::Converted) {
        return "the decompiled ladder does not convert";
    }
    if (again.BinaryCode() != code) {
        return "the decompiled ladder converts to other code";
    }
    return {};
}

} // namespace velmora::testing
