// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileProblem.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::cli {

// Exit statuses shared by every command; a command that needs more says so in its help.
enum ExitStatus : int {
    ExitSuccess = 0,
    ExitConversionFailed = 1,
    // Anything that could not be read, parsed or written, bad arguments included.
    ExitTrouble = 2,
};

// A command: its name on the command line, its operands for the overview, a one-line summary
// and the function that runs it with the arguments after its name.
struct Command {
    std::string_view name;
    std::string_view operands;
    std::string_view summary;
    int (*run)(std::span<const std::string> arguments);
};

// The words every command's help ends with.
inline constexpr std::string_view ExitStatusHelp =
    "Exit status: 0 success, 1 the ladder did not convert, 2 a file that could not be read,\n"
    "parsed or written, or bad arguments.\n";

// A command's arguments, parsed with CLI11: the command's own help text for "--help" (anywhere
// before "--"), usage errors in one form, "--" ending the options so a file may be called "--il".
class CommandParser {
public:
    CommandParser(std::string_view command, std::string_view help);

    // A required operand.
    CLI::Option* AddOperand(const std::string& name, std::string& into);
    // An option that names a file ("--name FILE" or "--name=FILE"), at most once.
    CLI::Option* AddFileOption(const std::string& name, std::string& into,
                               std::string_view description);

    // Nothing when the command should go on; otherwise the exit status, after the help was
    // printed or a usage error reported.
    std::optional<int> Parse(std::span<const std::string> arguments);

    CLI::App app;

private:
    std::string command;
    std::string help;
};

// A file name must name something: "--il=" or an operand '' is a mistake, not a file.
extern const CLI::Validator NonEmptyName;

// How a conversion error is printed: the report line as the editor shows it, or the form
// compilers use ("FILE:ROW:COLUMN: error: CODE TEXT") for editors and CI.
enum class DiagnosticsStyle { Report, Gcc };
// Adds "--diagnostics=STYLE" to a command.
void AddDiagnosticsOption(CommandParser& parser, DiagnosticsStyle& style);

// Reports a usage error of a command and returns ExitTrouble.
int UsageError(std::string_view command, std::string_view message);
// Reports trouble that is not about the arguments ("velmora-cli: message") and returns
// ExitTrouble.
int Trouble(std::string_view message);
// Reports a file that could not be read or written and returns ExitTrouble.
int Trouble(const FileProblem& problem);

void PrintOut(std::string_view text);
void PrintError(std::string_view text);

// The name that stands for standard output where a command writes a file.
inline constexpr std::string_view StandardOutputName = "-";

// A name ending in CON (any case) is read in the controller's own layout; ladders are never
// written under one. The refusal, for a ladder output, or nothing.
std::optional<FileProblem> RefuseConName(const std::string& path);

// Reads a regular file of at most limit bytes; a larger one is refused as larger than what
// (for instance "a code file") can be.
std::optional<FileProblem> ReadBounded(const std::string& path, std::string& bytes,
                                       std::size_t limit, std::string_view what);

// Whether a name ends in .dat (any case), the name of a binary code file.
bool NamesCodeFile(const std::string& path);

} // namespace velmora::cli
