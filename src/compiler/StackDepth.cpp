#include "compiler/StackDepth.h"

#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"
#include "model/ElementCatalogue.h"

#include <array>

namespace velmora {

namespace {

// A functional instruction as its records show it: the element kind it was drawn as (for its
// condition rows and whether it has an output) and the records its encoding makes.
struct Function {
    int opcode;
    int kind;
    int records;
};

constexpr std::array<Function, 36> Functions = {{
    {op::End1, Kind::END1, 1}, {op::End2, Kind::END2, 1}, {op::Spe, Kind::SPE, 1},
    {op::Com, Kind::COM, 1},   {op::Come, Kind::COME, 1}, {op::Difu, Kind::DIFU, 1},
    {op::Difd, Kind::DIFD, 1}, {op::Set, Kind::SET, 1},   {op::Rst, Kind::RST, 1},
    {op::Jmpb, Kind::JMPB, 1}, {op::Call, Kind::CALL, 1}, {op::Lbl, Kind::LBL, 1},
    {op::Sp, Kind::SP, 1},     {op::Comp, Kind::COMP, 2}, {op::Coin, Kind::COIN, 2},
    {op::Tmr, Kind::TMR, 1},   {op::Ctr, Kind::CTR, 1},   {op::Movn, Kind::MOVN, 2},
    {op::Dec, Kind::DEC, 3},   {op::Cod, Kind::COD, 2},   {op::Rot, Kind::ROT, 4},
    {op::Dsch, Kind::DSCH, 4}, {op::Add, Kind::ADD, 3},   {op::Sub, Kind::SUB, 3},
    {op::Xmov, Kind::XMOV, 4}, {op::Andf, Kind::ANDF, 3}, {op::Orf, Kind::ORF, 3},
    {op::Eor, Kind::EOR, 3},   {op::Not, Kind::NOT, 2},   {op::Sft, Kind::SFT, 1},
    {op::Tmrb, Kind::TMRB, 1}, {op::Tmrc, Kind::TMRC, 1}, {op::Callu, Kind::CALLU, 1},
    {op::Movb, Kind::MOVB, 1}, {op::Movw, Kind::MOVW, 1}, {op::Axctl, Kind::AXCTL, 1},
}};

const Function* FunctionOf(int opcode) {
    for (const Function& f : Functions) {
        if (f.opcode == opcode) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace

std::optional<StackUnderflow> FindStackUnderflow(std::span<const CodeRecord> records) {
    int depth = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = i;
        const int opcode = records[i].opcode;
        if (opcode == op::Terminator) {
            break;
        }
        int needed = 0;
        int after = depth;
        switch (opcode) {
        case op::NetworkEnd:
            depth = 0;
            continue;
        case op::Rd:
        case op::RdNot:
        case op::RdStk:
        case op::RdNotStk:
            ++depth;
            continue;
        case op::And:
        case op::AndNot:
        case op::Or:
        case op::OrNot:
        case op::Wrt:
        case op::WrtNot:
            needed = 1;
            break;
        case op::AndStk:
        case op::OrStk:
            needed = 2;
            after = depth - 1;
            break;
        default: {
            const Function* function = FunctionOf(opcode);
            if (!function) {
                continue;
            }
            const ElementCode head = CellCode(function->kind, 0, 0);
            int inputs = 0;
            GetBoxInputs(head, inputs);
            needed = LadderCompiler::NeedsCondition(head) ? inputs : 0;
            after = LadderCompiler::HasOutput(head) ? 1 : 0;
            // The other records of the instruction carry its operands, not more of it.
            i += static_cast<std::size_t>(function->records - 1);
            break;
        }
        }
        if (depth < needed) {
            return StackUnderflow{at, needed, depth};
        }
        depth = after;
    }
    return std::nullopt;
}

} // namespace velmora
