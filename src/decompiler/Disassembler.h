// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/CodeFileReader.h"
#include "decompiler/Refusal.h"

#include <string>
#include <variant>
#include <vector>

namespace velmora {

// One instruction-list line as the compiler writes it (without the row suffix), and where it
// came from: the step of its first code record, or its line number in a text.
struct InstructionLine {
    std::string text;
    int origin = 0;
};

// Turns code records back into the instruction list that assembles to them: mnemonics from the
// opcodes, operands in the editor's stored forms, COD tables as CODT lines from the data words,
// CALL, CALLU and JMPB as the numbers of their targets. Network ends make no line. Only the
// layout of the records is relied on; addresses and stack shapes the controller would refuse
// are written all the same.
std::variant<std::vector<InstructionLine>, DecompileRefusal>
Disassemble(const CodeFileContents& code);

// The parts of the editor's operand forms the disassembler writes, for an address word with its
// letter code (0 when the record carries none) and bit mask (0 for a byte address). Empty when
// the word names no address.
std::string AddressText(std::uint16_t word, std::uint8_t letter, std::uint8_t bitMask);

} // namespace velmora
