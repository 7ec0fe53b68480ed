// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/LadderCompiler.h"
#include "model/LadderProgram.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// Four rows: X000.0 in parallel with a contact on Y000.0, the coil it drives, in series with
// closed X000.1, then the END1 and END2 boxes on their own rows in column 4; this ladder passes
// the checks and converts.
std::unique_ptr<LadderProgram> SelfHold() {
    return testing::Ladder({
        "X000.0+ /X000.1 ... (Y000.0)",
        "Y000.0",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    });
}

// Convert must drop whatever the previous run left: a failed check after a good conversion leaves
// no lines, records or source map and exactly one EndMisused diagnostic, and the next good run
// leaves no diagnostics, no last error and an empty report.
TEST(LadderCompiler, EachConversionStartsFromACleanState) {
    LadderCompiler compiler;
    const auto good = SelfHold();
    ASSERT_EQ(compiler.Convert(*good), ConvertResult::Converted);
    const auto broken = testing::Ladder({"X000.0 ... (Y000.0)"}); // no END1 and END2
    EXPECT_EQ(compiler.Convert(*broken), ConvertResult::CheckFailed);
    EXPECT_TRUE(compiler.Lines().empty()) << "the checks stopped it before any line";
    EXPECT_TRUE(compiler.Records().empty());
    EXPECT_TRUE(compiler.SourceMap().empty());
    ASSERT_EQ(compiler.Diagnostics().size(), 1u);
    EXPECT_EQ(compiler.Diagnostics()[0].code, ErrorCode::EndMisused);
    EXPECT_EQ(compiler.Diagnostics()[0].source, ErrorSource::Compiler);

    EXPECT_EQ(compiler.Convert(*good), ConvertResult::Converted);
    EXPECT_TRUE(compiler.Diagnostics().empty());
    EXPECT_EQ(compiler.LastError(), std::nullopt);
    EXPECT_EQ(compiler.ReportLine(), "");
    const auto first = compiler.BinaryCode();
    EXPECT_EQ(compiler.Convert(*good), ConvertResult::Converted);
    // Converting the same ladder twice must give byte-identical code, so nothing kept from the run
    // before can change the output.
    EXPECT_EQ(compiler.BinaryCode(), first) << "a second run gives the same code";
}

// The gap cell in row 0 gets through the checks but fails translation, so the result is
// ConvertFailed rather than CheckFailed, with HorizontalLineOpen on row 0 shown as row 0001.
TEST(LadderCompiler, AFailedTranslationNamesTheCodeAndRow) {
    LadderCompiler compiler;
    const auto ladder = testing::Ladder({
        "X000.0 . ... (Y000.0)",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    });
    EXPECT_EQ(compiler.Convert(*ladder), ConvertResult::ConvertFailed);
    const auto last = compiler.LastError();
    ASSERT_TRUE(last);
    EXPECT_EQ(last->code, ErrorCode::HorizontalLineOpen);
    EXPECT_EQ(last->row, 0);
    EXPECT_EQ(compiler.ReportLine(), "梯图第0001行  错误代号 1009 网络水平线未连上");
}

// Every record leads back to the cell it came from; a network's end to the network's last cell.
TEST(LadderCompiler, TheSourceMapLeadsEveryRecordToItsCell) {
    LadderCompiler compiler;
    const auto ladder = SelfHold();
    ASSERT_EQ(compiler.Convert(*ladder), ConvertResult::Converted);
    ASSERT_EQ(compiler.SourceMap().size(), compiler.Records().size());
    // Entries are {row, column}: the parallel OR comes before the series AND.NOT, the WRT points
    // at column 7 where the coil stands, each END box maps both its own record and the network end
    // after it to its cell, and the terminator has a default location.
    const std::vector<SourceLocation> expected = {
        {0, 0}, // RD X000.0
        {1, 0}, // OR Y000.0
        {0, 1}, // AND.NOT X000.1
        {0, 7}, // WRT Y000.0, whose network END1 closes
        {2, 4}, // END1
        {2, 4}, // its network end
        {3, 4}, // END2
        {3, 4}, // its network end
        {},     // the terminator
    };
    ASSERT_EQ(compiler.SourceMap().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(compiler.SourceMap()[i], expected[i]) << "record " << i;
    }
}

