// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/EditorView.h"
#include "editor/FindReplace.h"
#include "editor/LadderEditor.h"

#include <QObject>

#include <functional>

namespace velmora {

class LadderView;
class UnDoList;
struct LadderClipboard;

// The application's clipboard of ladder cells and rows, shared by every window.
LadderClipboard& sharedLadderClipboard();

// The editing commands of one ladder window: connects them to the window's command map and its
// hooks (Enter, Delete, double click, the row-comment editor) and runs them in the editing
// logic. Every command first closes an open row-comment editor, so its text reaches its row,
// and afterwards the window repaints what the command changed. Lives as long as the window.
class EditCommands : public QObject, public EditorView {
    Q_OBJECT
public:
    // undo: the document's history, shared by all its windows; setModified marks the document
    // modified.
    EditCommands(LadderView& view, UnDoList& undo, LadderClipboard& clipboard,
                 std::function<void()> setModified);

    LadderEditor& editor() { return mEditor; }
    // The find dialog's text and direction, kept from one use to the next in this window.
    FindDialogData& findData() { return mFindData; }

    LogicalPoint ScrollPosition() const override;
    void ScrollTo(LogicalPoint position) override;
    void ShowRefusal(std::string_view reason) override;

    void onFind();
    void onReplace();

private:
    void connectCommands();
    // A line for the status bar of the window; empty clears it.
    void showNote(const QString& note);
    // Runs one editing command as the window's commands all run.
    void run(const std::function<void()>& command);

    LadderView& mView;
    LadderEditor mEditor;
    FindDialogData mFindData;
};

} // namespace velmora
