// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/LadderEditor.h"

#include "document/CVelmoraDoc.h"
#include "document/SymbolComments.h"
#include "editor/EditorView.h"
#include "editor/UnDoList.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "platform/Ui.h"

namespace velmora {

void LadderEditor::EndCommentEdit(int row, std::string_view text) {
    // Another window on the document may have deleted the row meanwhile.
    if (row < 0 || row >= Program().rowCount) {
        return;
    }
    // The text is compared as it would be stored: cut to CommentSize − 1 bytes on a whole GBK
    // character, then at its first NUL.
    const std::string_view stored =
        text.substr(0, GbkCutLength(text, LadderProgram::CommentSize - 1));
    // An unchanged comment records no undo step and leaves the document unmodified.
    if (Program().CommentText(row) == stored.substr(0, stored.find('\0'))) {
        return;
    }
    // The undo entry is taken before SetComment, so it holds the previous comment.
    undo.RecordRowComment(row);
    Program().SetComment(row, text);
    Modified();
}

bool LadderEditor::CanEditSymbolComment() const {
    if (!HasCursor()) {
        return false;
    }
    const GridPoint& cursor = doc.selection.cursor;
    const ElementCode code = Program().Row(cursor.row)[cursor.column].code;
    // Contacts through InvertedCoil qualify. SymbolComment can still refuse an operand that is not
    // a table bit address.
    return code >= Element::ClosedContact && code <= Element::InvertedCoil;
}

void LadderEditor::EditSymbolComment() {
    if (!CanEditSymbolComment()) {
        return;
    }
    std::string old;
    try {
        // A cell whose operand has no comment slot returns quietly here, without the "Error Note!"
        // box.
        old = SymbolComment(*doc.symbolComments, Program(), doc.selection);
    } catch (const SymbolCommentError&) {
        return;
    }
    noteDialog.title = std::string(CursorCell().OperandText());
    noteDialog.comment = old;
    if (!doc.UserInterface().NoteDialog(noteDialog)) {
        return;
    }
    const GridPoint cursor = doc.selection.cursor;
    // Undo is given the cell's position and the previous text before the new text is stored.
    undo.RecordSymbolComment(cursor.column, cursor.row, std::move(old));
    if (SetSymbolComment(*doc.symbolComments, Program(), doc.selection, noteDialog.comment,
                         doc.Panes(), doc.UserInterface())) {
        Modified();
    }
}

} // namespace velmora
