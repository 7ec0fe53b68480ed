// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/EditCommands.h"
#include "document/CVelmoraDoc.h"
#include "editor/LadderClipboard.h"
#include "editor/UnDoList.h"
#include "gui/editing/LadderWindowTest.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/dialogs/FieldEdit.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/dialogs/ReplaceDialog.h"
#include "shell/view/LadderView.h"
#include "support/FakeUi.h"
#include "support/LadderPicture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

namespace velmora::testing {
namespace {

class EditCommandsTest : public LadderWindowTest {
protected:
    void SetUp() override {
        LadderWindowTest::SetUp();
        view->setResolution(100);
    }

    // This returns a reference into the program, so a test reads a cell as it is right after an
    // edit.
    LadderCell& Cell(int column, int row) { return Doc().program.Row(row)[column]; }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view, key, modifiers);
    }
    // An accelerator of the main window, with the text the element dialog then answers.
    void Accelerator(Qt::Key key, const std::string& typed = {},
                     Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // An answer is queued only when text is given, so commands that open no dialog leave the
        // dialog queue untouched.
        if (!typed.empty()) {
            ItemSetData answer;
            answer.address = typed;
            ui.itemSet.Add(answer);
        }
        QTest::keyClick(&Frame(), key, modifiers);
    }
    void Pick(int code) {
        FuncData answer;
        answer.resultCode = static_cast<std::uint16_t>(code);
        ui.func.Add(answer);
        Accelerator(Qt::Key_A);
    }
    // Anchor and cursor are set to one point, which is a one-cell selection. No event is sent, so
    // command states change only when the test refreshes them.
    void CursorTo(int column, int row) {
        Doc().selection.anchor = Doc().selection.cursor = {column, row};
    }
};

TEST_F(EditCommandsTest, DrawConvertAndUndoByKeyboard) {
    Key(Qt::Key_Down); // the first key only places the cursor
    Accelerator(Qt::Key_Q, "X0.0");
    Accelerator(Qt::Key_D);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{0, 1}));
    Accelerator(Qt::Key_Q, "X0.1");
    Key(Qt::Key_Up);
    Accelerator(Qt::Key_E, "Y0.0");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Home);
    // The function dialog answers with the TMR code, placing the box at the cursor.
    Pick(0x1900); // TMR
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{0, 2})) << "on the box's first row";
    Accelerator(Qt::Key_Q, "X0.2");
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    ItemSetData number;
    number.address = "1";
    ui.itemSet.Add(number);
    Key(Qt::Key_Return);
    Key(Qt::Key_End);
    Accelerator(Qt::Key_E, "Y0.1");
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    Pick(0x7100);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_PageDown);
    Pick(0x7200);

    EXPECT_EQ(Doc().program.rowCount, 7);
    // The "1" typed into the timer's number cell is shown as "0001".
    EXPECT_EQ(Cell(2, 2).OperandText(), "0001");
    EXPECT_EQ(Cell(4, 4).code, 0x7100);
    EXPECT_EQ(Cell(4, 5).code, 0x7200);
    // F7 converts the ladder and writes the result to the output pane and the listing to the
    // instruction-list pane.
    QTest::keyClick(&Frame(), Qt::Key_F7);
    EXPECT_NE(Frame().panes().Output().text.find("Convert succeed!"), std::string::npos)
        << Frame().panes().Output().text;
    std::string list = Frame().panes().InstructionList().text;
    // std::unique with this predicate collapses each run of spaces into one, so column padding in
    // the listing cannot upset the comparison below.
    list.erase(
        std::unique(list.begin(), list.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        list.end());
    // rfind from position 0 returning 0 means the listing starts with these lines.
    EXPECT_EQ(list.rfind("0000 RD X000.0\r\n0001 OR X000.1\r\n0002 WRT Y000.0\r\n0004 RD X000.2\r\n"
                         "0005 TMR",
                         0),
              0u)
        << list;
    EXPECT_TRUE(made->ladder().IsModified());

    QAction* undo = Frame().action(Cmd::EditUndo);
    int undone = 0;
    // Ctrl+Z is pressed until undo is disabled. The cap of 100 stops the loop should undo never
    // turn off.
    while (undo->isEnabled() && undone < 100) {
        QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
        ++undone;
    }
    // The steps undone stay within the history's capacity, and undoing them all still leads back
    // to a single empty row.
    EXPECT_LE(undone, UnDoList::Capacity);
    ASSERT_EQ(Doc().program.rowCount, 1);
    for (int c = 0; c < ColumnsPerRow; ++c) {
        EXPECT_EQ(Cell(c, 0).code, Element::Empty) << c;
        EXPECT_EQ(Cell(c, 0).verticalLine, 0u) << c;
    }
}

