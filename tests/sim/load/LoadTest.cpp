// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

#include "compiler/Opcodes.h"

#include <functional>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// A ladder with an instruction of most shapes: relays, boxes of one to three records, a timer,
// a counter, an edge, a jump, a COD table, a byte move and a call.
const std::vector<std::string> Sample = {
    ". . . . [END1] ...",
    "X000.0 /X000.1 ... (Y000.0)",
    "X000.1 [ADD 1002 D010 D011 D012] ... (R010.0)",
    "X000.0",
    "X000.0 [TMR 0005] ... (R010.1)",
    "",
    "R200.0 [CTR 0003] ... (R010.2)",
    "R200.1",
    "R200.2",
    "X000.0",
    "X000.0 [DIFU 0007] ... (R010.3)",
    "X000.0 [JMPB 0001] ...",
    ". . . . [LBL 0001] ...",
    "X000.2 [COD 0001 0004 R030 R031] ... (R032.0)",
    "X000.3",
    "CODT 00010 00020 00030 00040 00000 00000 00000 00000",
    "X000.0 [MOVB R100 R101] ... (R010.4)",
    "",
    "X000.0 [CALL 0002] ...",
    ". . . . [END2] ...",
    ". . . . [SP 0002] ...",
    ". . . . [LBL 0002] ...",
    "X000.2 ... (Y000.4)",
    ". . . . [SPE] ...",
};

// The step of the n-th record (from 0) with the opcode.
std::size_t StepOf(const sim::CodeImage& image, int opcode, int n = 0) {
    // The count n goes down only on matching opcodes, because of the short-circuit, so n=1 finds
    // the second record with that opcode.
    for (std::size_t i = 0; i < image.records.size(); ++i) {
        if (image.records[i].opcode == opcode && n-- == 0) {
            return i;
        }
    }
    // On failure it returns step 0, so the calling test can go on and report its own mismatches.
    ADD_FAILURE() << "no record of opcode " << opcode;
    return 0;
}

// Returns the load error's description, or "loaded" when the image loads, so a test can compare
// either outcome as one string.
std::string Refusal(const sim::CodeImage& image) {
    auto loaded = sim::Program::Load(image);
    const auto* error = std::get_if<sim::LoadError>(&loaded);
    return error ? error->Describe() : std::string("loaded");
}

// Row 4 counts from 0 in Sample, which is the TMR row.
TEST(LoadCode, AConvertedLadderLoadsWithItsLevels) {
    const sim::CodeImage image = Converted(Sample);
    const sim::Program program = Loaded(image);
    EXPECT_EQ(program.End1(), 0u);
    EXPECT_EQ(program.Level2Start(), 2u) << "after END1's network end";
    EXPECT_EQ(program.End2(), StepOf(image, op::End2));
    EXPECT_EQ(program.Location(StepOf(image, op::Tmr)).row, 4);
}

// The code file written by the compiler must read back to the same records and data as the image
// built straight from the compiler, but without a source map.
TEST(LoadCode, TheCodeFileHoldsTheSameCode) {
    const auto ladder = Ladder(Sample);
    LadderCompiler compiler;
    ASSERT_EQ(compiler.Convert(*ladder), ConvertResult::Converted);
    auto read = sim::ReadCodeFile(compiler.BinaryCode());
    ASSERT_TRUE(std::holds_alternative<sim::CodeImage>(read));
    const sim::CodeImage& image = std::get<sim::CodeImage>(read);
    const sim::CodeImage converted = sim::ImageFromCompiler(compiler);
    EXPECT_EQ(image.records, converted.records);
    EXPECT_EQ(image.data, converted.data);
    EXPECT_TRUE(image.sourceMap.empty());
    // The single COD table of four one-byte elements fills 4 bytes, which is two data words.
    EXPECT_EQ(converted.data.size(), 2u);
    EXPECT_EQ(Refusal(image), "loaded");
}

