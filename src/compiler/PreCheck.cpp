// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "compiler/Numbers.h"
#include "model/ElementCatalogue.h"

#include <array>
#include <bitset>

namespace velmora {

namespace {

// One flag per output bit: Y, G, R, K and A laid end to end.
struct OutputArea {
    char letter;
    int base;
    int bytes;
};
// Each base is the previous base plus its bytes × 8: 0 + 384 = 384, 384 + 512 = 896, 896 + 4096 =
// 4992, 4992 + 512 = 5504, and 5504 + 256 gives the map size 5760.
constexpr std::array<OutputArea, 5> OutputAreas = {{
    {'Y', 0, 48},
    {'G', 384, 64},
    {'R', 896, 512},
    {'K', 4992, 64},
    {'A', 5504, 32},
}};
constexpr int OutputMapSize = 5760;

// Cells of these exact codes carry a box's number; PreCheck registers the first such cell it meets
// in each output row.
constexpr std::array<ElementCode, 6> NumberedParameterCells = {0x1001, 0x1901, 0x4202,
                                                               0x4102, 0x2701, 0x2801};

// The map index of an output address, or -1 when the address is not a legal output.
int OutputIndex(std::string_view text) {
    if (text.empty()) {
        return -1;
    }
    const OutputArea* area = nullptr;
    for (const OutputArea& a : OutputAreas) {
        if (a.letter == text[0]) {
            area = &a;
        }
    }
    if (!area) {
        return -1;
    }
    // Atoi stops at the '.', so "R10.3" reads byte 10 and bit 3, giving 896 + 80 + 3 = 979.
    const int byte = Atoi(text.substr(1));
    if (byte < 0 || byte >= area->bytes) {
        return -1;
    }
    const std::size_t point = text.find('.');
    // An address without '.' or without a character after it is not an output.
    if (point == std::string_view::npos || point + 1 >= text.size()) {
        return -1;
    }
    const char bitChar = text[point + 1];
    if (bitChar < '0' || bitChar > '9') {
        return -1;
    }
    const int index = area->base + byte * 8 + (bitChar - '0');
    return index < OutputMapSize ? index : -1;
}

} // namespace

bool CompilerPipeline::IsReservedOutput(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    // Atoi stops at the '.', so "K5.2" gives byte 5 and is reserved while "K6.0" is not; for G the
    // last character must also be '7'.
    const int byte = Atoi(text.substr(1));
    switch (text[0]) {
    case 'G':
        return byte == 63 && text.back() == '7';
    case 'K':
        return byte < 6;
    case 'R':
        return byte == 255;
    default:
        return false;
    }
}

// Turns a registry refusal into an error recorded at the row, so the caller can stop at the first
// one.
bool CompilerPipeline::RegisterNumber(LadderCell& cell, int number, int row, bool rebuild) {
    if (const std::optional<ErrorCode> refusal = numbers.Register(cell, number, rebuild)) {
        RecordError(*refusal, row);
        return false;
    }
    return true;
}

bool CompilerPipeline::PreCheck() {
    std::bitset<OutputMapSize> outputUsed;
    // Numbers and outputs are claimed afresh on each run; the walk stops at the first error.
    numbers.Clear();

    bool end1Seen = false;
    bool end2Seen = false;
    for (int r = 0; r < program->rowCount; ++r) {
        LadderRow& row = program->Row(r);
        const LadderCell& coil = row[CoilColumn];
        // Rows whose first cell is a CODT box and rows with an empty coil column are skipped.
        if (KindOf(row[0].code) == Kind::CODT || coil.code == Element::Empty) {
            continue;
        }
        // A row ending in an output: its first numbered parameter cell from column 1 on claims its
        // number, then the coil's address must be a legal, unreserved output no earlier row
        // writes.
        if (coil.code != Element::Line) {
            for (int c = 1; c < ColumnsPerRow; ++c) {
                LadderCell& cell = row[c];
                bool numbered = false;
                for (ElementCode code : NumberedParameterCells) {
                    numbered = numbered || cell.code == code;
                }
                if (numbered) {
                    if (!RegisterNumber(cell, cell.number, r, true)) {
                        return false;
                    }
                    break;
                }
            }
            const std::string_view text = coil.OperandText();
            const int index = IsReservedOutput(text) ? -1 : OutputIndex(text);
            if (index < 0) {
                RecordError(ErrorCode::IllegalOutput, r);
                return false;
            }
            if (outputUsed[static_cast<std::size_t>(index)]) {
                RecordError(ErrorCode::DuplicateOutput, r);
                return false;
            }
            outputUsed[static_cast<std::size_t>(index)] = true;
            continue;
        }
        // A row drawn as a line through the coil column holds its box at column 4; an LBL or SP
        // head claims the number of the cell to its right and stores it in the head cell.
        LadderCell& box = row[4];
        const int kind = KindOf(box.code);
        if ((kind == Kind::LBL || kind == Kind::SP) && ColumnOffsetOf(box.code) == 0) {
            if (!RegisterNumber(box, row[5].number, r, true)) {
                return false;
            }
        } else if (kind == Kind::END1) {
            end1Seen = true;
        } else if (kind == Kind::END2) {
            end2Seen = true;
        }
    }
    // Both END1 and END2 must appear somewhere; their absence is reported at the last row.
    if (!end1Seen || !end2Seen) {
        RecordError(ErrorCode::EndMisused, program->rowCount - 1);
        return false;
    }
    return true;
}

} // namespace velmora
