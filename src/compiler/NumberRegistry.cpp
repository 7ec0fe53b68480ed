// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "compiler/NumberRegistry.h"

#include "model/ElementCatalogue.h"
#include "model/LadderCell.h"
#include "model/LadderProgram.h"

namespace velmora {

// Keeps one flag table per number registry and checks the numbers that counters, timers, labels,
// subprograms and DIFU/DIFD boxes claim. RulesOf maps a kind to its table, its limit and the error
// codes for an out-of-range number and a taken one. TMR and TMRC share one table, as do DIFU and
// DIFD. Register moves a single cell's claim during editing, while Rebuild clears every table and
// reclaims the number stored in each numbered cell of the ladder.
std::optional<NumberRegistry::Rules> NumberRegistry::RulesOf(int kind) {
    switch (kind) {
    case Kind::CTR:
        return Rules{Counter, CounterNumbers, ErrorCode::IllegalCharacter,
                     ErrorCode::DuplicateCounter};
    case Kind::TMR:
    case Kind::TMRC:
        return Rules{Timer, CounterNumbers, ErrorCode::IllegalCharacter, ErrorCode::DuplicateTimer};
    case Kind::TMRB:
        return Rules{TimerB, CounterNumbers, ErrorCode::IllegalCharacter,
                     ErrorCode::DuplicateTimer};
    case Kind::LBL:
        return Rules{Label, LabelNumbers, ErrorCode::IllegalCharacter, ErrorCode::JumpLabelMisused};
    case Kind::SP:
        return Rules{Subprogram, LabelNumbers, ErrorCode::IllegalCharacter,
                     ErrorCode::SubprogramMisused};
    case Kind::DIFU:
    case Kind::DIFD:
        return Rules{Dif, DifNumbers, ErrorCode::DifMisused, ErrorCode::DifMisused};
    default:
        return std::nullopt;
    }
}

// These are the exact cell codes that carry a box's number: offset (0, 1), or (0, 2) for TMRB and
// TMRC.
bool NumberRegistry::IsNumberedParameter(std::uint16_t code) {
    switch (code) {
    case CellCode(Kind::CTR, 0, 1):
    case CellCode(Kind::TMR, 0, 1):
    case CellCode(Kind::TMRB, 0, 2):
    case CellCode(Kind::TMRC, 0, 2):
    case CellCode(Kind::LBL, 0, 1):
    case CellCode(Kind::SP, 0, 1):
    case CellCode(Kind::DIFU, 0, 1):
    case CellCode(Kind::DIFD, 0, 1):
        return true;
    default:
        return false;
    }
}

void NumberRegistry::Clear() {
    for (auto& registry : used) {
        registry.fill(0);
    }
}

void NumberRegistry::Clear(int kind) {
    if (const std::optional<Rules> rules = RulesOf(kind)) {
        used[rules->registry].fill(0);
    }
}

// Checks only the limit, not whether the number is taken. Unknown kinds are never in range.
bool NumberRegistry::InRange(int kind, int number) {
    const std::optional<Rules> rules = RulesOf(kind);
    return rules && number >= 0 && number < rules->limit;
}

bool NumberRegistry::IsUsed(int kind, int number) const {
    const std::optional<Rules> rules = RulesOf(kind);
    return rules && number >= 0 && number < rules->limit &&
           used[rules->registry][static_cast<std::size_t>(number)] != 0;
}

void NumberRegistry::Claim(int kind, int number) {
    const std::optional<Rules> rules = RulesOf(kind);
    if (rules && number >= 0 && number < rules->limit) {
        used[rules->registry][static_cast<std::size_t>(number)] = 1;
    }
}

std::optional<ErrorCode> NumberRegistry::Register(LadderCell& cell, int number, bool rebuild) {
    const std::optional<Rules> rules = RulesOf(KindOf(cell.code));
    if (!rules) {
        return std::nullopt;
    }
    auto& flags = used[rules->registry];
    if (number < 0 || number >= rules->limit) {
        return rules->rangeCode;
    }
    // Re-registering a cell's own number outside a rebuild succeeds unchanged, so the cell does
    // not collide with itself.
    if (!rebuild && number == cell.number) {
        return std::nullopt;
    }
    if (flags[static_cast<std::size_t>(number)]) {
        return rules->duplicateCode;
    }
    // Claims the new number before releasing the old one. For example, a cell holding 3 that is
    // given 5 sets flag 5, clears flag 3 and stores 5. If 5 is already taken, nothing changes.
    flags[static_cast<std::size_t>(number)] = 1;
    if (!rebuild && cell.number >= 0 && cell.number < rules->limit) {
        flags[static_cast<std::size_t>(cell.number)] = 0;
    }
    cell.number = static_cast<std::int16_t>(number);
    return std::nullopt;
}

void NumberRegistry::Rebuild(const LadderProgram& program) {
    Clear();
    for (int r = 0; r < program.rowCount; ++r) {
        for (const LadderCell& cell : program.Row(r).cells) {
            if (IsNumberedParameter(cell.code)) {
                // Claim skips out-of-range numbers and sets a repeated number's flag again, so
                // duplicates in the ladder raise no error here.
                Claim(KindOf(cell.code), cell.number);
            }
        }
    }
}

} // namespace velmora
