// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

using StackAndLevels = Simulation;

// Each case sets the inputs at two or three times and checks the coils that the combined contacts
// drive.
TEST_F(StackAndLevels, RelayNetworksCombineTheirContacts) {
    // In the first case X000=3 closes both contacts, so the parallel coils read 1 and the inverted
    // Y000.2 reads 0, giving Y000=3. With X000=1 the condition fails, so only Y000.2 is on, giving
    // 4.
    ExpectEachPasses({
        {"parallel coils share one condition; an inverted coil writes its opposite",
         {"X000.0 X000.1 -- -- -- -- --+ (Y000.0)", ". . . . . . .+ (Y000.1)",
          ". . . . . . . (/Y000.2)"},
         "at 0ms set X000=3\n"
         "at 8ms set X000=1\n"
         "at 0ms expect Y000=3\n"
         "at 8ms expect Y000=4\n"},
        {"a branch around one contact: RD, RD, OR, AND.STK",
         {"X000.0+ X000.1+ ... (Y000.0)", ". X000.2"},
         "at 0ms set X000=0x01\n"
         "at 8ms set X000=0x05\n"
         "at 16ms set X000=0x06\n"
         "at 0ms expect Y000.0=0\n"
         "at 8ms expect Y000.0=1\n"
         "at 16ms expect Y000.0=0\n"},
        {"normally-closed contacts",
         {"/X000.0 /X000.1+ ... (Y000.0)", "/X000.2 /X000.3"},
         "at 0ms set X000=0x0F\n"
         "at 8ms set X000=0x0C\n"
         "at 16ms set X000=0x03\n"
         "at 0ms expect Y000.0=0\n"
         "at 8ms expect Y000.0=1\n"
         "at 16ms expect Y000.0=1\n"},
    });
}

// The rows build 40 COD boxes that share one index source pattern. Each box's coil is R300+i/8 at
// bit i%8, so i=39 writes R304.7. The final row proves the logic stack still works after all 40
// boxes.
TEST_F(StackAndLevels, TablesWithoutANetworkEndRunInAnyNumber) {
    // Two lines of a table of eight leave no line for the network end: each COD's output stays
    // beneath the next box's conditions, which drops it.
    std::vector<std::string> rows;
    for (int i = 0; i < 40; ++i) {
        // Box i reads its index from R(100+i) and writes into R200, so the last box, reading R139,
        // decides what R200 finally holds.
        std::string row = "X000.1 [COD 0001 0008 R";
        row += std::to_string(100 + i) + " R200] ... (R" + std::to_string(300 + i / 8) + "." +
               std::to_string(i % 8) + ")";
        rows.push_back(row);
        rows.emplace_back("X000.0");
        // Each table holds eight values, and index 7 picks its last element. That is why setting
        // R139=7 expects R200=18.
        rows.emplace_back("CODT 00011 00012 00013 00014 00015 00016 00017 00018");
    }
    rows.emplace_back("X000.0 ... (Y000.0)");
    ExpectPasses(InLevel2(rows), "at 0ms set X000.0=1\n"
                                 "at 0ms set R139=7\n"
                                 "at 0ms expect R200=18\n"
                                 "at 0ms expect Y000.0=1\n");
}

// Level 1 picks up the new X000.0 at 8ms, but level 2's final network runs at 40ms from the
// snapshot taken at 24ms. A scan that started at 0ms, before X000.0 changed, still sees 0.
TEST_F(StackAndLevels, TheSecondLevelReadsItsInputsAsTheyStoodAtItsStart) {
    // Level 1 copies X000.0 at once; level 2 runs in slices of two networks and copies it in
    // its last network, from the snapshot taken when its scan began.
    std::vector<std::string> rows = {"X000.0 ... (R000.0)", ". . . . [END1] ..."};
    for (int i = 0; i < 5; ++i) {
        rows.push_back("X001.0 ... (R001." + std::to_string(i) + ")");
    }
    rows.emplace_back("X000.0 ... (R000.1)");
    rows.emplace_back(". . . . [END2] ...");
    ExpectPasses(rows, "option level2-steps 6\n"
                       // scans start at 0, 24, 48 ms and take three ticks each
                       "at 8ms set X000.0=1\n"
                       "at 8ms expect R000.0=1\n"
                       "during 0ms..32ms expect R000.1=0\n"
                       "at 40ms expect R000.1=1\n");
}

