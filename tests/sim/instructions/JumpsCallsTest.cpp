// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

using JumpsAndCalls = Simulation;

// Each case jumps over one instruction with JMPB while X000.1 is on, then lets it run again, and
// checks that the skipped instruction kept the state it had before the skip instead of catching up
// on what it missed.
TEST_F(JumpsAndCalls, SkippedInstructionsDoNotRun) {
    // Each entry gives a case name, the ladder rows and a script of timed set, pulse and expect
    // lines.
    ExpectEachPasses({
        {"a skipped edge detector does not see the edge it missed",
         {"X000.1 [JMPB 0001] ...", "X000.0 [DIFU 0001] ... (R000.0)", ". . . . [LBL 0001] ..."},
         "at 0ms set X000.1=1\n"
         "at 8ms set X000.0=1\n"
         "at 16ms set X000.1=0\n"
         // the first execution after the jump sees ACT rise from its remembered 0
         "during 0ms..8ms expect R000.0=0\n"
         "at 16ms expect R000.0=1\n"
         "at 24ms expect R000.0=0\n"},
        {"a skipped counter does not count",
         {"X000.1 [JMPB 0001] ...", "R200.0 [CTR 0001] ... (R000.0)", "R200.1", "R200.2", "X000.0",
          ". . . . [LBL 0001] ..."},
         "at 0ms set C001=9\n"
         "at 0ms set X000.1=1\n"
         "at 8ms pulse X000.0 8ms\n"
         "at 32ms set X000.1=0\n"
         "at 32ms pulse X000.0 8ms\n"
         "at 24ms expect DC001=0\n"
         "at 32ms expect DC001=1\n"},
    });
}

// END1 comes first, so level 1 is empty and all the calls sit in level 2. CALL 0001 depends on
// X000.0, and CALLU 0002 runs with no condition. SP 0001 also calls SP 0003 unconditionally.
TEST_F(JumpsAndCalls, SubprogramsRunWhenCalled) {
    const std::vector<std::string> calls = {
        ". . . . [END1] ...",       "X000.0 [CALL 0001] ...", ". . . . [CALLU 0002] ...",
        ". . . . [END2] ...",       ". . . . [SP 0001] ...",  "X000.1 ... (Y000.1)",
        ". . . . [CALLU 0003] ...", ". . . . [SPE] ...",      ". . . . [SP 0002] ...",
        "X000.2 ... (Y000.2)",      ". . . . [SPE] ...",      ". . . . [SP 0003] ...",
        "X000.3 ... (Y000.3)",      ". . . . [SPE] ...",
    };
    // At 0ms X000=0x0E leaves X000.0 off, so only SP 0002 runs and Y000=0x04. At 16ms X000.0 is on
    // as well, so SP 0001 and its nested SP 0003 join in and Y000=0x0E. At 32ms every subprogram
    // runs, but inputs 1 to 3 are off, so Y000=0.
    ExpectPasses(calls, "at 0ms set X000=0x0E\n"
                        "at 16ms set X000.0=1\n"
                        "at 32ms set X000=0x01\n"
                        // CALLU runs every scan; CALL and what it calls only with ACT.
                        "at 0ms expect Y000=0x04\n"
                        "at 16ms expect Y000=0x0E\n"
                        "at 32ms expect Y000=0x00\n");
}

// The COM in SP 0001 has no COME, so its range ends at SPE. Y001.1 stays 0 inside the range even
// though X000.6 is on. Y001.2, back in level 2 after the return, follows X000.6 and reads 1.
TEST_F(JumpsAndCalls, ASubprogramHasACommonLineRangeOfItsOwn) {
    ExpectPasses(
        {
            ". . . . [END1] ...",
            ". . . . [CALLU 0001] ...",
            "X000.6 ... (Y001.2)",
            ". . . . [END2] ...",
            ". . . . [SP 0001] ...",
            "X000.5 [COM] ...",
            "X000.6 ... (Y001.1)",
            ". . . . [SPE] ...",
        },
        "at 0ms set X000.6=1\n"
        "at 0ms expect Y001.1=0\n"
        "at 0ms expect Y001.2=1\n");
}

