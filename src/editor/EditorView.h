// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/GridGeometry.h"

#include <string_view>

namespace velmora {

// The scrolling of the window that shows the ladder, in the grid's logical units: y is 0 at the
// top of the ladder and negative below it. The defaults stand still, so the editing logic runs
// without a window.
class EditorView {
public:
    virtual ~EditorView() = default;

    virtual LogicalPoint ScrollPosition() const { return {}; }
    virtual void ScrollTo(LogicalPoint /*position*/) {}
    // Why the last edit was refused, for the status bar.
    virtual void ShowRefusal(std::string_view /*reason*/) {}
};

} // namespace velmora
