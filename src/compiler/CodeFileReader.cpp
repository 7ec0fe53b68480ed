// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CodeFileReader.h"

#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::size_t RecordBytes = 8;

// Fields are read little-endian. The caller must ensure that offset + 8 does not pass the end of
// bytes.
CodeRecord RecordAt(std::string_view bytes, std::size_t offset) {
    const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[offset + i]); };
    CodeRecord record;
    record.opcode = b(0);
    record.format = b(1);
    record.step = static_cast<std::uint16_t>(b(2) | b(3) << 8);
    record.operand = static_cast<std::uint16_t>(b(4) | b(5) << 8);
    record.letter = b(6);
    record.bitMask = b(7);
    return record;
}

} // namespace

// ReadCodeRecords reads 8-byte records until one has the terminator opcode, failing if the bytes
// run out first. The terminator's step field counts the data words, and exactly twice that many
// bytes must remain. For example, 3 records, then a terminator counting 2 words, make a file of 32
// + 4 = 36 bytes. Each problem names the index of the record being read, or the terminator's index
// for data problems.
std::variant<CodeFileContents, CodeFileProblem> ReadCodeRecords(std::string_view bytes) {
    CodeFileContents contents;
    std::size_t offset = 0;
    for (;;) {
        const std::size_t step = contents.records.size();
        if (offset + RecordBytes > bytes.size()) {
            return CodeFileProblem{step, "the records end without the terminator (opcode 0xFE)"};
        }
        contents.records.push_back(RecordAt(bytes, offset));
        offset += RecordBytes;
        if (contents.records.back().opcode == op::Terminator) {
            break;
        }
        // The terminator counts among the records the controller takes.
        if (contents.records.size() >= static_cast<std::size_t>(LadderCompiler::MaxRecords)) {
            return CodeFileProblem{step, "more records than the 4699 the controller takes"};
        }
    }
    const std::size_t words = contents.records.back().step;
    const std::size_t step = contents.records.size() - 1;
    if (words > static_cast<std::size_t>(LadderCompiler::MaxDataWords)) {
        return CodeFileProblem{step, "the terminator counts " + std::to_string(words) +
                                         " data words, more than the 256 of the COD tables"};
    }
    // This catches both bytes left over and data that is too short. offset never passes
    // bytes.size() here, because each record was read only after a bounds check.
    if (bytes.size() - offset != 2 * words) {
        return CodeFileProblem{
            step, "the terminator counts " + std::to_string(words) + " data words, but " +
                      std::to_string(bytes.size() - offset) + " bytes follow it"};
    }
    for (std::size_t i = 0; i < words; ++i) {
        const auto low = static_cast<std::uint8_t>(bytes[offset + 2 * i]);
        const auto high = static_cast<std::uint8_t>(bytes[offset + 2 * i + 1]);
        contents.data.push_back(static_cast<std::uint16_t>(low | high << 8));
    }
    return contents;
}

// Besides the basic instructions and network ends, an opcode counts as assembled if
// FunctionRecordTable lists it. TMRC is refused before that lookup.
bool IsAssembledOpcode(std::uint8_t opcode) {
    switch (opcode) {
    case op::Rd:
    case op::RdNot:
    case op::And:
    case op::AndNot:
    case op::WrtNot:
    case op::Wrt:
    case op::Or:
    case op::OrNot:
    case op::RdStk:
    case op::RdNotStk:
    case op::AndStk:
    case op::OrStk:
    case op::NetworkEnd:
        return true;
    case op::Tmrc: // assembled as TMR
        return false;
    default:
        return std::any_of(op::FunctionRecordTable.begin(), op::FunctionRecordTable.end(),
                           [&](const op::FunctionRecords& f) { return f.opcode == opcode; });
    }
}

// The last record, taken to be the terminator, is not checked, so an empty or one-record span
// passes. The step field is tested before the opcode, so a record wrong in both is reported for
// its step.
std::optional<CodeFileProblem> FindUnreadableRecord(std::span<const CodeRecord> records) {
    const std::size_t last = records.empty() ? 0 : records.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        if (records[i].step != i) {
            return CodeFileProblem{i, "the record's step field reads " +
                                          std::to_string(records[i].step)};
        }
        if (!IsAssembledOpcode(records[i].opcode)) {
            return CodeFileProblem{i, "opcode " + std::to_string(records[i].opcode) +
                                          " is not an instruction"};
        }
    }
    return std::nullopt;
}

} // namespace velmora
