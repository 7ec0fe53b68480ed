// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/LadderEditor.h"

#include "compiler/NumberRegistry.h"
#include "compiler/Numbers.h"
#include "document/CVelmoraDoc.h"
#include "editor/EditorView.h"
#include "editor/FunctionParameters.h"
#include "editor/GridEditor.h"
#include "editor/LadderStructure.h"
#include "editor/UnDoList.h"
#include "model/ElementCatalogue.h"
#include "platform/Ui.h"

#include <algorithm>

namespace velmora {

namespace {

bool IsBoxHead(ElementCode code) {
    // A box's head is its top-left cell; data-table cells never count as one.
    return IsBoxCode(code) && KindOf(code) != Kind::CODT && RowOffsetOf(code) == 0 &&
           ColumnOffsetOf(code) == 0;
}

} // namespace

bool LadderEditor::ReplaceText(GridPoint at, std::string_view replacement) {
    LadderCell& cell = Program().Row(at.row)[at.column];
    // A box is known by its name; renaming it would leave cells of one kind under another name.
    if (IsBoxHead(cell.code)) {
        return false;
    }
    undo.RecordCell(at.column, at.row);
    // lastReplaced counts the replacements since SearchOperand last reset it.
    ++lastReplaced;
    cell.SetOperand(replacement);
    if (NumberRegistry::IsNumberedParameter(cell.code)) {
        // Numbered parameters also keep their number as a value; the number registry is rebuilt by
        // SearchOperand, not here.
        cell.number = static_cast<std::int16_t>(Atoi(cell.OperandText()));
    }
    grid.InvalidateCursorCell();
    Modified();
    return true;
}

// The order is the start cell (when examineStart is set), the rest of the start row in the search
// direction, then whole rows above or below.
bool LadderEditor::SearchOperand(std::string_view find, bool upward, std::string_view replacement,
                                 int mode, bool examineStart) {
    lastReplaced = 0;
    const LadderProgram& program = Program();
    const int n = program.rowCount;
    if (find.empty() || n == 0) {
        return false;
    }
    const EditorSelection& selection = doc.selection;
    int c = std::min(selection.anchor.column, selection.cursor.column);
    int r = std::min(selection.anchor.row, selection.cursor.row);
    // Replace-all starts from the top-left cell, as does a cursor that is missing or outside the
    // ladder; the start cell is then examined too.
    if (mode == ReplaceAllFirst || !HasCursor() || c < 0 || r < 0 || r >= n) {
        c = 0;
        r = 0;
        examineStart = true;
    }
    const int dir = upward ? -1 : 1;
    bool replaced = false;
    // ReplaceAndFind first replaces the current cell if it still matches, then looks for the next
    // match.
    if (mode == ReplaceAndFind && program.Row(r)[c].OperandText() == find) {
        replaced = ReplaceText({c, r}, replacement);
    }
    auto matches = [&](int column, int row) {
        return program.Row(row)[column].OperandText() == find;
    };

    int foundColumn = -1;
    int foundRow = r;
    if (examineStart && matches(c, r)) {
        foundColumn = c;
    }
    // Within the start row the search goes right when going down and left when going up.
    for (int col = c + dir; foundColumn < 0 && col >= 0 && col < ColumnsPerRow; col += dir) {
        if (matches(col, r)) {
            foundColumn = col;
        }
    }
    bool followingRow = false;
    // The ladder's last row is its empty end and is never searched.
    for (int row = r + dir; foundColumn < 0 && row >= 0 && row < n - 1; row += dir) {
        // Other rows are always scanned from column 0, so going up the leftmost match in a row is
        // found first.
        for (int col = 0; col < ColumnsPerRow; ++col) {
            if (matches(col, row)) {
                foundColumn = col;
                foundRow = row;
                followingRow = true;
                break;
            }
        }
    }
    if (foundColumn < 0) {
        // A replacement made before a failed search still changes operands, so the registry is
        // rebuilt either way.
        if (replaced) {
            doc.compiler.Numbers().Rebuild(Program());
        }
        return false;
    }
    MarkSelection(false);
    doc.selection.cursor = doc.selection.anchor = {foundColumn, foundRow};
    if (mode == ReplaceAllFirst || mode == ReplaceAllNext) {
        // Replace-all modes replace each match as it is found and leave the cursor on it, so the
        // next call goes on from there.
        replaced = ReplaceText({foundColumn, foundRow}, replacement) || replaced;
    }
    if (replaced) {
        doc.compiler.Numbers().Rebuild(Program());
    }
    MarkSelection(true);
    // A match in the start row is already in view and is not scrolled to.
    if (followingRow) {
        ScrollToRow(foundRow);
    }
    return true;
}

bool LadderEditor::SearchFromEnd(std::string_view find, bool upward) {
    const int n = Program().rowCount;
    if (find.empty() || n == 0) {
        return false;
    }
    // The selection is kept so a failed search can put it back unchanged.
    const EditorSelection before = doc.selection;
    MarkSelection(false);
    // Going up the search starts past the last row's first cell: that row is the ladder's
    // empty end, which is never searched.
    const GridPoint start = upward ? GridPoint{0, n - 1} : GridPoint{0, 0};
    doc.selection.anchor = doc.selection.cursor = start;
    // Going down the first cell of row 0 must be examined; going up the row loop starts one row
    // above the last.
    if (SearchOperand(find, upward, {}, Find, !upward)) {
        // A match in the row the search started in is not scrolled to on its own.
        ScrollToRow(doc.selection.cursor.row);
        return true;
    }
    doc.selection.anchor = before.anchor;
    doc.selection.cursor = before.cursor;
    MarkSelection(true);
    return false;
}

void LadderEditor::GoToLine() {
    const int n = Program().rowCount;
    if (n == 0) {
        return;
    }
    GotoLineData& dialog = gotoLineDialog;
    // The dialog counts lines from 1.
    dialog.row = std::clamp(doc.selection.anchor.row, 0, n - 1) + 1;
    if (!doc.UserInterface().GotoLineDialog(dialog)) {
        return;
    }
    int line = dialog.row;
    // Line numbers are clamped to 1 to n-1, so the empty last row cannot be reached: with n 1 the
    // line becomes 1 and row 0 is chosen.
    if (line >= n) {
        line = n - 1;
    }
    if (line < 1) {
        line = 1;
    }
    SelectCell({0, line - 1});
    grid.RequestWholeView();
    ScrollToRow(line - 1);
}

} // namespace velmora
