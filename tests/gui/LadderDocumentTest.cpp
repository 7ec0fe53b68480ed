// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LadderDocument.h"
#include "compiler/LadderCompiler.h"
#include "document/CVelmoraDoc.h"
#include "document/LadderFile.h"
#include "gui/GuiTest.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/PaneTextEdit.h"
#include "shell/bars/OutputDock.h"
#include "shell/view/LadderView.h"
#include "support/FakeUi.h"
#include "support/LadderPicture.h"
#include "support/TempFolder.h"
#include "tools/LargeLadder.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>

namespace velmora::testing {
namespace {

// Drives the real application with ladder documents through a scripted FakeUi and a temporary
// folder: creating, opening, converting with F7, saving, closing, and the panes and view that
// follow the ladder in front. Tests write ladders from text pictures with WriteLadder, open them
// with openDocumentFile, then check the active CVelmoraDoc, the output and instruction-list panes,
// the window titles and the calls the FakeUi recorded. Closing a document defers its deletion, so
// tests that reopen a file or count documents afterwards flush DeferredDelete events first. NoEnds
// is the compiler's report line for a ladder that lacks its END1 and END2 rows.
constexpr const char* NoEnds = "梯图第0001行  错误代号 1005 功能指令END1或END2未正确使用";

// The real application with ladder documents, driven through a scripted Ui.
class LadderDocumentTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        velmora = std::make_unique<Application>(ui, profile);
        // The process id keeps the channel name distinct between test processes that run at the
        // same time.
        velmora->setChannelName(
            QStringLiteral("velmora-doc-test-%1").arg(QCoreApplication::applicationPid()));
        velmora->setDocumentFactory(ladderDocumentFactory(*velmora, ui));
        ASSERT_TRUE(velmora->initInstance({}));
        // Window shortcuts such as Ctrl+N, Ctrl+S and F7 fire only in the active window, so the
        // key clicks the tests send depend on this wait.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    }
    // Destroying the application closes its windows before the folder, ui and profile go.
    void TearDown() override { velmora.reset(); }

    MainWindow& frame() { return *velmora->mainWindow(); }
    // Dereferences the active ladder window without a check, so it is only valid while a ladder
    // window is in front.
    CVelmoraDoc& Active() { return frame().activeLadderWindow()->document().ladder(); }
    // The output pane's stored text keeps CRLF line ends; the pane's text edit shows LF, as the
    // checks on both in the tests show.
    const std::string& Output() { return frame().panes().Output().text; }

    // A ladder file in the test's folder.
    QString LadderFile(const char* name, std::unique_ptr<LadderProgram> ladder) {
        LadderInfo info;
        OutputPanes scratch;
        PutFile(folder.File(name), WriteLadder(*ladder, info, scratch));
        return QString::fromStdString(folder.File(name));
    }

    static std::unique_ptr<LadderProgram> Convertible() {
        // Two contacts driving Y000.0, with END1 and END2 rows, which converts without error.
        return Ladder({"X000.0 /X000.1 ... (Y000.0)", ". . . . [END1] ...", ". . . . [END2] ..."});
    }

    TempFolder folder;
    FakeUi ui;
    MemoryProfile profile;
    std::unique_ptr<Application> velmora;
};

TEST_F(LadderDocumentTest, ANewLadderOpensMaximizedUnderMenu129) {
    // Ctrl+N on the frame creates the first untitled ladder, PLCLad1.
    QTest::keyClick(&frame(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_NE(frame().activeLadderWindow(), nullptr);
    EXPECT_TRUE(frame().showsDocumentMenu());
    EXPECT_TRUE(frame().activeLadderWindow()->isMaximized());
    EXPECT_EQ(shownTitle(*frame().activeLadderWindow()), QStringLiteral("PLCLad1"));
    // A new ladder starts with one row.
    EXPECT_EQ(Active().program.rowCount, 1);
    // Each document command is enabled as soon as a ladder is in front, even before any
    // conversion.
    for (int id : {Cmd::SaveBinaryFile, Cmd::SaveLadderFile, Cmd::EditLadderInfo,
                   Cmd::SaveInstructionList, Cmd::OldLadderFile, Cmd::ExportComments,
                   Cmd::ImportComments, Cmd::FileSave, Cmd::FileSaveAs, Cmd::FileClose}) {
        EXPECT_TRUE(frame().action(id)->isEnabled()) << id;
    }
}

TEST_F(LadderDocumentTest, F7OnANewLadderReportsTheMissingEnds) {
    velmora->newDocument();
    QTest::keyClick(&frame(), Qt::Key_F7);
    // The stored output uses CRLF, while the edit below shows the same lines with LF.
    EXPECT_EQ(Output(), std::string("Converting...\r\n") + NoEnds + "\r\n");
    EXPECT_EQ(frame().outputEdit()->toPlainText(),
              QStringLiteral("Converting...\n") + QString::fromUtf8(NoEnds) + QStringLiteral("\n"));
    EXPECT_FALSE(Active().IsConverted());
    // A failed conversion does not show the instruction-list pane.
    EXPECT_FALSE(frame().panes().InstructionList().visible);
}

TEST_F(LadderDocumentTest, AFailedConversionKeepsTheEarlierListing) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("ok.plf", Convertible())));
    QTest::keyClick(&frame(), Qt::Key_F7);
    EXPECT_EQ(Output(), "Converting...\r\nConvert succeed!\r\n");
    EXPECT_TRUE(Active().IsConverted());
    ASSERT_TRUE(frame().panes().InstructionList().visible);
    const QString listing = frame().instructionEdit()->toPlainText();
    // Listing lines start with a four-digit step number, then the operation and the address.
    EXPECT_TRUE(listing.startsWith(QStringLiteral("0000  RD        X000.0")))
        << listing.toStdString();

