// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/Commands.h"
#include "cli/DocumentSession.h"

namespace velmora::cli {

namespace {

// Implements save. It refuses a CON output name, loads the ladder with named reporting and hands
// the output path to the document's DoSave. The ui context is switched from the input to the
// output before saving, so messages raised while saving name OUT. A conversion error left on the
// compiler does not fail the command: it is printed as a warning naming the input ladder, and the
// exit status stays success.
constexpr std::string_view Help =
    "Usage: velmora-cli save LADDER OUT\n"
    "\n"
    "Loads LADDER and saves it as OUT the way the editor saves: the ladder is converted\n"
    "first, so the header words follow the conversion, and the date is stamped. The row\n"
    "comments are repeated after the rows unless LADDER's name ends in .grp, and the symbol\n"
    "comments are written beside OUT (OUT.MEA). A ladder that does not convert is saved all\n"
    "the same, with a warning. OUT may not end in CON: such names are read in the controller's\n"
    "own layout, which is never written. A symbolic link OUT is followed and its target\n"
    "replaced.\n"
    "\n"
    "Exit status: 0 saved, 2 a file that could not be read, parsed or written, a refused name,\n"
    "or bad arguments.\n";

} // namespace

int RunSave(std::span<const std::string> arguments) {
    CommandParser parser("save", Help);
    std::string ladder;
    std::string out;
    parser.AddOperand("LADDER", ladder);
    parser.AddOperand("OUT", out);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    if (const auto refusal = RefuseConName(out)) {
        return Trouble(*refusal);
    }
    DocumentSession document;
    if (!document.Open(ladder)) {
        return ExitTrouble;
    }
    document.ui.context = out;
    if (!document.doc->DoSave(out)) {
        return ExitTrouble;
    }
    const LadderCompiler& compiler = document.doc->compiler;
    // Read after DoSave, so the check reflects the compiler's state as the save left it.
    if (compiler.LastError()) {
        PrintError("velmora-cli: " + ladder + ": warning: " + compiler.ReportLine() + "\n");
    }
    return ExitSuccess;
}

} // namespace velmora::cli