// Each case feeds raw bytes to the reader. The expected reason is compared only as a prefix of the
// description, so trailing detail in the message is not checked.
TEST(LoadCode, ACodeFileMustEndItsRecordsAndHoldExactlyItsDataWords) {
    const std::string ends = std::string("\x11\x00\x00\x00\x00\x00\x00\x00", 8) +
                             std::string("\x16\x00\x01\x00\x00\x00\x00\x00", 8) +
                             std::string("\x12\x00\x02\x00\x00\x00\x00\x00", 8) +
                             std::string("\x16\x00\x03\x00\x00\x00\x00\x00", 8);
    const std::string terminator = std::string("\xFE\xFE\x01\x00\x00\x00\x00\x00", 8);
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason; // empty: it reads
    };
    // The last case counts 257 data words and supplies 514 bytes, two per word, so the only fault
    // is going past the 256 words the COD tables allow.
    const Case cases[] = {
        {"empty", "", "step 0000: the records end without the terminator"},
        {"a cut record", ends.substr(0, 13), "step 0001: the records end without the terminator"},
        {"no terminator", ends, "step 0004: the records end without the terminator"},
        {"one data word", ends + terminator + "\x34\x12", ""},
        {"a data word missing", ends + terminator,
         "step 0004: the terminator counts 1 data words, but 0 bytes follow it"},
        {"a byte too many", ends + terminator + std::string("\x34\x12\x00", 3),
         "step 0004: the terminator counts 1 data words, but 3 bytes follow it"},
        {"more data words than the COD tables hold",
         ends + std::string("\xFE\xFE\x01\x01\x00\x00\x00\x00", 8) + std::string(514, '\0'),
         "step 0004: the terminator counts 257 data words, more than the 256 of the COD tables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto read = sim::ReadCodeFile(c.bytes);
        // An empty reason marks the single case that must read, with its two data bytes giving the
        // word 0x1234.
        if (c.reason[0] == '\0') {
            ASSERT_TRUE(std::holds_alternative<sim::CodeImage>(read));
            EXPECT_EQ(std::get<sim::CodeImage>(read).data, std::vector<std::uint16_t>{0x1234});
        } else {
            ASSERT_TRUE(std::holds_alternative<sim::LoadError>(read));
            EXPECT_EQ(
                std::get<sim::LoadError>(read).Describe().substr(0, std::string(c.reason).size()),
                c.reason);
        }
    }
}

// The loop writes exactly MaxRecords records before the terminator. The refusal is expected at
// step 4698.
TEST(LoadCode, ACodeFileOfMoreRecordsThanTheControllerTakesIsRefused) {
    std::string bytes;
    for (int i = 0; i < LadderCompiler::MaxRecords; ++i) {
        bytes += std::string("\x16\x00", 2) + static_cast<char>(i & 0xFF) +
                 static_cast<char>(i >> 8) + std::string(4, '\0');
    }
    auto read = sim::ReadCodeFile(bytes + std::string("\xFE\xFE\x00\x00\x00\x00\x00\x00", 8));
    ASSERT_TRUE(std::holds_alternative<sim::LoadError>(read));
    EXPECT_EQ(std::get<sim::LoadError>(read).step, 4698u);
}

