// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/FakeDocument.h"
#include "gui/GuiTest.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/DialogUi.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/ToolIcons.h"
#include "support/FakeUi.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace velmora::testing {
namespace {

// The application with documents whose views are plain labels, its frame shown and active.
class DocumentWindowsTest : public GuiTest {
protected:
    // The channel name carries the process id, so two test processes running at once do not meet
    // on one channel. The factory ignores its path argument and hands back a FakeDocument bound to
    // the main window's panes. It is installed before initInstance, so any document made from then
    // on is a fake.
    void SetUp() override {
        GuiTest::SetUp();
        velmora = std::make_unique<Application>(ui, profile);
        velmora->setChannelName(
            QStringLiteral("velmora-windows-test-%1").arg(QCoreApplication::applicationPid()));
        velmora->setDocumentFactory([this](const QString*) {
            return std::make_unique<FakeDocument>(velmora->mainWindow()->panes(), ui);
        });
        ASSERT_TRUE(velmora->initInstance({}));
        // Tests read the frame's title and its active child, so SetUp waits until the frame really
        // is the active window. Otherwise activation could still be pending when a test starts.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    // Resetting here destroys the application and its windows while the fixture's fake UI, profile
    // and QApplication still exist.
    void TearDown() override { velmora.reset(); }

    MainWindow& frame() { return *velmora->mainWindow(); }

    // The icon is rendered at 16x16 and converted to ARGB32, so two icons compare pixel by pixel
    // whatever format each pixmap was made in.
    static QImage Picture(const QIcon& icon) {
        return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The Application is given references to ui and profile in SetUp. Because both are declared
    // before velmora, they are destroyed after it.
    FakeUi ui;
    MemoryProfile profile;
    std::unique_ptr<Application> velmora;
};

// The title bar a style draws for a window of this width, with every button a title bar can
// carry: the rectangle left for the caption.
QRect CaptionRoom(const QWidget& window) {
    // The width comes from the window, and the height is the style's PM_TitleBarHeight.
    // subControlRect then takes the buttons' rectangles out of that bar, and what remains is the
    // label.
    QStyleOptionTitleBar option;
    option.initFrom(&window);
    option.rect = QRect(0, 0, window.width(),
                        window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &window));
    option.text = window.windowTitle();
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    option.titleBarState = Qt::WindowActive;
    option.subControls = QStyle::SC_All;
    return window.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel,
                                          &window);
}

// The caption as such a title bar shows it: the style elides it in the middle to the room less
// a margin of 14 pixels, in the bold title-bar font.
QString ShownCaption(const QWidget& window) {
    // The font is the one set for the QMdiSubWindowTitleBar class, made bold. For example, with a
    // room of 120 pixels, the caption is elided to 106. A caption wider than that gets an ellipsis
    // in its middle and no longer equals the window title.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).elidedText(window.windowTitle(), Qt::ElideMiddle,
                                         CaptionRoom(window).width() - 14);
}

TEST_F(DocumentWindowsTest, DocumentWindowsCarryTheApplicationIcon) {
    velmora->newDocument();
    LadderWindow& child = *frame().activeLadderWindow();
    EXPECT_EQ(Picture(child.windowIcon()), Picture(appIcon()));

    // A restored window shows it at the left of its title bar: the icon's blue, not the toolkit's
    // green logo.
    child.showNormal();
    child.resize(400, 300);
    // Unlike CaptionRoom, the option takes this window's own flags, so the system-menu rectangle
    // lies where this window actually puts it.
    QStyleOptionTitleBar option;
    option.initFrom(&child);
    option.rect = QRect(0, 0, child.width(),
                        child.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &child));
    option.titleBarFlags = child.windowFlags();
    option.subControls = QStyle::SC_All;
    const QRect menuButton = child.style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                           QStyle::SC_TitleBarSysMenu, &child);
    // An invalid rectangle would mean the style gives no system-menu button, and grabbing it would
    // prove nothing.
    ASSERT_TRUE(menuButton.isValid());
    const QImage shown = child.grab(menuButton).toImage();
    // Only strongly blue pixels are counted. A pixel (40, 100, 200) counts; (60, 180, 70) fails on
    // its green and red. The check passes when more than 20 pixels of the button qualify.
    int blue = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.blue() > 150 && c.red() < 80 && c.green() < 130) {
                ++blue;
            }
        }
    }
    EXPECT_GT(blue, 20);
}

