// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

namespace velmora::testing {
namespace {

using Timers = Simulation;

// Ticks are 8ms long, so each timer turns on at the first tick at or after its preset. A TMRC with
// preset 5 at 10ms units needs 50ms, so it first shows on at 56ms.
TEST_F(Timers, RunInWholeTicksOfVirtualTime) {
    // In the restart case, the timer runs from 24ms after the drop at 16ms. At 40ms only 16ms have
    // passed against the preset of 20, so it is off. At 48ms 24ms have passed, so it is on with
    // DT002=24.
    ExpectEachPasses({
        {"TMR with preset 0 is on at once",
         {"X000.0 [TMR 0002] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 0ms expect R010.0=1\n"},
        {"TMR restarts from 0 after its condition drops",
         {"X000.0 [TMR 0002] ... (R010.0)", ""},
         "at 0ms set T002=20\n"
         "at 0ms set X000.0=1\n"
         "at 16ms set X000.0=0\n"
         "at 24ms set X000.0=1\n"
         "at 40ms expect R010.0=0\n"
         "at 48ms expect R010.0=1\n"
         "at 48ms expect DT002=24\n"},
        {"a changed preset applies at the next execution",
         {"X000.0 [TMR 0002] ... (R010.0)", ""},
         "at 0ms set T002=1000\n"
         "at 0ms set X000.0=1\n"
         "at 40ms set T002=30\n"
         "at 32ms expect R010.0=0\n"
         "at 40ms expect R010.0=1\n"},
        {"TMRC counts its preset in the unit of its resolution (1: 10 ms)",
         {"X000.0 [TMRC 0001 0003] ... (R010.0)", ""},
         "at 0ms set T003=5\n"
         "at 0ms set X000.0=1\n"
         "at 48ms expect R010.0=0\n"
         "at 56ms expect R010.0=1\n"
         "at 56ms expect DT003=5\n"},
        {"TMRC in ticks of 8 ms (resolution 0)",
         {"X000.0 [TMRC 0000 0004] ... (R010.0)", ""},
         "at 0ms set T004=3\n"
         "at 0ms set X000.0=1\n"
         "at 16ms expect R010.0=0\n"
         "at 24ms expect R010.0=1\n"
         "at 24ms expect DT004=3\n"},
        {"TMRC in minutes (resolution 4)",
         {"X000.0 [TMRC 0004 0004] ... (R010.0)", ""},
         "at 0ms set T004=1\n"
         "at 0ms set X000.0=1\n"
         "at 59992ms expect R010.0=0\n"
         "at 59992ms expect DT004=0\n"
         "at 60000ms expect R010.0=1\n"
         "at 60000ms expect DT004=1\n"},
        {"TMRB in milliseconds (resolution 5) with its preset in the box; no DT mirror",
         {"X000.0 [TMRB 0005 0002 0020] ... (R010.0)", ""},
         "at 0ms set X000.0=1\n"
         "at 16ms expect R010.0=0\n"
         "at 24ms expect R010.0=1\n"
         "at 24ms expect DT002=0\n"},
        {"TMRB and TMR with the same number are separate timers",
         {"X000.0 [TMRB 0002 0001 0001] ... (R010.0)", "", "X000.1 [TMR 0001] ... (R010.1)", ""},
         "at 0ms set T001=5000\n"
         "at 0ms set X000.0=1\n"
         "at 0ms set X000.1=1\n"
         "at 96ms expect R010.0=0\n"
         "at 104ms expect R010.0=1\n"
         "at 104ms expect R010.1=0\n"},
        {"DT holds at 65535 whole units",
         {"X000.0 [TMR 0007] ... (R010.0)", ""},
         "at 0ms set T007=65535\n"
         "at 0ms set X000.0=1\n"
         "at 65528ms expect DT007=65528\n"
         "at 65536ms expect DT007=65535\n"
         "at 65536ms expect R010.0=1\n"
         "at 70000ms expect DT007=65535\n"},
    });
}

// With JMPB skipping it from 8ms, the timer keeps measuring from its start at 0ms. Once the jump
// is released at 48ms, its network runs again and reports 48ms, which is past the preset of 40.
TEST_F(Timers, KeepMeasuringWhileAJumpSkipsThem) {
    ExpectPasses(InLevel2({
                     "X000.1 [JMPB 0001] ...",
                     "X000.0 [TMR 0001] ... (R010.0)",
                     "",
                     ". . . . [LBL 0001] ...",
                 }),
                 "at 0ms set T001=40\n"
                 "at 0ms set X000.0=1\n"
                 "at 8ms set X000.1=1\n" // skipped from the second tick on
                 "at 48ms set X000.1=0\n"
                 "during 0ms..40ms expect R010.0=0\n"
                 "at 48ms expect R010.0=1\n" // 48 ms since its start at 0
                 "at 48ms expect DT001=48\n");
}

// A timer's DT value and coil change only when its own network runs.
TEST_F(Timers, AStartedTimerMeasuresBetweenTheSlicesOfALongScan) {
    // A second level of several slices: the timer's output changes only when its network runs.
    std::vector<std::string> rows;
    // Eight filler networks put the timer in the ninth network, so with two networks per slice it
    // runs in the fifth slice.
    for (int i = 0; i < 8; ++i) {
        rows.push_back("X001.0 ... (R100." + std::to_string(i) + ")");
    }
    rows.push_back("X000.0 [TMR 0001] ... (R010.0)");
    rows.push_back("");
    // The timer starts at 32ms with DT001=0 and keeps that value until its next execution at 72ms.
    // By then 40ms have passed against the preset of 20, so it turns on.
    ExpectPasses(InLevel2(rows), "option level2-steps 6\n"
                                 "at 0ms set T001=20\n"
                                 "at 0ms set X000.0=1\n"
                                 // Two networks a slice: the timer's runs in the fifth
                                 // slice of each scan, at 32 ms, 72 ms, ...
                                 "during 0ms..64ms expect R010.0=0\n"
                                 "at 64ms expect DT001=0\n"
                                 "at 72ms expect R010.0=1\n"
                                 "at 72ms expect DT001=40\n");
}

} // namespace
} // namespace velmora::testing
