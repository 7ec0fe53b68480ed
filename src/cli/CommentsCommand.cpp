// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/DocumentSession.h"

#include <string>
#include <vector>

namespace velmora::cli {

namespace {

constexpr std::string_view Help =
    "Usage: velmora-cli comments export [--import FILE]... OUT.txt\n"
    "\n"
    "Writes a symbol-comment export file. The comments are read first from each FILE given\n"
    "with --import, in order, as the editor's import command reads them (a later file adds\n"
    "to and overrides an earlier one); without any, OUT.txt lists no comments.\n"
    "\n"
    "Exit status: 0 written, 2 a file that could not be read or written, or bad arguments.\n";

} // namespace

int RunComments(std::span<const std::string> arguments) {
    CommandParser parser("comments", Help);
    // Exactly one subcommand; without it Parse reports "missing the subcommand".
    parser.app.require_subcommand(1, 1);
    CLI::App* exportCommand = parser.app.add_subcommand("export", "write the export file");
    // The subcommand also leaves unknown options over, so they are reported in the tool's own
    // words instead of being thrown by CLI11.
    exportCommand->allow_extras();
    // "export --help" then raises CallForHelp as well and prints the same Help.
    exportCommand->set_help_flag("-h,--help");
    std::vector<std::string> imports;
    std::string out;
    exportCommand->add_option("--import", imports)
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->check(NonEmptyName);
    exportCommand->add_option("OUT.txt", out)
        ->required()
        ->type_name("OUT.txt")
        ->check(NonEmptyName);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }

    DocumentSession document;
    // The document starts empty, so with no --import the export lists no comments.
    document.doc->OnNewDocument();
    for (const std::string& file : imports) {
        // Each path goes into ui.chosenPaths just before the handler call, in the same order as
        // the --import files.
        document.ui.chosenPaths.push_back(file);
        if (!document.doc->OnImportComments()) {
            // The first import that fails stops the command with status 2; later files are not
            // read and nothing is written.
            return ExitTrouble;
        }
    }
    document.ui.chosenPaths.push_back(out);
    // Status 0 only when the export handler reports success.
    return document.doc->OnExportComments() ? ExitSuccess : ExitTrouble;
}

} // namespace velmora::cli
