// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace velmora {

// The toolbar and application pictures, drawn as vector graphics so they stay sharp at any
// screen scale. Commands without a picture get an empty icon.
QIcon commandIcon(int id);
QIcon appIcon();

} // namespace velmora
