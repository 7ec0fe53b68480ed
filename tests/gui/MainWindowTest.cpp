// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/MainWindow.h"
#include "gui/FakeDocument.h"
#include "gui/GuiTest.h"
#include "model/ElementCatalogue.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/DialogUi.h"
#include "shell/InstanceChannel.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/PaneTextEdit.h"
#include "shell/bars/DockTitleBar.h"
#include "shell/bars/OutputDock.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcessEnvironment>
#include <QSet>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <set>

#include <unistd.h>

namespace velmora::testing {
namespace {

// Each test gets a new Application built on a FakeUi and an in-memory profile, so scripted dialog
// answers, recorded calls and stored recent-file entries start empty every time.
class MainWindowTest : public GuiTest {
protected:
    // The channel name carries the process id, so separate test processes get separate
    // single-instance channels. Within one process every fixture uses the same name, which is what
    // lets the second-instance tests reach the editor that Start launched.
    void SetUp() override {
        GuiTest::SetUp();
        velmora = std::make_unique<Application>(ui, profile);
        velmora->setChannelName(
            QStringLiteral("velmora-test-%1").arg(QCoreApplication::applicationPid()));
    }
    // Destroys the application at the end of each test. ui and profile, passed to its constructor,
    // are declared before velmora and so outlive it either way.
    void TearDown() override { velmora.reset(); }

    // A false return from initInstance means start-up ended without an editor, as with a one-shot
    // switch or a hand-off to a running instance. Tests that expect that call initInstance
    // directly. The window is activated and awaited so that key clicks sent with QTest reach the
    // frame and its shortcuts.
    MainWindow& Start(const QStringList& arguments = {}) {
        EXPECT_TRUE(velmora->initInstance(arguments));
        MainWindow& frame = *velmora->mainWindow();
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
        return frame;
    }

    // Documents made by the application, the file name each was opened with ("" for new ones).
    void UseFakeDocuments() {
        // The factory gets a null path for a new document and the file path for an opened one. It
        // records each call in opened, with an empty string for a new document, and each created
        // document in made, in creation order. mainWindow() is read when the factory runs, not
        // when it is installed, so installing it before Start works because documents are made
        // only once the frame exists.
        velmora->setDocumentFactory([this](const QString* path) {
            opened.push_back(path ? *path : QString());
            auto document = std::make_unique<FakeDocument>(velmora->mainWindow()->panes(), ui);
            // Only opened documents get a path name. New ones stay untitled, which the tests see
            // as the titles PLCLad1 and PLCLad2 and as a Save that asks for a name.
            if (path) {
                document->setPathName(*path);
            }
            // made holds raw pointers, while the returned unique_ptr hands ownership to the
            // application. An entry is usable only while its document is still open.
            made.push_back(document.get());
            return document;
        });
    }

    // The texts keep their & mnemonic markers, so expected lists spell them out, as in "文件(&F)".
    QStringList MenuTitles() const {
        QStringList titles;
        for (QAction* menu : velmora->mainWindow()->menuBar()->actions()) {
            titles.append(menu->text());
        }
        return titles;
    }

    // The first menu-bar action is taken as the File menu and must have a submenu. Separators
    // become "-" so an expected list shows the layout. Shortcuts appear after a tab in the item
    // text.
    QStringList FileMenuItems() const {
        QStringList items;
        for (QAction* item :
             velmora->mainWindow()->menuBar()->actions().first()->menu()->actions()) {
            items.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        }
        return items;
    }

