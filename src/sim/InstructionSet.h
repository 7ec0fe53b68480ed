// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>

namespace velmora::sim {

// What the simulator needs to know of an opcode before it runs one: how many records the
// assembler makes for it, how many condition values it takes from the logic stack and whether
// it pushes an output.
struct InstructionShape {
    std::string_view mnemonic; // empty for an opcode the assembler never emits
    std::uint8_t records = 1;
    std::uint8_t conditions = 0;
    bool output = false;
    bool functional = false; // a box: pops its conditions and clears what lies beneath them
};

const InstructionShape& ShapeOf(std::uint8_t opcode);

// Whether the assembler ever emits the opcode (the network end included, the terminator not).
inline bool IsEmitted(std::uint8_t opcode) { return !ShapeOf(opcode).mnemonic.empty(); }

// The relay instructions whose record holds one bit address.
bool IsBitInstruction(std::uint8_t opcode);

} // namespace velmora::sim
