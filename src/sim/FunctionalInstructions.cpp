// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The functional instructions of the scan: what each box does with its conditions, its
// records' fields and the memory.
#include "compiler/Opcodes.h"
#include "sim/InstructionSet.h"
#include "sim/Machine.h"

#include <algorithm>
#include <array>
#include <optional>

namespace velmora::sim {

namespace {

constexpr std::uint32_t Bit(std::uint32_t c, int row) { return (c >> row) & 1u; }

// The RST row and the ACT row below it of an instruction whose output is a latch (a carry, "not
// found", "out of range"): RST clears the latch, and without ACT the output holds it. Nothing
// when the instruction runs.
std::optional<bool> ResetOrHold(std::uint8_t& latch, std::uint32_t c, int resetRow) {
    if (Bit(c, resetRow) != 0) {
        latch = 0;
        return false;
    }
    if (Bit(c, resetRow + 1) == 0) {
        return latch != 0;
    }
    return std::nullopt;
}

// The unit of a timer resolution: 8 ms, 10 ms, 100 ms, 1 s, 1 min, 1 ms.
constexpr std::array<std::uint64_t, 6> UnitMs{8, 10, 100, 1000, 60000, 1};

constexpr std::uint32_t Mask(std::uint32_t bytes) {
    return bytes >= 4 ? ~0u : (1u << (8 * bytes)) - 1;
}

constexpr std::uint16_t WordOf(Area area, std::uint32_t n) {
    return static_cast<std::uint16_t>(Areas[static_cast<std::size_t>(area)].first + 2 * n);
}

constexpr std::uint16_t MaxTimerValue = 0xFFFF;
constexpr std::size_t MaxAreaBytes = 512;

} // namespace

void Machine::ExecuteBox(std::size_t step) {
    const CodeRecord* r = &records[step];
    const InstructionShape& shape = ShapeOf(r->opcode);
    const std::uint32_t c = TakeConditions(shape.conditions);
    if (faulted) {
        return;
    }
    StepState& state = log[step];
    state.popped = static_cast<std::uint8_t>(c);
    const bool act = shape.conditions > 0 && Bit(c, shape.conditions - 1) != 0;
    bool w1 = false;
    switch (r->opcode) {
    case op::Difu:
    case op::Difd: {
        bool& edge = edges[r->operand & 0xFF];
        w1 = r->opcode == op::Difu ? act && !edge : !act && edge;
        edge = act;
        break;
    }
    case op::Tmr: {
        // TMR and TMRC: the preset is T word n, counted in the record's unit.
        const std::uint32_t n = r->operand & 0xFF;
        w1 = Time(timers[n], UnitMs[r->format], Word(WordOf(Area::T, n)), static_cast<int>(n), act);
        break;
    }
    case op::Tmrb:
        w1 = Time(fixedTimers[r->operand & 0xFF], UnitMs[r->format], r->SecondWord(), -1, act);
        break;
    case op::Ctr:
        w1 = Count(*r, c);
        break;
    case op::Rot:
        w1 = Rotate(r, c);
        break;
    case op::Comp:
    case op::Coin:
        w1 = Compare(r, act, r->opcode == op::Coin);
        break;
    case op::Movn:
        w1 = MoveBytes(r, act);
        break;
    case op::Movb:
    case op::Movw:
        w1 = Move(*r, act, r->opcode == op::Movw ? 2 : 1);
        break;
    case op::Dsch:
        w1 = Search(r, step, c);
        break;
    case op::Add:
    case op::Sub:
        w1 = Arithmetic(r, step, c);
        break;
    case op::Xmov:
        w1 = Exchange(r, step, c);
        break;
    case op::Andf:
    case op::Orf:
    case op::Eor:
    case op::Not:
        Logic(r, act);
        break;
    case op::Dec:
        Decode(r, act);
        break;
    case op::Cod:
        w1 = Convert(r, step, c);
        break;
    case op::Sft:
        w1 = Shift(*r, step, c);
        break;
    case op::Axctl:
        w1 = Axis(*r, step, c);
        break;
    default:
        break;
    }
    if (faulted) {
        return;
    }
    state.output = w1;
    if (shape.output) {
        Push(w1);
    }
}

// A started timer measures from the start of the tick that started it; DT n shows the whole
// units elapsed when mirror names the timer.
bool Machine::Time(Timing& timing, std::uint64_t unitMs, std::uint64_t preset, int mirror,
                   bool act) {
    if (!act) {
        timing.running = false;
        if (mirror >= 0) {
            SetWord(WordOf(Area::DT, static_cast<std::uint32_t>(mirror)), 0);
        }
        return false;
    }
    if (!timing.running) {
        timing.running = true;
        timing.start = now;
    }
    const std::uint64_t elapsed = now - timing.start;
    const std::uint64_t units = std::min<std::uint64_t>(elapsed / unitMs, MaxTimerValue);
    log[currentStep].operand = static_cast<std::uint32_t>(units);
    if (mirror >= 0) {
        SetWord(WordOf(Area::DT, static_cast<std::uint32_t>(mirror)),
                static_cast<std::uint16_t>(units));
    }
    return elapsed >= preset * unitMs;
}

// CTR: CN0, UPDOWN, RST, ACT. Counts ACT's rising edges round a ring from the initial value
// (0, or 1 with CN0) to the preset.
bool Machine::Count(const CodeRecord& r, std::uint32_t c) {
    const std::uint32_t n = r.operand & 0xFF;
    const bool down = Bit(c, 1) != 0;
    const bool reset = Bit(c, 2) != 0;
    const bool act = Bit(c, 3) != 0;
    const std::uint32_t initial = Bit(c, 0);
    const std::uint32_t preset = Word(WordOf(Area::C, n));
    std::uint32_t count = Word(WordOf(Area::DC, n));
    const bool rising = act && !counterEdges[n];
    counterEdges[n] = act;
    if (reset) {
        count = down ? preset : initial;
    } else if (rising) {
        if (!down) {
            count = count >= preset ? initial : count + 1;
        } else {
            count = count <= initial ? preset : count - 1;
        }
    }
    SetWord(WordOf(Area::DC, n), static_cast<std::uint16_t>(count));
    log[currentStep].operand = count;
    return down ? count <= initial : count >= preset;
}

// ROT: RN0, DIR, POS, INC, ACT. The shorter way round a ring of positions, or always forward.
bool Machine::Rotate(const CodeRecord* r, std::uint32_t c) {
    if (Bit(c, 4) == 0) {
        return false;
    }
    const std::uint32_t base = Bit(c, 0) != 0 ? 0 : 1;
    const bool shortest = Bit(c, 1) != 0;
    const bool oneShort = Bit(c, 2) != 0;
    const bool increments = Bit(c, 3) != 0;
    const std::uint64_t positions = r[2].format == 2 ? ReadValue(r[2].operand, 2) : r[2].Constant();
    const std::uint32_t current = ReadValue(r[0].operand, 2);
    const std::uint32_t target = ReadValue(r[1].operand, 2);
    if (faulted || positions == 0 || current < base || target < base ||
        current - base >= positions || target - base >= positions) {
        return false;
    }
    const std::uint64_t from = current - base;
    const std::uint64_t to = target - base;
    const std::uint64_t forward = (to + positions - from) % positions;
    const std::uint64_t backward = (positions - forward) % positions;
    const bool reverse = shortest && backward < forward;
    std::uint64_t steps = reverse ? backward : forward;
    std::uint64_t stop = to;
    if (oneShort && steps > 0) {
        --steps;
        stop = reverse ? (to + 1) % positions : (to + positions - 1) % positions;
    }
    const std::uint64_t result = increments ? steps : stop + base;
    log[currentStep].operand = static_cast<std::uint32_t>(result);
    WriteValue(r[3].operand, 2, static_cast<std::uint32_t>(result));
    return reverse;
}

// COMP (input <= comparison) and COIN (input = comparison), s bytes each.
bool Machine::Compare(const CodeRecord* r, bool act, bool equal) {
    if (!act) {
        return false;
    }
    const std::uint32_t size = r[0].format;
    const std::uint32_t comparison = ReadValue(r[0].operand, size);
    const std::uint32_t input =
        r[1].format == 1 ? r[1].Constant() & Mask(size) : ReadValue(r[1].operand, size);
    log[currentStep].operand = input;
    return equal ? input == comparison : input <= comparison;
}

// ADD and SUB: RST, ACT. The latch holds the carry or the borrow.
bool Machine::Arithmetic(const CodeRecord* r, std::size_t step, std::uint32_t c) {
    std::uint8_t& latch = latches[step];
    if (const std::optional<bool> held = ResetOrHold(latch, c, 0)) {
        return *held;
    }
    const std::uint32_t size = r[0].format;
    const std::uint64_t a = ReadValue(r[0].operand, size);
    const std::uint64_t v =
        r[1].format == 1 ? r[1].Constant() & Mask(size) : ReadValue(r[1].operand, size);
    std::uint64_t result = 0;
    if (r[0].opcode == op::Add) {
        result = a + v;
        latch = result > Mask(size) ? 1 : 0;
    } else {
        result = a - v;
        latch = a < v ? 1 : 0;
    }
    if (faulted) {
        return false;
    }
    const auto written = static_cast<std::uint32_t>(result & Mask(size));
    log[currentStep].operand = written;
    WriteValue(r[2].operand, size, written);
    return latch != 0;
}

// ANDF, ORF, EOR (A op V -> C) and NOT (not A -> B).
void Machine::Logic(const CodeRecord* r, bool act) {
    if (!act) {
        return;
    }
    const std::uint32_t size = r[0].format;
    const std::uint32_t a = ReadValue(r[0].operand, size);
    if (r[0].opcode == op::Not) {
        const std::uint32_t written = ~a & Mask(size);
        log[currentStep].operand = written;
        WriteValue(r[1].operand, size, written);
        return;
    }
    const std::uint32_t v =
        r[1].format == 1 ? r[1].Constant() & Mask(size) : ReadValue(r[1].operand, size);
    std::uint32_t written = 0;
    switch (r[0].opcode) {
    case op::Andf:
        written = a & v;
        break;
    case op::Orf:
        written = a | v;
        break;
    default:
        written = a ^ v;
        break;
    }
    log[currentStep].operand = written;
    WriteValue(r[2].operand, size, written);
}

// MOVN: N bytes as through a buffer; a constant fills them with its low and high byte in turn.
bool Machine::MoveBytes(const CodeRecord* r, bool act) {
    if (!act) {
        return false;
    }
    const std::uint32_t count = r[1].SecondWord();
    const std::uint32_t destination = r[1].operand;
    if (count == 0) {
        return true;
    }
    // Both ends lie inside one area each, so the count is at most an area's size.
    std::array<std::uint8_t, MaxAreaBytes> buffer;
    const bool fromAddress = r[0].format == 2;
    if (fromAddress && !Accessible(r[0].operand, count, false)) {
        return false;
    }
    if (!Accessible(destination, count, true)) {
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        buffer[i] = fromAddress ? ReadByte(r[0].operand + i)
                                : static_cast<std::uint8_t>(r[0].Constant() >> (8 * (i % 2)));
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        WriteValue(destination + i, 1, buffer[i]);
    }
    return true;
}

// MOVB and MOVW: a byte or a word from an address or a constant to bytes 6-7's address.
bool Machine::Move(const CodeRecord& r, bool act, std::uint32_t bytes) {
    if (!act) {
        return false;
    }
    const std::uint32_t value =
        r.format == 2 ? ReadValue(r.operand, bytes) : r.operand & Mask(bytes);
    log[currentStep].operand = value;
    WriteValue(r.SecondWord(), bytes, value);
    return true;
}

// DSCH: REV, RST, ACT. The first element equal to the search data, from either end.
bool Machine::Search(const CodeRecord* r, std::size_t step, std::uint32_t c) {
    std::uint8_t& latch = latches[step];
    if (const std::optional<bool> held = ResetOrHold(latch, c, 1)) {
        return *held;
    }
    const std::uint32_t size = r[0].format;
    const std::uint32_t count = ReadValue(r[0].operand, 2);
    const std::uint32_t head = r[1].operand;
    const std::uint32_t data = ReadValue(r[2].operand, size);
    if (faulted || (count > 0 && !Accessible(head, count * size, false))) {
        return false;
    }
    const bool backwards = Bit(c, 0) != 0;
    for (std::uint32_t k = 0; k < count; ++k) {
        const std::uint32_t i = backwards ? count - 1 - k : k;
        if (ReadValue(head + i * size, size) == data) {
            log[currentStep].operand = i;
            WriteValue(r[3].operand, 2, i);
            latch = 0;
            return false;
        }
    }
    latch = 1;
    return true;
}

// XMOV: RW, RST, ACT. Reads (RW = 0) or writes (RW = 1) element i of a table.
bool Machine::Exchange(const CodeRecord* r, std::size_t step, std::uint32_t c) {
    std::uint8_t& latch = latches[step];
    if (const std::optional<bool> held = ResetOrHold(latch, c, 1)) {
        return *held;
    }
    const std::uint32_t size = r[0].format;
    const std::uint32_t count = ReadValue(r[0].operand, 2);
    const std::uint32_t index = ReadValue(r[3].operand, 2);
    if (faulted) {
        return false;
    }
    if (index >= count) {
        latch = 1;
        return true;
    }
    // The table lies in its head's area, as far as the element it takes.
    const std::uint32_t head = r[1].operand;
    if (!Accessible(head, (index + 1) * size, false)) {
        return false;
    }
    const std::uint32_t element = head + index * size;
    const std::uint32_t data = r[2].operand;
    if (Bit(c, 0) != 0) {
        WriteValue(element, size, ReadValue(data, size));
    } else {
        WriteValue(data, size, ReadValue(element, size));
    }
    latch = 0;
    return false;
}

// DEC: one bit of the result byte for a code within eight of the base, else 0 (also without
// ACT).
void Machine::Decode(const CodeRecord* r, bool act) {
    std::uint32_t result = 0;
    if (act) {
        const std::uint64_t value = ReadValue(r[1].operand, r[1].format);
        const std::uint64_t base = r[2].Constant();
        if (value >= base && value <= base + 7) {
            result = 1u << (value - base);
        }
    }
    log[currentStep].operand = result;
    WriteValue(r[0].operand, 1, result);
}

// COD: RST, ACT. Element i of the table to the output, i being the index byte.
bool Machine::Convert(const CodeRecord* r, std::size_t step, std::uint32_t c) {
    std::uint8_t& latch = latches[step];
    if (const std::optional<bool> held = ResetOrHold(latch, c, 0)) {
        return *held;
    }
    const std::uint32_t count = r[0].format;
    const std::uint32_t size = r[1].format;
    const std::uint32_t index = ReadValue(r[1].operand, 1);
    if (faulted) {
        return false;
    }
    if (index >= count) {
        latch = 1;
        return true;
    }
    const std::uint32_t value = ReadValue(r[1].SecondWord() + index * size, size);
    log[currentStep].operand = value;
    WriteValue(r[0].operand, size, value);
    latch = 0;
    return false;
}

// SFT: DIR, CONT, RST, ACT. Shifts a byte (or a word with the format's flag) k places on ACT's
// rising edge; the latch keeps the last bit shifted out.
bool Machine::Shift(const CodeRecord& r, std::size_t step, std::uint32_t c) {
    std::uint8_t& latch = latches[step];
    bool& edge = shiftEdges[r.letter];
    const bool act = Bit(c, 3) != 0;
    const bool rising = act && !edge;
    edge = act;
    const std::uint32_t bytes = r.bitMask != 0 ? 2 : 1;
    if (Bit(c, 2) != 0) {
        WriteValue(r.operand, bytes, 0);
        latch = 0;
        return false;
    }
    if (!rising) {
        return latch != 0;
    }
    const std::uint32_t width = 8 * bytes;
    const std::uint32_t places = r.format;
    const std::uint32_t old = ReadValue(r.operand, bytes);
    std::uint32_t shifted = old;
    std::uint32_t out = 0;
    if (places > 0) {
        const bool towardsLow = Bit(c, 0) != 0;
        if (places <= width) {
            out = towardsLow ? (old >> (places - 1)) & 1u : (old >> (width - places)) & 1u;
        }
        if (places >= width) {
            shifted = 0;
        } else {
            shifted = (towardsLow ? old >> places : old << places) & Mask(bytes);
        }
    }
    if (Bit(c, 1) != 0) {
        shifted |= old;
    }
    if (faulted) {
        return false;
    }
    log[currentStep].operand = shifted;
    WriteValue(r.operand, bytes, shifted);
    latch = static_cast<std::uint8_t>(out);
    return out != 0;
}

// AXCTL: RST, ACT. A move started by ACT's rising edge with a command reaches its target after
// the axis time; W1 then holds while ACT does.
bool Machine::Axis(const CodeRecord& r, std::size_t step, std::uint32_t c) {
    AxisMove& move = axes[step];
    const bool act = Bit(c, 1) != 0;
    const bool rising = act && !move.edge;
    move.edge = act;
    if (Bit(c, 0) != 0 || !act) {
        move.moving = false;
        move.done = false;
        return false;
    }
    const std::uint32_t block = r.operand;
    if (!Accessible(block, 6, false)) {
        return false;
    }
    if (rising && Word(static_cast<std::uint16_t>(block)) != 0) {
        move.moving = true;
        move.done = false;
        move.start = now;
    }
    if (move.moving && now - move.start >= static_cast<std::uint64_t>(options.axisTimeMs)) {
        const std::uint16_t target = Word(static_cast<std::uint16_t>(block + 2));
        log[currentStep].operand = target;
        WriteValue(block + 4, 2, target);
        move.moving = false;
        move.done = true;
    }
    return move.done;
}

} // namespace velmora::sim
