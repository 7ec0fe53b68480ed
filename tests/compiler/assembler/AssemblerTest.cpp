// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InstructionLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

using Lines = std::vector<std::string>;

// Checks the assembler end to end through AssemblerFixture. Each test builds instruction lines
// with Relay, Box or raw text, runs Assemble, and compares several results: the 0 or 1 it returns,
// the compiler's counters, the hex of the emitted records, and the logged errors with their ladder
// rows. Records() lists the records before the final terminator, so tests read the terminator from
// codeBuffer directly. Failure tables go through ExpectFailures; each entry names the lines, an
// expected result, an error code and a row. Some errors are logged while Assemble still returns 1,
// such as calls to undefined subprograms or call cycles, so those cases check the error list
// rather than the result alone.
class Assembler : public AssemblerFixture {};

// END1 and END2 are each followed by a network-end record, so the two lines give four records plus
// the terminator at index 4. Steps count up from 0. level1End 1 is the step of the network end
// after END1, end2Step 3 is the one after END2, and stepCount 5 includes the terminator.
TEST_F(Assembler, End1End2AloneGiveFiveRecordsAndTheHeaderWords) {
    EXPECT_EQ(Assemble({Box("END1", {}, 3), Box("END2", {}, 4)}), 1);
    EXPECT_EQ(compiler.errorCount, 0);
    ASSERT_EQ(compiler.recordCount, 5);
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "11 00 00 00 00 00 00 00",
                             "16 00 01 00 00 00 00 00",
                             "12 00 02 00 00 00 00 00",
                             "16 00 03 00 00 00 00 00",
                         }));
    EXPECT_EQ(Hex(compiler.codeBuffer[4]), "FE FE 00 00 00 00 00 00");
    EXPECT_EQ(program->level1End, 1);
    EXPECT_EQ(compiler.end2Step, 3);
    EXPECT_EQ(compiler.stepCount, 5);
}

// The network of row 0 gets its network-end record at step 2 only when RD.NOT opens the next
// network. The last WRT.NOT gets no network end of its own, so networkStartStep 3 is the step of
// RD.NOT, where the still-open network began.
TEST_F(Assembler, NetworkEndStandsBeforeTheNextNetworkNotAfterTheLastCoil) {
    EXPECT_EQ(Assemble({Relay("RD", "X000.0", 0), Relay("WRT", "Y000.0", 0),
                        Relay("RD.NOT", "X000.1", 1), Relay("WRT.NOT", "Y000.1", 1)}),
              1);
    EXPECT_EQ(Records(), (std::vector<std::string>{
                             "01 02 00 00 90 80 58 01",
                             "06 02 01 00 D0 80 59 01",
                             "16 00 02 00 00 00 00 00",
                             "02 02 03 00 90 80 58 02",
                             "05 02 04 00 D0 80 59 02",
                         }));
    EXPECT_EQ(compiler.networkStartStep, 3);
}

