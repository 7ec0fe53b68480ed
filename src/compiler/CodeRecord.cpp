// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CodeRecord.h"

namespace velmora {

// The explicit shifts fix the order as low byte first whatever the host's byte order. This is the
// layout RecordAt reads back.
std::array<std::uint8_t, 8> CodeRecord::Bytes() const {
    return {opcode,
            format,
            static_cast<std::uint8_t>(step & 0xFF),
            static_cast<std::uint8_t>(step >> 8),
            static_cast<std::uint8_t>(operand & 0xFF),
            static_cast<std::uint8_t>(operand >> 8),
            letter,
            bitMask};
}

} // namespace velmora
