// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/LadderEditor.h"

#include "compiler/LadderCompiler.h"
#include "document/CVelmoraDoc.h"
#include "document/RowInsertion.h"
#include "editor/EditorView.h"
#include "editor/GridEditor.h"
#include "editor/LadderClipboard.h"
#include "editor/LadderStructure.h"
#include "editor/UnDoList.h"
#include "model/ElementCatalogue.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <algorithm>

namespace velmora {

namespace {

// A row holds a box when any of its cells carries a box or data-table code.
bool HoldsBox(const LadderRow& row) { return FindFunctionColumn(row) >= 0; }

} // namespace

void LadderEditor::OnInsertRows() {
    if (!HasCursor()) {
        return;
    }
    InsertLineData dialog;
    // A cancelled dialog or a count outside the allowed range changes nothing.
    if (!doc.UserInterface().InsertLineDialog(dialog) || dialog.count < InsertLineData::MinCount ||
        dialog.count > InsertLineData::MaxCount) {
        return;
    }
    const int n = static_cast<int>(dialog.count);
    const RowSpan span = SelectedRows();
    LadderProgram& program = Program();
    // The new rows go before the first selected row, so that row must not sit inside a box or
    // table, and the ladder must have room for n more rows.
    if (SplitsBlock(program, span.first) || !RowsFit(n)) {
        return;
    }
    // The undo step is recorded first and keeps only the position and count, since inserted rows
    // are deleted by count when taken back.
    undo.RecordInsertedRows(span.position.column, span.first, n);
    MarkSelection(false);
    InsertRowsOrRefuse(program, span.first, n, doc.UserInterface());
    AfterRowChange();
    grid.RequestWholeView();
    Modified();
}

LadderEditor::RowSpan LadderEditor::RowsToDelete() const {
    const LadderProgram& program = Program();
    RowSpan span = SelectedRows();
    // The last row stays, so the ladder keeps ending with an empty row.
    if (span.first + span.count >= program.rowCount) {
        --span.count;
    }
    if (span.count <= 0) {
        span.count = 0;
        return span;
    }
    // Whole boxes and tables only: a range that starts inside one takes its first rows along...
    const LadderRow& first = program.Row(span.first);
    const int f = FindFunctionColumn(first);
    if (f >= 0) {
        // Like BlockRows, the head row is found from the cell's row offset: a box cell at row 5
        // with offset 2 moves the start to row 3 and adds 2 rows.
        const int top = std::max(span.first - RowOffsetOf(first[f].code), 0);
        span.count += span.first - top;
        span.first = top;
    }
    // ...and one that ends inside one its last rows.
    for (int i = span.first; i < span.first + span.count;) {
        int top = i;
        // Rows without a box step on by one; a box or table starting in the range is jumped over
        // whole.
        const int rows = BlockRows(program, FindFunctionColumn(program.Row(i)), i, top);
        if (rows == 0) {
            ++i;
            continue;
        }
        // i + 1 guarantees progress even when a block's extent ends before i.
        const int end = std::max(top + rows, i + 1);
        if (span.first + span.count >= end) {
            i = end;
        } else {
            // Example: rows 3 and 4 selected and a 3-row box starting at row 4 ends at 7, so the
            // count grows to 4.
            span.count = end - span.first;
            break;
        }
    }
    // The position follows the start when it was moved up to a box's head row.
    span.position.row = span.first;
    return span;
}

void LadderEditor::DeleteRowSpan(const RowSpan& span) {
    // The undo step copies the rows out of the program, so it must be recorded before they are
    // deleted.
    undo.RecordDeletedRows(span.position.column, span.first, span.count);
    MarkSelection(false);
    Program().DeleteRows(span.first, span.count);
    AfterRowChange();
    grid.RequestWholeView();
    Modified();
}

void LadderEditor::OnDeleteRows() {
    if (!HasCursor()) {
        return;
    }
    DeleteRowSpan(RowsToDelete());
}

// The clipboard holds count rows of ColumnsPerRow cells in row order, plus one comment per row;
// its rowCount marks row mode.
void LadderEditor::CopyRows(int first, int count) {
    const LadderProgram& program = Program();
    clipboard.Clear();
    clipboard.rowCount = count;
    for (int i = first; i < first + count; ++i) {
        clipboard.comments.push_back(program.rowComments[static_cast<std::size_t>(i)]);
        for (LadderCell cell : program.Row(i).cells) {
            // Copied cells lose their highlight so pasted rows do not come in selected.
            cell.selected = 0;
            clipboard.cells.push_back(cell);
        }
    }
}

void LadderEditor::CopySelection() {
    if (!HasCursor()) {
        return;
    }
    clipboard.Clear();
    if (doc.selection.IsSingleCell()) {
        const LadderCell& cell = CursorCell();
        // Box cells are never copied alone; the clipboard then stays empty.
        if (!IsBoxCode(cell.code)) {
            // rowCount 0 with a single cell marks single-cell mode for PasteClipboard.
            clipboard.rowCount = 0;
            clipboard.cells.push_back(cell);
        }
        return;
    }
    const RowSpan span = SelectedRows();
    CopyRows(span.first, span.count);
}

void LadderEditor::CutSelection() {
    if (!HasCursor()) {
        return;
    }
    if (doc.selection.IsSingleCell()) {
        CopySelection();
        // An empty clipboard means a box cell was under the cursor, and it is left in place.
        if (!clipboard.Empty()) {
            PlaceElement(DeleteNode);
        }
        return;
    }
    // Exactly the rows the deletion takes, so the clipboard holds what left the ladder.
    const RowSpan span = RowsToDelete();
    if (span.count == 0) {
        return;
    }
    // The rows are copied before DeleteRowSpan removes them.
    CopyRows(span.first, span.count);
    DeleteRowSpan(span);
}

void LadderEditor::PasteClipboard() {
    lastRefusal.clear();
    if (!HasCursor() || clipboard.Empty()) {
        return;
    }
    LadderProgram& program = Program();
    const GridPoint cursor = doc.selection.cursor;
    LadderRow& row = program.Row(cursor.row);
    const int f = FindFunctionColumn(row);

    // A single cell goes onto the cursor cell; rows are inserted or replace the selected rows.
    if (clipboard.rowCount == 0) {
        const LadderCell& pasted = clipboard.cells.front();
        const int k = pasted.code;
        const bool coil = k == Element::Coil || k == Element::InvertedCoil;
        const int c = cursor.column;
        if (f >= 0) {
            const ElementCode box = row[f].code;
            int width = 1;
            int height = 1;
            int inputs = 1;
            GetBoxSize(box, width, height);
            GetBoxInputs(box, inputs);
            const bool table = KindOf(box) == Kind::CODT;
            // Refused on a box cell, below the box's input rows (except in a table), right of the
            // box unless a coil or line, a coil where the box has no output or left of its right
            // edge, and a contact or empty cell left of a box that needs no condition.
            if (IsBoxCode(row[c].code) || (RowOffsetOf(box) >= inputs && !table) ||
                (c >= f + width && !coil && k != Element::Line) ||
                (coil && !(LadderCompiler::HasOutput(box) && c > f + width)) ||
                (!LadderCompiler::NeedsCondition(box) && c < f &&
                 (k == Element::OpenContact || k == Element::ClosedContact ||
                  k == Element::Empty))) {
                Refuse(CORE_TEXT("功能指令的这个位置不能粘贴这个元件"));
                return;
            }
        }
        // A coil has a single column wherever it is pasted, box row or not.
        if (coil && c != CoilColumn) {
            Refuse(CORE_TEXT("线圈只能粘贴在线圈列"));
            return;
        }
        // The position rules are checked before this, so a multi-cell selection may meet a refusal
        // before this message.
        if (!doc.selection.IsSingleCell()) {
            doc.UserInterface().MessageBox(CORE_TEXT("不能执行此操作!"));
            return;
        }
        undo.RecordCell(c, cursor.row);
        // The target cell keeps its own highlight, so the selection's look does not change.
        const std::uint8_t selected = row[c].selected;
        row[c] = pasted;
        row[c].selected = selected;
        Modified();
        grid.RequestWholeView();
        return;
    }

    // Whole rows are never pasted into a row holding a box.
    if (f >= 0) {
        Refuse(CORE_TEXT("不能把行粘贴到含有功能指令的行"));
        return;
    }
    const int n = clipboard.rowCount;
    // A clipboard whose cells or comments do not match its row count is dropped silently.
    if (clipboard.cells.size() != static_cast<std::size_t>(n) * ColumnsPerRow ||
        clipboard.comments.size() != static_cast<std::size_t>(n)) {
        return;
    }
    const RowSpan span = SelectedRows();
    const int t = span.first;
    // With a single cell the rows go in before the cursor row; with several rows they replace the
    // selection.
    if (doc.selection.IsSingleCell()) {
        if (!RowsFit(n)) {
            return;
        }
        undo.RecordInsertedRows(span.position.column, t, n);
        MarkSelection(false);
    } else {
        for (int i = t; i < t + span.count; ++i) {
            if (HoldsBox(program.Row(i))) {
                Refuse(CORE_TEXT("选中的行含有功能指令，不能被粘贴的行替换"));
                return;
            }
        }
        // A selection starting on the last, empty row replaces nothing, so the rows are inserted
        // before it.
        const int replaced = t == program.rowCount - 1 ? 0 : span.count;
        // Only the net growth must fit: pasting 5 rows over 2 needs room for 3.
        if (!RowsFit(n - replaced)) {
            return;
        }
        // Both the removed rows and the count inserted are kept, so undo can delete the pasted
        // rows and restore the old ones.
        undo.RecordReplacedRows(span.position.column, t, replaced, n);
        MarkSelection(false);
        program.DeleteRows(t, replaced);
    }
    InsertRowsOrRefuse(program, t, n, doc.UserInterface());
    // The freshly inserted rows are then overwritten with the clipboard's cells and comments.
    for (int i = 0; i < n; ++i) {
        program.rowComments[static_cast<std::size_t>(t + i)] =
            clipboard.comments[static_cast<std::size_t>(i)];
        for (int c = 0; c < ColumnsPerRow; ++c) {
            program.Row(t + i)[c] =
                clipboard.cells[static_cast<std::size_t>(i * ColumnsPerRow + c)];
        }
    }
    AfterRowChange();
    Modified();
    grid.RequestWholeView();
}

void LadderEditor::SelectRows() {
    const int n = Program().rowCount;
    // A ladder of one row holds only its empty end, which cannot be selected.
    if (n < 2) {
        return;
    }
    SelMulRowData& dialog = selectRowsDialog;
    const int anchorRow = std::clamp(doc.selection.anchor.row, 0, n - 1);
    // The dialog counts rows from 1, so the anchor row is shown one higher.
    dialog.startRow = dialog.endRow = anchorRow + 1;
    if (!doc.UserInterface().SelMulRowDialog(dialog)) {
        return;
    }
    // Rows are clamped to 1 to n-1, leaving out the last row: with n 10 and a typed range 0 to 20
    // the selection covers rows 0 to 8.
    int start = std::max(dialog.startRow, 1);
    int end = dialog.endRow >= n ? n - 1 : dialog.endRow;
    start = std::min(start, n - 1);
    end = std::max(end, start);
    MarkSelection(false);
    doc.selection.anchor = {0, start - 1};
    // Columns 0 to CoilColumn make the selection span each selected row in full.
    doc.selection.cursor = {CoilColumn, end - 1};
    MarkSelection(true);
    ScrollToRow(start - 1);
}

} // namespace velmora
