// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/LadderCompiler.h"

#include "compiler/CompilerPipeline.h"

#include <algorithm>

namespace velmora {

LadderCompiler::LadderCompiler() : pipeline(std::make_unique<CompilerPipeline>()) {}

LadderCompiler::~LadderCompiler() = default;

ConvertResult LadderCompiler::Convert(LadderProgram& program) {
    // Nothing of an earlier run may pass for this one's, even when the checks stop it early.
    pipeline->recordCount = 0;
    pipeline->ClearLines();
    pipeline->program = &program;
    pipeline->errorCount = 0;
    const int result = pipeline->Convert();
    // A run stopped before assembly still gives every line its entry.
    pipeline->lineSteps.resize(pipeline->lines.size(), -1);
    if (result > 0) {
        return ConvertResult::Converted;
    }
    return result < 0 ? ConvertResult::CheckFailed : ConvertResult::ConvertFailed;
}

bool LadderCompiler::PreCheck(LadderProgram& program) {
    pipeline->program = &program;
    pipeline->errorCount = 0;
    return pipeline->PreCheck();
}

bool LadderCompiler::AssembleLines(std::span<const std::string> lines) {
    // The assembler notes the end of the first level in a ladder; this one stands in for it.
    static thread_local LadderProgram scratch;
    pipeline->recordCount = 0;
    pipeline->ClearLines();
    pipeline->lines.assign(lines.begin(), lines.end());
    pipeline->lineColumns.assign(lines.size(), -1);
    pipeline->program = &scratch;
    pipeline->errorCount = 0;
    pipeline->Assemble();
    pipeline->lineSteps.resize(pipeline->lines.size(), -1);
    return pipeline->errorCount == 0;
}

const std::vector<std::string>& LadderCompiler::Lines() const { return pipeline->lines; }

std::span<const int> LadderCompiler::LineSteps() const { return pipeline->lineSteps; }

std::span<const CodeRecord> LadderCompiler::Records() const {
    return {pipeline->codeBuffer.data(), pipeline->recordCount};
}

std::span<const std::int16_t> LadderCompiler::DataWords() const {
    if (pipeline->recordCount == 0) {
        return {};
    }
    // The terminator's step counts the words; after a failed run the last record may be any
    // record, so the count never reaches past the table.
    const std::size_t words =
        std::min<std::size_t>(pipeline->codeBuffer[pipeline->recordCount - 1u].step, MaxDataWords);
    return {pipeline->dataTable.data(), words};
}

std::span<const SourceLocation> LadderCompiler::SourceMap() const {
    return {pipeline->sourceMap.data(), pipeline->recordCount};
}

std::span<const Diagnostic> LadderCompiler::Diagnostics() const {
    return {pipeline->errors.data(), pipeline->errorCount};
}

std::optional<Diagnostic> LadderCompiler::LastError() const {
    if (pipeline->errorCount == 0) {
        return std::nullopt;
    }
    return pipeline->errors[pipeline->errorCount - 1u];
}

std::string LadderCompiler::ReportLine() const { return pipeline->ReportLine(); }

std::string LadderCompiler::InstructionText() const {
    std::string text;
    pipeline->WriteInstructionText(text);
    return text;
}

std::string LadderCompiler::BinaryCode() const {
    std::string code;
    pipeline->WriteBinaryCode(code);
    return code;
}

NumberRegistry& LadderCompiler::Numbers() { return pipeline->numbers; }

const NumberRegistry& LadderCompiler::Numbers() const { return pipeline->numbers; }

} // namespace velmora