TEST_F(DocumentWindowsTest, TheFrameTitleNamesTheActiveDocumentWhateverTheWindowsState) {
    velmora->newDocument();
    velmora->newDocument();
    ASSERT_EQ(frame().windows().size(), 2u);
    // After two new documents, the second is the active one, and the title names it.
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad2]");

    // Tiling leaves the windows normal, yet the title still names the active document.
    frame().runCommand(Cmd::WindowTile);
    ASSERT_FALSE(frame().activeLadderWindow()->isMaximized());
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad2]");

    frame().mdiArea()->setActiveSubWindow(frame().windows()[0]);
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad1]");
    // Marking the ladder modified adds a star to its name in the title at once, with no change of
    // window.
    frame().windows()[0]->document().ladder().SetModifiedFlag();
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad1*]");

    frame().runCommand(Cmd::WindowCascade);
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad1*]");
    // A new window on the active document carries ":2" and keeps the star, since it shows the same
    // ladder.
    frame().runCommand(Cmd::WindowNew);
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad1:2*]");

    frame().windows()[1]->activateMaximized();
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad2]");
    frame().windows()[1]->showNormal();
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器 - [PLCLad2]");

    // The modified flag is cleared before closing, so closing all documents does not meet a
    // modified ladder.
    frame().windows()[0]->document().ladder().SetModifiedFlag(false);
    frame().closeAllDocuments();
    // Closed windows are deleted later. Posting the deferred deletes now removes them, so the
    // title is checked with no document left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shownTitle(frame()).toStdString(), "梯图编辑器");
}

TEST_F(DocumentWindowsTest, CascadedWindowsEachGetMostOfTheAreaOneStepApart) {
    for (int i = 0; i < 3; ++i) {
        velmora->newDocument();
    }
    // The middle of three windows is made active so that it is the one cascading must bring to the
    // front.
    LadderWindow* active = frame().windows()[1];
    frame().mdiArea()->setActiveSubWindow(active);
    frame().runCommand(Cmd::WindowCascade);

    const QRect area = frame().mdiArea()->viewport()->rect();
    const QList<QMdiSubWindow*> stack = frame().mdiArea()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.back(), active) << "the active window stays in front";
    EXPECT_EQ(frame().activeLadderWindow(), active);
    // For a viewport of 900x600, each window must be at least 600x400, lie inside it, and sit a
    // diagonal step of more than 10 pixels, equal in x and y, from the window behind it.
    for (int i = 0; i < stack.size(); ++i) {
        const QRect window = stack[i]->geometry();
        SCOPED_TRACE(i);
        EXPECT_FALSE(stack[i]->isMaximized());
        EXPECT_TRUE(area.contains(window)) << "out of the area";
        EXPECT_GE(window.width(), area.width() * 2 / 3);
        EXPECT_GE(window.height(), area.height() * 2 / 3);
        if (i > 0) {
            const QPoint step = window.topLeft() - stack[i - 1]->geometry().topLeft();
            EXPECT_GT(step.x(), 10);
            EXPECT_EQ(step.x(), step.y());
        }
    }
}

