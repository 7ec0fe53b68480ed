// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorFixture.h"

namespace velmora::testing {
namespace {

// EditorFixture with two helpers for function-box placement: a ladder whose rows record their
// starting position, and a lookup of the box column in a row.
class FunctionBox : public EditorFixture {
protected:
    // Rows "X000.0" ... one contact per row naming its first position, and the empty last row.
    void LoadMarked(int n) {
        // LoadMarked(12) gives R100.0 to R111.0 in rows 0 to 11, so after rows are inserted, the
        // contact that ends up in a row shows which row it came from.
        std::vector<std::string> rows;
        for (int r = 0; r < n; ++r) {
            rows.push_back("R" + std::to_string(100 + r) + ".0");
        }
        // The trailing empty row makes the ladder n + 1 rows long.
        rows.emplace_back();
        Load(Ladder(rows));
    }
    // Where FindFunctionColumn finds a function box in the row.
    int BoxColumn(int row) { return FindFunctionColumn(Program().Row(row)); }
};

// Thirteen rows become 17, so the counter adds four rows. The box cells 1000 to 1031 fill columns
// 3 and 4 of rows 10 to 13, line cells run along the rest of its top row, and the old row 10 moves
// down to row 14.
TEST_F(FunctionBox, CounterPlacedAtRowTenColumnThree) {
    LoadMarked(12);
    Cursor(3, 10);
    editor.PlaceFunction(0x1000);
    ASSERT_EQ(Program().rowCount, 17);
    EXPECT_EQ(RowText(10), "-- -- -- 1000:CTR 1001 -- -- --");
    EXPECT_EQ(RowText(11), "-- -- -- 1010 1011 . . .");
    EXPECT_EQ(RowText(12), "-- -- -- 1020 1021 . . .");
    EXPECT_EQ(RowText(13), "-- -- -- 1030 1031 . . .");
    EXPECT_EQ(RowText(14), "R110.0 . . . . . . .");
    EXPECT_EQ(Selection().cursor, (GridPoint{3, 10})) << "the cursor stays, on the box";
    EXPECT_EQ(Selection().anchor, (GridPoint{3, 10}));
    EXPECT_TRUE(Cell(3, 10).selected);
}

// The box column depends on the code and on the cursor column. For example, ADD at cursor column 6
// moves left to column 2, as the case comments say.
TEST_F(FunctionBox, ColumnOfTheBox) {
    const struct {
        int code;
        int cursorColumn;
        int boxColumn;
    } cases[] = {
        {0x2000, 6, 2},                 // ADD, five wide, ends in column 6 at the latest
        {0x2200, 0, 1},                 // XMOV takes conditions: room for one on its left
        {0x1900, 0, 1}, {0x1500, 0, 0}, // SP takes none
        {0x7100, 0, 4}, {0x7200, 7, 4}, {0x1600, 7, 6}, {0x1900, 3, 3},
    };
    // Each case loads a new ladder, so boxes from earlier cases never change where the next one
    // goes.
    for (const auto& c : cases) {
        LoadMarked(2);
        Cursor(c.cursorColumn, 1);
        editor.PlaceFunction(c.code);
        EXPECT_EQ(BoxColumn(1), c.boxColumn) << std::hex << c.code;
        EXPECT_EQ(Cell(c.boxColumn, 1).code, c.code);
    }
}

// The anchor is at row 8 and the cursor at row 5. The box goes on row 5, the top of the selection,
// and the TMR's two rows push old row 5 down to row 7.
TEST_F(FunctionBox, UpwardSelectionPlacesAtItsTopAndUndoRemovesTheBox) {
    LoadMarked(10);
    Select({2, 8}, {5, 5});
    editor.PlaceFunction(0x1900);
    EXPECT_EQ(RowText(5), "-- -- 1900:TMR 1901 -- -- -- --");
    EXPECT_EQ(RowText(7), "R105.0 . . . . . . .");
    // Undo brings the ladder back to its 11 rows and leaves the anchor on the selection's former
    // cursor.
    editor.Undo();
    EXPECT_EQ(Program().rowCount, 11);
    EXPECT_EQ(RowText(5), "R105.0 . . . . . . .");
    EXPECT_EQ(Selection().anchor, (GridPoint{5, 5}));
}

// Rows 0 and 1 hold a TMR box, rows 2 and 3 a COD box, and row 4 that box's table.
TEST_F(FunctionBox, NeverInsideABoxOrBetweenACodBoxAndItsTable) {
    Load({"X000.0 [TMR 0001] # ... (Y000.0)", ". # #",
          "X000.1 [COD 0001 0008 R001 R002] # # # # (Y000.1)", ". # # # # #",
          "CODT 1 2 3 4 5 6 7 8", ""});
    const std::vector<std::string> before = Rows();
    // These are the TMR's lower row, the COD box's lower row and a table row. A placement at any
    // of them leaves every row unchanged.
    for (GridPoint cell : {GridPoint{0, 1}, GridPoint{2, 3}, GridPoint{5, 4}}) {
        Cursor(cell.column, cell.row);
        editor.PlaceFunction(0x1000);
        EXPECT_EQ(Rows(), before) << cell.row;
    }
    // Row 2 is the COD box's top row. Placing above it is allowed, and the box adds one row: six
    // rows become seven.
    Cursor(0, 2);
    editor.PlaceFunction(0x1600);
    EXPECT_EQ(Program().rowCount, 7) << "above a box is fine";
}

// The picker's first answer, code 0x4000, is refused with a message box, and the ladder keeps its
// two rows.
TEST_F(FunctionBox, PickerPlacesTheChosenKindButNoDataTable) {
    LoadMarked(1);
    FuncData chosen;
    chosen.resultCode = 0x4000;
    ui.func.Add(chosen);
    Cursor(0, 0);
    editor.PlaceFunctionFromPicker();
    EXPECT_EQ(LastCall(), "MessageBox: 功能指令输入错误!");
    EXPECT_EQ(Program().rowCount, 2);

    // A second answer is queued, because each Add feeds one dialog call.
    chosen.resultCode = 0x1400;
    ui.func.Add(chosen);
    editor.PlaceFunctionFromPicker();
    EXPECT_EQ(RowText(0), "-- 1400:CALL 1401 -- -- -- -- --");
}

TEST_F(FunctionBox, RowLimitRefusesTheBoxWithoutAStep) {
    // Three rows below the limit, a TMR's two rows reach MaxRows - 1. A counter's four rows would
    // then pass the limit.
    LoadEmpty(LadderProgram::MaxRows - 3);
    Cursor(0, 0);
    editor.PlaceFunction(0x1900);
    EXPECT_EQ(Program().rowCount, LadderProgram::MaxRows - 1);
    Cursor(0, 0);
    editor.PlaceFunction(0x1000);
    // The refusal comes as a message box with nothing changed, so the undo list still holds only
    // the TMR step.
    EXPECT_EQ(LastCall(), "MessageBox: 行数超出范围!");
    EXPECT_EQ(Program().rowCount, LadderProgram::MaxRows - 1);
    EXPECT_EQ(undo.Available(), 1);
}

// DeleteFunctionBox(column, row, commit) returns how many rows it would remove. The first COD box
// is two rows plus three table rows, so 5 whichever of its rows is named. From a table row it is
// the table's 3 rows alone.
TEST_F(FunctionBox, CodBoxGoesWithItsTableOnly) {
    Load({"X000.0 [COD 0001 0020 R001 R002] # # # # (Y000.0)", ". # # # # #",
          "CODT 1 2 3 4 5 6 7 8", "CODT 1 2 3 4 5 6 7 8", "CODT 1 2 3 4 5 6 7 8",
          "X000.1 [COD 0001 0008 R003 R004] # # # # (Y000.1)", ". # # # # #",
          "CODT 1 2 3 4 5 6 7 8", ""});
    EXPECT_EQ(editor.DeleteFunctionBox(1, 0, false), 5);
    EXPECT_EQ(editor.DeleteFunctionBox(1, 1, false), 5) << "from the box's lower row";
    EXPECT_EQ(editor.DeleteFunctionBox(3, 3, false), 3) << "a table alone";
    EXPECT_EQ(Program().rowCount, 9) << "without commit nothing goes";

    // Copying the second box's two rows over rows 2 and 3 leaves the first box with another COD
    // box below it instead of a table, so only its own 2 rows go.
    Program().Row(2).cells = Program().Row(5).cells; // a COD box directly below another
    Program().Row(3).cells = Program().Row(6).cells;
    EXPECT_EQ(editor.DeleteFunctionBox(1, 0, false), 2);
}

TEST_F(FunctionBox, DeletedBoxComesBackWithUndo) {
    Load({"X000.0 [COD 0001 0020 R001 R002] # # # # (Y000.0)", ". # # # # #",
          "CODT 1 2 3 4 5 6 7 8", "CODT 1 2 3 4 5 6 7 8", "CODT 1 2 3 4 5 6 7 8",
          "X000.1 ... (Y000.1)", ""});
    const std::vector<std::string> before = Rows();
    // With commit the five rows go, and X000.1 moves up to row 0.
    EXPECT_EQ(editor.DeleteFunctionBox(1, 0, true), 5);
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"X000.1 -- -- -- -- -- -- (Y000.1)", ". . . . . . . ."}));
    editor.Undo();
    EXPECT_EQ(Rows(), before);
    // Undo restores the table, and the table's first cell records its three rows again.
    EXPECT_EQ(Cell(0, 2).tableRows, 3);
    // After undo the selection spans the restored rows, from (1, 0) to (1, 5).
    EXPECT_EQ(Selection().anchor, (GridPoint{1, 0}));
    EXPECT_EQ(Selection().cursor, (GridPoint{1, 5}));
}

