// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/LadderEditor.h"

#include "document/CVelmoraDoc.h"
#include "document/RowInsertion.h"
#include "editor/EditorView.h"
#include "editor/GridEditor.h"
#include "editor/LadderClipboard.h"
#include "editor/LadderStructure.h"
#include "editor/UnDoList.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

// ScrollToRow scrolls to a y this many pitches above the row's top: row 20 at pitch 40 has top
// -800 and is scrolled to -520.
constexpr int RowsAboveScrolledRow = 7; // a row scrolled to stands this far below the top

} // namespace

// doc and undo are bound to the members of target after it is moved in, which the member order
// target, doc, undo keeps valid; the undo list is attached to the document at once.
LadderEditor::LadderEditor(EditTarget editTarget, LadderClipboard& rowClipboard,
                           GridEditor& gridEditor, EditorView& editorView)
    : target(std::move(editTarget)), doc(target.doc), undo(target.undo), clipboard(rowClipboard),
      grid(gridEditor), view(editorView) {
    undo.Attach(doc);
}

LadderProgram& LadderEditor::Program() { return doc.program; }
const LadderProgram& LadderEditor::Program() const { return doc.program; }

void LadderEditor::Refuse(std::string_view reason) {
    lastRefusal = reason;
    view.ShowRefusal(reason);
}

// The document hears of the change first; the window's own marker runs only when one was given.
void LadderEditor::Modified() {
    doc.LadderChanged();
    if (target.setModified) {
        target.setModified();
    }
}

// CursorCell reads the ladder without checks, so it needs this to be true first.
bool LadderEditor::HasCursor() const {
    const GridPoint& cursor = doc.selection.cursor;
    return cursor.column >= 0 && cursor.column < ColumnsPerRow && cursor.row >= 0 &&
           cursor.row < Program().rowCount;
}

LadderCell& LadderEditor::CursorCell() {
    const GridPoint& cursor = doc.selection.cursor;
    return Program().Row(cursor.row)[cursor.column];
}

void LadderEditor::MarkSelection(bool on) { grid.MarkSelection(on); }

void LadderEditor::SelectCell(GridPoint cell) {
    MarkSelection(false);
    doc.selection.anchor = cell;
    doc.selection.cursor = cell;
    MarkSelection(true);
}

// Both rows are clamped to the ladder and the column is taken from whichever end lies on the first
// row: anchor (5, 7) and cursor (2, 3) give first 3, count 5, position (2, 3).
LadderEditor::RowSpan LadderEditor::SelectedRows() const {
    const EditorSelection& selection = doc.selection;
    const int last = std::max(Program().rowCount - 1, 0);
    const int anchorRow = std::clamp(selection.anchor.row, 0, last);
    const int cursorRow = std::clamp(selection.cursor.row, 0, last);
    RowSpan span;
    span.first = std::min(anchorRow, cursorRow);
    span.count = std::abs(cursorRow - anchorRow) + 1;
    const GridPoint& end = anchorRow == span.first ? selection.anchor : selection.cursor;
    span.position = {std::clamp(end.column, 0, ColumnsPerRow - 1), span.first};
    return span;
}

bool LadderEditor::RowsFit(int n) {
    // Refuses unless rowCount + n stays below MaxRows, so n equal to the rows left is already too
    // many.
    if (n >= LadderProgram::MaxRows - Program().rowCount) {
        doc.UserInterface().MessageBox(std::string(TooManyRowsMessage));
        return false;
    }
    return true;
}

void LadderEditor::AfterRowChange() {
    LadderProgram& program = Program();
    // A ladder left without rows gets one back before the tables are recounted and the numbering
    // rebuilt, so both see the final rows.
    if (program.rowCount == 0) {
        InsertRowsOrRefuse(program, 0, 1, doc.UserInterface());
    }
    RecountTables(program);
    doc.compiler.Numbers().Rebuild(program);
}

void LadderEditor::ScrollToRow(int row) {
    const LogicalPoint scroll = view.ScrollPosition();
    const int pitch = grid.RowPitch();
    const int top = -pitch * row;
    if (top > scroll.y || top < scroll.y - Grid::PageHeight) {
        view.ScrollTo({scroll.x, top + pitch * RowsAboveScrolledRow});
    }
}

void LadderEditor::ShowStep(GridPoint position, int count, const EditorSelection& before) {
    const int last = Program().rowCount - 1;
    // Anchor on the step's row, cursor count rows further, both kept on the ladder: position (3,
    // 10) and count 4 in a 12-row ladder select rows 10 to 11. The whole view is repainted as the
    // step may have changed any rows.
    if (position.row >= 0) {
        const int column = std::clamp(position.column, 0, ColumnsPerRow - 1);
        doc.selection.anchor = {column, std::min(position.row, last)};
        doc.selection.cursor = {column, std::min(position.row + count, last)};
    } else {
        doc.selection.anchor = before.anchor;
        doc.selection.cursor = before.cursor;
    }
    MarkSelection(true);
    grid.RequestWholeView();
}

void LadderEditor::Undo() {
    if (!CanUndo()) {
        return;
    }
    // The selection is saved before its highlight is removed, so a step that reports no position
    // can put it back.
    const EditorSelection before = doc.selection;
    MarkSelection(false);
    const UnDoList::Undone undone = undo.UndoStep();
    if (undone.changed) {
        Modified();
    }
    ShowStep(undone.position, undone.count, before);
}

bool LadderEditor::CanUndo() const { return undo.Available() > 0; }

void LadderEditor::Redo() {
    if (!CanRedo()) {
        return;
    }
    // Saved for the same reason as in Undo, before the highlight goes.
    const EditorSelection before = doc.selection;
    MarkSelection(false);
    const UnDoList::Undone redone = undo.RedoStep();
    if (redone.changed) {
        Modified();
    }
    ShowStep(redone.position, redone.count, before);
}

bool LadderEditor::CanRedo() const { return undo.RedoAvailable() > 0; }

} // namespace velmora
