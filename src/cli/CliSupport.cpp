// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"

#include "document/LadderFile.h"
#include "platform/AtomicFile.h"
#include "platform/CDocument.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace velmora::cli {

// A CLI11 validator accepts when it returns an empty string; any other string is an error, which
// Parse reports as a ValidationError in the form "NAME needs a file name".
const CLI::Validator NonEmptyName(
    [](const std::string& value) {
        return value.empty() ? std::string("needs a file name") : std::string();
    },
    "", "non-empty");

// The app's name carries the command ("velmora-cli check"); command and help are kept for
// UsageError and for answering --help.
CommandParser::CommandParser(std::string_view commandName, std::string_view helpText)
    : app(std::string(), "velmora-cli " + std::string(commandName)), command(commandName),
      help(helpText) {
    // Setting the flag makes -h or --help throw CallForHelp, which Parse catches to print this
    // command's own help text.
    app.set_help_flag("-h,--help");
    // Unknown options and surplus operands are left over and reported below in the tool's
    // own words.
    app.allow_extras();
    // With false, operands may come before, between or after options.
    app.positionals_at_end(false);
}

CLI::Option* CommandParser::AddOperand(const std::string& name, std::string& into) {
    // Being required, a missing operand raises RequiredError, which Parse reports as "missing
    // NAME"; the type name is the operand's own name.
    return app.add_option(name, into)->required()->type_name(name)->check(NonEmptyName);
}

CLI::Option* CommandParser::AddFileOption(const std::string& name, std::string& into,
                                          std::string_view description) {
    // Throw makes a second use an ArgumentMismatch containing "At Most 1", which Parse reports as
    // "option '--name' given twice".
    return app.add_option(name, into, std::string(description))
        ->type_name("FILE")
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
        ->check(NonEmptyName);
}

std::optional<int> CommandParser::Parse(std::span<const std::string> arguments) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        PrintOut(help);
        return ExitSuccess;
    } catch (const CLI::ParseError& error) {
        // Errors that no branch below matches keep CLI11's own message.
        std::string message = error.what();
        // CLI11 starts its messages with the option or operand concerned.
        const std::string name = message.substr(0, message.find_first_of(": "));
        // Options are quoted ("option '--il'"); operands keep their bare name, such as "OUT.txt".
        const std::string what = name.starts_with("-") ? "option '" + name + "'" : name;
        if (error.get_name() == "ArgumentMismatch" &&
            message.find("At Most 1") != std::string::npos) {
            message = what + " given twice";
        } else if (name == "--diagnostics") {
            // Any other error about --diagnostics, such as a value other than gcc, gets this one
            // message.
            message = "option '--diagnostics' takes the value 'gcc'";
        } else if (error.get_name() == "ArgumentMismatch" ||
                   error.get_name() == "ValidationError") {
            // "--il: 1 required FILE missing" and "--il: needs a file name" alike.
            message = what + " needs a file name";
        } else if (error.get_name() == "RequiredError") {
            // When a required subcommand is absent, CLI11's message mentions "subcommand";
            // otherwise a required operand is missing, as in "missing OUT.txt".
            message = message.find("subcommand") != std::string::npos
                          ? std::string("missing the subcommand")
                          : "missing " + name;
        }
        return UsageError(command, message);
    }
    // What is left over, in order; "--" itself is kept there, and after it nothing is an
    // option.
    bool afterSeparator = false;
    // The loop ends at the first leftover that is not the separator, so only one stray argument is
    // reported per run.
    for (const std::string& left : app.remaining(true)) {
        if (left == "--" && !afterSeparator) {
            afterSeparator = true;
            continue;
        }
        // A lone "-" is an argument, not an option, since it may name standard output; after "--",
        // "-x" is an unexpected argument.
        const bool option = !afterSeparator && left.size() > 1 && left[0] == '-';
        return UsageError(command, option ? "unknown option '" + left + "'"
                                          : "unexpected argument '" + left + "'");
    }
    // Nothing left over: the caller goes on with the command.
    return std::nullopt;
}

void AddDiagnosticsOption(CommandParser& parser, DiagnosticsStyle& style) {
    parser.app
        .add_option_function<std::string>(
            "--diagnostics",
            [&style](const std::string& value) {
                // The check admits only "gcc"; when the option is absent the function never runs
                // and style keeps the value the caller gave it.
                style = value == "gcc" ? DiagnosticsStyle::Gcc : DiagnosticsStyle::Report;
            },
            "how a conversion error is printed")
        ->type_name("STYLE")
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
        ->check(CLI::IsMember({"gcc"}));
}

int UsageError(std::string_view command, std::string_view message) {
    // Two lines on standard error, for example "velmora-cli comments: missing OUT.txt" then "Try
    // 'velmora-cli comments --help'.".
    PrintError("velmora-cli " + std::string(command) + ": " + std::string(message) +
               "\nTry 'velmora-cli " + std::string(command) + " --help'.\n");
    return ExitTrouble;
}

int Trouble(std::string_view message) {
    PrintError("velmora-cli: " + std::string(message) + "\n");
    return ExitTrouble;
}

int Trouble(const FileProblem& problem) { return Trouble(problem.Describe()); }

// fwrite with an explicit size writes every byte of the view, embedded NULs included, and adds no
// newline.
void PrintOut(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

std::optional<FileProblem> RefuseConName(const std::string& path) {
    // Only the name that FileNameOf returns is tested, so a directory whose name ends in CON does
    // not cause a refusal.
    if (!IsConFileName(FileNameOf(path))) {
        return std::nullopt;
    }
    return FileProblem{FileProblem::Action::Write, path,
                       "a ladder file whose name ends in CON is only read, in the controller's "
                       "own layout; choose another name"};
}

std::optional<FileProblem> ReadBounded(const std::string& path, std::string& bytes,
                                       std::size_t limit, std::string_view what) {
    // Reading at most one byte beyond the limit is enough to tell a file of exactly limit bytes,
    // which is accepted, from a larger one, without reading all of it.
    if (auto problem = ReadRegularFile(path, bytes, limit + 1)) {
        return problem;
    }
    if (bytes.size() > limit) {
        return FileProblem{FileProblem::Action::Read, path,
                           "larger than " + std::string(what) + " can be (" +
                               std::to_string(limit) + " bytes)"};
    }
    return std::nullopt;
}

bool NamesCodeFile(const std::string& path) {
    // A name shorter than four characters cannot end in ".dat".
    if (path.size() < 4) {
        return false;
    }
    std::string suffix = path.substr(path.size() - 4);
    for (char& ch : suffix) {
        // Only ASCII A-Z are lowered, so "X.DAT" and "x.Dat" match and other bytes, GBK ones
        // included, stay as they are.
        ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    }
    return suffix == ".dat";
}

} // namespace velmora::cli
