// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/DocumentSession.h"
#include "platform/AtomicFile.h"

#include <unistd.h>
#include <vector>

namespace velmora::cli {

namespace {

// Implements the convert command. It parses the ladder operand, the --il and --bin outputs and the
// diagnostics style, and refuses any output that would overwrite the ladder or collide with the
// other output. It then opens and converts the ladder through a DocumentSession. Only after a
// successful conversion are the requested texts taken from the compiler. Real files go to
// ReplaceFiles together, and outputs named '-' are printed only after those files were replaced.
// When any output took standard output, the status line moves to standard error so that standard
// output carries nothing but output bytes.
constexpr std::string_view Help =
    "Usage: velmora-cli convert LADDER [--il FILE] [--bin FILE] [--diagnostics=gcc]\n"
    "\n"
    "Converts the ladder file LADDER (a file whose name ends in CON is read in that layout) and,\n"
    "when it converts, writes the files asked for and prints \"Convert succeed!\":\n"
    "  --il FILE    the instruction list as text, one instruction a line ended by CR LF\n"
    "  --bin FILE   the binary code file the controller loads (code records, then the COD\n"
    "               data words)\n"
    "FILE '-' is standard output; the status line then goes to standard error, and the binary\n"
    "code is not written to a terminal. Both files are written completely beside their\n"
    "destinations before either replaces the old one, so a failure leaves both old files. A\n"
    "symbolic link is followed and its target replaced; a destination that exists and is not a\n"
    "regular file is refused, and so are two outputs that are the same file or the ladder.\n"
    "\n"
    "When the ladder does not convert, prints the line of the last error to standard error,\n"
    "for example \"梯图第0013行  错误代号 1009 网络水平线未连上\", and writes no file. With\n"
    "--diagnostics=gcc the line is \"LADDER:13:2: error: 1009 网络水平线未连上\" instead (row and\n"
    "column from 1), as compilers print errors for editors and continuous integration.\n"
    "\n"
    "Exit status: 0 converted, 1 the ladder did not convert, 2 a file that could not be read,\n"
    "parsed or written, or bad arguments.\n";

// One requested output. option names it in messages. path is empty when the option was not given
// and equals StandardOutputName for '-'. bytes is filled only after a successful conversion.
struct Output {
    const char* option;
    std::string path;
    std::string bytes;

    bool Given() const { return !path.empty(); }
    bool ToStandardOutput() const { return path == StandardOutputName; }
};

} // namespace

int RunConvert(std::span<const std::string> arguments) {
    CommandParser parser("convert", Help);
    std::string ladder;
    Output il{"--il", {}, {}};
    Output bin{"--bin", {}, {}};
    parser.AddOperand("LADDER", ladder);
    parser.AddFileOption("--il", il.path, "the instruction list");
    parser.AddFileOption("--bin", bin.path, "the binary code file");
    DocumentSession session(Reporting::Plain);
    AddDiagnosticsOption(parser, session.diagnostics);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    // Writing over the ladder would destroy it; writing both files to one name would lose one.
    for (const Output* output : {&il, &bin}) {
        // Standard output is skipped because '-' names no file on disk to compare with the ladder.
        if (output->Given() && !output->ToStandardOutput() && SameFile(output->path, ladder)) {
            return UsageError("convert", "'" + output->path + "' is the ladder file itself");
        }
    }
    // Two cases collide: both outputs are '-', or both are real paths that SameFile treats as one
    // file. One '-' and one real file never collide.
    if (il.Given() && bin.Given() && (il.ToStandardOutput() == bin.ToStandardOutput()) &&
        (il.ToStandardOutput() || SameFile(il.path, bin.path))) {
        return UsageError("convert", "--il and --bin name the same file");
    }
    // Checked before the ladder is opened, so a refused terminal output costs no loading or
    // conversion.
    if (bin.ToStandardOutput() && ::isatty(STDOUT_FILENO)) {
        return UsageError("convert", "the binary code file is not written to a terminal");
    }

    // Open has already reported why the file could not be read or parsed.
    if (!session.Open(ladder)) {
        return ExitTrouble;
    }
    // Convert has already printed the last error in the chosen diagnostics style.
    if (!session.Convert()) {
        return ExitConversionFailed;
    }
    const LadderCompiler& compiler = session.doc->compiler;
    if (il.Given()) {
        il.bytes = compiler.InstructionText();
    }
    if (bin.Given()) {
        bin.bytes = compiler.BinaryCode();
    }
    std::vector<FileContents> files;
    bool standardOutput = false;
    for (const Output* output : {&il, &bin}) {
        if (output->ToStandardOutput()) {
            standardOutput = true;
        } else if (output->Given()) {
            files.push_back({output->path, output->bytes});
        }
    }
    // Every file is replaced before anything is printed, so a write failure returns with nothing
    // written to standard output.
    if (const auto problem = ReplaceFiles(files)) {
        return Trouble(*problem);
    }
    // At most one output can be '-' here, since two '-' outputs were refused above.
    for (const Output* output : {&il, &bin}) {
        if (output->ToStandardOutput()) {
            PrintOut(output->bytes);
        }
    }
    // Standard output carries only the file's bytes when it is one of the outputs.
    (standardOutput ? PrintError : PrintOut)("Convert succeed!\n");
    return ExitSuccess;
}

} // namespace velmora::cli
