// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/StackDepth.h"
#include "compiler/Opcodes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

namespace velmora {
namespace {

// Each record carries only an opcode and a step equal to its index, so a case's expected record
// number is both its position in the list and its step.
std::vector<CodeRecord> Records(std::initializer_list<int> opcodes) {
    std::vector<CodeRecord> records;
    for (int opcode : opcodes) {
        CodeRecord record;
        record.opcode = static_cast<std::uint8_t>(opcode);
        record.step = static_cast<std::uint16_t>(records.size());
        records.push_back(record);
    }
    return records;
}

// Each case runs FindStackUnderflow over its records. A case with no expected record must pass,
// while a refused case must name the first record that reads more values than the stack holds,
// with both counts. In "AND.STK with one value", RD and OR leave one value, so AND.STK at record 2
// needs 2 but finds 1.
TEST(StackDepth, FindsTheFirstRecordThatReadsMoreThanTheStackHolds) {
    using namespace op;
    // End is the network end record that closes each network.
    constexpr int End = NetworkEnd;
    struct Case {
        const char* what;
        std::vector<CodeRecord> records;
        // Left empty when the records balance; needed and held are compared only when it is set.
        std::optional<std::size_t> record; // the refused record
        int needed = 0;
        int held = 0;
    };
    const Case cases[] = {
        {"a series and a coil", Records({Rd, And, AndNot, Wrt, End, Terminator}), {}},
        {"parallel branches joined", Records({Rd, Rd, Or, AndStk, OrNot, Wrt, WrtNot, End}), {}},
        {"AND.STK with one value", Records({Rd, Or, AndStk, Wrt}), 2, 2, 1},
        {"OR.STK after a network end", Records({Rd, Rd, End, Rd, OrStk}), 4, 2, 1},
        {"a contact read with nothing pushed", Records({Rd, Wrt, End, Or, Wrt}), 3, 1, 0},
        {"a coil first", Records({WrtNot}), 0, 1, 0},
        {"a box takes its condition rows", Records({Rd, Rd, Rd, Rd, Ctr, Wrt, End}), {}},
        {"a counter short of one row", Records({Rd, Rd, Rd, Ctr, Wrt}), 3, 4, 3},
        // ADD's three records count as one instruction; it leaves its output for the coil.
        {"a box of several records", Records({Rd, Rd, Add, Add, Add, Wrt, End}), {}},
        {"a box without output leaves nothing", Records({Rd, Eor, Eor, Eor, Wrt}), 4, 1, 0},
        {"a box's output piles up no more than one",
         Records({Rd, Rd, Cod, Cod, Rd, Rd, Cod, Cod, Wrt, End}),
         {}},
        {"END1 and END2 need nothing", Records({End1, End, End2, End, Sp, Spe}), {}},
        {"nothing after the terminator counts", Records({Rd, Wrt, End, Terminator, AndStk}), {}},
        {"unknown opcodes are passed over", Records({Rd, 200, Wrt}), {}},
    };
    // ASSERT_EQ leaves the whole test at the first case whose verdict differs, so later cases go
    // unchecked until that one passes.
    for (const Case& c : cases) {
        const auto underflow = FindStackUnderflow(c.records);
        ASSERT_EQ(underflow.has_value(), c.record.has_value()) << c.what;
        if (underflow) {
            EXPECT_EQ(underflow->record, *c.record) << c.what;
            EXPECT_EQ(underflow->needed, c.needed) << c.what;
            EXPECT_EQ(underflow->held, c.held) << c.what;
        }
    }
}

} // namespace
} // namespace velmora
