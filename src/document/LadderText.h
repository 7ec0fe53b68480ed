// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class LadderProgram;
struct LadderInfo;

// The ladder as stable, readable text for reviews and `git diff`: the information fields, then
// one line per row, "0001  " and the row's eight cells in the picture notation the tests draw
// ladders with, then " ; " and the row comment:
//
//   X000.0   /X000.1  --       --       [TMR 3]  #        --       (R000.1)
//
// "." empty, "--" horizontal line, "X000.0" / "/X000.0" contacts, "(Y000.0)" / "(/Y000.0)"
// coils, "[NAME p1 p2 …]" a box with its parameters ("_" for an empty one) and "#" for the other
// cells it covers, "CODT v1 … v8" a data-table row, a "+" suffix for a vertical link on the
// cell's right edge. A cell that none of these describes exactly (an odd code, stray operand
// bytes, a parameter number that does not follow its text) is written raw, "{CODE:operand@n}",
// so that two ladders with the same text always convert alike. UTF-8.
std::string DumpLadder(const LadderProgram& program, const LadderInfo& info);

// The row lines alone, without their numbers.
std::vector<std::string> DumpRows(const LadderProgram& program);

struct LadderDifference {
    bool equal = true;
    std::string text; // unified-diff style: "-"/"+" lines in the dump's form
};

// Compares two ladders row by row after aligning inserted and deleted rows, and their
// information fields (the save date aside: it says when, not what). Names head the text.
LadderDifference DiffLadders(const LadderProgram& a, const LadderInfo& aInfo,
                             std::string_view aName, const LadderProgram& b,
                             const LadderInfo& bInfo, std::string_view bName);

} // namespace velmora