// Each refusal names the step and the row of the ladder the record came from.
TEST(LoadCode, MalformedCodeIsRefusedAtItsStep) {
    const sim::CodeImage sample = Converted(Sample);
    struct Case {
        const char* name;
        std::function<std::size_t(sim::CodeImage&)> damage; // returns the step to be named
        const char* reason;
    };
    // Builds a locator for the n-th record with the given opcode, so each damage function can find
    // its target and also name the step it expects.
    const auto at = [](int opcode, int n = 0) {
        return [opcode, n](const sim::CodeImage& image) { return StepOf(image, opcode, n); };
    };
    const std::vector<Case> cases = {
        {"a step out of order",
         [&](sim::CodeImage& c) { return c.records[at(op::Wrt)(c)].step = 40, at(op::Wrt)(c); },
         "the record's step field reads 40"},
        {"opcode 0",
         [&](sim::CodeImage& c) {
             // Once the WRT's opcode is 0 it can no longer be found by opcode, so the expected
             // step is taken as the record just before the second network end.
             return c.records[at(op::Wrt)(c)].opcode = 0, at(op::NetworkEnd, 1)(c) - 1;
         },
         "opcode 0 is not an instruction"},
        {"opcode 11",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Wrt)(c);
             c.records[s].opcode = 11;
             return s;
         },
         "opcode 11 is not an instruction"},
        {"opcode 50, TMRC's own, which the assembler never emits",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Tmr)(c);
             c.records[s].opcode = 50;
             return s;
         },
         "opcode 50 is not an instruction"},
        {"a bit mask of two bits",
         [&](sim::CodeImage& c) {
             const auto s = at(op::AndNot)(c);
             c.records[s].bitMask = 3;
             return s;
         },
         "the bit mask 0x03 of AND.NOT is not one bit"},
        {"an address in the gap of the memory map",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Wrt)(c);
             c.records[s].operand = 0x8900;
             return s;
         },
         "WRT names the address word 0x8900, outside the memory map"},
        {"an instruction without its last record",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Add)(c);
             // Changing the third record of ADD into a SUB leaves ADD with only two of its three
             // records, and the refusal names ADD's first step.
             c.records[s + 2].opcode = op::Sub;
             return s;
         },
         "ADD has 2 of its 3 records"},
        {"an operand size of 3",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Add)(c);
             c.records[s].format = 3;
             return s;
         },
         "ADD's operand size 3 is not 1 or 2"},
        {"a size of 4 (3 as the assembler stores it)",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Add)(c);
             c.records[s].format = 4;
             return s;
         },
         "ADD's operand size 4 is not 1 or 2"},
        {"a kind byte of 0",
         [&](sim::CodeImage& c) {
             // The kind byte and the address operand are checked on ADD's second record, so those
             // two cases name that step, not the ADD itself.
             const auto s = at(op::Add)(c) + 1;
             c.records[s].format = 0;
             return s;
         },
         "ADD's kind byte 0 is not 1 or 2"},
        {"an address operand outside the map",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Add)(c) + 1;
             c.records[s].operand = 0x8C20;
             return s;
         },
         "ADD names the address word 0x8C20, outside the memory map"},
        {"a timer resolution of 6",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Tmr)(c);
             c.records[s].format = 6;
             return s;
         },
         "TMR's resolution 6 is not 0 to 5"},
        {"timer 128",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Tmr)(c);
             c.records[s].operand = 128;
             return s;
         },
         "TMR's timer number 128 is above 127"},
        {"counter 200",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Ctr)(c);
             c.records[s].operand = 200;
             return s;
         },
         "CTR's counter number 200 is above 127"},
        {"edge 256",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Difu)(c);
             c.records[s].operand = 256;
             return s;
         },
         "DIFU's edge number 256 is above 255"},
        {"a jump to a record that is no label",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Jmpb)(c);
             // Step 1 of the sample is not a LBL, so the jump target fails its check.
             c.records[s].SetSecondWord(1);
             return s;
         },
         "JMPB goes to step 1, which is no LBL"},
        {"a jump out of its level",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Jmpb)(c);
             // The second LBL sits inside SP 0002, outside the level 2 code that holds the JMPB.
             c.records[s].SetSecondWord(static_cast<std::uint16_t>(at(op::Lbl, 1)(c)));
             return s;
         },
         "JMPB leaves its level or subprogram for the LBL at step"},
        {"a call to a record that is no subprogram",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Call)(c);
             c.records[s].SetSecondWord(0);
             return s;
         },
         "CALL goes to step 0, which is no SP"},
        {"a COD table beyond the data",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Cod)(c);
             c.records[s + 1].SetSecondWord(0x8A01);
             return s;
         },
         "COD's table of 4 elements of 1 byte(s) at 0x8A01 lies outside the 4 bytes of data"},
        {"a byte move to an address outside the map",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Movb)(c);
             c.records[s].SetSecondWord(0x8000);
             return s;
         },
         "MOVB names the address word 0x8000, outside the memory map"},
        {"END1 missing",
         [&](sim::CodeImage& c) {
             // With END1 turned into a LBL, the refusal is reported at END2, the first record that
             // needs END1 before it.
             c.records[at(op::End1)(c)].opcode = op::Lbl;
             return at(op::End2)(c);
         },
         "END2 without an END1 before it"},
        {"a second END2",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Sp)(c);
             c.records[s].opcode = op::End2;
             return s;
         },
         "a second END2"},
        {"END2 before END1",
         [&](sim::CodeImage& c) {
             // Record 0 is the sample's END1, so it now reads as an END2 with no END1 before it.
             c.records[0].opcode = op::End2;
             return std::size_t{0};
         },
         "END2 without an END1 before it"},
        {"a subprogram that is not closed",
         [&](sim::CodeImage& c) {
             c.records[at(op::Spe)(c)].opcode = op::Lbl;
             return at(op::Sp)(c);
         },
         "the subprogram has no SPE"},
        {"a subprogram before END2",
         [&](sim::CodeImage& c) {
             const auto s = at(op::Lbl)(c);
             c.records[s].opcode = op::Sp;
             return s;
         },
         "SP before END2"},
        {"a logic stack read empty",
         [&](sim::CodeImage& c) {
             // Turning the RD into a network end leaves nothing on the logic stack for the
             // AND.NOT, and the refusal names the AND.NOT's step.
             c.records[at(op::Rd)(c)].opcode = op::NetworkEnd;
             return at(op::AndNot)(c);
         },
         "AND.NOT reads the logic stack empty: it needs 1 value(s), the records before it leave 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::CodeImage image = sample;
        const std::size_t step = c.damage(image);
        auto loaded = sim::Program::Load(image);
        ASSERT_TRUE(std::holds_alternative<sim::LoadError>(loaded));
        const sim::LoadError& error = std::get<sim::LoadError>(loaded);
        EXPECT_EQ(error.step, step);
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
        // The row is compared with the source map only when the named step is not the last record.
        if (step + 1 < image.records.size()) {
            EXPECT_EQ(error.at.row, image.sourceMap[step].row);
            EXPECT_GE(error.at.row, 0);
        }
    }
}

