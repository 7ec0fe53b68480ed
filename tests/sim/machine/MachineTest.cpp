// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

#include "compiler/Opcodes.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Parses an address text and dereferences the result without checking it, so the tests pass it
// only texts that are valid addresses.
sim::Addr A(const char* text) { return *sim::ParseAddr(text); }

using Machine = Simulation;

// A level-2 program with a COD box indexed by R030 into D031, followed by its CODT table row. The
// later reads at CodTableBase and CodTableBase + 2 find the table's first two entries, 4660 and
// 20.
const std::vector<std::string> Table = InLevel2({
    "X000.2 [COD 0002 0002 R030 D031] ... (R032.0)",
    "X000.3",
    "CODT 04660 00020 00000 00000 00000 00000 00000 00000",
});

// PowerOn zeroes the tick count and the areas in `cleared`, but keeps the areas in `kept` and any
// forces. ClearAll then zeroes the kept areas as well, while the COD table loaded with the code
// survives both.
TEST_F(Machine, PowerOnKeepsTheKeptAreasAndForcesAndClearsTheRest) {
    Load(Table);
    // One name from each of the DC, D, T, C and K areas. Each should still read 0x5A after
    // PowerOn.
    const std::vector<const char*> kept = {"DC005", "D010", "T005", "C005", "K010"};
    const std::vector<const char*> cleared = {"F001",  "G001", "X001", "Y001",
                                              "DT005", "R001", "A001"};
    for (const char* name : kept) {
        machine->Write(A(name), 0x5A);
    }
    for (const char* name : cleared) {
        machine->Write(A(name), 0x5A);
    }
    // The force is set before power-on so the test can show that PowerOn does not drop it.
    machine->Force(A("X002.1"), true);
    // The ticks run first so that PowerOn has a non-zero tick count to reset.
    machine->RunTicks(3);
    machine->PowerOn();
    EXPECT_EQ(machine->Ticks(), 0u);
    for (const char* name : kept) {
        EXPECT_EQ(machine->Read(A(name)), 0x5Au) << name;
    }
    for (const char* name : cleared) {
        EXPECT_EQ(machine->Read(A(name)), 0u) << name;
    }
    EXPECT_TRUE(machine->IsForced(A("X002.1")));
    // The X area was cleared, yet the forced bit still reads 1, so the force wins over the clear.
    EXPECT_EQ(machine->Read(A("X002.1")), 1u);

    // Unlike PowerOn, ClearAll also zeroes the kept areas.
    machine->ClearAll();
    for (const char* name : kept) {
        EXPECT_EQ(machine->Read(A(name)), 0u) << name;
    }
    // The COD tables came with the code and stay.
    EXPECT_EQ(machine->Read(sim::Addr{sim::CodTableBase, -1, 2}), 4660u);
    // The second field, -1, names no bit and the last field is the width in bytes. This two-byte
    // read at CodTableBase + 2 is therefore the table's second entry.
    EXPECT_EQ(machine->Read(sim::Addr{sim::CodTableBase + 2, -1, 2}), 20u);
}

// Each tick advances virtual time by 8 ms and reports how many steps each level ran. One scan of
// level 2 spreads over three ticks, and only the tick that reaches END2 reports the scan as ended.
TEST_F(Machine, TicksRunInVirtualTimeAndReportTheirSteps) {
    std::vector<std::string> rows = {"X000.0 ... (R000.0)", ". . . . [END1] ..."};
    for (int i = 0; i < 5; ++i) {
        rows.push_back("X001.0 ... (R001." + std::to_string(i) + ")");
    }
    rows.emplace_back(". . . . [END2] ...");
    // The second level holds five single-coil networks followed by END2. The load options set the
    // level-2 slicing that the reports below expect.
    Load(rows, {6, 100000, 80});
    // Level 1: RD, WRT, END1; level 2 in slices of two networks, then the rest and END2.
    const std::vector<std::uint32_t> level2 = {6, 6, 3};
    for (std::size_t k = 0; k < 6; ++k) {
        const sim::TickReport report = machine->Tick();
        EXPECT_EQ(report.tick, k);
        // Tick k starts at 8 × k ms, so ticks 0 to 5 start at 0, 8, 16, 24, 32 and 40 ms.
        EXPECT_EQ(report.timeMs, 8 * k);
        EXPECT_EQ(report.level1Steps, 3u);
        EXPECT_EQ(report.level2Steps, level2[k % 3]) << k;
        // The scan ends on ticks 2 and 5, the third tick of each cycle, and only then does
        // scanTicks report the three ticks that the scan took.
        EXPECT_EQ(report.scanEnded, k % 3 == 2);
        EXPECT_EQ(report.scanTicks, k % 3 == 2 ? 3u : 0u);
    }
    machine->RunFor(1000);
    // After six ticks the clock stands at 48 ms. RunFor(1000) adds 1000 / 8 = 125 ticks, which
    // gives 131 ticks and a clock of 131 × 8 = 1048 ms.
    EXPECT_EQ(machine->Ticks(), 131u);
    EXPECT_EQ(machine->NowMs(), 1048u);
}