    // Removes the third row, the END2 row. The remaining END1 row is the second row, reported as
    // 0002.
    Active().program.DeleteRows(2, 1);
    QTest::keyClick(&frame(), Qt::Key_F7);
    EXPECT_EQ(Output(),
              "Converting...\r\n梯图第0002行  错误代号 1005 功能指令END1或END2未正确使用\r\n");
    EXPECT_FALSE(Active().IsConverted());
    // The failed conversion leaves the last successful listing in the pane.
    EXPECT_EQ(frame().instructionEdit()->toPlainText(), listing);
}

TEST_F(LadderDocumentTest, CodeFilesAndInstructionListsOpenAsNewLaddersConvertedOnce) {
    LadderCompiler compiler;
    auto original = Convertible();
    // Converting a ladder gives both the binary code and its instruction text, written below as
    // the two files to open.
    ASSERT_EQ(compiler.Convert(*original), ConvertResult::Converted);
    const std::string code = compiler.BinaryCode();
    PutFile(folder.File("Ladbin.dat"), code);
    PutFile(folder.File("program.txt"), compiler.InstructionText());

    struct Case {
        const char* file;
        const char* title;
    };
    // The star marks a ladder not saved yet.
    for (const Case& c : {Case{"Ladbin.dat", "PLCLad1 (反编译自 Ladbin.dat)*"},
                          Case{"program.txt", "PLCLad2 (反编译自 program.txt)*"}}) {
        // Both files open as new untitled ladders numbered in sequence: marked modified, converted
        // once, and reporting that the converted code matches the file's code.
        ASSERT_NE(velmora->openDocumentFile(QString::fromStdString(folder.File(c.file))), nullptr)
            << c.file;
        EXPECT_EQ(shownTitle(*frame().activeLadderWindow()), QString::fromUtf8(c.title));
        EXPECT_EQ(Active().PathName(), "") << "an untitled ladder";
        EXPECT_TRUE(Active().IsModified());
        EXPECT_TRUE(Active().IsConverted());
        EXPECT_EQ(Output(), std::string("Converting...\r\nConvert succeed!\r\n") + c.file +
                                ": 转换所得代码与原代码完全相同.\r\n");
        // Converting the rebuilt ladder gives the same bytes as the file it came from.
        EXPECT_EQ(Active().compiler.BinaryCode(), code);
        EXPECT_TRUE(frame().panes().InstructionList().visible);
    }
    EXPECT_EQ(frame().documents().size(), 2u);

    // RD.STK cannot be placed in a ladder, so the open fails with a message box and adds no
    // document.
    PutFile(folder.File("bad.txt"), "RD.STK X000.0\r\nWRT Y000.0\r\n");
    EXPECT_EQ(velmora->openDocumentFile(QString::fromStdString(folder.File("bad.txt"))), nullptr);
    EXPECT_EQ(ui.calls.back(),
              "MessageBox: 无法反编译 bad.txt: line 1: RD.STK has no place in a ladder");
    EXPECT_EQ(frame().documents().size(), 2u);
}

TEST_F(LadderDocumentTest, OpeningTheSameFileTwiceActivatesIt) {
    const QString a = LadderFile("a.plf", Convertible());
    const QString b = LadderFile("b.plf", Convertible());
    LadderDocument* first = velmora->openDocumentFile(a);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(velmora->openDocumentFile(b), nullptr);
    // Opening a path that is already open returns the existing document and brings it to the front
    // instead of adding a window.
    EXPECT_EQ(velmora->openDocumentFile(a), first);
    EXPECT_EQ(frame().documents().size(), 2u);
    EXPECT_EQ(&frame().activeLadderWindow()->document(), first);
    EXPECT_TRUE(frame().activeLadderWindow()->isMaximized());
}

