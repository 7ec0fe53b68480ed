// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/view/ViewFixture.h"

#include "document/SymbolComments.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "shell/CommandTable.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <vector>

namespace velmora::testing {
namespace {

// The middle of a cell, in viewport pixels (the view is not scrolled).
QPoint CellCentre(int column, int row) {
    // Cells are 70 pixels wide and rows 40 high, and logical y maps to pixel -y, so 35 across and
    // 20 below the row top is the centre. For row 0, whose top is at pixel 42, that gives y 62.
    return {Grid::CellLeft(column) + 35, -Grid::RowTop(row) + 20};
}

// Walks every row and column in order, so the cells come out row by row, left to right.
std::vector<GridPoint> Selected(const LadderProgram& program) {
    std::vector<GridPoint> cells;
    for (int r = 0; r < program.rowCount; ++r) {
        for (int c = 0; c < ColumnsPerRow; ++c) {
            if (program.Row(r)[c].selected != 0) {
                cells.push_back({c, r});
            }
        }
    }
    return cells;
}

class ViewInputTest : public ViewTest {
protected:
    // Waiting for the window to be exposed means the mouse and key events that follow reach a
    // visible widget.
    void ShowWindow(std::initializer_list<std::string_view> rows) {
        Show(rows);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    QWidget* Port() { return view->viewport(); }
    // A double click as the window system delivers it: press, release, then the double click.
    void DoubleClick(QPoint point) {
        QTest::mouseClick(Port(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(Port(), Qt::LeftButton, {}, point);
    }
};

// Pressing in row 5 and releasing in row 2 keeps the anchor at the press and the cursor at the
// release. Rows 2 to 5 are then selected as four whole rows, not only the cells in column 3.
TEST_F(ViewInputTest, DraggingUpwardsSelectsTheRowsBetween) {
    ShowWindow({"", "", "", "", "", "", ""});
    QTest::mousePress(Port(), Qt::LeftButton, {}, CellCentre(3, 5));
    QTest::mouseMove(Port(), CellCentre(3, 2));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, CellCentre(3, 2));
    EXPECT_EQ(document->selection.anchor, (GridPoint{3, 5}));
    EXPECT_EQ(document->selection.cursor, (GridPoint{3, 2}));
    EXPECT_EQ(Selected(document->program).size(), 4u * ColumnsPerRow);
}

// The click replaces the earlier "old" with the decoded comment of X002.5. Moving to the line in
// column 1 empties the pane.
TEST_F(ViewInputTest, ACursorMoveShowsTheSymbolCommentOfTheNewCell) {
    ShowWindow({"X002.5 -- ... (Y000.0)"});
    SymbolComment(*document->symbolComments, "X002.5") = Utf8ToGbk("启动按钮");
    panes.SetOutputText("old");
    QTest::mouseClick(Port(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_EQ(panes.Output().text, "启动按钮");
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(document->selection.cursor, (GridPoint{1, 0}));
    EXPECT_EQ(panes.Output().text, "") << "a line has no comment";
}

// The first Down, with no cursor yet, only places it at (0, 0). The next Down goes to row 1, and
// Left from column 0 wraps to column 7 of the same row, which is then the only selected cell.
TEST_F(ViewInputTest, KeysMoveTheCursorAndTheFirstOnlyPlacesIt) {
    ShowWindow({"", "", ""});
    QTest::keyClick(view.get(), Qt::Key_Down);
    EXPECT_EQ(document->selection.cursor, (GridPoint{0, 0}));
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_Left);
    EXPECT_EQ(document->selection.cursor, (GridPoint{7, 1}));
    EXPECT_EQ(Selected(document->program), (std::vector<GridPoint>{{7, 1}}));
}

// Down only places the cursor. PageDown then moves it 15 rows and scrolls by the matching 600
// units, 15 rows of 40.
TEST_F(ViewInputTest, PageDownScrollsTheWindowAPage) {
    std::vector<std::string> rows(200, "");
    document->program = *Ladder(rows);
    MakeView();
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QTest::keyClick(view.get(), Qt::Key_Down);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    EXPECT_EQ(document->selection.cursor, (GridPoint{0, 15}));
    EXPECT_EQ(view->scrollPosition().y, -600);
}

TEST_F(ViewInputTest, EnterAndDoubleClickEditTheCellDeleteEmptiesIt) {
    ShowWindow({"X000.0 [TMR 5] # ... (Y000.0)", ". # #"});
    std::vector<int> placed;
    // The hook collects the element code that each edit asks for.
    view->editingHooks().placeElement = [&placed](ElementCode kind) { placed.push_back(kind); };
    // Double clicks on the contact and on the box's parameter cell each ask for an element, while
    // the box's name cell and its second row ask for nothing. Return repeats the request for the
    // cursor cell, the parameter, and Delete asks for Empty.
    DoubleClick(CellCentre(0, 0));
    DoubleClick(CellCentre(1, 0)); // the box's name cell: nothing
    DoubleClick(CellCentre(2, 1)); // its second row: nothing
    DoubleClick(CellCentre(2, 0));
    QTest::keyClick(view.get(), Qt::Key_Return);
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(placed, (std::vector<int>{Element::OpenContact, 0x1901, 0x1901, Element::Empty}));
}

TEST_F(ViewInputTest, TheRowCommentIsEditedInPlaceRightOfTheGrid) {
    ShowWindow({"X000.0 ... (Y000.0) ; start", "X000.1 ... (Y000.1) ; stop"});
    // x 700 lies right of the grid, where row 1's comment is. The editor opens with the whole text
    // selected.
    DoubleClick(QPoint(700, -Grid::RowTop(1) + 20));
    ASSERT_TRUE(view->commentEditing());
    EXPECT_EQ(view->commentEditor()->text(), "stop");
    EXPECT_EQ(view->commentEditor()->selectedText(), "stop");
    view->commentEditor()->setText(QStringLiteral("停止按钮 with a text far too long"));
    // A press elsewhere ends the edit and stores the text as GBK; only a prefix of the long text
    // is kept.
    QTest::mousePress(Port(), Qt::LeftButton, {}, CellCentre(0, 0));
    EXPECT_FALSE(view->commentEditing());
    EXPECT_EQ(GbkToUtf8(document->program.CommentText(1)), "停止按钮 with a text");
}

TEST_F(ViewInputTest, ContextMenuOffersCommentEditingOnContactsAndCoilsOnly) {
    Show({"X000.0 -- [SP 1] # . . . (Y000.0)"});
    struct Case {
        int column;
        bool comment;
    };
    // Column 0 holds the contact and column 7 the coil; column 1 is a line, column 2 the SP box
    // and column 5 is empty. Only the contact and the coil get the comment entry, placed between
    // the row commands and the element menus.
    for (const Case c :
         {Case{0, true}, Case{1, false}, Case{2, false}, Case{5, false}, Case{7, true}}) {
        // Setting cursor and anchor to the same cell gives a single-cell selection without using
        // the mouse.
        document->selection.cursor = document->selection.anchor = {c.column, 0};
        const auto menu = view->createContextMenu();
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QStringList expected = {"剪切(&T)\tCtrl+X",   "复制(&C)\tCtrl+C",
                                "粘贴(&P)\tCtrl+V",   "-",
                                "插入行(&I)\tInsert", "删除行(&D)\tCtrl+Del"};
        if (c.comment) {
            expected << "修改注释(&M)";
        }
        expected << "-"
                 << "基本指令(&B)"
                 << "功能指令(&F)";
        EXPECT_EQ(texts, expected) << c.column;
    }
}

TEST_F(ViewInputTest, ContextMenuCarriesTheElementAndFunctionMenus) {
    Show({"X000.0"});
    document->selection.cursor = document->selection.anchor = {0, 0};
    const auto menu = view->createContextMenu();
    const QList<QAction*> actions = menu->actions();
    // The last two entries carry the element submenu and the function submenu.
    QMenu* basic = actions[actions.size() - 2]->menu();
    QMenu* functions = actions.back()->menu();
    ASSERT_TRUE(basic && functions);
    // There is one action for each element menu entry, each with a 17 × 15 icon, and one for each
    // function command, with CTR first.
    ASSERT_EQ(basic->actions().size(), static_cast<qsizetype>(elementMenu().size()));
    for (const QAction* action : basic->actions()) {
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
        EXPECT_EQ(action->icon().availableSizes().value(0), QSize(17, 15));
    }
    EXPECT_EQ(functions->actions().size(), static_cast<qsizetype>(functionCommands().size()));
    EXPECT_EQ(functions->actions().front()->text(), "CTR");
}

TEST_F(ViewInputTest, ContextMenuCommandsGoThroughTheCommandMaps) {
    Show({"X000.0"});
    document->selection.cursor = document->selection.anchor = {0, 0};
    int contacts = 0;
    // A handler connected for OpenContact enables its menu entry, and triggering the entry runs
    // the handler once.
    view->commands().connect(Cmd::OpenContact, [&contacts] { ++contacts; });
    const auto menu = view->createContextMenu();
    QMenu* basic = menu->actions()[menu->actions().size() - 2]->menu();
    // Menu actions are found by their object names.
    QAction* open = basic->findChild<QAction*>(QStringLiteral("cmd32771"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isEnabled());
    open->trigger();
    EXPECT_EQ(contacts, 1);
    // Nothing handles cut here: its entry is disabled.
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("cmd57635"))->isEnabled());
}

TEST_F(ViewInputTest, NoCursorNoContextMenu) {
    Show({"X000.0"});
    // Without a click or a key there is no cursor yet, and so there is no menu.
    EXPECT_EQ(view->createContextMenu(), nullptr);
}

TEST_F(ViewInputTest, RightClickInsideARowRangeKeepsIt) {
    ShowWindow({"", "", "", "", "", ""});
    QTest::mousePress(Port(), Qt::LeftButton, {}, CellCentre(3, 1));
    QTest::mouseMove(Port(), CellCentre(3, 3));
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, CellCentre(3, 3));
    // A right press inside the selected rows 1 to 3 keeps all three rows. One outside them
    // collapses the selection to the pressed cell.
    QTest::mousePress(Port(), Qt::RightButton, {}, CellCentre(6, 2));
    EXPECT_EQ(Selected(document->program).size(), 3u * ColumnsPerRow);
    QTest::mousePress(Port(), Qt::RightButton, {}, CellCentre(6, 5));
    EXPECT_EQ(Selected(document->program), (std::vector<GridPoint>{{6, 5}}));
}

TEST_F(ViewInputTest, HoveringABoxParameterShowsItsNameAndRange) {
    ShowWindow({"X000.0 [CTR 5] # ... (R000.0)", "X000.1 # #", "X000.2 # #", "X000.3 # #",
                ". [SET R0.1] #"});
    struct Case {
        QPoint at;
        QString tip;
    };
    for (const Case& c : {
             // Tips come only from a parameter cell in a box's top row, here the CTR number and
             // the SET address with their ranges. Other cells, and points beside the grid, give an
             // empty tip.
             Case{CellCentre(2, 0), QStringLiteral("计数器号\n0–127")},
             Case{CellCentre(2, 4),
                  QStringLiteral("置位地址\nA000.0–A031.7, G000.0–G062.7, K000.0–K063.7, "
                                 "R000.0–R509.7\nY000.0–Y047.7")},
             Case{CellCentre(1, 0), QString()},                 // the box's name
             Case{CellCentre(2, 1), QString()},                 // below the parameter
             Case{CellCentre(0, 0), QString()},                 // a contact
             Case{QPoint(Grid::RightRail + 20, 30), QString()}, // beside the grid
         }) {
        EXPECT_EQ(view->toolTipAt(c.at), c.tip) << c.at.x() << "," << c.at.y();
    }

    // The same tip must also come through a real ToolTip event sent to the viewport.
    QHelpEvent help(QEvent::ToolTip, CellCentre(2, 0),
                    view->viewport()->mapToGlobal(CellCentre(2, 0)));
    QApplication::sendEvent(view->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("计数器号\n0–127"));
    // Hides the tip so it does not stay up for later tests.
    QToolTip::hideText();
}

} // namespace
} // namespace velmora::testing
