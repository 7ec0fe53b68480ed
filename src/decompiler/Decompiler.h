// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "decompiler/Disassembler.h"
#include "decompiler/Refusal.h"
#include "model/LadderInfo.h"
#include "model/LadderProgram.h"

#include <ctime>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

namespace velmora {

class LadderCompiler;

// A ladder made from controller code, proven by converting it again.
struct DecompiledLadder {
    std::unique_ptr<LadderProgram> program;
    LadderInfo info; // modifier "velmora", the date of the decompilation
    std::vector<InstructionLine> lines;
    // The code the ladder converts to: the code file itself, or the list as the assembler makes it.
    std::string code;
};

enum class DecompileInput { Code, InstructionList };

// Instruction lists are text of at most 6000 lines; a larger file is a mistake, not read.
inline constexpr std::size_t MaxInstructionListBytes = 1 << 20;

// Turns a binary code file or an instruction-list text (as the list command prints it or as the
// instruction-list file carries it) into an editable ladder. The ladder is converted once at the
// end: from code, it must give the identical code file; from a list, the code the assembler makes
// of that list. Anything else is refused with where and why; the compiler is left holding the
// last conversion.
std::variant<DecompiledLadder, DecompileRefusal> Decompile(std::string_view bytes,
                                                           DecompileInput input,
                                                           LadderCompiler& compiler,
                                                           std::time_t now = std::time(nullptr));

// The step of the first code record where two binary codes differ (the shorter one's end where
// one begins the other).
std::size_t FirstDifference(std::string_view made, std::string_view wanted);

// The lines of an instruction-list text, numbered from 1; CR LF or LF line ends.
std::vector<InstructionLine> SplitInstructionText(std::string_view text);

} // namespace velmora