TEST_F(LadderDocumentTest, ASavedLadderOpensAgainAsItWas) {
    velmora->newDocument();
    // The program is replaced directly, without an edit, so the modified flag is set by hand.
    Active().program = *Convertible();
    Active().program.SetComment(0, "start");
    Active().SetModifiedFlag();
    // An untitled ladder asks for a file name on save, and the save also takes a ladder-info
    // answer. Its second field is the machine checked after reopening.
    ui.fileAnswers.push_back(folder.File("round.plf"));
    ui.ladInfo.Add(LadInfoData{"V1", "lathe", "lee"});
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shownTitle(*frame().activeLadderWindow()), QStringLiteral("round.plf"));
    EXPECT_FALSE(Active().IsModified());
    // A copy is taken, since the active document is destroyed by the close below.
    const std::unique_ptr<LadderProgram> saved = std::make_unique<LadderProgram>(Active().program);

    frame().runCommand(Cmd::FileClose);
    // Closing deletes the window later, so posted deletions are flushed before the document list
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame().documents().empty());
    // Closing the last ladder also empties the output pane.
    EXPECT_EQ(Output(), "") << "closing empties the panes";

    ASSERT_TRUE(velmora->openDocumentFile(QString::fromStdString(folder.File("round.plf"))));
    const CVelmoraDoc& again = Active();
    ASSERT_EQ(again.program.rowCount, saved->rowCount);
    for (int r = 0; r < saved->rowCount; ++r) {
        EXPECT_EQ(again.program.Row(r), saved->Row(r)) << r;
    }
    EXPECT_EQ(again.program.CommentText(0), "start");
    EXPECT_EQ(again.program.lastStep, saved->lastStep);
    // The info fields have a fixed size; FieldText reads the text stored in one.
    EXPECT_EQ(FieldText(again.info.machine.data(), again.info.machine.size()), "lathe");
    // A saved file becomes the first entry of the recent files.
    EXPECT_EQ(velmora->recentFiles().Entries().front(), folder.File("round.plf"));
}

TEST_F(LadderDocumentTest, ASymbolCommentIsThereAfterSaveCloseAndReopen) {
    const QString path = LadderFile("spindle.plf", Convertible());
    ASSERT_TRUE(velmora->openDocumentFile(path));
    // The cursor is put on the X000.0 contact, and command states are refreshed so the comment
    // command applies to that cell.
    Active().selection.cursor = {0, 0};
    frame().updateCommandStates();
    // The comment dialog's answer is given in GBK, the encoding the document keeps comments in.
    ui.note.Add(NoteData{"", Utf8ToGbk("急停")});
    frame().runCommand(Cmd::EditComment);
    ASSERT_TRUE(Active().IsModified());
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Active().IsModified());

    frame().runCommand(Cmd::FileClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frame().documents().empty());

    ASSERT_TRUE(velmora->openDocumentFile(path));
    // Turned on only for this lookup and reset after it.
    Active().lookupByText = true;
    EXPECT_EQ(Active().SymbolComment("X000.0"), Utf8ToGbk("急停"));
    Active().lookupByText = false;
}

TEST_F(LadderDocumentTest, ClosingAfterAnImportAsksToSave) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("a.plf", Convertible())));
    PutFile(folder.File("in.txt"), "X0001 signal\r\n");
    ui.fileAnswers.push_back(folder.File("in.txt"));
    // Importing comments from in.txt marks the ladder modified.
    frame().runCommand(Cmd::ImportComments);
    EXPECT_TRUE(Active().IsModified());

    // Cancel at the save question keeps the document open.
    ui.Script(Ui::Answer::Cancel);
    frame().runCommand(Cmd::FileClose);
    EXPECT_EQ(ui.calls.back(), "Ask: 将改动保存到 " + folder.File("a.plf") + "？");
    EXPECT_EQ(frame().documents().size(), 1u);
}

TEST_F(LadderDocumentTest, ALadderThatFailedToLoadIsSavedOnlyUnderANewName) {
    // The file is 202 bytes, two leading bytes and 200 zeros, and cannot be read as a ladder.
    PutFile(folder.File("bad.plf"), std::string("\x28\x0A", 2) + std::string(200, '\0'));
    // A ladder that fails to load still opens, empty and under its file's name, after a message
    // box.
    ASSERT_TRUE(velmora->openDocumentFile(QString::fromStdString(folder.File("bad.plf"))));
    EXPECT_EQ(ui.calls.back(), "MessageBox: 无法打开梯形图文件!");
    EXPECT_EQ(shownTitle(*frame().activeLadderWindow()), QStringLiteral("bad.plf"));
    EXPECT_EQ(Active().program.rowCount, 0);

    // Save asks for a new name instead of writing over the unreadable file, whose size stays at
    // 202 bytes.
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(ui.fileRequests.size(), 1u) << "Save asks for a name";
    EXPECT_EQ(FileBytes(folder.File("bad.plf"))->size(), 202u);
}

TEST_F(LadderDocumentTest, DocumentCommandsReachTheLadder) {
    velmora->newDocument();
    // A new ladder has no END1 and END2: the command converts it first and writes nothing.
    frame().runCommand(Cmd::SaveBinaryFile);
    EXPECT_TRUE(ui.fileRequests.empty());
    EXPECT_EQ(Output(), std::string("Converting...\r\n") + NoEnds + "\r\n");
    ui.ladInfo.Add(LadInfoData{"V7", "", ""});
    // The ladder-info command stores the dialog's first field as the version.
    frame().runCommand(Cmd::EditLadderInfo);
    EXPECT_EQ(FieldText(Active().info.version.data(), Active().info.version.size()), "V7");
    ui.fileAnswers.push_back(folder.File("c.txt"));
    frame().runCommand(Cmd::ExportComments);
    // A ladder with no comments exports only the header and end lines.
    EXPECT_EQ(FileBytes(folder.File("c.txt")), "%\r\nend\r\n");
    // The export asked for its file name with a save dialog.
    EXPECT_TRUE(ui.fileRequests.back().save);
}

