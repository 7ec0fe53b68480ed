// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/CodeRecord.h"
#include "compiler/Diagnostics.h"
#include "compiler/LadderCompiler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora::sim {

// What the controller receives: the code records up to and including the terminator, and the
// COD data words that are placed at the COD tables' address.
struct CodeImage {
    std::vector<CodeRecord> records;
    std::vector<std::uint16_t> data;
    // The ladder cell each record came from, indexed by step; empty for a code file read alone.
    std::vector<SourceLocation> sourceMap;
};

// Why code cannot be run: the step of the offending record, its ladder cell when the code came
// from a conversion (row -1 otherwise), and what is wrong with it.
struct LoadError {
    std::size_t step = 0;
    SourceLocation at;
    std::string reason;

    // "step 0012, row 5: REASON" (the row from 1, as the editor shows it; none when unknown).
    std::string Describe() const;
};

// Reads a binary code file: records up to the terminator, then exactly the data words it
// counts. Only the file's layout is checked here; Program::Load checks the code.
std::variant<CodeImage, LoadError> ReadCodeFile(std::string_view bytes);

// Step -> ladder cell of the records of the last conversion: the compiler's own map, which the
// editor's error navigation uses as well.
std::vector<SourceLocation> MapSteps(const LadderCompiler& compiler);

// The code of the last successful conversion, with its source map.
CodeImage ImageFromCompiler(const LadderCompiler& compiler);

} // namespace velmora::sim
