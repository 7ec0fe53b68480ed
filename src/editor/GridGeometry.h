// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/EditorSelection.h"

#include <cstdint>

namespace velmora {

// A point of the grid in logical units (see Grid).
struct LogicalPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const LogicalPoint&) const = default;
};

// The ladder grid in logical units of 0.01 inch with y pointing up: everything below the top of
// the page or window has a negative y. Screen drawing, printing and hit testing share these.
namespace Grid {
constexpr int CellWidth = 70;
// The height of a row's picture, and the distance from one row to the next unless a view gives
// its rows more room (a line of text under each element): the row pitch, which the functions
// below take.
constexpr int RowHeight = 40;
constexpr int LeftRail = 72;
constexpr int RightRail = LeftRail + 8 * CellWidth; // 632
constexpr int Top = -42;                            // top edge of row 0
constexpr int RailTop = -22;                        // the rails start a little above row 0
constexpr int WireOffset = 32;                      // a row's wire lies this far below its top
constexpr int RowNumberX = 22;
constexpr int CommentX = 642;
constexpr int TextOffset = 20; // row numbers and comments: text origin below the row's top

constexpr int ExtentWidth = 1220;
constexpr int ExtentMargin = 50;
constexpr int PageWidth = 700;
constexpr int PageHeight = 600;
constexpr int LineStep = 10;

constexpr int CellLeft(int column) { return LeftRail + CellWidth * column; }
constexpr int RowTop(int row, int pitch = RowHeight) { return Top - pitch * row; }
constexpr int Bottom(int rowCount, int pitch = RowHeight) { return Top - pitch * rowCount; }
constexpr int ExtentHeight(int rowCount, int pitch = RowHeight) {
    return pitch * rowCount + ExtentMargin;
}
} // namespace Grid

// The size of the part of the grid a window shows, in logical units; a page unless the window
// says otherwise.
struct LogicalSize {
    int width = Grid::PageWidth;
    int height = Grid::PageHeight;
    bool operator==(const LogicalSize&) const = default;
};

// A rectangle in logical units; top is the greater y.
struct LogicalRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const LogicalRect&) const = default;
};

// A block of cells, both ends included.
struct CellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool operator==(const CellRange&) const = default;
};

// The area a cell's picture and highlight cover, down to the next row: the highlight starts one
// unit left of the cell.
constexpr LogicalRect CellArea(int column, int row, int pitch = Grid::RowHeight) {
    return {Grid::CellLeft(column) - 1, Grid::RowTop(row, pitch),
            Grid::CellLeft(column) + Grid::CellWidth, Grid::RowTop(row, pitch) - pitch};
}

// The logical rectangle two points span, whichever way round they are.
LogicalRect RectBetween(LogicalPoint a, LogicalPoint b);

// The cell under a logical point, for a ladder of rowCount rows pitch units apart. Points outside
// the grid go to the nearest cell, so the result is always a cell of the ladder; (-1, -1) when it
// has no rows.
GridPoint HitTestCell(LogicalPoint point, int rowCount, int pitch = Grid::RowHeight);

} // namespace velmora
