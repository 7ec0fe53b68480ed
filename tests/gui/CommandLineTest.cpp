#include "shell/CommandLine.h"
#include "gui/GuiTest.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <sstream>
#include <string>
#include <vector>

namespace velmora::testing {
namespace {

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
        SCOPED_TRACE(::testing::PrintToString(c.args));
        EXPECT_EQ(command.action, c.action);
        EXPECT_EQ(command.fileName, c.file);
        EXPECT_EQ(command.fileNames, c.files);
        EXPECT_EQ(command.printerName, c.printer);
    }
}

TEST(CommandLine, AnyOtherWordWithADashIsAMistake) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"-x", "c.plf"}, {"a.plf", "-"}, {"--p", "a.plf"}, {"-reverse=yes"}, {"-help"},
    };
    for (const std::vector<std::string>& args : cases) {
        const ShellCommand command = parseCommandLine(args);
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(command.action, ShellCommand::Action::Mistake);
        EXPECT_EQ(command.mistake, args.front() == "a.plf" ? args[1] : args[0]);
        EXPECT_TRUE(command.fileName.empty());
    }
}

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
    EXPECT_EQ(usageText().rfind("Usage: velmora [OPTION]... [FILE]...\n", 0), 0u);
}

// The built editor, run where there is no display at all.
class EditorProgramTest : public GuiTest {
protected:
    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };

    static Result Run(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess editor;
        editor.setProcessEnvironment(environment);
        editor.start(QStringLiteral(VELMORA_EDITOR), arguments);
        Result result;
        if (!editor.waitForFinished(20000)) {
            editor.kill();
            editor.waitForFinished();
            ADD_FAILURE() << "the editor did not end";
            return result;
        }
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
        EXPECT_EQ(result.err, "velmora: unknown option '" + arguments.back().toStdString() + "'\n" +
                                  usageText());
    }
}

} // namespace
} // namespace velmora::testing
