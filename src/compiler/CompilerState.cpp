// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"

#include "model/ElementCatalogue.h"

#include <algorithm>

namespace velmora {

// Reserving both line vectors up front lets the instruction list grow to MaxLines without
// reallocating; Reset then sets the per-run assembly state to its start values.
CompilerPipeline::CompilerPipeline() {
    lines.reserve(MaxLines);
    lineColumns.reserve(MaxLines);
    Reset();
}

// Clears steps, records, calls, subprograms, jumps, labels, the COD data table and the DIFU
// numbers. The error list, sftCount, the instruction lines and the call chain are left as they
// are.
void CompilerPipeline::Reset() {
    end2Step = 0;
    comOpen = false;
    stepCount = 0;
    codeBuffer.fill(CodeRecord{});
    recordCount = 0;
    calls.fill(CallRecord{});
    subprograms.fill(SubprogramRecord{});
    speRecords.fill(NumberedStep{});
    jumps.fill(NumberedStep{});
    labels.fill(NumberedStep{});
    dataTable.fill(0);
    numbers.Clear(Kind::DIFU);
    callCount = 0;
    subprogramCount = 0;
    currentSubprogram = 0;
    speCount = 0;
    jumpCount = 0;
    labelCount = 0;
    dataWordCount = 0;
    codtRemaining = 0;
    nextDataAddress = FirstDataAddress;
    codtElementSize = 0;
    dataHighHalf = 0;
}

// Past MaxErrors further errors are dropped, so the first MaxErrors diagnostics are the ones kept;
// the column starts as -1, the whole row.
void CompilerPipeline::RecordError(ErrorCode code, int row) {
    if (errorCount >= MaxErrors) {
        return;
    }
    errors[errorCount] = Diagnostic{ErrorSource::Compiler, code, row, -1};
    ++errorCount;
}

const LadderRow& CompilerPipeline::GetRow(int index) const {
    // With rowCount 0 the upper bound becomes 0 rather than -1, which keeps clamp's bounds
    // ordered; Row(0) is still read, hence the precondition.
    const int last = std::max(program->rowCount - 1, 0);
    return program->Row(std::clamp(index, 0, last));
}

std::string CompilerPipeline::ReportLine() const {
    // errorCount - 1u picks the most recently recorded diagnostic.
    return errorCount == 0 ? std::string() : ::velmora::ReportLine(errors[errorCount - 1u]);
}

} // namespace velmora