// Each operand is fed to a one-line AND, and its four encoded bytes follow the record's fixed
// first half. The list also pins operands that break the usual pattern: an unknown area letter,
// bit 9, a trailing dot, a five-digit number and empty text. Each of them still makes one record,
// and Assemble still returns 1.
TEST_F(Assembler, OperandEncodingsOfEveryAddressArea) {
    struct Case {
        const char* operand;
        const char* bytes; // operand word, letter, bit mask
    };
    const Case cases[] = {
        {"X000.0", "90 80 58 01"}, {"Y012.3", "DC 80 59 08"}, {"F005.3", "15 80 46 08"},
        {"G063.7", "8F 80 47 80"}, {"R100.7", "64 85 52 80"}, {"K010.0", "8A 8C 4B 01"},
        {"A001.2", "01 8C 41 04"}, {"D010.1", "14 83 44 02"}, {"DC007", "0E 82 63 00"},
        {"DT010", "14 81 74 00"},  {"C010", "14 88 43 00"},   {"T005", "0A 87 54 00"},
        {"R9999", "0F AC 52 00"},  {"D9999", "1E D1 44 00"},  {"R12345", "D2 89 52 00"},
        {"Z001.1", "00 00 00 02"}, {"X000.9", "90 80 58 00"}, {"R100.", "64 85 52 00"},
        {"", "00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operand);
        EXPECT_EQ(Assemble({Relay("AND", c.operand)}), 1);
        EXPECT_EQ(Records(), std::vector<std::string>{std::string("03 02 00 00 ") + c.bytes});
    }
}

// The generated lines are assembled first and their records kept. The hand-typed versions use
// irregular blanks and lower case, and carry rows 6 and 7 instead of 5 and 6. They must still give
// byte-identical records, so only the change of row between the two lines matters, not its value.
TEST_F(Assembler, BlanksAndLowerCaseReadLikeTheGeneratedLine) {
    ASSERT_EQ(
        Assemble({Relay("RD.NOT", "X001.4", 5), Box("SUB", {"0002", "R100", "00010", "R102"}, 6)}),
        1);
    const std::vector<std::string> expected = Records();
    EXPECT_EQ(Assemble({"rd.not     x001.4      6", "Sub  0002      r100 00010   R102       7"}),
              1);
    EXPECT_EQ(Records(), expected);
}

// Unknown mnemonics, near-misses of real ones, bare numbers and blank or space-only lines make no
// record and raise no error in the main program. After END2 the same kind of unknown word is
// refused with NotExecutable.
TEST_F(Assembler, WordsNotInTheTableAssembleToNothing) {
    EXPECT_EQ(Assemble({Relay("RDD", "X000.0"), Relay("WRT.NOTT", "Y000.0"), Box("STOP", {}),
                        Box("NO", {}), Box("GET", {}), Box("REG", {}), Box("13", {}), Box("15", {}),
                        Box("22", {}), Box("ENDE", {}), "", " "}),
              1);
    EXPECT_EQ(compiler.errorCount, 0);
    EXPECT_EQ(compiler.recordCount, 1); // the terminator alone
}

TEST_F(Assembler, ErrorsNameTheLadderRowOfTheirLine) {
    EXPECT_EQ(Assemble({Box("COME", {}, 11)}), 0);
    EXPECT_EQ(LastError().code, ErrorCode::ComMisused);
    EXPECT_EQ(LastError().row, 11);
    // Row 11 appears as 0012 in the report, because rows are shown counted from one and padded to
    // four digits.
    EXPECT_TRUE(compiler.ReportLine().starts_with("梯图第0012行"));

    EXPECT_EQ(Assemble({"COME"}), 0); // no row suffix at all
    EXPECT_EQ(LastError().row, -1);
}

TEST_F(Assembler, ComRangesAcceptOnlyRelayAndStructureInstructions) {
    // Inside an open COM range the line pass refuses SET, TMR and CODT with ComMisused and that
    // line's row. COME is refused when no COM is open, which includes a second COME after the
    // first has already closed the range.
    const std::vector<Failure> failures = {
        {"SET inside COM",
         {Box("COM", {}, 0), Box("SET", {"R100.0"}, 1)},
         -1,
         ErrorCode::ComMisused,
         1},
        {"TMR inside COM",
         {Box("COM", {}, 0), Box("TMR", {"0001"}, 2)},
         -1,
         ErrorCode::ComMisused,
         2},
        {"CODT inside COM",
         {Box("COM", {}, 0), Box("CODT", {"00001"}, 3)},
         -1,
         ErrorCode::ComMisused,
         3},
        {"COME without COM", {Box("COME", {}, 4)}, 0, ErrorCode::ComMisused, 4},
        {"second COME",
         {Box("COM", {}, 0), Box("COME", {}, 1), Box("COME", {}, 5)},
         0,
         ErrorCode::ComMisused,
         5},
    };
    ExpectFailures(failures);

    // Relay lines, DIFU and END1 pass inside COM, and SET passes once COME has closed the range. A
    // second COM while one is open is accepted, and a single COME then closes the range without
    // error.
    for (const Lines& passing : {
             Lines{Box("COM", {}), Relay("RD", "X000.0"), Relay("WRT", "Y000.0"),
                   Box("DIFU", {"0001"}), Box("END1", {}), Box("COME", {}), Box("SET", {"R100.0"})},
             Lines{Box("COM", {}), Box("COM", {}), Box("COME", {})},
         }) {
        EXPECT_EQ(Assemble(passing), 1);
        EXPECT_EQ(compiler.errorCount, 0) << compiler.ReportLine();
    }
}

TEST_F(Assembler, OnlySubprogramsMayFollowEnd2OrAnSpe) {
    // After END2, and between an SPE and the next SP, only subprogram structure is accepted. RD,
    // END1 and even an unknown word such as SPP give NotExecutable with their row, whereas in the
    // main program unknown words are dropped silently.
    const std::vector<Failure> failures = {
        {"RD after END2",
         {Box("END1", {}), Box("END2", {}), Relay("RD", "X000.0", 7)},
         -1,
         ErrorCode::NotExecutable,
         7},
        {"END1 after END2",
         {Box("END1", {}), Box("END2", {}), Box("END1", {}, 8)},
         -1,
         ErrorCode::NotExecutable,
         8},
        {"RD after SPE",
         {Box("END1", {}), Box("END2", {}), Box("SP", {"0001"}), Relay("RD", "X000.0"),
          Box("SPE", {}), Relay("RD", "X000.1", 9)},
         -1,
         ErrorCode::NotExecutable,
         9},
        {"misspelt after END2",
         {Box("END1", {}), Box("END2", {}), Box("SPP", {"0001"}, 4)},
         -1,
         ErrorCode::NotExecutable,
         4},
    };
    ExpectFailures(failures);

    // A blank line between END2 and the first SP is allowed, and two SP to SPE blocks may stand
    // back to back.
    EXPECT_EQ(
        Assemble({Box("END1", {}), Box("END2", {}), "", Box("SP", {"0001"}), Relay("RD", "X000.0"),
                  Relay("WRT", "Y000.0"), Box("SPE", {}), Box("SP", {"0002"}), Box("SPE", {})}),
        1);
    EXPECT_EQ(compiler.errorCount, 0) << compiler.ReportLine();
}

TEST_F(Assembler, FirstLevelMustEndBelowStep500) {
    // The 497 ANDs share one network at steps 0 to 496. END1 takes step 497 and its network end
    // takes 498, which becomes level1End. One more AND moves that to 499, which is refused with
    // END1's row 40.
    Lines lines(497, Relay("AND", "X000.0"));
    lines.push_back(Box("END1", {}, 40));
    EXPECT_EQ(Assemble(lines), 1);
    EXPECT_EQ(program->level1End, 498);

    // level1End is set to 7 first so the failed run can be seen to leave it untouched.
    program->level1End = 7;
    lines.insert(lines.begin(), Relay("AND", "X000.0"));
    EXPECT_EQ(Assemble(lines), 0);
    EXPECT_EQ(LastError().code, ErrorCode::FirstLevelTooLarge);
    EXPECT_EQ(LastError().row, 40);
    EXPECT_EQ(program->level1End, 7);
}

TEST_F(Assembler, TheRecordAfterThe4699thIsRefused) {
    // The three cases below count records against MaxRecords, called max here.
    const int max = LadderCompiler::MaxRecords;

    // Exactly full with the terminator: accepted.
    EXPECT_EQ(Assemble(Lines(max - 1, Relay("AND", "X000.0"))), 1);
    EXPECT_EQ(compiler.errorCount, 0);
    EXPECT_EQ(compiler.recordCount, max);

    // The terminator is the 4700th record: refused without a row, the link pass still runs.
    Lines lines(max, Relay("AND", "X000.0"));
    lines.push_back(Box("CALL", {"0005"}));
    lines.erase(lines.begin(), lines.begin() + 2); // CALL and its network end make max
    // With max - 2 ANDs, the CALL and its network end fill the buffer exactly, so only the
    // terminator overflows. Assemble still returns 1, and recordCount stays at max.
    EXPECT_EQ(Assemble(lines), 1);
    ASSERT_EQ(compiler.errorCount, 2);
    EXPECT_EQ(compiler.errors[0].code, ErrorCode::LadderTooLarge);
    EXPECT_EQ(compiler.errors[0].row, -1);
    EXPECT_EQ(compiler.errors[1].code, ErrorCode::SubprogramMisused); // the call has no subprogram
    EXPECT_EQ(compiler.recordCount, max);

    // A line whose record does not fit: the error names its row.
    lines.assign(max, Relay("AND", "X000.0"));
    lines.push_back(Relay("AND", "X000.1", 12));
    // The max ANDs fill the buffer, so the extra AND on row 12 overflows and Assemble returns 0.
    // Only that one error is logged.
    EXPECT_EQ(Assemble(lines), 0);
    ASSERT_EQ(compiler.errorCount, 1);
    EXPECT_EQ(LastError().code, ErrorCode::LadderTooLarge);
    EXPECT_EQ(LastError().row, 12);
    EXPECT_EQ(compiler.recordCount, max);

    // Every refused record of a line is reported; the last entry carries the row.
    lines.assign(max - 1, Relay("AND", "X000.0"));
    lines.push_back(Box("ADD", {"0002", "R100", "00010", "R102"}, 13));
    // After max - 1 ANDs, the first of ADD's three records takes the last slot and the other two
    // are refused. That gives two LadderTooLarge entries: the first has no row, and the second
    // carries ADD's row 13.
    EXPECT_EQ(Assemble(lines), 0);
    ASSERT_EQ(compiler.errorCount, 2);
    EXPECT_EQ(compiler.errors[0].row, -1);
    EXPECT_EQ(compiler.errors[1].code, ErrorCode::LadderTooLarge);
    EXPECT_EQ(compiler.errors[1].row, 13);
}

// Puts END1 on row 0 and END2 on row 1 in front of the body, so the body stands where only
// subprograms may follow.
Lines MainProgram(Lines body) {
    Lines lines = {Box("END1", {}, 0), Box("END2", {}, 1)};
    lines.insert(lines.end(), body.begin(), body.end());
    return lines;
}

TEST_F(Assembler, SubprogramAndCallErrors) {
    // Makes 101 calls to subprogram 0, with only the last on row 30. The error row therefore shows
    // that the 101st call is the one refused, and it is refused during the line pass.
    Lines tooManyCalls(101, Box("CALL", {"0000"}, 2));
    tooManyCalls.back() = Box("CALL", {"0000"}, 30);
    // SP 0 is followed by calls to subprograms 1 to 19 on rows 3 to 21. The call to the 19th
    // distinct callee, on row 21, is the one refused.
    Lines tooManyCallees = {Box("SP", {"0000"}, 2)};
    for (int n = 1; n <= 19; ++n) {
        tooManyCallees.push_back(Box("CALL", {std::to_string(n)}, 2 + n));
    }

    // Cases expecting 1 are found after all lines are read: a trailing SP without SPE, calls to
    // subprograms never defined, and call cycles. A cycle is reported on the row of the call that
    // closes it. The other cases stop the line pass: SP before END2 or inside a subprogram, SPE in
    // the main program, the numbers 100 and -1, a subprogram calling itself, and the call and
    // callee limits.
    const std::vector<Failure> failures = {
        {"SP without SPE", MainProgram({Box("SP", {"0001"}, 2), Relay("RD", "X000.0", 3)}), 1,
         ErrorCode::SubprogramMisused, 2},
        {"last SP without SPE",
         MainProgram({Box("SP", {"0001"}, 2), Box("SPE", {}, 3), Box("SP", {"0002"}, 4)}), 1,
         ErrorCode::SubprogramMisused, 4},
        {"SP before END2",
         {Box("END1", {}, 0), Box("SP", {"0001"}, 1)},
         0,
         ErrorCode::SubprogramMisused,
         1},
        {"SP inside a subprogram", MainProgram({Box("SP", {"0001"}, 2), Box("SP", {"0002"}, 3)}), 0,
         ErrorCode::SubprogramMisused, 3},
        {"SPE in the main program", {Box("SPE", {}, 5)}, 0, ErrorCode::SubprogramMisused, 5},
        {"CALL to an undefined subprogram",
         {Box("CALL", {"0007"}, 0), Box("END1", {}, 1), Box("END2", {}, 2)},
         1,
         ErrorCode::SubprogramMisused,
         0},
        {"CALLU to an undefined subprogram",
         MainProgram({Box("SP", {"0001"}, 2), Box("CALLU", {"0003"}, 3), Box("SPE", {}, 4)}), 1,
         ErrorCode::SubprogramMisused, 3},
        {"CALL number 100", {Box("CALL", {"0100"}, 6)}, 0, ErrorCode::SubprogramMisused, 6},
        {"CALLU number -1", {Box("CALLU", {"-1"}, 6)}, 0, ErrorCode::SubprogramMisused, 6},
        {"SP number 100", MainProgram({Box("SP", {"0100"}, 2)}), 0, ErrorCode::SubprogramMisused,
         2},
        {"subprogram calling itself",
         MainProgram({Box("SP", {"0001"}, 2), Box("CALL", {"0001"}, 3)}), 0,
         ErrorCode::SubprogramMisused, 3},
        {"101st call", tooManyCalls, 0, ErrorCode::SubprogramMisused, 30},
        {"19th callee", MainProgram(tooManyCallees), 0, ErrorCode::SubprogramMisused, 21},
        {"two subprograms calling each other",
         MainProgram({Box("SP", {"0001"}, 2), Box("CALL", {"0002"}, 3), Box("SPE", {}, 4),
                      Box("SP", {"0002"}, 5), Box("CALL", {"0001"}, 6), Box("SPE", {}, 7)}),
         1, ErrorCode::SubprogramMisused, 6},
        {"recursion through three subprograms",
         MainProgram({Box("SP", {"0001"}, 2), Box("CALL", {"0002"}, 3), Box("SPE", {}, 4),
                      Box("SP", {"0002"}, 5), Box("CALL", {"0003"}, 6), Box("SPE", {}, 7),
                      Box("SP", {"0003"}, 8), Box("CALLU", {"0001"}, 9), Box("SPE", {}, 10)}),
         1, ErrorCode::SubprogramMisused, 9},
    };
    ExpectFailures(failures);
}

// SP records carry their number. The CALL at step 6 carries its target 2, and in its last two
// bytes step 10 (0A) of SP 2. SP 2 stands after the call, so that step can only be filled in once
// all lines are read. SPE records carry only opcode and step.
TEST_F(Assembler, CallsAreLinkedToTheirSubprograms) {
    ASSERT_EQ(Assemble(MainProgram({Box("SP", {"0001"}, 2), Box("CALL", {"0002"}, 3),
                                    Box("SPE", {}, 4), Box("SP", {"0002"}, 5), Box("SPE", {}, 6)})),
              1);
    EXPECT_EQ(compiler.errorCount, 0) << compiler.ReportLine();
    // END1 0, 1; END2 2, 3; SP 1 at 4, 5; CALL at 6, 7; SPE 8, 9; SP 2 at 10.
    EXPECT_EQ(Hex(compiler.codeBuffer[4]), "1E 32 04 00 01 00 00 00");
    EXPECT_EQ(Hex(compiler.codeBuffer[6]), "1C 32 06 00 02 00 0A 00");
    EXPECT_EQ(Hex(compiler.codeBuffer[8]), "13 00 08 00 00 00 00 00");
    EXPECT_EQ(Hex(compiler.codeBuffer[10]), "1E 32 0A 00 02 00 00 00");

    // CALLU sits at step 0 with another record at step 1, and END1 and END2 take steps 2 to 5.
    // That puts SP 1 at step 6, the value in the CALLU record's last two bytes.
    ASSERT_EQ(Assemble({Box("CALLU", {"0001"}), Box("END1", {}), Box("END2", {}),
                        Box("SP", {"0001"}), Box("SPE", {})}),
              1);
    EXPECT_EQ(compiler.errorCount, 0) << compiler.ReportLine();
    EXPECT_EQ(Hex(compiler.codeBuffer[0]), "33 32 00 00 01 00 06 00");
}

// Subprograms 0 to last, each calling the next one up to callsUpTo.
Lines NestedSubprograms(int last, int callsUpTo) {
    Lines body;
    for (int k = 0; k <= last; ++k) {
        // Rows 10+3k, 11+3k and 12+3k keep the SP, CALL and SPE of subprogram k on rows of their
        // own, so an error row identifies k; for example, SP 17 is on row 61.
        body.push_back(Box("SP", {std::to_string(k)}, 10 + 3 * k));
        if (k < callsUpTo) {
            body.push_back(Box("CALL", {std::to_string(k + 1)}, 11 + 3 * k));
        }
        body.push_back(Box("SPE", {}, 12 + 3 * k));
    }
    return MainProgram(body);
}

// Subprograms 0 to 18, each calling the next, form a chain of 19 entries and pass. Adding
// subprogram 19 and the call to it makes the link pass refuse the chain, which still returns 1 but
// logs one error.
TEST_F(Assembler, CallChainsNestAtMostEighteenDeep) {
    EXPECT_EQ(Assemble(NestedSubprograms(18, 18)), 1);
    EXPECT_EQ(compiler.errorCount, 0) << compiler.ReportLine();

    EXPECT_EQ(Assemble(NestedSubprograms(19, 19)), 1);
    ASSERT_EQ(compiler.errorCount, 1);
    EXPECT_EQ(LastError().code, ErrorCode::SubprogramMisused);
    EXPECT_EQ(LastError().row, 10 + 3 * 17); // the SP whose callee would be the 19th entry
}

TEST_F(Assembler, JumpsStayInsideTheirProgramPart) {
    // A JMPB needs an LBL of the same number in the same program part: before END1, between END1
    // and END2, or inside the same subprogram. 300 and 44 share their low byte (300 - 256 = 44),
    // yet the jump is refused, so label numbers are compared in full even though the record keeps
    // only one byte.
    const std::vector<Failure> failures = {
        {"no label",
         {Box("JMPB", {"0001"}, 4), Box("END1", {}), Box("END2", {})},
         1,
         ErrorCode::JumpLabelMisused,
         4},
        {"label numbers compare whole",
         {Box("JMPB", {"0300"}, 4), Box("LBL", {"0044"}), Box("END1", {}), Box("END2", {})},
         1,
         ErrorCode::JumpLabelMisused,
         4},
        {"across END1",
         {Box("JMPB", {"0001"}, 3), Box("END1", {}), Box("LBL", {"0001"}), Box("END2", {})},
         1,
         ErrorCode::JumpLabelMisused,
         3},
        {"back across END1",
         {Box("LBL", {"0001"}), Box("END1", {}), Box("JMPB", {"0001"}, 5), Box("END2", {})},
         1,
         ErrorCode::JumpLabelMisused,
         5},
        {"across an SPE",
         MainProgram({Box("SP", {"0001"}), Box("JMPB", {"0001"}, 6), Box("SPE", {}),
                      Box("SP", {"0002"}), Box("LBL", {"0001"}), Box("SPE", {})}),
         1, ErrorCode::JumpLabelMisused, 6},
    };
    ExpectFailures(failures);

    // Across END2: the jump stands between END1 and END2, its label in a subprogram.
    EXPECT_EQ(Assemble({Box("END1", {}), Box("JMPB", {"0001"}, 2), Box("END2", {}),
                        Box("SP", {"0001"}), Box("LBL", {"0001"}), Box("SPE", {})}),
              1);
    // This error is logged after all lines are read, so Assemble still returns 1 and the error
    // keeps the jump's row 2.
    EXPECT_EQ(LastError().code, ErrorCode::JumpLabelMisused);
    EXPECT_EQ(LastError().row, 2);

    // Makes 101 jumps to a label that never comes. The 101st, on row 9, is refused during the line
    // pass with 0, before the missing label could be reported.
    Lines tooMany(101, Box("JMPB", {"0001"}));
    tooMany.back() = Box("JMPB", {"0001"}, 9);
    EXPECT_EQ(Assemble(tooMany), 0);
    EXPECT_EQ(LastError().code, ErrorCode::JumpLabelMisused);
    EXPECT_EQ(LastError().row, 9);
}

TEST_F(Assembler, ValidJumpsGetTheirLabelStep) {
    // The jump record keeps the label number in its fifth byte and the label's step in its last
    // two: 0 for the backward case, and 4 and 8 for the forward ones. Label -1 is kept as the
    // single byte FF.
    struct Case {
        const char* name;
        Lines lines;
        int jumpStep;
        const char* jump;
    };
    const Case cases[] = {
        {"backward in the first level",
         {Box("LBL", {"0005"}), Box("JMPB", {"0005"}), Box("END1", {}), Box("END2", {})},
         2,
         "1B 4C 02 00 05 00 00 00"},
        {"forward in the second level",
         {Box("END1", {}), Box("JMPB", {"0300"}), Box("LBL", {"0300"}), Box("END2", {})},
         2,
         "1B 4C 02 00 2C 00 04 00"},
        {"inside one subprogram",
         MainProgram(
             {Box("SP", {"0001"}), Box("JMPB", {"-1"}), Box("LBL", {"-1"}), Box("SPE", {})}),
         6, "1B 4C 06 00 FF 00 08 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Assemble(c.lines), 1);
        EXPECT_EQ(compiler.errorCount, 0) << compiler.ReportLine();
        EXPECT_EQ(Hex(compiler.codeBuffer[static_cast<std::size_t>(c.jumpStep)]), c.jump);
    }
}

// Only a to z change. The two high bytes are left as they were, and so is '{', which follows 'z'
// in ASCII.
TEST_F(Assembler, ToUpperInPlaceChangesOnlyLatinLetters) {
    std::string text = "rd.not x001.4 \xb5\xe7 az{";
    ToUpperInPlace(text);
    EXPECT_EQ(text, "RD.NOT X001.4 \xb5\xe7 AZ{");
}

} // namespace
} // namespace velmora::testing
