// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/LadderText.h"
#include "compiler/LadderCompiler.h"
#include "document/LadderFile.h"
#include "model/ElementCatalogue.h"
#include "model/LadderInfo.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"
#include "support/LadderPicture.h"
#include "tools/LargeLadder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::Ladder;

// Reads the spindle example from the examples directory and parses it with the standard layout,
// filling info with the file's information fields. Read and parse results are checked with
// non-fatal expectations, so a failed load still returns a program and the calling test carries
// on; the test expects ParseLadder to return false for this file.
std::unique_ptr<LadderProgram> Example(LadderInfo& info) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(std::string(VELMORA_EXAMPLES) + "/spindle.plf", bytes));
    auto program = std::make_unique<LadderProgram>();
    EXPECT_FALSE(ParseLadder(bytes, LadderLayout::Standard, *program, info));
    return program;
}

// The two outputs of one conversion, the instruction listing and the binary code, kept together so
// a before and an after conversion can be compared field by field.
struct Conversion {
    std::string text;
    std::string code;
};

// Each call builds a new compiler, so nothing from one conversion carries into the next. If the
// result is not Converted, the compiler's report line is added to the failure message, and the
// returned text and code are compared anyway.
Conversion Convert(LadderProgram& program) {
    auto compiler = std::make_unique<LadderCompiler>();
    EXPECT_EQ(compiler->Convert(program), ConvertResult::Converted) << compiler->ReportLine();
    return {compiler->InstructionText(), compiler->BinaryCode()};
}

// The example ladder, as the review text shows it.
TEST(LadderText, GoldenDumpOfTheExample) {
    // Example fills this with the file's information fields, and DumpLadder writes them out with
    // the rows.
    LadderInfo info;
    const auto program = Example(info);
    std::string golden;
    // Without the golden file the comparison below has nothing to check, so the test stops here.
    ASSERT_TRUE(ReadWholeFile(std::string(VELMORA_TEST_DATA) + "/spindle.dump", golden));
    // The whole dump is compared byte for byte, so any change to the text format also needs the
    // stored golden dump changed.
    EXPECT_EQ(DumpLadder(*program, info), golden);
}

// The rows are the picture notation: drawn again from their text, the example and the largest
// generated ladder convert to the same instruction list and code, so the text holds everything
// the conversion reads.
TEST(LadderText, TheRowsDrawTheLadderAgain) {
    // One info serves both ladders. Only Example writes into it, and DumpRows does not take it.
    LadderInfo info;
    std::vector<std::unique_ptr<LadderProgram>> ladders;
    ladders.push_back(Example(info));
    // The generated ladder is the largest one, so the round trip is also checked on far more rows
    // than the example has.
    ladders.push_back(GenerateLargeLadder());
    for (const auto& original : ladders) {
        // The rows in picture notation, without the information fields.
        const std::vector<std::string> rows = DumpRows(*original);
        for (const std::string& row : rows) {
            // A brace opens a raw cell, as the next test shows. Any brace means the notation could
            // not describe some cell, and the round trip would then test the raw form instead, so
            // the test stops.
            ASSERT_EQ(row.find('{'), std::string::npos) << "no raw cell in a drawn ladder: " << row;
        }
        // The pictures take comments in the file's encoding.
        std::vector<std::string> pictures;
        for (const std::string& row : rows) {
            // The comment follows " ; ". The prefix up to and including the separator is kept, and
            // only the text after it is converted from UTF-8 to GBK. For "X000.3 ... (Y000.3) ;
            // note", "X000.3 ... (Y000.3) ; " stays and "note" is converted. A row without a
            // comment is kept whole.
            const std::size_t comment = row.find(" ; ");
            pictures.push_back(comment == std::string::npos
                                   ? row
                                   : row.substr(0, comment + 3) +
                                         Utf8ToGbk(row.substr(comment + 3)));
        }
        // Ladder builds a new program from the pictures alone, so anything the rows leave out is
        // missing from drawn.
        const auto drawn = Ladder(pictures);
        // Dumping the drawn ladder must give the same rows, so the notation reads back what it
        // writes.
        EXPECT_EQ(DumpRows(*drawn), rows);
        // Converting both ladders separately and comparing the listing and the code shows that
        // every cell property the conversion reads survived the text.
        const Conversion before = Convert(*original);
        const Conversion after = Convert(*drawn);
        EXPECT_EQ(after.text, before.text);
        EXPECT_EQ(after.code, before.code);
    }
}

