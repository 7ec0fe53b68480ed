// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/GridGeometry.h"

#include <optional>
#include <vector>

namespace velmora {

class CVelmoraDoc;
class LadderProgram;

// What a view must do after the grid logic ran: which cells to repaint, whether to redraw
// everything, whether the cursor cell's symbol comment is to be shown and where to scroll.
// The logic never paints; it only collects these requests until the view takes them.
struct ViewUpdate {
    std::vector<CellRange> cells;
    bool wholeView = false;
    bool showCursorComment = false;
    // The scroll position asked for, logical (y is 0 at the top, negative further down).
    std::optional<LogicalPoint> scrollTo;

    bool Empty() const { return cells.empty() && !wholeView && !showCursorComment && !scrollTo; }
};

// Home and End go to the first and the last cell of the row, FirstRow and LastRow to the first
// and the last row.
enum class MoveKey { PageUp, PageDown, Home, End, Left, Right, Up, Down, FirstRow, LastRow };

// What a double click asks for, once the button-down before it has placed the cursor.
enum class DoubleClickAction { None, EditCell, EditComment };

// The ends of a mouse drag in one view: where the button went down and where the mouse is now.
struct MouseDrag {
    LogicalPoint start;
    LogicalPoint current;
};

// The cursor, the selection and the mouse and key handling of a ladder view, over a document's
// ladder and editing position. Every view of a document can keep one: the editing position lives
// in the document, so they agree; only a drag belongs to the view it happens in.
class GridEditor {
public:
    GridEditor(LadderProgram& program, EditorSelection& selection);
    explicit GridEditor(CVelmoraDoc& document);

    LadderProgram& Program() { return program; }
    EditorSelection& Selection() { return selection; }
    int RowCount() const;

    // The distance from one row's top to the next in the view this editor serves: Grid::RowHeight
    // unless the view draws more under each row. Hit tests, paging and scrolling follow it.
    int RowPitch() const { return pitch; }
    void SetRowPitch(int rowPitch);

    GridPoint HitTestCell(LogicalPoint point) const;

    // Shows (on) or removes (off) the highlight of the current selection, keeping each cell's
    // selected flag and the screen in step; showing asks for the cursor cell's symbol comment,
    // removing leaves the editor without a cursor.
    void MarkSelection(bool on);
    void InvalidateCursorCell();

    // Mouse flows; points are logical. Each returns false when it did nothing.
    bool LeftButtonDown(LogicalPoint point);
    // Records the drag's current point; the rubber band is RubberBand() afterwards.
    void DragTo(LogicalPoint point);
    LogicalRect RubberBand() const;
    const MouseDrag& Drag() const { return drag; }
    bool LeftButtonUp(LogicalPoint point);
    DoubleClickAction DoubleClick(LogicalPoint point) const;
    // Whether the cursor cell takes an operand by Enter or a double click: a cell that is not
    // empty and, of a box, only a parameter of its first row.
    bool CursorCellEditable() const;
    bool RightButtonDown(LogicalPoint point);

    // A cursor key, with the view's scroll position (logical, y 0 at the top and negative
    // further down). The first key on a ladder without a cursor only places it on the first cell.
    // A window shorter than a page (a zoomed-in view) scrolls a row as soon as the cursor would
    // leave it, rather than at the page's edge.
    bool MoveCursor(MoveKey key, LogicalPoint scroll, LogicalSize window = {});

    // Puts the cursor on a cell a pane line leads to and scrolls it into the window when it is
    // not wholly in it: the row a few rows below the top, the cell's column in from the right
    // edge. Column -1 is the row's first cell; a row past the ladder's end goes to its last row.
    // False for a ladder without rows or a negative row.
    bool GoToCell(int row, int column, LogicalPoint scroll, LogicalSize window = {});

    // The requests collected since the last call, handed over and forgotten.
    ViewUpdate TakeUpdate();
    const ViewUpdate& PendingUpdate() const { return pending; }
    void RequestWholeView() { pending.wholeView = true; }

private:
    bool InsideGrid(LogicalPoint point) const;
    void SetCursor(GridPoint cell);
    void SetSelected(int column, int row, bool on);

    LadderProgram& program;
    EditorSelection& selection;
    MouseDrag drag;
    ViewUpdate pending;
    int pitch = Grid::RowHeight;
};

} // namespace velmora
