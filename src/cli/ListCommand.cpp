// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/DocumentSession.h"
#include "compiler/Diagnostics.h"
#include "platform/Gbk.h"

#include <array>

namespace velmora::cli {

namespace {

// Implements list through ConvertOneLadder, which shares parsing, loading and conversion along
// with their error reporting; the callback runs only after success. The callback builds the
// listing from the compiler's lines, stripping each row suffix and converting from GBK to UTF-8.
// It prints the listing in one call with LF line ends.
constexpr std::string_view Help =
    "Usage: velmora-cli list LADDER [--diagnostics=gcc]\n"
    "\n"
    "Converts the ladder file LADDER and prints its instruction list as the editor's\n"
    "instruction-list window shows it: one instruction a line, without the ladder row\n"
    "number, lines ended by LF (the instruction-list file written by 'convert --il' keeps the\n"
    "row padding and ends its lines with CR LF).\n"
    "\n"
    "When the ladder does not convert, prints the line of the last error to standard error,\n"
    "for example \"梯图第0013行  错误代号 1009 网络水平线未连上\", and prints no list. With\n"
    "--diagnostics=gcc the error is printed as \"LADDER:13:2: error: 1009 网络水平线未连上\".\n"
    "\n"
    "Exit status: 0 listed, 1 the ladder did not convert, 2 a file that could not be read or\n"
    "parsed, or bad arguments.\n";

} // namespace

int RunList(std::span<const std::string> arguments) {
    // The lambda's return value becomes the command's exit status; a failed load or conversion
    // never reaches it.
    return ConvertOneLadder("list", arguments, Help, [](DocumentSession& session) {
        std::string listing;
        for (const std::string& line : session.doc->compiler.Lines()) {
            listing += GbkToUtf8(RowSuffix::Strip(line));
            listing += '\n';
        }
        PrintOut(listing);
        return ExitSuccess;
    });
}

} // namespace velmora::cli
