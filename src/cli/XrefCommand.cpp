// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/DocumentSession.h"
#include "document/CrossReference.h"

#include <string>
#include <vector>

namespace velmora::cli {

namespace {

// The help text handed to the parser for this command; its exit-status line lists only 0 and 2,
// because a ladder that does not convert still gets listed.
constexpr std::string_view Help =
    "Usage: velmora-cli xref LADDER [--csv] [--comments FILE]...\n"
    "\n"
    "Lists every address the ladder uses, whether it converts or not, with its symbol comment\n"
    "and each use: row, column, role (normally-open or normally-closed contact, coil, inverted\n"
    "coil, SET or RST target, box input or output with the instruction and the parameter's\n"
    "label, data table) and level (1, 2 or the subprogram). Then the findings: an output\n"
    "written in more than one place (coils, SET, RST and box outputs each counted on their\n"
    "own), an address read but never written (other than the inputs X and F), and a symbol\n"
    "comment of the ladder's own for an address it never uses.\n"
    "\n"
    "The symbol comments are those the editor shows: the default file, then LADDER.MEA beside\n"
    "the ladder, then each FILE given with --comments, in order. --csv prints the uses as CSV\n"
    "(UTF-8, a header row, rows and columns counted from 1) instead.\n"
    "\n"
    "Exit status: 0 listed, 2 a file that could not be read or parsed, or bad arguments.\n";

} // namespace

// The steps run in a fixed order: parse the arguments, open the ladder, import the --comments
// files, build the default comment table, then build and print the cross reference. It returns
// ExitTrouble when the ladder cannot be opened. It stops at the first --comments file that fails,
// so files after it are never imported.
int RunXref(std::span<const std::string> arguments) {
    CommandParser parser("xref", Help);
    std::string ladder;
    bool csv = false;
    std::vector<std::string> commentFiles;
    parser.AddOperand("LADDER", ladder);
    parser.app.add_flag("--csv", csv, "print CSV");
    // With allow_extra_args(false), each --comments takes exactly one value, so several files need
    // the option repeated. NonEmptyName is checked on every value given.
    parser.app.add_option("--comments", commentFiles, "a symbol-comment file")
        ->type_name("FILE")
        ->allow_extra_args(false)
        ->check(NonEmptyName);
    // A status here means the command must stop before doing any work. No value means the operands
    // were filled in.
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    DocumentSession session(Reporting::Plain);
    if (!session.Open(ladder)) {
        return ExitTrouble;
    }
    CVelmoraDoc& doc = *session.doc;
    // Files are imported into the document one after another in the order given, so a later file
    // is applied on top of an earlier one.
    for (const std::string& file : commentFiles) {
        if (const auto problem = doc.ImportSymbolComments(file)) {
            return Trouble(*problem);
        }
    }
    SymbolCommentTable defaults;
    // The import result is thrown away, so a default file that fails to load does not stop the
    // listing.
    static_cast<void>(ImportSymbolComments(defaults, {}));
    // The document's own comments and the defaults are passed separately, not merged into one
    // table.
    const CrossReference reference =
        BuildCrossReference(doc.program, doc.symbolComments.get(), &defaults);
    PrintOut(csv ? CrossReferenceCsv(reference) : CrossReferenceText(reference));
    return ExitSuccess;
}

} // namespace velmora::cli
