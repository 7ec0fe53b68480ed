// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What an edit changed is on the screen before a dialog or a message box it opens covers the
// window: the real dialogs run here, and while one is up the window's backing store is compared
// with what the view paints for the ladder as it stands.

#include "gui/GuiTest.h"
#include "gui/editing/LadderWindowTest.h"
#include "gui/editing/WhenModal.h"

#include "document/CVelmoraDoc.h"
#include "editor/GridGeometry.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/DialogUi.h"
#include "shell/LadderDocument.h"
#include "shell/MainWindow.h"
#include "shell/dialogs/FieldEdit.h"
#include "shell/view/LadderView.h"
#include "support/LadderPicture.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>
#include <memory>

namespace velmora::testing {
namespace {

// Runs the real dialogs and message boxes through DialogUi and checks, while one is up, that the
// window already shows the edited rows. RowOnScreen grabs a row twice, once as the view paints it
// now and once from the screen at the same place, and compares the pixels. Show processes events
// after the update so that the first picture is on screen before any key is sent. The second test
// nests WhenModal, since the message box opens while the replace dialog is still modal.
class RepaintBeforeModalTest : public LadderWindowTest {
protected:
    // Replaces the scripted Ui so that the application shows its real dialogs.
    Ui& ApplicationUi() override { return dialogs; }

    void SetUp() override {
        LadderWindowTest::SetUp();
        // A failed assertion in the base SetUp may leave view null; it is not touched then.
        if (!HasFatalFailure()) {
            view->setResolution(100);
        }
    }

    void Show(std::initializer_list<std::string_view> rows) {
        Doc().program = *Ladder(rows);
        view->onUpdate();
        // Delivers the pending repaint so the screen matches the ladder before the test begins.
        QCoreApplication::processEvents();
    }
    void Click(int column, int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          {Grid::CellLeft(column) + Grid::CellWidth / 2, -Grid::RowTop(row) + 20});
    }

    // Whether the window shows a row as the view paints it now.
    bool RowOnScreen(int row) {
        // The row from x 0 to past the comment column, with y falling downward from its top,
        // clipped to the visible viewport.
        const QRect area = view->logicalToDevice({0, Grid::RowTop(row), Grid::CommentX + 200,
                                                  Grid::RowTop(row) - Grid::RowHeight}) &
                           view->viewport()->rect();
        const QImage painted = view->viewport()->grab(area).toImage();
        // grabWindow takes coordinates within the main window, so the area's corner is mapped into
        // it.
        const QPoint origin = view->viewport()->mapTo(&Frame(), area.topLeft());
        // The screen picture is converted to the painted one's format so that == compares pixels
        // alone.
        const QImage shown =
            Frame()
                .screen()
                ->grabWindow(Frame().winId(), origin.x(), origin.y(), area.width(), area.height())
                .toImage()
                .convertToFormat(painted.format());
        // A row wholly out of sight gives an empty grab, which counts as not shown.
        return !painted.isNull() && shown == painted;
    }

    DialogUi dialogs;
};

TEST_F(RepaintBeforeModalTest, TheLinesAndTheCursorOfACoilShowBeforeItsDialog) {
    Show({"X000.0", ""});
    Click(1, 0);
    bool seen = false;
    WhenModal<QDialog>([this, &seen](QDialog* dialog) {
        EXPECT_TRUE(RowOnScreen(0));
        seen = true;
        dialog->reject();
    });
    // Ctrl+E opens a dialog for the row; the check runs while it waits.
    QTest::keyClick(&Frame(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(seen);
    // After the dialog is rejected, the cursor has moved to the coil column of row 0.
    EXPECT_EQ(Doc().selection.cursor, (GridPoint{CoilColumn, 0}));
}

TEST_F(RepaintBeforeModalTest, ReplacedTextsShowBeforeTheReplaceAllMessage) {
    Show({". R001 R001", "R001", ""});
    bool seen = false;
    WhenModal<QDialog>([this, &seen](QDialog* replace) {
        replace->findChild<FieldEdit*>(QStringLiteral("edit1021"))->setText(QStringLiteral("R001"));
        replace->findChild<FieldEdit*>(QStringLiteral("edit1022"))->setText(QStringLiteral("R007"));
        // Registered before the click, since the message box opens during it and blocks.
        WhenModal<QMessageBox>([this, &seen](QMessageBox* box) {
            // The replacement is in the document before the message shows, and both rows must be
            // on screen.
            EXPECT_EQ(Doc().program.Row(0)[1].OperandText(), "R007");
            EXPECT_TRUE(RowOnScreen(0));
            EXPECT_TRUE(RowOnScreen(1));
            seen = true;
            box->accept();
        });
        replace->findChild<QPushButton*>(QStringLiteral("button5"))->click();
        replace->reject();
    });
    QTest::keyClick(&Frame(), Qt::Key_H, Qt::ControlModifier);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace velmora::testing