TEST_F(LadderDocumentTest, ExitAsksForEachModifiedLadder) {
    velmora->newDocument();
    Active().SetModifiedFlag();
    // close() returns false when the save question is cancelled and true when the answer is No,
    // which discards the changes.
    ui.Script(Ui::Answer::Cancel);
    EXPECT_FALSE(frame().close());
    EXPECT_EQ(ui.calls.back(), "Ask: 将改动保存到 PLCLad1？");
    ui.Script(Ui::Answer::No);
    EXPECT_TRUE(frame().close());
}

// The number of the first line of a pane that contains the text; -1 when none does.
int LineWith(const PaneTextEdit& edit, const QString& text) {
    // Block numbers start at zero, and the first matching line wins.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(text)) {
            return block.blockNumber();
        }
    }
    return -1;
}

void DoubleClickLine(PaneTextEdit& edit, int line) {
    // The cursor is put at the start of the line and scrolled into view, then the double-click
    // lands on the centre of the cursor's rectangle, which lies on that line.
    QTextCursor at(edit.document()->findBlockByNumber(line));
    edit.setTextCursor(at);
    edit.ensureCursorVisible();
    QTest::mouseDClick(edit.viewport(), Qt::LeftButton, {}, edit.cursorRect(at).center());
}

// The listing leads into the ladder it came from, also after another ladder was in front.
TEST_F(LadderDocumentTest, DoubleClickingAListedLineLeadsToItsCell) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("three.plf", Ladder({
                                                                      "X000.0 ... (Y000.0)",
                                                                      "X000.1 ... (Y000.1)",
                                                                      "X000.2 /X000.3 ... (Y000.2)",
                                                                      ". . . . [END1] ...",
                                                                      ". . . . [END2] ...",
                                                                  }))));
    // The ladder whose listing the pane will show, kept to return to after another ladder comes in
    // front.
    LadderDocument* listed = &frame().activeLadderWindow()->document();
    QTest::keyClick(&frame(), Qt::Key_F7);
    ASSERT_TRUE(Active().IsConverted());
    PaneTextEdit& edit = *frame().instructionEdit();
    const int line = LineWith(edit, QStringLiteral("X000.3"));
    ASSERT_GE(line, 0) << edit.toPlainText().toStdString();
    // X000.3 is the normally closed contact at column 1 of row index 2, listed as step 0007.
    EXPECT_EQ(edit.document()->findBlockByNumber(line).text(),
              QStringLiteral("0007  AND.NOT   X000.3"));

    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("other.plf", Convertible())));
    ASSERT_NE(&frame().activeLadderWindow()->document(), listed);
    // Double-clicking a listed line brings its own ladder to the front and puts the cursor on the
    // cell, here column 1 and row 2.
    frame().activateDocument(*listed);
    DoubleClickLine(edit, line);
    ASSERT_EQ(&frame().activeLadderWindow()->document(), listed);
    EXPECT_EQ(Active().selection.cursor, (GridPoint{1, 2}));
    EXPECT_EQ(Active().selection.anchor, (GridPoint{1, 2}));
    // Keyboard focus moves to the ladder view, so editing can continue from the cell.
    EXPECT_TRUE(frame().activeLadderWindow()->widget()->hasFocus());

    // The listing's trailing line leads nowhere and leaves the cursor where it is.
    DoubleClickLine(edit, edit.document()->blockCount() - 1);
    EXPECT_EQ(Active().selection.cursor, (GridPoint{1, 2}));
}

TEST_F(LadderDocumentTest, DoubleClickingAConversionErrorLeadsToItsRow) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("open.plf", Ladder({
                                                                     "X000.0 ... (Y000.0)",
                                                                     "X000.1 . ... (Y000.1)",
                                                                     ". . . . [END1] ...",
                                                                     ". . . . [END2] ...",
                                                                 }))));
    QTest::keyClick(&frame(), Qt::Key_F7);
    ASSERT_FALSE(Active().IsConverted());
    PaneTextEdit& edit = *frame().outputEdit();
    const int line = LineWith(edit, QStringLiteral("梯图第0002行"));
    ASSERT_EQ(line, 1) << Output();
    QWidget* view = frame().activeLadderWindow()->widget();
    // F7 has already moved the cursor to the error's row, so the cursor is moved away before
    // double-clicking.
    ASSERT_EQ(Active().selection.cursor.row, 1) << "F7 led to the error";
    // Away from it without a cursor key, which would show the cell's comment in the pane.
    Active().selection.anchor = Active().selection.cursor = {0, 0};

    DoubleClickLine(edit, 0); // "Converting..." names no row
    EXPECT_EQ(Active().selection.cursor.row, 0);
    // The row in the error line, 0002, becomes cursor row 1.
    DoubleClickLine(edit, line);
    EXPECT_EQ(Active().selection.cursor.row, 1);
    EXPECT_TRUE(view->hasFocus());
    EXPECT_EQ(LineWith(edit, QStringLiteral("梯图第0002行")), line) << "the line stays in the pane";
}

