// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/StackDepth.h"

#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"
#include "model/ElementCatalogue.h"

#include <array>

namespace velmora {

namespace {

// A functional instruction as its records show it: the element kind it was drawn as (for its
// condition rows and whether it has an output) and the records its encoding makes.
const op::FunctionRecords* FunctionOf(int opcode) {
    for (const op::FunctionRecords& f : op::FunctionRecordTable) {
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
            const op::FunctionRecords* function = FunctionOf(opcode);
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
