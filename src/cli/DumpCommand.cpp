// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/DocumentSession.h"
#include "document/LadderText.h"

namespace velmora::cli {

namespace {

// Implements two read-only commands on ladder files: dump opens one ladder and prints its text
// form, and diff opens two and prints their difference. Both load through a DocumentSession with
// Plain reporting. Neither converts the ladder; both work on the document's program and info
// exactly as loaded. Each help text is handed to the parser as the command's documentation.
constexpr std::string_view DumpHelp =
    "Usage: velmora-cli dump LADDER\n"
    "\n"
    "Prints the ladder as stable, readable text: the information fields, then one line per\n"
    "row with the row number, the eight cells and the row comment after \" ; \". Cells: \".\"\n"
    "empty, \"--\" horizontal line, \"X000.0\" and \"/X000.0\" contacts, \"(Y000.0)\" and\n"
    "\"(/Y000.0)\" coils, \"[NAME p1 p2 ...]\" a box with its parameters (\"_\" empty) and \"#\"\n"
    "the other cells it covers, \"CODT v1 ... v8\" a data-table row, a \"+\" suffix for a\n"
    "vertical link on the cell's right edge, \"{CODE:operand@number}\" a cell none of these\n"
    "describes. Two ladders with the same text convert alike.\n"
    "\n"
    "For git, as a diff driver of *.plf files:\n"
    "  git config diff.velmora.textconv 'velmora-cli dump'\n"
    "  echo '*.plf diff=velmora' >> .gitattributes\n"
    "\n"
    "Exit status: 0 printed, 2 a file that could not be read or parsed, or bad arguments.\n";

constexpr std::string_view DiffHelp =
    "Usage: velmora-cli diff A B\n"
    "\n"
    "Compares two ladders row by row after aligning inserted and deleted rows, and their\n"
    "information fields (not the date they were saved). Prints the changed rows of both in\n"
    "the form of 'velmora-cli dump', A's marked \"-\" and B's \"+\", under \"@@ -ROW,COUNT\n"
    "+ROW,COUNT @@\" lines.\n"
    "\n"
    "Exit status: 0 equal, 1 different, 2 a file that could not be read or parsed, or bad\n"
    "arguments.\n";

} // namespace

// A load failure returns ExitTrouble before anything is printed; otherwise the whole DumpLadder
// text is printed in one call.
int RunDump(std::span<const std::string> arguments) {
    CommandParser parser("dump", DumpHelp);
    std::string ladder;
    parser.AddOperand("LADDER", ladder);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    DocumentSession session(Reporting::Plain);
    if (!session.Open(ladder)) {
        return ExitTrouble;
    }
    PrintOut(DumpLadder(session.doc->program, session.doc->info));
    return ExitSuccess;
}

// Loads both ladders and prints the text from DiffLadders, passing each path alongside its ladder.
// The equality flag picks the exit status.
int RunDiff(std::span<const std::string> arguments) {
    CommandParser parser("diff", DiffHelp);
    std::string a;
    std::string b;
    parser.AddOperand("A", a);
    parser.AddOperand("B", b);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    DocumentSession first(Reporting::Plain);
    DocumentSession second(Reporting::Plain);
    // Short-circuit: B is not opened when A fails, so only A's problem is reported.
    if (!first.Open(a) || !second.Open(b)) {
        return ExitTrouble;
    }
    const LadderDifference difference = DiffLadders(first.doc->program, first.doc->info, a,
                                                    second.doc->program, second.doc->info, b);
    PrintOut(difference.text);
    // Status 1 here means the ladders differ, not that a conversion failed.
    return difference.equal ? ExitSuccess : ExitConversionFailed;
}

} // namespace velmora::cli
