// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Code records and instruction lists, random and half-formed, through the disassembler and the
// layout: each input gives either a refusal with a reason or a ladder whose conversion matches
// the input's code, never a crash or a ladder that converts differently.

#include "FuzzInput.h"
#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"
#include "decompiler/Decompiler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace velmora;
using namespace velmora::fuzzing;

// Mnemonics the instruction lists are built from; List picks one per line by a byte modulo 24.
constexpr std::array<const char*, 24> Mnemonics = {
    "RD",  "RD.NOT",  "AND",  "AND.NOT", "OR",   "OR.NOT", "AND.STK", "OR.STK",
    "WRT", "WRT.NOT", "END1", "END2",    "TMR",  "SET",    "COD",     "CODT",
    "ADD", "CTR",     "SP",   "SPE",     "JMPB", "LBL",    "COM",     "COME"};
// Operands mix bit addresses, plain numbers, word addresses and a mnemonic, so many lines do not
// fit their instruction.
constexpr std::array<const char*, 12> Operands = {"X000.0", "X000.1", "Y000.0", "Y000.1",
                                                  "R100.0", "0001",   "0002",   "D010",
                                                  "R300",   "00001",  "K006.0", "RD"};

// Records of opcodes the assembler makes, numbered as it numbers them, with random operands.
std::string Records(Bytes& in) {
    // Each record is eight bytes: opcode, format, step low and high, operand low and high, a free
    // byte and a mask with exactly one bit set.
    std::string bytes;
    std::uint16_t step = 0;
    // At most 200 records, so the step number stays small, yet both of its bytes are written.
    while (!in.Empty() && step < 200) {
        std::uint8_t opcode = in.Next();
        // With the high bit set, the opcode comes from FunctionRecordTable at the byte's value
        // modulo the table size; otherwise it is one of 0 to 22.
        if (opcode & 0x80) {
            opcode = static_cast<std::uint8_t>(
                op::FunctionRecordTable[opcode % op::FunctionRecordTable.size()].opcode);
        } else {
            opcode = static_cast<std::uint8_t>(opcode % 23);
        }
        const std::uint8_t format = in.Next() % 6;
        // The operand always has bit 15 set; the first byte is shifted left by 4 and ORed with the
        // second, so the two may overlap in bits 4 to 7.
        const std::uint16_t operand =
            static_cast<std::uint16_t>(0x8000 | in.Next() << 4 | in.Next());
        for (const int b : {int(opcode), int(format), step & 0xFF, step >> 8, operand & 0xFF,
                            operand >> 8, int(in.Next()), int(1u << (in.Next() % 8))}) {
            bytes.push_back(static_cast<char>(b));
        }
        ++step;
    }
    // An eight-byte trailer starting with two 0xFE bytes and a count of 0 to 3 words, followed by
    // that many 16-bit words of 0x11 bytes.
    const int words = in.Next() % 4;
    for (const int b : {0xFE, 0xFE, words, 0, 0, 0, 0, 0}) {
        bytes.push_back(static_cast<char>(b));
    }
    bytes.append(static_cast<std::size_t>(2 * words), '\x11');
    return bytes;
}

// Lines of known mnemonics and operands.
std::string List(Bytes& in) {
    std::string text;
    while (!in.Empty()) {
        const std::uint8_t b = in.Next();
        text += Mnemonics[b % Mnemonics.size()];
        // The byte also sets the operand count: (b >> 5) % 5 gives 0 to 4. For b = 0xA3 the line
        // is "SPE" with no operands, ended by "\r\n" because the high bit is set.
        for (int i = 0; i < (b >> 5) % 5; ++i) {
            text += ' ';
            text += Operands[in.Next() % Operands.size()];
        }
        text += (b & 0x80) ? "\r\n" : "\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static LadderCompiler compiler;
    static LadderCompiler again;
    Bytes in(data, size);
    // The first byte picks the mode: raw code, raw list, generated records, or generated list.
    const std::uint8_t mode = in.Next();
    std::string input;
    DecompileInput kind = DecompileInput::Code;
    switch (mode % 4) {
    case 0:
    case 1:
        // The bytes after the first as they stand.
        if (size > 0) {
            input.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
        }
        kind = mode % 4 == 0 ? DecompileInput::Code : DecompileInput::InstructionList;
        break;
    case 2:
        input = Records(in);
        break;
    default:
        input = List(in);
        kind = DecompileInput::InstructionList;
        break;
    }
    auto result = Decompile(input, kind, compiler);
    if (const auto* refusal = std::get_if<DecompileRefusal>(&result)) {
        if (refusal->reason.empty()) {
            Fail("a refusal without a reason");
        }
        return 0;
    }
    DecompiledLadder& ladder = std::get<DecompiledLadder>(result);
    if (ladder.program->rowCount < 1 || ladder.program->rowCount > LadderProgram::MaxRows) {
        Fail("a ladder without rows or beyond the row limit");
    }
    // Every ladder that is not refused must convert again.
    if (again.Convert(*ladder.program) != ConvertResult::Converted) {
        Fail("a decompiled ladder that does not convert");
    }
    // Only code input must come back byte for byte; an instruction list may be written differently
    // and still be accepted.
    if (kind == DecompileInput::Code && again.BinaryCode() != input) {
        Fail("a decompiled ladder that converts to other code");
    }
    return 0;
}
