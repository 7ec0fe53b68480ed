// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/editing/EditingWindowTest.h"

#include "shell/CommandTable.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QStatusBar>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Checks the File menu's picture export against a ladder of sixty identical rows, writing into a
// fresh temporary folder. Export queues the path as the scripted file dialog's next answer and
// then triggers the command, so one call may write several files whose names derive from the one
// given. The first test covers the command's state and text, the dialog's filter, the numbered PNG
// pages, the status message and export of a row selection; the second covers the two failure
// messages.
class ExportPictureCommandTest : public EditingWindowTest {
protected:
    void SetUp() override {
        EditingWindowTest::SetUp();
        // Stops here if the temporary folder could not be made, before any path is taken from it.
        ASSERT_TRUE(folder.isValid());
        // Sixty rows are enough for the whole ladder to run to three pages.
        Doc().program = *Ladder(std::vector<std::string>(60, "X000.0 ... (Y000.0)"));
        view->onUpdate();
    }
    // Runs 导出图片 from the File menu with the file dialog answering name.
    QString Export(const QString& name) {
        const QString path = folder.filePath(name);
        ui.fileAnswers.push_back(QFile::encodeName(path).toStdString());
        Frame().action(Cmd::ExportPicture)->trigger();
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(ExportPictureCommandTest, WritesThePagesOfTheWholeLadderOrOfTheRowsSelected) {
    QAction* command = Frame().action(Cmd::ExportPicture);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());
    EXPECT_EQ(command->text(), QStringLiteral("导出图片(&G)..."));

    // The zoom is doubled first, yet every page below keeps the same pixel size.
    view->setZoom(200, QPoint(0, 0));
    Export(QStringLiteral("all.png"));
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests.back().save);
    EXPECT_EQ(ui.fileRequests.back().filter,
              "PDF 文件 (*.pdf)|*.pdf|SVG 图片 (*.svg)|*.svg|PNG 图片 (*.png)|*.png||");
    for (const char* page : {"all-001.png", "all-002.png", "all-003.png"}) {
        EXPECT_EQ(QImage(folder.filePath(QString::fromLatin1(page))).size(), QSize(1245, 1665))
            << page << ": the printed page at 150 dpi, whatever the zoom";
    }
    // The message gives the page count and the path as answered, not the numbered names.
    EXPECT_EQ(Frame().statusBar()->currentMessage(),
              QStringLiteral("已导出 3 页：") + folder.filePath(QStringLiteral("all.png")));

    // Rows 11 to 40 selected: two pages. A cursor alone is no selection of rows.
    Click(CellCentre(2, 1));
    Export(QStringLiteral("cursor.pdf"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("cursor.pdf"))));
    // Set in the document directly: rows 10 to 39 counted from zero, thirty rows, which export as
    // exactly two numbered pages.
    Doc().selection.anchor = {0, 10};
    Doc().selection.cursor = {0, 39};
    Export(QStringLiteral("rows.png"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("rows-002.png"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("rows-003.png"))));
    // rfind at position 0 matches only a prefix, so no recorded call may begin with MessageBox.
    for (const std::string& call : ui.calls) {
        EXPECT_EQ(call.rfind("MessageBox", 0), std::string::npos) << call;
    }
}

TEST_F(ExportPictureCommandTest, AnUnknownKindOrAFailedWriteIsReported) {
    Export(QStringLiteral("ladder.jpg"));
    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.back(), "MessageBox: 导出图片失败!\n文件名须以 .pdf、.svg 或 .png 结尾。");
    // The subfolder does not exist, so the write itself fails and only the short message appears.
    Export(QStringLiteral("missing/ladder.pdf"));
    EXPECT_EQ(ui.calls.back(), "MessageBox: 导出图片失败!");
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("ladder.jpg"))));
}

} // namespace
} // namespace velmora::testing
