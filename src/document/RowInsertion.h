// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Text.h"

#include <string_view>

namespace velmora {

class LadderProgram;
class Ui;

// What the user is told when the ladder has no room for the rows asked for.
inline constexpr std::string_view TooManyRowsMessage = CORE_TEXT("行数超出范围!");

// Inserts n empty rows before row at, refusing with the message box TooManyRowsMessage when the
// ladder would reach its capacity; a position outside the ladder is refused without a word.
// Returns whether the rows were inserted.
bool InsertRowsOrRefuse(LadderProgram& program, int at, int n, Ui& ui);

} // namespace velmora