// F7 leads to the error as the error line would: the cursor on the cell the compiler names (the
// row's first where it names none), the view focused, the error line left in the pane; an error
// that names no row leaves the cursor where it was.
TEST_F(LadderDocumentTest, AFailedConversionPutsTheCursorOnItsError) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::optional<GridPoint> to;
    };
    // A gap names only its row, so the cursor goes to that row's first cell, {0, 1}. The misplaced
    // box names its cell, {4, 1}. An empty ladder names no position, so the cursor stays where it
    // was.
    const Case cases[] = {
        {"a gap in a wire names its row",
         {"X000.0 ... (Y000.0)", "X000.1 . ... (Y000.1)", ". . . . [END1] ...",
          ". . . . [END2] ..."},
         GridPoint{0, 1}},
        {"a misplaced box names its cell",
         {"X000.0 ... (Y000.0)", ". . . . [COME] ...", ". . . . [END1] ...", ". . . . [END2] ..."},
         GridPoint{4, 1}},
        {"a ladder without rows names none", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses the same file name; the close at the end of the loop is needed because
        // opening an open path would only activate the earlier document.
        ASSERT_TRUE(velmora->openDocumentFile(LadderFile("error.plf", Ladder(c.rows))));
        QWidget* view = frame().activeLadderWindow()->widget();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Right); // the cursor on the first cell, if there is one
        const EditorSelection before = Active().selection;

        QTest::keyClick(view, Qt::Key_F7);
        ASSERT_FALSE(Active().IsConverted());
        // Each case fails with an error, even the one that names no position.
        ASSERT_TRUE(Active().compiler.LastError());
        EXPECT_EQ(Active().selection.cursor, c.to.value_or(before.cursor));
        EXPECT_EQ(Active().selection.anchor, c.to.value_or(before.anchor));
        EXPECT_TRUE(view->hasFocus());
        const std::string line = Active().compiler.ReportLine();
        EXPECT_EQ(Output(), "Converting...\r\n" + line + "\r\n");
        EXPECT_EQ(frame().outputEdit()->toPlainText(), QStringLiteral("Converting...\n") +
                                                           QString::fromStdString(line) +
                                                           QStringLiteral("\n"));
        frame().runCommand(Cmd::FileClose);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An error far down the largest ladder comes into the maximized window, whatever its zoom, from
// the top of the ladder as from just above the error, where a page would still reach it.
TEST_F(LadderDocumentTest, AnErrorFarDownALargeLadderIsScrolledIntoTheWindow) {
    std::unique_ptr<LadderProgram> ladder = GenerateLargeLadder();
    // A gap in a wire late in the ladder.
    GridPoint gap{-1, -1};
    // From row 2300 on, finds the first Line cell with a non-empty cell to its left and a Line to
    // its right, and empties it, leaving a gap the compiler reports on that row. The loops stop at
    // the first gap found.
    for (int r = 2300; r < ladder->rowCount && gap.row < 0; ++r) {
        LadderRow& row = ladder->Row(r);
        for (int c = 1; c + 1 < CoilColumn && gap.row < 0; ++c) {
            if (row[c].code == Element::Line && row[c - 1].code != Element::Empty &&
                row[c + 1].code == Element::Line) {
                row[c].code = Element::Empty;
                gap = {c, r};
            }
        }
    }
    ASSERT_GE(gap.row, 0);
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("large.plf", std::move(ladder))));
    auto* view = qobject_cast<LadderView*>(frame().activeLadderWindow()->widget());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(frame().activeLadderWindow()->isMaximized());
    view->setFocus();

    struct Case {
        int zoomIns;
        bool fromTheTop;
    };
    // Each zoom is tried from the top of the ladder and from just past the error's row.
    for (const Case c : {Case{0, true}, Case{0, false}, Case{4, true}, Case{4, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.zoomIns << " zoom steps in, from the top " << c.fromTheTop);
        // Ctrl+0 returns to actual size before the zoom steps, so each case starts from the same
        // zoom.
        QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
        for (int i = 0; i < c.zoomIns; ++i) {
            QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
        }
        // Scrolled right as far as it goes, and down to the top or to the error's row just
        // below the window's bottom edge.
        view->scrollToPosition(
            {10000, c.fromTheTop ? 0 : Grid::RowTop(gap.row) + view->windowSize().height + 5});
        QTest::keyClick(view, Qt::Key_F7);
        const std::optional<Diagnostic> error = Active().compiler.LastError();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->row, gap.row);
        const GridPoint cursor = Active().selection.cursor;
        EXPECT_EQ(cursor.row, error->row);
        // The cell's ladder coordinates are turned into viewport pixels. The whole cell, not just
        // part of it, must lie inside the viewport.
        const QRect cell = view->logicalToDevice(CellArea(cursor.column, cursor.row));
        EXPECT_TRUE(view->viewport()->rect().contains(cell))
            << "cell " << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height()
            << " in a window of " << view->viewport()->width() << "x" << view->viewport()->height()
            << " at " << view->zoom() << "%";
    }
    // Four zoom steps in from 100% end at 200%.
    EXPECT_EQ(view->zoom(), 200);
}

