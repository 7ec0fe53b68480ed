// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/EditCommands.h"

#include "document/CVelmoraDoc.h"
#include "editor/LadderClipboard.h"
#include "model/ElementCatalogue.h"
#include "shell/CommandTable.h"
#include "shell/Translation.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/dialogs/ReplaceDialog.h"
#include "shell/view/LadderView.h"

#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

namespace velmora {

// A function-local static is built on the first call and then shared by every caller for the rest
// of the run. C++ makes that first initialisation happen once, even across threads.
LadderClipboard& sharedLadderClipboard() {
    static LadderClipboard clipboard;
    return clipboard;
}

// As a child of the view, this object is deleted with it. mEditor receives the view's document,
// the shared undo history and setModified as its target, together with the clipboard, the view's
// editor state and this object as its EditorView.
EditCommands::EditCommands(LadderView& view, UnDoList& undo, LadderClipboard& clipboard,
                           std::function<void()> setModified)
    : QObject(&view), mView(view),
      mEditor(EditTarget{view.document(), undo, std::move(setModified)}, clipboard, view.editor(),
              *this) {
    // placeElement goes through run, so an open comment editor is closed first and the view is
    // flushed after. storeRowComment calls EndCommentEdit directly, without either step.
    LadderView::Hooks& hooks = view.editingHooks();
    hooks.placeElement = [this](ElementCode kind) {
        run([this, kind] { mEditor.PlaceElement(kind); });
    };
    hooks.storeRowComment = [this](int row, const std::string& gbk) {
        mEditor.EndCommentEdit(row, gbk);
    };
    connectCommands();
}

// The EditorView overrides pass scrolling straight to the view.
LogicalPoint EditCommands::ScrollPosition() const { return mView.scrollPosition(); }

void EditCommands::ScrollTo(LogicalPoint position) { mView.scrollToPosition(position); }

// The core's reason is translated by coreText before it reaches the status bar.
void EditCommands::ShowRefusal(std::string_view reason) { showNote(coreText(reason)); }

// Nothing is shown unless the view's top-level window is a QMainWindow.
void EditCommands::showNote(const QString& note) {
    // The note stays until the next message or a few seconds have passed; no note clears the
    // last one.
    if (auto* window = qobject_cast<QMainWindow*>(mView.window())) {
        if (note.isEmpty()) {
            window->statusBar()->clearMessage();
        } else {
            window->statusBar()->showMessage(note, 5000);
        }
    }
}

// The comment editor is ended before the command, so its text is in its row when the command reads
// the ladder. The flush after it repaints what changed.
void EditCommands::run(const std::function<void()>& command) {
    if (mView.commentEditing()) {
        mView.endCommentEdit();
    }
    command();
    mView.flushEditor();
}

// Every command added here runs inside run. The optional enabled test is handed to the command map
// unchanged.
void EditCommands::connectCommands() {
    CommandMap& commands = mView.commands();
    const auto add = [this, &commands](int id, std::function<void()> command,
                                       std::function<bool()> enabled = {}) {
        commands.connect(
            id, [this, command = std::move(command)] { run(command); }, std::move(enabled));
    };
    // Maps command ids to the kind given to PlaceElement. The kinds come from Element and, for the
    // vertical line and the two deletions, from LadderEditor's own codes.
    const struct {
        int id;
        int kind;
    } elements[] = {
        {Cmd::OpenContact, Element::OpenContact},
        {Cmd::ClosedContact, Element::ClosedContact},
        {Cmd::Coil, Element::Coil},
        {Cmd::InvertedCoil, Element::InvertedCoil},
        {Cmd::HorizontalLine, Element::Line},
        {Cmd::VerticalLine, LadderEditor::VerticalLine},
        {Cmd::DeleteElement, LadderEditor::DeleteNode},
        {Cmd::DeleteVerticalLine, LadderEditor::DeleteVerticalLine},
    };
    for (const auto& element : elements) {
        const int kind = element.kind;
        add(element.id, [this, kind] { mEditor.PlaceElement(kind); });
    }
    for (const FunctionCommand& function : functionCommands()) {
        // The function kind is shifted into the second byte of the code. For example, kind 3 gives
        // 3 << 8 = 768.
        const int code = function.kind << 8;
        add(function.id, [this, code] { mEditor.PlaceFunction(code); });
    }
    add(Cmd::FunctionPicker, [this] { mEditor.PlaceFunctionFromPicker(); });
    add(Cmd::InsertRow, [this] { mEditor.OnInsertRows(); });
    add(Cmd::DeleteRow, [this] { mEditor.OnDeleteRows(); });
    add(Cmd::EditCopy, [this] { mEditor.CopySelection(); });
    add(Cmd::EditCut, [this] { mEditor.CutSelection(); });
    add(Cmd::EditPaste, [this] { mEditor.PasteClipboard(); });
    add(Cmd::SelectRows, [this] { mEditor.SelectRows(); });
    // Only undo, redo and symbol comments have an enabled test; every other command is added
    // without one.
    add(
        Cmd::EditUndo, [this] { mEditor.Undo(); }, [this] { return mEditor.CanUndo(); });
    add(
        Cmd::EditRedo, [this] { mEditor.Redo(); }, [this] { return mEditor.CanRedo(); });
    add(
        Cmd::EditComment, [this] { mEditor.EditSymbolComment(); },
        [this] { return mEditor.CanEditSymbolComment(); });
    add(Cmd::GotoLine, [this] { mEditor.GoToLine(); });
    add(Cmd::Find, [this] { onFind(); });
    add(Cmd::Replace, [this] { onReplace(); });
}

void EditCommands::onFind() {
    // The QPointer turns null if this object is destroyed while the modal dialog runs. The
    // callback then returns null instead of a dangling editor.
    QPointer<EditCommands> self(this);
    FindDialog dialog(
        mView.document().UserInterface(), [self] { return self ? &self->mEditor : nullptr; },
        &mView);
    // The find data is loaded before exec and stored after it, whether the dialog was accepted or
    // not. That is how text and direction carry over between uses in this window.
    dialog.load(mFindData);
    // Each search repaints as it goes, while the dialog stays open, and says in the status bar
    // when it went on from the other end of the ladder.
    QObject::connect(&dialog, &FindDialog::searched, this, [this](const QString& note) {
        mView.flushEditor();
        showNote(note);
    });
    // exec is modal, and the searched connection is live only during this call.
    dialog.exec();
    dialog.store(mFindData);
}

void EditCommands::onReplace() {
    QPointer<EditCommands> self(this);
    // Nothing is loaded into or stored from this dialog, so no replace text is kept here between
    // uses.
    ReplaceDialog dialog(
        mView.document().UserInterface(), [self] { return self ? &self->mEditor : nullptr; },
        &mView);
    // A replace sends no note, so only a repaint follows.
    QObject::connect(&dialog, &ReplaceDialog::searched, this, [this] { mView.flushEditor(); });
    dialog.exec();
}

} // namespace velmora
