// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"
#include "cli/Commands.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace velmora::cli;

// Every command of the tool. Add a command with a line here and a file of its own.
constexpr std::array Commands{
    Command{"list", "LADDER [--diagnostics=gcc]", "print the instruction list of a ladder",
            RunList},
    Command{"convert", "LADDER [--il FILE] [--bin FILE] [--diagnostics=gcc]",
            "convert a ladder and write its instruction list and binary code file", RunConvert},
    Command{"check", "LADDER [--diagnostics=gcc]",
            "convert a ladder and report the result, writing nothing", RunCheck},
    Command{"export-old", "LADDER OUT.grp", "write the ladder in the old file layout",
            RunExportOld},
    Command{"comments", "export [--import FILE]... OUT.txt",
            "import symbol-comment files in order, then write the export file", RunComments},
    Command{"info", "LADDER", "print the ladder information and header words", RunInfo},
    Command{"save", "LADDER OUT", "save the ladder as the editor saves it, converting first",
            RunSave},
    Command{"simulate", "LADDER SCRIPT [--trace MODE] [--watch ADDR,...] [--vcd FILE] ...",
            "run a ladder on the virtual controller as a script says and check its expectations",
            RunSimulate},
    Command{"xref", "LADDER [--csv] [--comments FILE]...",
            "list every address with its uses, and the findings", RunXref},
    Command{"dump", "LADDER", "print the ladder as stable, readable text", RunDump},
    Command{"diff", "A B", "compare two ladders row by row", RunDiff},
    Command{"decompile", "INPUT OUT.plf [--code|--il]",
            "turn a binary code file or an instruction list back into a ladder", RunDecompile},
};

// The command list is built by looping over Commands, so a new table entry shows up here without
// touching the text. Each entry is printed as its name and operands indented two spaces, then its
// summary on the next line indented six.
std::string Usage() {
    std::string text = "Usage: velmora-cli COMMAND [ARGUMENTS]\n"
                       "\n"
                       "Works on ladder files without a display.\n"
                       "\n"
                       "Commands:\n";
    for (const Command& c : Commands) {
        text += "  " + std::string(c.name) + " " + std::string(c.operands) + "\n      " +
                std::string(c.summary) + "\n";
    }
    text += "\n"
            "Options:\n"
            "  --help       show this help and exit\n"
            "  --version    show the version and exit\n"
            "\n"
            "'velmora-cli COMMAND --help' describes a command.\n"
            "Exit status: 0 success, 1 the ladder did not convert, 2 a file that could not be\n"
            "read, parsed or written, or bad arguments (export-old also gives 1 for a ladder the\n"
            "old layout cannot carry, diff for ladders that differ, decompile for an input it\n"
            "cannot lay out; simulate gives 1 for a failed expectation, 2 for a ladder that does\n"
            "not convert and 3 for a run-time fault).\n"
            "Every failure is one line on standard error naming the file and the reason.\n";
    return text;
}

// argv[1] is either a global option or a command name, and everything after it belongs to the
// command. With no argument at all, the usage goes to standard error and the status is
// ExitTrouble, whereas an explicit help request prints it to standard output with ExitSuccess.
int Dispatch(int argc, char** argv) {
    if (argc < 2) {
        PrintError(Usage());
        return ExitTrouble;
    }
    const std::string name = argv[1];
    // These are recognised only as the first argument. "velmora-cli xref --help" therefore reaches
    // the command's own parser, which prints that command's help.
    if (name == "--help" || name == "-h" || name == "help") {
        PrintOut(Usage());
        return ExitSuccess;
    }
    if (name == "--version") {
        // VELMORA_VERSION must expand to a string literal, because it is joined to the
        // neighbouring literals at compile time.
        PrintOut("velmora-cli " VELMORA_VERSION "\n");
        return ExitSuccess;
    }
    // This is a linear search by exact, case-sensitive name, and the first matching entry wins.
    // "List" is therefore an unknown command.
    const auto command = std::find_if(Commands.begin(), Commands.end(),
                                      [&](const Command& c) { return c.name == name; });
    if (command == Commands.end()) {
        return Trouble("unknown command '" + name + "' (see velmora-cli --help)");
    }
    // argv + 2 skips the program name and the command name. With argc equal to 2 the command
    // receives an empty list.
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    return command->run(arguments);
}

} // namespace

// Whatever Dispatch returns can still be replaced by ExitTrouble, because the output is flushed
// and checked only after the command has finished.
int main(int argc, char** argv) {
    int status = Dispatch(argc, argv);
    // A listing cut short (a full disk, a closed pipe) must not pass for a success.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // errno still holds the cause left by the failed fflush or by an earlier failed write.
        std::fprintf(stderr, "velmora-cli: cannot write to standard output: %s\n",
                     std::strerror(errno));
        // This replaces any status, including a command's own failure code such as 1 from a failed
        // conversion.
        status = ExitTrouble;
    }
    return status;
}