// The zoom commands in the View menu and on their keys, their limits, and the status bar's
// figure, which is there while a ladder window is.
TEST_F(LadderDocumentTest, TheViewMenuZoomsTheLadderAndTheStatusBarShowsTheZoom) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("zoom.plf", Convertible())));
    auto* view = qobject_cast<LadderView*>(frame().activeLadderWindow()->widget());
    ASSERT_NE(view, nullptr);
    // The zoom figure is the status bar's label named "zoom".
    const auto* shown = frame().statusBar()->findChild<QLabel*>(QStringLiteral("zoom"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), QStringLiteral("100%"));

    QMenu* menu = nullptr;
    for (QAction* title : frame().menuBar()->actions()) {
        // The View menu is found by its Chinese title.
        if (title->text() == QStringLiteral("查看(&V)")) {
            menu = title->menu();
        }
    }
    ASSERT_NE(menu, nullptr);
    QStringList items;
    for (const QAction* item : menu->actions()) {
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    // The zoom entries, then the language submenu last.
    EXPECT_EQ(items.mid(items.size() - 7),
              (QStringList{"-", "放大(&Z)\tCtrl++", "缩小(&M)\tCtrl+-", "实际大小(&A)\tCtrl+0",
                           "适合宽度(&W)", "-", "语言(&L)"}));

    struct Key {
        Qt::Key key;
        int zoom;
    };
    // Ctrl++ and Ctrl+= both zoom in: 100, 125, 150. Ctrl+- steps back 125, 100, then 90, a
    // smaller step below 100%. Ctrl+0 returns to 100.
    for (const Key k : {Key{Qt::Key_Plus, 125}, Key{Qt::Key_Equal, 150}, Key{Qt::Key_Minus, 125},
                        Key{Qt::Key_Minus, 100}, Key{Qt::Key_Minus, 90}, Key{Qt::Key_0, 100}}) {
        QTest::keyClick(view, k.key, Qt::ControlModifier);
        EXPECT_EQ(view->zoom(), k.zoom) << QKeySequence(k.key).toString().toStdString();
        EXPECT_EQ(shown->text(), QStringLiteral("%1%").arg(k.zoom));
    }

    // Twelve steps in reach the maximum; there zoom in is disabled and zoom out stays enabled.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    }
    EXPECT_EQ(view->zoom(), LadderView::MaxZoom);
    EXPECT_FALSE(frame().action(Cmd::ZoomIn)->isEnabled());
    EXPECT_TRUE(frame().action(Cmd::ZoomOut)->isEnabled());
    // Twelve steps out reach the minimum, with the enabled states reversed.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(view->zoom(), LadderView::MinZoom);
    EXPECT_TRUE(frame().action(Cmd::ZoomIn)->isEnabled());
    EXPECT_FALSE(frame().action(Cmd::ZoomOut)->isEnabled());

    // Fit-to-width gives the view's own fitting zoom, larger than the minimum for this narrow
    // ladder.
    frame().action(Cmd::ZoomFitWidth)->trigger();
    EXPECT_EQ(view->zoom(), view->fitWidthZoom());
    EXPECT_GT(view->zoom(), LadderView::MinZoom);
    EXPECT_EQ(shown->text(), QStringLiteral("%1%").arg(view->zoom()));

    frame().runCommand(Cmd::FileClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without a ladder window, the zoom figure is hidden and zoom commands are disabled.
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(frame().action(Cmd::ZoomIn)->isEnabled());
}

// The last zoom chosen is the profile's; new windows and the next start open at it.
TEST_F(LadderDocumentTest, TheZoomIsKeptForNewWindowsAndTheNextStart) {
    const QString file = LadderFile("kept.plf", Convertible());
    ASSERT_TRUE(velmora->openDocumentFile(file));
    QWidget* first = frame().activeLadderWindow()->widget();
    QTest::keyClick(first, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(first, Qt::Key_Equal, Qt::ControlModifier);
    // The zoom is stored as soon as it changes: two steps from 100 give "150".
    EXPECT_EQ(profile.GetString("Settings", "Zoom"), "150");
    // A second window on the same ladder opens at the stored zoom.
    frame().runCommand(Cmd::WindowNew);
    EXPECT_EQ(qobject_cast<LadderView*>(frame().activeLadderWindow()->widget())->zoom(), 150);

    struct Case {
        const char* stored;
        int zoom;
    };
    // With nothing new stored, the next start keeps 150. A stored "90" gives 90, an out-of-range
    // "900" gives 200, and an unreadable "big" gives 100.
    for (const Case c : {Case{nullptr, 150}, Case{"90", 90}, Case{"900", 200}, Case{"big", 100}}) {
        SCOPED_TRACE(c.stored ? c.stored : "as left");
        if (c.stored) {
            profile.SetString("Settings", "Zoom", c.stored);
        }
        velmora.reset();
        velmora = std::make_unique<Application>(ui, profile);
        // An empty channel name is given to the rebuilt application.
        velmora->setChannelName(QString());
        velmora->setDocumentFactory(ladderDocumentFactory(*velmora, ui));
        // The file opens before the main window is first shown, as from the desktop.
        ASSERT_TRUE(velmora->initInstance({QStringLiteral("/dde"), file}));
        ASSERT_NE(frame().activeLadderWindow(), nullptr);
        const auto* view = qobject_cast<LadderView*>(frame().activeLadderWindow()->widget());
        EXPECT_EQ(view->zoom(), c.zoom);
        // Whatever the zoom, the ladder opens at its top.
        EXPECT_EQ(view->verticalScrollBar()->value(), 0) << "the ladder opens at its top";
    }
}

TEST_F(LadderDocumentTest, TheListingTitleNamesItsLadderAndSaysWhenItIsStale) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("spindle.plf", Convertible())));
    EXPECT_EQ(frame().instructionDock()->windowTitle(), QStringLiteral("指令表输出窗口"));
    QTest::keyClick(&frame(), Qt::Key_F7);
    // After a conversion the title names the ladder the listing belongs to.
    EXPECT_EQ(frame().instructionDock()->windowTitle(),
              QStringLiteral("指令表输出窗口 — spindle.plf"));

    // Any change marks the listing stale in its title; the next F7 clears the mark.
    Active().LadderChanged(); // what every edit does
    EXPECT_EQ(frame().instructionDock()->windowTitle(),
              QStringLiteral("指令表输出窗口 — spindle.plf (已过期)"));

    QTest::keyClick(&frame(), Qt::Key_F7);
    EXPECT_EQ(frame().instructionDock()->windowTitle(),
              QStringLiteral("指令表输出窗口 — spindle.plf"));

    ui.Script(Ui::Answer::No); // the edit is not saved
    frame().runCommand(Cmd::FileClose);
    // The listing's owner is cleared only after events run, so the test waits for it before
    // checking the title.
    EXPECT_TRUE(QTest::qWaitFor([this] { return frame().listingDocument() == nullptr; }));
    EXPECT_EQ(frame().instructionDock()->windowTitle(), QStringLiteral("指令表输出窗口"));
}

