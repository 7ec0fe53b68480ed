// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocFixture.h"

#include "document/LadderFile.h"
#include "model/ElementCatalogue.h"
#include "platform/Gbk.h"

#include <sys/stat.h>

namespace velmora {
namespace {

using testing::ConvertibleLadder;
using testing::DocTest;
using testing::FileBytes;
using testing::Ladder;
using testing::PutFile;

// The writer's lines of a save, with the trailing comment records or without them.
const std::string SavedWithComments =
    "正在保存文件......\r\n文件保存完成.\r\n正在保存注释......\r\n保存注释完成\r\n";
// This variant lacks the two comment-record lines. The trailing-record test picks between the two
// by the path the ladder came from.
const std::string SavedWithoutComments = "正在保存文件......\r\n文件保存完成.\r\n";
// What a save adds for a ladder of one row, which has no END1 and END2.
const std::string SavedWithoutEnds =
    "梯图第0001行  错误代号 1005 功能指令END1或END2未正确使用\r\n梯形图转换失败!\r\n";

TEST_F(DocTest, ANewDocumentStartsEmptyAndItsCompilerReadsItsLadder) {
    EXPECT_FALSE(doc->IsConverted());
    EXPECT_FALSE(doc->lookupByText);
    EXPECT_EQ(doc->info, LadderInfo{});
    EXPECT_EQ(doc->program.rowCount, 0);
    EXPECT_EQ(doc->oldProgram.rowCount, 0);
    EXPECT_EQ(doc->selection.anchor, (GridPoint{0, 0}));
    // The anchor starts at the origin, while the cursor starts at -1,-1.
    EXPECT_EQ(doc->selection.cursor, (GridPoint{-1, -1}));
    EXPECT_EQ(doc->PathName(), "");
    EXPECT_FALSE(doc->IsModified());

    // A new document has one row of empty cells. Creating it opens no dialog and writes no output.
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(doc->program.rowCount, 1);
    for (const LadderCell& cell : doc->program.Row(0).cells) {
        EXPECT_EQ(cell.code, Element::Empty);
    }
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(Output(), "");
}

TEST_F(DocTest, OpeningLoadsTheLadderAndWidensSingleRowBoxes) {
    auto file = Ladder({"X000.1 [TMR 1] # ... (R0000.1)", "", "X000.2 ... (Y000.2)"});
    // After deleting the empty middle row, the file holds two rows, with the TMR box in a single
    // row.
    file->DeleteRows(1, 1); // as older files keep it
    LadderInfo info;
    OutputPanes scratch;
    // The file is written through a scratch pane so the fixture's output pane stays empty until
    // the document opens it.
    PutFile(folder.File("old.plf"), WriteLadder(*file, info, scratch));

    ASSERT_TRUE(doc->OnOpenDocument(folder.File("old.plf")));
    // Opening inserts a row under the box, giving three rows. The box's cell in row 1 carries a
    // row offset of 1.
    EXPECT_EQ(doc->program.rowCount, 3);
    EXPECT_EQ(RowOffsetOf(doc->program.Row(1)[1].code), 1);
    EXPECT_EQ(doc->PathName(), folder.File("old.plf"));
    EXPECT_EQ(doc->Title(), "old.plf");
    EXPECT_FALSE(doc->IsModified()) << "widening boxes is not an edit";
    EXPECT_EQ(Output(), "正在载入文件......\r\n文件载入完成!\r\n");
}

TEST_F(DocTest, AnEmptyFileOpensAsALadderWithoutRows) {
    // An empty file loads no rows, writes no load lines and shows no dialog, but the document
    // keeps its path.
    PutFile(folder.File("empty.plf"), "");
    ASSERT_TRUE(doc->OnOpenDocument(folder.File("empty.plf")));
    EXPECT_EQ(doc->program.rowCount, 0);
    EXPECT_EQ(doc->PathName(), folder.File("empty.plf"));
    EXPECT_EQ(Output(), "") << "nothing was loaded";
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(DocTest, AFormatErrorOpensWithoutRowsAndWithoutThePath) {
    // The reader rejects these bytes as a format error, as the expected message box shows.
    const std::string damaged = std::string("\x28\x0A", 2) + std::string(200, '\0');
    PutFile(folder.File("damaged.plf"), damaged);
    ASSERT_TRUE(doc->OnOpenDocument(folder.File("damaged.plf")));
    EXPECT_EQ(doc->program.rowCount, 0);
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"MessageBox: 无法打开梯形图文件!"}));
    // The path is cleared, but the title still shows the file's name.
    EXPECT_EQ(doc->PathName(), "");
    EXPECT_EQ(doc->Title(), "damaged.plf");