// The three records read as a code image, but loading refuses it because END2 is absent.
TEST(LoadCode, CodeWithoutASecondLevelIsRefused) {
    auto read = sim::ReadCodeFile(std::string("\x11\x00\x00\x00\x00\x00\x00\x00"
                                              "\x16\x00\x01\x00\x00\x00\x00\x00"
                                              "\xFE\xFE\x00\x00\x00\x00\x00\x00",
                                              24));
    ASSERT_TRUE(std::holds_alternative<sim::CodeImage>(read));
    EXPECT_EQ(Refusal(std::get<sim::CodeImage>(read)), "step 0002: END2 is missing");
}

TEST(LoadCode, AnAddressBeyondItsAreaInTheLadderIsRefusedAtItsRow) {
    // C200 lands in the gap after the counter presets; T200 aliases C072 and cannot be told.
    const sim::CodeImage gap = Converted(InLevel2({"X000.0 ... (Y000.0)", "C200.0 ... (Y000.1)"}));
    // This image comes from conversion, not from a code file, and the refusal names a row as well
    // as the step.
    EXPECT_EQ(Refusal(gap), "step 0005, row 3: RD names the address word 0x8990, outside the "
                            "memory map");
    const sim::CodeImage alias = Converted(InLevel2({"T200.0 ... (Y000.1)"}));
    // T200 names an address inside the counter area, so loading cannot tell it apart from C072 and
    // accepts it.
    EXPECT_EQ(Refusal(alias), "loaded");
}

} // namespace
} // namespace velmora::testing