// Cascading many windows starts again at the top left rather than leaving the area.
TEST_F(DocumentWindowsTest, ManyCascadedWindowsStayInsideTheArea) {
    // Twelve windows at steps of more than 10 pixels, each at least half the area wide, cannot all
    // stay inside without the cascade wrapping. For example, in a 600-pixel-wide area, 300-wide
    // windows stepped 25 pixels apart would need 575 pixels.
    for (int i = 0; i < 12; ++i) {
        velmora->newDocument();
    }
    frame().runCommand(Cmd::WindowCascade);
    const QRect area = frame().mdiArea()->viewport()->rect();
    for (LadderWindow* child : frame().windows()) {
        EXPECT_TRUE(area.contains(child->geometry())) << shownTitle(*child).toStdString();
        EXPECT_GE(child->width(), area.width() / 2);
    }
}

// Runs a DialogUi call whose message box is modal and hands the box to a check before closing
// it.
void WithMessageBox(const std::function<void()>& show,
                    const std::function<void(QMessageBox&)>& check) {
    // The timer fires from the event loop the modal box runs inside show(). An ASSERT in the
    // lambda returns only from the lambda and leaves seen false, so the EXPECT after show()
    // reports a missing box. done(0) ends the box's loop so that show() returns.
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        check(*box);
        box->done(0);
    });
    show();
    EXPECT_TRUE(seen);
}

TEST_F(DocumentWindowsTest, MessageBoxesShowTheirCaptionWhole) {
    DialogUi dialogs;
    // The short texts make the narrowest boxes, where a caption is most likely to be cut.
    const std::function<void()> boxes[] = {
        [&] { dialogs.MessageBox("打印失败!"); },
        [&] { dialogs.MessageBox("Error Note!"); },
        [&] { dialogs.MessageBox("!"); },
        [&] { dialogs.AskYesNoCancel("是否保存?"); },
        [&] {
            // A write failure on "/a" goes through FileFailed's own box rather than a plain
            // message.
            dialogs.FileFailed("保存文件失败!", FileProblem{FileProblem::Action::Write, "/a", ""});
        },
    };
    for (const auto& show : boxes) {
        WithMessageBox(show, [](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle().toStdString(), "Velmora");
            // The box width is printed on failure, since a box too narrow for the title is what
            // makes ShownCaption differ from the title.
            EXPECT_EQ(ShownCaption(box).toStdString(), "Velmora") << box.width();
        });
    }
}

// The texts of the Help menu in the menu bar as it stands, one a line.
std::string HelpMenuItems(MainWindow& frame) {
    QStringList items;
    // The last action in the menu bar is taken to be the Help menu, and its menu() must not be
    // null.
    for (QAction* action : frame.menuBar()->actions().last()->menu()->actions()) {
        items.append(action->text());
    }
    return items.join(QLatin1Char('\n')).toStdString();
}

// The About item and box name the program by its own name and the version it was built as.
TEST_F(DocumentWindowsTest, AboutNamesVelmoraAndItsVersion) {
    EXPECT_EQ(HelpMenuItems(frame()), "关于Velmora(&A)...");
    // After a document opens, the frame shows its document menu bar, and the same Help item must
    // appear there too.
    velmora->newDocument();
    ASSERT_TRUE(frame().showsDocumentMenu());
    EXPECT_EQ(HelpMenuItems(frame()), "关于Velmora(&A)...");

    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(about->windowTitle().toStdString(), "关于Velmora");
        QStringList texts;
        // Only labels with text count, in the order findChildren returns them. Empty labels, such
        // as one holding an image, are skipped.
        for (const QLabel* label : about->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                texts.append(label->text());
            }
        }
        // VELMORA_VERSION is pasted in as a string literal, so the expected text is fixed when the
        // test is built.
        EXPECT_EQ(texts.join(QLatin1Char('\n')).toStdString(),
                  "Velmora " VELMORA_VERSION "\n适用于CNC梯形图编辑");
        const QList<QPushButton*> buttons = about->findChildren<QPushButton*>();
        // Exactly one button is expected. Clicking it closes the dialog and lets runCommand
        // return.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.front()->text(), QStringLiteral("确定"));
        buttons.front()->click();
    });
    frame().runCommand(Cmd::AppAbout);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace velmora::testing
