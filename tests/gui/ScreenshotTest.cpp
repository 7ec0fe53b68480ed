#include "gui/FakeDocument.h"
#include "gui/GuiTest.h"
#include "shell/Application.h"
#include "shell/LadderDocument.h"
#include "shell/MainWindow.h"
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
#include <QTest>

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
    frame.resize(1100, 700);
    frame.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.panes().AppendOutputLine("Converting...");
    frame.panes().AppendOutputLine("Convert succeed!");
    QTest::qWait(100);
    frame.grab().save(dir + QStringLiteral("/frame-empty.png"));

    velmora.setDocumentFactory([&ui, &frame](const QString*) {
        return std::make_unique<SampleDocument>(frame.panes(), ui);
    });
    velmora.newDocument();
    frame.panes().ShowInstructionList(
        {{"RD        X000.0", {0, 0, 0}}, {"WRT       Y000.0", {0, 7, 1}}, {"END1", {1, -1, 2}}});
    QTest::qWait(100);
    frame.grab().save(dir + QStringLiteral("/frame-document.png"));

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
}

} // namespace
} // namespace velmora::testing