    // FakeUi records what the application asks: message boxes go to calls and file dialogs to
    // fileRequests. Replies come from answers queued with Script and paths pushed onto
    // fileAnswers. A file dialog with no queued path counts as cancelled.
    FakeUi ui;
    // Settings written here by one Application can be read by the next one built on the same
    // profile.
    MemoryProfile profile;
    std::unique_ptr<Application> velmora;
    std::vector<QString> opened;
    std::vector<FakeDocument*> made;
};

// With no arguments and no document, the frame shows only the File, View and Help menus. Of the
// three docks, only the output dock is visible.
TEST_F(MainWindowTest, StartsMaximizedWithMenu128TheOutputPaneAndNoDocument) {
    MainWindow& frame = Start();
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_EQ(shownTitle(frame), QStringLiteral("梯图编辑器"));
    EXPECT_EQ(MenuTitles(), (QStringList{"文件(&F)", "查看(&V)", "帮助(&H)"}));
    EXPECT_EQ(FileMenuItems(), (QStringList{"新建(&N)\tCtrl+N", "打开(&O)...\tCtrl+O", "-",
                                            "打印设置(&R)...", "-", "最近文件", "-", "退出(&X)"}));
    EXPECT_TRUE(frame.mdiArea()->subWindowList().isEmpty());
    EXPECT_FALSE(frame.outputDock()->isHidden());
    EXPECT_TRUE(frame.instructionDock()->isHidden());
    EXPECT_TRUE(frame.commentDock()->isHidden());
    EXPECT_FALSE(frame.showsDocumentMenu());
}

// FileNew stays disabled until a document factory exists. Enabled states are only re-evaluated
// when updateCommandStates runs, which is why the test calls it after each change.
TEST_F(MainWindowTest, CommandsOfDocumentsAndViewsStayDisabledUntilAHandlerIsConnected) {
    MainWindow& frame = Start();
    EXPECT_FALSE(frame.action(Cmd::FileSave)->isEnabled());
    EXPECT_FALSE(frame.action(Cmd::OpenContact)->isEnabled());
    EXPECT_FALSE(frame.action(Cmd::FileNew)->isEnabled()) << "no document type yet";
    EXPECT_TRUE(frame.action(Cmd::FileOpen)->isEnabled());
    EXPECT_TRUE(frame.action(Cmd::Convert)->isEnabled());
    EXPECT_FALSE(frame.action(Cmd::NextPane)->isEnabled());

    UseFakeDocuments();
    frame.updateCommandStates();
    EXPECT_TRUE(frame.action(Cmd::FileNew)->isEnabled());
    ASSERT_TRUE(velmora->newDocument());
    int placed = 0;
    // Handlers for document commands are connected through the document's command set. Once
    // OpenContact has one and states are refreshed, the action turns on and Ctrl+Q dispatches to
    // it exactly once.
    made.front()->commands().connect(Cmd::OpenContact, [&placed] { ++placed; });
    frame.updateCommandStates();
    ASSERT_TRUE(frame.action(Cmd::OpenContact)->isEnabled());
    QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(placed, 1);
}

// F7 is the Convert shortcut, per its prompt text checked below. The pane state is copied before
// the key, so an unchanged text proves that no conversion wrote output. The trailing newline comes
// from AppendOutputLine.
TEST_F(MainWindowTest, F7WithoutADocumentChangesNothing) {
    MainWindow& frame = Start();
    frame.panes().AppendOutputLine("earlier");
    const OutputPanes::Pane output = frame.panes().Output();
    QTest::keyClick(&frame, Qt::Key_F7);
    EXPECT_EQ(frame.panes().Output().text, output.text);
    EXPECT_FALSE(frame.panes().InstructionList().visible);
    EXPECT_EQ(frame.outputEdit()->toPlainText(), QStringLiteral("earlier\n"));
}

// The first document swaps in the larger menu set with Edit, Simulate and Window. The frame title
// then combines its own title with the active window's title in brackets.
TEST_F(MainWindowTest, ANewDocumentSwitchesToMenu129InAMaximizedWindow) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    frame.updateCommandStates();
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(MenuTitles(), (QStringList{"文件(&F)", "编辑(&E)", "查看(&V)", "仿真(&S)", "窗口(&W)",
                                         "帮助(&H)"}));
    ASSERT_NE(frame.activeLadderWindow(), nullptr);
    EXPECT_TRUE(frame.activeLadderWindow()->isMaximized());
    EXPECT_EQ(shownTitle(*frame.activeLadderWindow()), QStringLiteral("PLCLad1"));
    EXPECT_EQ(shownTitle(frame), QStringLiteral("梯图编辑器 - [PLCLad1]"));

    // A window restored by the user comes back maximized with the next document.
    frame.activeLadderWindow()->showNormal();
    velmora->newDocument();
    EXPECT_TRUE(frame.activeLadderWindow()->isMaximized());
    EXPECT_EQ(shownTitle(*frame.activeLadderWindow()), QStringLiteral("PLCLad2"));

    // Posted deferred deletions are processed before documents() is checked, so objects scheduled
    // for deletion by the closes are gone. After the last close the menu set and title fall back
    // to the no-document state.
    frame.runCommand(Cmd::FileClose);
    frame.runCommand(Cmd::FileClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.documents().empty());
    EXPECT_EQ(MenuTitles(), (QStringList{"文件(&F)", "查看(&V)", "帮助(&H)"}));
    EXPECT_EQ(shownTitle(frame), QStringLiteral("梯图编辑器"));
}

// "/tmp/./a.plf" names the same file as "/tmp/a.plf". The factory is not called a third time, and
// the open document is returned and its window activated. The recent list goes [a], then [b, a],
// then [a, b], because reopening moves a file to the front.
TEST_F(MainWindowTest, OpeningAnOpenFileAgainActivatesItsWindow) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    velmora->openDocumentFile(QStringLiteral("/tmp/a.plf"));
    velmora->openDocumentFile(QStringLiteral("/tmp/b.plf"));
    ASSERT_EQ(shownTitle(*frame.activeLadderWindow()), QStringLiteral("b.plf"));
    LadderDocument* again = velmora->openDocumentFile(QStringLiteral("/tmp/./a.plf"));
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(again, made.front());
    EXPECT_EQ(&frame.activeLadderWindow()->document(), made.front());
    EXPECT_TRUE(frame.activeLadderWindow()->isMaximized());
    EXPECT_EQ(velmora->recentFiles().Entries(),
              (std::vector<std::string>{"/tmp/a.plf", "/tmp/b.plf"}));
}

