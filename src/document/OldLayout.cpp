// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/OldLayout.h"

#include "document/LadderFile.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "platform/OutputPanes.h"
#include "platform/Text.h"
#include "platform/Ui.h"

#include <algorithm>

namespace velmora {

bool ConvertToOldLayout(const LadderProgram& program, LadderProgram& oldProgram, OutputPanes& panes,
                        Ui& ui) {
    oldProgram.Clear();
    // A negative rowCount copies no rows, and one above MaxRows is cut to MaxRows, so the copy
    // never takes more than MaxRows rows.
    const int rows = std::clamp<int>(program.rowCount, 0, LadderProgram::MaxRows);
    oldProgram.rowCount = static_cast<std::int16_t>(rows);
    oldProgram.end1Row = program.end1Row;
    oldProgram.lastStep = program.lastStep;
    oldProgram.level1End = program.level1End;
    std::copy_n(program.rows.begin(), rows, oldProgram.rows.begin());
    oldProgram.rowComments = program.rowComments;

    // end1Row is 1-based; rows removed above it move the END1 box up.
    const int end1Index = program.end1Row - 1;
    // removed counts every deleted row, so r + removed is the current row's index in the original
    // program; removedAboveEnd1 counts only the deleted rows that lay before the END1 row.
    int removed = 0;
    int removedAboveEnd1 = 0;
    int r = 0;
    // The bound is read again on each pass because DeleteRows shrinks rowCount. After a deletion r
    // is not advanced, since the next row has moved up into index r.
    while (r <= oldProgram.rowCount - 1) {
        const LadderRow& row = oldProgram.Row(r);
        const auto box = std::find_if(row.cells.begin(), row.cells.end(),
                                      [](const LadderCell& cell) { return IsBoxCode(cell.code); });
        if (box == row.cells.end()) {
            ++r;
            continue;
        }
        const int layoutClass = OldLayoutClass(box->code);
        // Class 2 marks a box the old layout cannot hold. The conversion stops at the first such
        // box and leaves oldProgram part-converted.
        if (layoutClass == 2) {
            ui.MessageBox(CORE_TEXT("存在不支持的功能指令!"));
            panes.AppendOutputLine(CORE_TEXT("无法输出梯形图文件!"));
            return false;
        }
        // Class 1 boxes keep only their first row, so a row whose box cell lies one or more rows
        // below the box's top is dropped.
        if (layoutClass == 1 && RowOffsetOf(box->code) >= 1) {
            // Example: END1 on row 10 gives end1Index 9. Deleting original indexes 3 and 5 makes
            // removedAboveEnd1 2, so end1Row becomes 8.
            if (r + removed < end1Index) {
                ++removedAboveEnd1;
            }
            ++removed;
            oldProgram.DeleteRows(r, 1);
            continue;
        }
        ++r;
    }
    oldProgram.end1Row = static_cast<std::uint16_t>(oldProgram.end1Row - removedAboveEnd1);
    return true;
}

std::string WriteOldLadder(const LadderProgram& oldProgram, LadderInfo& info, OutputPanes& panes,
                           std::time_t now) {
    // The old layout differs only in the rows it keeps. The bytes come from the same writer as any
    // ladder file.
    return WriteLadder(oldProgram, info, panes, now);
}

} // namespace velmora