// Each ladder keeps its last listing; the pane shows the one of the ladder in front, and its
// title says whose it is.
TEST_F(LadderDocumentTest, ThePaneShowsTheListingOfTheLadderInFront) {
    PaneTextEdit& edit = *frame().instructionEdit();
    const auto title = [this] { return frame().instructionDock()->windowTitle().toStdString(); };
    LadderDocument* a = velmora->openDocumentFile(LadderFile("a.plf", Convertible()));
    ASSERT_NE(a, nullptr);
    QTest::keyClick(&frame(), Qt::Key_F7);
    const QString listingA = edit.toPlainText();
    ASSERT_GE(LineWith(edit, QStringLiteral("X000.1")), 0) << listingA.toStdString();

    LadderDocument* b = velmora->openDocumentFile(LadderFile("b.plf", Ladder({
                                                                          "X000.5 ... (Y000.5)",
                                                                          ". . . . [END1] ...",
                                                                          ". . . . [END2] ...",
                                                                      })));
    ASSERT_NE(b, nullptr);
    // A ladder that was never converted shows an empty listing under the plain title, with no
    // listing owner.
    EXPECT_EQ(edit.toPlainText().toStdString(), "") << "b.plf has not been converted";
    EXPECT_EQ(title(), "指令表输出窗口");
    EXPECT_EQ(frame().listingDocument(), nullptr);
    EXPECT_FALSE(frame().instructionDock()->isHidden()) << "the pane stays where the user had it";
    QTest::keyClick(&frame(), Qt::Key_F7);
    const QString listingB = edit.toPlainText();
    EXPECT_GE(LineWith(edit, QStringLiteral("X000.5")), 0) << listingB.toStdString();
    EXPECT_EQ(title(), "指令表输出窗口 — b.plf");

    frame().activateDocument(*a);
    // Bringing a ladder back to the front shows the listing it kept.
    EXPECT_EQ(edit.toPlainText().toStdString(), listingA.toStdString());
    EXPECT_EQ(title(), "指令表输出窗口 — a.plf");
    EXPECT_EQ(frame().listingDocument(), a);
    // A change marks the kept listing stale but leaves its text in the pane.
    Active().LadderChanged();
    EXPECT_EQ(title(), "指令表输出窗口 — a.plf (已过期)");
    EXPECT_EQ(edit.toPlainText().toStdString(), listingA.toStdString());
    // Its lines still lead to their cells.
    DoubleClickLine(edit, LineWith(edit, QStringLiteral("X000.1")));
    EXPECT_EQ(&frame().activeLadderWindow()->document(), a);
    // X000.1 is the closed contact at column 1 of row 0 in the Convertible ladder.
    EXPECT_EQ(Active().selection.cursor, (GridPoint{1, 0}));

    // A hidden pane stays hidden and follows the ladder in front all the same.
    frame().runCommand(Cmd::ViewInstructionList);
    ASSERT_TRUE(frame().instructionDock()->isHidden());
    frame().activateDocument(*b);
    EXPECT_TRUE(frame().instructionDock()->isHidden());
    EXPECT_EQ(edit.toPlainText().toStdString(), listingB.toStdString());
    EXPECT_EQ(title(), "指令表输出窗口 — b.plf");

    // Closing a ladder empties and hides the pane, which then holds the listing of the ladder
    // now in front.
    frame().runCommand(Cmd::ViewInstructionList);
    frame().runCommand(Cmd::FileClose);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frame().documents(), (std::vector<LadderDocument*>{a}));
    EXPECT_TRUE(frame().instructionDock()->isHidden());
    EXPECT_EQ(edit.toPlainText().toStdString(), listingA.toStdString());
    EXPECT_EQ(title(), "指令表输出窗口 — a.plf (已过期)");
}