// The force at 8ms lands mid-scan, so the level 2 scan started at 0ms still reads 0. Only the scan
// starting at 24ms sees the force, in its last slice at 40ms.
TEST_F(StackAndLevels, AForceReachesTheSecondLevelAtItsNextScan) {
    std::vector<std::string> rows = {". . . . [END1] ..."};
    for (int i = 0; i < 5; ++i) {
        rows.push_back("X001.0 ... (R001." + std::to_string(i) + ")");
    }
    rows.emplace_back("X000.0 ... (R000.1)");
    rows.emplace_back(". . . . [END2] ...");
    ExpectPasses(rows, "option level2-steps 6\n"
                       "at 8ms force X000.0=1\n"
                       "at 8ms expect X000.0=1\n"
                       "during 0ms..32ms expect R000.1=0\n"
                       "at 40ms expect R000.1=1\n");
}

// With X000.5 off, the COM range holds Y001.5 at 0 through 80ms even though X000.6 is on and the
// range is split over several slices. Y002.0 lies after COME and follows X000.6.
TEST_F(StackAndLevels, ACommonLineRangeLastsAcrossTheSlicesOfAScan) {
    std::vector<std::string> rows = {"X000.5 [COM] ..."};
    for (int i = 0; i < 6; ++i) {
        rows.push_back("X000.6 ... (Y001." + std::to_string(i) + ")");
    }
    rows.emplace_back(". . . . [COME] ...");
    rows.emplace_back("X000.6 ... (Y002.0)");
    ExpectPasses(InLevel2(rows), "option level2-steps 4\n"
                                 "at 0ms set X000.6=1\n"
                                 "during 0ms..80ms expect Y001.5=0\n"
                                 "at 80ms expect Y002.0=1\n");
}

// At 8ms the force on Y000.0 also makes Y000.1 read 0. At 16ms the forced X000.0=0 makes the
// program write 0 beneath Y000.0's force, so Y000.0 still reads 0 after the unforce at 24ms. Only
// after X000.0 is unforced at 32ms does it return to 1.
TEST_F(StackAndLevels, ForcedBitsReadTheirForcedValueAndWritesGoBeneath) {
    ExpectPasses(InLevel2({"X000.0 ... (Y000.0)", "Y000.0 ... (Y000.1)"}),
                 "at 0ms set X000.0=1\n"
                 "at 8ms force Y000.0=0\n"
                 "at 16ms force X000.0=0\n"
                 "at 24ms unforce Y000.0\n"
                 "at 32ms unforce X000.0\n"
                 "at 0ms expect Y000.1=1\n"
                 "at 8ms expect Y000.0=0\n"
                 "at 8ms expect Y000.1=0\n"
                 "at 24ms expect Y000.0=0\n" // the program wrote 0 beneath the force
                 "at 32ms expect Y000.0=1\n");
}

// R511 is given 0x5A before the move into R508 runs and must still hold it afterwards.
TEST_F(StackAndLevels, TheProgramNeverWritesTheReservedRelays) {
    ExpectPasses(InLevel2({"X000.0 [MOVN 0004 4095 R508] ... (R010.0)", ""}),
                 "at 0ms set R511=0x5A\n"
                 "at 8ms set X000.0=1\n"
                 "at 8ms expect R508:w=0x0FFF\n"
                 "at 8ms expect R510=0\n"
                 "at 8ms expect R511=0x5A\n");
}

} // namespace
} // namespace velmora::testing
