// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/GridEditor.h"

#include "model/LadderProgram.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora {
namespace {

using testing::Ladder;

// A ladder of empty rows.
std::unique_ptr<LadderProgram> EmptyRows(int n) {
    // n empty pictures, which Ladder turns into n empty rows.
    return Ladder(std::vector<std::string>(static_cast<std::size_t>(n), std::string{}));
}

// The middle of a cell, in logical units.
LogicalPoint Middle(int column, int row) {
    // Logical y falls downward, so RowTop minus 20 lies inside the row. With columns 70 wide from
    // x 72 and rows 40 tall from y -42, Middle(0, 0) is (107, -62), the centre of the first cell.
    return {Grid::CellLeft(column) + 35, Grid::RowTop(row) - 20};
}

// The cells whose selected flag is set, in row-major order, the same order RowsSelected uses, so
// the two vectors can be compared directly.
std::vector<GridPoint> SelectedCells(const LadderProgram& p) {
    std::vector<GridPoint> cells;
    for (int r = 0; r < p.rowCount; ++r) {
        for (int c = 0; c < ColumnsPerRow; ++c) {
            if (p.Row(r)[c].selected != 0) {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

// Every column of rows first to last, inclusive.
std::vector<GridPoint> RowsSelected(int first, int last) {
    std::vector<GridPoint> cells;
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < ColumnsPerRow; ++c) {
            cells.push_back({c, r});
        }
    }
    return cells;
}

// Points outside the grid clamp to the nearest cell. An edge inside the grid belongs to the cell
// right of it or below it: x 142 is column 1 and y -82 is row 1. The right rail at 632 and the
// bottom edge at -162 still count as the last column and row.
TEST(HitTestCell, PointsOnAndAroundTheGridGoToTheNearestCell) {
    struct Case {
        LogicalPoint point;
        GridPoint cell;
        const char* what;
    };
    // Three rows: the grid spans x 72..632 and y -42..-162.
    const Case cases[] = {
        {{72, -50}, {0, 0}, "on the left rail"},
        {{0, -50}, {0, 0}, "left of the left rail"},
        {{632, -50}, {7, 0}, "on the right rail"},
        {{631, -50}, {7, 0}, "just inside the right rail"},
        {{900, -130}, {7, 2}, "right of the right rail, in the comments"},
        {{142, -50}, {1, 0}, "on the edge between columns 0 and 1"},
        {{141, -50}, {0, 0}, "just left of that edge"},
        {{100, 0}, {0, 0}, "above the grid"},
        {{100, -42}, {0, 0}, "on the grid's top edge"},
        {{100, -82}, {0, 1}, "on the edge between rows 0 and 1"},
        {{100, -162}, {0, 2}, "on the grid's bottom edge"},
        {{100, -5000}, {0, 2}, "far below the grid"},
        {{-300, 300}, {0, 0}, "above left, outside both ways"},
        {{5000, -5000}, {7, 2}, "below right, outside both ways"},
    };
    // The second argument is the row count: three rows here.
    for (const Case& c : cases) {
        EXPECT_EQ(HitTestCell(c.point, 3), c.cell) << c.what;
    }
}

TEST(HitTestCell, ALadderWithoutRowsHasNoCell) {
    // With no rows every point gives (-1, -1), the value that means no cell.
    EXPECT_EQ(HitTestCell({100, -50}, 0), (GridPoint{-1, -1}));
}

// Each test gets a 20-row ladder, a selection and a GridEditor on both.
class GridEditorTest : public ::testing::Test {
protected:
    // The ladder is replaced first and a new editor is built on it, so the editor works on the
    // ladder just given.
    void Use(std::unique_ptr<LadderProgram> ladder) {
        program = std::move(ladder);
        editor = std::make_unique<GridEditor>(*program, selection);
    }
    // A full mouse gesture between cell middles: press on from, drag to to, release on to.
    void Click(GridPoint from, GridPoint to) {
        editor->LeftButtonDown(Middle(from.column, from.row));
        editor->DragTo(Middle(to.column, to.row));
        editor->LeftButtonUp(Middle(to.column, to.row));
    }
    // The cursor and the only marked cell are on to, its comment is shown, and the view
    // scrolls to scrollTo, or stays where it is without one.
    void ExpectCursorMovedTo(GridPoint to, std::optional<int> scrollTo) {
        EXPECT_EQ(selection.cursor, to);
        EXPECT_EQ(selection.anchor, to);
        EXPECT_EQ(SelectedCells(*program), (std::vector<GridPoint>{to}));
        // TakeUpdate hands over the update collected so far, so later checks see only what happens
        // after it.
        const ViewUpdate update = editor->TakeUpdate();
        EXPECT_TRUE(update.showCursorComment);
        if (scrollTo) {
            ASSERT_TRUE(update.scrollTo.has_value());
            // Only y is checked, because key moves and GoToCell in these tests scroll vertically.
            EXPECT_EQ(update.scrollTo->y, *scrollTo);
        } else {
            EXPECT_FALSE(update.scrollTo.has_value());
        }
    }

    std::unique_ptr<LadderProgram> program = EmptyRows(20);
    EditorSelection selection;
    // Members are initialised in declaration order, so program and selection exist before this
    // editor is built on them.
    std::unique_ptr<GridEditor> editor = std::make_unique<GridEditor>(*program, selection);
};

TEST_F(GridEditorTest, MarkingASingleCellFlagsItAndAsksForItsComment) {
    // Anchor and cursor on one cell mark just that cell.
    selection.anchor = selection.cursor = {3, 4};
    editor->MarkSelection(true);
    EXPECT_EQ(SelectedCells(*program), (std::vector<GridPoint>{{3, 4}}));
    const ViewUpdate update = editor->TakeUpdate();
    // CellRange lists left column, top row, right column and bottom row, so a single cell gives
    // {3, 4, 3, 4}.
    EXPECT_EQ(update.cells, (std::vector<CellRange>{{3, 4, 3, 4}}));
    EXPECT_TRUE(update.showCursorComment);
    // After TakeUpdate nothing is left pending.
    EXPECT_TRUE(editor->PendingUpdate().Empty());
}

TEST_F(GridEditorTest, MarkingARowRangeFlagsEveryColumnWhateverTheTwoColumns) {
    // The anchor and cursor are on different rows, so rows 2 to 5 are marked across all eight
    // columns, and the columns 3 and 6 play no part.
    selection.anchor = {3, 5};
    selection.cursor = {6, 2};
    editor->MarkSelection(true);
    EXPECT_EQ(SelectedCells(*program), RowsSelected(2, 5));
    EXPECT_EQ(editor->TakeUpdate().cells, (std::vector<CellRange>{{0, 2, 7, 5}}));
}

// Unmarking clears every flag and sets the cursor to (-1, -1), but keeps the anchor.
TEST_F(GridEditorTest, RemovingClearsTheFlagsAndTheCursorButKeepsTheAnchor) {
    selection.anchor = {3, 5};
    selection.cursor = {3, 2};
    editor->MarkSelection(true);
    editor->TakeUpdate();
    editor->MarkSelection(false);
    EXPECT_TRUE(SelectedCells(*program).empty());
    EXPECT_EQ(selection.cursor, (GridPoint{-1, -1}));
    EXPECT_EQ(selection.anchor, (GridPoint{3, 5}));
    const ViewUpdate update = editor->TakeUpdate();
    // The repaint covers the same rows that were marked, and no cursor comment is asked for.
    EXPECT_EQ(update.cells, (std::vector<CellRange>{{0, 2, 7, 5}}));
    EXPECT_FALSE(update.showCursorComment);
}

TEST_F(GridEditorTest, OnlyCellsWhoseStateChangesAreRepainted) {
    selection.anchor = selection.cursor = {1, 1};
    editor->MarkSelection(true);
    editor->TakeUpdate();
    // Marking the same cell again changes no flag, so nothing is repainted.
    editor->MarkSelection(true);
    EXPECT_TRUE(editor->TakeUpdate().cells.empty());
}

TEST_F(GridEditorTest, NoCursorMarksNothing) {
    // Without a cursor, marking or unmarking changes nothing and queues no update.
    for (const bool on : {true, false}) {
        selection.anchor = {0, 0};
        selection.cursor = {-1, -1};
        editor->MarkSelection(on);
        EXPECT_TRUE(SelectedCells(*program).empty());
        EXPECT_TRUE(editor->TakeUpdate().Empty()) << on;
    }
}

TEST_F(GridEditorTest, ASelectionBeyondTheLastRowMarksOnlyRowsThatExist) {
    // A four-row ladder: the selection to row 9 stops at row 3.
    Use(EmptyRows(4));
    selection.anchor = {0, 2};
    selection.cursor = {0, 9};
    editor->MarkSelection(true);
    EXPECT_EQ(SelectedCells(*program), RowsSelected(2, 3));
    // Row 7 does not exist, so this marking adds nothing, and rows 2 and 3 stay flagged from
    // before.
    selection.anchor = selection.cursor = {2, 7};
    editor->MarkSelection(true);
    EXPECT_EQ(SelectedCells(*program), RowsSelected(2, 3));
}

TEST_F(GridEditorTest, DraggingSelectsTheRowsBetweenTheEndsInBothDirections) {
    struct Case {
        GridPoint from;
        GridPoint to;
        std::vector<GridPoint> selected;
    };
    // Upward and downward drags select the same rows, one cell selects only itself, and the anchor
    // is always the press and the cursor the release.
    const Case cases[] = {
        {{3, 5}, {3, 2}, RowsSelected(2, 5)}, {{3, 2}, {3, 5}, RowsSelected(2, 5)},
        {{0, 7}, {7, 9}, RowsSelected(7, 9)}, {{4, 6}, {4, 6}, {{4, 6}}},
        {{2, 6}, {5, 6}, RowsSelected(6, 6)}, // two cells of one row make that row the range
    };
    for (const Case& c : cases) {
        Click(c.from, c.to);
        EXPECT_EQ(SelectedCells(*program), c.selected) << c.from.row << " to " << c.to.row;
        EXPECT_EQ(selection.anchor, c.from);
        EXPECT_EQ(selection.cursor, c.to);
    }
}

// The press clears the rows 1 to 4 selected before and moves the anchor and cursor to the cell
// pressed. No cell is flagged until the button is released.
TEST_F(GridEditorTest, ButtonDownRemovesTheOldSelectionAndHighlightsNothingYet) {
    Click({0, 1}, {0, 4});
    editor->TakeUpdate();
    editor->LeftButtonDown(Middle(5, 8));
    EXPECT_TRUE(SelectedCells(*program).empty());
    EXPECT_EQ(selection.cursor, (GridPoint{5, 8}));
    EXPECT_EQ(selection.anchor, (GridPoint{5, 8}));
    // The press point is kept as the drag start, and the rubber band is measured from it.
    EXPECT_EQ(editor->Drag().start, Middle(5, 8));
    EXPECT_EQ(editor->TakeUpdate().cells, (std::vector<CellRange>{{0, 1, 7, 4}}));
}

// The band is ordered whichever way the drag goes: the smaller x and the higher y (less negative)
// become left and top. A drag from (300, -200) to (100, -50) gives {100, -50, 300, -200}.
TEST_F(GridEditorTest, TheRubberBandSpansTheDragWhicheverWayItGoes) {
    editor->LeftButtonDown({300, -200});
    editor->DragTo({100, -50});
    EXPECT_EQ(editor->RubberBand(), (LogicalRect{100, -50, 300, -200}));
    EXPECT_EQ(editor->Drag().current, (LogicalPoint{100, -50}));
}

TEST_F(GridEditorTest, MouseOnALadderWithoutRowsDoesNothing) {
    // With no rows, mouse and key input return false and change neither the cursor nor the update.
    Use(EmptyRows(0));
    EXPECT_FALSE(editor->LeftButtonDown(Middle(1, 1)));
    EXPECT_FALSE(editor->LeftButtonUp(Middle(1, 1)));
    EXPECT_FALSE(editor->RightButtonDown(Middle(1, 1)));
    EXPECT_FALSE(editor->MoveCursor(MoveKey::Down, {0, 0}));
    EXPECT_EQ(selection.cursor, (GridPoint{-1, -1}));
    EXPECT_TRUE(editor->TakeUpdate().Empty());
}

TEST_F(GridEditorTest, RightClickInsideTheSelectionKeepsItOutsideSelectsTheCell) {
    Click({3, 2}, {3, 5});
    // Row 4 lies inside the selected rows 2 to 5, so the selection and the cursor stay, and the
    // call returns false.
    EXPECT_FALSE(editor->RightButtonDown(Middle(6, 4)));
    EXPECT_EQ(SelectedCells(*program), RowsSelected(2, 5));
    EXPECT_EQ(selection.cursor, (GridPoint{3, 5}));

    // Row 9 lies outside, so the clicked cell alone becomes the selection, and the call returns
    // true.
    EXPECT_TRUE(editor->RightButtonDown(Middle(6, 9)));
    EXPECT_EQ(SelectedCells(*program), (std::vector<GridPoint>{{6, 9}}));
    EXPECT_EQ(selection.cursor, (GridPoint{6, 9}));
    EXPECT_EQ(selection.anchor, (GridPoint{6, 9}));
}

TEST_F(GridEditorTest, RightClickOutsideTheGridLeavesTheSelection) {
    Click({1, 1}, {1, 1});
    // With 20 rows these are right of the grid, left of it, above its top edge and below its
    // bottom. None of them changes the selection.
    for (const LogicalPoint p : {LogicalPoint{700, -50}, LogicalPoint{50, -50},
                                 LogicalPoint{100, -41}, LogicalPoint{100, -900}}) {
        EXPECT_FALSE(editor->RightButtonDown(p)) << p.x << "," << p.y;
        EXPECT_EQ(SelectedCells(*program), (std::vector<GridPoint>{{1, 1}}));
    }
    // The right rail and the bottom edge count as the grid, as in hit testing.
    EXPECT_TRUE(editor->RightButtonDown({632, -50}));
    EXPECT_EQ(selection.cursor, (GridPoint{7, 0}));
    EXPECT_TRUE(editor->RightButtonDown({100, Grid::Bottom(20)}));
    EXPECT_EQ(selection.cursor, (GridPoint{0, 19}));
}

TEST_F(GridEditorTest, DoubleClickEditsOnlyCellsThatTakeAnOperand) {
    // Rows 0 and 1 hold a TMR box, row 2 a data table, and row 3 eight empty cells.
    Use(Ladder({"X000.0 [TMR 5] # ... (Y000.0)", //
                ". # #",                         //
                "CODT 1 2 3",                    //
                ". . . . . . . ."}));
    struct Case {
        GridPoint cell;
        LogicalPoint point;
        DoubleClickAction action;
        const char* what;
    };
    // This point lies in the comment area right of the grid.
    const LogicalPoint rightOfGrid{700, -50};
    // The action depends on both the cursor cell and the point. A point in the comment area gives
    // EditComment, but a point on the right rail gives None even though hit testing puts it in
    // column 7. Without a cursor a contact gives nothing.
    const Case cases[] = {
        {{0, 0}, Middle(0, 0), DoubleClickAction::EditCell, "contact"},
        {{7, 0}, Middle(7, 0), DoubleClickAction::EditCell, "coil"},
        {{1, 0}, Middle(1, 0), DoubleClickAction::None, "box name cell"},
        {{2, 0}, Middle(2, 0), DoubleClickAction::EditCell, "box parameter"},
        {{2, 1}, Middle(2, 1), DoubleClickAction::None, "second row of a box"},
        {{1, 1}, Middle(1, 1), DoubleClickAction::None, "second row of a box, first column"},
        {{3, 2}, Middle(3, 2), DoubleClickAction::EditCell, "data-table entry"},
        {{0, 2}, Middle(0, 2), DoubleClickAction::EditCell, "data-table first cell"},
        {{4, 3}, Middle(4, 3), DoubleClickAction::None, "empty cell"},
        {{7, 0}, rightOfGrid, DoubleClickAction::EditComment, "right of the grid"},
        {{0, 0}, {50, -50}, DoubleClickAction::None, "left of the grid"},
        {{7, 0}, {632, -50}, DoubleClickAction::None, "on the right rail"},
        {{-1, -1}, Middle(0, 0), DoubleClickAction::None, "no cursor"},
    };
    for (const Case& c : cases) {
        selection.cursor = selection.anchor = c.cell;
        EXPECT_EQ(editor->DoubleClick(c.point), c.action) << c.what;
    }
}

// rows sizes the ladder, and from and scrollY give the starting cursor and scroll. to is the
// cursor expected, and scrollTo the y scroll expected, or none when the view should stay.
struct MoveCase {
    const char* what;
    int rows;
    GridPoint from;
    MoveKey key;
    int scrollY;
    GridPoint to;
    std::optional<int> scrollTo;
};

class KeyMoveTest : public GridEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(KeyMoveTest, MovesTheCursorAndScrolls) {
    const MoveCase& c = GetParam();
    Use(EmptyRows(c.rows));
    // The starting cell is marked and its update drained, so ExpectCursorMovedTo sees only what
    // the key did.
    selection.anchor = selection.cursor = c.from;
    editor->MarkSelection(true);
    editor->TakeUpdate();

    // No window size is passed here. The cases show the page as 600 units, 15 rows of 40: PageDown
    // from row 0 goes to row 15 and scrolls by 600. LastRow scrolls to 600 minus 40 times the row
    // count, so 100 rows give -3400.
    EXPECT_TRUE(editor->MoveCursor(c.key, {0, c.scrollY}));
    ExpectCursorMovedTo(c.to, c.scrollTo);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMoveTest,
    ::testing::Values(
        MoveCase{"left wraps from column 0", 20, {0, 4}, MoveKey::Left, 0, {7, 4}, {}},
        MoveCase{"right wraps from column 7", 20, {7, 4}, MoveKey::Right, 0, {0, 4}, {}},
        MoveCase{"right", 20, {2, 4}, MoveKey::Right, 0, {3, 4}, {}},
        MoveCase{"home", 20, {5, 4}, MoveKey::Home, 0, {0, 4}, {}},
        MoveCase{"end", 20, {2, 4}, MoveKey::End, 0, {7, 4}, {}},
        MoveCase{"down", 20, {2, 4}, MoveKey::Down, 0, {2, 5}, {}},
        MoveCase{"up", 20, {2, 4}, MoveKey::Up, 0, {2, 3}, {}},
        MoveCase{"down stops on the last row", 20, {2, 19}, MoveKey::Down, -400, {2, 19}, {}},
        MoveCase{"up stops on row 0", 20, {2, 0}, MoveKey::Up, 0, {2, 0}, {}},
        MoveCase{"down to the window's last row", 40, {1, 14}, MoveKey::Down, 0, {1, 15}, {}},
        MoveCase{
            "down below the window scrolls a row", 40, {1, 15}, MoveKey::Down, 0, {1, 16}, -40},
        MoveCase{"up above the window scrolls a row", 40, {1, 10}, MoveKey::Up, -400, {1, 9}, -360},
        MoveCase{"page down", 100, {3, 0}, MoveKey::PageDown, 0, {3, 15}, -600},
        MoveCase{"page up", 100, {3, 40}, MoveKey::PageUp, -1200, {3, 25}, -600},
        MoveCase{"page down near the end", 100, {3, 90}, MoveKey::PageDown, -3400, {3, 99}, -3400},
        MoveCase{"page up near the top", 100, {3, 10}, MoveKey::PageUp, -300, {3, 0}, 0},
        MoveCase{"page up at the top", 100, {3, 0}, MoveKey::PageUp, 0, {3, 0}, 0},
        MoveCase{"page down on a short ladder", 5, {3, 1}, MoveKey::PageDown, 0, {3, 4}, 400},
        MoveCase{"down from a cursor left past the end", 10, {3, 30}, MoveKey::Down, 0, {3, 9}, {}},
        MoveCase{"last row scrolls its end to the page's bottom",
                 100,
                 {3, 10},
                 MoveKey::LastRow,
                 0,
                 {3, 99},
                 -3400},
        MoveCase{"last row in the window", 10, {3, 2}, MoveKey::LastRow, 0, {3, 9}, {}},
        MoveCase{"last row of a short ladder", 5, {3, 1}, MoveKey::LastRow, -40, {3, 4}, {}},
        MoveCase{"first row scrolls to the top", 100, {5, 60}, MoveKey::FirstRow, -2000, {5, 0}, 0},
        MoveCase{"first row in the window", 100, {5, 6}, MoveKey::FirstRow, 0, {5, 0}, {}}),
    [](const ::testing::TestParamInfo<MoveCase>& test) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes '_', and "page down" names the case page_down. The cast to unsigned char keeps
        // isalnum defined for bytes above 127.
        std::string name = test.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

struct GoToCase {
    const char* name;
    int row;
    int column;
    int scrollY;
    GridPoint to;
    std::optional<int> scrollTo;
};

class GoToCellTest : public GridEditorTest, public ::testing::WithParamInterface<GoToCase> {};

// A pane line leads the cursor to its cell and scrolls only when the cell is out of sight.
TEST_P(GoToCellTest, PutsTheCursorOnTheCellAndScrollsItIntoView) {
    const GoToCase& c = GetParam();
    // The scroll in these cases leaves two rows above the target in view: row 60 scrolls to -40 ×
    // 58, row 250 is clamped to row 99 and scrolls to -40 × 97, and row 1 scrolls to 0.
    Use(EmptyRows(100));
    // A row range is selected first, so the check also shows that GoToCell replaces it with a
    // single cell.
    Click({1, 1}, {3, 2});
    editor->TakeUpdate();

    EXPECT_TRUE(editor->GoToCell(c.row, c.column, {0, c.scrollY}));
    ExpectCursorMovedTo(c.to, c.scrollTo);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GoToCellTest,
    ::testing::Values(GoToCase{"row in sight", 5, 4, 0, {4, 5}, {}},
                      GoToCase{"unknown column is the first", 5, -1, 0, {0, 5}, {}},
                      GoToCase{"row below the page", 60, 7, 0, {7, 60}, -40 * 58},
                      GoToCase{"row above the page", 1, 2, -40 * 50, {2, 1}, 0},
                      GoToCase{"row past the end is the last", 250, 0, 0, {0, 99}, -40 * 97}),
    [](const ::testing::TestParamInfo<GoToCase>& test) {
        // The same renaming as for the key cases.
        std::string name = test.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// A zoomed-in or narrow window shows less than a page: the cell must land inside the window
// itself, both ways.
TEST_F(GridEditorTest, GoToCellScrollsTheCellIntoTheWindowItIsGiven) {
    struct Case {
        const char* what;
        int row;
        int column;
        LogicalPoint scroll;
        LogicalSize window;
        std::optional<LogicalPoint> scrollTo;
    };
    // A window 300 tall shows rows 0 to 5 from scroll 0; row 6 scrolls to -160, again two rows
    // above it. A horizontal scroll is changed only when the column lies outside the window's
    // width, and a cell wider than the window is scrolled to show its left part.
    const Case cases[] = {
        {"row wholly in a short window", 5, 0, {0, 0}, {700, 300}, {}},
        {"row cut by a short window's bottom", 6, 0, {0, 0}, {700, 300}, LogicalPoint{0, -160}},
        {"a vertical scroll keeps the horizontal one",
         60,
         0,
         {50, 0},
         {700, 300},
         LogicalPoint{50, -2320}},
        {"coil column right of a narrow window", 1, 7, {0, 0}, {400, 600}, LogicalPoint{242, 0}},
        {"first column left of the window", 1, 0, {242, 0}, {400, 600}, LogicalPoint{0, 0}},
        {"cell wider than the window shows its left",
         1,
         3,
         {0, 0},
         {50, 600},
         LogicalPoint{271, 0}},
        {"both ways", 60, 7, {0, 0}, {400, 300}, LogicalPoint{242, -2320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new ladder and editor for each case, so no cursor or scroll from an earlier case is
        // left over.
        Use(EmptyRows(100));
        EXPECT_TRUE(editor->GoToCell(c.row, c.column, c.scroll, c.window));
        EXPECT_EQ(selection.cursor, (GridPoint{c.column, c.row}));
        // The whole point is compared, so an unexpected change of x fails as well as one of y.
        EXPECT_EQ(editor->TakeUpdate().scrollTo, c.scrollTo);
    }
}

// In a window shorter than a page the cursor scrolls a row before it would leave the window; a
// window of a page or more keeps the page rule.
TEST_F(GridEditorTest, DownInAShortWindowScrollsBeforeTheCursorLeavesIt) {
    struct Case {
        int height;
        int lastRowWithoutScrolling;
    };
    // A 300-tall window reaches row 5 without scrolling, and the sixth Down scrolls one row. A
    // 1000-tall window keeps the page rule, which reaches row 15.
    for (const Case c : {Case{300, 5}, Case{1000, 15}}) {
        SCOPED_TRACE(c.height);
        Use(EmptyRows(100));
        selection.anchor = selection.cursor = {0, 0};
        for (int row = 1; row <= c.lastRowWithoutScrolling; ++row) {
            editor->MoveCursor(MoveKey::Down, {0, 0}, {700, c.height});
            // ASSERT stops the loop at the first early scroll, naming its row.
            ASSERT_FALSE(editor->TakeUpdate().scrollTo.has_value()) << row;
        }
        editor->MoveCursor(MoveKey::Down, {0, 0}, {700, c.height});
        // One Down past the window scrolls exactly one 40-unit row.
        EXPECT_EQ(editor->TakeUpdate().scrollTo, (LogicalPoint{0, -40}));
        EXPECT_EQ(selection.cursor.row, c.lastRowWithoutScrolling + 1);
    }
}

TEST_F(GridEditorTest, GoToCellNeedsARowToGoTo) {
    // A negative row is refused.
    EXPECT_FALSE(editor->GoToCell(-1, 0, {0, 0}));
    Use(EmptyRows(0));
    // So is any row of an empty ladder, and the cursor stays at (-1, -1).
    EXPECT_FALSE(editor->GoToCell(0, 0, {0, 0}));
    EXPECT_EQ(selection.cursor, (GridPoint{-1, -1}));
}

TEST_F(GridEditorTest, TheFirstKeyOnlyPlacesTheCursorOnTheFirstCell) {
    for (const MoveKey key : {MoveKey::Down, MoveKey::Right, MoveKey::PageDown, MoveKey::End}) {
        Use(EmptyRows(30));
        // A fresh selection, so the key below meets a ladder with no cursor.
        selection = EditorSelection{};
        // Whatever the key, the first press only puts the cursor on (0, 0) and does not scroll,
        // even from scroll -200.
        EXPECT_TRUE(editor->MoveCursor(key, {0, -200}));
        EXPECT_EQ(selection.cursor, (GridPoint{0, 0}));
        EXPECT_EQ(selection.anchor, (GridPoint{0, 0}));
        EXPECT_EQ(SelectedCells(*program), (std::vector<GridPoint>{{0, 0}}));
        EXPECT_FALSE(editor->TakeUpdate().scrollTo.has_value());
    }
}

TEST_F(GridEditorTest, AKeyMoveEndsARowRangeAtTheCursor) {
    Click({3, 2}, {3, 5});
    // A key move after a drag leaves only the new cursor cell marked: the row range collapses onto
    // (4, 5).
    editor->MoveCursor(MoveKey::Right, {0, 0});
    EXPECT_EQ(SelectedCells(*program), (std::vector<GridPoint>{{4, 5}}));
}

// A view that draws a line of text under each row gives its rows more room: every hit test,
// page, scroll and lead goes by the taller rows.
TEST_F(GridEditorTest, TallerRowsAreHitPagedAndScrolledByTheirPitch) {
    constexpr int Pitch = 60;
    // Three rows span y -42..-222.
    EXPECT_EQ(HitTestCell({100, -101}, 3, Pitch), (GridPoint{0, 0}));
    EXPECT_EQ(HitTestCell({100, -102}, 3, Pitch), (GridPoint{0, 1}));
    EXPECT_EQ(HitTestCell({100, -221}, 3, Pitch), (GridPoint{0, 2}));
    EXPECT_EQ(HitTestCell({100, -5000}, 3, Pitch), (GridPoint{0, 2}));

    Use(EmptyRows(100));
    // From here on the editor hit tests, pages and scrolls by rows 60 tall.
    editor->SetRowPitch(Pitch);
    // Low in row 1, where rows of 40 would be row 2.
    const LogicalPoint lowInRow1{Grid::CellLeft(2) + 35, Grid::RowTop(1, Pitch) - 50};
    editor->LeftButtonDown(lowInRow1);
    editor->LeftButtonUp(lowInRow1);
    EXPECT_EQ(selection.cursor, (GridPoint{2, 1}));
    const auto cursorTo = [this](GridPoint cell) {
        editor->MarkSelection(false);
        selection.anchor = selection.cursor = cell;
        editor->MarkSelection(true);
        editor->TakeUpdate();
    };

    cursorTo({3, 0});
    // A page of 600 holds 10 rows of 60, so PageDown goes to row 10 and scrolls by 600.
    editor->MoveCursor(MoveKey::PageDown, {0, 0});
    ExpectCursorMovedTo({3, 10}, -600);

    cursorTo({3, 9});
    // Row 10 is still in view, but row 11 scrolls one pitch, -60.
    editor->MoveCursor(MoveKey::Down, {0, 0});
    ExpectCursorMovedTo({3, 10}, {});
    editor->MoveCursor(MoveKey::Down, {0, 0});
    ExpectCursorMovedTo({3, 11}, -Pitch);

    editor->MoveCursor(MoveKey::LastRow, {0, 0});
    // 600 - 60 × 100 = -5400, the same rule as 600 - 40 × 100 = -3400 with shorter rows.
    ExpectCursorMovedTo({3, 99}, 600 - Pitch * 100);

    EXPECT_TRUE(editor->GoToCell(60, 0, {0, 0}));
    // Two rows above row 60 remain in view: -60 × 58.
    ExpectCursorMovedTo({0, 60}, -Pitch * 58);
}

} // namespace
} // namespace velmora
