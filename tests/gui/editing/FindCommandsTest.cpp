// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The find and replace dialogs as their commands open them, driven while they wait.

#include "gui/editing/EditingWindowTest.h"
#include "gui/editing/WhenModal.h"

#include "document/CVelmoraDoc.h"
#include "editor/FindReplace.h"
#include "shell/MainWindow.h"
#include "shell/dialogs/FieldEdit.h"
#include "shell/dialogs/FindDialog.h"
#include "shell/dialogs/ReplaceDialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace velmora::testing {
namespace {

// Drives the find and replace dialogs that Ctrl+F and Ctrl+H open. Each dialog is run modal, so
// the script is handed to WhenModal before the key is sent, and it closes the dialog with reject
// so that the key press returns. The find test records the cursor and the status bar after each
// search; the replace test checks the replaced operand and the count in the closing message.
class FindCommandsTest : public EditingWindowTest {
protected:
    QString Status() { return Frame().statusBar()->currentMessage(); }
    // Copies by the view's explicit size, so the text need not end in a null.
    static QString Note(std::string_view note) {
        return QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
    }
};

TEST_F(FindCommandsTest, FindGoesOnFromTheOtherEndAndSaysSoInTheStatusBar) {
    Show({"R001", "X000.0 R001", ""});
    Click(CellCentre(1, 1));
    std::vector<GridPoint> found;
    std::vector<QString> notes;
    WhenModal<FindDialog>([&](FindDialog* dialog) {
        // One search by Return in the field, then the cell it chose and the note it left.
        const auto enter = [&] {
            QTest::keyClick(dialog->findField(), Qt::Key_Return);
            found.push_back(Doc().selection.cursor);
            notes.push_back(Status());
        };
        QTest::keyClicks(dialog->findField(), "R1");
        // Not found: the cursor stays at (1, 1) and the one message box of this test appears.
        enter(); // R1 is no address with a point: searched as typed
        // Selecting first makes the next typing replace "R1" rather than extend it.
        dialog->findField()->selectAll();
        QTest::keyClicks(dialog->findField(), "R001");
        // From (1, 1) forward, the search passes the end and finds (0, 0), so the from-the-top
        // note appears; the next search finds (1, 1) with no note.
        enter();
        enter();
        // Checking this button reverses the direction: from (1, 1) the search finds (0, 0), then
        // passes the start and finds (1, 1) with the from-the-bottom note.
        dialog->findChild<QRadioButton*>(QStringLiteral("radio1011"))->setChecked(true);
        enter();
        enter();
        dialog->reject();
    });
    Command(Qt::Key_F);
    EXPECT_EQ(found, (std::vector<GridPoint>{{1, 1}, {0, 0}, {1, 1}, {0, 0}, {1, 1}}));
    EXPECT_EQ(notes, (std::vector<QString>{
                         {}, Note(FoundFromTopNote), {}, {}, Note(FoundFromBottomNote)}));
    EXPECT_EQ(ui.calls, std::vector<std::string>{"MessageBox: 没有找到要查找的内容。"});
}

TEST_F(FindCommandsTest, ReplaceAllSaysHowManyOperandsItReplaced) {
    // Three R001 operands in all, two in row 0 and one in row 1, hence the count of 3.
    Show({". R001 R001", "R001 X000.1", ""});
    WhenModal<ReplaceDialog>([](ReplaceDialog* dialog) {
        QTest::keyClicks(dialog->findField(), "R001");
        QTest::keyClicks(dialog->replacementField(), "R002");
        dialog->findChild<QPushButton*>(QStringLiteral("button5"))->click();
        dialog->reject();
    });
    Command(Qt::Key_H);
    EXPECT_EQ(Cell(0, 1).OperandText(), "R002");
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.back(), "MessageBox: 全部替换完成。\n共替换 3 处。");
}

} // namespace
} // namespace velmora::testing
