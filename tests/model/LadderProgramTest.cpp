// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/LadderProgram.h"
#include "model/EditorSelection.h"
#include "model/ElementCatalogue.h"
#include "model/LadderInfo.h"
#include "platform/Gbk.h"

#include <gtest/gtest.h>

#include <memory>

namespace velmora {
namespace {

// Creates one row per string and puts the string both in the row comment and in column 0's
// operand. A test can then see whether comments and cells move together.
std::unique_ptr<LadderProgram> ProgramOf(std::initializer_list<const char*> comments) {
    auto p = std::make_unique<LadderProgram>();
    p->InsertRows(0, static_cast<int>(comments.size()));
    int r = 0;
    for (const char* c : comments) {
        p->SetComment(r, c);
        p->Row(r)[0].SetOperand(c);
        ++r;
    }
    return p;
}

// A program holds at most 2599 rows. 2598 + 1 fits and 2599 + 1 does not, and a program already at
// 2600 refuses even n = 0. An at beyond rowCount, a negative at or a negative n gives
// InvalidRange. rowCount is unchanged on any refusal.
TEST(LadderProgram, InsertRowsStopsOneShortOfTheCapacity) {
    using Result = LadderProgram::InsertResult;
    struct Case {
        int rowsBefore;
        int at;
        int n;
        Result result;
    };
    for (const Case c :
         {Case{2598, 2598, 1, Result::Inserted}, Case{2599, 2599, 1, Result::TooManyRows},
          Case{2600, 2600, 0, Result::TooManyRows}, Case{0, 0, 2599, Result::Inserted},
          Case{0, 0, 2600, Result::TooManyRows}, Case{3, 4, 1, Result::InvalidRange},
          Case{3, -1, 1, Result::InvalidRange}, Case{3, 0, -1, Result::InvalidRange}}) {
        auto p = std::make_unique<LadderProgram>();
        // rowCount is set directly to reach the limit without inserting thousands of rows.
        p->rowCount = static_cast<std::int16_t>(c.rowsBefore);
        EXPECT_EQ(p->InsertRows(c.at, c.n), c.result) << c.rowsBefore << "+" << c.n << "@" << c.at;
        EXPECT_EQ(p->rowCount, c.result == Result::Inserted ? c.rowsBefore + c.n : c.rowsBefore);
    }
}

// Rows from at onward shift down by n together with their comments, and the opened rows get empty
// comments and default cells.
TEST(LadderProgram, InsertRowsOpensAGapWithEmptyComments) {
    auto p = ProgramOf({"a", "b", "c"});
    ASSERT_EQ(p->InsertRows(1, 2), LadderProgram::InsertResult::Inserted);
    ASSERT_EQ(p->rowCount, 5);
    const char* expected[] = {"a", "", "", "b", "c"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(p->CommentText(r), expected[r]) << r;
        EXPECT_EQ(p->Row(r)[0].OperandText(), expected[r]) << r;
    }
    EXPECT_EQ(p->Row(1), LadderRow{});
}

// Deleting row 0 moves the rows and comments below it up one place. The comment slot just past the
// new last row still reads "c", because deletion does not clear the freed field. Deleting zero
// rows changes nothing.
TEST(LadderProgram, DeleteRowsClosesTheGapAndLeavesTheFreedCommentField) {
    auto p = ProgramOf({"a", "b", "c"});
    p->DeleteRows(0, 1);
    ASSERT_EQ(p->rowCount, 2);
    EXPECT_EQ(p->CommentText(0), "b");
    EXPECT_EQ(p->CommentText(1), "c");
    EXPECT_EQ(p->CommentText(2), "c");
    EXPECT_EQ(p->Row(0)[0].OperandText(), "b");

    p->DeleteRows(0, 0);
    EXPECT_EQ(p->rowCount, 2);
}

// Clear only sets rowCount to 0, so comment slots keep their text. InsertRows empties only the
// comments of the rows it creates, which is why slot 1 still reads "b" afterwards.
TEST(LadderProgram, ClearKeepsCommentsUntilRowsAreCreatedOverThem) {
    auto p = ProgramOf({"a", "b", "c"});
    p->Clear();
    EXPECT_EQ(p->rowCount, 0);
    EXPECT_EQ(p->CommentText(1), "b");
    p->InsertRows(0, 1);
    EXPECT_EQ(p->CommentText(0), "");
    EXPECT_EQ(p->CommentText(1), "b");
}

// Initialise resets every field after use: code 0, no vertical line, number -1, all seven operand
// bytes zero, not selected and tableRows 0.
TEST(LadderCell, FreshCellHasTheEmptyValues) {
    LadderCell cell;
    cell.code = 0x300;
    cell.SetOperand("X000.1");
    cell.Initialise();
    EXPECT_EQ(cell.code, 0);
    EXPECT_EQ(cell.verticalLine, 0u);
    EXPECT_EQ(cell.number, -1);
    EXPECT_EQ(cell.operand, (std::array<char, 7>{}));
    EXPECT_EQ(cell.selected, 0);
    EXPECT_EQ(cell.tableRows, 0);
}

// Files carry the bytes after an operand's NUL, so every copy of a cell or row must keep them.
TEST(LadderCell, OperandBytesAfterTheNulSurviveEveryCopy) {
    LadderCell cell;
    cell.code = Element::OpenContact;
    cell.operand = {'X', '1', '\0', 'J', 'U', 'N', 'K'};
    cell.selected = 1;
    cell.tableRows = 4;
    EXPECT_EQ(cell.OperandText(), "X1");

    // The cell placed at row 2 is first copied out with its row. It then moves to row 3 when a row
    // is inserted at 0, and to row 1 when two rows at 0 are deleted. Each time, all fields compare
    // equal, including the bytes after the NUL, selected and tableRows.
    auto p = std::make_unique<LadderProgram>();
    p->InsertRows(0, 3);
    p->Row(2)[3] = cell;
    const LadderRow rowCopy = p->Row(2);
    EXPECT_EQ(rowCopy[3], cell);

    ASSERT_EQ(p->InsertRows(0, 1), LadderProgram::InsertResult::Inserted);
    EXPECT_EQ(p->Row(3)[3], cell);
    p->DeleteRows(0, 2);
    EXPECT_EQ(p->Row(1)[3], cell);
    EXPECT_EQ(p->Row(1)[3].operand[6], 'K');
}

// SetOperand writes at most six characters and zeroes every following byte, so old bytes such as
// 'f' and 'g' do not survive. "X000.12345" keeps only "X000.1", and byte 6 is NUL in both cases.
TEST(LadderCell, SetOperandKeepsSixCharactersAndClearsTheRest) {
    LadderCell cell;
    cell.operand = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    cell.SetOperand("R0010");
    EXPECT_EQ(cell.operand, (std::array<char, 7>{'R', '0', '0', '1', '0', '\0', '\0'}));
    cell.SetOperand("X000.12345");
    EXPECT_EQ(cell.OperandText(), "X000.1");
    EXPECT_EQ(cell.operand[6], '\0');
}

// A full-width field carries no NUL; reading it must stop at its width, not in the next field.
TEST(LadderInfo, FullWidthFieldsStayWithinTheirWidth) {
    LadderInfo info;
    SetField(info.machine.data(), info.machine.size(), "MACHINE");
    // Fifteen bytes fill the version field with no NUL. FieldText must still read exactly fifteen
    // bytes and leave machine untouched. A longer text is cut to the same fifteen bytes.
    SetField(info.version.data(), info.version.size(), "V1.2.3-456789AB"); // 15 bytes
    EXPECT_EQ(FieldText(info.version.data(), info.version.size()), "V1.2.3-456789AB");
    EXPECT_EQ(FieldText(info.machine.data(), info.machine.size()), "MACHINE");

    SetField(info.version.data(), info.version.size(), "V1.2.3-456789ABCDEF");
    EXPECT_EQ(FieldText(info.version.data(), info.version.size()), "V1.2.3-456789AB");
    EXPECT_EQ(FieldText(info.machine.data(), info.machine.size()), "MACHINE");

    // Eight double-byte characters do not fit into 15 bytes: the cut keeps seven whole ones.
    const std::string gbk = Utf8ToGbk("梯图版本号一二三");
    // Each of these characters is two bytes in GBK, so eight make 16. The cut drops the whole
    // eighth character, leaving 14 bytes with a NUL at index 14.
    ASSERT_EQ(gbk.size(), 16u);
    SetField(info.version.data(), info.version.size(), gbk);
    EXPECT_EQ(GbkToUtf8(FieldText(info.version.data(), info.version.size())), "梯图版本号一二");
    EXPECT_EQ(info.version[14], '\0');
}

// Comments hold at most 20 bytes, so 26 letters keep the first 20. "a" plus ten double-byte
// characters is 21 bytes, and the tenth character would occupy bytes 19 and 20. It is dropped
// whole, leaving 19 bytes, and byte 20 is NUL.
TEST(LadderProgram, CommentsAreCutToTwentyBytesOnACharacterBoundary) {
    auto p = std::make_unique<LadderProgram>();
    p->SetComment(0, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(p->CommentText(0), "abcdefghijklmnopqrst");
    p->SetComment(1, Utf8ToGbk("a一二三四五六七八九十"));
    EXPECT_EQ(GbkToUtf8(p->CommentText(1)), "a一二三四五六七八九");
    EXPECT_EQ(p->rowComments[1][20], '\0');
}

// A fresh selection has no cursor and its anchor at {0, 0}. The second member of GridPoint is the
// row, since anchor {3, 9} and cursor {5, 4} span rows 4 to 9. Setting the cursor equal to the
// anchor makes the selection a single cell.
TEST(EditorSelection, StartsWithoutACursorAndSpansRowsBetweenAnchorAndCursor) {
    EditorSelection s;
    EXPECT_FALSE(s.HasCursor());
    EXPECT_EQ(s.anchor, (GridPoint{0, 0}));
    s.anchor = {3, 9};
    s.cursor = {5, 4};
    EXPECT_TRUE(s.HasCursor());
    EXPECT_FALSE(s.IsSingleCell());
    EXPECT_EQ(s.FirstRow(), 4);
    EXPECT_EQ(s.LastRow(), 9);
    s.cursor = s.anchor;
    EXPECT_TRUE(s.IsSingleCell());
}

} // namespace
} // namespace velmora
