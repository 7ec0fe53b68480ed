// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConversionFixture.h"

#include "model/ElementCatalogue.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

using ConvertDriver = Conversion;

// Builds the ladder with Ladder directly, not through Run, so the picture has no END1 and END2
// rows. Convert then fails its pre-check and returns -1 rather than 0. The list that was set
// beforehand and the lastStep word must both come through untouched.
TEST_F(ConvertDriver, FailedPreCheckLeavesTheInstructionListAlone) {
    compiler.lines = {"kept"};
    program = Ladder({"X000.0 ... (Y000.0)"});
    program->lastStep = 77;
    // Translate normally points the compiler at the fixture's program; it is bypassed here, so
    // this is done by hand.
    compiler.program = program.get();
    EXPECT_EQ(compiler.Convert(), -1);
    // Reading errorCount - 1 assumes at least one diagnostic was recorded; a failed pre-check
    // gives EndMisused as the last one.
    EXPECT_EQ(compiler.errors[compiler.errorCount - 1u].code, ErrorCode::EndMisused);
    EXPECT_EQ(compiler.lines, std::vector<std::string>{"kept"});
    EXPECT_EQ(program->lastStep, 77);
}

// The leading empty cell passes the pre-check but stops generation, so Convert returns 0 instead
// of -1. lastStep keeps the 77 set before the run.
TEST_F(ConvertDriver, FailedConversionKeepsTheLastStepWord) {
    auto ladder = Ladder(WithEnds({". X000.0 ... (Y000.0)"}));
    ladder->lastStep = 77;
    // The unique_ptr overload of Run adds no END rows, which is why WithEnds is applied on the
    // line above.
    const Outcome outcome = Run(std::move(ladder));
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.code, ErrorCode::HorizontalLineOpen);
    EXPECT_EQ(program->lastStep, 77);
}

// The first run's lines are discarded. The second outcome holding only X000.1 and Y000.1 shows
// that lines are not carried over from one conversion to the next.
TEST_F(ConvertDriver, EveryConversionStartsFromAnEmptyList) {
    Run({"X000.0 ... (Y000.0)"});
    const Outcome again = Run({"X000.1 ... (Y000.1)"});
    EXPECT_EQ(again.lines,
              (std::vector<std::string>{Line("RD", "X000.1", 1), Line("WRT", "Y000.1", 1)}));
}

// Rows of seven contacts and a coil: eight lines each.
std::vector<std::string> EightLineRows(int rows) {
    std::vector<std::string> picture;
    for (int r = 0; r < rows; ++r) {
        char coil[16];
        // The coil name follows the row: r / 8 gives the byte and r % 8 the bit. For r = 749 that
        // is 93 and 5, giving R093.5.
        std::snprintf(coil, sizeof coil, "(R%03d.%d)", r / 8, r % 8);
        picture.push_back(std::string("X000.0 X000.1 X000.2 X000.3 X000.4 X000.5 X000.6 ") + coil);
    }
    return picture;
}

// Generate skips assembly, because the assembler would refuse more records than its code buffer
// holds.
TEST_F(ConvertDriver, TheSixThousandthLineIsTheLast) {
    const Outcome below = Generate(EightLineRows(749)); // 5992 lines, END1 and END2 fit
    EXPECT_EQ(below.code, std::nullopt);
    // Counted on compiler.lines, because Outcome strips the closing END1 and END2 lines on
    // success: 749 rows × 8 = 5992, plus 2 = 5994.
    EXPECT_EQ(compiler.lines.size(), 5994u);

    // 750 × 8 = 6000 lines fill the list, so END1 is refused. The error row is the line count,
    // 0-based 6000, which Translate reports as 6001. The END lines are not stripped on failure, so
    // lines stays at 6000 and ends with the last coil.
    const Outcome full = Generate(EightLineRows(750)); // 6000 lines, END1 is one too many
    EXPECT_EQ(full.result, 0);
    EXPECT_EQ(full.code, ErrorCode::LadderTooLarge);
    EXPECT_EQ(full.row, 6001);
    ASSERT_EQ(full.lines.size(), 6000u);
    EXPECT_EQ(full.lines.back(), Line("WRT", "R093.5", 750));
}

// Two lines are prefilled so the row recorded by a refused line can be checked against the count
// already held.
TEST_F(ConvertDriver, LineTextMustStayUnderFiftyCharacters) {
    compiler.lines = {"a", "b"};
    EXPECT_TRUE(compiler.EmitLine(std::string(49, 'x'), 0));
    // The row suffix is two blanks and %4d of row 0 plus one, giving "     1".
    EXPECT_EQ(compiler.lines.back(), std::string(49, 'x') + "     1");
    EXPECT_EQ(compiler.errorCount, 0);

    // At 50 characters EmitLine returns false and records LadderTooLarge. The recorded row is 3,
    // the number of lines already held, and the refused line is not appended.
    EXPECT_FALSE(compiler.EmitLine(std::string(50, 'x'), 0));
    ASSERT_EQ(compiler.errorCount, 1);
    EXPECT_EQ(compiler.errors[0].code, ErrorCode::LadderTooLarge);
    EXPECT_EQ(compiler.errors[0].row, 3);
    EXPECT_EQ(compiler.lines.size(), 3u);
}

// Faults in the plain reading of the walk that would pass for a success, give wrong lines or
// loop: each now stops the conversion with a diagnostic.

