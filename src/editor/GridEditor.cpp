// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/GridEditor.h"

#include "document/CVelmoraDoc.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"

#include <algorithm>

namespace velmora {

// Top takes the greater y, as y grows upward: a = (10, -5) and b = (3, -20) give left 3, top -5,
// right 10, bottom -20.
LogicalRect RectBetween(LogicalPoint a, LogicalPoint b) {
    return {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
}

// Pulls a point outside the grid one unit inside the nearest rail or edge, then divides its
// offsets from the left rail and the top by the cell width and the pitch: with pitch 40, (200,
// -130) gives column 128 / 70 = 1 and row -88 / -40 = 2.
GridPoint HitTestCell(LogicalPoint point, int rowCount, int pitch) {
    if (rowCount <= 0) {
        return {-1, -1};
    }
    int x = point.x;
    int y = point.y;
    if (x < Grid::LeftRail) {
        x = Grid::LeftRail + 1;
    } else if (x > Grid::RightRail) {
        x = Grid::RightRail - 1;
    }
    if (y > Grid::Top) {
        y = Grid::Top - 1;
    } else if (y < Grid::Bottom(rowCount, pitch)) {
        y = Grid::Bottom(rowCount, pitch) + 1;
    }
    // The right rail and the bottom edge would give the column and row just outside the grid.
    const int column = std::min((x - Grid::LeftRail) / Grid::CellWidth, CoilColumn);
    const int row = std::min((y - Grid::Top) / -pitch, rowCount - 1);
    return {column, row};
}

GridEditor::GridEditor(LadderProgram& ladder, EditorSelection& position)
    : program(ladder), selection(position) {}

GridEditor::GridEditor(CVelmoraDoc& document) : GridEditor(document.program, document.selection) {}

int GridEditor::RowCount() const {
    return std::clamp<int>(program.rowCount, 0, LadderProgram::MaxRows);
}

// At least RowHeight, so HitTestCell never divides by zero or by a negative pitch.
void GridEditor::SetRowPitch(int rowPitch) { pitch = std::max(rowPitch, Grid::RowHeight); }

GridPoint GridEditor::HitTestCell(LogicalPoint point) const {
    return velmora::HitTestCell(point, RowCount(), pitch);
}

// No bounds check; callers pass a cell within RowCount() rows and ColumnsPerRow columns.
void GridEditor::SetSelected(int column, int row, bool on) {
    LadderCell& cell = program.Row(row)[column];
    cell.selected = on ? 1 : 0;
}

// One cell when anchor and cursor coincide, otherwise every column of the rows between them:
// anchor (3, 2) and cursor (5, 4) mark rows 2 to 4 whole. The range is queued for repainting only
// if some flag actually flipped.
void GridEditor::MarkSelection(bool on) {
    const GridPoint anchor = selection.anchor;
    const GridPoint cursor = selection.cursor;
    const int c0 = std::min(anchor.column, cursor.column);
    const int r0 = std::min(anchor.row, cursor.row);
    const int r1 = std::max(anchor.row, cursor.row);
    if (c0 < 0 || r0 < 0) {
        return;
    }
    const int rows = RowCount();
    CellRange range =
        anchor == cursor ? CellRange{c0, r0, c0, r0} : CellRange{0, r0, ColumnsPerRow - 1, r1};
    // A selection left over from rows that no longer exist changes only what is still there.
    range.lastRow = std::min(range.lastRow, rows - 1);
    // A single cell past the row's end leaves firstColumn above lastColumn, so nothing is marked.
    range.lastColumn = std::min(range.lastColumn, ColumnsPerRow - 1);
    bool changed = false;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            if ((program.Row(r)[c].selected != 0) != on) {
                SetSelected(c, r, on);
                changed = true;
            }
        }
    }
    if (changed) {
        pending.cells.push_back(range);
    }
    // Switching off drops the cursor but keeps the anchor, so callers switch off before moving the
    // cursor, while the old ends still name the highlighted cells.
    if (on) {
        pending.showCursorComment = true;
    } else {
        selection.cursor = {-1, -1};
    }
}

void GridEditor::InvalidateCursorCell() {
    const GridPoint cursor = selection.cursor;
    if (cursor.column < 0 || cursor.row < 0) {
        return;
    }
    pending.cells.push_back({cursor.column, cursor.row, cursor.column, cursor.row});
}

