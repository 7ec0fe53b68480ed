// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/view/ViewFixture.h"

#include "document/LadderFile.h"
#include "document/SymbolComments.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/LadderDocument.h"
#include "shell/MainWindow.h"

#include <QTest>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {
namespace {

// Four steps up from this file's path: its folder tests/gui/view, then tests/gui, tests and the
// source root, so ExampleFile points at the copy kept in the source tree. If __FILE__ is a
// relative path the result is relative too and resolves against the working directory.
const std::filesystem::path SourceRoot =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
const std::filesystem::path ExampleFile = SourceRoot / "examples" / "spindle.plf";

// The example ladder of examples/: a spindle start with self-holding, a parallel block, a timer,
// a counter, a code conversion with its table and both program levels.
void FillExample(CVelmoraDoc& document) {
    // Each string is one row. The trailing empty string is a blank row after END2, and it counts
    // in the rowCount that the file test compares. Row indices below are positions in this list:
    // END1 sits at 15 and END2 at 19.
    document.program = *Ladder({
        "X000.0+ /X000.2 X000.3 ... (Y000.0)",
        "Y000.0",
        "X000.4 /Y000.0 /X000.2 ... (Y000.1)",
        "X001.0+ X001.1+ /R010.1 ... (R010.0)",
        "X001.2 X001.3",
        "R010.0 [TMR 0001] # ... (R010.1)",
        ". # #",
        "X002.0 [CTR 0001] # ... (R011.0)",
        "X002.1 # #",
        "X002.2 # #",
        "X002.3 # #",
        "X003.0 [COD 0001 0016 R020 R022] # # # # ... (R012.0)",
        "X003.1 # # # # #",
        "CODT 00010 00020 00030 00040 00050 00060 00070 00080",
        "CODT 00090 00100 00110 00120 00130 00140 00150 00160",
        "-- -- -- -- [END1] ...",
        "X004.0 /X004.1 ... (Y001.0)",
        "R012.0+ ... (/Y001.1)",
        "X004.2",
        "-- -- -- -- [END2] ...",
        "",
    });
    // Row comments by zero-based row. Row 14 is the second CODT row, the last of its table, and
    // rows 15 and 19 are the END1 and END2 rows. Each text is stored as GBK bytes, which is also
    // what CommentText hands back for the file test to compare.
    const std::pair<int, const char*> comments[] = {
        {0, "主轴正转 自保持"}, {2, "主轴反转"},  {3, "并联块"},      {5, "延时 T1"},
        {7, "计数 C1"},         {11, "代码转换"}, {14, "转换表"},     {15, "第一级结束"},
        {16, "冷却泵"},         {17, "报警灯"},   {19, "第二级结束"},
    };
    for (const auto& [row, text] : comments) {
        document.program.SetComment(row, Utf8ToGbk(text));
    }
    // The info fields are fixed-size buffers, so SetField is given each one's data and size. The
    // file test compares rows and comments only, not these fields.
    SetField(document.info.version.data(), document.info.version.size(), "V1.0");
    SetField(document.info.machine.data(), document.info.machine.size(), "Example lathe");
}

// The symbol comments kept beside the example, in examples/spindle.plf.MEA; X005.0 is one the
// ladder does not use.
constexpr std::pair<const char*, const char*> ExampleSymbolComments[] = {
    {"X000.0", "主轴正转按钮"}, {"X000.2", "急停"},       {"X000.3", "主轴就绪"},
    {"X000.4", "主轴反转按钮"}, {"Y000.0", "主轴正转"},   {"Y000.1", "主轴反转"},
    {"X001.0", "防护门已关"},   {"X001.1", "卡盘已夹紧"}, {"X001.2", "手动方式"},
    {"X001.3", "调整许可"},     {"R010.0", "启动许可"},   {"R010.1", "延时到"},
    {"X002.0", "计数脉冲"},     {"X002.1", "加减计数"},   {"X002.2", "计数复位"},
    {"X002.3", "计数允许"},     {"R011.0", "计数到"},     {"X003.0", "代码复位"},
    {"X003.1", "代码转换允许"}, {"R012.0", "报警"},       {"X004.0", "冷却泵开"},
    {"X004.1", "冷却液位低"},   {"Y001.0", "冷却泵"},     {"X004.2", "报警测试"},
    {"Y001.1", "报警灯"},       {"X005.0", "备用按钮"},
};

// SymbolComment yields an assignable entry for the address, so each pair fills or overwrites one
// entry. X005.0 goes in too, although no rung uses it.
void FillExampleComments(SymbolCommentTable& table) {
    for (const auto& [address, text] : ExampleSymbolComments) {
        SymbolComment(table, address) = Utf8ToGbk(text);
    }
}

class ExampleLadder : public ViewTest {};

TEST_F(ExampleLadder, Converts) {
    FillExample(*document);
    EXPECT_EQ(document->compiler.Convert(document->program), ConvertResult::Converted)
        << document->compiler.ReportLine();
    // end1Row is 16 for the END1 row at list index 15, one more than its zero-based position.
    EXPECT_EQ(document->program.end1Row, 16);
}

TEST_F(ExampleLadder, TheShippedFileHoldsTheExampleAndConverts) {
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(ExampleFile.string(), bytes)) << ExampleFile;
    // LoadLadder is given the bytes and only the file's name, not its whole path.
    ASSERT_TRUE(document->LoadLadder(bytes, ExampleFile.filename().string()));
    CVelmoraDoc expected(panes, ui);
    FillExample(expected);
    // Rows and comments are compared one row at a time with the row index in the message, so a
    // drift in the shipped file points at its row.
    ASSERT_EQ(document->program.rowCount, expected.program.rowCount);
    for (int r = 0; r < expected.program.rowCount; ++r) {
        EXPECT_EQ(document->program.Row(r), expected.program.Row(r)) << r;
        EXPECT_EQ(document->program.CommentText(r), expected.program.CommentText(r)) << r;
    }
    // The loaded program must convert just as the one built in Converts does.
    EXPECT_EQ(document->compiler.Convert(document->program), ConvertResult::Converted)
        << document->compiler.ReportLine();

