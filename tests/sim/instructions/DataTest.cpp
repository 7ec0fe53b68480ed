// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

namespace velmora::testing {
namespace {

using DataInstructions = Simulation;

// COMP turns its output on when the first operand is at most the second. With constant 100 against
// R100, 99 gives 0 and 100 gives 1, and dropping X000.0 turns the output off again. In these cases
// a format starting with 1 takes both operands from addresses, and the last digit picks bytes (1)
// or words (2).
TEST_F(DataInstructions, CompareAConstantOrAnAddressWithAnAddress) {
    // COIN compares only what fits the size: 300 as a byte is 300 - 256 = 44, so R100=44 matches
    // and 45 does not.
    ExpectEachPasses({
        {"COMP: a constant input at most the byte at the address",
         {"X000.0 [COMP 0001 0100 R100] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms set R100=99\n"
         "at 8ms set R100=100\n"
         "at 16ms set X000.0=0\n"
         "at 0ms expect R010.0=0\n"
         "at 8ms expect R010.0=1\n"
         "at 16ms expect R010.0=0\n"},
        {"COMP: two words (format 1002)",
         {"X000.0 [COMP 1002 D010 D011] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms set D010=0x1234\n"
         "at 0ms set D011=0x1233\n"
         "at 8ms set D011=0x2000\n"
         "at 0ms expect R010.0=0\n"
         "at 8ms expect R010.0=1\n"},
        {"COIN: a constant equal to a word, truncated to the size",
         {"X000.0 [COIN 0001 0300 R100] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms set R100=44\n" // 300 as a byte
         "at 8ms set R100=45\n"
         "at 0ms expect R010.0=1\n"
         "at 8ms expect R010.0=0\n"},
        {"COIN: two bytes",
         {"X000.0 [COIN 1001 R100 R101] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms set R100=7\n"
         "at 8ms set R101=7\n"
         "at 0ms expect R010.0=0\n"
         "at 8ms expect R010.0=1\n"},
    });
}

// ADD and SUB take RST in the first row and ACT in the second.
TEST_F(DataInstructions, AddAndSubtractWithCarryAndBorrowLatched) {
    // ADD of bytes gives 200 + 100 = 300, stored as 44 with the carry on R010.0. With ACT off from
    // 16ms, both the carry and R102 keep their values, and 100 + 100 = 200 then clears the carry.
    // In words, 65000 + 600 stores 64 with a carry, while 65000 + 535 = 65535 just fits. SUB 3 - 5
    // wraps to 65534 with the borrow set.
    ExpectEachPasses({
        {"ADD bytes with a constant: the carry is W1 and holds while ACT is 0",
         {"X000.1 [ADD 0001 R100 0100 R102] ... (R010.0)", "X000.0"},
         "at 0ms set R100=200\n"
         "at 0ms set X000.0=1\n"
         "at 16ms set X000.0=0\n"
         "at 24ms set R100=100\n"
         "at 32ms set X000.0=1\n"
         "at 0ms expect R102=44\n"
         "at 0ms expect R010.0=1\n"
         "at 24ms expect R010.0=1\n"
         "at 24ms expect R102=44\n"
         "at 32ms expect R102=200\n"
         "at 32ms expect R010.0=0\n"},
        {"ADD words from addresses",
         {"X000.1 [ADD 1002 D010 D011 D012] ... (R010.0)", "X000.0"},
         "at 0ms set D010=65000\n"
         "at 0ms set D011=600\n"
         "at 0ms set X000.0=1\n"
         "at 8ms set D011=535\n"
         "at 0ms expect D012=64\n"
         "at 0ms expect R010.0=1\n"
         "at 8ms expect D012=65535\n"
         "at 8ms expect R010.0=0\n"},
        {"RST clears the latch and stops the addition",
         {"X000.1 [ADD 0001 R100 0100 R102] ... (R010.0)", "X000.0"},
         "at 0ms set R100=200\n"
         "at 0ms set X000.0=1\n"
         "at 8ms set X000.1=1\n"
         "at 8ms set R100=1\n"
         "at 0ms expect R010.0=1\n"
         "at 8ms expect R010.0=0\n"
         "at 8ms expect R102=44\n"},
        {"SUB words: the borrow",
         {"X000.1 [SUB 0002 D010 0005 D012] ... (R010.0)", "X000.0"},
         "at 0ms set D010=3\n"
         "at 0ms set X000.0=1\n"
         "at 8ms set D010=5\n"
         "at 0ms expect D012=65534\n"
         "at 0ms expect R010.0=1\n"
         "at 8ms expect D012=0\n"
         "at 8ms expect R010.0=0\n"},
        {"SUB bytes from addresses",
         {"X000.1 [SUB 1001 R100 R101 R102] ... (R010.0)", "X000.0"},
         "at 0ms set R100=10\n"
         "at 0ms set R101=3\n"
         "at 0ms set X000.0=1\n"
         "at 0ms expect R102=7\n"
         "at 0ms expect R010.0=0\n"},
    });
}

// Nothing is written while X000.0 is off, so R101 reads 0 at first. Worked values: 0xAB AND 15 =
// 0x0B, 0xA0 OR 0x05 = 0xA5, 0x1234 EOR 255 = 0x12CB, and NOT turns 0x0F into 0xF0 and 0x00FF into
// 0xFF00.
TEST_F(DataInstructions, LogicActsOnlyWithItsCondition) {
    ExpectEachPasses({
        {"ANDF with a constant",
         {"X000.0 [ANDF 0001 R100 0015 R101] ...", ""},
         "at 0ms set R100=0xAB\n"
         "at 8ms set X000.0=1\n"
         "at 0ms expect R101=0\n"
         "at 8ms expect R101=0x0B\n"},
        {"ORF of two bytes",
         {"X000.0 [ORF 1001 R100 R102 R103] ...", ""},
         "at 0ms set R100=0xA0\n"
         "at 0ms set R102=0x05\n"
         "at 0ms set X000.0=1\n"
         "at 0ms expect R103=0xA5\n"},
        {"EOR of words",
         {"X000.0 [EOR 0002 D010 0255 D011] ...", ""},
         "at 0ms set D010=0x1234\n"
         "at 0ms set X000.0=1\n"
         "at 0ms expect D011=0x12CB\n"},
        {"NOT of a byte and of a word",
         {"X000.0 [NOT 0001 R100 R101] ...", "", "X000.0 [NOT 0002 D010 D011] ...", ""},
         "at 0ms set R100=0x0F\n"
         "at 0ms set D010=0x00FF\n"
         "at 8ms set X000.0=1\n"
         "at 16ms set R100=0xFF\n"
         "at 0ms expect R101=0\n"
         "at 8ms expect R101=0xF0\n"
         "at 8ms expect D011=0xFF00\n"
         "at 16ms expect R101=0\n"},
    });
}

// MOVN's first field is a byte count: 4 copies R100..R103 to R110..R113. A constant source 4660 =
// 0x1234 with count 3 writes 0x34, 0x12 and 0x34, and leaves R123 at 0. Copying R100..R102 onto
// R101..R103 must give back the original bytes, so no source byte may be overwritten before it is
// read.
TEST_F(DataInstructions, MovesCopyBytesWordsAndRuns) {
    // MOVB R130 R131 sits in the rung after the constant move and must already show 171 at 0ms.
    ExpectEachPasses({
        {"MOVN copies a run of bytes",
         {"X000.0 [MOVN 0004 R100 R110] ... (R010.0)", ""},
         "at 0ms set R100:w=0x2211\n"
         "at 0ms set R102:w=0x4433\n"
         "at 8ms set X000.0=1\n"
         "at 0ms expect R010.0=0\n"
         "at 0ms expect R110:w=0\n"
         "at 8ms expect R010.0=1\n"
         "at 8ms expect R110:w=0x2211\n"
         "at 8ms expect R112:w=0x4433\n"},
        {"MOVN fills with a constant's low and high byte in turn",
         {"X000.0 [MOVN 0003 4660 R120] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms expect R120=0x34\n"
         "at 0ms expect R121=0x12\n"
         "at 0ms expect R122=0x34\n"
         "at 0ms expect R123=0\n"},
        {"MOVN copies overlapping runs as through a buffer",
         {"X000.0 [MOVN 0003 R100 R101] ... (R010.0)", ""},
         "at 0ms set R100:w=0x0201\n"
         "at 0ms set R102=3\n"
         "at 0ms set X000.0=1\n"
         "at 0ms expect R101:w=0x0201\n"
         "at 0ms expect R103=3\n"},
        {"MOVB: a constant and a byte",
         {"X000.0 [MOVB 0171 R130] ... (R010.0)", "", "X000.0 [MOVB R130 R131] ... (R010.1)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms expect R130=171\n"
         "at 0ms expect R131=171\n"
         "at 0ms expect R010.1=1\n"},
        {"MOVW: a constant and two bytes",
         {"X000.0 [MOVW 4660 D030] ... (R010.0)", "", "X000.0 [MOVW R100 D031] ... (R010.1)", ""},
         "at 0ms set R100:w=0xBEEF\n"
         "at 0ms set X000.0=1\n"
         "at 0ms expect D030=0x1234\n"
         "at 0ms expect D031=0xBEEF\n"},
    });
}

// DSCH and XMOV take REV or RW, RST and ACT; their tables are words here.
TEST_F(DataInstructions, TablesAreSearchedAndIndexedWithinTheirSize) {
    // DSCH's rows are REV X000.2, RST X000.1 and ACT X000.0. In these cases D040 holds the table
    // size, D050 onward the elements, D060 the searched value and D061 the index found.
    const std::vector<std::string> search = {"X000.2 [DSCH 0002 D040 D050 D060 D061] ... (R010.0)",
                                             "X000.1", "X000.0"};
    // XMOV uses the same layout, with D060 as the data and D061 as the index. Its first row, RW,
    // writes D060 into the element instead of reading from it.
    const std::vector<std::string> exchange = {
        "X000.2 [XMOV 0002 D040 D050 D060 D061] ... (R010.0)", "X000.1", "X000.0"};
    // A three-element table of 7, 9 and 7. D053=5 lies just past its end, so searching for 5 or
    // using index 3 must not reach it.
    const std::string table = "at 0ms set D040=3\n"
                              "at 0ms set D050=7\n"
                              "at 0ms set D051=9\n"
                              "at 0ms set D052=7\n"
                              "at 0ms set D053=5\n"; // beyond the table's three elements
    // Searching for 7 finds index 0 with REV off and index 2 with REV on. Searching for 5 finds
    // nothing: D061 keeps 99, and R010.0 stays latched after ACT drops until RST clears it. XMOV
    // at index 1 reads 9, and with RW writes 42 into D051.
    ExpectEachPasses({
        {"DSCH finds the first element from the front, or from the back with REV", search,
         table + "at 0ms set D060=7\n"
                 "at 0ms set D061=99\n"
                 "at 8ms set X000.0=1\n"
                 "at 16ms set X000.2=1\n"
                 "at 0ms expect D061=99\n"
                 "at 8ms expect D061=0\n"
                 "at 8ms expect R010.0=0\n"
                 "at 16ms expect D061=2\n"},
        {"DSCH: not found leaves the result and latches", search,
         table + "at 0ms set D060=5\n"
                 "at 0ms set D061=99\n"
                 "at 0ms set X000.0=1\n"
                 "at 8ms set X000.0=0\n"
                 "at 16ms set X000.1=1\n"
                 "at 0ms expect D061=99\n"
                 "at 0ms expect R010.0=1\n"
                 "at 8ms expect R010.0=1\n"
                 "at 16ms expect R010.0=0\n"},
        {"XMOV reads element i, writes it with RW, latches for an index past the table", exchange,
         table + "at 0ms set D061=1\n"
                 "at 0ms set X000.0=1\n"
                 "at 8ms set D060=42\n"
                 "at 8ms set X000.2=1\n"
                 "at 16ms set D061=3\n"
                 "at 0ms expect D060=9\n"
                 "at 0ms expect R010.0=0\n"
                 "at 8ms expect D051=42\n"
                 "at 16ms expect R010.0=1\n"
                 "at 16ms expect D053=5\n"},
    });
}

// DEC sets bit n of R100 when D010 equals 100 + n, for n from 0 to 7: 100 gives 1, 107 gives 128
// and 103 gives 8. The values 108 and 99, and a dropped ACT, all give 0.
TEST_F(DataInstructions, DecodeConvertAndRotate) {
    // COD looks up R100 in the CODT row's table, and index 2 gives the third entry, 3000. Index 3
    // falls outside, sets R010.0 and leaves D020 at 3000.
    ExpectEachPasses({
        {"DEC of a word: bit 0 at the base, bit 7 at base + 7, 0 beyond and without ACT",
         {"X000.0 [DEC 0002 D010 0100 R100] ...", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms set D010=100\n"
         "at 8ms set D010=107\n"
         "at 16ms set D010=108\n"
         "at 24ms set D010=99\n"
         "at 32ms set D010=103\n"
         "at 40ms set X000.0=0\n"
         "at 0ms expect R100=1\n"
         "at 8ms expect R100=128\n"
         "at 16ms expect R100=0\n"
         "at 24ms expect R100=0\n"
         "at 32ms expect R100=8\n"
         "at 40ms expect R100=0\n"},
        {"COD of a word table",
         {"X000.1 [COD 0002 0003 R100 D020] ... (R010.0)", "X000.0",
          "CODT 01000 02000 03000 00000 00000 00000 00000 00000"},
         "at 0ms set X000.0=1\n"
         "at 0ms set R100=2\n"
         "at 8ms set R100=3\n"
         "at 0ms expect D020=3000\n"
         "at 0ms expect R010.0=0\n"
         "at 8ms expect D020=3000\n"
         "at 8ms expect R010.0=1\n"},
    });
}

// ROT's rows: RN0, DIR, POS, INC, ACT; positions D000, current D001, target D002, result R100.
TEST_F(DataInstructions, RotateFindsTheWayRoundTheRing) {
    // Setting R200 as one byte sets RN0, DIR, POS and INC together, from R200.0 to R200.3.
    const std::vector<std::string> rot = {"R200.0 [ROT D000 D001 D002 R100] ... (R010.0)", "R200.1",
                                          "R200.2", "R200.3", "X000.0"};
    struct Way {
        const char* name;
        // For example, 10 = 2 | 8 turns on DIR and INC, and 6 = 2 | 4 turns on DIR and POS.
        const char* rows; // R200 = RN0 | DIR << 1 | POS << 2 | INC << 3
        int positions;
        int current;
        int target;
        int result;
        int reverse;
    };
    // On a ring of 12 positions, going from 2 to 11 takes 9 steps forward or 3 in reverse (2, 1,
    // 12, 11). So DIR with INC gives 3 reversed steps, and POS stops one short: 8 steps forward,
    // or position 12 in reverse. From 1 to 7 both ways take 6 steps, and the tie goes forward.
    // With RN0, 8 positions run 0 to 7, so going from 0 to 7 is one reverse step.
    const Way ways[] = {
        {"forward: the target", "0", 12, 2, 11, 11, 0},
        {"forward: steps", "8", 12, 2, 11, 9, 0},
        {"shorter way: reverse", "10", 12, 2, 11, 3, 1},
        {"shorter way, one short: one step less, the position after the target", "6", 12, 2, 11, 12,
         1},
        {"forward, one short, steps", "12", 12, 2, 11, 8, 0},
        {"forward one short round the ring: the position before 1 is 12", "4", 12, 5, 1, 12, 0},
        {"a tie goes forward", "10", 12, 1, 7, 6, 0},
        {"already there, one short: no steps", "14", 12, 4, 4, 0, 0},
        {"already there, one short: the target itself", "6", 12, 4, 4, 4, 0},
        {"numbered from 0", "1", 8, 0, 7, 7, 0},
        {"numbered from 0, shorter way", "11", 8, 0, 7, 1, 1},
    };
    // ExpectPasses loads a new machine each time, so no way sees state left by the one before it.
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const std::string script = std::string("at 0ms set R200=") + way.rows + "\n" +
                                   "at 0ms set D000=" + std::to_string(way.positions) + "\n" +
                                   "at 0ms set D001=" + std::to_string(way.current) + "\n" +
                                   "at 0ms set D002=" + std::to_string(way.target) + "\n" +
                                   "at 0ms set X000.0=1\n" +
                                   "at 0ms expect R100:w=" + std::to_string(way.result) + "\n" +
                                   "at 0ms expect R010.0=" + std::to_string(way.reverse) + "\n";
        ExpectPasses(InLevel2(rot), script);
    }
    // Target 13 lies outside positions 1 to 12, so ROT leaves the 77 in R100 and R010.0 off.
    ExpectEachPasses({
        {"a position outside the ring writes nothing", rot,
         "at 0ms set R100:w=77\n"
         "at 0ms set D000=12\n"
         "at 0ms set D001=2\n"
         "at 0ms set D002=13\n"
         "at 0ms set R200=10\n"
         "at 0ms set X000.0=1\n"
         "at 0ms expect R100:w=77\n"
         "at 0ms expect R010.0=0\n"},
    });
}

// SFT's rows: DIR, CONT, RST, ACT.
TEST_F(DataInstructions, ShiftMovesBitsOnEachRisingEdge) {
    // The rows are DIR R200.0, CONT R200.1, RST X000.2 and ACT X000.1. With DIR on, 0x0D =
    // 00001101 moved three places towards bit 0 gives 0x01, and the last bit out, bit 2, is 1, so
    // R010.0 latches. Holding ACT until 16ms does not shift again. The word 0x4001 moved two
    // places up gives 0x0004. With CONT, 0x01 becomes 0x03 and then 0x07.
    ExpectEachPasses({
        {"towards the low bit, three places: the last bit out is latched",
         {"R200.0 [SFT R042 0003] ... (R010.0)", "R200.1", "X000.2", "X000.1"},
         "at 0ms set R200.0=1\n"
         "at 0ms set R042=0x0D\n"
         "at 8ms set X000.1=1\n"
         "at 8ms expect R042=0x01\n"
         "at 8ms expect R010.0=1\n"
         "at 16ms expect R042=0x01\n"},
        {"a word two places towards the high bit",
         {"R200.0 [SFT R042 1002] ... (R010.0)", "R200.1", "X000.2", "X000.1"},
         "at 0ms set R042:w=0x4001\n"
         "at 8ms set X000.1=1\n"
         "at 8ms expect R042:w=0x0004\n"
         "at 8ms expect R010.0=1\n"},
        {"CONT keeps the old bits, so ones spread",
         {"R200.0 [SFT R042 0001] ... (R010.0)", "R200.1", "X000.2", "X000.1"},
         "at 0ms set R200.1=1\n"
         "at 0ms set R042=0x01\n"
         "at 8ms pulse X000.1 8ms\n"
         "at 24ms pulse X000.1 8ms\n"
         "at 8ms expect R042=0x03\n"
         "at 24ms expect R042=0x07\n"},
        {"RST clears the data and the latch",
         {"R200.0 [SFT R042 0001] ... (R010.0)", "R200.1", "X000.2", "X000.1"},
         "at 0ms set R042=0x80\n"
         "at 8ms set X000.1=1\n"
         "at 16ms set X000.2=1\n"
         "at 8ms expect R010.0=1\n"
         "at 16ms expect R042=0\n"
         "at 16ms expect R010.0=0\n"},
    });
}

// AXCTL's rows: RST, ACT; the block D030 (command), D031 (target), D032 (current).
TEST_F(DataInstructions, AxisMovesTakeTheAxisTime) {
    // AXCTL's rows are RST R200.0 and ACT X000.7. With a 40ms axis time, D032 and R080.0 stay 0
    // until 40ms, when D032 reaches 250. R080.0 then stays on until ACT drops at 64ms. An RST at
    // 16ms aborts the move, and D030=0 gives no move at all.
    const std::vector<std::string> axis = {"R200.0 [AXCTL 0005 D030] ... (R080.0)", "X000.7"};
    // The script format accepts axis-time both with and without ms, as the first two cases write
    // it.
    ExpectEachPasses({
        {"the option sets the time; W1 holds while ACT does", axis,
         "option axis-time 40ms\n"
         "at 0ms set D030=1\n"
         "at 0ms set D031=250\n"
         "at 0ms set X000.7=1\n"
         "at 64ms set X000.7=0\n"
         "at 32ms expect R080.0=0\n"
         "at 32ms expect D032=0\n"
         "during 40ms..56ms expect R080.0=1\n"
         "at 40ms expect D032=250\n"
         "at 64ms expect R080.0=0\n"},
        {"RST aborts the move", axis,
         "option axis-time 40\n"
         "at 0ms set D030=1\n"
         "at 0ms set D031=250\n"
         "at 0ms set X000.7=1\n"
         "at 16ms set R200.0=1\n"
         "at 24ms set R200.0=0\n"
         "during 0ms..80ms expect R080.0=0\n"
         "at 80ms expect D032=0\n"},
        {"no command, no move", axis,
         "at 0ms set D031=250\n"
         "at 0ms set X000.7=1\n"
         "during 0ms..160ms expect R080.0=0\n"},
    });
}

} // namespace
} // namespace velmora::testing
