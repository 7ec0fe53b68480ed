// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace velmora {

// The 17 x 15 pictures of the element commands in the view's context menu: contacts, lines,
// their deletions and coils. An empty icon for any other command.
QIcon elementPicture(int commandId);

} // namespace velmora
