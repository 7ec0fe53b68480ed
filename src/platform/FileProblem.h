// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace velmora {

// Why a file could not be read or written: the file as the caller named it and the reason, the
// system's own text (strerror) where there is one.
struct FileProblem {
    enum class Action { Read, Write };

    Action action = Action::Read;
    std::string path;
    std::string reason;

    // "cannot read 'PATH': REASON" or "cannot write 'PATH': REASON".
    std::string Describe() const {
        return std::string(action == Action::Read ? "cannot read '" : "cannot write '") + path +
               "': " + reason;
    }
};

} // namespace velmora
