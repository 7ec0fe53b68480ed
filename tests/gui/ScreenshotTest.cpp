// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/FakeDocument.h"
#include "gui/GuiTest.h"
#include "shell/Application.h"
#include "shell/DialogUi.h"
#include "shell/LadderDocument.h"
#include "shell/MainWindow.h"
#include "shell/ToolIcons.h"
#include "shell/dialogs/AboutDialog.h"
#include "shell/dialogs/CommentDialog.h"
#include "shell/dialogs/ElementDialog.h"
#include "shell/dialogs/FunctionDialog.h"
#include "shell/dialogs/GoToLineDialog.h"
#include "shell/dialogs/InsertRowsDialog.h"
#include "shell/dialogs/LadderInfoDialog.h"
#include "shell/dialogs/SelectRowsDialog.h"
#include "support/FakeUi.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>

namespace velmora::testing {
namespace {

class SampleDocument : public FakeDocument {
public:
    using FakeDocument::FakeDocument;
    QWidget* createView() override {
        auto* view = new QLabel;
        view->setStyleSheet(QStringLiteral("background: white"));
        return view;
    }
};

// Writes pictures of the main window when VELMORA_SCREENSHOT_DIR names a folder, for looking at
// the layout by eye; otherwise it does nothing.
TEST_F(GuiTest, ScreenshotsOfTheMainFrame) {
    const QString dir = qEnvironmentVariable("VELMORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP();
    }
    FakeUi ui;
    MemoryProfile profile;
    profile.SetString("Recent File List", "File1", "/home/user/ladders/main.plf");
    Application velmora(ui, profile);
    velmora.setChannelName(QStringLiteral("velmora-shot"));
    ASSERT_TRUE(velmora.initInstance({}));
    MainWindow& frame = *velmora.mainWindow();
    // A fixed size keeps every run's pictures the same size, so they can be compared by eye.
    frame.resize(1100, 700);
    frame.showNormal();
    // Grabbing before the window is exposed could capture an unpainted frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.panes().AppendOutputLine("Converting...");
    frame.panes().AppendOutputLine("Convert succeed!");
    // The short wait lets the queued paints of the two new output lines finish before the grab.
    QTest::qWait(100);
    frame.grab().save(dir + QStringLiteral("/frame-empty.png"));

    // The factory ignores the path it is given and always builds the white-page document. It holds
    // ui and frame by reference, so both must outlive every document it makes.
    velmora.setDocumentFactory([&ui, &frame](const QString*) {
        return std::make_unique<SampleDocument>(frame.panes(), ui);
    });
    velmora.newDocument();
    frame.panes().ShowInstructionList(
        {{"RD        X000.0", {0, 0, 0}}, {"WRT       Y000.0", {0, 7, 1}}, {"END1", {1, -1, 2}}});
    QTest::qWait(100);
    frame.grab().save(dir + QStringLiteral("/frame-document.png"));

    // The dialog is shown modelessly, so the test goes on without a modal loop. The 50 ms wait
    // gives it time to paint before its picture is saved as <name>.png in the folder.
    const auto shoot = [&dir](QDialog& dialog, const char* name) {
        dialog.show();
        QTest::qWait(50);
        dialog.grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
        dialog.close();
    };
    AboutDialog about;
    shoot(about, "about");
    ElementDialog item(ui);
    item.load({0x0500, "Y1.0"});
    shoot(item, "itemset");
    FunctionDialog func(ui);
    func.load({});
    shoot(func, "func");
    CommentDialog note(ui);
    note.load({"X000.0", ""});
    shoot(note, "note");
    InsertRowsDialog insert(ui);
    insert.load({});
    shoot(insert, "insertline");
    LadderInfoDialog info(ui);
    info.load({"V1.0", "XK714", ""});
    shoot(info, "ladinfo");
    SelectRowsDialog rows(ui);
    rows.load({3, 3});
    shoot(rows, "selmulrow");
    GoToLineDialog line(ui);
    line.load({12});
    shoot(line, "gotoline");

    // A message box under the title bar the style draws for a window of its width, as a window
    // manager that leaves the caption to the toolkit shows it.
    QTimer::singleShot(0, [&dir] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            return;
        }
        QStyleOptionTitleBar bar;
        bar.initFrom(box);
        // The picture is the box's height plus the title-bar height, with the box drawn below the
        // bar. For example, a 300×120 box under a 24-pixel bar gives a 300×144 image with the box
        // at y = 24.
        const int height = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, box);
        bar.rect = QRect(0, 0, box->width(), height);
        bar.text = box->windowTitle();
        bar.icon = appIcon();
        bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
        bar.titleBarState = Qt::WindowActive;
        bar.state |= QStyle::State_Active;
        bar.subControls = QStyle::SC_All;
        QImage picture(box->width(), box->height() + height, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        // The title uses the application's bold font for MDI title bars, so the caption looks like
        // the one the style draws itself.
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        painter.setFont(font);
        box->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, box);
        painter.drawPixmap(0, height, box->grab());
        painter.end();
        picture.save(dir + QStringLiteral("/message-box.png"));
        // Closing the box ends its modal loop, which lets the blocking MessageBox call below
        // return and the test finish.
        box->close();
    });
    DialogUi dialogs;
    // This blocks in the box's modal loop until the timer above has drawn and closed it.
    dialogs.MessageBox("打印失败!");
}

} // namespace
} // namespace velmora::testing
