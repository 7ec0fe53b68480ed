// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

namespace velmora::testing {
namespace {

using Counters = Simulation;

// CTR 3 with its four condition rows: CN0, UPDOWN, RST, ACT.
const std::vector<std::string> Counter = {
    "R200.0 [CTR 0003] ... (R010.0)",
    "R200.1",
    "R200.2",
    "X000.0",
};

// With preset 3, counting up from 0, pulses at 8, 24, 40 and 56ms give counts 1, 2 and 3, with
// R010.0 on at 3, then wrap to 0 with R010.0 off. The case checks 16ms as well, because X000.0 is
// still held then and the count must stay 1.
TEST_F(Counters, CountRisingEdgesRoundTheirRing) {
    // Each case gets a fresh machine, so the count and preset start at 0 unless the script sets
    // C003 or DC003.
    ExpectEachPasses({
        {"up from 0: the output at the preset, then round to 0", Counter,
         "at 0ms set C003=3\n"
         "at 8ms pulse X000.0 8ms\n"
         "at 24ms pulse X000.0 8ms\n"
         "at 40ms pulse X000.0 8ms\n"
         "at 56ms pulse X000.0 8ms\n"
         "at 8ms expect DC003=1\n"
         "at 16ms expect DC003=1\n" // a held condition counts once
         "at 32ms expect R010.0=0\n"
         "at 40ms expect DC003=3\n"
         "at 40ms expect R010.0=1\n"
         "at 56ms expect DC003=0\n"
         "at 56ms expect R010.0=0\n"},
        {"up from 1 with CN0: round to 1", Counter,
         "at 0ms set C003=2\n"
         "at 0ms set R200.0=1\n"
         "at 0ms set R200.2=1\n" // RST loads the initial value, 1
         "at 8ms set R200.2=0\n"
         "at 16ms pulse X000.0 8ms\n"
         "at 32ms pulse X000.0 8ms\n"
         "at 8ms expect DC003=1\n"
         "at 16ms expect DC003=2\n"
         "at 16ms expect R010.0=1\n"
         "at 32ms expect DC003=1\n"},
        {"down: RST loads the preset, the output at the initial value, then round to the preset",
         Counter,
         "at 0ms set C003=2\n"
         "at 0ms set R200.1=1\n"
         "at 0ms set R200.2=1\n"
         "at 8ms set R200.2=0\n"
         "at 16ms pulse X000.0 8ms\n"
         "at 32ms pulse X000.0 8ms\n"
         "at 48ms pulse X000.0 8ms\n"
         "at 0ms expect DC003=2\n"
         "at 16ms expect DC003=1\n"
         "at 32ms expect DC003=0\n"
         "at 32ms expect R010.0=1\n"
         "at 48ms expect DC003=2\n"
         "at 48ms expect R010.0=0\n"},
        {"preset 0 counting up from 0: always on, the count stays 0", Counter,
         "at 8ms pulse X000.0 8ms\n"
         "during 0ms..24ms expect R010.0=1\n"
         "during 0ms..24ms expect DC003=0\n"},
        {"an edge seen while reset does not count after the reset", Counter,
         "at 0ms set C003=5\n"
         "at 0ms set DC003=4\n"
         "at 8ms set R200.2=1\n"
         "at 8ms set X000.0=1\n"
         "at 16ms set R200.2=0\n"
         "at 8ms expect DC003=0\n"
         "during 16ms..32ms expect DC003=0\n"},
    });
}

// PowerOn keeps the count and preset and leaves the edge flag false. ClearAll zeroes both the
// count and the preset.
TEST_F(Counters, KeepTheirCountOverPowerOnButNotOverClearAll) {
    Load(InLevel2(Counter));
    // With preset 9, the two pulses at 8 and 24ms stay well short of it, so the count reads 2
    // rather than wrapping.
    Run("at 0ms set C003=9\nat 8ms pulse X000.0 8ms\nat 24ms pulse X000.0 8ms\n");
    EXPECT_EQ(machine->Counter(3).count, 2);
    EXPECT_EQ(machine->Counter(3).preset, 9);
    machine->PowerOn();
    EXPECT_EQ(machine->Counter(3).count, 2);
    EXPECT_FALSE(machine->Counter(3).edge);
    machine->ClearAll();
    EXPECT_EQ(machine->Counter(3).count, 0);
    EXPECT_EQ(machine->Counter(3).preset, 0);
}

} // namespace
} // namespace velmora::testing
