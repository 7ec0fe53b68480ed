// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace velmora {

// Why an input cannot be turned into a ladder: where (a step of the code file or a line of the
// instruction list) and the reason.
struct DecompileRefusal {
    enum class Place { Step, Line, Whole };
    Place place = Place::Whole;
    int at = 0; // the step (from 0) or the line (from 1)
    std::string reason;

    // "step 0012: REASON", "line 12: REASON" or the reason alone.
    std::string Describe() const;
};

} // namespace velmora
