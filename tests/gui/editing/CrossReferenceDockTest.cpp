// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/editing/EditingWindowTest.h"

#include "document/SymbolComments.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "shell/CommandTable.h"
#include "shell/bars/CrossReferencePane.h"
#include "shell/bars/OutputDock.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Every test here works on the pane taken from the frame in SetUp. It reads the pane's address
// list, use list and finding list back as '|'-joined lines, so each expectation is one string
// comparison.
class CrossReferenceDockTest : public EditingWindowTest {
protected:
    void SetUp() override {
        EditingWindowTest::SetUp();
        pane = Frame().crossReferencePane();
        ASSERT_NE(pane, nullptr);
    }

    // A small ladder: Y000.0 written in both levels, a code conversion reading R020 and writing
    // R022, and a symbol comment on X000.1.
    void ShowSmallLadder() {
        Show({
            "X000.0 /X000.1 ... (Y000.0)",
            "X003.0 [COD 0001 0016 R020 R022] # # # # ... (R012.0)",
            "X003.1 # # # # #",
            "CODT 10 20 30 40 50 60 70 80",
            "CODT 90 100 110 120 130 140 150 160",
            "-- -- -- -- [END1] ...",
            "Y000.0 ... (Y000.0)",
        });
        // The comment is stored in GBK, and the list must show it converted back, as in
        // "X000.1|急停按钮|1".
        SymbolComment(*Doc().symbolComments, "X000.1") = Utf8ToGbk("急停按钮");
    }
    void OpenDock() {
        // The toggle action is triggered only when the dock is hidden, because triggering it on an
        // open dock would hide it again.
        if (Frame().crossReferenceDock()->isHidden()) {
            Frame().action(Cmd::ViewCrossReference)->trigger();
        }
        ASSERT_FALSE(Frame().crossReferenceDock()->isHidden());
    }

    // The address list as shown once the events of the last command are handled:
    // "address|comment|uses" a line.
    QStringList Listed() const {
        // Pending events are handled first, so an update that follows an edit or a filter change
        // is in the model before the rows are read.
        QCoreApplication::processEvents();
        QStringList lines;
        const QAbstractItemModel* model = pane->addressList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            lines.append(model->index(row, 0).data().toString() + QLatin1Char('|') +
                         model->index(row, 1).data().toString() + QLatin1Char('|') +
                         model->index(row, 2).data().toString());
        }
        return lines;
    }
    // The uses list: its columns joined with '|', a line a use.
    QStringList Uses() const {
        QStringList lines;
        for (int i = 0; i < pane->useList()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = pane->useList()->topLevelItem(i);
            QStringList columns;
            for (int c = 0; c < item->columnCount(); ++c) {
                columns.append(item->text(c));
            }
            lines.append(columns.join(QLatin1Char('|')));
        }
        return lines;
    }
    // Only the first '|' section of each listed line is kept, which is the address alone.
    QStringList Addresses() const {
        QStringList addresses;
        for (const QString& line : Listed()) {
            addresses.append(line.section(QLatin1Char('|'), 0, 0));
        }
        return addresses;
    }
    // A click makes the item current before the double click activates it, as a user's mouse
    // would.
    void ActivateUse(int index) {
        QTreeWidget* uses = pane->useList();
        QTreeWidgetItem* item = uses->topLevelItem(index);
        ASSERT_NE(item, nullptr);
        const QRect rect = uses->visualItemRect(item);
        QTest::mouseClick(uses->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(uses->viewport(), Qt::LeftButton, {}, rect.center());
    }
    bool CellInView(int column, int row) const {
        // The cell's logical area is mapped to device coordinates. It counts as in view only when
        // the viewport rectangle contains all of it, not just a part.
        return view->viewport()->rect().contains(
            view->logicalToDevice(CellArea(column, row, view->rowPitch())));
    }

    CrossReferencePane* pane = nullptr;
};