    // It still converts (and reports), and Save asks for a name rather than overwrite the file.
    EXPECT_NE(doc->compiler.Convert(doc->program), ConvertResult::Converted);
    EXPECT_TRUE(doc->compiler.LastError());
    doc->SetModifiedFlag();
    // With no path, saving asks for a name. No file answer is queued, so the fake dialog cancels
    // and the damaged file keeps its bytes.
    EXPECT_FALSE(doc->DoFileSave());
    EXPECT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(FileBytes(folder.File("damaged.plf")), damaged);
}

TEST_F(DocTest, SaveAsksForTheInformationConvertsAndWritesTheLadder) {
    Use(ConvertibleLadder());
    // The stored "V1" is what the dialog is offered. The queued answer then overwrites the stored
    // fields.
    SetField(doc->info.version.data(), doc->info.version.size(), "V1");
    LadInfoData entered;
    entered.version = "V2";
    entered.machine = Utf8ToGbk("数控车床");
    entered.modifier = "lee";
    ui.ladInfo.Add(entered);

    ASSERT_TRUE(doc->DoSave(folder.File("main.plf")));
    ASSERT_EQ(ui.ladInfo.requests.size(), 1u);
    EXPECT_EQ(ui.ladInfo.requests[0].version, "V1");
    EXPECT_EQ(FieldText(doc->info.machine.data(), doc->info.machine.size()), Utf8ToGbk("数控车床"));
    EXPECT_FALSE(doc->IsConverted()) << "saving does not stand for the convert command";
    EXPECT_GT(doc->program.lastStep, 0) << "the conversion wrote the header words";
    EXPECT_EQ(Output(), SavedWithComments);

    OutputPanes scratch;
    LadderInfo info = doc->info;
    // The expected bytes are the ladder record followed by the row-comment records. They are built
    // from the document after the save, so the information texts match.
    const std::string expected =
        WriteLadder(doc->program, info, scratch) + WriteRowCommentRecords(doc->program, scratch);
    const auto written = FileBytes(folder.File("main.plf"));
    ASSERT_TRUE(written);
    // Equal apart from the date, stamped when each was written.
    ASSERT_EQ(written->size(), expected.size());
    // The 25 bytes from offset 83 hold the date, so only those bytes may differ.
    EXPECT_EQ(written->substr(0, 83), expected.substr(0, 83));
    EXPECT_EQ(written->substr(108), expected.substr(108));
    EXPECT_EQ(doc->PathName(), folder.File("main.plf"));
}

TEST_F(DocTest, ACancelledInformationDialogStillSavesWithTheOldTextsAndANewDate) {
    ASSERT_TRUE(doc->OnNewDocument());
    SetField(doc->info.modifier.data(), doc->info.modifier.size(), "kept");
    // No information answer is queued, so the fake dialog cancels. The save still goes ahead and
    // stamps a new date.
    ASSERT_TRUE(doc->DoSave(folder.File("a.plf")));
    EXPECT_EQ(ui.calls.front(), "LadInfoDialog: ||kept -> Cancel");
    EXPECT_EQ(FieldText(doc->info.modifier.data(), doc->info.modifier.size()), "kept");
    EXPECT_NE(FieldText(doc->info.date.data(), doc->info.date.size()), "");
    const auto written = FileBytes(folder.File("a.plf"));
    ASSERT_TRUE(written);
    // The modifier text sits at offset 63, and the 25-byte date at offset 83.
    EXPECT_EQ(written->substr(63, 4), "kept");
    EXPECT_EQ(written->substr(83, 25), std::string(doc->info.date.data(), 25));
}

