// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/CompilerPipeline.h"
#include "model/ElementCatalogue.h"

namespace velmora {

namespace {

// Turns a function-box network, or a data table, into instruction-list lines built in the shared
// lineBuffer. FunctionNetwork checks the coil column against the box, emits the input conditions,
// then the box line, then checks the wiring right of the box and emits the coils, so the lines
// appear in that order. TableNetwork packs table cells into CODT lines. NeedsCondition and
// HasOutput classify exact box name codes.
constexpr int ParameterColumn = 9; // parameters follow one blank after this column
constexpr int ValuesPerTableLine = 4;

// A negative code, any bits in the low byte, or an unknown kind fails.
bool IsNameCode(int code) {
    return code >= 0 && (code & 0xFF) == 0 && FindFunction(code >> 8) != nullptr;
}

} // namespace

bool LadderCompiler::NeedsCondition(int kind) {
    if (!IsNameCode(kind)) {
        return true;
    }
    switch (kind >> 8) {
    case Kind::SP:
    case Kind::SPE:
    case Kind::END1:
    case Kind::END2:
    case Kind::LBL:
    case Kind::COME:
    case Kind::CODT:
    case Kind::CALLU:
        return false;
    default:
        return true;
    }
}

bool LadderCompiler::HasOutput(int kind) {
    if (!IsNameCode(kind)) {
        return false;
    }
    switch (kind >> 8) {
    case Kind::CTR:
    case Kind::ROT:
    case Kind::COMP:
    case Kind::MOVN:
    case Kind::DSCH:
    case Kind::COIN:
    case Kind::TMR:
    case Kind::ADD:
    case Kind::SUB:
    case Kind::XMOV:
    case Kind::COD:
    case Kind::DIFU:
    case Kind::DIFD:
    case Kind::SFT:
    case Kind::TMRB:
    case Kind::TMRC:
    case Kind::MOVB:
    case Kind::MOVW:
    case Kind::AXCTL:
        return true;
    default:
        return false;
    }
}

void CompilerPipeline::AppendParameter(std::string_view text) {
    // Puts the leading blank at column 9 so that a parameter starts at column 10. For example,
    // "CTR" gets six blanks, then one more blank and the text. Longer lines get only the one
    // blank.
    if (lineBuffer.size() < ParameterColumn) {
        lineBuffer.resize(ParameterColumn, ' ');
    }
    lineBuffer += ' ';
    lineBuffer.append(text);
}

bool CompilerPipeline::FunctionNetwork(int first, int last, int col) {
    const int kind = CellAt(first, col).code;
    // Stored 1-based: an END1 box in row 4 gives 5.
    if (kind == CellCode(Kind::END1, 0, 0)) {
        program->end1Row = static_cast<std::uint16_t>(first + 1);
    }

    int width = 0;
    int height = 0;
    int inputs = 0;
    GetBoxSize(static_cast<ElementCode>(kind), width, height);
    GetBoxInputs(static_cast<ElementCode>(kind), inputs);
    const bool out = LadderCompiler::HasOutput(kind);

    // The output column must match the box.
    const ElementCode c7 = CellAt(first, CoilColumn).code;
    const bool coil = c7 == Element::Coil || c7 == Element::InvertedCoil;
    if ((!out && c7 != Element::Line) || (out && !coil)) {
        RecordError(ErrorCode::FunctionOutputMisused, first);
        return false;
    }

    // Input conditions.
    if (LadderCompiler::NeedsCondition(kind)) {
        // A multi-row single-input box with a vertical link left of it has OR branches, so the
        // block goes through ParallelBlock. Otherwise each input row is a series from column 0 up
        // to the box.
        if (inputs == 1 && first != last && LastLinkColumn(first, 0, col) != 0) {
            if (!ParallelBlock(first, last, 0, col)) {
                return false;
            }
        } else {
            for (int r = first; r <= first + inputs - 1; ++r) {
                if (!SeriesRow(r, 0, col - 1, kind)) {
                    return false;
                }
            }
        }
    }

    // The box line: name, then each parameter after one blank. A parameter cell beyond
    // the row counts as empty.
    lineBuffer.assign(CellAt(first, col).OperandText());
    // An empty first parameter cell means the name is missing. For example, a width-3 box at
    // column 2 reads columns 3 and 4.
    for (int c = col + 1; c <= col + width - 1; ++c) {
        const std::string_view parameter = CellAt(first, c).OperandText();
        if (parameter.empty()) {
            RecordError(c == col + 1 ? ErrorCode::FunctionNameMissing : ErrorCode::MissingParameter,
                        first);
            return false;
        }
        AppendParameter(parameter);
    }
    if (!EmitLine(lineBuffer, first, col)) {
        return false;
    }

    // Right of the box: lines in the first row, nothing in the other condition rows.
    for (int c = col + width; c <= CoilColumn - 1; ++c) {
        if (CellAt(first, c).code != Element::Line) {
            RecordError(ErrorCode::FunctionNotConnected, first);
            return false;
        }
    }
    // Rows below the first carry only inputs, so nothing may stand right of the box there.
    for (int r = first + 1; r <= first + inputs - 1; ++r) {
        for (int c = col + width; c <= CoilColumn - 1; ++c) {
            if (CellAt(r, c).code != Element::Empty) {
                RecordError(ErrorCode::FunctionNotConnected, r);
                return false;
            }
        }
    }

    return out ? EmitCoils(first, last, true) : true;
}

bool CompilerPipeline::TableNetwork(int first, int last) {
    int n = 0;
    int lineRow = first; // the row whose values the line being built holds
    for (int r = first; r <= last; ++r) {
        for (int c = 0; c < ColumnsPerRow; ++c) {
            // Every fourth value emits the finished line and restarts the buffer with CODT, tagged
            // with the current row. For example, 10 values make lines of 4, 4 and 2.
            if (n % ValuesPerTableLine == 0) {
                if (n > 0 && !EmitLine(lineBuffer, lineRow, 0)) {
                    return false;
                }
                lineBuffer.assign("CODT");
                lineRow = r;
            }
            AppendParameter(CellAt(r, c).OperandText());
            ++n;
        }
    }
    return EmitLine(lineBuffer, lineRow, 0);
}

} // namespace velmora