// Subprograms 1 to n, each calling the next; level 2 calls the first.
std::vector<std::string> CallChain(int n) {
    // Level 1 is left empty, and level 2 only calls SP 0001. For n=2 the rows go on with SP 0001,
    // CALLU 0002, SPE, SP 0002, the X000.0 to Y000.0 row and SPE, so the chain reaches a call
    // depth of n.
    std::vector<std::string> rows = {". . . . [END1] ...", ". . . . [CALLU 0001] ...",
                                     ". . . . [END2] ..."};
    for (int i = 1; i <= n; ++i) {
        char number[16];
        // The four-digit zero-padded form matches the box operands, so 7 becomes "0007".
        std::snprintf(number, sizeof number, "%04d", i);
        rows.push_back(std::string(". . . . [SP ") + number + "] ...");
        if (i < n) {
            std::snprintf(number, sizeof number, "%04d", i + 1);
            rows.push_back(std::string(". . . . [CALLU ") + number + "] ...");
        } else {
            // Only the innermost subprogram drives Y000.0, so Y000.0=1 proves every level of the
            // chain ran.
            rows.emplace_back("X000.0 ... (Y000.0)");
        }
        rows.emplace_back(". . . . [SPE] ...");
    }
    return rows;
}

// A chain of 16 runs to the end and sets Y000.0. A chain of 17 must fault with CallDepth instead.
TEST_F(JumpsAndCalls, SixteenNestedCallsRunASeventeenthFaults) {
    ExpectPasses(CallChain(16), "at 0ms set X000.0=1\nat 0ms expect Y000.0=1\n");

    Load(CallChain(17));
    const sim::RunResult result = Run("at 0ms set X000.0=1\nat 0ms expect Y000.0=1\n");
    ASSERT_TRUE(result.fault);
    EXPECT_EQ(result.fault->cause, sim::FaultCause::CallDepth);
    // The fault's step indexes the loaded code's records, so the test can check the opcode of the
    // record that faulted.
    EXPECT_EQ(machine->Code().Records()[result.fault->step].opcode, 51) << "the 17th CALLU";
    EXPECT_GE(result.fault->at.row, 0);
    // A faulted run must print nothing to the output.
    EXPECT_EQ(output, "") << "no summary after a fault";
}

// A jump back to its own label never reaches the level's end.
const std::vector<std::string> Loop = {". . . . [LBL 0001] ...", "X000.0 [JMPB 0001] ..."};

// In level 1 the whole loop runs inside a single tick, so the timeout fault comes at tick 0.
TEST_F(JumpsAndCalls, AnEndlessLoopStopsTheMachineInItsFirstLevelAtOnce) {
    std::vector<std::string> rows = Loop;
    Load(InLevel1(rows));
    const sim::RunResult result = Run("at 0ms set X000.0=1\nend 800ms\n");
    ASSERT_TRUE(result.fault);
    EXPECT_EQ(result.fault->cause, sim::FaultCause::Timeout);
    EXPECT_EQ(result.fault->tick, 0u);
}

// Level 2 runs in slices across ticks, so the loop spends many ticks before the scan limit is
// reached.
TEST_F(JumpsAndCalls, AnEndlessLoopInSlicesStopsTheMachineWhenTheScanRunsTooLong) {
    Load(InLevel2(Loop));
    const sim::RunResult result = Run("at 0ms set X000.0=1\nend 8000ms\n");
    ASSERT_TRUE(result.fault);
    EXPECT_EQ(result.fault->cause, sim::FaultCause::Timeout);
    // About a thousand records a tick against a limit of 100000 for the scan.
    EXPECT_GE(result.fault->tick, 95u);
    EXPECT_LE(result.fault->tick, 100u);

    // With these load settings the same loop is expected to fault at tick 0, within the first
    // tick.
    Load(InLevel2(Loop), {0, 100000, 80});
    const sim::RunResult unsliced = Run("at 0ms set X000.0=1\nend 800ms\n");
    ASSERT_TRUE(unsliced.fault);
    EXPECT_EQ(unsliced.fault->tick, 0u);
}

} // namespace
} // namespace velmora::testing
