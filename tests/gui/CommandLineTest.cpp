// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/CommandLine.h"
#include "gui/GuiTest.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Each case gives the words, the action parsed from them, the one file it acts on, the file list
// an open gets, and the printer a print-to names.
TEST(CommandLine, FilesSwitchesAndOptions) {
    using A = ShellCommand::Action;
    using Words = std::vector<std::string>;
    struct Case {
        Words args;
        A action;
        std::string file;
        Words files;
        std::string printer;
    };
    // Plain words are files: the first becomes fileName and all of them go to fileNames for an
    // open, so "/home/u/p" and "/" are files, not the /p switch. A switch takes the file after it
    // and leaves fileNames empty. The print-to switch also takes a printer, and what follows that
    // is not checked. /dde acts on its first file only. Toolkit options, with their value where
    // they take one, are skipped, so "-display :3" alone does nothing.
    const Case cases[] = {
        {{}, A::Nothing, "", {}, ""},
        {{"a.plf"}, A::Open, "a.plf", {"a.plf"}, ""},
        {{"a.plf", "/home/u/b.plf"}, A::Open, "a.plf", {"a.plf", "/home/u/b.plf"}, ""},
        {{"/home/u/p"}, A::Open, "/home/u/p", {"/home/u/p"}, ""},
        {{"/"}, A::Open, "/", {"/"}, ""},
        // After "--" every word is a file, a switch's name or a dash at its front included.
        {{"--", "-x.plf", "/p", "--help"}, A::Open, "-x.plf", {"-x.plf", "/p", "--help"}, ""},
        // The switches work as they always have, with '/' or '-', in any case.
        {{"/p", "a.plf"}, A::Print, "a.plf", {}, ""},
        {{"/p", "/home/u/a.plf"}, A::Print, "/home/u/a.plf", {}, ""},
        {{"/pt", "a.plf", "Office", "drv", "port"}, A::PrintTo, "a.plf", {}, "Office"},
        {{"-PT", "a.plf", "Office"}, A::PrintTo, "a.plf", {}, "Office"},
        {{"/dde", "b.plf"}, A::DdeOpen, "b.plf", {}, ""},
        {{"/dde", "b.plf", "c.plf"}, A::DdeOpen, "b.plf", {}, ""},
        {{"-DDE", "b.plf"}, A::DdeOpen, "b.plf", {}, ""},
        {{"/Unregister"}, A::Unregister, "", {}, ""},
        {{"/unregserver"}, A::Unregister, "", {}, ""},
        // The toolkit's options and their values are the toolkit's.
        {{"-platform", "offscreen", "a.plf"}, A::Open, "a.plf", {"a.plf"}, ""},
        {{"--style", "fusion", "-reverse", "a.plf"}, A::Open, "a.plf", {"a.plf"}, ""},
        {{"-style=fusion", "/dde", "a.plf"}, A::DdeOpen, "a.plf", {}, ""},
        {{"-display", ":3"}, A::Nothing, "", {}, ""},
        {{"--help"}, A::Help, "", {}, ""},
        {{"-h", "a.plf"}, A::Help, "", {}, ""},
        {{"a.plf", "--version"}, A::Version, "", {}, ""},
        // The first of help, version and a mistake decides.
        {{"--help", "--bogus"}, A::Help, "", {}, ""},
        {{"--bogus", "--help"}, A::Mistake, "", {}, ""},
    };
    for (const Case& c : cases) {
        const ShellCommand command = parseCommandLine(c.args);
        // Failures name the words of the case.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.fileName, c.file);
        EXPECT_EQ(command.fileNames, c.files);
        EXPECT_EQ(command.printerName, c.printer);
    }
}

// A dash word that is neither a switch nor a toolkit option is refused and named. That includes
// "-" alone, "--p", "-help" with one dash, and a toolkit option given a value it does not take.
TEST(CommandLine, AnyOtherWordWithADashIsAMistake) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"-x", "c.plf"}, {"a.plf", "-"}, {"--p", "a.plf"}, {"-reverse=yes"}, {"-help"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ShellCommand command = parseCommandLine(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(command.action, ShellCommand::Action::Mistake);
        // The named word is the first one, or the second where a file comes first.
        EXPECT_EQ(command.mistake, args.front() == "a.plf" ? args[1] : args[0]);
        EXPECT_TRUE(command.fileName.empty());
    }
}