    SymbolCommentTable comments;
    // The symbol comments sit in a side file whose name LadderCommentFileName derives from the
    // ladder's path. std::nullopt means the import reported no problem.
    ASSERT_EQ(ImportSymbolComments(comments, LadderCommentFileName(ExampleFile.string())),
              std::nullopt);
    SymbolCommentTable expectedComments;
    FillExampleComments(expectedComments);
    // The whole table must match entry for entry, including the unused X005.0.
    EXPECT_TRUE(comments == expectedComments);
}

// With VELMORA_EXAMPLE_OUT naming the source tree, writes examples/spindle.plf and the picture
// docs/view-example.png of the editor showing it; otherwise it does nothing.
TEST_F(ExampleLadder, WriteTheExampleAndItsPicture) {
    const QString root = qEnvironmentVariable("VELMORA_EXAMPLE_OUT");
    if (root.isEmpty()) {
        GTEST_SKIP();
    }
    FillExample(*document);
    // A fixed time is passed in place of the clock, so any time the writer records stays the same
    // from run to run.
    const std::time_t when = 1700000000;
    std::string bytes = WriteLadder(document->program, document->info, panes, when);
    // Row comment records follow the ladder bytes in the same file. The load in the test above
    // reads them back through CommentText.
    bytes += WriteRowCommentRecords(document->program, panes);
    const std::filesystem::path out = std::filesystem::path(root.toStdString());
    std::filesystem::create_directories(out / "examples");
    ASSERT_TRUE(WriteFileAtomically((out / "examples" / "spindle.plf").string(), bytes));
    FillExampleComments(*document->symbolComments);
    // An empty table goes in as WriteLadderComments' second table.
    SymbolCommentTable defaults;
    ASSERT_TRUE(
        WriteFileAtomically(LadderCommentFileName((out / "examples" / "spindle.plf").string()),
                            WriteLadderComments(*document->symbolComments, defaults)));

    MemoryProfile profile;
    // A whole application with an in-memory profile and a channel name of its own.
    Application velmora(ui, profile);
    velmora.setChannelName(QStringLiteral("velmora-example"));
    ASSERT_TRUE(velmora.initInstance({}));
    MainWindow& frame = *velmora.mainWindow();
    OutputPanes& framePanes = frame.panes();
    // Every new document the application makes is the example, with only X000.0's symbol comment
    // set.
    velmora.setDocumentFactory([&framePanes, this](const QString*) {
        auto example = std::make_unique<LadderDocument>(framePanes, ui);
        FillExample(example->ladder());
        SymbolComment(*example->ladder().symbolComments, "X000.0") = Utf8ToGbk("主轴正转按钮");
        return example;
    });
    // A fixed window size keeps the saved picture the same size on every run.
    frame.resize(1100, 1180);
    frame.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    velmora.newDocument();
    // The waits let the new window and the click be painted before the grab.
    QTest::qWait(100);
    auto* shown = frame.findChild<LadderView*>();
    ASSERT_NE(shown, nullptr);
    // Clicking cell (0, 0) puts the cursor on X000.0, and a cursor move shows that cell's symbol
    // comment in the output pane, as ViewInputTest checks.
    QTest::mouseClick(shown->viewport(), Qt::LeftButton, {},
                      shown->logicalToDevice(CellArea(0, 0)).center());
    QTest::qWait(100);
    std::filesystem::create_directories(out / "docs");
    frame.grab().save(QString::fromStdString((out / "docs" / "view-example.png").string()));
}

} // namespace
} // namespace velmora::testing
