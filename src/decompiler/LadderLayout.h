// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "decompiler/Disassembler.h"
#include "decompiler/Refusal.h"
#include "model/LadderProgram.h"

#include <memory>
#include <span>
#include <variant>

namespace velmora {

class LadderCompiler;

// Lays out an instruction list as a ladder drawn the way the editor draws it: networks found from
// the instruction stream (a network's outputs end it), contacts, lines and vertical links in
// columns 0 to 6, coils in column 7, boxes with their condition rows and parameters, data tables
// under COD, and the editor's empty last row. Where the logic spans several rows, candidate
// layouts are converted one network at a time with the compiler and the first whose instruction
// list matches is kept, the most compact first. A refusal names the line's origin (a step of
// the code or a line of the text, as origin says).
std::variant<std::unique_ptr<LadderProgram>, DecompileRefusal>
LayOutLadder(std::span<const InstructionLine> lines, DecompileRefusal::Place origin,
             LadderCompiler& compiler);

// An instruction-list line as the assembler reads it: blanks collapsed, upper case, no blanks at
// either end.
std::string NormaliseLine(std::string_view line);

} // namespace velmora
