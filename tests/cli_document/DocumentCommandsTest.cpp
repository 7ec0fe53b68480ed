// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/LadderFile.h"
#include "model/LadderInfo.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "support/LadderPicture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

using testing::FileBytes;
using testing::Ladder;
using testing::PutFile;
using testing::TempFolder;

// status stays -1 when the tool did not exit normally.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Wraps text in single quotes for the shell. Each quote inside becomes '\'' (close the quotes, add
// an escaped quote, reopen), so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

class DocumentCommands : public ::testing::Test {
protected:
    // Runs the tool through the shell, sending stdout and stderr to two files in the temp folder
    // and reading them back afterwards. Each call overwrites both files, and a file that cannot be
    // read counts as "". A run ended by a signal reports status -1.
    CliRun Cli(const std::vector<std::string>& arguments) {
        std::string command = Quoted(VELMORA_CLI);
        for (const std::string& argument : arguments) {
            command.append(" ").append(Quoted(argument));
        }
        command.append(" >").append(Quoted(folder.File("stdout")));
        command.append(" 2>").append(Quoted(folder.File("stderr")));
        CliRun run;
        const int raw = std::system(command.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = FileBytes(folder.File("stdout")).value_or("");
        run.err = FileBytes(folder.File("stderr")).value_or("");
        return run;
    }

    // A ladder file made from a picture, with the given information.
    std::string LadderFile(const std::string& name, std::unique_ptr<LadderProgram> ladder,
                           LadderInfo info = {}) {
        // The date is taken from info before writing. scratch only collects what WriteLadder
        // reports, and the test never reads it.
        const std::string date(info.date.data(), info.date.size());
        OutputPanes scratch;
        std::string bytes = WriteLadder(*ladder, info, scratch);
        bytes.replace(83, 25, date); // keep the date the test gave
        PutFile(folder.File(name), bytes);
        return folder.File(name);
    }

    // Four rows (a timer, a blank row, END1 and END2) that convert without error. The tests use it
    // as the ladder that succeeds.
    static std::unique_ptr<LadderProgram> Convertible() {
        return Ladder({
            "X000.1 [TMR 1] ... (R100.1) ; timer",
            "",
            ". . . . [END1] ...",
            ". . . . [END2] ...",
        });
    }

    TempFolder folder;
};

// The machine name is stored in GBK, and info must print it back as UTF-8. The header words set
// directly on the program are printed exactly as stored.
TEST_F(DocumentCommands, InfoPrintsTheInformationAndHeaderWords) {
    LadderInfo info;
    SetField(info.version.data(), info.version.size(), "V1.0");
    SetField(info.machine.data(), info.machine.size(), Utf8ToGbk("数控车床"));
    SetField(info.modifier.data(), info.modifier.size(), "lee");
    SetField(info.date.data(), info.date.size(), "2004-03-18 09:05");
    auto ladder = Convertible();
    ladder->end1Row = 3;
    ladder->lastStep = 12;
    ladder->level1End = 7;
    const CliRun run = Cli({"info", LadderFile("a.plf", std::move(ladder), info)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "version: V1.0\nmachine: 数控车床\nmodifier: lee\ndate: 2004-03-18 09:05\n"
                       "rows: 4\nend1Row: 3\nlastStep: 12\nlevel1End: 7\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(DocumentCommands, ALadderThatCannotBeLoadedFails) {
    // A header the loader rejects, followed by 200 zero bytes.
    PutFile(folder.File("bad.plf"), std::string("\x28\x0A", 2) + std::string(200, '\0'));
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::string bad = "velmora-cli: cannot read '" + folder.File("bad.plf") +
                            "': 无法打开梯形图文件! (the row count 2601 is outside 0 to 2600)\n";
    const std::string none =
        "velmora-cli: cannot read '" + folder.File("none.plf") + "': No such file or directory\n";
    const Case cases[] = {
        {{"info", folder.File("bad.plf")}, bad},
        {{"info", folder.File("none.plf")}, none},
        {{"save", folder.File("bad.plf"), folder.File("out.plf")}, bad},
        {{"export-old", folder.File("none.plf"), folder.File("out.grp")}, none},
    };
    for (const Case& c : cases) {
        const CliRun run = Cli(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[0];
        // The message is searched for rather than matched, so only the part that names the file
        // and the reason is fixed.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // No refused command may create its output.
    EXPECT_FALSE(FileBytes(folder.File("out.plf")));
    EXPECT_FALSE(FileBytes(folder.File("out.grp")));
}

TEST_F(DocumentCommands, ExportOldWritesTheOldLayout) {
    const CliRun run =
        Cli({"export-old", LadderFile("a.plf", Convertible()), folder.File("a.grp")});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto written = FileBytes(folder.File("a.grp"));
    ASSERT_TRUE(written);
    // The file holds 108 + 124 × 3 = 480 bytes.
    EXPECT_EQ(written->size(), 108u + 124u * 3) << "the TMR box in one row";
}

TEST_F(DocumentCommands, ExportOldRefusesAndLeavesTheOutputAlone) {
    // The file already holds "earlier", and each refusal must leave it unchanged.
    PutFile(folder.File("out.grp"), "earlier");
    struct Case {
        std::unique_ptr<LadderProgram> ladder;
        std::string message;
    };
    Case cases[] = {
        {Ladder({"X000.0 [TMRB 1 2 100] ... (R100.0)", "", ". . . . [END1] ...",
                 ". . . . [END2] ..."}),
         "存在不支持的功能指令!"},
        {Ladder({"X000.0 ... (Y000.0)"}), "1005 功能指令END1或END2未正确使用"},
    };
    for (Case& c : cases) {
        const CliRun run =
            Cli({"export-old", LadderFile("in.plf", std::move(c.ladder)), folder.File("out.grp")});
        // A ladder that cannot be exported exits 1, not 2, and its message is prefixed with the
        // input path.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(folder.File("in.plf") + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(FileBytes(folder.File("out.grp")), "earlier");
    }
}

TEST_F(DocumentCommands, CommentsExportReadsTheImportsInOrder) {
    // The digit after the byte counts bits from 1; the export numbers them from 0.
    PutFile(folder.File("one.txt"), "x0011 first\r\ny0001 output\r\n");
    // Both imports name the same address. The later import's comment wins, and the lowercase x of
    // the first file is accepted.
    PutFile(folder.File("two.txt"), "X0011 second\r\n");
    CliRun run = Cli({"comments", "export", "--import", folder.File("one.txt"),
                      "--import=" + folder.File("two.txt"), folder.File("out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The export is framed by "%" and "end" lines with CRLF endings, and each address is padded to
    // ten columns before its comment.
    EXPECT_EQ(FileBytes(folder.File("out.txt")),
              "%\r\nX0010     second\r\nY0000     output\r\nend\r\n");

    // With no imports, only the frame is written.
    run = Cli({"comments", "export", folder.File("empty.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileBytes(folder.File("empty.txt")), "%\r\nend\r\n");

    // A missing import exits 2 before the output is created.
    run = Cli({"comments", "export", "--import", folder.File("gone.txt"), folder.File("x.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velmora-cli: cannot read '" + folder.File("gone.txt") +
                           "': No such file or directory\n");
    EXPECT_FALSE(FileBytes(folder.File("x.txt")));

    run = Cli({"comments", "export", folder.File("no/such/out.txt")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velmora-cli: cannot write '" + folder.File("no/such/out.txt") +
                           "': No such file or directory\n");
}

TEST_F(DocumentCommands, AnExportImportedAgainIsWrittenByteForByte) {
    // This export checks address forms, a GBK comment and a 117-character comment. Because the
    // export numbers bits one lower, R5118 comes out as R5117.
    PutFile(folder.File("in.txt"), "X0001 " + Utf8ToGbk("急停") +
                                       "\r\nY0068 lamp\r\nK0061 k\r\nA3118 a\r\nR5118 " +
                                       std::string(117, 'r') + "\r\n");
    CliRun run =
        Cli({"comments", "export", "--import", folder.File("in.txt"), folder.File("exported.txt")});
    ASSERT_EQ(run.status, 0) << run.err;

    run = Cli(
        {"comments", "export", "--import", folder.File("exported.txt"), folder.File("again.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    const auto exported = FileBytes(folder.File("exported.txt"));
    ASSERT_TRUE(exported);
    EXPECT_NE(exported->find("R5117     rrr"), std::string::npos);
    // Importing an export must give back the same bytes, so the numbering shift and the padding
    // undo each other.
    EXPECT_EQ(FileBytes(folder.File("again.txt")), exported);
}

TEST_F(DocumentCommands, SaveKeepsTheSymbolCommentsBesideTheLadder) {
    const std::string in = LadderFile("in.plf", Convertible());
    // The symbol comments sit beside the ladder as "<name>.MEA" and must be copied beside the
    // output under the output's name.
    PutFile(in + ".MEA", "X0001 " + Utf8ToGbk("急停") + "\r\n");
    const CliRun run = Cli({"save", in, folder.File("out.plf")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FileBytes(folder.File("out.plf.MEA")), FileBytes(in + ".MEA"));
}

TEST_F(DocumentCommands, SaveConvertsAndFollowsTheTrailingRecordRule) {
    // A header of 108 bytes plus four rows of 124 bytes, 604 in all.
    const std::size_t rows = 108 + 124 * 4;
    struct Case {
        const char* from;
        const char* to;
        bool records;
    };
    const Case cases[] = {{"a.plf", "b.plf", true}, {"c.grp", "d.plf", false}};
    for (const Case& c : cases) {
        const CliRun run = Cli({"save", LadderFile(c.from, Convertible()), folder.File(c.to)});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto written = FileBytes(folder.File(c.to));
        ASSERT_TRUE(written);
        // A longer file means records follow the rows. They are expected when the input is a .plf
        // file and not when it is a .grp file.
        EXPECT_EQ(written->size() > rows, c.records) << c.from;
        // Bytes 4 and 5 must not both be zero once the conversion has filled in lastStep.
        EXPECT_NE(written->substr(4, 2), std::string(2, '\0')) << "lastStep from the conversion";
    }
}

TEST_F(DocumentCommands, SaveWritesALadderThatDoesNotConvertWithAWarning) {
    const std::string in = LadderFile("in.plf", Ladder({"X000.0 ... (Y000.0)"}));
    // This ladder does not convert, yet save still writes it, exits 0 and prints the converter's
    // message as a warning.
    CliRun run = Cli({"save", in, folder.File("out.plf")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "velmora-cli: " + in +
                           ": warning: 梯图第0001行  错误代号 1005 功能指令END1或END2未正确使用\n");
    EXPECT_TRUE(FileBytes(folder.File("out.plf")));

    run = Cli({"save", in, folder.File("no/such/out.plf")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "velmora-cli: cannot write '" + folder.File("no/such/out.plf") +
                           "': No such file or directory\n");
}

TEST_F(DocumentCommands, LadderOutputsFollowLinksAndRefuseConNames) {
    const std::string in = LadderFile("in.plf", Convertible());
    PutFile(folder.File("real.plf"), "old");
    ASSERT_EQ(::symlink("real.plf", folder.File("link.plf").c_str()), 0);
    // The output is a symlink, and save must write through it to its target.
    CliRun run = Cli({"save", in, folder.File("link.plf")});
    EXPECT_EQ(run.status, 0) << run.err;
    struct stat link {};
    ASSERT_EQ(::lstat(folder.File("link.plf").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the link stays";
    // The target held three bytes before, and it now holds at least the header and four rows.
    EXPECT_GE(FileBytes(folder.File("real.plf"))->size(), 108u + 124u * 4) << "its target is new";

    // Such names are read in the controller's own layout, so a ladder written there would read
    // back wrong.
    const std::vector<std::string> refused[] = {
        {"save", in, folder.File("x.CON")},
        {"save", in, folder.File("y.con")},
        {"export-old", in, folder.File("z.Con")},
    };
    // Names ending in CON are refused in any case, with status 2 and no file written.
    for (const auto& arguments : refused) {
        run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments[2];
        EXPECT_EQ(run.err, "velmora-cli: cannot write '" + arguments[2] +
                               "': a ladder file whose name ends in CON is only read, in the "
                               "controller's own layout; choose another name\n");
        EXPECT_FALSE(FileBytes(arguments[2]));
    }
}

TEST_F(DocumentCommands, WrongArgumentsAndHelp) {
    const std::vector<std::string> usage[] = {
        {"info"},
        {"info", "a", "b"},
        {"info", "--bogus", "a"},
        {"save", "a"},
        {"export-old", "a", "b", "c"},
        {"comments"},
        {"comments", "import", "a"},
        {"comments", "export"},
        {"comments", "export", "a", "b"},
        {"comments", "export", "--import"},
        {"comments", "export", "--import="},
        {"save", "a", ""},
        {"comments", "export", ""},
    };
    // Every wrong use exits 2 and points to --help, including an empty output name.
    for (const auto& arguments : usage) {
        const CliRun run = Cli(arguments);
        EXPECT_EQ(run.status, 2) << arguments.size() << " " << arguments.back();
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
    // Help for each command exits 0 and starts with its own usage line.
    for (const char* command : {"info", "save", "export-old", "comments"}) {
        const CliRun run = Cli({command, "--help"});
        EXPECT_EQ(run.status, 0);
        EXPECT_TRUE(run.out.starts_with(std::string("Usage: velmora-cli ") + command)) << run.out;
    }
    const CliRun run = Cli({"--help"});
    EXPECT_NE(run.out.find("export-old LADDER OUT.grp"), std::string::npos);
}

} // namespace
} // namespace velmora