// Any use of --export or one of its options makes the action Export. Its own options may come
// before or after it, with a space or "=" before a value. The two words after --export are the
// ladder and the output even with a dash in front, as "-out.png". The toolkit's -platform value is
// kept apart in platform.
TEST(CommandLine, ExportTakesItsOwnArgumentsAndNothingElse) {
    struct Case {
        std::vector<std::string> args;
        ShellCommand::ExportRequest request;
        std::string problem;
        std::string platform;
    };
    using R = ShellCommand::ExportRequest;
    // A problem is a single message: a missing output, a stray file or switch after the export's
    // arguments, a --dpi without its value, or --rows given without --export.
    const Case cases[] = {
        {{"--export", "a.plf", "a.pdf"}, R{"a.plf", "a.pdf", "", "", false}, "", ""},
        {{"--rows", "3-9", "--export", "a.plf", "-out.png", "--dpi=300", "--symbol-names"},
         R{"a.plf", "-out.png", "3-9", "300", true},
         "",
         ""},
        {{"-platform", "xcb", "--export", "a.plf", "a.svg", "--rows=7"},
         R{"a.plf", "a.svg", "7", "", false},
         "",
         "xcb"},
        {{"--export", "a.plf"},
         R{},
         "cannot export: --export needs a ladder file and an output file",
         ""},
        {{"--export", "a.plf", "a.pdf", "b.plf"},
         R{"a.plf", "a.pdf", "", "", false},
         "cannot export: 'b.plf' is not one of its arguments",
         ""},
        {{"--export", "a.plf", "a.pdf", "/p"},
         R{"a.plf", "a.pdf", "", "", false},
         "cannot export: '/p' is not one of its arguments",
         ""},
        {{"--export", "a.plf", "a.pdf", "--dpi"},
         R{"a.plf", "a.pdf", "", "", false},
         "cannot export: --dpi needs a value",
         ""},
        {{"a.plf", "--rows", "1-2"},
         R{"", "", "1-2", "", false},
         "cannot export: --rows needs --export LADDER OUT",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ShellCommand command = parseCommandLine(c.args);
        EXPECT_EQ(command.action, ShellCommand::Action::Export);
        EXPECT_EQ(command.exportProblem, c.problem);
        EXPECT_EQ(command.platform, c.platform);
        // The open's file list stays empty for every export.
        EXPECT_TRUE(command.fileNames.empty());
        if (c.problem.empty()) {
            // The request's fields are compared only when the parse found no problem.
            EXPECT_EQ(command.exportRequest.ladder, c.request.ladder);
            EXPECT_EQ(command.exportRequest.output, c.request.output);
            EXPECT_EQ(command.exportRequest.rows, c.request.rows);
            EXPECT_EQ(command.exportRequest.dpi, c.request.dpi);
            EXPECT_EQ(command.exportRequest.symbolNames, c.request.symbolNames);
        }
        std::ostringstream out;
        std::ostringstream err;
        // answerWithoutDisplay gives no status when the program should go on. For a problem it
        // gives 2 and writes one line to err, prefixed with the program's name.
        const std::optional<int> status = answerWithoutDisplay(command, out, err);
        EXPECT_EQ(status, c.problem.empty() ? std::nullopt : std::optional<int>(2));
        EXPECT_EQ(err.str(), c.problem.empty() ? "" : "velmora: " + c.problem + "\n");
        EXPECT_EQ(out.str(), "");
    }
}

// Help and version print to out and end with 0. An unknown option is named on err, followed by the
// usage, and ends with 2. Anything else writes nothing and gives no status, so the program goes on
// to start.
TEST(CommandLine, HelpVersionAndMistakesAreAnsweredBeforeTheToolkitStarts) {
    struct Case {
        std::vector<std::string> args;
        std::optional<int> status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {{"--help"}, 0, usageText(), ""},
        {{"--version"}, 0, "velmora " VELMORA_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "velmora: unknown option '--bogus'\n" + usageText()},
        {{"a.plf"}, std::nullopt, "", ""},
        {{"/p", "a.plf"}, std::nullopt, "", ""},
        {{}, std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(answerWithoutDisplay(parseCommandLine(c.args), out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        EXPECT_EQ(err.str(), c.err);
    }
    // rfind from position 0 can only match at the front, so this checks that the usage text begins
    // with this line.
    EXPECT_EQ(usageText().rfind("Usage: velmora [OPTION]... [FILE]...\n", 0), 0u);
}

// The built editor, run where there is no display at all.
class EditorProgramTest : public GuiTest {
protected:
    // status stays -1 when the editor did not end or did not exit normally.
    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };

    static Result Run(const QStringList& arguments,
                      const std::vector<std::pair<const char*, QString>>& settings = {}) {
        // Display variables are removed so the program has no display to reach; the extra settings
        // are inserted after that and can set any of them again.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        for (const auto& [name, value] : settings) {
            environment.insert(QString::fromLatin1(name), value);
        }
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(VELMORA_EDITOR), arguments);
        Result result;
        // Waits up to 20 seconds. A hung editor is killed and then waited for, so no process
        // outlives the test, and its Result keeps status -1.
        if (!editor.waitForFinished(20000)) {
            editor.kill();
            editor.waitForFinished();
            ADD_FAILURE() << "the editor did not end";
            return result;
        }
        // A crashed process has no exit code worth reading, so it counts as -1.
        result.status = editor.exitStatus() == QProcess::NormalExit ? editor.exitCode() : -1;
        result.out = editor.readAllStandardOutput().toStdString();
        result.err = editor.readAllStandardError().toStdString();
        return result;
    }
};

TEST_F(EditorProgramTest, HelpAndVersionNeedNoDisplay) {
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Result help = Run({option});
        EXPECT_EQ(help.status, 0) << help.err;
        EXPECT_EQ(help.out, usageText());
        EXPECT_EQ(help.err, "");
    }
    const Result version = Run({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "velmora " VELMORA_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_F(EditorProgramTest, AnUnknownOptionShowsTheUsageAndEndsWithStatus2) {
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--bogus")},
          QStringList{QStringLiteral("a.plf"), QStringLiteral("-x")}}) {
        const Result result = Run(arguments);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(result.out, "");
        // The message names the bad word, which is the last of each list.
        EXPECT_EQ(result.err, "velmora: unknown option '" + arguments.back().toStdString() + "'\n" +
                                  usageText());
    }
}

// The pictures of a ladder's pages come from the built editor without a display.
TEST_F(EditorProgramTest, ExportWritesThePagesWithoutADisplay) {
    // The PDF is checked only by the "%PDF-" header every PDF file begins with.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ladder = QStringLiteral(VELMORA_EXAMPLES "/spindle.plf");
    const QString pdf = folder.filePath(QStringLiteral("spindle.pdf"));
    Result result = Run({QStringLiteral("--export"), ladder, pdf});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");

    const QString png = folder.filePath(QStringLiteral("rows.png"));
    result = Run({QStringLiteral("--export"), ladder, png, QStringLiteral("--rows"),
                  QStringLiteral("3-8"), QStringLiteral("--dpi"), QStringLiteral("50"),
                  QStringLiteral("--symbol-names")});
    EXPECT_EQ(result.status, 0) << result.err;
    // The picture's size follows from rows 3-8, 50 dpi and the symbol names; any change to the
    // page layout changes it.
    EXPECT_EQ(QImage(png).size(), QSize(415, 555));
}

// The page headers speak the editor's language: the locale's where the settings name none.
TEST_F(EditorProgramTest, ExportedPageHeadersAreInTheEditorsLanguage) {
    // XDG_CONFIG_HOME points at the empty temporary folder, so no user settings name a language
    // and LC_ALL decides it.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ladder = QStringLiteral(VELMORA_EXAMPLES "/spindle.plf");
    // The picture writer sets Chinese apart from the digits around it: the header's word is
    // looked for.
    const struct {
        const char* locale;
        const char* header;
        const char* other;
    } cases[] = {{"en_US.UTF-8", "Page 1 of 1", "页"}, {"C", "页", "Page"}};
    for (const auto& c : cases) {
        // Both runs write the same file, the second overwriting the first.
        const QString svg = folder.filePath(QStringLiteral("page.svg"));
        const Result result =
            Run({QStringLiteral("--export"), ladder, svg, QStringLiteral("--rows=1-5")},
                {{"XDG_CONFIG_HOME", folder.path()}, {"LC_ALL", QString::fromLatin1(c.locale)}});
        ASSERT_EQ(result.status, 0) << result.err;
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.header))) << c.locale;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.other))) << c.locale;
    }
}

