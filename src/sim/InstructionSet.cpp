// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/InstructionSet.h"

#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"
#include "model/ElementCatalogue.h"

#include <array>

namespace velmora::sim {

namespace {

struct Relay {
    int opcode;
    std::string_view mnemonic;
};

constexpr std::array<Relay, 13> Relays{{
    {op::Rd, "RD"},
    {op::RdNot, "RD.NOT"},
    {op::And, "AND"},
    {op::AndNot, "AND.NOT"},
    {op::WrtNot, "WRT.NOT"},
    {op::Wrt, "WRT"},
    {op::Or, "OR"},
    {op::OrNot, "OR.NOT"},
    {op::RdStk, "RD.STK"},
    {op::RdNotStk, "RD.NOT.STK"},
    {op::AndStk, "AND.STK"},
    {op::OrStk, "OR.STK"},
    {op::NetworkEnd, "network end"},
}};

// Every opcode's shape: the relay instructions above, the boxes from the compiler's own table of
// their records, with the element kind they are drawn as (for their condition rows and output).
std::array<InstructionShape, 256> MakeShapes() {
    std::array<InstructionShape, 256> shapes{};
    for (const Relay& relay : Relays) {
        InstructionShape& shape = shapes[static_cast<std::size_t>(relay.opcode)];
        shape.mnemonic = relay.mnemonic;
    }
    for (const op::FunctionRecords& box : op::FunctionRecordTable) {
        if (box.opcode == op::Tmrc) {
            continue; // assembled as TMR: no record carries this opcode
        }
        InstructionShape& shape = shapes[static_cast<std::size_t>(box.opcode)];
        const FunctionInfo& info = *FindFunction(box.kind);
        const ElementCode head = CellCode(box.kind, 0, 0);
        shape.mnemonic = info.mnemonic;
        shape.records = static_cast<std::uint8_t>(box.records);
        shape.conditions =
            static_cast<std::uint8_t>(LadderCompiler::NeedsCondition(head) ? info.inputRows : 0);
        shape.output = LadderCompiler::HasOutput(head);
        shape.functional = true;
    }
    return shapes;
}

} // namespace

const InstructionShape& ShapeOf(std::uint8_t opcode) {
    static const std::array<InstructionShape, 256> shapes = MakeShapes();
    return shapes[opcode];
}

bool IsBitInstruction(std::uint8_t opcode) {
    return (opcode >= op::Rd && opcode <= op::RdNotStk) || opcode == op::Set || opcode == op::Rst;
}

} // namespace velmora::sim
