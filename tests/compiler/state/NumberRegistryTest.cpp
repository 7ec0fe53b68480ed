// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/NumberRegistry.h"
#include "model/ElementCatalogue.h"
#include "model/LadderCell.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// Builds a bare cell with the given element code and number, -1 by default, narrowed to int16 as
// the cell stores it.
LadderCell CellOf(ElementCode code, int number = -1) {
    LadderCell cell;
    cell.code = code;
    cell.number = static_cast<std::int16_t>(number);
    return cell;
}

// With the rebuild flag false, Register claims the new number and writes it into the cell; asking
// again for the number the cell already holds is accepted, and moving to another number claims it
// and frees the old one.
TEST(NumberRegistry, TheEditorClaimsTheNewNumberAndReleasesTheOld) {
    NumberRegistry numbers;
    LadderCell timer = CellOf(0x1901);
    EXPECT_EQ(numbers.Register(timer, 5, false), std::nullopt);
    EXPECT_EQ(timer.number, 5);
    EXPECT_TRUE(numbers.IsUsed(Kind::TMR, 5));

    EXPECT_EQ(numbers.Register(timer, 5, false), std::nullopt) << "already its own";
    EXPECT_TRUE(numbers.IsUsed(Kind::TMR, 5));

    EXPECT_EQ(numbers.Register(timer, 7, false), std::nullopt);
    EXPECT_EQ(timer.number, 7);
    EXPECT_TRUE(numbers.IsUsed(Kind::TMR, 7));
    EXPECT_FALSE(numbers.IsUsed(Kind::TMR, 5));
}

// A refused Register changes neither the cell nor any claim: asking for 7, held by another cell,
// gives DuplicateTimer and the cell keeps 9 with 9 still claimed, and 128 or -1 are out of range
// with 7 left as it was.
TEST(NumberRegistry, RefusalsLeaveCellAndRegistryAlone) {
    NumberRegistry numbers;
    LadderCell timer = CellOf(0x1901, 7);
    numbers.Claim(Kind::TMR, 7);
    LadderCell other = CellOf(0x4202, 9); // TMRC shares the TMR numbers
    numbers.Claim(Kind::TMR, 9);

    EXPECT_EQ(numbers.Register(other, 7, false), ErrorCode::DuplicateTimer);
    EXPECT_EQ(other.number, 9);
    EXPECT_TRUE(numbers.IsUsed(Kind::TMR, 9));

    EXPECT_EQ(numbers.Register(timer, 128, false), ErrorCode::IllegalCharacter);
    EXPECT_EQ(numbers.Register(timer, -1, false), ErrorCode::IllegalCharacter);
    EXPECT_EQ(timer.number, 7);
    EXPECT_TRUE(numbers.IsUsed(Kind::TMR, 7));
}

// Each code gets a fresh registry that accepts limit - 1 once, gives the duplicate code when a
// second cell asks for the same number, and gives the range code at the limit itself; limits are
// 128, 100 or 256, and both DIF codes answer DifMisused for either fault.
TEST(NumberRegistry, RangeAndDuplicateCodesFollowTheKind) {
    struct Case {
        ElementCode code;
        int limit;
        ErrorCode range;
        ErrorCode duplicate;
    };
    for (const Case c : {
             Case{0x1001, 128, ErrorCode::IllegalCharacter, ErrorCode::DuplicateCounter},
             Case{0x1901, 128, ErrorCode::IllegalCharacter, ErrorCode::DuplicateTimer},
             Case{0x4202, 128, ErrorCode::IllegalCharacter, ErrorCode::DuplicateTimer},
             Case{0x4102, 128, ErrorCode::IllegalCharacter, ErrorCode::DuplicateTimer},
             Case{0x3401, 100, ErrorCode::IllegalCharacter, ErrorCode::JumpLabelMisused},
             Case{0x1501, 100, ErrorCode::IllegalCharacter, ErrorCode::SubprogramMisused},
             Case{0x2701, 256, ErrorCode::DifMisused, ErrorCode::DifMisused},
             Case{0x2801, 256, ErrorCode::DifMisused, ErrorCode::DifMisused},
         }) {
        NumberRegistry numbers;
        LadderCell first = CellOf(c.code);
        LadderCell second = CellOf(c.code);
        EXPECT_EQ(numbers.Register(first, c.limit - 1, false), std::nullopt) << std::hex << c.code;
        EXPECT_EQ(numbers.Register(second, c.limit - 1, false), c.duplicate) << std::hex << c.code;
        EXPECT_EQ(numbers.Register(second, c.limit, false), c.range) << std::hex << c.code;
    }
}

// Codes with no numbered parameter accept any number, even 9999, without error and without
// touching the cell, which keeps 4.
TEST(NumberRegistry, OtherKindsAreNotNumbered) {
    NumberRegistry numbers;
    for (ElementCode code : {ElementCode{0x2001}, ElementCode{0x0300}, ElementCode{0x1401},
                             ElementCode{0x3301}, ElementCode{0x0000}}) {
        LadderCell cell = CellOf(code, 4);
        EXPECT_EQ(numbers.Register(cell, 9999, false), std::nullopt);
        EXPECT_EQ(cell.number, 4);
        EXPECT_FALSE(NumberRegistry::IsNumberedParameter(code));
    }
}

// From the checks, a number already flagged is a duplicate even when the cell holds it.
TEST(NumberRegistry, RebuildNeverTakesTheCellsOwnNumberForGranted) {
    // With the rebuild flag true, a number already claimed is a duplicate even when the cell
    // itself holds it, and moving a cell from 6 to 8 claims 8 without freeing 6.
    NumberRegistry numbers;
    LadderCell counter = CellOf(0x1001, 5);
    numbers.Claim(Kind::CTR, 5);
    EXPECT_EQ(numbers.Register(counter, 5, true), ErrorCode::DuplicateCounter);

    LadderCell moved = CellOf(0x1001, 6);
    numbers.Claim(Kind::CTR, 6);
    EXPECT_EQ(numbers.Register(moved, 8, true), std::nullopt);
    EXPECT_TRUE(numbers.IsUsed(Kind::CTR, 6)) << "rebuilding never releases";
    EXPECT_EQ(moved.number, 8);
}

// Rebuild clears earlier claims and then claims each numbered box in the ladder: CTR 5, TMR 5 and
// DIFU 5 (seen through DIFD), but not TMRB 5, whose numbers are kept apart from TMR; the ladder
// needs no END2 for this.
TEST(NumberRegistry, RebuildClaimsEveryNumberedParameterOfTheLadderAndNothingElse) {
    const auto ladder = testing::Ladder({
        "X000.0 [CTR 5] # ... (R100.0)",
        "X000.1 [TMR 5] # ... (R100.1)",
        "X000.2 [DIFU 5] # ... (R100.2)",
        ". . . . [END1] ...",
    });
    NumberRegistry numbers;
    numbers.Claim(Kind::LBL, 3);
    numbers.Rebuild(*ladder);
    EXPECT_TRUE(numbers.IsUsed(Kind::CTR, 5));
    EXPECT_TRUE(numbers.IsUsed(Kind::TMR, 5));
    EXPECT_TRUE(numbers.IsUsed(Kind::DIFD, 5)) << "DIFU and DIFD share their numbers";
    EXPECT_FALSE(numbers.IsUsed(Kind::TMRB, 5));
    EXPECT_FALSE(numbers.IsUsed(Kind::LBL, 3)) << "a rebuild starts from nothing";
}

} // namespace
} // namespace velmora
