// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/editing/EditingWindowTest.h"

#include "document/SymbolComments.h"
#include "platform/Gbk.h"
#include "shell/CommandTable.h"
#include "shell/view/LadderPainter.h"

#include <QAction>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

class SymbolNamesWindowTest : public EditingWindowTest {
protected:
    // A viewport point low in a cell, in the band its name takes while names are shown: with
    // rows of the usual height the point would be in the row below.
    QPoint LowInCell(int column, int row) const {
        const int x = Grid::CellLeft(column) + 35;
        const int y = Grid::RowTop(row, SymbolNames::RowPitch) - Grid::RowHeight - 8;
        return view->logicalToDevice({x, y, x + 1, y - 1}).topLeft();
    }
};

TEST_F(SymbolNamesWindowTest, TheViewMenuTurnsNamesOnForEveryWindowAndTheProfileKeepsIt) {
    QAction* names = Frame().action(Cmd::ViewSymbolNames);
    ASSERT_NE(names, nullptr);
    EXPECT_TRUE(names->isCheckable());
    EXPECT_FALSE(names->isChecked()) << "off by default";
    EXPECT_FALSE(view->symbolNames());

    names->trigger();
    EXPECT_TRUE(names->isChecked());
    EXPECT_TRUE(view->symbolNames());
    EXPECT_EQ(profile.GetString("Settings", "SymbolNames"), "1");
    // A window opened now shows them too.
    ASSERT_TRUE(velmora->newDocument());
    auto* second = qobject_cast<LadderView*>(Frame().mdiArea()->activeSubWindow()->widget());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, view);
    EXPECT_TRUE(second->symbolNames());

    names->trigger();
    EXPECT_FALSE(view->symbolNames());
    EXPECT_FALSE(second->symbolNames());
    EXPECT_EQ(profile.GetString("Settings", "SymbolNames"), "0");
}

TEST_F(SymbolNamesWindowTest, TheNextStartShowsNamesAsLeft) {
    profile.SetString("Settings", "SymbolNames", "1");
    velmora.reset();
    Application next(ui, profile);
    next.setChannelName(
        QStringLiteral("velmora-names-next-%1").arg(QCoreApplication::applicationPid()));
    ASSERT_TRUE(next.initInstance({}));
    EXPECT_TRUE(next.mainWindow()->symbolNames());
    EXPECT_TRUE(next.mainWindow()->action(Cmd::ViewSymbolNames)->isChecked());
}

// Clicks, zoomed or not, land in the row whose name band they hit; the cursor keys scroll by the
// taller rows.
TEST_F(SymbolNamesWindowTest, HitTestsAndScrollingFollowTheTallerRows) {
    Doc().program = *Ladder(std::vector<std::string>(120, "X000.0 ... (Y000.0)"));
    view->onUpdate();
    Frame().action(Cmd::ViewSymbolNames)->trigger();
    for (const int zoom : {100, 200, 50}) {
        SCOPED_TRACE(zoom);
        view->setZoom(zoom, QPoint(0, 0));
        Click(LowInCell(2, 3));
        EXPECT_EQ(Doc().selection.cursor, (GridPoint{2, 3}));
        Click(LowInCell(0, 0));
        EXPECT_EQ(Doc().selection.cursor, (GridPoint{0, 0}));
    }
    view->setZoom(100, QPoint(0, 0));
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Doc().selection.cursor.row, 119);
    const QRect last = view->logicalToDevice(CellArea(7, 119, view->rowPitch()));
    EXPECT_TRUE(view->viewport()->rect().contains(last)) << "the last row scrolled into view";
    for (int i = 0; i < 30; ++i) {
        Key(Qt::Key_Up);
    }
    const QRect up = view->logicalToDevice(CellArea(7, 89, view->rowPitch()));
    EXPECT_TRUE(view->viewport()->rect().contains(up)) << "up keeps the cursor in view";
}

TEST_F(SymbolNamesWindowTest, ATypedCommentShowsUnderItsElementAtOnce) {
    Show({"X000.0 ... (Y000.0)"});
    Frame().action(Cmd::ViewSymbolNames)->trigger();
    Click(LowInCell(0, 0));
    NoteData answer;
    answer.comment = Utf8ToGbk("急停");
    ui.note.Add(answer);
    Command(Qt::Key_T);
    ASSERT_EQ(GbkToUtf8(SymbolComment(*Doc().symbolComments, "X000.0")), "急停");
    QTest::qWait(20);
    const QImage painted = Painted();
    const QRect band =
        view->logicalToDevice({Grid::CellLeft(0) + 3, Grid::RowTop(0) - 41, Grid::CellLeft(0) + 67,
                               Grid::RowTop(0) - SymbolNames::RowPitch + 1});
    bool ink = false;
    for (int y = band.top(); y <= band.bottom() && !ink; ++y) {
        for (int x = band.left(); x <= band.right() && !ink; ++x) {
            // The highlight of the cursor cell covers the band: the name is light on dark.
            ink = qGray(painted.pixel(x, y)) > 128;
        }
    }
    EXPECT_TRUE(ink);
}

} // namespace
} // namespace velmora::testing
