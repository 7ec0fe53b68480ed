// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/LadderCell.h"

#include <string>
#include <vector>

namespace velmora {

// The verdict on one typed box parameter or data-table value.
struct ParameterCheck {
    // The parameter's value; -1 when it is out of range or of an unknown area (error 1012), -2
    // when it is malformed (error 1011).
    int value = -2;
    // A parameter whose text is emptied because a format changed sides of 1000; -1 for none.
    int clearColumn = -1;
    // COD's table size: the data-table rows to make; 0 when no table is asked for.
    int tableRows = 0;
};

// Checks text for the parameter cell of the given code standing in column of row (the box's top
// row, or a data-table row) and rewrites it in place to its stored form. Reads the row for the
// format a parameter depends on; changes nothing in it.
ParameterCheck CheckFunctionParameter(const LadderRow& row, ElementCode code, int column,
                                      std::string& text);

// One run of values a parameter accepts: the prefix (an area letter, "DC", or none for a
// constant) followed by a number from lowest to highest, written with a fixed count of digits
// (none for a constant), and for a bit address a bit number 0-7.
struct AcceptedRange {
    std::string prefix;
    int lowest = 0;
    int highest = 0;
    int digits = 0;
    bool bit = false;

    // The value at number as a user would type it, e.g. "R005" or "R005.7".
    std::string Text(int number, int bitNumber = 0) const;
    // The whole run, "R000–R511" or "R000.0–R509.7"; a single value stands alone.
    std::string Span() const;
};

// Whether a cell takes a box parameter: a box's top row right of its name, or a data table.
bool IsFunctionParameterCell(ElementCode code);

// What CheckFunctionParameter accepts for the cell, derived from the same rules; empty when it
// accepts nothing yet (a value whose form waits for the format) or the cell takes no parameter.
std::vector<AcceptedRange> AcceptedParameterRanges(const LadderRow& row, ElementCode code,
                                                   int column);

// A parameter cell's hint: its label, and on the following lines the values it accepts
// ("R000–R511"); empty for a cell that is not a parameter.
std::string ParameterHint(const LadderRow& row, ElementCode code, int column);

} // namespace velmora
