// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "model/ElementCatalogue.h"

#include <algorithm>
#include <charconv>

namespace velmora {

namespace {

// Emits the condition and coil lines of a ladder network and answers the layout questions the
// network translators ask. EmitLine appends the row suffix and pushes the source column into
// lineColumns, so lines and lineColumns stay the same length. Relay lines pad the mnemonic to a
// fixed width before the operand. The series helpers walk one row left to right, NetworkExtent
// finds how far a network reaches, and EmitCoils writes its WRT lines. Each emitter records an
// error before it returns false.
constexpr int MnemonicWidth = 10;

bool IsCoil(ElementCode code) { return code == Element::Coil || code == Element::InvertedCoil; }

// The boxes a row of bare lines may feed.
bool AcceptsLinesOnly(int kind) {
    // The codes compared are exact name codes, so a cell of one of these boxes that has an offset
    // does not match.
    for (int k : {Kind::SP, Kind::SPE, Kind::END1, Kind::END2, Kind::LBL, Kind::COME}) {
        if (kind == CellCode(k, 0, 0)) {
            return true;
        }
    }
    return false;
}

} // namespace

// --- line emission ------------------------------------------------------------------------

bool CompilerPipeline::EmitLine(std::string_view text, int row, int column) {
    // A full list, or a text too long for a line slot, stops emission. The error's location is
    // then the line count, not a ladder row.
    if (lines.size() >= static_cast<std::size_t>(MaxLines) ||
        text.size() >= static_cast<std::size_t>(LineSlotSize)) {
        RecordError(ErrorCode::LadderTooLarge, static_cast<int>(lines.size()));
        return false;
    }
    std::string line;
    line.reserve(text.size() + 8);
    line.append(text);
    RowSuffix::Append(line, row);
    lines.push_back(std::move(line));
    lineColumns.push_back(static_cast<std::int16_t>(column));
    return true;
}

void CompilerPipeline::ClearLines() {
    lines.clear();
    lineColumns.clear();
    lineSteps.clear();
}

bool CompilerPipeline::EmitRelayLine(std::string_view mnemonic, const LadderCell& cell, int row) {
    const std::string_view operand = cell.OperandText();
    if (operand.empty()) {
        RecordError(ErrorCode::AddressNotSet, row);
        return false;
    }
    // Mnemonics shorter than ten characters are padded so that operands line up: "RD" gets eight
    // blanks before its operand.
    lineBuffer.assign(mnemonic);
    if (lineBuffer.size() < MnemonicWidth) {
        lineBuffer.resize(MnemonicWidth, ' ');
    }
    lineBuffer.append(operand);
    // The cell's own column when it lies in its row; an operand read from outside has none.
    const LadderRow& source = GetRow(row);
    // The cell is matched by address, so only a reference into this row's storage gets a column. A
    // cell returned by CellAt for a column outside the row stays -1.
    int column = -1;
    for (int c = 0; c < ColumnsPerRow; ++c) {
        if (&source[c] == &cell) {
            column = c;
        }
    }
    return EmitLine(lineBuffer, row, column);
}

// --- predicates ---------------------------------------------------------------------------

const LadderCell& CompilerPipeline::CellAt(int row, int column) const {
    // Any out-of-range column reads as this default cell, so scans may run past the row edges.
    static const LadderCell outside{};
    if (column < 0 || column >= ColumnsPerRow) {
        return outside;
    }
    return GetRow(row)[column];
}

bool CompilerPipeline::HasLink(int row, int column) const {
    return CellAt(row, column).verticalLine != 0;
}

bool CompilerPipeline::RowBlank(int row, int from, int to) const {
    // Rows outside the ladder count as blank. Within it, only empty cells and lines count as
    // blank.
    if (row < 0 || row >= program->rowCount) {
        return true;
    }
    for (int c = from; c <= to; ++c) {
        const ElementCode code = CellAt(row, c).code;
        if (code != Element::Empty && code != Element::Line) {
            return false;
        }
    }
    return true;
}

// Returns one past the rightmost column in [from, to) that has a vertical link, so 0 means none.
// For example, links at columns 1 and 3 give 4.
int CompilerPipeline::LastLinkColumn(int row, int from, int to) const {
    if (row < 0 || row >= program->rowCount) {
        return 0;
    }
    int result = 0;
    for (int c = from; c < to; ++c) {
        if (HasLink(row, c)) {
            result = c + 1;
        }
    }
    return result;
}

int CompilerPipeline::FindFunctionInRow(int row, int& column) const {
    // Returns the kind of the leftmost known box left of the coil column and sets column to it.
    // Column is left untouched when no box is found.
    for (int c = 0; c < CoilColumn; ++c) {
        const ElementCode code = CellAt(row, c).code;
        if (IsBoxCode(code) && FindFunction(KindOf(code)) != nullptr) {
            column = c;
            return KindOf(code);
        }
    }
    return 0;
}

// Returns the box column, -1 when the network holds no box, or -2 after recording an error. End
// receives the network's last row.
int CompilerPipeline::NetworkExtent(int start, int& end) {
    end = start;
    bool found = false;
    int col = 0;
    while (end <= program->rowCount - 1) {
        if (FindFunctionInRow(end, col) != 0) {
            const LadderCell& head = CellAt(end, 0);
            const bool tableCell = KindOf(CellAt(end, col).code) == Kind::CODT;
            // A data-table row without its head has no height: stepping on would revisit it.
            if (tableCell && head.code != CellCode(Kind::CODT, 0, 0)) {
                RecordError(ErrorCode::IncompleteNetwork, end);
                return -2;
            }
            // The network would be translated from its first row, not from the box's row.
            if (end > start) {
                RecordError(ErrorCode::UnsupportedNetwork, end);
                return -2;
            }
            int width = 0;
            int height = 0;
            if (head.code == CellCode(Kind::CODT, 0, 0)) {
                height = head.tableRows;
                if (height < 1) {
                    RecordError(ErrorCode::IncompleteNetwork, end);
                    return -2;
                }
            } else {
                GetBoxSize(CellAt(end, col).code, width, height);
            }
            const int boxRow = end;
            // For example, a box in row 5 of height 3 ends the network at row 7.
            end = boxRow + height - 1;
            found = true;
            // A one-row box with a vertical link left of it has branches below, so the next row
            // joins the network. A box found in a later row is then refused because end > start.
            if (height == 1 && LastLinkColumn(end, 0, col) != 0) {
                ++end;
                continue;
            }
            break;
        }
        // A row without a box extends the network while it holds a vertical link, which joins it
        // to the row below.
        if (LastLinkColumn(end, 0, CoilColumn) != 0) {
            ++end;
            continue;
        }
        break;
    }
    if (end > program->rowCount - 1) {
        end = program->rowCount - 1;
    }
    if (end - start >= 100) {
        RecordError(ErrorCode::NetworkTooTall, end);
        return -2;
    }
    return found ? col : -1;
}

// --- series -------------------------------------------------------------------------------

bool CompilerPipeline::SeriesRow(int row, int from, int to, int kind) {
    bool firstContact = true;
    bool linesOnly = true;
    for (int c = from; c <= to; ++c) {
        const LadderCell& cell = CellAt(row, c);
        if (cell.code != Element::Line) {
            linesOnly = false;
        }
        // An empty cell breaks the row. The error reports an unconnected function when this row
        // holds a box.
        if (cell.code == Element::Empty) {
            int column = 0;
            RecordError(FindFunctionInRow(row, column) != 0 ? ErrorCode::FunctionNotConnected
                                                            : ErrorCode::HorizontalLineOpen,
                        row);
            return false;
        }
        // The first contact in the row opens with RD and each later one chains with AND. Lines
        // pass through and emit nothing.
        if (cell.code == Element::OpenContact) {
            if (!EmitRelayLine(firstContact ? "RD" : "AND", cell, row)) {
                return false;
            }
            firstContact = false;
        } else if (cell.code == Element::ClosedContact) {
            if (!EmitRelayLine(firstContact ? "RD.NOT" : "AND.NOT", cell, row)) {
                return false;
            }
            firstContact = false;
        }
    }
    // A row of lines only, or an empty range, is allowed only before the boxes that
    // AcceptsLinesOnly lists.
    if (linesOnly && !AcceptsLinesOnly(kind)) {
        RecordError(ErrorCode::UnsupportedNetwork, row);
        return false;
    }
    return true;
}

bool CompilerPipeline::AndSeries(int row, int from, int to) {
    for (int c = from; c <= to; ++c) {
        const LadderCell& cell = CellAt(row, c);
        if (cell.code == Element::Empty) {
            RecordError(ErrorCode::IncompleteNetwork, row);
            return false;
        }
        if (cell.code == Element::OpenContact && !EmitRelayLine("AND", cell, row)) {
            return false;
        }
        if (cell.code == Element::ClosedContact && !EmitRelayLine("AND.NOT", cell, row)) {
            return false;
        }
    }
    return true;
}

bool CompilerPipeline::BranchSeries(bool isOr, int row, int from, int to) {
    for (int c = from; c <= to; ++c) {
        const LadderCell& cell = CellAt(row, c);
        if (cell.code == Element::Empty) {
            RecordError(ErrorCode::HorizontalLineOpen, row);
            return false;
        }
        if (cell.code == Element::OpenContact && !EmitRelayLine(isOr ? "OR" : "RD", cell, row)) {
            return false;
        }
        if (cell.code == Element::ClosedContact &&
            !EmitRelayLine(isOr ? "OR.NOT" : "RD.NOT", cell, row)) {
            return false;
        }
    }
    return true;
}

// --- coils --------------------------------------------------------------------------------

bool CompilerPipeline::EmitCoils(int first, int last, bool fromBox) {
    for (int r = first; r <= last; ++r) {
        const LadderCell& c7 = CellAt(r, CoilColumn);
        // p6 means the row above links down into this row just left of the coil column, so this
        // row is a parallel coil branch.
        const bool p6 = r > first && HasLink(r - 1, CoilColumn - 1);
        // The first row needs a coil. A linked later row may hold a coil or nothing. An unlinked
        // later row must be empty in the coil column.
        const bool misplaced = (r == first && !IsCoil(c7.code)) ||
                               (r > first && !IsCoil(c7.code) && c7.code != Element::Empty && p6) ||
                               (r > first && !p6 && c7.code != Element::Empty);
        if (misplaced) {
            RecordError(fromBox ? ErrorCode::FunctionOutputMisused : ErrorCode::IllegalOutput, r);
            return false;
        }
        if (IsCoil(c7.code) &&
            !EmitRelayLine(c7.code == Element::Coil ? "WRT" : "WRT.NOT", c7, r)) {
            return false;
        }
        // Stops at the ladder's last row, so rows past it are never read even when last lies
        // beyond it.
        if (r >= program->rowCount - 1) {
            break;
        }
    }
    return true;
}

} // namespace velmora
