// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string>

namespace velmora::cli {

// Each command lives in a file of its own and is listed in main.cpp's table. A command gets the
// arguments after its name and returns the exit status.
int RunList(std::span<const std::string> arguments);
int RunConvert(std::span<const std::string> arguments);
int RunCheck(std::span<const std::string> arguments);
// The document's file commands, run through the document's own handlers.
int RunExportOld(std::span<const std::string> arguments);
int RunComments(std::span<const std::string> arguments);
int RunInfo(std::span<const std::string> arguments);
int RunSave(std::span<const std::string> arguments);
// Runs a ladder on the virtual controller under a test script.
int RunSimulate(std::span<const std::string> arguments);
// Review tools.
int RunXref(std::span<const std::string> arguments);
int RunDump(std::span<const std::string> arguments);
int RunDiff(std::span<const std::string> arguments);
// Controller code or an instruction list back into a ladder.
int RunDecompile(std::span<const std::string> arguments);

} // namespace velmora::cli
