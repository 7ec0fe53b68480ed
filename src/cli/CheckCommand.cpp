// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/DocumentSession.h"

#include <array>

namespace velmora::cli {

namespace {

// Printed whole for -h or --help; the exit statuses it lists are the numbers of ExitSuccess,
// ExitConversionFailed and ExitTrouble.
constexpr std::string_view Help =
    "Usage: velmora-cli check LADDER [--diagnostics=gcc]\n"
    "\n"
    "Converts the ladder file LADDER and reports the result without writing anything:\n"
    "\"Convert succeed!\" on standard output, or the line of the last error on standard error,\n"
    "for example \"梯图第0013行  错误代号 1009 网络水平线未连上\". With --diagnostics=gcc the\n"
    "error is printed as \"LADDER:13:2: error: 1009 网络水平线未连上\" (row and column from 1).\n"
    "\n"
    "Exit status: 0 converted, 1 the ladder did not convert, 2 a file that could not be read\n"
    "or parsed (\"无法打开梯形图文件!\"), or bad arguments.\n";

} // namespace

int RunCheck(std::span<const std::string> arguments) {
    // The callback prints the success line and returns 0; it does nothing with the session, so
    // check writes no file.
    return ConvertOneLadder("check", arguments, Help, [](DocumentSession&) {
        PrintOut("Convert succeed!\n");
        return ExitSuccess;
    });
}

} // namespace velmora::cli