// LastTick holds one StepState per code record, in record order, for the latest tick. The test
// looks up records by opcode to check what each step executed, read, popped and output.
TEST_F(Machine, TheLastTickTellsWhatRanAndWhatItSaw) {
    Load(InLevel2({
        "X000.0 /X000.1 ... (Y000.0)",
        "X000.2 [JMPB 0001] ...",
        "X000.0 ... (Y000.1)",
        ". . . . [LBL 0001] ...",
        "X000.1 [ADD 0001 R100 0001 R101] ... (R010.0)",
        "X000.0",
    }));
    // 0x05 sets bits 0 and 2. So X000.0 is closed, X000.1 is open, and X000.2 takes the jump to
    // label 1.
    machine->Write(A("X000"), 0x05);
    // 255 is the largest byte value, so adding 1 must wrap and carry.
    machine->Write(A("R100"), 255);
    machine->Tick();
    const std::span<const sim::StepState> log = machine->LastTick();
    const std::span<const CodeRecord> records = machine->Code().Records();
    ASSERT_EQ(log.size(), records.size());
    // Returns the index of the n-th record with the given opcode, counting from 0: n is
    // decremented on each match, so n = 1 picks the second. If no record matches, it returns
    // records.size().
    const auto stepOf = [&](int opcode, int n = 0) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].opcode == opcode && n-- == 0) {
                return i;
            }
        }
        return records.size();
    };
    // The normally closed contact /X000.1 reads its open bit as 0 and passes power on. As a result
    // the top of the logic stack is true.
    const sim::StepState& contact = log[stepOf(op::AndNot)];
    EXPECT_TRUE(contact.executed);
    EXPECT_EQ(contact.operand, 0u);
    EXPECT_TRUE(contact.top);
    EXPECT_TRUE(log[stepOf(op::Wrt)].output);
    EXPECT_TRUE(log[stepOf(op::Jmpb)].executed);
    // The second WRT sits between JMPB and its LBL, so the taken jump skips it.
    EXPECT_FALSE(log[stepOf(op::Wrt, 1)].executed) << "jumped over";
    const sim::StepState& add = log[stepOf(op::Add)];
    EXPECT_TRUE(add.executed);
    EXPECT_EQ(add.popped, 0b10) << "RST 0, ACT 1";
    EXPECT_TRUE(add.output) << "the carry";
    // 255 + 1 = 256 does not fit in a byte, which leaves 0 with the carry set.
    EXPECT_EQ(add.operand, 0u) << "255 + 1 as a byte";
}

// Loading the same program and running the same script twice must give byte-identical trace
// output.
TEST_F(Machine, TheSameRunGivesTheSameTraceEveryTime) {
    const char* script = "at 0ms set R030=1\nat 0ms set X000.3=1\nat 40ms pulse X000.2 16ms\n"
                         "at 64ms set R030=7\nend 200ms\n";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        Load(Table);
        // Ticks mode prints one line per tick with the three watched addresses. The final true
        // also asks for a value change dump.
        Run(script, {sim::TraceMode::Ticks, {A("D031"), A("R032.0"), A("X000")}, true});
        if (run == 0) {
            first = output;
        } else {
            EXPECT_EQ(output, first);
        }
    }
    // The tick at 200 ms is k = 200 / 8 = 25. By then the 16 ms pulse on X000.2 has ended, so X000
    // shows only bit 3, which is 8.
    EXPECT_NE(first.find("200ms k=25  D031=20 R032.0=1 X000=8\n"), std::string::npos) << first;
}