// Cancel keeps the document open. Yes with a failing save makes close() return false, and the
// attempted path is still recorded in savedTo. No discards the changes and lets the frame close.
TEST_F(MainWindowTest, ClosingAModifiedDocumentAsksToSaveIt) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    velmora->openDocumentFile(QStringLiteral("/tmp/m.plf"));
    made.front()->ladder().SetModifiedFlag();

    // The queued answer is consumed by the next Ask call, whose text, including the path, is the
    // last entry in ui.calls.
    ui.Script(Ui::Answer::Cancel);
    frame.runCommand(Cmd::FileClose);
    EXPECT_EQ(ui.calls.back(), "Ask: 将改动保存到 /tmp/m.plf？");
    EXPECT_EQ(frame.documents().size(), 1u);

    made.front()->Core().saveSucceeds = false;
    ui.Script(Ui::Answer::Yes);
    EXPECT_FALSE(frame.close()) << "a failed save keeps the program open";
    EXPECT_EQ(made.front()->Core().savedTo, (std::vector<std::string>{"/tmp/m.plf"}));

    ui.Script(Ui::Answer::No);
    EXPECT_TRUE(frame.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.documents().empty());
}

// Saving an untitled document first asks for a name. Here the name defaults to the document title
// plus the "plf" extension, and the filter is passed in its |-separated form. The first request
// has no queued path, so nothing is saved.
TEST_F(MainWindowTest, SavingANewLadderAsksForAPlfNameAndRetitlesIt) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    velmora->newDocument();
    FakeDocument& document = *made.front();

    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    const FileDialogRequest& request = ui.fileRequests[0];
    EXPECT_TRUE(request.save);
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.defaultExtension, "plf");
    EXPECT_EQ(request.initialFileName, "PLCLad1.plf");
    EXPECT_EQ(request.filter, "PLCLad 文件 (*.grp)|*.plf|所有文件 (*.*)|*.*||");
    EXPECT_TRUE(document.Core().savedTo.empty()) << "cancelled";

    // Once saved under a name, the window shows only the file name and the full path joins the
    // recent list.
    ui.fileAnswers.push_back("/tmp/saved.plf");
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(document.Core().savedTo, (std::vector<std::string>{"/tmp/saved.plf"}));
    EXPECT_EQ(shownTitle(*frame.activeLadderWindow()), QStringLiteral("saved.plf"));
    EXPECT_EQ(velmora->recentFiles().Entries(), (std::vector<std::string>{"/tmp/saved.plf"}));

    // Now it has a name: Save writes without asking, Save As asks again.
    QTest::keyClick(&frame, Qt::Key_S, Qt::ControlModifier);
    // Save used the stored name without a new request, so the count stays at two. Save As asks
    // again and starts from the full path.
    EXPECT_EQ(ui.fileRequests.size(), 2u);
    EXPECT_EQ(document.Core().savedTo.size(), 2u);
    frame.runCommand(Cmd::FileSaveAs);
    ASSERT_EQ(ui.fileRequests.size(), 3u);
    EXPECT_EQ(ui.fileRequests[2].initialFileName, "/tmp/saved.plf");
}

// WindowNew adds a second view of the same document, so there is one document and two windows.
// Both titles get a ":n" suffix while more than one view exists.
TEST_F(MainWindowTest, ANewWindowShowsTheSameDocumentUnderANumberedTitle) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    velmora->newDocument();
    frame.runCommand(Cmd::WindowNew);
    ASSERT_EQ(frame.windows().size(), 2u);
    EXPECT_EQ(frame.documents().size(), 1u);
    EXPECT_EQ(shownTitle(*frame.windows()[0]), QStringLiteral("PLCLad1:1"));
    EXPECT_EQ(shownTitle(*frame.windows()[1]), QStringLiteral("PLCLad1:2"));
    made.front()->ladder().SetModifiedFlag();
    // Closing a view that is not the last one asks nothing, even for a modified document. The
    // remaining window drops its suffix and shows "*" for unsaved changes.
    frame.windows()[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ui.calls.empty()) << "other windows remain, nothing to ask";
    EXPECT_EQ(shownTitle(*frame.windows()[0]), QStringLiteral("PLCLad1*")) << "still unsaved";
}

