// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "model/ElementCatalogue.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Check appends these two rows by default; each puts its END box in column 4 of a row with no
// output.
constexpr std::string_view End1 = "-- -- -- -- [END1] -- -- --";
constexpr std::string_view End2 = "-- -- -- -- [END2] -- -- --";

// What PreCheck left: its return value, how many errors it recorded, and the code and row of the
// last one; the defaulted == compares a whole outcome at once.
struct Outcome {
    bool passed;
    int errorCount;
    std::optional<ErrorCode> code;
    int row;
    bool operator==(const Outcome&) const = default;
};

// Used by gtest to print an outcome when an expectation fails; an unset code prints as 0.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.passed ? "passed" : "failed") << " with " << o.errorCount << " errors, last "
               << (o.code ? static_cast<int>(*o.code) : 0) << " at row " << o.row;
}

Outcome Pass() { return {true, 0, std::nullopt, 0}; }
// A failure expects exactly one recorded error, so any failing case that matches also shows that
// the check stopped after its first error.
Outcome Fail(ErrorCode code, int row) { return {false, 1, code, row}; }

// Runs PreCheck and reads the entry at errorCount - 1, the most recent error; with no errors the
// code stays unset and the row is 0.
Outcome Run(CompilerPipeline& compiler) {
    const bool passed = compiler.PreCheck();
    const int n = compiler.errorCount;
    if (n == 0) {
        return {passed, 0, std::nullopt, 0};
    }
    return {passed, n, compiler.errors[n - 1].code, compiler.errors[n - 1].row};
}

// The program is declared before the compiler, so the compiler, which holds only a raw pointer to
// it, is destroyed first and never outlives the program it points at.
struct Checked {
    std::unique_ptr<LadderProgram> program;
    std::unique_ptr<CompilerPipeline> compiler;
    Outcome outcome;
};

// Appends End1 and End2 unless withEnds is false, builds the program from the row texts, and
// points a fresh compiler at it before running the check.
Checked Check(std::vector<std::string_view> rows, bool withEnds = true) {
    if (withEnds) {
        rows.push_back(End1);
        rows.push_back(End2);
    }
    Checked c{testing::LadderFromRows(rows), std::make_unique<CompilerPipeline>(), {}};
    c.compiler->program = c.program.get();
    c.outcome = Run(*c.compiler);
    return c;
}

// A named list of row texts and the outcome PreCheck must give once End1 and End2 are appended.
struct Case {
    std::string what;
    std::vector<std::string_view> rows;
    Outcome expected;
};

// Each case gets its own program and compiler, so claims made in one case never reach the next.
void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.rows).outcome, c.expected) << c.what;
    }
}

// A coil bit may be written only once; the duplicate is reported on the row of the second writer
// even when one of them is an inverted coil or a contact in the coil column, and an illegal coil
// on row 0 ends the walk before the later Y000.0 duplicate is seen.
TEST(PreCheck, OutputsAreDrivenOnce) {
    RunCases({
        {"one coil", {"X000.0 ... (Y000.0)"}, Pass()},
        {"neighbouring bits", {"X000.0 ... (Y012.3)", "X000.1 ... (Y012.4)"}, Pass()},
        {"same bit, reported on the second row",
         {"X000.0 ... (Y012.3)", "X000.1 ... (Y000.0)", "X000.2 ... (/Y012.3)"},
         Fail(ErrorCode::DuplicateOutput, 2)},
        {"same bit in every area",
         {"X000.0 ... (A031.7)", "X000.0 ... (R511.7)", "X000.0 ... (A031.7)"},
         Fail(ErrorCode::DuplicateOutput, 2)},
        {"a contact in the coil column is an output too",
         {"X000.0 ... Y000.0", "... (Y000.0)"},
         Fail(ErrorCode::DuplicateOutput, 1)},
        {"the first error ends the walk",
         {"X000.0 ... (X000.0)", "... (Y000.0)", "... (Y000.0)"},
         Fail(ErrorCode::IllegalOutput, 0)},
    });
}

TEST(PreCheck, ReservedAndNonOutputAddressesAreIllegal) {
    // Reserved bits (K000.0 to K005.7, R255, G063.7), areas that are not outputs (X, F, D, C, T),
    // a lowercase letter, an empty coil and a bare number are all refused on row 0.
    for (std::string_view coil :
         {"(K003.0)", "(K000.0)", "(K005.7)", "(R255.1)", "(R255.0)", "(G063.7)", "(X000.0)",
          "(F001.2)", "(D000.0)", "(C000.0)", "(T000.0)", "(y000.0)", "()", "(12)"}) {
        const std::string row = "X000.0 ... " + std::string(coil);
        EXPECT_EQ(Check({row}).outcome, Fail(ErrorCode::IllegalOutput, 0)) << row;
    }
    // The neighbours of each reserved range pass, and R256.0 shows that only byte 255 of R is
    // reserved.
    for (std::string_view coil : {"(G063.6)", "(G062.7)", "(K006.0)", "(R254.7)", "(R256.0)"}) {
        const std::string row = "X000.0 ... " + std::string(coil);
        EXPECT_EQ(Check({row}).outcome, Pass()) << row;
    }
}

