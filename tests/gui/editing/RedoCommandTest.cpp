// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Redo by its keys, its toolbar button and its menu entry, beside undo.

#include "gui/editing/EditingWindowTest.h"

#include "document/CVelmoraDoc.h"
#include "model/ElementCatalogue.h"
#include "shell/CommandTable.h"
#include "shell/MainWindow.h"
#include "shell/view/EditCommands.h"
#include "shell/view/LadderView.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace velmora::testing {
namespace {

// Checks redo beside undo: Ctrl+Y, Ctrl+Shift+Z, the toolbar button and the edit menu entry.
// TwoLines builds a history of two steps by drawing lines at (0, 0) and (1, 0), and the tests then
// move through that history and read the enabled state of both commands. The last test changes the
// history through the editor itself, so the states must follow the history and not only the
// commands.
class RedoCommandTest : public EditingWindowTest {
protected:
    QAction* Undo() { return Frame().action(Cmd::EditUndo); }
    QAction* Redo() { return Frame().action(Cmd::EditRedo); }
    // Two lines from (0, 0) on, by Ctrl+G, which steps the cursor right each time.
    void TwoLines() {
        // Three empty rows, so every cell the lines reach starts empty.
        Show({"", "", ""});
        Click(CellCentre(0, 0));
        // Draws at (0, 0) and moves to (1, 0); the second press draws there.
        Command(Qt::Key_G);
        Command(Qt::Key_G);
        ASSERT_EQ(Cell(1, 0).code, Element::Line);
    }
};

TEST_F(RedoCommandTest, CtrlYAndCtrlShiftZDoAgainWhatCtrlZTookBack) {
    TwoLines();
    EXPECT_FALSE(Redo()->isEnabled());
    // Both lines are taken back, so undo is disabled and redo has two steps.
    Command(Qt::Key_Z);
    Command(Qt::Key_Z);
    EXPECT_EQ(Cell(0, 0).code, Element::Empty);
    EXPECT_FALSE(Undo()->isEnabled());
    EXPECT_TRUE(Redo()->isEnabled());

    // Redo restores only the first line and puts the cursor back on its cell.
    Command(Qt::Key_Y);
    EXPECT_EQ(Cell(0, 0).code, Element::Line);
    EXPECT_EQ(Cell(1, 0).code, Element::Empty);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{0, 0}));
    EXPECT_TRUE(Highlighted(Painted(), 0, 0)) << "the cursor shows on the cell done again";
    EXPECT_TRUE(Undo()->isEnabled());

    // The second redo key does the last step, leaving nothing to redo.
    Command(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Cell(1, 0).code, Element::Line);
    EXPECT_FALSE(Redo()->isEnabled());
    Command(Qt::Key_Y); // nothing left
    EXPECT_EQ(Cell(2, 0).code, Element::Empty);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RedoCommandTest, ANewEditEndsWhatCouldBeRedone) {
    TwoLines();
    Command(Qt::Key_Z);
    ASSERT_TRUE(Redo()->isEnabled());
    // Moves the cursor off row 0, so the new line is drawn in another cell.
    Key(Qt::Key_Down);
    Command(Qt::Key_G);
    EXPECT_FALSE(Redo()->isEnabled());
}

TEST_F(RedoCommandTest, RedoStandsBesideUndoInTheEditMenuAndOnTheToolbar) {
    QMenu* edit = nullptr;
    // The edit menu is found by its title text, as the menu bar lists it.
    for (QAction* entry : Frame().menuBar()->actions()) {
        if (entry->text() == QStringLiteral("编辑(&E)")) {
            edit = entry->menu();
        }
    }
    ASSERT_NE(edit, nullptr);
    ASSERT_GE(edit->actions().size(), 2);
    EXPECT_EQ(edit->actions().at(0), Undo());
    EXPECT_EQ(edit->actions().at(1), Redo());
    EXPECT_EQ(Redo()->text(), QStringLiteral("重做(&Y)\tCtrl+Y"));
    EXPECT_EQ(Redo()->toolTip(), QStringLiteral("重做(Ctrl+Y)"));
    const QList<QAction*> bar = Frame().standardBar()->actions();
    ASSERT_TRUE(bar.contains(Undo()));
    EXPECT_EQ(bar.indexOf(Redo()), bar.indexOf(Undo()) + 1);

    TwoLines();
    Command(Qt::Key_Z);
    // The toolbar's own button for the action, clicked below like a user would.
    QWidget* button = Frame().standardBar()->widgetForAction(Redo());
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Cell(1, 0).code, Element::Line);
    // One step was undone and is now redone, so the button turns disabled.
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(RedoCommandTest, TheCommandStatesFollowTheHistoryWhoeverChangesIt) {
    TwoLines();
    LadderEditor& editor = view->findChild<EditCommands*>()->editor();
    // Reached through the EditCommands child of the view, not through an action.
    editor.Undo(); // straight through the editing logic, as no menu or key would
    EXPECT_TRUE(Redo()->isEnabled());
    editor.Redo();
    EXPECT_FALSE(Redo()->isEnabled());
}

} // namespace
} // namespace velmora::testing