TEST_F(MainWindowTest, TheWindowMenuListsTheOpenWindowsAndActivatesOne) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    velmora->newDocument();
    velmora->newDocument();
    QMenu* windowMenu = frame.windowMenu();
    ASSERT_NE(windowMenu, nullptr);
    ASSERT_TRUE(frame.menuBar()->actions().contains(windowMenu->menuAction()));
    // Only actions flagged with the windowEntry property are window entries. The lambda adds "*"
    // to a checked one, so "*" here marks the active window, not unsaved changes.
    const auto entries = [windowMenu] {
        QStringList texts;
        for (QAction* item : windowMenu->actions()) {
            if (item->property("windowEntry").toBool() && !item->isSeparator()) {
                texts.append(item->text() + (item->isChecked() ? "*" : ""));
            }
        }
        return texts;
    };
    // Emitting aboutToShow directly runs the menu rebuild without popping it up. A second emission
    // must replace the entries, not add to them.
    emit windowMenu->aboutToShow();
    EXPECT_EQ(entries(), (QStringList{"&1 PLCLad1", "&2 PLCLad2*"}));
    emit windowMenu->aboutToShow();
    EXPECT_EQ(entries().size(), 2) << "the list is rebuilt, not appended to";

    for (QAction* item : windowMenu->actions()) {
        if (item->text() == QStringLiteral("&1 PLCLad1")) {
            item->trigger();
        }
    }
    EXPECT_EQ(shownTitle(*frame.activeLadderWindow()), QStringLiteral("PLCLad1"));
}

// The checked state of the pane and bar actions follows whether each widget is hidden. It is
// refreshed both by the toggles themselves and by updateCommandStates.
TEST_F(MainWindowTest, PaneCheckMarksFollowTogglesAndCloseButtons) {
    MainWindow& frame = Start();
    QAction* output = frame.action(Cmd::ViewOutput);
    QAction* listing = frame.action(Cmd::ViewInstructionList);
    frame.updateCommandStates();
    EXPECT_TRUE(output->isChecked());
    EXPECT_FALSE(listing->isChecked());

    output->trigger();
    EXPECT_TRUE(frame.outputDock()->isHidden());
    EXPECT_FALSE(output->isChecked());
    output->trigger();
    EXPECT_FALSE(frame.outputDock()->isHidden());
    EXPECT_TRUE(output->isChecked());

    // Writing instruction text shows the instruction dock, and after a refresh its action is
    // checked.
    frame.panes().AppendInstructionText("RD X0.0");
    frame.updateCommandStates();
    EXPECT_FALSE(frame.instructionDock()->isHidden());
    EXPECT_TRUE(listing->isChecked());
    // The docked pane uses a DockTitleBar as its gripper. Its close button hides the dock, clears
    // the check mark and sets the pane model's visible flag to false, keeping widget and model in
    // step.
    auto* gripper = qobject_cast<DockTitleBar*>(frame.instructionDock()->titleBarWidget());
    ASSERT_NE(gripper, nullptr);
    QTest::mouseClick(gripper->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(frame.instructionDock()->isHidden());
    EXPECT_FALSE(listing->isChecked());
    EXPECT_FALSE(frame.panes().InstructionList().visible);

    // A double-click on the gripper floats the pane; a floating pane has the window frame's
    // close instead of a gripper.
    auto* outputGripper = qobject_cast<DockTitleBar*>(frame.outputDock()->titleBarWidget());
    ASSERT_NE(outputGripper, nullptr);
    // The double-click lands near the bottom edge inside the gripper, and it floats the dock.
    QTest::mouseDClick(outputGripper, Qt::LeftButton, {},
                       QPoint(outputGripper->width() / 2, outputGripper->height() - 4));
    EXPECT_TRUE(frame.outputDock()->isFloating());
    // The frame changes once the button is up, not in the middle of a drag.
    EXPECT_NE(frame.outputDock()->titleBarWidget(), nullptr);
    QTest::mouseRelease(outputGripper, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&frame] { return !frame.outputDock()->titleBarWidget(); }));
    EXPECT_EQ(frame.outputDock()->minimumSize(), OutputDock::MinFloatingSize);
    // Closing the floating dock hides it, but the check mark clears only on the next
    // updateCommandStates. Docking it again restores the gripper and the docked minimum size.
    frame.outputDock()->close();
    EXPECT_TRUE(frame.outputDock()->isHidden());
    frame.updateCommandStates();
    EXPECT_FALSE(output->isChecked());
    frame.outputDock()->setFloating(false);
    EXPECT_NE(frame.outputDock()->titleBarWidget(), nullptr);
    EXPECT_EQ(frame.outputDock()->minimumSize(), OutputDock::MinDockedSize);

    // Writing a line shows the output pane again; the check mark follows.
    frame.panes().AppendOutputLine("Converting...");
    frame.updateCommandStates();
    EXPECT_FALSE(frame.outputDock()->isHidden());
    EXPECT_TRUE(output->isChecked());

    // ViewToolbar hides only the standard bar; the element bar stays visible.
    frame.action(Cmd::ViewToolbar)->trigger();
    EXPECT_TRUE(frame.standardBar()->isHidden());
    EXPECT_FALSE(frame.action(Cmd::ViewToolbar)->isChecked());
    EXPECT_FALSE(frame.elementBar()->isHidden());
    frame.action(Cmd::ViewStatusBar)->trigger();
    EXPECT_TRUE(frame.statusBar()->isHidden());
    EXPECT_FALSE(frame.action(Cmd::ViewStatusBar)->isChecked());
}

