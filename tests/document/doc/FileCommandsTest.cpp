// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DocFixture.h"

#include "document/LadderFile.h"
#include "document/OldLayout.h"
#include "platform/Gbk.h"

#include <filesystem>
#include <functional>

namespace velmora {
namespace {

using testing::ConvertibleLadder;
using testing::DocTest;
using testing::FileBytes;
using testing::Ladder;
using testing::PutFile;

using Command = bool (CVelmoraDoc::*)();

// The name is there to tag assertion messages inside the loops over commands.
struct FileCommand {
    const char* name;
    Command run;
};

// These are the commands that write the results of a conversion. The tests below run each of them
// in turn.
const FileCommand WritingConversions[] = {
    {"binary", &CVelmoraDoc::OnSaveBinaryFile},
    {"ladder", &CVelmoraDoc::OnSaveLadderFile},
    {"instruction list", &CVelmoraDoc::OnSaveInstructionList},
    {"old ladder", &CVelmoraDoc::OnSaveOldLadderFile},
};

TEST_F(DocTest, FileCommandsConvertALadderNeverConvertedBeforeAskingForAName) {
    for (const FileCommand& command : WritingConversions) {
        Use(ConvertibleLadder());
        // LadderChanged marks the ladder stale, so each pass starts unconverted.
        doc->LadderChanged();
        ui.fileRequests.clear();
        // No file answer is queued, so the dialog cancels. The conversion has already run before
        // the dialog opens.
        EXPECT_FALSE((doc.get()->*command.run)()) << command.name << ": the dialog is cancelled";
        EXPECT_TRUE(doc->IsConverted()) << command.name;
        EXPECT_EQ(ui.fileRequests.size(), 1u) << command.name;
        EXPECT_TRUE(Output().starts_with("Converting...\r\nConvert succeed!\r\n")) << command.name;
    }
}

TEST_F(DocTest, FileDialogsOfferTheNamesAndFiltersOfEachCommand) {
    struct Case {
        const char* name;
        Command run;
        bool save;
        const char* extension;
        const char* named;    // initial name for /lad/main.plf
        const char* untitled; // initial name for a ladder never saved
        const char* filter;
    };
    const Case cases[] = {
        {"binary", &CVelmoraDoc::OnSaveBinaryFile, true, "dat", "Ladbin.dat", "Ladbin.dat",
         "梯图二进制文件 (*.dat)|*.dat||"},
        {"ladder", &CVelmoraDoc::OnSaveLadderFile, true, "grp", "/lad/main.grp", ".grp",
         "梯形图文件 (*.grp)|*.grp||"},
        {"instruction list", &CVelmoraDoc::OnSaveInstructionList, true, "txt", "/lad/main.txt",
         ".txt", "指令表文件 (*.txt)|*.txt||"},
        {"old ladder", &CVelmoraDoc::OnSaveOldLadderFile, true, "grp", "/lad/main.grp", ".grp",
         "梯形图文件 (*.grp)|*.grp||"},
        {"export", &CVelmoraDoc::OnExportComments, true, "txt", "LadChi01.txt", "LadChi01.txt",
         "文本文件 (*.txt)|*.txt||"},
        {"import", &CVelmoraDoc::OnImportComments, false, "", "", "",
         "文本文件 (*.txt)|*.txt|所有文件 (*.*)|*.*||"},
    };
    Use(ConvertibleLadder());
    // The ladder is converted first, so a cancelled command has nothing to convert and the output
    // pane must stay as it was.
    ConvertCommand();
    for (const bool named : {true, false}) {
        doc->SetPathName(named ? "/lad/main.plf" : "");
        for (const Case& c : cases) {
            ui.fileRequests.clear();
            const std::string before = Output();
            EXPECT_FALSE((doc.get()->*c.run)()) << c.name << ": cancelled";
            ASSERT_EQ(ui.fileRequests.size(), 1u) << c.name;
            const FileDialogRequest& request = ui.fileRequests[0];
            EXPECT_EQ(request.save, c.save) << c.name;
            EXPECT_EQ(request.title, c.save ? "另存为" : "打开") << c.name;
            EXPECT_EQ(request.defaultExtension, c.extension) << c.name;
            EXPECT_EQ(request.initialFileName, named ? c.named : c.untitled) << c.name;
            EXPECT_EQ(request.filter, c.filter) << c.name;
            EXPECT_TRUE(request.hideReadOnly) << c.name;
            EXPECT_TRUE(request.overwritePrompt) << c.name;
            EXPECT_EQ(Output(), before) << c.name;
        }
    }
}

TEST_F(DocTest, DerivedNamesDropFourCharactersNeverHalfOfOne) {
    // DerivedFileName drops the last four characters, not bytes, and appends the extension.
    // "梯图一二三四" loses its last four characters, and "abc", shorter than four, leaves only the
    // extension.
    const std::pair<const char*, const char*> cases[] = {
        {"/lad/main.plf", "/lad/main.txt"},
        {"/lad/梯图.plf", "/lad/梯图.txt"},
        {"/lad/梯图一二三四", "/lad/梯图.txt"},
        {"abc", ".txt"},
    };
    for (const auto& [path, expected] : cases) {
        doc->SetPathName(path);
        EXPECT_EQ(doc->DerivedFileName(".txt"), expected) << path;
    }
}

TEST_F(DocTest, AFileThatCannotBeCreatedIsReportedAndNothingChanges) {
    Use(ConvertibleLadder());
    ConvertCommand();
    // Two information answers are queued for the commands that open the information dialog. The
    // last version entered, "V9", stays afterwards.
    ui.ladInfo.Add(LadInfoData{"V9", "", ""});
    ui.ladInfo.Add(LadInfoData{"V9", "", ""});
    // The folders on this path do not exist, so the file cannot be created.
    const std::string target = folder.File("no/such/folder/file");
    for (const FileCommand& command : WritingConversions) {
        const LadderInfo info = doc->info;
        ui.calls.clear();
        panes.ClearOutput();
        Choose(target);
        EXPECT_FALSE((doc.get()->*command.run)()) << command.name;
        EXPECT_EQ(ui.calls.back(), "MessageBox: 保存文件失败!") << command.name;
        EXPECT_TRUE(Output().ends_with("保存文件失败!\r\n")) << command.name;
        // A failed write keeps the document's date as it was.
        EXPECT_EQ(doc->info.date, info.date) << command.name;
    }
    EXPECT_EQ(FieldText(doc->info.version.data(), doc->info.version.size()), "V9")
        << "the information entered stays";
}

TEST_F(DocTest, AfterAnEditTheBinaryFileHoldsTheCodeOfTheEditedLadder) {
    Use(ConvertibleLadder());
    ConvertCommand();
    const std::string earlier = doc->compiler.BinaryCode();
    // Records only: the ladder has no data tables.
    EXPECT_EQ(earlier.size(), doc->compiler.Records().size() * 8u);

    // The operand is changed in place. LadderChanged then marks the ladder stale, so the binary
    // command must convert again.
    doc->program.Row(0)[0].operand = {'X', '0', '0', '0', '.', '5', 0};
    doc->LadderChanged();
    EXPECT_FALSE(doc->IsConverted());
    // A separate compiler converts the edited ladder to give the bytes expected in the file.
    LadderCompiler fresh;
    ASSERT_EQ(fresh.Convert(doc->program), ConvertResult::Converted);
    Choose(folder.File("Ladbin.dat"));
    ASSERT_TRUE(doc->OnSaveBinaryFile());
    EXPECT_EQ(FileBytes(folder.File("Ladbin.dat")), fresh.BinaryCode());
    // The file is shown to differ from the code of the earlier conversion.
    EXPECT_NE(fresh.BinaryCode(), earlier);
    EXPECT_TRUE(doc->IsConverted());
    EXPECT_EQ(Output(), "正在保存文件...保存文件成功!\r\n");
}

// The four commands that write a conversion's results convert a stale ladder first; one that
// does not convert writes nothing and shows its error line.
TEST_F(DocTest, WritingCommandsConvertAStaleLadderAndWriteNothingWhenItFails) {
    const std::vector<std::pair<const char*, bool (CVelmoraDoc::*)()>> commands = {
        {"binary file", &CVelmoraDoc::OnSaveBinaryFile},
        {"instruction list", &CVelmoraDoc::OnSaveInstructionList},
        {"ladder file", &CVelmoraDoc::OnSaveLadderFile},
        {"old ladder file", &CVelmoraDoc::OnSaveOldLadderFile},
    };
    for (const auto& [what, command] : commands) {
        SCOPED_TRACE(what);
        Use(ConvertibleLadder());
        ConvertCommand();
        ASSERT_TRUE(doc->IsConverted());
        // Without END2 the stale ladder cannot convert.
        doc->program.DeleteRows(2, 1); // END2 gone
        doc->LadderChanged();
        // The existing file must keep these bytes, since a failed conversion writes nothing.
        PutFile(folder.File("out"), "kept");
        Choose(folder.File("out"));
        EXPECT_FALSE((doc.get()->*command)());
        EXPECT_EQ(FileBytes(folder.File("out")), "kept");
        EXPECT_FALSE(doc->IsConverted());
        // The output holds the conversion start and the error line only. Unlike a failed save,
        // there is no conversion-failed line.
        EXPECT_EQ(Output(), "Converting...\r\n"
                            "梯图第0002行  错误代号 1005 功能指令END1或END2未正确使用\r\n");
        // The dialog never opened, so the unused answer is dropped before the next pass.
        ui.fileAnswers.clear();
    }
}

TEST_F(DocTest, TheInstructionListIsWrittenWithoutRowNumbers) {
    Use(ConvertibleLadder());
    ConvertCommand();
    Choose(folder.File("main.txt"));
    ASSERT_TRUE(doc->OnSaveInstructionList());
    const std::string expected = doc->compiler.InstructionText();
    EXPECT_EQ(FileBytes(folder.File("main.txt")), expected);
    // The mnemonic and operand are each padded to ten characters, and no step number precedes
    // them.
    EXPECT_TRUE(expected.starts_with("RD        X000.0    \r\nAND.NOT")) << expected;
    EXPECT_EQ(Output(), "正在保存文件......\r\n保存文件成功!\r\n");
}

TEST_F(DocTest, TheLadderFileAsksForTheInformationAndCarriesNoCommentRecords) {
    Use(ConvertibleLadder());
    ConvertCommand();
    // With a path set, the ladder command offers main.grp. The queued answer is then the file
    // written.
    doc->SetPathName(folder.File("main.plf"));
    ui.ladInfo.Add(LadInfoData{"V3", "M", "me"});
    Choose(folder.File("main.grp"));
    ASSERT_TRUE(doc->OnSaveLadderFile());
    // The dialog is offered the document's information, which is still empty here.
    EXPECT_EQ(ui.calls.front(), "LadInfoDialog: ||");
    const auto written = FileBytes(folder.File("main.grp"));
    ASSERT_TRUE(written);
    // Three rows give 108 + 124 × 3 = 480 bytes, with no comment records after them.
    EXPECT_EQ(written->size(), 108u + 124u * 3);
    // The entered version is stored at offset 8.
    EXPECT_EQ(written->substr(8, 2), "V3");
    EXPECT_EQ(Output(), "正在保存文件......\r\n文件保存完成.\r\n保存文件成功!\r\n");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->PathName(), folder.File("main.plf")) << "the document keeps its name";
}

TEST_F(DocTest, TheOldLadderFileIsTheOldLayoutOfTheLadder) {
    Use(Ladder({
        "X000.1 [TMR 1] # ... (R000.1)",
        "",
        ". . . . [END1] ...",
        ". . . . [END2] ...",
    }));
    Choose(folder.File("old.grp"));
    ASSERT_TRUE(doc->OnSaveOldLadderFile());
    const auto written = FileBytes(folder.File("old.grp"));
    ASSERT_TRUE(written);
    // The old layout keeps the TMR box in a single row, dropping the empty row under it: three
    // rows instead of four.
    EXPECT_EQ(written->size(), 108u + 124u * 3) << "the TMR box in one row";
    EXPECT_EQ(doc->program.rowCount, 4) << "the ladder itself is not changed";
    EXPECT_EQ(Output(), "正在保存文件......\r\n文件保存完成.\r\n保存文件成功!\r\n");
}

TEST_F(DocTest, ARefusedOldLadderLeavesTheChosenFileAlone) {
    // The old layout cannot hold this TMRB box. The command refuses after a successful conversion
    // and leaves the chosen file untouched.
    Use(Ladder(
        {"X000.1 [TMRB 1 2 100] ... (R000.1)", "", ". . . . [END1] ...", ". . . . [END2] ..."}));
    PutFile(folder.File("old.grp"), "earlier export");
    Choose(folder.File("old.grp"));
    EXPECT_FALSE(doc->OnSaveOldLadderFile());
    ASSERT_FALSE(ui.calls.empty()) << Output();
    EXPECT_EQ(ui.calls.back(), "MessageBox: 存在不支持的功能指令!");
    EXPECT_EQ(
        Output(),
        "Converting...\r\nConvert succeed!\r\n无法输出梯形图文件!\r\n梯形图文件输出失败!\r\n");
    EXPECT_EQ(FileBytes(folder.File("old.grp")), "earlier export");
}

// A name ending in CON is read in the controller's row layout; writing the editor's layout under
// it would give a file that reads back wrong, so no ladder is ever written under one.
TEST_F(DocTest, LadderFilesAreNeverWrittenUnderAConName) {
    const std::string conRefusal =
        "MessageBox: 名称以CON结尾的梯形图文件只能读取，不能写入，请换一个文件名保存!";
    Use(ConvertibleLadder());
    ConvertCommand();
    // A name is caught when it ends in "con" in any case, even without a dot, as in "old.grpcon".
    // Both DoSave and the two ladder-writing commands refuse it.
    const std::function<bool()> saves[] = {
        [&] { return doc->DoSave(folder.File("x.CON")); },
        [&] { return doc->DoSave(folder.File("lower.con")); },
        [&] {
            Choose(folder.File("ladder.Con"));
            return doc->OnSaveLadderFile();
        },
        [&] {
            Choose(folder.File("old.grpcon"));
            return doc->OnSaveOldLadderFile();
        },
    };
    for (const auto& save : saves) {
        ui.calls.clear();
        EXPECT_FALSE(save());
        ASSERT_FALSE(ui.calls.empty());
        EXPECT_EQ(ui.calls.back(), conRefusal);
    }
    // The temporary folder stays empty after all four refusals.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              0)
        << "nothing was written";

    // Instruction lists and code files may have any name.
    Choose(folder.File("list.con"));
    EXPECT_TRUE(doc->OnSaveInstructionList());
}

TEST_F(DocTest, SavingALadderReadFromAConFileAsksForANewName) {
    // A ladder of no rows reads the same in either layout.
    PutFile(folder.File("machine.CON"), "");
    ASSERT_TRUE(doc->OnOpenDocument(folder.File("machine.CON")));
    doc->SetModifiedFlag();
    Choose(folder.File("machine.plf"));
    // DoFileSave does not write to the CON path. It offers the same name with .plf and saves under
    // the chosen answer.
    EXPECT_TRUE(doc->DoFileSave());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].initialFileName, folder.File("machine.plf"));
    EXPECT_EQ(doc->PathName(), folder.File("machine.plf"));
    EXPECT_EQ(FileBytes(folder.File("machine.CON")), "") << "the CON file stays as it was";
}

