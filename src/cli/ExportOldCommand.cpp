// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/DocumentSession.h"

namespace velmora::cli {

namespace {

// Implements export-old. It refuses a CON output name, loads the ladder with named reporting,
// converts it and asks the document to save in the old layout. The document obtains the output
// path through the Ui's file dialog, so the path is queued in chosenPaths just before the save
// call. After a failed save, the Ui's fileFailed flag tells a file error apart from a refusal of
// the ladder.
constexpr std::string_view Help =
    "Usage: velmora-cli export-old LADDER OUT.grp\n"
    "\n"
    "Writes LADDER in the old ladder layout, which keeps some boxes in a single row.\n"
    "The ladder is converted first, as the editor requires; a ladder that does not convert\n"
    "or that uses an instruction the old layout lacks is refused and OUT.grp is left as it\n"
    "was. OUT.grp may not end in CON (such names are only read).\n"
    "\n"
    "Exit status: 0 written, 1 the ladder did not convert or the old layout cannot carry it,\n"
    "2 a file that could not be read, parsed or written, a refused name, or bad arguments.\n";

} // namespace

int RunExportOld(std::span<const std::string> arguments) {
    CommandParser parser("export-old", Help);
    std::string ladder;
    std::string out;
    parser.AddOperand("LADDER", ladder);
    parser.AddOperand("OUT.grp", out);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    if (const auto refusal = RefuseConName(out)) {
        return Trouble(*refusal);
    }
    // Default Named reporting: messages go to standard error prefixed with the file they concern.
    DocumentSession document;
    if (!document.Open(ladder)) {
        return ExitTrouble;
    }
    if (!document.Convert()) {
        return ExitConversionFailed;
    }
    // Must precede OnSaveOldLadderFile, whose file dialog takes this path; with an empty queue the
    // dialog would be cancelled.
    document.ui.chosenPaths.push_back(out);
    if (document.doc->OnSaveOldLadderFile()) {
        return ExitSuccess;
    }
    // A refusal is a property of the ladder, like a failed conversion.
    return document.ui.fileFailed ? ExitTrouble : ExitConversionFailed;
}

} // namespace velmora::cli
