// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// What the command line asks of the program at start.
//
// Files named on their own are opened, each in the editor already running on this display if
// there is one; "--" makes every later word a file name, even one that begins with '-'. --help
// (-h) and --version print and end the program.
//
// The switches the desktop and printing commands use begin with '/' or '-' and are matched
// without regard to case: /p FILE prints, /pt FILE PRINTER [DRIVER [PORT]] prints to a named
// printer, /dde FILE opens a file handed over by the desktop (in a running instance if there is
// one), /Unregister undoes the registration. With one of them the first word is its file, /pt
// takes the words after it as printer, driver and port, and other words are ignored. A slash
// also begins every absolute path, so any other word after '/' is a path.
//
// --export LADDER OUT writes pictures of the ladder's printed pages and ends the program; it takes
// --rows FIRST-LAST, --dpi N and --symbol-names (also written --rows=FIRST-LAST, --dpi=N), which
// nothing else takes, and no file names.
//
// The toolkit's own options (-platform NAME, -style NAME, -display DISPLAY, …) pass; any other
// word that begins with '-' is a mistake.
struct ShellCommand {
    enum class Action {
        Nothing,
        Open,
        Print,
        PrintTo,
        DdeOpen,
        Unregister,
        Export,
        Help,
        Version,
        Mistake
    };

    // What --export was given, as written; the export checks the values.
    struct ExportRequest {
        std::string ladder;
        std::string output;
        std::string rows;
        std::string dpi;
        bool symbolNames = false;
    };

    Action action = Action::Nothing;
    // The file of a switch; the first of the files to open.
    std::string fileName;
    // Open: every file named, in order.
    std::vector<std::string> fileNames;
    std::string printerName;
    std::string driverName;
    std::string portName;
    // Mistake: the word that was not understood.
    std::string mistake;
    ExportRequest exportRequest;
    // Export: why the words cannot be an export, as "cannot export: REASON"; empty when they can.
    std::string exportProblem;
    // The platform the toolkit is told to use by -platform; empty when none is named.
    std::string platform;
};

ShellCommand parseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
std::string usageText();

// Answers what needs no display, before the toolkit starts: the help and the version go to out
// and end the program with status 0, a mistake goes to err with the usage and an export that
// cannot be one with its reason, each ending it with status 2. Nothing for every other command.
std::optional<int> answerWithoutDisplay(const ShellCommand& command, std::ostream& out,
                                        std::ostream& err);

} // namespace velmora
