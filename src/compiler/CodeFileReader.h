// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/CodeRecord.h"
#include "compiler/LadderCompiler.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

// The two parts of a binary code file: the records up to and including the terminator, and the
// COD data words the terminator counts.
struct CodeFileContents {
    std::vector<CodeRecord> records;
    std::vector<std::uint16_t> data;
};

// Why bytes are not a readable code file: the step of the record at fault and the reason.
struct CodeFileProblem {
    std::size_t step = 0;
    std::string reason;
};

// The largest code file the controller takes: a full code buffer, the terminator included, and
// a full data area. Readers of code files stop there.
inline constexpr std::size_t MaxCodeFileBytes =
    8 * LadderCompiler::MaxRecords + 2 * LadderCompiler::MaxDataWords;

// Reads the layout of a binary code file: records up to the terminator (at most MaxRecords with
// it), then exactly the data words it counts (at most MaxDataWords). Nothing about the code
// itself is checked.
std::variant<CodeFileContents, CodeFileProblem> ReadCodeRecords(std::string_view bytes);

// Whether the assembler ever makes a record with this opcode (network ends included, the
// terminator not).
bool IsAssembledOpcode(std::uint8_t opcode);

// The first record before the terminator whose step field is not its index or whose opcode the
// assembler never makes; nothing when every record reads as the assembler would have made it.
std::optional<CodeFileProblem> FindUnreadableRecord(std::span<const CodeRecord> records);

} // namespace velmora