// Each appended line ends in a newline, and the cursor moves to the end so the latest line is in
// view. SetOutputText replaces the whole text exactly as given, without adding a newline.
TEST_F(MainWindowTest, PaneWidgetsMirrorThePaneTexts) {
    MainWindow& frame = Start();
    frame.panes().AppendOutputLine("Converting...");
    frame.panes().AppendOutputLine("Convert succeed!");
    EXPECT_EQ(frame.outputEdit()->toPlainText(),
              QStringLiteral("Converting...\nConvert succeed!\n"));
    EXPECT_EQ(frame.outputEdit()->textCursor().position(),
              frame.outputEdit()->toPlainText().size());
    frame.panes().SetOutputText("正在保存文件...");
    EXPECT_EQ(frame.outputEdit()->toPlainText(), QStringLiteral("正在保存文件..."));

    // An entry with a non-empty list is shown with "0000" and two spaces before its text. An entry
    // with an empty list is indented six spaces so the texts line up. The whole text ends in an
    // extra blank line.
    frame.panes().ShowInstructionList({{"RD        X000.0", {0, 0, 0}}, {"WRT       Y000.0", {}}});
    EXPECT_EQ(frame.instructionEdit()->toPlainText(),
              QStringLiteral("0000  RD        X000.0\n      WRT       Y000.0\n\n"));
    EXPECT_EQ(frame.instructionEdit()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(frame.instructionEdit()->isReadOnly());
    // The output pane's palette is fixed to black text on white.
    const QPalette pal = frame.outputEdit()->palette();
    EXPECT_EQ(pal.color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(pal.color(QPalette::Text), QColor(Qt::black));

    // Closing the instruction pane clears its text as well as hiding the dock.
    frame.panes().CloseInstructionPane();
    EXPECT_TRUE(frame.instructionEdit()->toPlainText().isEmpty());
    EXPECT_TRUE(frame.instructionDock()->isHidden());
}

// The idle label is found by its object name. A highlighted command puts its prompt in the status
// bar as a temporary message, and its tooltip is a separate short text.
TEST_F(MainWindowTest, StatusBarShowsThePromptOfAHighlightedCommandAndReadyWhenIdle) {
    MainWindow& frame = Start();
    auto* idle = frame.statusBar()->findChild<QLabel*>(QStringLiteral("idle"));
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->text(), QStringLiteral("就绪"));
    frame.action(Cmd::FileOpen)->showStatusText(&frame);
    EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("打开一个现有文档"));
    EXPECT_EQ(frame.action(Cmd::FileOpen)->toolTip(), QStringLiteral("打开"));
    frame.statusBar()->clearMessage();
    EXPECT_TRUE(frame.statusBar()->currentMessage().isEmpty());
    QStringList indicators;
    // Each indicator label is found by the object name "indicator" followed by the number, and
    // their texts are compared in that order.
    for (int id : {59137, 59138, 59139}) {
        auto* label = frame.statusBar()->findChild<QLabel*>(QStringLiteral("indicator%1").arg(id));
        ASSERT_NE(label, nullptr);
        indicators.append(label->text());
    }
    EXPECT_EQ(indicators, (QStringList{"大写", "数字", "滚动"}));
}

TEST_F(MainWindowTest, ToolbarsFollowTheTableAndTheFunctionButtonDropsDownMenu137) {
    MainWindow& frame = Start();
    // Action object names carry a three-character prefix before the command number; mid(3) strips
    // it. Separators are listed as 0, matching how 0 stands for a separator in the toolbar tables.
    const auto ids = [](QToolBar* bar) {
        std::vector<int> result;
        for (QAction* action : bar->actions()) {
            result.push_back(action->isSeparator() ? 0 : action->objectName().mid(3).toInt());
        }
        return result;
    };
    EXPECT_EQ(ids(frame.standardBar()),
              (std::vector<int>{57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57643, 57644, 0,
                                32789, 32782, 0, 57607, 0, 57664}));
    EXPECT_EQ(ids(frame.elementBar()), (std::vector<int>{32771, 32773, 0, 32774, 32776, 0, 32777,
                                                         32778, 0, 32772, 32775, 0, 32779}));
    EXPECT_EQ(frame.standardBar()->iconSize(), QSize(16, 16));
    EXPECT_EQ(frame.elementBar()->iconSize(), QSize(16, 15));
    // In MenuButtonPopup mode the button's main part triggers the action and its arrow drops down
    // the function menu. That menu holds 36 entries, from CTR to END2.
    auto* button = qobject_cast<QToolButton*>(
        frame.elementBar()->widgetForAction(frame.action(Cmd::FunctionPicker)));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_EQ(button->menu(), frame.functionMenu());
    EXPECT_EQ(frame.functionMenu()->actions().size(), 36);
    EXPECT_EQ(frame.functionMenu()->actions().first()->text(), QStringLiteral("CTR"));
    EXPECT_EQ(frame.functionMenu()->actions().last()->text(), QStringLiteral("END2"));
}