void GridEditor::SetCursor(GridPoint cell) {
    selection.cursor = cell;
    selection.anchor = cell;
}

// The old highlight is cleared before the cursor moves; the drag starts and ends at the press
// point.
bool GridEditor::LeftButtonDown(LogicalPoint point) {
    if (RowCount() == 0) {
        return false;
    }
    MarkSelection(false);
    drag = {point, point};
    SetCursor(HitTestCell(point));
    return true;
}

void GridEditor::DragTo(LogicalPoint point) { drag.current = point; }

LogicalRect GridEditor::RubberBand() const { return RectBetween(drag.start, drag.current); }

// Only the cursor follows the release, the anchor staying at the press: a click without moving
// selects one cell, while a drag to any other cell, even in the same row, selects whole rows.
bool GridEditor::LeftButtonUp(LogicalPoint point) {
    if (RowCount() == 0) {
        return false;
    }
    drag.current = point;
    selection.cursor = HitTestCell(point);
    MarkSelection(true);
    return true;
}

// Half-open across, so a point on the right rail is outside; both the top and the bottom edge
// count as inside.
bool GridEditor::InsideGrid(LogicalPoint point) const {
    return point.x >= Grid::LeftRail && point.x < Grid::RightRail &&
           point.y >= Grid::Bottom(RowCount(), pitch) && point.y <= Grid::Top;
}

bool GridEditor::CursorCellEditable() const {
    const GridPoint cursor = selection.cursor;
    // Bounds come first, as the cursor may be (-1, -1) or stand on rows the ladder no longer has.
    if (cursor.column < 0 || cursor.row < 0 || cursor.row >= RowCount() ||
        cursor.column >= ColumnsPerRow) {
        return false;
    }
    const ElementCode code = program.Row(cursor.row)[cursor.column].code;
    if (code == Element::Empty) {
        return false;
    }
    // Of a box only the parameters of its first row are typed in; a data table is all entries.
    return !IsBoxCode(code) || KindOf(code) == Kind::CODT ||
           (ColumnOffsetOf(code) != 0 && RowOffsetOf(code) == 0);
}

// Relies on the cursor the preceding button-down placed; the point only chooses between the cell
// and the comment right of the right rail, within the rows' height.
DoubleClickAction GridEditor::DoubleClick(LogicalPoint point) const {
    if (!CursorCellEditable()) {
        return DoubleClickAction::None;
    }
    if (InsideGrid(point)) {
        return DoubleClickAction::EditCell;
    }
    if (point.x > Grid::RightRail && point.y >= Grid::Bottom(RowCount(), pitch) &&
        point.y <= Grid::Top) {
        return DoubleClickAction::EditComment;
    }
    return DoubleClickAction::None;
}

bool GridEditor::RightButtonDown(LogicalPoint point) {
    const int rows = RowCount();
    // y < Top + 1 is y <= Top for whole numbers, so both grid edges and both rails count as
    // inside.
    if (rows == 0 || point.x < Grid::LeftRail || point.x > Grid::RightRail ||
        point.y < Grid::Bottom(rows, pitch) || point.y >= Grid::Top + 1) {
        return false;
    }
    const GridPoint cell = HitTestCell(point);
    if (program.Row(cell.row)[cell.column].selected != 0) {
        // The context menu is to act on the selection the click landed in.
        return false;
    }
    MarkSelection(false);
    SetCursor(cell);
    MarkSelection(true);
    return true;
}

