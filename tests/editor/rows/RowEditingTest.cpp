// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorFixture.h"

namespace velmora::testing {
namespace {

// The fixture marks rows so that their movement can be followed through insert, delete, paste and
// undo.
class RowEditing : public EditorFixture {
protected:
    // Rows "R100.0 ; c0", "R101.0 ; c1", ... and the empty last row.
    void LoadMarked(int n) {
        // Row r holds a contact on R(100 + r).0 and the comment c followed by r. Row 4, for
        // example, is R104.0 ; c4.
        std::vector<std::string> rows;
        for (int r = 0; r < n; ++r) {
            std::string row = "R";
            row += std::to_string(100 + r);
            row += ".0 ; c";
            row += std::to_string(r);
            rows.push_back(row);
        }
        rows.emplace_back();
        Load(Ladder(rows));
    }
    // The marker contact of each row ("-" for a row without one).
    std::string Markers() {
        // Takes two characters from offset 2 of the column-0 contact's text, so R104.0 gives 04.
        // Rows without an open contact there give -.
        std::string text;
        for (int r = 0; r < Program().rowCount; ++r) {
            const LadderCell& cell = Cell(0, r);
            if (r > 0) {
                text += ' ';
            }
            text += cell.code == Element::OpenContact ? cell.OperandText().substr(2, 2) : "-";
        }
        return text;
    }
    // The answer must be queued before OnInsertRows, because the insert dialog reads it during the
    // call.
    void InsertRowsAt(int row, unsigned count) {
        Cursor(0, row);
        InsertLineData answer;
        answer.count = count;
        ui.insertLine.Add(answer);
        editor.OnInsertRows();
    }
    // Only the rows of the selection matter here. Columns 0 to 3 are chosen just to make a range
    // rather than a single cell.
    void DeleteRows(int first, int last) {
        Select({0, first}, {3, last});
        editor.OnDeleteRows();
    }
};

// Three rows are inserted at row 4. Old row 4 moves to row 7 and takes comment c4 with it, and the
// new rows have no comment.
TEST_F(RowEditing, InsertPutsEmptyRowsBeforeTheCursorRow) {
    LoadMarked(6);
    InsertRowsAt(4, 3);
    EXPECT_EQ(Markers(), "00 01 02 03 - - - 04 05 -");
    EXPECT_EQ(Program().CommentText(7), "c4");
    EXPECT_EQ(Program().CommentText(4), "");
    EXPECT_FALSE(editor.HasCursor());
    editor.Undo();
    EXPECT_EQ(Markers(), "00 01 02 03 04 05 -");
}

// Row 1 is the TMR's second row, so the insert there is refused. At MaxRows - 2 rows, adding 2
// would reach MaxRows and is refused with a message and no undo step. Adding 1 to reach MaxRows -
// 1 is allowed.
TEST_F(RowEditing, InsertIsRefusedInsideABoxAndAtTheRowLimit) {
    Load({"X000.0 [TMR 0001] # ... (Y000.0)", ". # #", ""});
    InsertRowsAt(1, 1);
    EXPECT_EQ(Program().rowCount, 3);

    LoadEmpty(LadderProgram::MaxRows - 2);
    InsertRowsAt(0, 2);
    EXPECT_EQ(LastCall(), "MessageBox: 行数超出范围!");
    EXPECT_EQ(Program().rowCount, LadderProgram::MaxRows - 2);
    EXPECT_EQ(undo.Available(), 0);
    InsertRowsAt(0, 1);
    EXPECT_EQ(Program().rowCount, LadderProgram::MaxRows - 1);
}

// LoadMarked(9) gives marked rows 0–8 and an empty row 9 that is the last row. A range reaching
// row 9 deletes only up to row 8. A reversed range such as 5..2 acts like 2..5, and selecting only
// row 9 deletes nothing.
TEST_F(RowEditing, DeleteKeepsTheLastRow) {
    const struct {
        int first;
        int last;
        const char* markers;
    } cases[] = {
        {2, 5, "00 01 06 07 08 -"},
        {7, 9, "00 01 02 03 04 05 06 -"},
        {5, 2, "00 01 06 07 08 -"},
        {9, 9, "00 01 02 03 04 05 06 07 08 -"},
    };
    for (const auto& c : cases) {
        LoadMarked(9);
        DeleteRows(c.first, c.last);
        EXPECT_EQ(Markers(), c.markers) << c.first << ".." << c.last;
    }
}

// The nine rows are: a plain row 0, the CTR in rows 1–4, the COD in rows 5–6 with its table in row
// 7, and the empty row 8. The expected counts follow from that. Rows 0–2 take row 0 plus the four
// CTR rows, leaving 4. Row 5 takes COD and table, 3 rows, leaving 6. The table alone leaves 8.
TEST_F(RowEditing, DeleteTakesWholeBoxesOnly) {
    const struct {
        int first;
        int last;
        int rowsLeft;
    } cases[] = {
        {1, 1, 5},            // the CTR's top row: all four rows go
        {3, 3, 5},            // a lower row takes the top along, and nothing below the box
        {0, 2, 4}, {5, 5, 6}, // the COD box takes its table
        {7, 7, 8},            // the table alone
    };
    for (const auto& c : cases) {
        Load({"X000.0 ... (Y000.0)", "X000.1 [CTR 0001] # ... (Y000.1)", ". # #", ". # #", ". # #",
              "X000.2 [COD 0001 0008 R001 R002] # # # # (Y000.2)", ". # # # # #",
              "CODT 1 2 3 4 5 6 7 8", ""});
        DeleteRows(c.first, c.last);
        EXPECT_EQ(Program().rowCount, c.rowsLeft) << c.first;
    }
}

// Undoing the deletion of rows 3–5 restores their comments and selects rows 3 to 6. The row after
// the restored block is included in the highlight.
TEST_F(RowEditing, DeletedRowsComeBackHighlightedWithTheirComments) {
    LoadMarked(9);
    DeleteRows(3, 5);
    editor.Undo();
    EXPECT_EQ(Markers(), "00 01 02 03 04 05 06 07 08 -");
    EXPECT_EQ(Program().CommentText(4), "c4");
    EXPECT_EQ(Selection().anchor.row, 3);
    EXPECT_EQ(Selection().cursor.row, 6);
    for (int r = 3; r <= 6; ++r) {
        EXPECT_TRUE(Cell(7, r).selected) << r << ": the selection is shown, its cursor row too";
    }
    EXPECT_FALSE(Cell(7, 7).selected);
}

// This ladder has no empty end row. Deleting row 0 takes both TMR rows, and a single empty row is
// put in their place.
TEST_F(RowEditing, ALadderNeverLosesItsLastRow) {
    Load({"X000.0 [TMR 0001] # ... (Y000.0)", ". # #"});
    DeleteRows(0, 0);
    EXPECT_EQ(Rows(), std::vector<std::string>{". . . . . . . ."});
}

// A copied contact keeps its stored number when pasted. A coil may only be pasted into column 7,
// and the refusal is recorded. A single cell pasted onto a whole-row selection is refused with a
// message box.
TEST_F(RowEditing, CopiedCellIsPastedAsItWas) {
    Load({"X001.2 . . (Y000.0)", ". . . .", ""});
    Cursor(0, 0);
    editor.CopySelection();
    Cursor(2, 1);
    editor.PasteClipboard();
    EXPECT_EQ(RowText(1), ". . X001.2 . . . . .");
    EXPECT_EQ(Cell(2, 1).number, 1);

    Cursor(3, 0);
    editor.CopySelection();
    Cursor(2, 1);
    editor.PasteClipboard();
    EXPECT_EQ(RowText(1), ". . X001.2 . . . . .") << "a coil only goes to the last column";
    EXPECT_EQ(editor.LastRefusal(), "线圈只能粘贴在线圈列");
    Select({0, 1}, {7, 1});
    editor.PasteClipboard();
    EXPECT_EQ(LastCall(), "MessageBox: 不能执行此操作!");
}

// Rows may not be pasted onto a row that contains the END1 function. The refusal states that
// reason and leaves every row unchanged.
TEST_F(RowEditing, RowsPastedOnTheEnd1RowAreRefusedWithTheReason) {
    Load({"X000.0 ... (Y000.0)", ". . . . [END1] ...", ""});
    Select({0, 0}, {7, 0});
    editor.CopySelection();
    const std::vector<std::string> before = Rows();
    Cursor(0, 1);
    editor.PasteClipboard();
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(editor.LastRefusal(), "不能把行粘贴到含有功能指令的行");
}

// Copying a box cell leaves the clipboard empty. Pasting it then changes nothing, and cutting an
// empty cell deletes no row.
TEST_F(RowEditing, BoxCellsAreNotCopied) {
    Load({"X000.0 [TMR 0001] # ... (Y000.0)", ". # #", "", ""});
    Cursor(0, 0);
    editor.CopySelection();
    Cursor(1, 0);
    editor.CopySelection();
    EXPECT_TRUE(clipboard.Empty());
    Cursor(0, 2);
    editor.PasteClipboard();
    EXPECT_EQ(RowText(2), ". . . . . . . .");
    editor.CutSelection();
    EXPECT_EQ(Program().rowCount, 4) << "cutting nothing deletes nothing";
}

// Each case copies one cell into a fresh copy of the same layout. A contact may go left of the
// TMR, but not right of it, into its second row, or onto its parameter cell. The coil may go to
// column 7 of the box row.
TEST_F(RowEditing, CellPasteKeepsTheBoxRules) {
    Load({". [TMR 0001] # . . . .", ". # #", "X000.1 . (Y000.2)", ""});
    const struct {
        GridPoint from;
        GridPoint to;
        bool pasted;
    } cases[] = {
        {{0, 2}, {0, 0}, true},  {{0, 2}, {3, 0}, false}, {{0, 2}, {0, 1}, false},
        {{0, 2}, {2, 0}, false}, {{2, 2}, {7, 0}, true},
    };
    for (const auto& c : cases) {
        Load({". [TMR 0001] # . . . . .", ". # #", "X000.1 . (Y000.2)", ""});
        Cursor(c.from.column, c.from.row);
        editor.CopySelection();
        const std::vector<std::string> before = Rows();
        Cursor(c.to.column, c.to.row);
        editor.PasteClipboard();
        EXPECT_EQ(Rows() != before, c.pasted) << c.to.column << "," << c.to.row;
    }
}

// The selected columns are ignored, so rows 3–4 are copied whole and inserted before cursor row 8
// with their comments. The pasted rows are not left selected.
TEST_F(RowEditing, CopiedRowsArePastedBeforeTheCursorRow) {
    LoadMarked(10);
    Select({2, 3}, {5, 4});
    editor.CopySelection();
    Cursor(4, 8);
    editor.PasteClipboard();
    EXPECT_EQ(Markers(), "00 01 02 03 04 05 06 07 03 04 08 09 -");
    EXPECT_EQ(Program().CommentText(9), "c4");
    EXPECT_FALSE(Cell(0, 8).selected);
    editor.Undo();
    EXPECT_EQ(Markers(), "00 01 02 03 04 05 06 07 08 09 -");
}

// Three copied rows replace the two selected rows 5–6, so the ladder grows by one. Undo restores
// rows 5–6 along with their comments.
TEST_F(RowEditing, PastedRowsReplaceASelectedRange) {
    LoadMarked(10);
    Select({0, 0}, {0, 2});
    editor.CopySelection();
    Select({0, 5}, {7, 6});
    editor.PasteClipboard();
    EXPECT_EQ(Markers(), "00 01 02 03 04 00 01 02 07 08 09 -");
    editor.Undo();
    EXPECT_EQ(Markers(), "00 01 02 03 04 05 06 07 08 09 -");
    EXPECT_EQ(Program().CommentText(5), "c5");
}

// Pasting is refused both at the TMR's second row and over a range that covers the TMR's top row.
TEST_F(RowEditing, RowsAreNotPastedIntoBoxes) {
    Load({"X000.0", "X000.1 [TMR 0001] # ... (Y000.0)", ". # #", "X000.2", ""});
    Select({0, 3}, {1, 3});
    editor.CopySelection();
    const std::vector<std::string> before = Rows();
    Cursor(0, 2);
    editor.PasteClipboard();
    Select({0, 0}, {0, 1});
    editor.PasteClipboard();
    EXPECT_EQ(Rows(), before);
}

// Replacing 2 rows with 5 adds 3 rows, which would bring MaxRows - 3 up to MaxRows. The paste is
// refused before anything or any undo step is recorded.
TEST_F(RowEditing, PasteOverARangeAtTheRowLimitChangesNothing) {
    LoadEmpty(LadderProgram::MaxRows - 3);
    Select({0, 0}, {0, 4});
    editor.CopySelection();
    Select({0, 10}, {0, 11});
    editor.PasteClipboard();
    EXPECT_EQ(LastCall(), "MessageBox: 行数超出范围!");
    EXPECT_EQ(Program().rowCount, LadderProgram::MaxRows - 3);
    EXPECT_EQ(undo.Available(), 0);
}

// A clipboard rowCount of 0 marks a single-cell clipboard. The cut cell loses its code but keeps
// its text.
TEST_F(RowEditing, CutOfAContactLeavesItsTextInTheEmptiedCell) {
    Load({"X000.1 X000.2", ""});
    Cursor(1, 0);
    editor.CutSelection();
    EXPECT_EQ(Cell(1, 0).code, Element::Empty);
    EXPECT_EQ(Text(1, 0), "X000.2");
    EXPECT_EQ(clipboard.rowCount, 0);
    EXPECT_EQ(clipboard.cells.front().code, Element::OpenContact);
}

// The selection ends on the TMR's top row, and the cut is widened to include its second row, so 3
// rows are copied and deleted. Pasting them back at row 1 puts the box's second row at row 3.
TEST_F(RowEditing, RangeCutCopiesExactlyTheRowsItDeletes) {
    Load({"X000.0", "X000.1", "X000.2 [TMR 0001] # ... (Y000.0)", ". # #", "X000.3", ""});
    Select({0, 1}, {0, 2});
    editor.CutSelection();
    EXPECT_EQ(clipboard.rowCount, 3);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"X000.0 . . . . . . .", "X000.3 . . . . . . .",
                                                ". . . . . . . ."}));
    Cursor(0, 1);
    editor.PasteClipboard();
    EXPECT_EQ(RowText(3), ". 1910 1911 . . . . .");
}