// Alt and a letter reaches one item: no menu, nor the menu bar, gives a letter twice.
TEST_F(MainWindowTest, NoMenuRepeatsAMnemonicLetter) {
    // Both menu sets are checked: first the one without a document, then the one shown after
    // Ctrl+N creates a document.
    MainWindow& frame = Start();
    UseFakeDocuments();
    for (const bool withDocument : {false, true}) {
        if (withDocument) {
            QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
            ASSERT_TRUE(frame.showsDocumentMenu());
        }
        ExpectNoMenuRepeatsALetter(*frame.menuBar());
    }
}

// Recent files are read from the "Recent File List" section, keys File1, File2 and so on. They are
// listed in that order as "&n path", replacing the placeholder item. Trace: [one, two], then [3,
// one, two], then [4, 3, one, two], then [two, 4, 3, one], then [5, two, 4, 3]. The list keeps
// four entries here, so /work/one.plf falls off.
TEST_F(MainWindowTest, RecentFilesComeFromTheProfileAndGoBackAtExit) {
    profile.SetString("Recent File List", "File1", "/work/one.plf");
    profile.SetString("Recent File List", "File2", "/work/two.grp");
    Start();
    QStringList items = FileMenuItems();
    EXPECT_TRUE(items.contains(QStringLiteral("&1 /work/one.plf")));
    EXPECT_TRUE(items.contains(QStringLiteral("&2 /work/two.grp")));
    EXPECT_FALSE(items.contains(QStringLiteral("最近文件")));

    for (const char* path : {"/work/3.plf", "/work/4.plf", "/work/two.grp", "/work/5.plf"}) {
        velmora->openDocumentFile(QString::fromUtf8(path));
    }
    // exitInstance writes the list back in most-recent-first order.
    velmora->exitInstance();
    EXPECT_EQ(profile.GetString("Recent File List", "File1"), "/work/5.plf");
    EXPECT_EQ(profile.GetString("Recent File List", "File2"), "/work/two.grp");
    EXPECT_EQ(profile.GetString("Recent File List", "File3"), "/work/4.plf");
    EXPECT_EQ(profile.GetString("Recent File List", "File4"), "/work/3.plf");

    // The next Application uses its own channel name, so it starts its own editor instead of
    // handing off to the one still running. It reads back the list just written.
    Application next(ui, profile);
    next.setChannelName(
        QStringLiteral("velmora-test-next-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(next.initInstance({}));
    EXPECT_EQ(
        next.recentFiles().Entries(),
        (std::vector<std::string>{"/work/5.plf", "/work/two.grp", "/work/4.plf", "/work/3.plf"}));
}

// With no queued path the open is cancelled: the factory is not installed yet and nothing reaches
// the recent list. With a path queued, the factory gets exactly that path.
TEST_F(MainWindowTest, FileOpenAsksWithTheLadderFiltersAndCancelDoesNothing) {
    MainWindow& frame = Start();
    frame.runCommand(Cmd::FileOpen);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_FALSE(ui.fileRequests[0].save);
    EXPECT_EQ(
        ui.fileRequests[0].filter,
        "PLC梯图文件 (*.grp)|*.plf;*.grp|梯图二进制文件 (*.dat)|*.dat|指令表文件 (*.txt)|*.txt|"
        "备份文件 (*.bak)|*.bak|所有文件(*.*)|*.*||");
    EXPECT_TRUE(ui.fileRequests[0].defaultExtension.empty());
    EXPECT_TRUE(velmora->recentFiles().Entries().empty());

    UseFakeDocuments();
    ui.fileAnswers.push_back("/data/x.plf");
    frame.runCommand(Cmd::FileOpen);
    EXPECT_EQ(opened, (std::vector<QString>{"/data/x.plf"}));
}

// The drag must be accepted on enter for the drop to arrive. On drop, only local-file URLs are
// opened, in their order, and the https URL is skipped.
TEST_F(MainWindowTest, FilesDroppedOnTheFrameAreOpened) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/d1.plf")),
                  QUrl(QStringLiteral("https://example.invalid/x.plf")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/d2.grp"))});
    const QPoint at(300, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &drop);
    EXPECT_EQ(opened, (std::vector<QString>{"/tmp/d1.plf", "/tmp/d2.grp"}));
    EXPECT_EQ(frame.documents().size(), 2u);
}

TEST_F(MainWindowTest, ARecentFileThatNoLongerOpensLeavesTheList) {
    profile.SetString("Recent File List", "File1", "/work/fine.plf");
    profile.SetString("Recent File List", "File2", "/work/gone.plf");
    MainWindow& frame = Start();
    // A factory returning nullptr makes opening that file fail.
    velmora->setDocumentFactory([this](const QString* path) -> std::unique_ptr<LadderDocument> {
        if (path && path->endsWith(QStringLiteral("gone.plf"))) {
            return nullptr;
        }
        return std::make_unique<FakeDocument>(velmora->mainWindow()->panes(), ui);
    });
    // RecentFile1 + 1 is the second recent entry. Opening it fails, and the failing path leaves
    // the list.
    frame.action(Cmd::RecentFile1 + 1)->trigger();
    EXPECT_EQ(velmora->recentFiles().Entries(), (std::vector<std::string>{"/work/fine.plf"}));
    frame.action(Cmd::RecentFile1)->trigger();
    EXPECT_EQ(frame.documents().size(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FileMenuItems().contains(QStringLiteral("&1 /work/fine.plf")));
}

// Files are opened in argument order, and "--" makes the following "-three.plf" a file name
// instead of an option. A relative name is made absolute against the current directory, while the
// window title shows only the file name. The last file opened becomes the active window.
TEST_F(MainWindowTest, FilesNamedOnTheCommandLineAreOpened) {
    UseFakeDocuments();
    MainWindow& frame = Start({QStringLiteral("/tmp/one.plf"), QStringLiteral("/tmp/two.plf"),
                               QStringLiteral("--"), QStringLiteral("-three.plf")});
    EXPECT_EQ(opened,
              (std::vector<QString>{QStringLiteral("/tmp/one.plf"), QStringLiteral("/tmp/two.plf"),
                                    QDir::current().absoluteFilePath("-three.plf")}));
    EXPECT_EQ(frame.documents().size(), 3u);
    EXPECT_EQ(shownTitle(*frame.activeLadderWindow()), QStringLiteral("-three.plf"));
}

// The second Application shares the first one's channel name. It hands its files to the running
// editor, returns false and creates no main window. Delivery is asynchronous, so the test waits up
// to three seconds for both documents.
TEST_F(MainWindowTest, FilesNamedOnTheCommandLineGoToTheRunningInstance) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    Application second(ui, profile);
    second.setChannelName(
        QStringLiteral("velmora-test-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(
        second.initInstance({QStringLiteral("/tmp/first.plf"), QStringLiteral("/tmp/second.plf")}));
    EXPECT_EQ(second.mainWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.documents().size() == 2; }, 3000));
    EXPECT_EQ(opened, (std::vector<QString>{QStringLiteral("/tmp/first.plf"),
                                            QStringLiteral("/tmp/second.plf")}));
}

TEST_F(MainWindowTest, OneShotSwitchesEndTheStartUp) {
    // A one-shot switch ends start-up, so initInstance returns false.
    EXPECT_FALSE(velmora->initInstance({QStringLiteral("/Unregister")}));
}

// "/dde" followed by a path hands the file to the running editor instead of starting a second one.
TEST_F(MainWindowTest, ADesktopOpenGoesToTheRunningInstance) {
    MainWindow& frame = Start();
    UseFakeDocuments();
    Application second(ui, profile);
    second.setChannelName(
        QStringLiteral("velmora-test-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(second.initInstance({QStringLiteral("/dde"), QStringLiteral("/tmp/handed.plf")}));
    EXPECT_EQ(second.mainWindow(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.documents().empty(); }, 3000));
    EXPECT_EQ(opened, (std::vector<QString>{"/tmp/handed.plf"}));
}

TEST_F(MainWindowTest, ADesktopOpenReachesOnlyTheInstanceOnItsOwnDisplay) {
    TempFolder runtime;
    // The channel path is built from the display identity, the runtime directory, the temp path
    // and the user id. Pointing XDG_RUNTIME_DIR at a temporary folder keeps these channels apart
    // from any real ones.
    const auto channelOn = [&runtime](const char* display) {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                           QString::fromStdString(runtime.Path()));
        environment.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(display));
        return instanceChannel(displayIdentity(QStringLiteral("xcb"), environment), environment,
                               QDir::tempPath(), getuid())
            .path;
    };
    velmora->setChannelName(channelOn(":57"));
    MainWindow& frame = Start();
    UseFakeDocuments();

    // Nobody listens for the other display: the file opens in an editor of its own.
    Application other(ui, profile);
    other.setChannelName(channelOn(":58"));
    std::vector<QString> openedByOther;
    other.setDocumentFactory([&](const QString* path) {
        openedByOther.push_back(path ? *path : QString());
        return std::make_unique<FakeDocument>(other.mainWindow()->panes(), ui);
    });
    // ":58" gives a different channel, and no editor listens on it. initInstance therefore returns
    // true and this Application opens the file with its own factory.
    EXPECT_TRUE(other.initInstance({QStringLiteral("/dde"), QStringLiteral("/tmp/there.plf")}));
    EXPECT_EQ(openedByOther, (std::vector<QString>{"/tmp/there.plf"}));

    // Another spelling of the first display reaches the first editor.
    Application same(ui, profile);
    // "unix:57.0" resolves to the same display identity as ":57", so it reaches the first editor's
    // channel. The file lands in opened, and openedByOther stays at one entry.
    same.setChannelName(channelOn("unix:57.0"));
    EXPECT_FALSE(same.initInstance({QStringLiteral("/dde"), QStringLiteral("/tmp/here.plf")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame.documents().empty(); }, 3000));
    EXPECT_EQ(opened, (std::vector<QString>{"/tmp/here.plf"}));
    EXPECT_EQ(openedByOther.size(), 1u);
}

