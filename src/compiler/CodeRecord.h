// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

namespace velmora {

// One assembled record, 8 bytes little-endian in the code file. Bytes 4-7 also serve as one
// 32-bit constant, byte 4 as a small number and bytes 6-7 as a second word, by instruction.
struct CodeRecord {
    std::uint8_t opcode = 0;
    std::uint8_t format = 0;
    std::uint16_t step = 0;
    std::uint16_t operand = 0;
    std::uint8_t letter = 0;
    std::uint8_t bitMask = 0;

    std::uint32_t Constant() const {
        return static_cast<std::uint32_t>(operand) | (static_cast<std::uint32_t>(letter) << 16) |
               (static_cast<std::uint32_t>(bitMask) << 24);
    }
    void SetConstant(std::uint32_t value) {
        operand = static_cast<std::uint16_t>(value & 0xFFFF);
        letter = static_cast<std::uint8_t>((value >> 16) & 0xFF);
        bitMask = static_cast<std::uint8_t>(value >> 24);
    }
    std::uint16_t SecondWord() const {
        return static_cast<std::uint16_t>(letter | (static_cast<std::uint16_t>(bitMask) << 8));
    }
    void SetSecondWord(std::uint16_t value) {
        letter = static_cast<std::uint8_t>(value & 0xFF);
        bitMask = static_cast<std::uint8_t>(value >> 8);
    }

    // The record's eight bytes as the code file carries them, on any host.
    std::array<std::uint8_t, 8> Bytes() const;

    bool operator==(const CodeRecord&) const = default;
};

} // namespace velmora
