// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Decompiling the code of the largest ladder: disassembly, layout with its network checks, and
// the conversion of the whole ladder that proves the round trip.
#include "compiler/LadderCompiler.h"
#include "decompiler/Decompiler.h"
#include "tools/LargeLadder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace velmora;

const std::string& LargeLadderCode() {
    static const std::string code = [] {
        auto program = GenerateLargeLadder();
        LadderCompiler compiler;
        return compiler.Convert(*program) == ConvertResult::Converted ? compiler.BinaryCode()
                                                                      : std::string();
    }();
    return code;
}

void BM_DecompileLargeLadderCode(benchmark::State& state) {
    const std::string& code = LargeLadderCode();
    if (code.empty()) {
        state.SkipWithError("the generated ladder does not convert");
        return;
    }
    LadderCompiler compiler;
    for (auto _ : state) {
        auto result = Decompile(code, DecompileInput::Code, compiler);
        if (!std::holds_alternative<DecompiledLadder>(result)) {
            state.SkipWithError(std::get<DecompileRefusal>(result).Describe().c_str());
            return;
        }
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_DecompileLargeLadderCode)->Unit(benchmark::kMillisecond);

} // namespace