// Placing COD 0x2600 and then typing 20 into its parameter cell grows a table below it, bringing
// the ladder to 8 rows.
TEST_F(FunctionBox, UndoOfACodBoxTakesTheTableItGotAfterwards) {
    LoadMarked(2);
    Cursor(0, 1);
    editor.PlaceFunction(0x2600);
    Cursor(3, 1);
    Type("20");
    editor.EditCursorCell();
    ASSERT_EQ(Program().rowCount, 8);
    // The first undo clears the typed text but keeps the table, because growing the table was part
    // of the edit step.
    editor.Undo();
    EXPECT_EQ(Text(3, 1), "");
    EXPECT_EQ(Program().rowCount, 8) << "the table is not a step of its own";
    // The second undo removes the box together with the table it got later, leaving the three
    // original rows.
    editor.Undo();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"R100.0 . . . . . . .", "R101.0 . . . . . . .",
                                                ". . . . . . . ."}));
}

// A TMR placed above a COD box moves the box and its table down together. Undo must move them back
// as one, leaving the rows exactly as loaded.
TEST_F(FunctionBox, BoxInsertedAboveACodBoxLeavesItsTableOnUndo) {
    Load({"X000.1 [COD 0001 0008 R003 R004] # # # # (Y000.1)", ". # # # # #",
          "CODT 1 2 3 4 5 6 7 8", ""});
    const std::vector<std::string> before = Rows();
    Cursor(0, 0);
    editor.PlaceFunction(0x1900);
    editor.Undo();
    EXPECT_EQ(Rows(), before);
}

} // namespace
} // namespace velmora::testing