// A word move to the last byte of the Y, K or A area would need a second byte beyond that area.
// The move must stop the machine with an AreaOverrun fault and write nothing.
TEST_F(Machine, AWordAtTheEndOfAnAreaFaultsInsteadOfSpillingOver) {
    const struct {
        const char* destination;
        const char* last;
    } cases[] = {{"Y047", "Y047"}, {"K063", "K063"}, {"A031", "A031"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        Load(InLevel2({"X000.0 ... (Y000.0)",
                       std::string("X000.1 [MOVW D020 ") + c.destination + "] ... (R054.0)", ""}));
        // D020 is set at 0 ms, and the box is enabled at 8 ms, so the fault comes in tick k = 1.
        // X000.0 goes on only at 16 ms, after the machine has stopped.
        const sim::RunResult result = Run("at 0ms set D020=0x1234\nat 8ms set X000.1=1\n"
                                          "at 16ms set X000.0=1\n");
        ASSERT_TRUE(result.fault);
        EXPECT_EQ(result.fault->cause, sim::FaultCause::AreaOverrun);
        EXPECT_EQ(result.fault->Describe(),
                  std::string("at 8ms k=1, step 0006, row 3: area overrun: MOVW: 2 bytes at ") +
                      c.last + " leave their area");
        // Neither byte of the move was written, not even the one that was inside the area.
        EXPECT_EQ(machine->Read(A(c.last)), 0u);
        EXPECT_EQ(machine->Read(A("DT000")), 0u);
        // X000.0 was set at 16 ms, but no tick ran after the fault, so the coil never turned on.
        EXPECT_EQ(machine->Read(A("Y000.0")), 0u) << "the machine stopped";
        // A further Tick reports the same fault again and does not advance: only tick 0 completed,
        // so Ticks stays 1.
        EXPECT_EQ(machine->Tick().fault->step, result.fault->step);
        EXPECT_EQ(machine->Ticks(), 1u);
    }
}

// XMOV and DSCH with their tables at D250 must fault when the index runs past the end of the D
// area, rather than read or write the bytes after it.
TEST_F(Machine, ATableEndsWithItsArea) {
    // Tables of words at D250: elements 6 on would lie in the relays after D255.
    const struct {
        const char* box;
        const char* script;
        const char* fault;
    } cases[] = {
        {"X000.0 [XMOV 0002 D040 D250 D060 D061] ... (R010.0)",
         "at 0ms set D040=100\nat 0ms set D061=5\nat 8ms set D061=6\nat 0ms set X000.2=1\n",
         "at 8ms k=1, step 0005, row 2: area overrun: XMOV: 14 bytes at D250 leave their area"},
        {"X000.0 [DSCH 0002 D040 D250 D060 D061] ... (R010.0)",
         "at 0ms set D040=6\nat 8ms set D040=7\nat 0ms set X000.2=1\n",
         "at 8ms k=1, step 0005, row 2: area overrun: DSCH: 14 bytes at D250 leave their area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // The box network is followed by the two rows X000.1 and X000.2. The scripts set X000.2 at
        // 0 ms and raise the index or count at 8 ms, so the fault lands in tick k = 1.
        Load(InLevel2({c.box, "X000.1", "X000.2"}));
        const sim::RunResult result = Run(c.script);
        ASSERT_TRUE(result.fault);
        EXPECT_EQ(result.fault->Describe(), c.fault);
        // The word at R000 stays 0, so nothing was written past the table.
        EXPECT_EQ(machine->Read(A("R000:w")), 0u);
    }
}

// The converted image is patched by hand because the ladder source cannot express a coil on an
// input.
TEST_F(Machine, WritingAnInputIsAFault) {
    sim::CodeImage image = Converted(InLevel2({"X000.0 ... (Y000.0)"}));
    image.records[3].operand = 0x8091; // the WRT now names X001
    // The machine is built straight from the patched image, bypassing Load and any checks that the
    // conversion makes.
    machine = std::make_unique<sim::Machine>(Loaded(image));
    const sim::TickReport report = machine->Tick();
    ASSERT_TRUE(report.fault);
    EXPECT_EQ(report.fault->cause, sim::FaultCause::ProtectedWrite);
    // The fault comes on the very first tick, k = 0, at record 3, which is the patched WRT.
    EXPECT_EQ(report.fault->Describe(),
              "at 0ms k=0, step 0003, row 2: write to a read-only area: WRT writes X001");
}

// Twelve coil networks provide enough records before END2. The patch below turns every level-2
// record before END2 into a read that pushes, so the stack passes its 32-value limit.
TEST_F(Machine, MoreThanThirtyTwoValuesOnTheLogicStackIsAFault) {
    std::vector<std::string> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back("X000.0 ... (Y00" + std::to_string(i / 8) + "." + std::to_string(i % 8) +
                       ")");
    }
    sim::CodeImage image = Converted(InLevel2(rows));
    // Every record of the second level before END2 now pushes.
    std::size_t step = 2;
    // The patching starts at record 2 and stops at END2, so END2 itself is left as it was.
    for (; image.records[step].opcode != op::End2; ++step) {
        image.records[step].opcode = op::Rd;
        image.records[step].operand = 0x8090;
        image.records[step].bitMask = 1;
    }
    machine = std::make_unique<sim::Machine>(Loaded(image));
    const sim::TickReport report = machine->Tick();
    ASSERT_TRUE(report.fault);
    EXPECT_EQ(report.fault->cause, sim::FaultCause::StackOverflow);
    // With the pushes starting at record 2, pushes 1 to 32 fill records 2 to 33. The 33rd push, at
    // record 2 + 32 = 34, is the one that faults.
    EXPECT_EQ(report.fault->step, 2u + 32u);
}

// After five ticks, at 0 to 32 ms, timer 3 has been running since 0 ms and has 32 ms elapsed.
// Asking for the same number with the other flag, or for number 128, reports a timer that is not
// running.
TEST_F(Machine, TimersAreVisibleFromOutside) {
    Load(InLevel2({"X000.0 [TMRB 0002 0003 0001] ... (R010.0)", ""}));
    machine->Write(A("X000.0"), 1);
    machine->RunTicks(5);
    const sim::TimerState timer = machine->Timer(3, true);
    EXPECT_TRUE(timer.running);
    EXPECT_EQ(timer.startMs, 0u);
    EXPECT_EQ(timer.elapsedMs, 32u);
    EXPECT_FALSE(machine->Timer(3, false).running);
    EXPECT_FALSE(machine->Timer(128, true).running);
}

} // namespace
} // namespace velmora::testing