// The editor reads no further than a ladder file can reach, however large the file.
TEST_F(DocTest, OpeningReadsNoMoreThanALadderCanHold) {
    LadderInfo info;
    OutputPanes scratch;
    PutFile(folder.File("huge.plf"), WriteLadder(*ConvertibleLadder(), info, scratch));
    // The file is padded with a sparse tail to 4 GiB. Opening still returns the three rows written
    // at its start.
    std::filesystem::resize_file(folder.File("huge.plf"), std::uintmax_t{4} << 30); // sparse
    ASSERT_TRUE(doc->OnOpenDocument(folder.File("huge.plf")));
    EXPECT_EQ(doc->program.rowCount, 3);
    EXPECT_EQ(doc->PathName(), folder.File("huge.plf"));
}

TEST_F(DocTest, LadderInformationIsLimitedInBytesOfItsFields) {
    // Eight Chinese characters are 16 bytes: the version field keeps seven of them.
    const std::string eight = Utf8ToGbk("梯形图版本号一二");
    // Forty ASCII bytes fit the machine field whole.
    std::string forty(40, 'm');
    ui.ladInfo.Add(LadInfoData{eight, forty, Utf8ToGbk("张三")});
    doc->OnEditLadderInfo();
    EXPECT_EQ(FieldText(doc->info.version.data(), doc->info.version.size()),
              Utf8ToGbk("梯形图版本号一"));
    EXPECT_EQ(FieldText(doc->info.machine.data(), doc->info.machine.size()), forty);
    EXPECT_EQ(FieldText(doc->info.modifier.data(), doc->info.modifier.size()), Utf8ToGbk("张三"));
    // Editing the information does not mark the ladder modified.
    EXPECT_FALSE(doc->IsModified());

    // The dialog shows what the fields hold; Cancel changes nothing.
    const LadderInfo before = doc->info;
    // No answer is queued for this second dialog, so it cancels.
    doc->EditLadderInfo();
    ASSERT_EQ(ui.ladInfo.requests.size(), 2u);
    EXPECT_EQ(ui.ladInfo.requests[1].machine, forty);
    EXPECT_EQ(doc->info, before);
}

} // namespace
} // namespace velmora