// A cell the notation does not describe is written with all it holds, so two ladders that
// differ in anything the conversion reads never give the same text.
TEST(LadderText, CellsTheNotationDoesNotDescribeAreWrittenRaw) {
    // what names the case in the trace, change alters one cell of the base ladder, and token is
    // the text that must then appear somewhere in the dump.
    struct Case {
        const char* what;
        void (*change)(LadderProgram&);
        const char* token;
    };
    // Rows 0 and 1 of the base ladder hold the contacts, the TMR box and the coils, and row 2
    // holds the box's lower row, so each case changes a cell that the notation normally describes.
    const Case cases[] = {
        {"an operand on a line", [](LadderProgram& p) { p.Row(0)[1].SetOperand("R1"); },
         "{0100:R1@-1}"},
        {"an unknown code", [](LadderProgram& p) { p.Row(0)[1].code = 0x0700; }, "{0700}"},
        {"operand bytes outside ASCII",
         [](LadderProgram& p) { p.Row(0)[0].SetOperand("X\xB0\xA1"); }, "{0300:X\\xB0\\xA1}"},
        {"a contact whose operand looks like notation",
         [](LadderProgram& p) { p.Row(0)[0].SetOperand("#"); }, "{0300:#}"},
        {"a parameter number apart from its text", [](LadderProgram& p) { p.Row(1)[2].number = 7; },
         "{1901:0003@7}"},
        {"a box cell out of its place", [](LadderProgram& p) { p.Row(2)[2].code = 0x1910; },
         "{1910}"},
        {"a vertical link of any value", [](LadderProgram& p) { p.Row(0)[1].verticalLine = 5; },
         "--+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ladder for each case, so the changes never add up: a contact-to-coil row, a TMR
        // box over two rows, and the box's lower row.
        auto ladder = Ladder({"X000.0 ... (Y000.0)", "X000.1 [TMR 0003] # ... (R000.1)", ". # #"});
        const std::vector<std::string> before = DumpRows(*ladder);
        c.change(*ladder);
        const std::vector<std::string> after = DumpRows(*ladder);
        // The change must reach the text, or two ladders that convert differently would dump
        // alike.
        EXPECT_NE(after, before);
        // The token can land in any of the three rows, so the search runs over all of them joined.
        const std::string all = after[0] + after[1] + after[2];
        EXPECT_NE(all.find(c.token), std::string::npos) << all;
    }
}

TEST(LadderText, DiffAlignsInsertedDeletedAndChangedRows) {
    LadderInfo info;
    // Against a, b changes row 2, keeps rows 1 and 3, and has X000.4 where a has X000.3, followed
    // by X000.3 with a comment. Row 4 with a comment differs from row 4 without one, so it counts
    // as a changed row too.
    const auto a = Ladder({"X000.0 ... (Y000.0)", "X000.1 ... (Y000.1)", "X000.2 ... (Y000.2)",
                           "X000.3 ... (Y000.3)"});
    const auto b = Ladder({"X000.0 ... (Y000.0)", "X000.9 ... (Y000.9)", "X000.2 ... (Y000.2)",
                           "X000.4 ... (Y000.4)", "X000.3 ... (Y000.3) ; new comment"});
    // A ladder diffed against itself, with the same info, is equal whatever the names.
    EXPECT_TRUE(DiffLadders(*a, info, "a", *a, info, "a").equal);
    const LadderDifference difference = DiffLadders(*a, info, "a.plf", *b, info, "b.plf");
    EXPECT_FALSE(difference.equal);
    const std::vector<std::string> rowsA = DumpRows(*a);
    const std::vector<std::string> rowsB = DumpRows(*b);
    // Each hunk header gives four-digit row numbers counting from 1, followed by counts. Each row
    // line is -/+, the row number, two spaces and the dumped row. The second hunk removes a's row
    // 4 and adds b's rows 4 and 5, so its counts are 1 and 2.
    EXPECT_EQ(difference.text, "--- a.plf\n+++ b.plf\n"
                               "@@ -0002,1 +0002,1 @@\n"
                               "-0002  " +
                                   rowsA[1] +
                                   "\n"
                                   "+0002  " +
                                   rowsB[1] +
                                   "\n"
                                   "@@ -0004,1 +0004,2 @@\n"
                                   "-0004  " +
                                   rowsA[3] +
                                   "\n"
                                   "+0004  " +
                                   rowsB[3] +
                                   "\n"
                                   "+0005  " +
                                   rowsB[4] + "\n");

    // Information fields differ as lines of their own; the save date is no difference.
    LadderInfo other = info;
    // The machine field is written in GBK bytes into its fixed-size buffer, and the diff shows it
    // back as the UTF-8 text below.
    SetField(other.machine.data(), other.machine.size(), Utf8ToGbk("车床"));
    // The date changes as well, but the expected text below has only the machine line, so the date
    // is left out of the diff.
    SetField(other.date.data(), other.date.size(), "2026-12-13 08:00");
    // The unchanged ladders produce no hunk; only the two info lines differ, and an empty field
    // still prints its label.
    EXPECT_EQ(DiffLadders(*a, info, "a", *a, other, "b").text,
              "--- a\n+++ b\n-machine: \n+machine: 车床\n");
    // With machine restored, only the date differs, and that alone leaves the ladders equal.
    other.machine = info.machine;
    EXPECT_TRUE(DiffLadders(*a, info, "a", *a, other, "b").equal);
}

} // namespace
} // namespace velmora
