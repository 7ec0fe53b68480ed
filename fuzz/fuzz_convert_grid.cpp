// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Random grids through the whole conversion: cells with codes from the catalogue, vertical links,
// operands and table-row counts. The grid is made to pass the pre-conversion check most of the
// time (END1 and END2 rows, distinct outputs) so that the network analysis sees it.

#include "FuzzInput.h"
#include "compiler/CompilerPipeline.h"
#include "compiler/StackDepth.h"
#include "model/ElementCatalogue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace velmora;
using namespace velmora::fuzzing;

constexpr std::array<const char*, 10> Operands = {"",       "X000.0", "X001.7", "R010.1", "1",
                                                  "K003.0", "D0010",  "F000.0", "123456", "Y000.2"};

constexpr std::array<ElementCode, 6> Singles = {Element::Empty,         Element::Line,
                                                Element::ClosedContact, Element::OpenContact,
                                                Element::Coil,          Element::InvertedCoil};

// One byte sets the vertical link and the kind of cell, up to three more serve a function cell or
// two a raw code, and a last one picks the operand.
void FillCell(LadderCell& cell, Bytes& in) {
    const std::uint8_t b = in.Next();
    // Starting from a default cell means nothing from the previous input, such as a table-row
    // count, carries over.
    cell = LadderCell{};
    cell.verticalLine = (b & 0x80) ? 1 : 0;
    const int choice = b & 0x7F;
    if (choice < 96) {
        // Mostly the single elements, weighted towards contacts and lines.
        static constexpr std::array<int, 8> weights = {0, 1, 1, 2, 3, 3, 3, 4};
        // Over choice % 8, Empty takes one slot, Line two, ClosedContact one, OpenContact three
        // and coils one; choice 7 gives Coil, and choice 15, with bit 8 set, gives InvertedCoil.
        const int pick = weights[static_cast<std::size_t>(choice % 8)];
        cell.code = pick == 4 ? (choice & 8 ? Element::InvertedCoil : Element::Coil)
                              : Singles[static_cast<std::size_t>(pick)];
    } else if (choice < 124) {
        const FunctionInfo& f = FunctionTable[static_cast<std::size_t>(in.Next() % FunctionCount)];
        const std::uint8_t offsets = in.Next();
        // Offset bit 0x08 picks the name cell; otherwise the low nibble is already 0 to 7, and the
        // high nibble gives a row offset of 0 to 5.
        const int rowOffset = (offsets >> 4) % 6;
        const int columnOffset = (offsets & 0x0F) % 8;
        // Name cells are the common case.
        cell.code =
            (offsets & 0x08) ? CellCode(f.kind, 0, 0) : CellCode(f.kind, rowOffset, columnOffset);
        if (f.kind == Kind::CODT) {
            // The byte, read as signed and halved, gives -64 to 63, so negative counts reach the
            // converter too.
            cell.tableRows = static_cast<std::int8_t>(in.Next()) / 2;
        }
    } else {
        // Two bytes make an arbitrary 16-bit code, so values the other branches never produce are
        // tried as well.
        cell.code = static_cast<ElementCode>(in.Next() << 8 | in.Next());
    }
    cell.SetOperand(Operands[static_cast<std::size_t>(in.Next() % Operands.size())]);
}

// Clears the row, then lays lines from column 5 on and the END box's name cell in column 4,
// leaving columns 0 to 3 empty.
void EndRow(LadderRow& row, int kind) {
    row = LadderRow{};
    for (int c = 5; c < ColumnsPerRow; ++c) {
        row[c].code = Element::Line;
    }
    row[4].code = CellCode(kind, 0, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto program = std::make_unique<LadderProgram>();
    static auto compiler = std::make_unique<LadderCompiler>();
    Bytes in(data, size);

    // A clear top bit appends the END1 and END2 rows, a clear 0x40 bit rewrites coil operands, and
    // the low two bits extend the row count.
    const std::uint8_t header = in.Next();
    const bool ends = (header & 0x80) == 0;
    const bool outputs = (header & 0x40) == 0;
    // The ten-bit value modulo 260, plus one, gives 1 to 260 rows: low header bits 3 and a next
    // byte of 0xFF give 1023 % 260 = 243, so 244 rows.
    int rows = 1 + (in.Next() | (header & 0x03) << 8) % 260;
    if (ends && rows > LadderProgram::MaxRows - 2) {
        rows = LadderProgram::MaxRows - 2;
    }
    for (int r = 0; r < rows; ++r) {
        LadderRow& row = program->Row(r);
        for (int c = 0; c < ColumnsPerRow; ++c) {
            FillCell(row[c], in);
        }
        // Distinct legal outputs, so that the pre-check lets the grid through.
        if (outputs && row[CoilColumn].code != Element::Empty &&
            row[CoilColumn].code != Element::Line) {
            char address[8];
            // r / 8 % 255 keeps the byte below 255; row 13 gets R001.5, and the longest text,
            // R254.7, fits the eight-byte buffer with its terminator.
            std::snprintf(address, sizeof address, "R%03d.%d", r / 8 % 255, r % 8);
            row[CoilColumn].SetOperand(address);
        }
        for (int c = 0; c < ColumnsPerRow; ++c) {
            row[c].number = static_cast<std::int16_t>(r % 100);
        }
    }
    if (ends) {
        EndRow(program->Row(rows), Kind::END1);
        EndRow(program->Row(rows + 1), Kind::END2);
        rows += 2;
    }
    program->rowCount = static_cast<std::int16_t>(rows);

    const ConvertResult result = compiler->Convert(*program);

    if (compiler->Lines().size() > static_cast<std::size_t>(LadderCompiler::MaxLines)) {
        Fail("more lines than the list holds");
    }
    for (const std::string& line : compiler->Lines()) {
        if (line.size() >= CompilerPipeline::LineSlotSize + 6) {
            Fail("line too long");
        }
    }
    const bool converted = result == ConvertResult::Converted;
    // With the next check, conversion must succeed exactly when no diagnostic is raised.
    if (converted && !compiler->Diagnostics().empty()) {
        Fail("success with errors");
    }
    if (!converted && compiler->Diagnostics().empty()) {
        Fail("failure without a diagnostic");
    }
    if (converted && FindStackUnderflow(compiler->Records())) {
        Fail("converted code that reads an empty logic stack");
    }
    // Every record needs exactly one source location, and each must name a row and column of the
    // grid just converted, END rows included.
    if (compiler->SourceMap().size() != compiler->Records().size()) {
        Fail("a record without its place in the ladder");
    }
    for (const SourceLocation& at : compiler->SourceMap()) {
        if (at.row >= program->rowCount || at.column >= ColumnsPerRow) {
            Fail("a record traced outside the ladder");
        }
    }
    // For example, 100 records and 20 data words must give 840 bytes.
    if (converted && compiler->BinaryCode().size() !=
                         8 * compiler->Records().size() + 2 * compiler->DataWords().size()) {
        Fail("code file size");
    }
    return 0;
}
