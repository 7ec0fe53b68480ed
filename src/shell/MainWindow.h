// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/OutputPanes.h"
#include "shell/CommandMap.h"
#include "shell/Translation.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
class QToolButton;

namespace velmora {

class CrossReferencePane;
class LadderWindow;
class OutputDock;
class PaneTextEdit;
class Simulation;
class WatchDock;
class LadderDocument;
class Ui;

// A window's title as it is shown, its unsaved-changes mark ("[*]") resolved.
QString shownTitle(const QWidget& window);

// The main window: menus, the two toolbars, the status bar, the panes and the document windows.
// Every command of the command table has one action here; a command goes to the active view,
// its document, its window, this window and the application, the first that handles it.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int OutputDockId = 104;
    static constexpr int InstructionDockId = 105;
    static constexpr int CommentDockId = 107;
    static constexpr int CrossReferenceDockId = 109;
    static constexpr int OutputEditId = 103;
    static constexpr int InstructionEditId = 106;
    static constexpr int CommentEditId = 108;

    explicit MainWindow(Ui& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The two text panes every part of the program reports through.
    OutputPanes& panes() { return mPanes; }

    // The application's commands, asked after the window's own.
    void setAppCommands(CommandMap* commands) {
        mAppCommands = commands;
        updateCommandStates();
    }
    CommandMap& commands() { return mCommands; }
    QAction* action(int id) const;
    // Enables, disables and checks every action as its handler says.
    void updateCommandStates();
    // Runs a command as its menu item would; false when nothing handles it or it is disabled.
    bool runCommand(int id);

    // Documents and their windows.
    LadderWindow* addDocument(std::unique_ptr<LadderDocument> document);
    LadderWindow* addWindow(LadderDocument& document);
    LadderDocument* findDocument(const QString& path) const;
    void activateDocument(LadderDocument& document);
    LadderWindow* activeLadderWindow() const;
    std::vector<LadderDocument*> documents() const;
    std::vector<LadderWindow*> windows(const LadderDocument* document = nullptr) const;
    // Offers each modified document for saving and closes all; false when the user cancelled.
    bool closeAllDocuments();
    // The "save changes?" question for one document; false when the user cancelled or the save
    // failed.
    bool saveModified(LadderDocument& document);
    // Saves under the document's name, asking for one first when it has none or when asked to;
    // false when cancelled or failed.
    bool saveDocument(LadderDocument& document, bool askName);

    // The entries of the recent-file list, shown in the File menu.
    void setRecentFiles(const std::vector<std::string>& paths);

    OutputDock* outputDock() const { return mOutputDock; }
    OutputDock* instructionDock() const { return mInstructionDock; }
    OutputDock* commentDock() const { return mCommentDock; }
    OutputDock* crossReferenceDock() const { return mCrossReferenceDock; }
    CrossReferencePane* crossReferencePane() const { return mCrossReferencePane; }
    PaneTextEdit* outputEdit() const { return mOutputEdit; }
    PaneTextEdit* instructionEdit() const { return mInstructionEdit; }
    QToolBar* standardBar() const { return mStandardBar; }
    QToolBar* elementBar() const { return mElementBar; }
    QToolBar* simulationBar() const { return mSimulationBar; }
    // The simulation of the active document's ladder, and the status-bar line that reports it.
    Simulation* simulation() const { return mSimulation; }
    QLabel* simulationLabel() const { return mSimulationLabel; }
    WatchDock* watchDock() const { return mWatchDock; }
    QMdiArea* mdiArea() const { return mMdiArea; }
    QMenu* functionMenu() const { return mFunctionMenu; }
    // The document the instruction-list pane's listing came from: the active one, when it has
    // been converted; null otherwise.
    LadderDocument* listingDocument() const;
    // Leads to the ladder cell a pane line names: the document's window comes to the front, its
    // cursor goes to the cell and the view scrolls there. False for a line that names none.
    bool leadToLine(const PaneTextEdit* edit, int line);
    // Brings the document's window to the front, puts its cursor on the cell (column -1: the
    // row's first) and scrolls the cell into view; false for a negative row. A lead from a line
    // of the output pane leaves that line in view instead of the cell's symbol comment.
    bool leadToCell(LadderDocument& document, int row, int column, bool fromOutput);

    // The zoom new ladder windows open at, in percent: the last one chosen in any of them.
    int viewZoom() const { return mViewZoom; }
    void setViewZoom(int percent);

    // Whether the ladder windows draw each contact's and coil's symbol comment under it; one
    // choice for every window.
    bool symbolNames() const { return mSymbolNames; }
    void setSymbolNames(bool on);

    // The Window menu of menu 129, which lists the open windows when it opens.
    QMenu* windowMenu() const { return mWindowMenu; }
    // True while menu 129 (a document is active) is shown rather than menu 128.
    bool showsDocumentMenu() const { return mDocumentMenuShown; }

signals:
    // Files dropped on the window, to be opened as documents.
    void filesDropped(const QStringList& paths);
    // A document was saved under a new name.
    void documentRenamed(const QString& path);
    // The zoom of a ladder window was changed; new windows open at it.
    void viewZoomChanged(int percent);
    void symbolNamesChanged(bool on);
    // 查看 → 语言: the user chose the interface's language.
    void languageChosen(Language language);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    void createActions();
    // The texts of the commands, the menus, bars and panes in the interface language.
    void retranslateActions();
    void retranslateUi();
    void createToolBars();
    void createStatusBar();
    void createPanes();
    void connectWindowCommands();
    void buildMenus();
    void listWindows(QMenu* menu);
    void fillMenu(QMenu* menu, std::span<const int> items);
    void showDocumentMenu(bool show);
    void mirrorPanes();
    void showPane(OutputDock* bar, bool show);
    void fitInstructionPane();
    void setListingDocument(LadderDocument* document);
    // Puts the active document's last listing in the pane, or empties it.
    void showActiveListing();
    void retitleInstructionPane();
    bool paneVisible(const OutputDock* bar) const;
    void onWindowCloseRequested(LadderWindow* child, bool* allowed);
    void onWindowDestroyed(LadderWindow* child, LadderDocument* document);
    void retitleWindows(const LadderDocument& document);
    // Tells the application that a save gave the document a new name.
    void noteRename(const LadderDocument& document, const QString& before);
    void updateLockIndicators();
    void showZoom();
    // The cross-reference pane follows the active window's document.
    void followActiveDocument();
    // Ctrl+Shift+F: the uses of the cursor cell's address, in the cross-reference pane.
    void showCursorUses();
    void onConvert();
    void connectSimulationCommands();
    // Whether a command changes the ladder, which a simulated ladder refuses.
    static bool isEditingCommand(int id);
    void cascadeWindows();
    void arrangeIcons();
    // "梯图编辑器 - [title]" of the active window, or the bare frame title without one.
    void updateFrameTitle();
    const CommandMap::Entry* route(int id) const;

    Ui& mUi;
    OutputPanes mPanes;
    CommandMap mCommands;
    CommandMap* mAppCommands = nullptr;
    std::map<int, QAction*> mActions;
    std::vector<std::unique_ptr<LadderDocument>> mDocuments;
    QPointer<LadderDocument> mListingDocument;
    std::string mFittedListing; // the listing text the pane's width was last fitted to
    std::vector<std::string> mRecentFiles;
    QString mFrameTitle;
    bool mDocumentMenuShown = false;
    bool mClosingAll = false;

    QMdiArea* mMdiArea = nullptr;
    QToolBar* mStandardBar = nullptr;
    QToolBar* mElementBar = nullptr;
    QToolBar* mSimulationBar = nullptr;
    Simulation* mSimulation = nullptr;
    QLabel* mSimulationLabel = nullptr;
    WatchDock* mWatchDock = nullptr;
    QLabel* mIdleLabel = nullptr;
    QLabel* mZoomLabel = nullptr;
    int mViewZoom = 100;
    bool mSymbolNames = false;
    std::vector<QLabel*> mLockIndicators;
    OutputDock* mOutputDock = nullptr;
    OutputDock* mCommentDock = nullptr;
    OutputDock* mInstructionDock = nullptr;
    OutputDock* mCrossReferenceDock = nullptr;
    CrossReferencePane* mCrossReferencePane = nullptr;
    bool mCrossReferenceSized = false;
    PaneTextEdit* mOutputEdit = nullptr;
    PaneTextEdit* mInstructionEdit = nullptr;
    PaneTextEdit* mCommentEdit = nullptr;
    QMenu* mFunctionMenu = nullptr;
    QMenu* mWindowMenu = nullptr;
    std::vector<QMenu*> mNoDocumentMenus;
    std::vector<QMenu*> mDocumentMenus;
};

} // namespace velmora