TEST_F(CrossReferenceDockTest, ListsTheAddressesTheirCommentsUsesAndFindings) {
    QAction* toggle = Frame().action(Cmd::ViewCrossReference);
    EXPECT_TRUE(Frame().crossReferenceDock()->isHidden()) << "hidden at first";
    EXPECT_FALSE(toggle->isChecked());
    ShowSmallLadder();
    OpenDock();
    EXPECT_TRUE(toggle->isChecked());
    // The pane shows the ladder the fixture made and shown.
    EXPECT_EQ(pane->document(), made);
    // The use counts come from the small ladder: Y000.0 has 3 uses, the coil in row 1 plus the
    // contact and the coil in row 7. Every other address appears once. X and Y addresses come
    // before R addresses.
    EXPECT_EQ(Listed(), (QStringList{"X000.0||1", "X000.1|急停按钮|1", "X003.0||1", "X003.1||1",
                                     "Y000.0||3", "R012.0||1", "R020||1", "R022||1"}));

    // Use lines give the row and the column 1-based, the row as four digits. The coil in the first
    // row's last cell therefore reads "0001|8".
    ASSERT_TRUE(pane->showAddress(QStringLiteral("Y000.0")));
    EXPECT_EQ(Uses(), (QStringList{"0001|8|线圈|||第1级", "0007|1|常开触点|||第2级",
                                   "0007|8|线圈|||第2级"}));
    // Box parameters name the instruction and the parameter's label.
    ASSERT_TRUE(pane->showAddress(QStringLiteral("R020")));
    ASSERT_EQ(Uses().size(), 1);
    EXPECT_TRUE(Uses().front().startsWith(QStringLiteral("0002|5|功能指令输入|COD|")));
    EXPECT_TRUE(Uses().front().endsWith(QStringLiteral("|第1级")));
    // The line must be longer than the one with an empty label, so the parameter's label really is
    // filled in.
    EXPECT_GT(Uses().front().size(), QStringLiteral("0002|5|功能指令输入|COD||第1级").size());
    ASSERT_TRUE(pane->showAddress(QStringLiteral("R022")));
    EXPECT_TRUE(Uses().front().startsWith(QStringLiteral("0002|6|功能指令输出|COD|")));
    // An address the ladder never uses cannot be shown, and showAddress reports that with false.
    EXPECT_FALSE(pane->showAddress(QStringLiteral("X077.7")));

    // Y000.0 is written by two coils: the finding names it and its rows, and its entry is marked.
    QTreeWidget* findings = pane->findingList();
    QStringList found;
    for (int i = 0; i < findings->topLevelItemCount(); ++i) {
        found.append(findings->topLevelItem(i)->text(0) + QLatin1Char(' ') +
                     findings->topLevelItem(i)->text(1) + QLatin1Char(' ') +
                     findings->topLevelItem(i)->text(2));
    }
    EXPECT_TRUE(found.contains(QStringLiteral("Y000.0 多处写入：2 处线圈 0001, 0007")))
        << found.join(QLatin1Char('\n')).toStdString();
    const QAbstractItemModel* model = pane->addressList()->model();
    // Row 4 of the list is Y000.0 in the default order. Only it carries a foreground colour, and
    // X000.0 in row 0 has none.
    EXPECT_TRUE(model->index(4, 0).data(Qt::ForegroundRole).isValid()) << "Y000.0 is marked";
    EXPECT_FALSE(model->index(0, 0).data(Qt::ForegroundRole).isValid());

    // Triggering the action a second time hides the dock again.
    toggle->trigger();
    EXPECT_TRUE(Frame().crossReferenceDock()->isHidden());
}

TEST_F(CrossReferenceDockTest, FiltersByTextAndAreaAndSortsByAddressOrFirstRow) {
    ShowSmallLadder();
    OpenDock();
    // The lower-case "y0" still picks Y000.0, so text matching ignores case here.
    pane->filterEdit()->setText(QStringLiteral("y0"));
    EXPECT_EQ(Addresses(), QStringList{"Y000.0"});
    pane->filterEdit()->setText(QStringLiteral("急停"));
    EXPECT_EQ(Addresses(), QStringList{"X000.1"}) << "a comment matches too";
    pane->filterEdit()->clear();
    pane->areaBox()->setCurrentText(QStringLiteral("R"));
    EXPECT_EQ(Addresses(), (QStringList{"R012.0", "R020", "R022"}));
    // No address of the small ladder lies in the DT area, so the list is empty.
    pane->areaBox()->setCurrentText(QStringLiteral("DT"));
    EXPECT_EQ(Addresses(), QStringList{});
    pane->areaBox()->setCurrentIndex(0);
    pane->orderBox()->setCurrentIndex(1);
    // By first row: X000.0, X000.1 and Y000.0 from row 1, then X003.0, R020, R022 and R012.0 from
    // row 2 in column order, then X003.1 from row 3.
    EXPECT_EQ(Addresses(), (QStringList{"X000.0", "X000.1", "Y000.0", "X003.0", "R020", "R022",
                                        "R012.0", "X003.1"}));

    // Showing an address the filter hides clears the filter.
    pane->areaBox()->setCurrentText(QStringLiteral("R"));
    // X000.1 is not in the R area, so showing it resets the area box to index 0 and brings back
    // all 8 addresses.
    ASSERT_TRUE(pane->showAddress(QStringLiteral("X000.1")));
    EXPECT_EQ(pane->currentAddress(), QStringLiteral("X000.1"));
    EXPECT_EQ(pane->areaBox()->currentIndex(), 0);
    EXPECT_EQ(Addresses().size(), 8);
}

