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

// The boxes as the assembler encodes them: the element kind they are drawn as (for their
// condition rows and output) and the records their encoding makes. TMRC is assembled as TMR.
struct Box {
    int opcode;
    int kind;
    int records;
};

constexpr std::array<Box, 35> Boxes{{
    {op::End1, Kind::END1, 1}, {op::End2, Kind::END2, 1},   {op::Spe, Kind::SPE, 1},
    {op::Com, Kind::COM, 1},   {op::Come, Kind::COME, 1},   {op::Difu, Kind::DIFU, 1},
    {op::Difd, Kind::DIFD, 1}, {op::Set, Kind::SET, 1},     {op::Rst, Kind::RST, 1},
    {op::Jmpb, Kind::JMPB, 1}, {op::Call, Kind::CALL, 1},   {op::Lbl, Kind::LBL, 1},
    {op::Sp, Kind::SP, 1},     {op::Comp, Kind::COMP, 2},   {op::Coin, Kind::COIN, 2},
    {op::Tmr, Kind::TMR, 1},   {op::Ctr, Kind::CTR, 1},     {op::Movn, Kind::MOVN, 2},
    {op::Dec, Kind::DEC, 3},   {op::Cod, Kind::COD, 2},     {op::Rot, Kind::ROT, 4},
    {op::Dsch, Kind::DSCH, 4}, {op::Add, Kind::ADD, 3},     {op::Sub, Kind::SUB, 3},
    {op::Xmov, Kind::XMOV, 4}, {op::Andf, Kind::ANDF, 3},   {op::Orf, Kind::ORF, 3},
    {op::Eor, Kind::EOR, 3},   {op::Not, Kind::NOT, 2},     {op::Sft, Kind::SFT, 1},
    {op::Tmrb, Kind::TMRB, 1}, {op::Callu, Kind::CALLU, 1}, {op::Movb, Kind::MOVB, 1},
    {op::Movw, Kind::MOVW, 1}, {op::Axctl, Kind::AXCTL, 1},
}};

std::array<InstructionShape, 256> MakeShapes() {
    std::array<InstructionShape, 256> shapes{};
    for (const Relay& relay : Relays) {
        InstructionShape& shape = shapes[static_cast<std::size_t>(relay.opcode)];
        shape.mnemonic = relay.mnemonic;
    }
    for (const Box& box : Boxes) {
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
