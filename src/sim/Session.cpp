// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Session.h"

#include "model/ElementCatalogue.h"
#include "sim/Program.h"

#include <algorithm>
#include <string>

namespace velmora::sim {

// A failed Program::Load returns its LoadError unchanged, and no machine is built.
std::variant<std::unique_ptr<Session>, LoadError> Session::Start(CodeImage image, Options options) {
    auto loaded = Program::Load(std::move(image));
    if (auto* error = std::get_if<LoadError>(&loaded)) {
        return *error;
    }
    auto machine = std::make_unique<Machine>(std::get<Program>(std::move(loaded)), options);
    return std::unique_ptr<Session>(new Session(std::move(machine)));
}

// scanTicks is updated only by a report that ends a scan, so it keeps the length of the last
// complete scan between scans.
TickReport Session::Record(TickReport report) {
    if (report.scanEnded) {
        mScanTicks = report.scanTicks;
    }
    mLast = report;
    return report;
}

TickReport Session::StepTick() { return Record(mMachine->Tick()); }

// Ticks until a scan ends or a fault appears, either in the report or as the machine's current
// fault, and stops after at most MaxScanTicks ticks. The returned report is the last one.
TickReport Session::StepScan() {
    TickReport report;
    for (int i = 0; i < MaxScanTicks; ++i) {
        report = StepTick();
        if (report.scanEnded || report.fault || mMachine->CurrentFault()) {
            break;
        }
    }
    return report;
}

// Clears the recorded report and scan length along with the machine, so nothing from before the
// reset is shown.
void Session::Reset() {
    mMachine->PowerOn();
    mLast.reset();
    mScanTicks = 0;
}

// Only contacts and coils have a bit, and only when their operand text parses as a bit address.
std::optional<Addr> Session::CellBit(const LadderCell& cell) {
    if (cell.code != Element::OpenContact && cell.code != Element::ClosedContact &&
        cell.code != Element::Coil && cell.code != Element::InvertedCoil) {
        return std::nullopt;
    }
    const std::optional<Addr> addr = ParseAddr(cell.OperandText());
    if (!addr || !addr->IsBit()) {
        return std::nullopt;
    }
    return addr;
}

// Only a box's top-row cell at column offset 1 or more shows a value, and only when its operand is
// a non-bit address; COD table cells are excluded.
std::optional<Addr> Session::BoxParameter(const LadderCell& cell) {
    if (!IsBoxCode(cell.code) || RowOffsetOf(cell.code) != 0 || ColumnOffsetOf(cell.code) < 1 ||
        KindOf(cell.code) == Kind::CODT) {
        return std::nullopt;
    }
    const std::string_view text = cell.OperandText();
    const std::optional<Addr> addr = ParseAddr(text);
    if (!addr || addr->IsBit()) {
        return std::nullopt;
    }
    // MOVW moves two bytes from a byte area too.
    if (KindOf(cell.code) == Kind::MOVW && addr->bytes == 1) {
        // If the operand with ":w" does not parse, the byte address is kept.
        if (const std::optional<Addr> word = ParseAddr(std::string(text) + ":w")) {
            return word;
        }
    }
    return addr;
}

namespace {
// Whether a row carries the lower rows of a box begun above it, or a COD table's rows.
bool ContinuesBox(const LadderRow& row) {
    return std::any_of(row.cells.begin(), row.cells.end(), [](const LadderCell& c) {
        return IsBoxCode(c.code) && (RowOffsetOf(c.code) > 0 || KindOf(c.code) == Kind::CODT);
    });
}
} // namespace

LadderLook Session::Look(const LadderProgram& ladder) const {
    LadderLook look;
    look.rows = ladder.rowCount;
    look.cells.resize(static_cast<std::size_t>(look.rows) * ColumnsPerRow);
    look.idleRows.assign(static_cast<std::size_t>(look.rows), false);
    // Returns null outside the grid, so a record whose location falls outside the ladder is
    // skipped.
    const auto cellAt = [&look](int row, int column) -> CellLook* {
        if (row < 0 || row >= look.rows || column < 0 || column >= ColumnsPerRow) {
            return nullptr;
        }
        return &look.cells[static_cast<std::size_t>(row) * ColumnsPerRow +
                           static_cast<std::size_t>(column)];
    };

    // What the executed records read and wrote, at their cells.
    const std::span<const StepState> steps = mMachine->LastTick();
    const Program& program = mMachine->Code();
    for (std::size_t step = 0; step < steps.size(); ++step) {
        const StepState& state = steps[step];
        if (!state.executed) {
            continue;
        }
        const SourceLocation at = program.Location(step);
        CellLook* cell = cellAt(at.row, at.column);
        if (!cell) {
            continue;
        }
        cell->ran = true;
        // An open contact and a coil show closed when the operand read is nonzero, a closed
        // contact when it is zero, and a box when its output is set.
        const ElementCode code = ladder.Row(at.row)[at.column].code;
        if (code == Element::OpenContact) {
            cell->closed = state.operand != 0;
        } else if (code == Element::ClosedContact) {
            cell->closed = state.operand == 0;
        } else if (code == Element::Coil || code == Element::InvertedCoil) {
            cell->closed = state.operand != 0;
        } else if (IsBoxCode(code)) {
            cell->closed = state.output;
        }
    }

    // Networks: rows joined by vertical lines. One that ran no record is idle.
    int first = 0;
    for (int row = 0; row < look.rows; ++row) {
        const LadderRow& cells = ladder.Row(row);
        // A row joins the next one if any of its cells has a vertical line, or if the next row
        // continues a box. A network ends at the first row that does neither, or at the last row.
        const bool joinsNext =
            std::any_of(cells.cells.begin(), cells.cells.end(),
                        [](const LadderCell& c) { return c.verticalLine != 0; }) ||
            (row + 1 < look.rows && ContinuesBox(ladder.Row(row + 1)));
        if (joinsNext && row + 1 < look.rows) {
            continue;
        }
        bool ran = false;
        bool drawn = false;
        for (int r = first; r <= row; ++r) {
            for (int c = 0; c < ColumnsPerRow; ++c) {
                ran = ran || cellAt(r, c)->ran;
                drawn = drawn || ladder.Row(r)[c].code != Element::Empty;
            }
        }
        for (int r = first; r <= row; ++r) {
            // A network with no drawn element is never idle, even though nothing in it ran.
            look.idleRows[static_cast<std::size_t>(r)] = drawn && !ran;
        }
        first = row + 1;
    }

    // Power from the left rail, column by column; a vertical line on a cell's right joins its
    // row's wire there with the next row's.
    std::vector<bool> out(static_cast<std::size_t>(look.rows));
    for (int column = 0; column < ColumnsPerRow; ++column) {
        for (int row = 0; row < look.rows; ++row) {
            CellLook& cell = *cellAt(row, column);
            const LadderCell& model = ladder.Row(row)[column];
            if (look.idleRows[static_cast<std::size_t>(row)]) {
                out[static_cast<std::size_t>(row)] = false;
                continue;
            }
            // Column 0 takes power from the rail. Other columns take what the same row's previous
            // column passed on, after joining by vertical lines.
            cell.powerIn = column == 0 ? true : out[static_cast<std::size_t>(row)];
            bool passes = false;
            if (model.code == Element::Line) {
                passes = true;
            } else if (model.code == Element::OpenContact || model.code == Element::ClosedContact) {
                passes = cell.ran && cell.closed;
            } else if (IsBoxCode(model.code)) {
                passes = cell.ran && cell.closed;
            } else if (model.code == Element::Coil || model.code == Element::InvertedCoil) {
                // Coils end a wire, and any code not listed, such as Empty, passes nothing,
                // because passes starts false.
                passes = false;
            }
            cell.powerOut = cell.powerIn && passes;
            out[static_cast<std::size_t>(row)] = cell.powerOut;
        }
        // Vertical lines: each chain of joined rows carries power if any of its rows does.
        int row = 0;
        while (row < look.rows) {
            int last = row;
            // A chain runs from this row down while each row's cell in this column carries a
            // vertical line.
            while (last + 1 < look.rows && ladder.Row(last)[column].verticalLine != 0) {
                ++last;
            }
            bool any = false;
            for (int r = row; r <= last; ++r) {
                any = any || out[static_cast<std::size_t>(r)];
            }
            for (int r = row; r <= last; ++r) {
                out[static_cast<std::size_t>(r)] = any;
                // powerOut is rewritten only in chains of two or more rows. For example, if row 0
                // outputs nothing and row 1 outputs power, both carry power into the next column.
                if (last > row) {
                    cellAt(r, column)->powerOut = any;
                }
            }
            row = last + 1;
        }
    }

    for (int row = 0; row < look.rows; ++row) {
        for (int column = 0; column < ColumnsPerRow; ++column) {
            CellLook& cell = *cellAt(row, column);
            const LadderCell& model = ladder.Row(row)[column];
            cell.bit = CellBit(model);
            // Forced is asked only for cells with a bit address, and a box parameter's value is
            // read from the machine as it is now.
            cell.forced = cell.bit && mMachine->IsForced(*cell.bit);
            if (const std::optional<Addr> parameter = BoxParameter(model)) {
                cell.value = mMachine->Read(*parameter);
            }
        }
    }
    return look;
}

} // namespace velmora::sim
