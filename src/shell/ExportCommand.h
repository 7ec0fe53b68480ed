// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/CommandLine.h"

#include <iosfwd>

namespace velmora {

// Carries out velmora --export once the toolkit runs (no display needed): loads the ladder as
// the editor opens it, symbol comments included, and writes the pictures of its printed pages.
// A problem is one line on err, "velmora: cannot …: REASON". Returns the exit status: 0 when
// every file was written, 2 otherwise.
int runExport(const ShellCommand::ExportRequest& request, std::ostream& err);

} // namespace velmora
