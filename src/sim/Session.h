// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "model/LadderProgram.h"
#include "sim/Machine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace velmora::sim {

// How a ladder cell looked after the last tick, for drawing it live.
struct CellLook {
    bool ran = false;        // a record of the cell executed in the last tick
    bool closed = false;     // a contact that passes power, a coil that is on, a box whose W1 is 1
    bool powerIn = false;    // the wire on the cell's left carries power
    bool powerOut = false;   // the wire on its right does
    bool forced = false;     // its bit is forced
    std::optional<Addr> bit; // the contact's or coil's bit
    // A box parameter that names a byte or word: its value now.
    std::optional<std::uint32_t> value;
};

// The ladder's live state: a look per cell, and the rows whose network did not run.
struct LadderLook {
    int rows = 0;
    std::vector<CellLook> cells; // rows x ColumnsPerRow
    std::vector<bool> idleRows;  // the row belongs to a network that did not run

    const CellLook& At(int row, int column) const {
        return cells[static_cast<std::size_t>(row) * ColumnsPerRow +
                     static_cast<std::size_t>(column)];
    }
};

// A simulation of a converted ladder: the machine, its stepping and what the editor shows of it.
class Session {
public:
    // A session on the code, or why the code cannot run.
    static std::variant<std::unique_ptr<Session>, LoadError> Start(CodeImage image,
                                                                   Options options = {});

    // One tick.
    TickReport StepTick();
    // Ticks until level 2 reaches END2, a fault stops the machine, or a bound of ticks passes.
    TickReport StepScan();
    // Back to the starting state: PowerOn, forces kept.
    void Reset();

    Machine& machine() { return *mMachine; }
    const Machine& machine() const { return *mMachine; }
    // The last tick's report; nothing before the first tick.
    const std::optional<TickReport>& lastReport() const { return mLast; }
    // The last level-2 scan's length in ticks; 0 before one ended.
    std::uint64_t scanTicks() const { return mScanTicks; }

    // The cells' looks from the last tick, for the ladder the code was converted from.
    LadderLook Look(const LadderProgram& ladder) const;

    // The bit a contact or coil of the ladder names; nothing for other cells.
    static std::optional<Addr> CellBit(const LadderCell& cell);
    // The byte or word a parameter cell of a box's first row names; nothing for other cells,
    // numbers and bits.
    static std::optional<Addr> BoxParameter(const LadderCell& cell);

    // Ticks StepScan runs at most: a level-2 scan the watchdog did not stop ends within these.
    static constexpr int MaxScanTicks = 100000;

private:
    explicit Session(std::unique_ptr<Machine> machine) : mMachine(std::move(machine)) {}
    TickReport Record(TickReport report);

    std::unique_ptr<Machine> mMachine;
    std::optional<TickReport> mLast;
    std::uint64_t mScanTicks = 0;
};

} // namespace velmora::sim
