// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/CodeRecord.h"

#include <cstddef>
#include <optional>
#include <span>

namespace velmora {

// A record that would read more of the logic stack than the records before it leave there.
struct StackUnderflow {
    std::size_t record = 0; // index of the record, which is its step
    int needed = 0;
    int held = 0;
};

// Follows the depth of the logic stack through the code records up to the terminator, without
// running them: a network end empties the stack; RD and RD.NOT push; AND, OR, their .NOT forms
// and WRT/WRT.NOT need one value; AND.STK and OR.STK need two and leave one; a functional
// instruction needs one value per condition row and leaves its output or nothing. The records of
// an instruction that takes several count as one. Records of unknown opcodes are passed over.
std::optional<StackUnderflow> FindStackUnderflow(std::span<const CodeRecord> records);

} // namespace velmora