TEST_F(EditCommandsTest, DeleteKeyAndDoubleClickEditTheCell) {
    Doc().program = *Ladder({"X000.0 X000.1 ... (Y000.0)", ""});
    view->show();
    // The point is 35 pixels into column 1 and 20 pixels into row 0, inside the cell holding
    // X000.1.
    const QPoint cell(Grid::CellLeft(1) + 35, -Grid::RowTop(0) + 20);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    ItemSetData answer;
    answer.address = "x3.4";
    ui.itemSet.Add(answer);
    // The double click opens the element dialog on the cell. The queued "x3.4" replaces X000.1 and
    // is stored upper-case and padded as "X003.4".
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(Cell(1, 0).OperandText(), "X003.4");
    EXPECT_EQ(ui.calls.back(), "ItemSetDialog: 768 X000.1");
    Key(Qt::Key_Delete);
    EXPECT_EQ(Cell(1, 0).code, Element::Empty);
    // Delete empties the cell and moves the cursor on to the next column, (2, 0).
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{2, 0}));
}

TEST_F(EditCommandsTest, CommandsStoreAnOpenRowCommentOnItsRowFirst) {
    Doc().program = *Ladder({"X000.0 ; old", "X000.1", ""});
    view->show();
    view->beginCommentEdit(0);
    ASSERT_TRUE(view->commentEditing());
    view->commentEditor()->setText(QStringLiteral("新注释"));
    CursorTo(0, 1);
    // Even a command that is cancelled first stores the open comment on its row and closes the
    // editor.
    Accelerator(Qt::Key_Insert, {}, Qt::NoModifier); // insert rows, cancelled
    EXPECT_FALSE(view->commentEditing());
    // The comment is held as GBK, so it is converted back before it is compared.
    EXPECT_EQ(GbkToUtf8(Doc().program.CommentText(0)), "新注释");
    QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
    // One Ctrl+Z brings back "old", so storing the comment is an undo step of its own.
    EXPECT_EQ(Doc().program.CommentText(0), "old");
}

TEST_F(EditCommandsTest, UndoIsEnabledOnlyWithAStepAndCommentOnlyOnContactsAndCoils) {
    Doc().program = *Ladder({"X000.0 -- ... (Y000.0)", ""});
    CursorTo(1, 0);
    // CursorTo sends no event, so the states are refreshed by hand after each cursor change.
    Frame().updateCommandStates();
    EXPECT_FALSE(Frame().action(Cmd::EditUndo)->isEnabled());
    // Cell (1, 0) holds a line, not a contact or coil, so commenting is disabled there.
    EXPECT_FALSE(Frame().action(Cmd::EditComment)->isEnabled());
    CursorTo(0, 0);
    Frame().updateCommandStates();
    EXPECT_TRUE(Frame().action(Cmd::EditComment)->isEnabled());
    Accelerator(Qt::Key_G, {}, Qt::ControlModifier); // a line over the contact
    EXPECT_TRUE(Frame().action(Cmd::EditUndo)->isEnabled());
}

TEST_F(EditCommandsTest, ARefusedEditSaysWhyInTheStatusBar) {
    Doc().program = *Ladder({"X000.0 [TMR 0001] # ... (Y000.0)", ". # #", ""});
    CursorTo(2, 0);                                  // the timer's number
    Accelerator(Qt::Key_G, {}, Qt::ControlModifier); // a line over it
    // Cell (2, 0) belongs to the timer box, so Ctrl+G leaves it unchanged and the status bar says
    // why.
    EXPECT_EQ(Cell(2, 0).code, CellCode(Kind::TMR, 0, 1));
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("功能指令的格子只能在它的对话框中修改"));
}