bool GridEditor::MoveCursor(MoveKey key, LogicalPoint scroll, LogicalSize window) {
    const int rows = RowCount();
    if (rows == 0) {
        return false;
    }
    if (!selection.HasCursor()) {
        SetCursor({0, 0});
    } else {
        // dir is a step of column or row index for the arrow keys but of logical y for paging, so
        // PageDown (-1) scrolls down while the row index grows by PageHeight / pitch.
        const int dir =
            (key == MoveKey::Left || key == MoveKey::Up || key == MoveKey::PageDown) ? -1 : 1;
        int c = std::clamp(selection.cursor.column, 0, ColumnsPerRow - 1);
        int r = std::clamp(selection.cursor.row, 0, rows - 1);
        MarkSelection(false);
        switch (key) {
        case MoveKey::PageUp:
        case MoveKey::PageDown: {
            // With pitch 40 and 100 rows, PageDown at y 0 scrolls to -600 and moves row 3 to 18;
            // past an end the scroll stops at 0 or at PageHeight - pitch * rows (-3400) and the
            // cursor goes to the first or last row.
            int y = scroll.y + Grid::PageHeight * dir;
            if (y > 0) {
                y = 0;
                r = 0;
            } else if (y < Grid::PageHeight - pitch * rows) {
                y = Grid::PageHeight - pitch * rows;
                r = rows - 1;
            } else {
                r = std::clamp(r - Grid::PageHeight / pitch * dir, 0, rows - 1);
            }
            pending.scrollTo = LogicalPoint{scroll.x, y};
            break;
        }
        case MoveKey::Home:
            c = 0;
            break;
        case MoveKey::End:
            c = CoilColumn;
            break;
        case MoveKey::Left:
        case MoveKey::Right:
            c = (c + dir + ColumnsPerRow) % ColumnsPerRow;
            break;
        case MoveKey::Up:
        case MoveKey::Down: {
            r = std::clamp(r + dir, 0, rows - 1);
            const int rowY = -pitch * r;
            // In a window shorter than a page the row's bottom edge, 42 units and a row below
            // rowY, must stay in it.
            const int band = window.height < Grid::PageHeight ? window.height - (pitch - Grid::Top)
                                                              : Grid::PageHeight;
            // Scrolls one pitch the key's way once the row's top leaves the band; a 300-unit
            // window at pitch 40 has a band of 300 - 82 = 218.
            if (rowY > scroll.y || rowY < scroll.y - band) {
                pending.scrollTo = LogicalPoint{scroll.x, scroll.y - pitch * dir};
            }
            break;
        }
        case MoveKey::FirstRow:
        case MoveKey::LastRow: {
            r = key == MoveKey::FirstRow ? 0 : rows - 1;
            const int rowY = -pitch * r;
            if (rowY > scroll.y || rowY < scroll.y - Grid::PageHeight) {
                // The top of the ladder, or its end at the bottom of a page, as paging shows them.
                const int y = r == 0 ? 0 : std::min(0, Grid::PageHeight - pitch * rows);
                pending.scrollTo = LogicalPoint{scroll.x, y};
            }
            break;
        }
        }
        SetCursor({c, r});
    }
    MarkSelection(true);
    InvalidateCursorCell();
    return true;
}

bool GridEditor::GoToCell(int row, int column, LogicalPoint scroll, LogicalSize window) {
    const int rows = RowCount();
    if (rows == 0 || row < 0) {
        return false;
    }
    // A listing may be older than the ladder it leads into, which may have lost rows since.
    const int r = std::min(row, rows - 1);
    // Column -1 clamps to 0, the row's first cell.
    const int c = std::clamp(column, 0, ColumnsPerRow - 1);
    MarkSelection(false);
    SetCursor({c, r});
    MarkSelection(true);
    InvalidateCursorCell();
    LogicalPoint to = scroll;
    const int rowTop = Grid::RowTop(r, pitch);
    // Scrolls when the row is not wholly in the window, putting two rows above it: row 10 at pitch
    // 40 goes to y -320, rows 0 to 2 to y 0.
    if (rowTop > scroll.y || rowTop - pitch < scroll.y - window.height) {
        constexpr int RowsAbove = 2;
        to.y = std::min(0, -pitch * std::max(0, r - RowsAbove));
    }
    const LogicalRect cell = CellArea(c, r, pitch);
    if (cell.left < scroll.x || cell.right > scroll.x + window.width) {
        // As far left as still shows the cell, so the rail and the row numbers stay in sight
        // where the window is wide enough.
        constexpr int Margin = 10;
        // Window width 300, column 6, scroll x 0: the cell spans 491 to 562, so x becomes max(0,
        // min(481, 272)) = 272, leaving it 10 units in from the right edge.
        to.x = std::max(0, std::min(cell.left - Margin, cell.right + Margin - window.width));
    }
    if (to != scroll) {
        pending.scrollTo = to;
    }
    return true;
}

// pending is reset after the move because a moved-from std::optional still holds a value, so
// scrollTo would otherwise be handed over twice.
ViewUpdate GridEditor::TakeUpdate() {
    ViewUpdate update = std::move(pending);
    pending = ViewUpdate{};
    return update;
}

} // namespace velmora
