// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Assembles arbitrary instruction lists (one line per input line) and writes both output files,
// checking the capacities the assembler must keep whatever the lines hold.
#include "compiler/CompilerPipeline.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The program and pipeline live across inputs, so each call first resets the row count, the
    // listed lines and the error count.
    static auto program = std::make_unique<velmora::LadderProgram>();
    static auto compiler = std::make_unique<velmora::CompilerPipeline>();
    program->rowCount = 1;
    compiler->program = program.get();
    compiler->ClearLines();
    compiler->errorCount = 0;

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    // Because start may equal the size, a trailing newline yields a last empty line: "a\nb\n"
    // gives "a", "b" and "". Reading stops once MaxLines lines are held.
    while (start <= input.size() && compiler->lines.size() < velmora::LadderCompiler::MaxLines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) {
            end = input.size();
        }
        compiler->lines.emplace_back(input.substr(start, end - start));
        start = end + 1;
    }

    const int result = compiler->Assemble();
    if (result < -1 || result > 1 || compiler->recordCount > velmora::LadderCompiler::MaxRecords ||
        compiler->dataWordCount > velmora::LadderCompiler::MaxDataWords ||
        compiler->callChainDepth > velmora::CompilerPipeline::MaxCallChain) {
        std::abort();
    }
    std::string text;
    std::string code;
    compiler->WriteInstructionText(text);
    compiler->WriteBinaryCode(code);
    // On clean success the code file holds 8 bytes per record plus twice the last record's step: 3
    // records with a last step of 10 make 44 bytes.
    if (result == 1 && compiler->errorCount == 0 &&
        code.size() != 8u * compiler->recordCount +
                           2u * compiler->codeBuffer[compiler->recordCount - 1u].step) {
        std::abort();
    }
    return 0;
}