TEST_F(EditorProgramTest, AnExportThatCannotBeDoneSaysWhyInOneLineAndEndsWithStatus2) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ladder = QStringLiteral(VELMORA_EXAMPLES "/spindle.plf");
    const QString notLadder = folder.filePath(QStringLiteral("bad.plf"));
    QFile bad(notLadder);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // Forty bytes of 0xff, written so that the reader refuses the file.
    bad.write(QByteArray(40, '\xff'));
    bad.close();
    const QString out = folder.filePath(QStringLiteral("out.pdf"));
    const QString missing = folder.filePath(QStringLiteral("missing.plf"));
    const QString unwritable = folder.filePath(QStringLiteral("no/such/folder.pdf"));
    struct Case {
        QStringList args;
        std::string err;
    };
    // Each case fails before writing anything: a ladder that cannot be read, a missing output
    // folder, an unknown extension, rows not counted from 1 or not numbers, reversed rows, rows
    // past the ladder's 21, or a dpi outside 10 to 600.
    const Case cases[] = {
        {{missing, out},
         "velmora: cannot read '" + missing.toStdString() + "': No such file or directory\n"},
        {{ladder, unwritable},
         "velmora: cannot write '" + unwritable.toStdString() + "': No such file or directory\n"},
        {{ladder, folder.filePath(QStringLiteral("out.jpg"))},
         "velmora: cannot export to '" + folder.filePath(QStringLiteral("out.jpg")).toStdString() +
             "': the name must end in .pdf, .svg or .png\n"},
        {{ladder, out, QStringLiteral("--rows"), QStringLiteral("0-3")},
         "velmora: cannot export rows '0-3': give them as FIRST-LAST, counted from 1\n"},
        {{ladder, out, QStringLiteral("--rows"), QStringLiteral("1-x")},
         "velmora: cannot export rows '1-x': give them as FIRST-LAST, counted from 1\n"},
        {{ladder, out, QStringLiteral("--rows"), QStringLiteral("9-4")},
         "velmora: cannot export rows '9-4': the first row comes after the last\n"},
        {{ladder, out, QStringLiteral("--rows"), QStringLiteral("5-22")},
         "velmora: cannot export rows '5-22': the ladder has 21 rows\n"},
        {{ladder, out, QStringLiteral("--dpi"), QStringLiteral("9000")},
         "velmora: cannot export at '9000' dpi: the resolution is a whole number from 10 to "
         "600\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Result result = Run(QStringList{QStringLiteral("--export")} + c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
        // No failed export may leave an output file behind.
        EXPECT_FALSE(QFile::exists(out));
    }
    const Result result = Run({QStringLiteral("--export"), notLadder, out});
    EXPECT_EQ(result.status, 2);
    // Only the front of the message is fixed; the part in parentheses after the reader's own
    // message is not compared.
    EXPECT_EQ(result.err.rfind("velmora: cannot read '" + notLadder.toStdString() +
                                   "': 无法打开梯形图文件! (",
                               0),
              0u)
        << result.err;
    // The whole reason fits on one line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
}

} // namespace
} // namespace velmora::testing
