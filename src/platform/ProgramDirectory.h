// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The folder of the running executable, without a trailing slash; empty when it cannot be
// determined.
std::string ProgramDirectory();

// The folder, relative to the program's own, where an installation keeps the files that ship
// with the program: <prefix>/bin/velmora reads <prefix>/share/velmora/.
inline constexpr std::string_view InstalledDataFolder = "../share/velmora";

// A file that ships with the program (the default symbol comments): beside the program in
// programDirectory first, as a build tree or a copied folder has it, then in the installation's
// data folder. The first of them that is a regular file (or a link to one); empty when neither
// is, or when programDirectory is empty.
std::string FindProgramFile(const std::string& programDirectory, std::string_view name);

} // namespace velmora