TEST_F(DocTest, ALadderThatDoesNotConvertIsSavedAllTheSame) {
    Use(ConvertibleLadder());
    ConvertCommand();
    ASSERT_TRUE(doc->IsConverted());
    // END2 is deleted without LadderChanged, so the document still counts as converted until the
    // save converts again.
    doc->program.DeleteRows(2, 1); // END2 gone

    ASSERT_TRUE(doc->DoSave(folder.File("broken.plf")));
    EXPECT_TRUE(FileBytes(folder.File("broken.plf")));
    // The file is written, and why the ladder does not convert stays in view, leading to its row.
    EXPECT_EQ(Output(), SavedWithComments +
                            "梯图第0002行  错误代号 1005 功能指令END1或END2未正确使用\r\n"
                            "梯形图转换失败!\r\n");
    EXPECT_EQ(panes.Output().Link(4).row, 1);
    // The code buffer holds that failed run now; a file command converts again and writes nothing.
    EXPECT_FALSE(doc->IsConverted());
    ui.calls.clear();
    Choose(folder.File("code.dat"));
    EXPECT_FALSE(doc->OnSaveBinaryFile());
    // The failing conversion stops the binary command before any file is created.
    EXPECT_FALSE(FileBytes(folder.File("code.dat")));
}

TEST_F(DocTest, TrailingCommentRecordsFollowThePathBeforeTheSave) {
    struct Case {
        const char* openedFrom; // "" for a ladder never saved
        const char* savedTo;
        bool records;
    };
    // Records are dropped only when the path before the save ends in .grp, in any case. The path
    // saved to does not matter: "d.plf" saved as "d.grp" keeps them, while "c.GRP" saved as
    // "c.plf" drops them.
    const Case cases[] = {
        {"", "new.plf", true},        {"", "new.grp", true},     {"a.plf", "a.plf", true},
        {"b.grp", "b.grp", false},    {"c.GRP", "c.plf", false}, {"d.plf", "d.grp", true},
        {"e.grp.plf", "e.grp", true},
    };
    for (const Case& c : cases) {
        auto fresh = std::make_unique<CVelmoraDoc>(panes, ui);
        if (*c.openedFrom) {
            auto ladder = Ladder({"X000.0 ... (Y000.0) ; note"});
            LadderInfo info;
            OutputPanes scratch;
            PutFile(folder.File(c.openedFrom), WriteLadder(*ladder, info, scratch));
            ASSERT_TRUE(fresh->OnOpenDocument(folder.File(c.openedFrom)));
        } else {
            fresh->OnNewDocument();
            fresh->program.SetComment(0, "note");
        }
        ASSERT_TRUE(fresh->DoSave(folder.File(c.savedTo))) << c.savedTo;
        const auto written = FileBytes(folder.File(c.savedTo));
        ASSERT_TRUE(written);
        // The ladder part is 108 bytes plus 124 per row. For one row that is 232 bytes, and
        // anything beyond it is comment records.
        const std::size_t rows = 108 + 124u * static_cast<std::size_t>(fresh->program.rowCount);
        EXPECT_EQ(written->size() > rows, c.records) << c.openedFrom << " -> " << c.savedTo;
        // Each one-row ladder lacks END1 and END2, so every save also reports the failed
        // conversion.
        EXPECT_EQ(Output(),
                  (c.records ? SavedWithComments : SavedWithoutComments) + SavedWithoutEnds)
            << c.savedTo;
    }
}

TEST_F(DocTest, AFailedSaveIsReportedAndLeavesWhatWasThere) {
    // A directory is created with the name the save will target.
    ASSERT_EQ(::mkdir(folder.File("sub").c_str(), 0755), 0);
    PutFile(folder.File("sub/kept.plf"), "old bytes");
    ASSERT_TRUE(doc->OnNewDocument());
    doc->SetModifiedFlag();
    // A folder in the way of the file: the write cannot replace it.
    ASSERT_FALSE(doc->DoSave(folder.File("sub")));
    EXPECT_EQ(ui.calls.back(), "MessageBox: 保存文件失败!");
    // The save and conversion lines come before the failure line, so the conversion runs before
    // the write fails.
    EXPECT_EQ(Output(), SavedWithComments + SavedWithoutEnds + "保存文件失败!\r\n");
    // A failed save leaves the document modified and does not take the path as its name.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->PathName(), "");
    EXPECT_EQ(FileBytes(folder.File("sub/kept.plf")), "old bytes");
}

TEST_F(DocTest, ClosingEmptiesThePanes) {
    Use(ConvertibleLadder());
    ConvertCommand();
    ASSERT_TRUE(panes.InstructionList().visible);
    doc->OnCloseDocument();
    EXPECT_EQ(Output(), "");
    // Closing also hides the instruction pane.
    EXPECT_FALSE(panes.InstructionList().visible);
}

} // namespace
} // namespace velmora