TEST_F(ConvertDriver, GeneratorFailingWithoutDiagnosticFailsTheConversion) {
    // The link in the last row leads out of the ladder; the branch analysis gives up silently.
    const Outcome outcome = Run(Ladder({
        ". . . . [END1] ...",
        ". . . . [END2] ...",
        "X000.0  X000.1+ ... (Y000.0)",
        "X000.2+ X000.3",
    }));
    // The END rows come first here and the network follows them. Only the fallback diagnostic is
    // recorded, hence exactly one error, placed at the network's first row, 1-based 3.
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(compiler.errorCount, 1);
    EXPECT_EQ(outcome.code, ErrorCode::IncompleteNetwork);
    EXPECT_EQ(outcome.row, 3);
}

// Each case overwrites one cell of the second row with a data-table code and row count. The
// network of row 1 is converted, and the second network stops with IncompleteNetwork at row 2.
TEST_F(ConvertDriver, DataTableRowWithoutItsHeadIsAnIncompleteNetwork) {
    struct Case {
        const char* name;
        int column;
        ElementCode code;
        int tableRows;
    };
    for (const Case c :
         {Case{"lower table row alone", 0, CellCode(Kind::CODT, 1, 0), 2},
          Case{"table cell inside a contact row", 3, CellCode(Kind::CODT, 0, 3), 1},
          Case{"head of a table without rows", 0, CellCode(Kind::CODT, 0, 0), 0},
          Case{"head with a negative row count", 0, CellCode(Kind::CODT, 0, 0), -5}}) {
        SCOPED_TRACE(c.name);
        // Row index 1 of this picture is reported as row 2. Column 3 of it lies inside a row of
        // contacts rather than at the table's edge.
        auto ladder = Ladder(WithEnds({"X000.0 ... (Y000.0)", "X000.1 X000.2 X000.3 -- ... --"}));
        LadderCell& cell = ladder->Row(1)[c.column];
        cell.code = c.code;
        cell.tableRows = c.tableRows;
        const Outcome outcome = Run(std::move(ladder));
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.code, ErrorCode::IncompleteNetwork);
        EXPECT_EQ(outcome.row, 2);
        // The first network's two lines stay in the list, so the failure stops conversion at the
        // faulty network, not before it.
        EXPECT_EQ(outcome.lines,
                  (std::vector<std::string>{Line("RD", "X000.0", 1), Line("WRT", "Y000.0", 1)}));
    }
}

// A box in column 0 is read as a box. LBL, which takes no conditions, converts to its own line,
// while SET has no column left of it for conditions.
TEST_F(ConvertDriver, BoxInColumnZeroIsABoxNotADataTable) {
    const Outcome label = Run({"[LBL 4] ... --"});
    EXPECT_EQ(label.code, std::nullopt);
    EXPECT_EQ(label.lines, std::vector<std::string>{Bare("LBL       4", 1)});

    // A box that needs conditions has no room for them.
    const Outcome set = Run({"[SET R100.0] ... --"});
    EXPECT_EQ(set.result, 0);
    EXPECT_EQ(set.code, ErrorCode::UnsupportedNetwork);
    EXPECT_EQ(set.row, 1);
    EXPECT_TRUE(set.lines.empty());
}

// Both cases report the box's own row, 2, and leave the list empty. The walk that reaches a box
// below row 1 stops before any line is written.
TEST_F(ConvertDriver, BoxBelowTheFirstRowOfItsNetworkIsUnsupported) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
    };
    const std::vector<Case> cases = {
        {"box reached through a link from a coil row",
         {"X000.0+ ... (Y000.0)", //
          "X000.1 [SET R100.1] ..."}},
        {"second box under a one-row box",
         {"X000.0+ [SET R100.0] ...", //
          "X000.1 [RST R100.1] ..."}},
    };
    // Each picture goes through WithEnds inside Run, so the END rows come after the two rows
    // shown.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run(c.picture);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.code, ErrorCode::UnsupportedNetwork);
        EXPECT_EQ(outcome.row, 2);
        EXPECT_TRUE(outcome.lines.empty());
    }
}

TEST_F(ConvertDriver, BoxFoundBelowIsReportedBeforeTheNetworkIsMeasured) {
    // A 150-row chain with a box in row 121: the box stops the walk, not the row count.
    std::vector<std::string> picture;
    // Every row but the last carries a link down, chaining all 150 rows into one network. Index
    // 120 holds the box, reported as row 121.
    for (int r = 0; r < 150; ++r) {
        picture.push_back(r == 0     ? "X000.0+ ... (Y000.0)"
                          : r == 120 ? "X000.1+ [SET R100.1] ..."
                                     : "X000.1+");
    }
    // The last row has no link, so it ends the chain at 151 rows.
    picture.push_back("X000.2");
    const Outcome outcome = Run(picture);
    EXPECT_EQ(outcome.code, ErrorCode::UnsupportedNetwork);
    EXPECT_EQ(outcome.row, 121);
}

// A lone table cell below a network gives IncompleteNetwork, whereas a box in the same place gives
// UnsupportedNetwork.
TEST_F(ConvertDriver, HeadlessTableRowBelowANetworkIsIncompleteRatherThanUnsupported) {
    auto ladder = Ladder(WithEnds({"X000.0+ ... (Y000.0)", "X000.1"}));
    // Column 4 of the second row becomes a lower table row (CellCode row part 1) with no head
    // above it.
    ladder->Row(1)[4].code = CellCode(Kind::CODT, 1, 4);
    const Outcome outcome = Run(std::move(ladder));
    EXPECT_EQ(outcome.code, ErrorCode::IncompleteNetwork);
    EXPECT_EQ(outcome.row, 2);
}

} // namespace
} // namespace velmora::testing