TEST_F(MainWindowTest, ADesktopOpenWithoutARunningInstanceStartsAndOpensTheFile) {
    UseFakeDocuments();
    // With no editor running, "-DDE" is accepted like "/dde". Start-up goes on and opens the named
    // file itself.
    MainWindow& frame = Start({QStringLiteral("-DDE"), QStringLiteral("/tmp/first.plf")});
    EXPECT_EQ(frame.documents().size(), 1u);
    EXPECT_EQ(opened, (std::vector<QString>{"/tmp/first.plf"}));
}

// Each label|patterns pair becomes the label followed by its patterns in parentheses. ";" becomes
// a space and "*.*" becomes "*". The closing "||" ends the list, and an empty string yields no
// filters.
TEST(FileDialogFilters, ShowTheNameAndFilterByThePatterns) {
    EXPECT_EQ(
        nameFilters("PLC梯图文件 (*.grp)|*.plf;*.grp|备份文件 (*.bak)|*.bak|所有文件(*.*)|*.*||"),
        (QStringList{"PLC梯图文件 (*.grp) (*.plf *.grp)", "备份文件 (*.bak) (*.bak)",
                     "所有文件(*.*) (*)"}));
    EXPECT_TRUE(nameFilters("").isEmpty());
}

// Each function command must have a unique id and a unique kind, and none of its ids may also be
// in the command table. Each FunctionTable kind has exactly one command, except CODT, which has
// none.
TEST(CommandTable, EveryInstructionButCodtHasItsOwnFunctionCommand) {
    std::set<int> ids;
    std::set<int> kinds;
    for (const FunctionCommand& command : functionCommands()) {
        EXPECT_TRUE(ids.insert(command.id).second) << command.id;
        EXPECT_TRUE(kinds.insert(command.kind).second) << mnemonicOf(command);
        EXPECT_EQ(findCommand(command.id), nullptr) << "also in the command table: " << command.id;
    }
    for (const FunctionInfo& function : FunctionTable) {
        EXPECT_EQ(kinds.count(function.kind), function.kind == Kind::CODT ? 0u : 1u)
            << function.mnemonic;
    }
}

// Menu and toolbar entries that are not positive are skipped, since 0 stands for a separator.
// Every positive id must have a row in the command table. The toolbar check stops at the first
// missing id.
TEST(CommandTable, EveryMenuAndToolbarIdHasARow) {
    for (auto menus : {noDocumentMenu(), documentMenu()}) {
        for (const MenuPopup& popup : menus) {
            for (int id : popup.items) {
                if (id > 0) {
                    EXPECT_NE(findCommand(id), nullptr) << id;
                }
            }
        }
    }
    for (auto bar : {standardToolbar(), elementToolbar()}) {
        for (int id : bar) {
            if (id > 0) {
                ASSERT_NE(findCommand(id), nullptr) << id;
            }
        }
    }
    const CommandInfo* convert = findCommand(Cmd::Convert);
    ASSERT_NE(convert, nullptr);
    // Convert's prompt and tooltip are the same text, while Replace has an empty tooltip.
    EXPECT_EQ(promptOf(*convert), "转换梯图(F7)");
    EXPECT_EQ(tooltipOf(*convert), "转换梯图(F7)");
    EXPECT_EQ(tooltipOf(*findCommand(Cmd::Replace)), "");
}

} // namespace
} // namespace velmora::testing
