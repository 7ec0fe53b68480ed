// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/Diagnostics.h"

#include <array>
#include <cstdint>
#include <optional>

namespace velmora {

class LadderProgram;
struct LadderCell;

// The numbers that counters, timers, labels, subprograms and DIFU/DIFD boxes have claimed, one
// registry per kind of number. The conversion's checks fill it; the editor asks it while
// numbers are typed, so a duplicate is refused at once.
class NumberRegistry {
public:
    static constexpr int CounterNumbers = 128; // CTR, TMR/TMRC and TMRB each
    static constexpr int LabelNumbers = 100;   // LBL and SP each
    static constexpr int DifNumbers = 256;

    // Whether a box parameter cell of this exact code claims its value in a registry.
    static bool IsNumberedParameter(std::uint16_t code);

    void Clear();
    // Clears the registry that kind's numbers go to (both DIFU and DIFD for either).
    void Clear(int kind);

    // Whether number is one a numbered box of this kind may take.
    static bool InRange(int kind, int number);

    // Whether a numbered box of this kind has claimed number. False for kinds without numbers
    // and for numbers outside the kind's range.
    bool IsUsed(int kind, int number) const;
    // Claims number for kind; out-of-range numbers and kinds without numbers are ignored.
    void Claim(int kind, int number);

    // Claims number for a numbered parameter cell and stores it in the cell. Outside rebuild, a
    // cell that already holds number keeps it quietly and its old number is released. Returns
    // the refusal: out of range, or claimed elsewhere. Cells without a registry are left alone.
    std::optional<ErrorCode> Register(LadderCell& cell, int number, bool rebuild);

    // Clears, then claims every number the ladder's numbered parameters hold, duplicates
    // included, and nothing else.
    void Rebuild(const LadderProgram& program);

private:
    enum Registry { Counter, Timer, TimerB, Label, Subprogram, Dif, RegistryCount };
    struct Rules {
        Registry registry;
        int limit; // numbers run from 0 to limit - 1
        ErrorCode rangeCode;
        ErrorCode duplicateCode;
    };
    static std::optional<Rules> RulesOf(int kind);

    std::array<std::array<std::uint8_t, DifNumbers>, RegistryCount> used{};
};

} // namespace velmora