TEST_F(CrossReferenceDockTest, DoubleClickingAUseLeadsToItsCell) {
    // 80 rows make the ladder taller than the view, so the use in row index 66 starts out of
    // sight.
    std::vector<std::string> rows(80, "X000.0 ... (Y000.0)");
    rows[66] = "X000.0 R010.5 ... (Y000.1)";
    Doc().program = *Ladder(rows);
    view->onUpdate();
    OpenDock();
    // A click on the address lists its uses.
    ASSERT_EQ(Addresses(), (QStringList{"X000.0", "Y000.0", "Y000.1", "R010.5"}));
    QTreeView* addresses = pane->addressList();
    // The click lands on the comment column of row 3, which is R010.5; any column of the row
    // selects its address.
    QTest::mouseClick(addresses->viewport(), Qt::LeftButton, {},
                      addresses->visualRect(addresses->model()->index(3, 1)).center());
    EXPECT_EQ(pane->currentAddress(), QStringLiteral("R010.5"));
    // R010.5 sits in column 1 of row 66, which the use list shows 1-based as "0067|2".
    ASSERT_EQ(Uses(), QStringList{"0067|2|常开触点|||第1级"});
    EXPECT_FALSE(CellInView(1, 66));
    ActivateUse(0);
    // Activating the use moves the cursor to the 0-based cell (1, 66) and scrolls the view to it.
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{1, 66}));
    EXPECT_TRUE(CellInView(1, 66)) << "the cell is scrolled into view";
}

TEST_F(CrossReferenceDockTest, FollowsTheEditsOfTheLadderAndTheActiveDocument) {
    Show({"X000.0 ... (Y000.0)", ""});
    OpenDock();
    EXPECT_EQ(Addresses(), (QStringList{"X000.0", "Y000.0"}));
    // An edit in the window: a contact on X001.4 in the second row.
    Click(CellCentre(0, 1));
    Typed("X001.4");
    Command(Qt::Key_Q);
    ASSERT_EQ(Cell(0, 1).code, Element::OpenContact);
    EXPECT_EQ(Addresses(), (QStringList{"X000.0", "X001.4", "Y000.0"}));
    // Undoing the contact takes X001.4 out of the list again without any other step.
    Command(Qt::Key_Z);
    EXPECT_EQ(Addresses(), (QStringList{"X000.0", "Y000.0"})) << "undo";

    // While hidden it waits, and catches up when shown again.
    Frame().action(Cmd::ViewCrossReference)->trigger();
    // This edit is made while the dock is hidden and must appear once the dock opens again.
    Click(CellCentre(0, 1));
    Typed("X002.2");
    Command(Qt::Key_Q);
    Frame().action(Cmd::ViewCrossReference)->trigger();
    EXPECT_EQ(Addresses(), (QStringList{"X000.0", "X002.2", "Y000.0"}));

    // first keeps the ladder edited above, because a new document is made next.
    LadderDocument* first = made;
    ASSERT_TRUE(velmora->newDocument());
    EXPECT_EQ(pane->document(), made);
    EXPECT_EQ(Addresses(), QStringList{}) << "a new ladder uses nothing";
    // Going back to the first ladder shows its three addresses again: X000.0, X002.2 and Y000.0.
    Frame().activateDocument(*first);
    EXPECT_EQ(pane->document(), first);
    EXPECT_EQ(Addresses().size(), 3);
}

TEST_F(CrossReferenceDockTest, CtrlShiftFShowsTheUsesOfTheCursorCellsAddress) {
    ShowSmallLadder();
    EXPECT_TRUE(Frame().crossReferenceDock()->isHidden());
    // Cell (1, 0) holds the closed contact on X000.1, so the shortcut shows its one use, "0001|2".
    Click(CellCentre(1, 0));
    Command(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Frame().crossReferenceDock()->isHidden()) << "the pane opens";
    EXPECT_EQ(pane->currentAddress(), QStringLiteral("X000.1"));
    EXPECT_EQ(Uses(), QStringList{"0001|2|常闭触点|||第1级"});

    // A box parameter names its address too; an empty cell has none.
    Click(CellCentre(4, 1));
    Command(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane->currentAddress(), QStringLiteral("R020"));
    // Cell (4, 1) is R020, the fourth cell after the COD box starts. Cell (3, 6) carries no
    // address, so the current address stays R020 and the status bar explains why.
    Click(CellCentre(3, 6));
    Command(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pane->currentAddress(), QStringLiteral("R020")) << "the list stays";
    EXPECT_EQ(Frame().statusBar()->currentMessage(), QStringLiteral("光标处的单元没有地址"));
}

} // namespace
} // namespace velmora::testing
