// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/LadderCell.h"

#include "platform/Gbk.h"

namespace velmora {

std::string_view LadderCell::OperandText() const {
    return FieldText(operand.data(), operand.size());
}

void LadderCell::SetOperand(std::string_view text) {
    // At most six bytes go through SetField; the last byte is then forced to NUL so the operand
    // always ends within its seven.
    SetField(operand.data(), operand.size() - 1, text);
    operand[OperandSize - 1] = '\0';
}

} // namespace velmora