// The second ladder has its own document, undo list and grid, but receives the same clipboard
// object. Rows R100.0 and R101.0, with their comments, are pasted before its row 0.
TEST_F(RowEditing, ClipboardIsSharedByAllLadders) {
    LoadMarked(3);
    Select({0, 0}, {0, 1});
    editor.CopySelection();

    CVelmoraDoc other(panes, ui);
    other.program.InsertRows(0, 1);
    UnDoList otherUndo;
    GridEditor otherGrid(other);
    LadderEditor otherEditor(EditTarget{other, otherUndo, {}}, clipboard, otherGrid, view);
    other.selection.anchor = other.selection.cursor = {0, 0};
    otherEditor.PasteClipboard();
    ASSERT_EQ(other.program.rowCount, 3);
    EXPECT_EQ(other.program.Row(1)[0].OperandText(), "R101.0");
    EXPECT_EQ(other.program.CommentText(1), "c1");
}

// The 49 marked rows plus the empty end row give rows 0–49. The dialog is offered cursor row 4 as
// 5, since its numbers are 1-based. 0 clamps to row 0, and 1000 clamps to row 48, the last row
// before the empty end. A start of 40 means row 39, and an end below the start selects that single
// row.
TEST_F(RowEditing, SelectRowsClampsToTheLadder) {
    LoadMarked(49);
    SelMulRowData answer;
    answer.startRow = 0;
    answer.endRow = 1000;
    ui.selMulRow.Add(answer);
    Cursor(3, 4);
    editor.SelectRows();
    EXPECT_EQ(ui.selMulRow.requests.back().startRow, 5);
    EXPECT_EQ(Selection().anchor, (GridPoint{0, 0}));
    EXPECT_EQ(Selection().cursor, (GridPoint{7, 48}));
    EXPECT_TRUE(Cell(5, 30).selected);

    answer.startRow = 40;
    answer.endRow = 2;
    ui.selMulRow.Add(answer);
    editor.SelectRows();
    EXPECT_EQ(Selection().anchor, (GridPoint{0, 39}));
    EXPECT_EQ(Selection().cursor, (GridPoint{7, 39}));
    EXPECT_EQ(view.scroll.y, -40 * 39 + 280);
}

// In a ladder of only its end row, neither selecting rows nor placing an element opens any dialog
// or adds a row.
TEST_F(RowEditing, OneRowLadderSurvivesSelectRowsAndPlacement) {
    LoadEmpty(1);
    SelMulRowData answer;
    ui.selMulRow.Add(answer);
    editor.SelectRows();
    editor.PlaceElement(Element::OpenContact);
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(Program().rowCount, 1);
}

} // namespace
} // namespace velmora::testing
