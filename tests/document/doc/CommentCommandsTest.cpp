// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocFixture.h"

#include "platform/Gbk.h"

#include <sys/stat.h>

namespace velmora {
namespace {

using testing::ConvertibleLadder;
using testing::DocTest;
using testing::FileBytes;
using testing::Ladder;
using testing::PutFile;

// Exporting writes the chosen file in export layout and reports it. It clears lookupByText, and it
// leaves the document unmodified because nothing in it changed.
TEST_F(DocTest, ExportWritesTheCommentsAndReportsIt) {
    SymbolComment(*doc->symbolComments, "R511.7") = "last";
    Choose(folder.File("LadChi01.txt"));
    ASSERT_TRUE(doc->OnExportComments());
    EXPECT_EQ(FileBytes(folder.File("LadChi01.txt")), "%\r\nR5117     last\r\nend\r\n");
    EXPECT_EQ(Output(), "正在保存注释...保存完成!\r\n");
    EXPECT_FALSE(doc->lookupByText);
    EXPECT_FALSE(doc->IsModified());
}

// If the folder is missing the export fails with the open-failure box and no file is created.
TEST_F(DocTest, AnExportFileThatCannotBeCreatedIsReported) {
    Choose(folder.File("missing/LadChi01.txt"));
    EXPECT_FALSE(doc->OnExportComments());
    EXPECT_EQ(ui.calls.back(), "MessageBox: 打开文件失败!");
    EXPECT_FALSE(FileBytes(folder.File("missing/LadChi01.txt")));
}

// Template "x0123" names slot 3, which is X012.2. A successful import marks the document modified;
// a failed one leaves only the progress text and the flag as it was.
TEST_F(DocTest, ImportAddsToTheTableAndMarksTheDocument) {
    PutFile(folder.File("in.txt"), "x0123 signal\r\n");
    Choose(folder.File("in.txt"));
    ASSERT_TRUE(doc->OnImportComments());
    EXPECT_EQ(SymbolComment(*doc->symbolComments, "X012.2"), "signal");
    EXPECT_EQ(Output(), "正在载入注释...载入成功!\r\n");
    EXPECT_TRUE(doc->IsModified());

    doc->SetModifiedFlag(false);
    panes.ClearOutput();
    Choose(folder.File("gone.txt"));
    EXPECT_FALSE(doc->OnImportComments());
    EXPECT_EQ(ui.calls.back(), "MessageBox: 打开文件失败!");
    EXPECT_EQ(Output(), "正在载入注释...");
    EXPECT_FALSE(doc->IsModified());
}

// Saving writes a companion "<name>.MEA" in template layout (X000.1 → "X0002"). Reopening loads it
// without marking the document modified.
TEST_F(DocTest, SavedCommentsAreThereAfterReopening) {
    Use(ConvertibleLadder());
    SymbolComment(*doc->symbolComments, "X000.1") = Utf8ToGbk("急停");
    ASSERT_TRUE(doc->DoSave(folder.File("spindle.plf")));
    EXPECT_EQ(FileBytes(folder.File("spindle.plf.MEA")), "X0002 " + Utf8ToGbk("急停") + "\r\n");

    // Saving under another name keeps a comment file for each.
    ASSERT_TRUE(doc->DoSave(folder.File("copy.bak")));
    EXPECT_EQ(FileBytes(folder.File("copy.bak.MEA")), FileBytes(folder.File("spindle.plf.MEA")));

    CVelmoraDoc reopened(panes, ui);
    ASSERT_TRUE(reopened.OnOpenDocument(folder.File("spindle.plf")));
    EXPECT_EQ(SymbolComment(*reopened.symbolComments, "X000.1"), Utf8ToGbk("急停"));
    EXPECT_FALSE(reopened.IsModified());
}

// An empty table still writes an empty .MEA. A missing, unparseable or folder .MEA must not stop
// the ladder from opening.
TEST_F(DocTest, AMissingOrBrokenCommentFileDoesNotStopOpening) {
    Use(ConvertibleLadder());
    ASSERT_TRUE(doc->DoSave(folder.File("a.plf")));
    EXPECT_EQ(FileBytes(folder.File("a.plf.MEA")), "");
    const std::string ladder = *FileBytes(folder.File("a.plf"));

    const std::pair<const char*, std::string> sides[] = {
        {"missing", ""},
        {"garbage", std::string("\0\xff\r\n\x80X", 6) + std::string(5000, 'X')},
        {"folder", ""},
    };
    for (const auto& [name, content] : sides) {
        const std::string path = folder.File(std::string(name) + ".plf");
        PutFile(path, ladder);
        if (std::string_view(name) == "folder") {
            ASSERT_EQ(mkdir((path + ".MEA").c_str(), 0700), 0);
        } else if (!content.empty()) {
            PutFile(path + ".MEA", content);
        }
        CVelmoraDoc opened(panes, ui);
        ASSERT_TRUE(opened.OnOpenDocument(path)) << name;
        EXPECT_EQ(opened.PathName(), path) << name;
        EXPECT_EQ(opened.program.rowCount, doc->program.rowCount) << name;
    }
}

// A folder in place of the .MEA makes the whole save fail. The document stays modified and gets no
// path name.
TEST_F(DocTest, AFailedCommentFileWriteIsAFailedSave) {
    Use(ConvertibleLadder());
    doc->SetModifiedFlag();
    ASSERT_EQ(mkdir(folder.File("b.plf.MEA").c_str(), 0700), 0);
    EXPECT_FALSE(doc->DoSave(folder.File("b.plf")));
    EXPECT_EQ(ui.calls.back(), "MessageBox: 保存文件失败!");
    EXPECT_TRUE(Output().ends_with("保存文件失败!\r\n"));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->PathName().empty());
}

// After converting, saving the ladder file writes its .MEA, but saving the old-layout file writes
// none.
TEST_F(DocTest, TheLadderFileCommandKeepsCommentsTheOldLayoutDoesNot) {
    Use(ConvertibleLadder());
    SymbolComment(*doc->symbolComments, "Y000.0") = "lamp";
    ConvertCommand();
    Choose(folder.File("new.grp"));
    ASSERT_TRUE(doc->OnSaveLadderFile());
    EXPECT_EQ(FileBytes(folder.File("new.grp.MEA")), "Y0001 lamp\r\n");
    EXPECT_TRUE(Output().ends_with("保存文件成功!\r\n"));

    Choose(folder.File("old.grp"));
    ASSERT_TRUE(doc->OnSaveOldLadderFile());
    EXPECT_FALSE(FileBytes(folder.File("old.grp.MEA")));
}

// A comment set at the cursor marks the document modified and reads back both by cursor and by
// text when lookupByText is set.
TEST_F(DocTest, ChangingTheCursorCellsCommentMarksTheDocument) {
    Use(Ladder({"X001.2 ... (Y000.0)"}));
    doc->selection.cursor = {0, 0};
    ASSERT_TRUE(doc->SetSymbolComment(Utf8ToGbk("启动")));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->SymbolComment(), Utf8ToGbk("启动"));
    doc->lookupByText = true;
    EXPECT_EQ(doc->SymbolComment("X001.2"), Utf8ToGbk("启动"));
    doc->lookupByText = false;

    doc->SetModifiedFlag(false);
    // On a line cell, setting fails with the error box, the flag stays clear, and reading at the
    // cursor throws.
    doc->selection.cursor = {3, 0}; // a horizontal line
    EXPECT_FALSE(doc->SetSymbolComment("x"));
    EXPECT_EQ(ui.calls.back(), "MessageBox: Error Note!");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_THROW(doc->SymbolComment(), SymbolCommentError);
}

} // namespace
} // namespace velmora
