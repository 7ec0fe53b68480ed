// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/LadderStructure.h"

#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"

#include <algorithm>

namespace velmora {

namespace {

// A row counts as a data-table row by its first cell alone: only column 0's kind is tested.
bool IsTableRow(const LadderRow& row) { return KindOf(row[0].code) == Kind::CODT; }

// Only box cells are tested, so a non-box cell whose KindOf happens to equal kind does not count.
bool HoldsKind(const LadderRow& row, int kind) {
    for (const LadderCell& cell : row.cells) {
        if (IsBoxCode(cell.code) && KindOf(cell.code) == kind) {
            return true;
        }
    }
    return false;
}

} // namespace

// The scan runs left to right, so when a row holds more than one box cell the leftmost one is
// returned.
int FindFunctionColumn(const LadderRow& row) {
    for (int c = 0; c < ColumnsPerRow; ++c) {
        if (IsBoxCode(row[c].code)) {
            return c;
        }
    }
    return -1;
}

int BlockRows(const LadderProgram& program, int column, int row, int& top) {
    // top is set before any early return, so callers always read a defined row even when 0 rows
    // come back.
    top = row;
    if (column < 0 || column >= ColumnsPerRow || row < 0 || row >= program.rowCount) {
        return 0;
    }
    const LadderCell& cell = program.Row(row)[column];
    if (!IsBoxCode(cell.code)) {
        return 0;
    }
    const int kind = KindOf(cell.code);
    int width = 1;
    int height = 1;
    GetBoxSize(cell.code, width, height);
    if (kind == Kind::CODT) {
        // A table's length is kept in each cell's tableRows, which RecountTables maintains, not in
        // the box size.
        height = cell.tableRows;
    }
    // RowOffsetOf gives how far below the head row the cell sits, so a cell in row 5 with offset 2
    // gives top 3, never below row 0.
    top = std::max(row - RowOffsetOf(cell.code), 0);
    // The extent is cut at the ladder's end: a height of 4 with top 8 in a 10-row ladder gives 2
    // rows.
    int rows = std::clamp(height, 1, program.rowCount - top);
    if (kind == Kind::COD) {
        // A COD box also takes every data-table row directly below it in the same column.
        while (top + rows < program.rowCount &&
               KindOf(program.Row(top + rows)[column].code) == Kind::CODT) {
            ++rows;
        }
    }
    return rows;
}

bool SplitsBlock(const LadderProgram& program, int at) {
    // Row 0 has nothing above it to split, and no row lies at or past the end.
    if (at <= 0 || at >= program.rowCount) {
        return false;
    }
    const LadderRow& row = program.Row(at);
    const int f = FindFunctionColumn(row);
    if (f < 0) {
        return false;
    }
    const ElementCode code = row[f].code;
    // A box cell below its head row means rows inserted here would separate it from the rows
    // above.
    if (RowOffsetOf(code) > 0) {
        return true;
    }
    // A table row right under a row holding a COD box would part that box from its table.
    return KindOf(code) == Kind::CODT && HoldsKind(program.Row(at - 1), Kind::COD);
}

void RecountTables(LadderProgram& program) {
    for (int r = 0; r < program.rowCount;) {
        if (!IsTableRow(program.Row(r))) {
            ++r;
            continue;
        }
        int end = r;
        // end stops at the first row that is not a table row, so [r, end) is one run.
        while (end < program.rowCount && IsTableRow(program.Row(end))) {
            ++end;
        }
        for (int i = r; i < end; ++i) {
            for (LadderCell& cell : program.Row(i).cells) {
                // Every cell of the row gets the count, not only column 0; a run over rows 4 to 6
                // gives 3.
                cell.tableRows = end - r;
            }
        }
        r = end;
    }
}

} // namespace velmora
