// The functional instructions of the scan: what each box does with its conditions, its
// records' fields and the memory.
#include "compiler/Opcodes.h"
#include "sim/InstructionSet.h"
#include "sim/Machine.h"

#include <algorithm>
#include <array>

namespace velmora::sim {

namespace {

constexpr std::uint32_t Bit(std::uint32_t c, int row) { return (c >> row) & 1u; }

// The unit of a timer resolution: 8 ms, 10 ms, 100 ms, 1 s, 1 min, 1 ms.
constexpr std::array<std::uint64_t, 6> UnitMs{8, 10, 100, 1000, 60000, 1};

constexpr std::uint16_t WordOf(Area area, std::uint32_t n) {
    return static_cast<std::uint16_t>(Areas[static_cast<std::size_t>(area)].first + 2 * n);
}

constexpr std::uint16_t MaxTimerValue = 0xFFFF;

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

} // namespace velmora::sim