// A listed line leads to the first record it made; the network end a read makes before its own
// record closes the network before, so the read's step is its own record.
TEST(LadderCompiler, EachLineKnowsTheStepOfItsFirstRecord) {
    LadderCompiler compiler;
    const auto ladder = testing::Ladder({
        "X000.0 ... (Y000.0)",
        "X000.1 ... (Y000.1)",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    });
    ASSERT_EQ(compiler.Convert(*ladder), ConvertResult::Converted);
    struct Listed {
        std::string text;
        int step;
        int row;
    };
    // Step 2 is absent: it is the first network's end, written by the second RD before its own
    // record; step 6 is END1's network end, so END2 lands on 7.
    const std::vector<Listed> expected = {
        {"RD        X000.0", 0, 0},
        {"WRT       Y000.0", 1, 0},
        {"RD        X000.1", 3, 1},
        {"WRT       Y000.1", 4, 1},
        {"END1", 5, 2},
        {"END2", 7, 3},
    };
    ASSERT_EQ(compiler.Lines().size(), expected.size());
    ASSERT_EQ(compiler.LineSteps().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Listed& line = expected[i];
        // Listed lines carry the six-character row suffix, which is cut off before the text is
        // compared.
        EXPECT_EQ(RowSuffix::Strip(compiler.Lines()[i]), line.text);
        EXPECT_EQ(compiler.LineSteps()[i], line.step) << line.text;
        // The source map entry at the line's step must point back to the picture row the line came
        // from.
        EXPECT_EQ(compiler.SourceMap()[static_cast<std::size_t>(line.step)].row, line.row)
            << line.text;
    }
}

// The good run fills the step list first; after the failed run there must still be exactly one
// step per listed line, and each of them -1.
TEST(LadderCompiler, AFailedRunGivesEveryLineAStepEntry) {
    LadderCompiler compiler;
    const auto good = testing::Ladder({
        "X000.0 ... (Y000.0)",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    });
    ASSERT_EQ(compiler.Convert(*good), ConvertResult::Converted);
    const auto broken = testing::Ladder({
        "X000.0 ... (Y000.0)",
        "X000.1 . ... (Y000.1)",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    });
    EXPECT_EQ(compiler.Convert(*broken), ConvertResult::ConvertFailed);
    EXPECT_EQ(compiler.LineSteps().size(), compiler.Lines().size());
    for (const int step : compiler.LineSteps()) {
        EXPECT_EQ(step, -1);
    }
}

// The COD box and its CODT row produce data words; the terminator's step must equal their count,
// and the binary must be 8 bytes per record plus 2 bytes per data word.
TEST(LadderCompiler, DataWordsAreTheTablesTheTerminatorCounts) {
    LadderCompiler compiler;
    const auto ladder = testing::Ladder({
        "X000.0 [COD 0001 0008 R020 R022] # # # # ... (R012.0)",
        "X000.1 # # # # #",
        "CODT 00010 00020 00030 00040 00050 00060 00070 00080",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    });
    ASSERT_EQ(compiler.Convert(*ladder), ConvertResult::Converted) << compiler.ReportLine();
    const std::string code = compiler.BinaryCode();
    EXPECT_EQ(compiler.Records().back().step, compiler.DataWords().size());
    EXPECT_EQ(code.size(), compiler.Records().size() * 8 + compiler.DataWords().size() * 2);
}

// Append writes the row one-based, right-aligned in a six-character field; Strip cuts that whole
// field, while StripNumber cuts only the digits and the one space before them, so "END1    12"
// becomes "END1   ".
TEST(RowSuffix, OneFormatWrittenAndRead) {
    struct Case {
        std::string text;
        int row;
        std::string line;
        std::string stripped;
        std::string numberless;
    };
    for (const Case& c : {
             Case{"RD        X000.0", 0, "RD        X000.0     1", "RD        X000.0",
                  "RD        X000.0    "},
             Case{"END1", 11, "END1    12", "END1", "END1   "},
             Case{"AND.STK", 2599, "AND.STK  2600", "AND.STK", "AND.STK "},
             Case{"", 0, "     1", "", "    "},
         }) {
        std::string line = c.text;
        RowSuffix::Append(line, c.row);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(RowSuffix::Strip(line), c.stripped);
        EXPECT_EQ(RowSuffix::StripNumber(line), c.numberless);
    }
    // Lines too short for a suffix lose what they have, as the pane always showed them.
    EXPECT_EQ(RowSuffix::Strip("ab"), "");
    // A line with no row number at its end comes back unchanged from StripNumber.
    EXPECT_EQ(RowSuffix::StripNumber("nosuffix"), "nosuffix");
}

} // namespace
} // namespace velmora