TEST_F(LadderDocumentTest, TheListingPaneWidensToItsLongestLine) {
    ASSERT_TRUE(velmora->openDocumentFile(
        LadderFile("table.plf", Ladder({
                                    "X000.0 [COD 0001 0008 R020 R022] # # # # ... (R012.0)",
                                    "X000.1 # # # # #",
                                    "CODT 00010 00020 00030 00040 00050 00060 00070 00080",
                                    ". . . . [END1] ...",
                                    ". . . . [END2] ...",
                                }))));
    QTest::keyClick(&frame(), Qt::Key_F7);
    ASSERT_TRUE(Active().IsConverted());
    QCoreApplication::processEvents();
    PaneTextEdit& edit = *frame().instructionEdit();
    ASSERT_GE(LineWith(edit, QStringLiteral("CODT")), 0) << edit.toPlainText().toStdString();
    // A horizontal scroll bar maximum of 0 means every line, the long CODT line among them, fits
    // the pane's width.
    EXPECT_EQ(edit.horizontalScrollBar()->maximum(), 0) << "a line is cut";
}

TEST_F(LadderDocumentTest, TheWindowTitleMarksUnsavedChanges) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("marked.plf", Convertible())));
    LadderWindow& window = *frame().activeLadderWindow();
    EXPECT_EQ(shownTitle(window), QStringLiteral("marked.plf"));
    Active().LadderChanged();
    // A changed ladder's title gets a trailing star, and saving removes it.
    EXPECT_EQ(shownTitle(window), QStringLiteral("marked.plf*"));
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shownTitle(window), QStringLiteral("marked.plf"));
}

// After F7 and an edit made with the keyboard, every command that writes a conversion's results
// writes those of the edited ladder, as a fresh conversion of it gives them.
TEST_F(LadderDocumentTest, AfterAnEditTheWritingCommandsWriteTheEditedLadder) {
    ASSERT_TRUE(velmora->openDocumentFile(LadderFile("edited.plf", Convertible())));
    QTest::keyClick(&frame(), Qt::Key_F7);
    ASSERT_TRUE(Active().IsConverted());
    const std::string before = Active().compiler.BinaryCode();

    auto* view = frame().activeLadderWindow()->widget();
    // Column 1 of row 0 holds the normally closed contact /X000.1.
    Active().selection.anchor = Active().selection.cursor = {1, 0}; // the closed contact
    QTest::keyClick(view, Qt::Key_Delete);
    ASSERT_EQ(Active().program.Row(0)[1].code, Element::Empty);
    // Any edit drops the conversion, so a command that writes results must convert again.
    EXPECT_FALSE(Active().IsConverted());
    // The line the deletion leaves open keeps the ladder from converting; draw it through.
    Active().program.Row(0)[1].code = Element::Line;
    Active().LadderChanged();

    LadderCompiler fresh;
    ASSERT_EQ(fresh.Convert(Active().program), ConvertResult::Converted) << fresh.ReportLine();
    // The edited ladder converts to different code than before the edit.
    EXPECT_NE(fresh.BinaryCode(), before);
    const struct {
        int command;
        const char* file;
        std::string expected;
    } cases[] = {
        {Cmd::SaveBinaryFile, "code.dat", fresh.BinaryCode()},
        {Cmd::SaveInstructionList, "list.txt", fresh.InstructionText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Each command starts from an unconverted ladder, so each one must convert the current
        // ladder itself before it writes, and leaves it converted.
        Active().LadderChanged();
        ui.fileAnswers.push_back(folder.File(c.file));
        frame().runCommand(c.command);
        EXPECT_EQ(FileBytes(folder.File(c.file)), c.expected);
        EXPECT_TRUE(Active().IsConverted());
    }
}

} // namespace
} // namespace velmora::testing
