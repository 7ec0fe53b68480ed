#pragma once

#include "shell/Application.h"
#include "shell/CommandMap.h"

#include <QObject>
#include <QPointer>
#include <QString>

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

    CVelmoraDoc& Ladder() { return *ladder; }
    const CVelmoraDoc& Ladder() const { return *ladder; }
    // The editing history, one for the document and shared by all its windows.
    UnDoList& Undo() { return *undo; }

    // The file the document was opened from or last saved to; empty for a new ladder.
    QString PathName() const;
    // Also titles the document with the file's name.
    void SetPathName(const QString& path);
    QString Title() const;
    void SetTitle(const QString& text);
    bool IsModified() const;

    // The question before a modified document closes; false when the user cancelled or the save
    // failed.
    bool SaveModified();
    // Save, or Save As with askName; false when cancelled or failed, which has been reported.
    bool Save(bool askName);

    // The widget shown in a new window on this document; the window takes ownership.
    virtual QWidget* CreateView();
    // Called once, when the last window on the document closes, before it is destroyed.
    void OnCloseDocument();

    CommandMap& Commands() override { return commands; }

signals:
    void TitleChanged();

private:
    void ConnectCommands();

    std::unique_ptr<CVelmoraDoc> ladder;
    std::unique_ptr<UnDoList> undo;
    CommandMap commands;
    std::vector<QPointer<LadderView>> views;
};

// The application's documents: new ladders and ladder files, loaded as the platform opens them.
Application::DocumentFactory LadderDocumentFactory(Application& app, Ui& ui);

} // namespace velmora
