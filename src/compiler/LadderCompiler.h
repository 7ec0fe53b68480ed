// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/CodeRecord.h"
#include "compiler/Diagnostics.h"
#include "compiler/NumberRegistry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora {

class CompilerPipeline;
class LadderProgram;

enum class ConvertResult {
    Converted,
    CheckFailed,   // the pre-conversion checks refused the ladder
    ConvertFailed, // translation or assembly failed
};

// Converts a ladder into the controller's instruction list and code records. Every call starts
// from a clean state; the results of the last call stay readable until the next.
class LadderCompiler {
public:
    static constexpr int MaxLines = 6000;
    static constexpr int MaxRecords = 4699;
    static constexpr int MaxDataWords = 256;
    static constexpr int MaxErrors = 100;

    LadderCompiler();
    ~LadderCompiler();
    LadderCompiler(const LadderCompiler&) = delete;
    LadderCompiler& operator=(const LadderCompiler&) = delete;

    // Checks, translates and assembles the ladder. On success the ladder's last step and first
    // level's end are updated, and the checks store each numbered box's number in its cell.
    ConvertResult Convert(LadderProgram& program);
    // The pre-conversion checks alone, as loading and a new ladder run them: they rebuild the
    // number registries. False when the ladder would not convert (Diagnostics() says why).
    bool PreCheck(LadderProgram& program);
    // Assembles an instruction list that no ladder made, as read from a file: the lines need no
    // row suffix. The results read as after a conversion; true when the lines assembled.
    bool AssembleLines(std::span<const std::string> lines);

    // The instruction list, each line with its row suffix (see RowSuffix).
    const std::vector<std::string>& Lines() const;
    // For each line of Lines(), the step of the first code record it made; -1 for a line that
    // made none or that assembly did not reach.
    std::span<const int> LineSteps() const;
    // The code records, the terminator last after a successful run.
    std::span<const CodeRecord> Records() const;
    // The COD data words the terminator counts.
    std::span<const std::int16_t> DataWords() const;
    // The ladder cell each code record came from, indexed like Records() (step = index).
    std::span<const SourceLocation> SourceMap() const;
    // Everything the last call found, in the order found; at most MaxErrors.
    std::span<const Diagnostic> Diagnostics() const;
    std::optional<Diagnostic> LastError() const;
    // The output-pane line of the last error; empty without one.
    std::string ReportLine() const;

    // The instruction-list text file: every line without its row number, ended by CR LF.
    std::string InstructionText() const;
    // The binary code file: the records, then the data words.
    std::string BinaryCode() const;

    // The numbers claimed by the ladder's counters, timers, labels, subprograms and DIFU/DIFD
    // boxes, which the editor keeps up to date between conversions.
    NumberRegistry& Numbers();
    const NumberRegistry& Numbers() const;

    // Questions the editor asks about an exact element code: a code with a row or column offset
    // takes conditions and drives no coil.
    static bool NeedsCondition(int kind);
    static bool HasOutput(int kind);

private:
    std::unique_ptr<CompilerPipeline> pipeline;
};

// ASCII letters to upper case, in place; other bytes (GBK text among them) stay.
void ToUpperInPlace(std::string& text);

} // namespace velmora