TEST_F(EditCommandsTest, CommandStatesFollowTheCursorAndTheHistoryWithoutARefresh) {
    Doc().program = *Ladder({"X000.0 -- ... (Y000.0)", ""});
    CursorTo(1, 0);
    Frame().updateCommandStates();
    QAction* undo = Frame().action(Cmd::EditUndo);
    QAction* comment = Frame().action(Cmd::EditComment);
    ASSERT_FALSE(undo->isEnabled());
    ASSERT_FALSE(comment->isEnabled());

    // From here on the states are never refreshed by hand. They must follow the cursor keys and
    // the edits alone.
    Key(Qt::Key_Left); // onto the contact by a key, not by a command
    EXPECT_TRUE(comment->isEnabled());
    Key(Qt::Key_Delete);
    EXPECT_EQ(Cell(0, 0).code, Element::Empty);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(comment->isEnabled());

    // Straight through the editing logic, as no menu or key would.
    view->findChild<EditCommands*>()->editor().Undo();
    // The undo goes through the editor directly, with no menu or key. It still turns the undo
    // action off, since the deletion was the only step in the history.
    EXPECT_EQ(Cell(0, 0).code, Element::OpenContact);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(EditCommandsTest, CtrlWPlacesAClosedContactAndKeepsTheWindow) {
    CursorTo(0, 0);
    Accelerator(Qt::Key_W, "X1.1");
    EXPECT_EQ(Cell(0, 0).code, Element::ClosedContact);
    // Ctrl+W places the contact and leaves the one ladder window open.
    EXPECT_EQ(Frame().mdiArea()->subWindowList().size(), 1);
}

TEST_F(EditCommandsTest, FunctionMenuPlacesItsInstruction) {
    CursorTo(2, 0);
    ASSERT_TRUE(Frame().runCommand(32784));
    // The command places the timer box at the cursor, shown by its name "TMR".
    EXPECT_EQ(Cell(2, 0).code, 0x1900);
    EXPECT_EQ(Cell(2, 0).OperandText(), "TMR");
}

class FindDialogsTest : public EditCommandsTest {
protected:
    // The dialogs receive a function rather than a pointer, so they look up the view's editor each
    // time they use it.
    LadderEditor* Editor() { return &view->findChild<EditCommands*>()->editor(); }
};

TEST_F(FindDialogsTest, FindFieldIsNormalisedWhenItLosesTheFocusAndOnEnter) {
    Doc().program = *Ladder({"X1.2 X001.2", "X000.2", ""});
    FindDialog dialog(
        ui, [this] { return Editor(); }, view);
    dialog.load({});
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.findField()->setFocus();
    QCoreApplication::processEvents();
    // Enter normalises "X1.2" to "X001.2" before searching, so the search finds the stored form at
    // (1, 0).
    QTest::keyClicks(dialog.findField(), "X1.2");
    QTest::keyClick(dialog.findField(), Qt::Key_Return);
    EXPECT_EQ(dialog.findField()->text(), QStringLiteral("X001.2"));
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{1, 0})) << "the address in its stored form";

    dialog.findField()->selectAll();
    QTest::keyClicks(dialog.findField(), "X0.2");
    auto* find = dialog.findChild<QPushButton*>(QStringLiteral("button1012"));
    // Moving focus from the field to the find button normalises the text before the button is
    // clicked.
    find->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.findField()->text(), QStringLiteral("X000.2"));
    find->click();
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{0, 1}));

    dialog.findField()->setFocus();
    dialog.findField()->selectAll();
    QTest::keyClicks(dialog.findField(), "X9.9");
    // A failed search only shows a message box, and the dialog stays open.
    QTest::keyClick(dialog.findField(), Qt::Key_Return);
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.back(), "MessageBox: 没有找到要查找的内容。");
    EXPECT_TRUE(dialog.isVisible());

    FindDialogData kept;
    dialog.findChild<QRadioButton*>(QStringLiteral("radio1011"))->setChecked(true);
    // Storing the dialog keeps the normalised text and the direction of the checked radio button.
    dialog.store(kept);
    EXPECT_EQ(kept.text, "X009.9");
    EXPECT_EQ(kept.direction, 1);
}

TEST_F(FindDialogsTest, ReplaceButtonsUseTheFieldsAsShownInStoredForm) {
    Doc().program = *Ladder({"X001.2 X001.2 X000.1", "X001.2", ""});
    ReplaceDialog dialog(
        ui, [this] { return Editor(); }, view);
    dialog.findField()->setText(QStringLiteral("X1.2"));
    dialog.replacementField()->setText(QStringLiteral("Y2.3"));
    // Replace all normalises both fields first. It then replaces the three cells holding X001.2
    // and leaves X000.1 alone, as the message's count of 3 confirms.
    dialog.findChild<QPushButton*>(QStringLiteral("button5"))->click();
    EXPECT_EQ(dialog.findField()->text(), QStringLiteral("X001.2"));
    EXPECT_EQ(dialog.replacementField()->text(), QStringLiteral("Y002.3"));
    EXPECT_EQ(Cell(0, 0).OperandText(), "Y002.3");
    EXPECT_EQ(Cell(1, 0).OperandText(), "Y002.3");
    EXPECT_EQ(Cell(0, 1).OperandText(), "Y002.3");
    EXPECT_EQ(ui.calls.back(), "MessageBox: 全部替换完成。\n共替换 3 处。");
}

} // namespace
} // namespace velmora::testing
