// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built velmora-cli on ladder files written with the project's own writer and checks
// its exit status, its messages and the bytes of the files it writes.
#include "cli/CliFixture.h"
#include "compiler/LadderCompiler.h"
#include "document/LadderFile.h"
#include "model/LadderInfo.h"
#include "platform/AtomicFile.h"
#include "platform/OutputPanes.h"
#include "support/HexBytes.h"
#include "support/LadderPicture.h"
#include "tools/LargeLadder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora::testing {
namespace {

// A network, then END1 and END2: RD, AND.NOT, WRT, END1 and END2 with their network ends.
const std::vector<std::string> CoilLadder = WithEnds({"X000.0 /X000.1 ... (Y000.0)"});

// The expected code file for CoilLadder, compared byte for byte by several tests that convert it
// through different arguments and layouts.
const std::string CoilLadderCode = Hex("01 02 00 00 90 80 58 01"   // RD X000.0
                                       "04 02 01 00 90 80 58 02"   // AND.NOT X000.1
                                       "06 02 02 00 D0 80 59 01"   // WRT Y000.0
                                       "11 00 03 00 00 00 00 00"   // END1
                                       "16 00 04 00 00 00 00 00"   // network end
                                       "12 00 05 00 00 00 00 00"   // END2
                                       "16 00 06 00 00 00 00 00"   // network end
                                       "FE FE 00 00 00 00 00 00"); // terminator, no data words

// Row numbers are cut off; the blanks that padded them stay.
const std::string CoilLadderText = "RD        X000.0    \r\n"
                                   "AND.NOT   X000.1    \r\n"
                                   "WRT       Y000.0    \r\n"
                                   "END1    \r\n"
                                   "END2    \r\n";

// Options may come before or after the ladder, as "--bin=FILE" or "--bin FILE"; the second run
// uses both orders. On success the message goes to standard output and standard error stays empty.
TEST_F(Cli, ConvertWritesTheCodeFileAndTheInstructionList) {
    const fs::path ends = Write("ends.plf", WithEnds({}));
    const Result r = Run({"convert", ends, "--il", Path("ends.txt"), "--bin", Path("ends.dat")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Convert succeed!\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(ReadFile(Path("ends.dat")), Hex("11 00 00 00 00 00 00 00"
                                              "16 00 01 00 00 00 00 00"
                                              "12 00 02 00 00 00 00 00"
                                              "16 00 03 00 00 00 00 00"
                                              "FE FE 00 00 00 00 00 00"));
    EXPECT_EQ(ReadFile(Path("ends.txt")), "END1    \r\nEND2    \r\n");

    const fs::path coil = Write("coil.plf", CoilLadder);
    const Result again =
        Run({"convert", "--bin=" + Path("coil.dat").string(), coil, "--il", Path("coil.txt")});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(ReadFile(Path("coil.dat")), CoilLadderCode);
    EXPECT_EQ(ReadFile(Path("coil.txt")), CoilLadderText);
}

// convert without --il or --bin exits 0 and writes nothing, and --il alone creates no code file.
TEST_F(Cli, ConvertWritesOnlyTheFilesAskedForAndReplacesOldOnes) {
    const fs::path coil = Write("coil.plf", CoilLadder);
    EXPECT_EQ(Run({"convert", coil}).status, 0);
    EXPECT_EQ(Run({"convert", coil, "--il", Path("coil.txt")}).status, 0);
    EXPECT_FALSE(fs::exists(Path("coil.dat")));

    // The old file is 500 bytes, far longer than the new code, so a write in place that kept its
    // tail would fail the comparison.
    WriteFile(Path("old.dat"), std::string(500, 'x'));
    EXPECT_EQ(Run({"convert", coil, "--bin", Path("old.dat")}).status, 0);
    EXPECT_EQ(ReadFile(Path("old.dat")), CoilLadderCode);
    // Nothing but the ladder and what was asked for: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

// Code records are eight bytes each; the two two-byte data words add 4 bytes after the terminator,
// so the size leaves 4 over a multiple of eight.
TEST_F(Cli, CodDataWordsFollowTheRecords) {
    // A byte table of three entries: two data words, the high half of the second one 0.
    const fs::path cod = Write("cod.plf", WithEnds({
                                              "X000.0 [COD 1 3 R010 R012] # # # # -- (R100.0)",
                                              "X000.1",
                                              "CODT 00001 00002 00300",
                                          }));
    const Result r = Run({"convert", cod, "--bin", Path("cod.dat")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string code = ReadFile(Path("cod.dat"));
    ASSERT_EQ(code.size() % 8, 4u);
    // 300 is kept as its low byte, 0x2C.
    EXPECT_EQ(code.substr(code.size() - 12), Hex("FE FE 02 00 00 00 00 00 01 02 2C 00"));
}

// list prints with "\n" and no trailing blanks, unlike the listing file, which keeps the padding
// and uses "\r\n".
TEST_F(Cli, ListPrintsTheInstructionsWithoutRowNumbers) {
    const Result r = Run({"list", Write("coil.plf", CoilLadder)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "RD        X000.0\n"
                     "AND.NOT   X000.1\n"
                     "WRT       Y000.0\n"
                     "END1\n"
                     "END2\n");
    EXPECT_EQ(r.err, "");
}

// check prints the same success line as convert without creating any file.
TEST_F(Cli, CheckReportsWithoutWriting) {
    const Result r = Run({"check", Write("coil.plf", CoilLadder)});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Convert succeed!\n");
    EXPECT_EQ(r.err, "");
}

// A conversion error exits with 1, writes nothing to standard output and only the report line to
// standard error, for each of the three commands.
TEST_F(Cli, ConversionErrorIsTheLastErrorsReportLine) {
    // A contact that is not connected to the rail, in ladder row 2.
    const fs::path broken =
        Write("broken.plf", WithEnds({"X000.0 ... (Y000.0)", ". X000.1 ... (Y000.1)"}));
    WriteFile(Path("kept.txt"), "earlier listing");
    const std::string report = "梯图第0002行  错误代号 1009 网络水平线未连上\n";
    const std::vector<std::vector<std::string>> runs = {
        {"convert", broken, "--il", Path("kept.txt"), "--bin", Path("new.dat")},
        {"check", broken},
        {"list", broken},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments[0]);
        const Result r = Run(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, report);
    }
    // The conversion error leaves the existing --il file untouched and never creates the --bin
    // file.
    EXPECT_EQ(ReadFile(Path("kept.txt")), "earlier listing");
    EXPECT_FALSE(fs::exists(Path("new.dat")));
}

// Code that would read an empty logic stack does not convert, and an unjoined branch says why.
TEST_F(Cli, IrregularNetworksAreRefusedWithTheirReason) {
    // The ladders come from the test-data folder; each must fail with exit 1, its exact report
    // line and no code file.
    const struct {
        const char* file;
        std::string report;
    } cases[] = {
        {"stack-underflow.plf", "梯图第0001行  错误代号 1017 出现当前不支持的网络结构\n"},
        {"branch-not-joined-1024.plf", "梯图第0010行  错误代号 1024 并联支路未接回或只有连接线\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string ladder = std::string(VELMORA_TEST_DATA) + "/" + c.file;
        const Result r = Run({"convert", ladder, "--bin", Path("out.dat")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.report);
        EXPECT_FALSE(fs::exists(Path("out.dat")));
    }
}

// A ladder saved, read and saved again gives the same bytes, whatever odd numbers its cells held.
TEST_F(Cli, SavingAnUnchangedLadderGivesTheSameBytesEveryTime) {
    // Saving the saved copy once more must give identical bytes except for the date field.
    const std::string source = std::string(VELMORA_TEST_DATA) + "/read-ladder-resave-unstable.plf";
    ASSERT_EQ(Run({"save", source, Path("first.plf")}).status, 0);
    ASSERT_EQ(Run({"save", Path("first.plf"), Path("second.plf")}).status, 0);
    // The header's date field says when each was saved.
    const auto undated = [](std::string bytes) {
        // Zeroes the 25 bytes from offset 83; a file shorter than 108 bytes, the end of that
        // field, is compared whole.
        return bytes.size() < 108 ? bytes : bytes.replace(83, 25, 25, '\0');
    };
    EXPECT_EQ(undated(ReadFile(Path("second.plf"))), undated(ReadFile(Path("first.plf"))));
}

// An empty file still reads as a ladder, of no rows, so the failure is a conversion error with
// status 1 and row 0000 rather than a read error with status 2.
TEST_F(Cli, EmptyFileIsALadderWithoutRows) {
    WriteFile(Path("empty.plf"), "");
    const Result r = Run({"check", Path("empty.plf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "梯图第0000行  错误代号 1005 功能指令END1或END2未正确使用\n");
}

// A file that cannot be read as a ladder exits with 2: rows.plf has its first two bytes replaced,
// short.plf loses its last byte.
TEST_F(Cli, MalformedLadderIsAFormatError) {
    const std::string ladder = LadderBytes(*Ladder(CoilLadder));
    WriteFile(Path("rows.plf"), Hex("28 0A") + ladder.substr(2)); // 2601 rows
    WriteFile(Path("short.plf"), ladder.substr(0, ladder.size() - 1));
    const std::vector<std::vector<std::string>> runs = {
        {"convert", "rows.plf", "--il", "x.txt", "--bin", "x.dat"},
        {"convert", "short.plf", "--il", "x.txt", "--bin", "x.dat"},
        {"check", "rows.plf"},
        {"list", "short.plf"},
    };
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        const Result r = Run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The file, the system's message and why.
        EXPECT_TRUE(r.err.starts_with("velmora-cli: cannot read '" + arguments[1] +
                                      "': 无法打开梯形图文件! (the "))
            << r.err;
        EXPECT_TRUE(r.err.ends_with(")\n")) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // A file that fails to read never leads to an output file, for either layout fault.
    EXPECT_FALSE(fs::exists(Path("x.txt")));
    EXPECT_FALSE(fs::exists(Path("x.dat")));
}

// Missing files, folders and FIFOs each exit with 2 and name the file, with the system's text or
// "not a regular file" as the reason.
TEST_F(Cli, UnreadableLadderNamesTheFile) {
    fs::create_directory(Path("folder"));
    // A FIFO is refused at once rather than waiting for a writer.
    ASSERT_EQ(::mkfifo(Path("fifo.plf").c_str(), 0600), 0);
    struct Case {
        const char* command;
        const char* name;
        const char* why;
    };
    for (const Case c : {Case{"convert", "missing.plf", "No such file or directory"},
                         Case{"convert", "folder", "not a regular file"},
                         Case{"check", "fifo.plf", "not a regular file"},
                         Case{"info", "fifo.plf", "not a regular file"},
                         Case{"save", "fifo.plf", "not a regular file"}}) {
        SCOPED_TRACE(std::string(c.command) + " " + c.name);
        std::vector<std::string> arguments{c.command, Path(c.name)};
        if (std::string(c.command) == "save") {
            arguments.push_back(Path("out.plf"));
        }
        const Result r = Run(arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "velmora-cli: cannot read '" + Path(c.name).string() + "': " + c.why + "\n");
    }
}

// Every usage error exits with 2 and prints nothing on standard output; each message only needs to
// appear somewhere in standard error.
TEST_F(Cli, UsageErrors) {
    const std::string ladder = Write("coil.plf", CoilLadder);
    const std::string before = ReadFile(ladder);
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{}, "Usage: velmora-cli COMMAND"},
        {{"compile", ladder}, "velmora-cli: unknown command 'compile'"},
        {{"convert"}, "velmora-cli convert: missing LADDER\nTry 'velmora-cli convert --help'."},
        {{"list", ladder, ladder}, "velmora-cli list: unexpected argument"},
        {{"check", ladder, "--il", "x.txt"}, "velmora-cli check: unknown option '--il'"},
        {{"convert", ladder, "--il"}, "option '--il' needs a file name"},
        {{"convert", ladder, "--bin="}, "option '--bin' needs a file name"},
        {{"convert", ladder, "--il", "a.txt", "--il", "b.txt"}, "option '--il' given twice"},
        {{"convert", ladder, "--txt", "a.txt"}, "unknown option '--txt'"},
        {{"convert", ladder, "--il", ladder}, "is the ladder file itself"},
        {{"convert", ladder, "--bin", (dir / "." / "coil.plf").string()},
         "is the ladder file itself"},
        {{"convert", ladder, "--il", "same", "--bin", "same"}, "--il and --bin name the same file"},
        // Names of one file that does not exist yet, or exists under two names.
        {{"convert", ladder, "--il", "out.txt", "--bin", "./out.txt"},
         "--il and --bin name the same file"},
        {{"convert", ladder, "--il", "sub/../o2", "--bin", "o2"},
         "--il and --bin name the same file"},
        {{"convert", ladder, "--il", "-", "--bin", "-"}, "--il and --bin name the same file"},
        {{"convert", ladder, "--il", "hard.txt", "--bin", "kept.txt"},
         "--il and --bin name the same file"},
        {{"convert", ladder, "--diagnostics=clang"}, "option '--diagnostics' takes the value"},
        {{"save", ladder, ""}, "velmora-cli save: OUT needs a file name"},
        {{"comments", "export", ""}, "velmora-cli comments: OUT.txt needs a file name"},
    };
    // The hard link must exist before the loop, because the hard.txt case relies on both names
    // being one file.
    WriteFile(Path("kept.txt"), "kept");
    ASSERT_EQ(::link(Path("kept.txt").c_str(), Path("hard.txt").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // No usage error may touch the ladder, the linked file or create any of the named outputs.
    EXPECT_EQ(ReadFile(ladder), before);
    EXPECT_EQ(ReadFile(Path("kept.txt")), "kept");
    for (const char* name : {"same", "out.txt", "o2"}) {
        EXPECT_FALSE(fs::exists(Path(name))) << name;
    }
}

// A missing folder in the output path exits with 2 and the system's reason.
TEST_F(Cli, FileThatCannotBeWritten) {
    const fs::path target = Path("no-such-folder") / "out.dat";
    const Result r = Run({"convert", Write("coil.plf", CoilLadder), "--bin", target});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "velmora-cli: cannot write '" + target.string() + "': No such file or directory\n");
}

// A ladder named "--il" is written first; check takes it as an option and refuses it.
TEST_F(Cli, OperandsAfterDoubleDashAreFiles) {
    Write("--il", CoilLadder);
    EXPECT_EQ(Run({"check", "--il"}).status, 2);
    // After "--", "--il" is the ladder operand, while the earlier --bin still works as an option.
    const Result r = Run({"convert", "--bin", "out.dat", "--", "--il"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("out.dat")), CoilLadderCode);
    // Everything after "--" is an operand, so "--bin" and "out.dat" are extra operands and the run
    // is a usage error.
    EXPECT_EQ(Run({"convert", "--", "--il", "--bin", "out.dat"}).status, 2);
}

TEST_F(Cli, EveryCommandHasHelp) {
    const Result overview = Run({"--help"});
    EXPECT_EQ(overview.status, 0);
    for (const char* command : {"list", "convert", "check"}) {
        SCOPED_TRACE(command);
        EXPECT_NE(overview.out.find(std::string("\n  ") + command + " LADDER"), std::string::npos);
        const Result r = Run({command, "--help"});
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 returns 0 only when the output starts with the usage line.
        EXPECT_EQ(r.out.rfind(std::string("Usage: velmora-cli ") + command + " LADDER", 0), 0u);
        EXPECT_NE(r.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(r.err, "");
    }
    // The version text is built from the same VELMORA_VERSION macro the tool is built with.
    EXPECT_EQ(Run({"--version"}).out, "velmora-cli " VELMORA_VERSION "\n");
}

// The .con layout is made from the plain file: after each row's first seven cells come
// ConSkippedBytes filler bytes, then the eighth cell. The 'Z' filler shows the reader ignores
// those bytes.
TEST_F(Cli, FilesInTheConLayoutAreChosenByName) {
    using namespace LadderFileLayout;
    const int rows = static_cast<int>(CoilLadder.size());
    const std::string plain = LadderBytes(*Ladder(CoilLadder));
    std::string con = plain.substr(0, HeaderSize);
    for (int r = 0; r < rows; ++r) {
        const std::string row = plain.substr(HeaderSize + RowRecordSize * r, RowRecordSize);
        con += row.substr(0, 7 * CellRecordSize) + std::string(ConSkippedBytes, 'Z') +
               row.substr(7 * CellRecordSize, CellRecordSize);
    }
    WriteFile(Path("ladder.con"), con);
    const Result r = Run({"convert", Path("ladder.con"), "--bin", Path("con.dat")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The .con ladder must convert to exactly the plain ladder's code, chosen by the file's name
    // alone.
    EXPECT_EQ(ReadFile(Path("con.dat")), CoilLadderCode);
}

// DeleteRows(1, 1) removes the timer's second row, giving a box of one row; list must still
// produce the TMR line.
TEST_F(Cli, SingleRowBoxesOfOlderFilesAreWidenedOnLoad) {
    auto ladder = Ladder(WithEnds({"X000.0 [TMR 3] # ... (R000.1)", ""}));
    ladder->DeleteRows(1, 1); // an older file keeps the timer in one row
    WriteFile(Path("old.plf"), LadderBytes(*ladder));
    const Result r = Run({"list", Path("old.plf")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "RD        X000.0\n"
                     "TMR       3\n"
                     "WRT       R000.1\n"
                     "END1\n"
                     "END2\n");
}

// The tool's output for the generated large ladder must equal what an in-process LadderCompiler
// produces from the same program.
TEST_F(Cli, TheLargestLadderConvertsToWhatTheCompilerProduces) {
    const auto program = GenerateLargeLadder();
    WriteFile(Path("large.plf"), LadderBytes(*program));
    auto compiler = std::make_unique<LadderCompiler>();
    ASSERT_EQ(compiler->Convert(*program), ConvertResult::Converted) << compiler->ReportLine();
    const std::string text = compiler->InstructionText();
    const std::string code = compiler->BinaryCode();

    const Result r = Run({"convert", "large.plf", "--il", "large.txt", "--bin", "large.dat"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(Path("large.txt")), text);
    EXPECT_EQ(ReadFile(Path("large.dat")), code);

    const Result listed = Run({"list", "large.plf"});
    EXPECT_EQ(listed.status, 0);
    // list prints one line per compiler line.
    EXPECT_EQ(static_cast<std::size_t>(std::count(listed.out.begin(), listed.out.end(), '\n')),
              compiler->Lines().size());
}

// "-" is standard output, which then carries only the file's bytes; binary code does not go to a
// terminal.
TEST_F(Cli, ConvertWritesToStandardOutput) {
    const fs::path coil = Write("coil.plf", CoilLadder);
    // With --il "-" the listing takes standard output, and the success message moves to standard
    // error.
    Result r = Run({"convert", coil, "--il", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, CoilLadderText);
    EXPECT_EQ(r.err, "Convert succeed!\n");

    r = Run({"convert", coil, "--bin", "-", "--il", "coil.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, CoilLadderCode);
    EXPECT_EQ(ReadFile(Path("coil.txt")), CoilLadderText);

    // posix_openpt, grantpt and unlockpt give a pseudo-terminal whose other side, named by
    // ptsname, Run opens as the tool's standard output.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    r = Run({"convert", coil, "--bin", "-"}, ::ptsname(terminal));
    ::close(terminal);
    // Code to a terminal is refused with status 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("the binary code file is not written to a terminal"), std::string::npos)
        << r.err;
}

// One destination rule: a link is followed and its target replaced, anything that is not a
// regular file is refused (at once, for a FIFO).
TEST_F(Cli, OutputsFollowLinksAndRefuseWhatIsNoRegularFile) {
    const fs::path coil = Write("coil.plf", CoilLadder);
    WriteFile(Path("real.txt"), "old");
    fs::create_symlink("real.txt", Path("link.txt"));
    ASSERT_EQ(::mkfifo(Path("pipe.dat").c_str(), 0600), 0);
    fs::create_directory(Path("folder.dat"));

    // The link stays a link and the file it points to receives the listing.
    Result r = Run({"convert", coil, "--il", "link.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(Path("link.txt")));
    EXPECT_EQ(ReadFile(Path("real.txt")), CoilLadderText);

    struct Case {
        const char* name;
        const char* why;
    };
    for (const Case c :
         {Case{"pipe.dat", "not a regular file"}, Case{"folder.dat", "Is a directory"}}) {
        r = Run({"convert", coil, "--bin", c.name});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err,
                  std::string("velmora-cli: cannot write '") + c.name + "': " + c.why + "\n");
    }
    // The refused FIFO is still a FIFO afterwards, not replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(Path("pipe.dat")));
}

// Both files are complete before either replaces its old version.
TEST_F(Cli, AnOutputThatCannotBeWrittenLeavesTheOtherOldFile) {
    const fs::path coil = Write("coil.plf", CoilLadder);
    WriteFile(Path("old.txt"), "old list");
    // The listing could be written but the code file cannot, so neither output replaces anything.
    const Result r = Run({"convert", coil, "--il", "old.txt", "--bin", "missing/new.dat"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "velmora-cli: cannot write 'missing/new.dat': No such file or directory\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(Path("old.txt")), "old list");
    // Two entries, coil.plf and old.txt: no temporary file from the listing is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// Bytes past what the largest ladder holds are never read: a huge file converts at once.
TEST_F(Cli, ReadsNoMoreThanALadderCanHold) {
    const fs::path coil = Write("coil.plf", CoilLadder);
    // 4 << 30 is 4294967296 bytes, a 4 GiB file that check must still handle at once.
    fs::resize_file(coil, std::uintmax_t{4} << 30); // sparse: no disk, no memory
    const Result r = Run({"check", coil});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Convert succeed!\n");
}

// With --diagnostics=gcc each error is "FILE:ROW:COLUMN: error: CODE TEXT", and the option works
// as "=gcc" or as a separate word.
TEST_F(Cli, DiagnosticsInTheFormCompilersUse) {
    Write("broken.plf", WithEnds({"X000.0 ... (Y000.0)", ". X000.1 ... (Y000.1)"}));
    WriteFile(Path("empty.plf"), "");
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const Case cases[] = {
        {{"check", "broken.plf", "--diagnostics=gcc"},
         "broken.plf:2:1: error: 1009 网络水平线未连上\n"},
        {{"list", "--diagnostics", "gcc", "broken.plf"},
         "broken.plf:2:1: error: 1009 网络水平线未连上\n"},
        {{"convert", "broken.plf", "--il", "x.txt", "--diagnostics=gcc"},
         "broken.plf:2:1: error: 1009 网络水平线未连上\n"},
        // No row known: the first row and column.
        {{"check", "empty.plf", "--diagnostics=gcc"},
         "empty.plf:1:1: error: 1005 功能指令END1或END2未正确使用\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.line);
    }
    // A failing convert with gcc diagnostics still creates no listing.
    EXPECT_FALSE(fs::exists(Path("x.txt")));
}

// dump, diff and xref: diff exits 0 for equal ladders, 1 with a unified-style listing for
// different ones, and 2 when a file is missing.
TEST_F(Cli, ReviewCommands) {
    const fs::path a = Write("a.plf", CoilLadder);
    const fs::path b = Write("b.plf", WithEnds({"X000.0 /X000.2 ... (Y000.0)"}));
    WriteFile(Path("notes.txt"), "X0001 start\r\n");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string outStart;
    };
    const Case cases[] = {
        {{"dump", "a.plf"}, 0, "version: \nmachine: \nmodifier: \ndate: "},
        {{"diff", "a.plf", "a.plf"}, 0, ""},
        {{"diff", "a.plf", "b.plf"},
         1,
         "--- a.plf\n+++ b.plf\n@@ -0001,1 +0001,1 @@\n-0001  X000.0 "},
        {{"diff", "a.plf", "missing.plf"}, 2, ""},
        {{"xref", "a.plf", "--comments", "notes.txt"}, 0, "X000.0  start\n    row 0001 column 1"},
        {{"xref", "--csv", "a.plf"}, 0, "address,comment,row,column,role,instruction,parameter"},
        {{"xref", "a.plf", "--comments", "missing.txt"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_TRUE(r.out.starts_with(c.outStart)) << r.out;
        if (c.status == 2) {
            // substr(7) drops "missing" from the last argument, so "missing.txt" yields ".txt" and
            // the expected name is rebuilt from it.
            EXPECT_EQ(r.err, "velmora-cli: cannot read 'missing" + c.arguments.back().substr(7) +
                                 "': No such file or directory\n");
        }
    }
}

} // namespace
} // namespace velmora::testing