// Byte numbers are checked against their own area; the bit is the digit after the point taken
// as it stands, so bit 8 is bit 0 of the next byte.
TEST(PreCheck, AddressesOutsideTheirAreaAreIllegal) {
    // Byte limits per area are Y 48, G 64, R 512, K 64 and A 32; Y047.8 is expected to be the same
    // bit as G000.0, A031.8 lies past the end, a missing bit digit or a letter there is illegal,
    // and Y1.0 is the same bit as Y001.0.
    RunCases({
        {"last Y byte", {"... (Y047.7)"}, Pass()},
        {"Y beyond its 48 bytes", {"... (Y048.0)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"G beyond its 64 bytes", {"... (G064.0)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"R beyond its 512 bytes", {"... (R512.0)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"last R byte", {"... (R511.7)"}, Pass()},
        {"K beyond its 64 bytes", {"... (K064.0)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"last K byte", {"... (K063.7)"}, Pass()},
        {"A beyond its 32 bytes", {"... (A032.0)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"negative byte", {"... (Y-01.0)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"huge byte", {"... (Y99999)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"bit 8 past the end of the map", {"... (A031.8)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"bit 9 of the last A byte", {"... (A031.9)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"bit 8 reaches the next byte",
         {"... (Y000.8)", "... (Y001.0)"},
         Fail(ErrorCode::DuplicateOutput, 1)},
        {"bit 8 of the last Y byte reaches G000.0",
         {"... (G000.0)", "... (Y047.8)"},
         Fail(ErrorCode::DuplicateOutput, 1)},
        {"no point", {"... (Y000)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"point last", {"... (Y000.)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"letter after the point", {"... (Y000.x)"}, Fail(ErrorCode::IllegalOutput, 0)},
        {"byte number read as atoi does",
         {"... (Y1.0)", "... (Y001.0)"},
         Fail(ErrorCode::DuplicateOutput, 1)},
    });
}

TEST(PreCheck, NumberedBoxesClaimTheirNumberOnce) {
    const std::string_view ctr5 = "X000.0 [CTR 5] # ... (Y000.0)";
    const std::string_view ctr5b = "X000.1 [CTR 5] # ... (Y000.1)";
    const std::string_view below = ". # #";
    const std::string_view tmr5 = "X000.2 [TMR 5] # ... (Y000.2)";
    const std::string_view tmrc5 = "X000.3 [TMRC 1 5] # # ... (Y000.3)";
    const std::string_view tmrb5 = "X000.4 [TMRB 1 5] # # # ... (Y000.4)";
    const std::string_view tmrb5b = "X000.5 [TMRB 2 5] # # # ... (Y000.5)";
    const std::string_view belowWide = ". # # # #";
    // CTR and TMRC accept 127 and refuse 128, DIFU accepts 255 and refuses 256; TMR shares numbers
    // with TMRC but not with TMRB, and DIFU with DIFD; "_" gives IllegalCharacter for CTR but
    // DifMisused for DIFD, and a box on a row without a coil is not registered, so the second DIFU
    // 3 passes.
    RunCases({
        {"CTR 5 alone", {ctr5, below, below, below}, Pass()},
        {"CTR without a number",
         {"X000.0 [CTR _] # ... (Y000.0)", below, below, below},
         Fail(ErrorCode::IllegalCharacter, 0)},
        {"CTR 127", {"X000.0 [CTR 127] # ... (Y000.0)", below, below, below}, Pass()},
        {"CTR 128",
         {"X000.0 [CTR 128] # ... (Y000.0)", below, below, below},
         Fail(ErrorCode::IllegalCharacter, 0)},
        {"two CTR 5",
         {ctr5, below, below, below, ctr5b, below, below, below},
         Fail(ErrorCode::DuplicateCounter, 4)},
        {"CTR 5 and TMR 5", {ctr5, below, below, below, tmr5, below}, Pass()},
        {"TMR 5 and TMRC 5 share numbers",
         {tmr5, below, tmrc5, belowWide},
         Fail(ErrorCode::DuplicateTimer, 2)},
        {"TMR 5 and TMRB 5 do not", {tmr5, below, tmrb5, belowWide}, Pass()},
        {"two TMRB 5", {tmrb5, belowWide, tmrb5b, belowWide}, Fail(ErrorCode::DuplicateTimer, 2)},
        {"TMRC 128",
         {"X000.0 [TMRC 1 128] # # ... (Y000.0)", belowWide},
         Fail(ErrorCode::IllegalCharacter, 0)},
        {"DIFU 255", {"X000.0 [DIFU 255] # ... (Y000.0)"}, Pass()},
        {"DIFU 256", {"X000.0 [DIFU 256] # ... (Y000.0)"}, Fail(ErrorCode::DifMisused, 0)},
        {"DIFD without a number",
         {"X000.0 [DIFD _] # ... (Y000.0)"},
         Fail(ErrorCode::DifMisused, 0)},
        {"two DIFU 3",
         {"X000.0 [DIFU 3] # ... (Y000.0)", "X000.1 [DIFU 3] # ... (Y000.1)"},
         Fail(ErrorCode::DifMisused, 1)},
        {"DIFU 3 and DIFD 3 share numbers",
         {"X000.0 [DIFU 3] # ... (Y000.0)", "X000.1 [DIFD 3] # ... (Y000.1)"},
         Fail(ErrorCode::DifMisused, 1)},
        {"a box in a row without output is not registered",
         {"X000.0 [DIFU 3] # ... --", "X000.1 [DIFU 3] # ... (Y000.1)"},
         Pass()},
    });
}

// Labels and subprograms are registered from column 4 only, and only from a box's name cell
// there: a box starting in column 3 has its parameter in column 4 and is left alone.
TEST(PreCheck, LabelsAndSubprogramsAreRegisteredFromTheBoxHeadInColumnFour) {
    // Both boxes have their head in column 4 of a row that ends without an output.
    const std::string_view lbl5 = "-- -- -- -- [LBL 5] # -- --";
    const std::string_view sp5 = "-- -- -- -- [SP 5] # -- --";
    // LBL accepts 99 and refuses 100, and LBL and SP keep separate numbers; a head in column 3
    // (even with no number), a box in column 2, or a column-4 head on a row with a coil claims
    // nothing, so repeating it is no duplicate.
    RunCases({
        {"LBL 5 once", {lbl5}, Pass()},
        {"LBL 5 twice", {lbl5, lbl5}, Fail(ErrorCode::JumpLabelMisused, 1)},
        {"LBL 99", {"-- -- -- -- [LBL 99] # -- --"}, Pass()},
        {"LBL 100", {"-- -- -- -- [LBL 100] # -- --"}, Fail(ErrorCode::IllegalCharacter, 0)},
        {"LBL without a number",
         {"-- -- -- -- [LBL _] # -- --"},
         Fail(ErrorCode::IllegalCharacter, 0)},
        {"SP 5 twice", {sp5, sp5}, Fail(ErrorCode::SubprogramMisused, 1)},
        {"LBL 5 and SP 5", {lbl5, sp5}, Pass()},
        {"LBL with its head in column 3",
         {"-- -- -- [LBL 5] # -- -- --", "-- -- -- [LBL 5] # -- -- --"},
         Pass()},
        {"SP with its head in column 3", {"-- -- -- [SP _] # -- -- --"}, Pass()},
        {"LBL in column 2", {"-- -- [LBL 5] # -- -- -- --", lbl5}, Pass()},
        {"LBL in column 4 of a row with an output",
         {"-- -- -- -- [LBL 5] # -- (Y000.0)", lbl5},
         Pass()},
    });

    // Looks into the registry directly: the column-3 head claims nothing, while the column-4 head
    // claims LBL 5.
    auto column3 = Check({"-- -- -- [LBL 5] # -- -- --"});
    EXPECT_FALSE(column3.compiler->numbers.IsUsed(Kind::LBL, 5));
    auto column4 = Check({lbl5});
    EXPECT_TRUE(column4.compiler->numbers.IsUsed(Kind::LBL, 5));
}

// Built without the appended END rows: both boxes pass in either order, and a missing END, or one
// outside column 4 or on a row with a coil, is reported once on the last row, or on row -1 for an
// empty ladder.
TEST(PreCheck, End1AndEnd2MustBothBeThere) {
    struct EndCase {
        std::string what;
        std::vector<std::string_view> rows;
        Outcome expected;
    };
    for (const EndCase& c : std::vector<EndCase>{
             {"both", {"... (Y000.0)", End1, End2}, Pass()},
             {"reverse order", {End2, End1}, Pass()},
             {"no END1", {"... (Y000.0)", End2, "X000.0 ..."}, Fail(ErrorCode::EndMisused, 2)},
             {"no END2", {End1, "X000.0 ... (Y000.0)"}, Fail(ErrorCode::EndMisused, 1)},
             {"END1 outside column 4",
              {"-- -- -- [END1] -- -- -- --", End2},
              Fail(ErrorCode::EndMisused, 1)},
             {"END1 in a row with an output",
              {"-- -- -- -- [END1] -- -- (Y000.0)", End2},
              Fail(ErrorCode::EndMisused, 1)},
             {"empty ladder", {}, Fail(ErrorCode::EndMisused, -1)},
         }) {
        const auto checked = Check(c.rows, false);
        EXPECT_EQ(checked.outcome, c.expected) << c.what;
        if (c.expected.row == -1) {
            // Row -1 appears as 0000 in the report line.
            EXPECT_EQ(checked.compiler->ReportLine(),
                      "梯图第0000行  错误代号 1005 功能指令END1或END2未正确使用");
        }
    }
}

TEST(PreCheck, SkipsDataTablesAndRowsWithoutOutput) {
    // CODT rows under a COD box, and rows whose coil column is empty, give no output error.
    RunCases({
        {"data-table rows are not outputs",
         {"X000.0 -- [COD 1 2 R0010 R0020] # # # (Y000.0)", ". # # # # #", "CODT 1 2 3 4 5 6 7 8",
          "CODT 9 9 9 9 9 9 9 9"},
         Pass()},
        {"an empty coil column", {"X000.0 --", "X000.1 -- -- (Y000.0)"}, Pass()},
    });
}

// After a passing check the registry holds the ladder's numbers, TMRC 6 under TMR and DIFD 7 under
// DIFU.
TEST(PreCheck, RebuildsTheRegistriesFromScratch) {
    auto checked = Check({"X000.0 [CTR 5] # ... (Y000.0)", ". # #", ". # #", ". # #",
                          "X000.2 [TMRC 1 6] # # ... (Y000.3)", ". # # #",
                          "X000.2 [DIFD 7] # ... (Y000.4)", "-- -- -- -- [SP 8] # -- --"});
    ASSERT_TRUE(checked.outcome.passed);
    CompilerPipeline& compiler = *checked.compiler;
    EXPECT_TRUE(compiler.numbers.IsUsed(Kind::CTR, 5));
    EXPECT_TRUE(compiler.numbers.IsUsed(Kind::TMR, 6));
    EXPECT_TRUE(compiler.numbers.IsUsed(Kind::DIFU, 7));
    EXPECT_TRUE(compiler.numbers.IsUsed(Kind::SP, 8));

    // None of these four claims has a box in the ladder, so the second PreCheck must drop them
    // all.
    compiler.numbers.Claim(Kind::CTR, 9);
    compiler.numbers.Claim(Kind::TMRB, 9);
    compiler.numbers.Claim(Kind::LBL, 9);
    compiler.numbers.Claim(Kind::DIFU, 9);
    ASSERT_TRUE(compiler.PreCheck());
    EXPECT_FALSE(compiler.numbers.IsUsed(Kind::CTR, 9));
    EXPECT_FALSE(compiler.numbers.IsUsed(Kind::TMRB, 9));
    EXPECT_FALSE(compiler.numbers.IsUsed(Kind::LBL, 9));
    EXPECT_FALSE(compiler.numbers.IsUsed(Kind::DIFU, 9));
    EXPECT_TRUE(
        compiler.numbers.IsUsed(Kind::CTR, 5)); // a second run claims again without a duplicate
}

// IsReservedOutput reads only the text: "K" alone counts as reserved and an empty text does not,
// G63.7 reads its byte as 63 just like G063.7, and Y063.7 is not reserved even though PreCheck
// refuses Y bytes beyond 47.
TEST(IsReservedOutput, ReservedAddresses) {
    struct Address {
        std::string_view text;
        bool reserved;
    };
    for (const Address c :
         {Address{"G063.7", true}, Address{"G063.6", false}, Address{"G062.7", false},
          Address{"K000.0", true}, Address{"K005.7", true}, Address{"K006.0", false},
          Address{"R255.0", true}, Address{"R255.7", true}, Address{"R254.7", false},
          Address{"Y063.7", false}, Address{"", false}, Address{"K", true},
          Address{"G63.7", true}}) {
        EXPECT_EQ(CompilerPipeline::IsReservedOutput(c.text), c.reserved) << c.text;
    }
}

} // namespace
} // namespace velmora
