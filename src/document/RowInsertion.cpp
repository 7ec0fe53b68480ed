// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/RowInsertion.h"

#include "model/LadderProgram.h"
#include "platform/Ui.h"

#include <string>

namespace velmora {

bool InsertRowsOrRefuse(LadderProgram& program, int at, int n, Ui& ui) {
    // Only TooManyRows shows a message box. Any other result except Inserted returns false with
    // nothing shown; a position outside the ladder is one such result.
    const LadderProgram::InsertResult result = program.InsertRows(at, n);
    if (result == LadderProgram::InsertResult::TooManyRows) {
        ui.MessageBox(std::string(TooManyRowsMessage));
    }
    return result == LadderProgram::InsertResult::Inserted;
}

} // namespace velmora
