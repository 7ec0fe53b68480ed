// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Ctrl+Home and Ctrl+End go to the first and the last row, Home and End to the first and the last
// cell of the row, and the window scrolls to keep the cursor in sight.

#include "gui/editing/EditingWindowTest.h"

#include "document/CVelmoraDoc.h"
#include "shell/view/LadderView.h"

#include <QScrollBar>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

class JumpKeysTest : public EditingWindowTest {
protected:
    void ShowRows(int n) {
        std::vector<std::string> rows(static_cast<std::size_t>(n), "X000.0 ... (Y000.0)");
        Doc().program = *Ladder(rows);
        view->onUpdate();
        view->updateScrollSizes();
    }
    bool CursorInSight() {
        const GridPoint cursor = Doc().selection.cursor;
        return view->viewport()->rect().contains(
            view->logicalToDevice(CellArea(cursor.column, cursor.row)));
    }
};

TEST_F(JumpKeysTest, CtrlHomeAndCtrlEndGoToTheFirstAndTheLastRow) {
    ShowRows(100);
    view->goToCell(40, 3);
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{3, 99}));
    EXPECT_TRUE(CursorInSight());
    EXPECT_GT(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Highlighted(Painted(), 3, 99));
    Key(Qt::Key_Up);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{3, 98}));

    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{3, 0}));
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
    EXPECT_TRUE(Highlighted(Painted(), 3, 0));
    Key(Qt::Key_Down);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{3, 1}));
}

TEST_F(JumpKeysTest, HomeAndEndGoToTheEndsOfTheRowInAWindowNarrowerThanIt) {
    ShowRows(5);
    view->setResolution(200); // the row is wider than the window
    ASSERT_LT(view->viewport()->width(), view->logicalToDevice(CellArea(CoilColumn, 0)).right());
    view->goToCell(2, 3);
    Key(Qt::Key_End);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{CoilColumn, 2}));
    EXPECT_TRUE(CursorInSight());
    EXPECT_GT(view->horizontalScrollBar()->value(), 0);
    Key(Qt::Key_Home);
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{0, 2}));
    EXPECT_TRUE(CursorInSight());
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0) << "with the row numbers";
}

} // namespace
} // namespace velmora::testing
