// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConversionFixture.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

using NetworkErrors = Conversion;

// One faulty picture with the last diagnostic it must give, compared with Outcome's code and row.
struct ErrorCase {
    const char* name;
    std::vector<std::string> picture;
    ErrorCode code;
    int row; // 1-based, as reported
};

TEST_F(NetworkErrors, EachFaultIsReportedWithItsCodeAndRow) {
    // Each row is the one where the fault is found. For the merge-column case it is the last
    // diagnostic, IncompleteNetwork at 0-based row 0, shown as 1.
    const std::vector<ErrorCase> cases = {
        // Series and coils.
        {"contact without operand", {"/ ... (Y000.0)"}, ErrorCode::AddressNotSet, 1},
        {"empty cell in a series", {". X000.0 ... (Y000.0)"}, ErrorCode::HorizontalLineOpen, 1},
        {"empty cell in a series feeding a box",
         {". X000.0 [TMR 1] ... (R100.0)"},
         ErrorCode::FunctionNotConnected,
         1},
        {"lines only feeding a coil", {"-- -- ... (Y000.0)"}, ErrorCode::UnsupportedNetwork, 1},
        {"no coil at the end of the network", {"X000.0 ... --"}, ErrorCode::IllegalOutput, 1},
        {"second coil not hung from cell 6",
         {"X000.0+ ... (Y000.0)", //
          "X000.1 . . . . . . (Y000.1)"},
         ErrorCode::IllegalOutput,
         2},
        {"link hanging from a blank row",
         {"X000.0 ... (Y000.0)", //
          ".", ".+", "X000.1 ... (Y000.1)"},
         ErrorCode::IllegalVerticalLine,
         3},

        // Blocks.
        {"element under the first row of the last series segment, coil beside it",
         {"X000.0+ ... (Y000.0)", //
          "X000.1 X000.2 . . . . . (Y000.1)"},
         ErrorCode::IllegalOutput,
         2},
        {"element under the first row of the last series segment, no coil",
         {"X000.0+ ... (Y000.0)", //
          "X000.1 X000.2"},
         ErrorCode::BranchNotJoined,
         2},
        {"lines only below a nested link",
         {"X000.0 X000.1+ ... (Y000.0)", //
          "X000.2+ X000.3", "--"},
         ErrorCode::BranchNotJoined,
         3},
        {"partly filled branch row",
         {"X000.0 X000.1+ ... (Y000.0)", //
          "X000.2 ."},
         ErrorCode::HorizontalLineOpen,
         2},
        {"nested link not closed on the right",
         {"X000.0 X000.1 X000.2+ ... (Y000.0)", //
          "X000.3+ X000.4 X000.5", "X000.6 X000.7 X001.0 X001.1"},
         ErrorCode::UnsupportedNetwork,
         3},
        {"crossing links between segments",
         {"X000.0+ X000.1+ X000.2 X000.3+ -- -- -- (Y000.0)", //
          "X000.4+ X000.5 X000.6+ X000.7", "X001.0 X001.1 X001.2 X001.3"},
         ErrorCode::UnsupportedNetwork,
         2},
        {"merge column taken up again lower down",
         {"X000.0+ X000.1 ... (Y000.0)", //
          "X000.2 X000.3+", "X000.4+ X000.5", "X000.6 X000.7"},
         ErrorCode::IncompleteNetwork,
         1},
        {"merge link ending beside two empty cells",
         {"X000.0+ -- ... (Y000.0)", //
          "."},
         ErrorCode::IllegalVerticalLine,
         1},
        {"through-line in parallel with contacts",
         {"X000.0 X000.1+ ... (Y000.0)", //
          "-- --"},
         ErrorCode::LineParallelToNetwork,
         2},

        // Boxes.
        {"box without output drives a coil",
         {"X000.0 [SET R100.0] ... (R100.1)"},
         ErrorCode::FunctionOutputMisused,
         1},
        {"box with output ends in a line",
         {"X000.0 [TMR 1] ..."},
         ErrorCode::FunctionOutputMisused,
         1},
        {"first parameter missing",
         {"X000.0 [MOVB _ R0011] ... (R100.0)"},
         ErrorCode::FunctionNameMissing,
         1},
        {"later parameter missing",
         {"X000.0 [ADD 1 R0010 _ R0012] ... (R100.0)", //
          "X000.1"},
         ErrorCode::MissingParameter,
         1},
        {"gap right of the box",
         {"X000.0 [SET R100.0] # . -- -- -- --"},
         ErrorCode::FunctionNotConnected,
         1},
        {"element right of the box in a later condition row",
         {"X000.0 [CTR 1] ... (R100.0)", //
          "X000.1 # # X000.5", "X000.2", "X000.3"},
         ErrorCode::FunctionNotConnected,
         2},
        {"coil under a box not hung from cell 6",
         {"X000.0 [TMR 1] ... (R100.0)", //
          "# # . . . . . (R100.1)"},
         ErrorCode::FunctionOutputMisused,
         2},
        {"parallel input into a two-row box",
         {"X000.0+ [TMR 1] ... (R100.0)", //
          "X000.1"},
         ErrorCode::BranchNotJoined,
         2},
    };
    // Every picture passes the pre-check, so each run returns 0, not the -1 of a failed pre-check.
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Run(c.picture);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.row, c.row);
    }
}

// Two diagnostics are recorded in order: UnsupportedNetwork at 0-based row 2, the "X000.4+" row,
// then IncompleteNetwork at row 0. Outcome keeps only the last, which is why the table case
// expects row 1.
TEST_F(NetworkErrors, MergeColumnFaultIsReportedAsIncompleteNetwork) {
    // The column check finds the link of row 3 taking column 0 up again; the block then
    // cannot be split and that is what the report shows.
    Run({
        "X000.0+ X000.1 ... (Y000.0)",
        "X000.2 X000.3+",
        "X000.4+ X000.5",
        "X000.6 X000.7",
    });
    ASSERT_EQ(compiler.errorCount, 2);
    EXPECT_EQ(compiler.errors[0].code, ErrorCode::UnsupportedNetwork);
    EXPECT_EQ(compiler.errors[0].row, 2);
    EXPECT_EQ(compiler.errors[1].code, ErrorCode::IncompleteNetwork);
    EXPECT_EQ(compiler.errors[1].row, 0);
}

// The faulty vertical line lies in the first network, whose RD and WRT are still written. The
// network of the third row is never converted.
TEST_F(NetworkErrors, WrongVerticalLineStopsAfterTheNetworkItWasFoundIn) {
    const Outcome outcome = Run({
        "X000.0+ -- ... (Y000.0)",
        ".",
        "X000.1 ... (Y000.1)",
    });
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.code, ErrorCode::IllegalVerticalLine);
    EXPECT_EQ(outcome.lines,
              (std::vector<std::string>{Line("RD", "X000.0", 1), Line("WRT", "Y000.0", 1)}));
}

} // namespace
} // namespace velmora::testing
