// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/Application.h"
#include "shell/CommandMap.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace velmora {

class CVelmoraDoc;
class LadderView;
class OutputPanes;
class UnDoList;
class Ui;

// An open ladder in the shell: the core document with its editing history, its file and convert
// commands, and the views of its windows. Path, title, modified flag and saving belong to the core
// document; this shows them to the windows in Qt's terms. The main window creates its windows,
// titles them, activates it when its file is opened again, offers to save it on closing and
// destroys it with its last window.
class LadderDocument : public QObject, public CommandSource {
    Q_OBJECT
public:
    // A document reporting through the given panes.
    LadderDocument(OutputPanes& panes, Ui& ui);
    explicit LadderDocument(std::unique_ptr<CVelmoraDoc> ladder);
    ~LadderDocument() override;

    CVelmoraDoc& ladder() { return *mLadder; }
    const CVelmoraDoc& ladder() const { return *mLadder; }
    // The editing history, one for the document and shared by all its windows.
    UnDoList& undo() { return *mUndo; }

    // The file the document was opened from or last saved to; empty for a new ladder.
    QString pathName() const;
    // Also titles the document with the file's name.
    void setPathName(const QString& path);
    QString title() const;
    void setTitle(const QString& text);
    bool isModified() const;
    // Whether the ladder's code is the result of its last conversion, which the file commands need.
    bool isConverted() const;

    // The question before a modified document closes; false when the user cancelled or the save
    // failed.
    bool saveModified();
    // Save, or Save As with askName; false when cancelled or failed, which has been reported.
    bool save(bool askName);

    // The widget shown in a new window on this document; the window takes ownership.
    virtual QWidget* createView();
    // Called once, when the last window on the document closes, before it is destroyed.
    void onCloseDocument();

    CommandMap& commands() override { return mCommands; }

signals:
    void titleChanged();
    void modifiedChanged();
    void convertedChanged();
    // The number of steps Undo can take back or Redo can do again changed.
    void undoChanged();
    // A conversion put this document's listing in the instruction-list pane.
    void instructionListShown();
    // A conversion failed with an error at this cell (column -1: the row's, no cell named).
    void conversionFailed(int row, int column);
    // An edit changed the ladder; the symbol comments changed.
    void ladderChanged();
    void symbolCommentsChanged();

private:
    void connectCommands();

    std::unique_ptr<CVelmoraDoc> mLadder;
    std::unique_ptr<UnDoList> mUndo;
    CommandMap mCommands;
    std::vector<QPointer<LadderView>> mViews;
};

// The application's documents: new ladders and ladder files, loaded as the platform opens them.
Application::DocumentFactory ladderDocumentFactory(Application& app, Ui& ui);

} // namespace velmora
