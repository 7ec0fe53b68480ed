// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "compiler/CodeFileReader.h"
#include "compiler/LadderCompiler.h"
#include "decompiler/Decompiler.h"
#include "document/LadderFile.h"
#include "platform/AtomicFile.h"
#include "platform/OutputPanes.h"

namespace velmora::cli {

namespace {

constexpr std::string_view Help =
    "Usage: velmora-cli decompile INPUT OUT.plf [--code | --il]\n"
    "\n"
    "Turns a binary code file or an instruction list back into an editable ladder and writes\n"
    "it to OUT.plf. INPUT is read as a code file when its name ends in .dat or with --code, as\n"
    "an instruction list otherwise or with --il: as 'velmora-cli list' prints it or as the\n"
    "instruction-list file 'convert --il' writes.\n"
    "\n"
    "The ladder is proven by converting it again: made from a code file, it converts to the\n"
    "identical code file; made from an instruction list, to the code that list assembles to.\n"
    "Its information names the modifier \"velmora\" and the date; row comments are empty.\n"
    "What cannot be laid out is refused with the step (code) or line (list) and the reason, for\n"
    "example \"step 0012: no layout found\", and nothing is written. OUT may not end in CON:\n"
    "such names are read in the controller's own layout, which is never written.\n"
    "\n"
    "  --code   read INPUT as a binary code file whatever its name\n"
    "  --il     read INPUT as an instruction list whatever its name\n"
    "\n"
    "Exit status: 0 written, 1 the input was refused, 2 a file that could not be read or\n"
    "written, a refused name, or bad arguments.\n";

} // namespace

int RunDecompile(std::span<const std::string> arguments) {
    CommandParser parser("decompile", Help);
    std::string input;
    std::string out;
    bool code = false;
    bool list = false;
    parser.AddOperand("INPUT", input);
    parser.AddOperand("OUT", out);
    // CLI11 sets the booleans from the flags, and excludes makes giving both --code and --il a
    // parse error.
    CLI::Option* codeFlag = parser.app.add_flag("--code", code);
    CLI::Option* listFlag = parser.app.add_flag("--il", list);
    codeFlag->excludes(listFlag);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    if (const auto refusal = RefuseConName(out)) {
        return Trouble(*refusal);
    }
    // An explicit flag wins over the name, and the name test applies only when neither flag is
    // given. Example: 'prog.dat --il' reads an instruction list, because list is true and code is
    // false.
    const DecompileInput kind = code || (!list && NamesCodeFile(input))
                                    ? DecompileInput::Code
                                    : DecompileInput::InstructionList;
    std::string bytes;
    const bool isCode = kind == DecompileInput::Code;
    if (auto problem =
            ReadBounded(input, bytes, isCode ? MaxCodeFileBytes : MaxInstructionListBytes,
                        isCode ? "a code file" : "an instruction list")) {
        return Trouble(*problem);
    }
    LadderCompiler compiler;
    auto result = Decompile(bytes, kind, compiler);
    if (const auto* refusal = std::get_if<DecompileRefusal>(&result)) {
        PrintError("velmora-cli: " + input + ": " + refusal->Describe() + "\n");
        return ExitConversionFailed;
    }
    // The variant must hold the ladder here, because the refusal branch has already returned.
    DecompiledLadder& ladder = std::get<DecompiledLadder>(result);
    // panes only serves as the sink the writers require; nothing reads it afterwards.
    OutputPanes panes;
    std::string file = WriteLadder(*ladder.program, ladder.info, panes);
    // The row-comment records are appended to the ladder bytes in one string, so a single atomic
    // write produces the whole file.
    file += WriteRowCommentRecords(*ladder.program, panes);
    std::string error;
    if (!WriteFileAtomically(out, file, &error)) {
        return Trouble("cannot write " + error);
    }
    return ExitSuccess;
}

} // namespace velmora::cli
