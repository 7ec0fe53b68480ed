// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/Machine.h"

#include "compiler/Opcodes.h"
#include "sim/InstructionSet.h"

#include <algorithm>
#include <cstdio>

namespace velmora::sim {

namespace {

// Byte offsets of the input areas in the image, which level 2 reads from its snapshot.
constexpr std::size_t XOffset = 0x8090 - ImageBase;
constexpr std::size_t FOffset = 0x8010 - ImageBase;
constexpr std::size_t InputBytes = 64;
// The system's own relays, which the program never changes.
constexpr std::uint32_t ReservedRelays = 0x86FE;

bool IsReserved(std::uint32_t word) { return word == ReservedRelays || word == ReservedRelays + 1; }

} // namespace

// The closing return is reached only for a value outside the listed enumerators, such as one cast
// from an integer.
std::string_view CauseText(FaultCause cause) {
    switch (cause) {
    case FaultCause::AreaOverrun:
        return "area overrun";
    case FaultCause::ProtectedWrite:
        return "write to a read-only area";
    case FaultCause::EmptyStack:
        return "logic stack read empty";
    case FaultCause::StackOverflow:
        return "logic stack overflow";
    case FaultCause::CallDepth:
        return "calls nested too deep";
    case FaultCause::Timeout:
        return "execution timeout";
    }
    return "fault";
}

// The row is printed one-based, so at.row 4 with timeMs 56, tick 7 and step 12 gives "at 56ms k=7,
// step 0012, row 5: " before the cause. A negative row means there is no source map, and the row
// part is then left out. snprintf truncates a head longer than the buffer instead of overrunning
// it.
std::string Fault::Describe() const {
    char head[96];
    if (at.row >= 0) {
        std::snprintf(head, sizeof head, "at %llums k=%llu, step %04zu, row %d: ",
                      static_cast<unsigned long long>(timeMs),
                      static_cast<unsigned long long>(tick), step, at.row + 1);
    } else {
        std::snprintf(head, sizeof head,
                      "at %llums k=%llu, step %04zu: ", static_cast<unsigned long long>(timeMs),
                      static_cast<unsigned long long>(tick), step);
    }
    std::string text = head;
    text += CauseText(cause);
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return text;
}

// records is a view into the member program, which is declared before it and so is already moved
// in. latches, axes and log each hold one entry per record and are indexed by step. The COD table
// words are stored low byte first.
Machine::Machine(Program code, Options settings)
    : program(std::move(code)), options(settings), records(program.Records()), memory(ImageSize, 0),
      forceMask(ImageSize, 0), forceValue(ImageSize, 0), latches(records.size(), 0),
      axes(records.size()), log(records.size()) {
    const std::vector<std::uint16_t>& data = program.Image().data;
    for (std::size_t i = 0; i < data.size(); ++i) {
        memory[CodTableBase - ImageBase + 2 * i] = static_cast<std::uint8_t>(data[i] & 0xFF);
        memory[CodTableBase - ImageBase + 2 * i + 1] = static_cast<std::uint8_t>(data[i] >> 8);
    }
    // Call frames never exceed MaxCallDepth + 1, because the root frame comes first and a deeper
    // call faults before its push. Pushing a frame therefore never reallocates.
    frames.reserve(MaxCallDepth + 1);
    PowerOn();
}

// Forces and the kept areas are left alone. level2AtStart makes the next Tick take a fresh input
// snapshot and start level 2 from its beginning.
void Machine::PowerOn() {
    ticks = 0;
    now = 0;
    frames.clear();
    level = Level::One;
    currentStep = 0;
    faulted = false;
    fault.reset();
    level2Pc = program.Level2Start();
    level2AtStart = true;
    level2ComActive = true;
    level2ScanSteps = 0;
    level2ScanStart = 0;
    timers = {};
    fixedTimers = {};
    counterEdges = {};
    edges = {};
    shiftEdges = {};
    std::fill(latches.begin(), latches.end(), 0);
    std::fill(axes.begin(), axes.end(), AxisMove{});
    std::fill(log.begin(), log.end(), StepState{});
    snapshotX = {};
    snapshotF = {};
    // Only the areas that are not kept are zeroed. The memory vector starts all 0, so a new
    // machine also has clear kept areas.
    for (const AreaInfo& area : Areas) {
        if (!area.kept) {
            std::fill_n(memory.begin() + (area.first - ImageBase), area.bytes, 0);
        }
    }
}

void Machine::ClearAll() {
    PowerOn();
    for (const AreaInfo& area : Areas) {
        // COD is skipped, so the program tables loaded by the constructor survive a ClearAll.
        if (area.kept && area.area != Area::Cod) {
            std::fill_n(memory.begin() + (area.first - ImageBase), area.bytes, 0);
        }
    }
}

// Level 1 always runs from record 0, and level 2 resumes at level2Pc. A faulted tick returns early
// without advancing ticks. A machine already stopped only reports its stored fault.
TickReport Machine::Tick() {
    TickReport report;
    report.tick = ticks;
    report.timeMs = NowMs();
    if (faulted) {
        report.fault = fault;
        return report;
    }
    // now is the start time of this tick; Raise stamps faults with it and Timer measures from it.
    now = NowMs();
    std::fill(log.begin(), log.end(), StepState{});
    tickSteps = 0;

    EnterLevel(Level::One, true);
    std::size_t pc = 0;
    if (Run(Level::One, pc) == Stop::Faulted) {
        report.fault = fault;
        return report;
    }
    report.level1Steps = tickSteps;

    // The snapshot is taken only when a level-2 scan begins. Every slice of that scan then reads
    // the same X and F bytes. Because they are read through ReadByte while level is One, forced
    // bits are captured at their forced value.
    if (level2AtStart) {
        // Level 2 and what it calls see the inputs as they stood when its scan began.
        for (std::size_t i = 0; i < InputBytes; ++i) {
            snapshotX[i] = ReadByte(static_cast<std::uint32_t>(ImageBase + XOffset + i));
            snapshotF[i] = ReadByte(static_cast<std::uint32_t>(ImageBase + FOffset + i));
        }
        level2Pc = program.Level2Start();
        level2ComActive = true;
        level2ScanSteps = 0;
        level2ScanStart = ticks;
        level2AtStart = false;
    }
    // Slices stop only at a network end in the root frame, and a network end empties the logic
    // stack. The COM state saved at 268 is therefore all a later slice needs to carry over.
    EnterLevel(Level::Two, level2ComActive);
    sliceSteps = 0;
    const Stop stop = Run(Level::Two, level2Pc);
    level = Level::One;
    if (stop == Stop::Faulted) {
        report.fault = fault;
        return report;
    }
    // tickSteps counts both levels, so the level-2 share is whatever level 2 added on top of level
    // 1.
    report.level2Steps = tickSteps - report.level1Steps;
    if (stop == Stop::LevelEnd) {
        report.scanEnded = true;
        // A scan that began in tick 3 and ends in tick 5 reports 5 - 3 + 1 = 3 ticks.
        report.scanTicks = ticks - level2ScanStart + 1;
        level2AtStart = true;
    } else {
        level2ComActive = frames.front().comActive;
    }
    ++ticks;
    return report;
}

void Machine::RunTicks(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n && !faulted; ++i) {
        Tick();
    }
}

// A faulted Tick does not advance ticks, so NowMs() would stop growing. The faulted check is what
// ends the loop in that case.
void Machine::RunFor(std::uint64_t ms) {
    const std::uint64_t until = NowMs() + ms;
    while (!faulted && NowMs() < until) {
        Tick();
    }
}

// Any call frames left from before are dropped. The level starts with one root frame that has an
// empty stack.
void Machine::EnterLevel(Level which, bool comActive) {
    level = which;
    frames.clear();
    frames.push_back(Frame{0, 0, comActive, 0});
}

// Run returns LevelEnd at END1/END2, or at SPE in the root frame. It returns SliceEnd only in
// level 2, and pc is left at the record to resume from. Negative option values are clamped to 0. A
// level2StepsPerTick of 0 disables slicing, while a maxStepsPerTick of 0 leaves no budget at all.
Machine::Stop Machine::Run(Level which, std::size_t& pc) {
    const auto limit = static_cast<std::uint32_t>(std::max(options.level2StepsPerTick, 0));
    const auto maxSteps = static_cast<std::uint64_t>(std::max(options.maxStepsPerTick, 0));
    for (;;) {
        currentStep = pc;
        const CodeRecord& r = records[pc];
        const InstructionShape& shape = ShapeOf(r.opcode);
        // The budgets count records, not instructions, so a box of three records uses three.
        tickSteps += shape.records;
        if (which == Level::Two) {
            sliceSteps += shape.records;
            level2ScanSteps += shape.records;
            // level2ScanSteps keeps growing across slices. This caps a whole level-2 scan even
            // when each single tick stays under the limit.
            if (level2ScanSteps > maxSteps) {
                Raise(FaultCause::Timeout,
                      "more than " + std::to_string(maxSteps) + " records in one level-2 scan");
                return Stop::Faulted;
            }
        }
        if (tickSteps > maxSteps) {
            Raise(FaultCause::Timeout,
                  "more than " + std::to_string(maxSteps) + " records in one tick");
            return Stop::Faulted;
        }
        StepState& state = log[pc];
        state.executed = true;
        Frame& frame = frames.back();
        // By default execution skips every record of the instruction. JMPB, calls and returns
        // overwrite next.
        std::size_t next = pc + shape.records;
        switch (r.opcode) {
        case op::Rd:
        case op::RdStk:
        case op::RdNot:
        case op::RdNotStk: {
            const bool bit = ReadBit(r);
            state.operand = bit;
            // Comparing with the NOT flag inverts the bit for the NOT forms. RD and RD.STK both
            // push here, so each starts a new value on the stack.
            Push(bit != (r.opcode == op::RdNot || r.opcode == op::RdNotStk));
            break;
        }
        case op::And:
        case op::AndNot:
        case op::Or:
        case op::OrNot: {
            const bool bit = ReadBit(r);
            state.operand = bit;
            const bool value = bit != (r.opcode == op::AndNot || r.opcode == op::OrNot);
            const bool top = Top();
            // AND and OR replace the top in place and leave the depth unchanged. On an empty
            // stack, Top has already raised and the loop stops after the switch.
            if (r.opcode == op::And || r.opcode == op::AndNot) {
                frame.bits = (frame.bits & ~1u) | static_cast<std::uint32_t>(top && value);
            } else {
                frame.bits = (frame.bits & ~1u) | static_cast<std::uint32_t>(top || value);
            }
            break;
        }
        case op::AndStk:
        case op::OrStk: {
            // b is the top and a lies beneath it; the result replaces a, so the depth drops by
            // one. For example, a stack of 1 under a top of 0 leaves 0 after AND.STK and 1 after
            // OR.STK.
            const bool b = Pop();
            const bool a = Top();
            const bool value = r.opcode == op::AndStk ? a && b : a || b;
            frame.bits = (frame.bits & ~1u) | static_cast<std::uint32_t>(value);
            break;
        }
        case op::Wrt:
        case op::WrtNot: {
            const bool top = Top();
            // Outside an active common-line range every coil is written 0.
            const bool value = frame.comActive && (top != (r.opcode == op::WrtNot));
            state.operand = value;
            state.output = value;
            WriteBit(r.operand, r.bitMask, value);
            break;
        }
        case op::NetworkEnd:
            // Clearing at every network end means no value ever passes from one network to the
            // next.
            frame.bits = 0;
            frame.depth = 0;
            // A slice may end only at the root level, never inside a subprogram. pc is set past
            // the network end so that the next tick resumes there.
            if (which == Level::Two && frames.size() == 1 && limit > 0 && sliceSteps >= limit) {
                pc = next;
                return Stop::SliceEnd;
            }
            break;
        case op::Set:
        case op::Rst: {
            // Like every box, SET and RST empty the whole stack. With a condition of 0 the bit
            // keeps its value.
            const std::uint32_t c = TakeConditions(1);
            state.popped = static_cast<std::uint8_t>(c);
            if (c != 0) {
                WriteBit(r.operand, r.bitMask, r.opcode == op::Set);
            }
            break;
        }
        case op::Com:
            // While comActive is false, every WRT in this frame writes 0, until COME sets it true
            // again.
            frame.comActive = TakeConditions(1) != 0;
            state.popped = frame.comActive;
            break;
        case op::Come:
            TakeConditions(0);
            frame.comActive = true;
            break;
        case op::Jmpb: {
            const std::uint32_t c = TakeConditions(1);
            state.popped = static_cast<std::uint8_t>(c);
            if (c != 0) {
                // The target is a record index taken from the second word, and the jump is taken
                // only when the condition is 1.
                next = r.SecondWord();
            }
            break;
        }
        case op::Call:
        case op::Callu: {
            // CALLU takes no condition but still empties the stack. The depth check lets the root
            // frame hold 16 nested calls, and a 17th raises CallDepth. The new frame starts with
            // an empty stack, COM active, and the return index next.
            const std::uint32_t c = TakeConditions(r.opcode == op::Call ? 1 : 0);
            state.popped = static_cast<std::uint8_t>(c);
            if (r.opcode == op::Callu || c != 0) {
                if (frames.size() > MaxCallDepth) {
                    Raise(FaultCause::CallDepth,
                          "a call nested deeper than " + std::to_string(MaxCallDepth));
                    return Stop::Faulted;
                }
                frames.push_back(Frame{0, 0, true, next});
                next = r.SecondWord();
            }
            break;
        }
        case op::Spe:
            // Inside a call, SPE resumes the caller after its CALL. In the root frame it ends the
            // level like END1/END2.
            if (frames.size() > 1) {
                next = frames.back().returnTo;
                frames.pop_back();
                break;
            }
            return Stop::LevelEnd;
        case op::End1:
        case op::End2:
            TakeConditions(0);
            return Stop::LevelEnd;
        case op::Sp:
        case op::Lbl:
            TakeConditions(0);
            break;
        default:
            // Every other opcode is treated as a box and handled by ExecuteBox with its step
            // index.
            ExecuteBox(pc);
            break;
        }
        // Push, Top, TakeConditions and the memory helpers signal a fault only through Raise. This
        // check is therefore where execution stops, with pc still on the faulting record.
        if (faulted) {
            return Stop::Faulted;
        }
        // This records the top after the instruction, read as false when the stack is empty.
        state.top = frames.back().depth > 0 && (frames.back().bits & 1u) != 0;
        pc = next;
    }
}

void Machine::Push(bool value) {
    Frame& frame = frames.back();
    // The stack lives in a 32-bit word, so at most 32 values fit. On overflow the stack is left
    // unchanged.
    if (frame.depth >= StackCapacity) {
        Raise(FaultCause::StackOverflow,
              "more than " + std::to_string(StackCapacity) + " values on the logic stack");
        return;
    }
    frame.bits = (frame.bits << 1) | static_cast<std::uint32_t>(value);
    ++frame.depth;
}

bool Machine::Top() {
    const Frame& frame = frames.back();
    // An empty stack raises and yields false, so the instruction can finish with a defined value
    // before Run sees the fault.
    if (frame.depth == 0) {
        Raise(FaultCause::EmptyStack,
              std::string(ShapeOf(records[currentStep].opcode).mnemonic) + " finds no value");
        return false;
    }
    return (frame.bits & 1u) != 0;
}

bool Machine::Pop() {
    const bool value = Top();
    Frame& frame = frames.back();
    // The stack is shifted only if a value was really there, so a failed Pop leaves depth at 0.
    if (frame.depth > 0) {
        frame.bits >>= 1;
        --frame.depth;
    }
    return value;
}

// With too few values this raises and returns 0 without clearing anything. A count of 0 only
// empties the stack.
std::uint32_t Machine::TakeConditions(int count) {
    Frame& frame = frames.back();
    if (frame.depth < count) {
        Raise(FaultCause::EmptyStack, std::string(ShapeOf(records[currentStep].opcode).mnemonic) +
                                          " takes " + std::to_string(count) +
                                          " condition(s), the stack holds " +
                                          std::to_string(frame.depth));
        return 0;
    }
    // The last row is on top; row 0 lies deepest.
    std::uint32_t conditions = 0;
    // Row r takes the bit count-1-r places below the top. With count 2, a deepest 1 under a top of
    // 0 (bits 0b10) gives row 0 = 1 and row 1 = 0, so the result is 0b01.
    for (int row = 0; row < count; ++row) {
        conditions |= ((frame.bits >> (count - 1 - row)) & 1u) << row;
    }
    // Whatever lay beneath the conditions is dropped along with them.
    frame.bits = 0;
    frame.depth = 0;
    return conditions;
}

std::uint8_t Machine::ReadByte(std::uint32_t word) const {
    const std::size_t i = word - ImageBase;
    if (level == Level::Two) {
        // Because i is unsigned, i - XOffset wraps to a huge value when i < XOffset. One
        // comparison therefore tests both ends of the range.
        if (i - XOffset < InputBytes) {
            return snapshotX[i - XOffset];
        }
        if (i - FOffset < InputBytes) {
            return snapshotF[i - FOffset];
        }
    }
    // Forced bits read as their forced value, and all other bits come from memory.
    return static_cast<std::uint8_t>((memory[i] & ~forceMask[i]) | (forceValue[i] & forceMask[i]));
}

bool Machine::ReadBit(const CodeRecord& record) const {
    return (ReadByte(record.operand) & record.bitMask) != 0;
}

bool Machine::Accessible(std::uint32_t word, std::uint32_t bytes, bool writing) {
    const auto name = [this] { return std::string(ShapeOf(records[currentStep].opcode).mnemonic); };
    if (!InOneArea(word, bytes)) {
        Raise(FaultCause::AreaOverrun, name() + ": " + std::to_string(bytes) + " bytes at " +
                                           ByteName(word) + " leave their area");
        return false;
    }
    // AreaOf is checked on the first byte only. That is enough, because InOneArea has already kept
    // every byte within one area.
    if (writing && !AreaOf(static_cast<std::uint16_t>(word))->writable) {
        Raise(FaultCause::ProtectedWrite, name() + " writes " + ByteName(word));
        return false;
    }
    return true;
}

// Bytes are combined low byte first, and at most four are read. A failed access returns 0.
std::uint32_t Machine::ReadValue(std::uint32_t word, std::uint32_t bytes) {
    if (!Accessible(word, bytes, false)) {
        return 0;
    }
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < bytes && i < 4; ++i) {
        value |= static_cast<std::uint32_t>(ReadByte(word + i)) << (8 * i);
    }
    return value;
}

void Machine::WriteValue(std::uint32_t word, std::uint32_t bytes, std::uint32_t value) {
    if (!Accessible(word, bytes, true)) {
        return;
    }
    for (std::uint32_t i = 0; i < bytes && i < 4; ++i) {
        // Reserved bytes are skipped one at a time, so the rest of a multi-byte write still lands.
        if (!IsReserved(word + i)) {
            memory[word + i - ImageBase] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
}

void Machine::WriteBit(std::uint16_t word, std::uint8_t mask, bool value) {
    // The writability check comes before the reserved check, so a write to a reserved byte in a
    // read-only area still raises.
    if (!AreaOf(word)->writable) {
        Raise(FaultCause::ProtectedWrite,
              std::string(ShapeOf(records[currentStep].opcode).mnemonic) + " writes " +
                  ByteName(word));
        return;
    }
    if (IsReserved(word)) {
        return;
    }
    std::uint8_t& byte = memory[word - ImageBase];
    // Only memory changes, so a forced bit keeps reading its forced value.
    byte = static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask);
}

// This reads through ReadByte, so the level-2 snapshot and forces apply. SetWord, by contrast,
// writes memory directly.
std::uint16_t Machine::Word(std::uint16_t word) const {
    return static_cast<std::uint16_t>(ReadByte(word) | ReadByte(word + 1u) << 8);
}

void Machine::SetWord(std::uint16_t word, std::uint16_t value) {
    memory[word - ImageBase] = static_cast<std::uint8_t>(value & 0xFF);
    memory[word + 1u - ImageBase] = static_cast<std::uint8_t>(value >> 8);
}

// Only the first fault is kept; later raises, for example from the same instruction, are ignored.
void Machine::Raise(FaultCause cause, std::string detail) {
    if (faulted) {
        return;
    }
    faulted = true;
    fault = Fault{now, ticks, currentStep, program.Location(currentStep), cause, std::move(detail)};
}

// Host reads ignore the level-2 snapshot but apply forces. Any size other than a bit or 2 bytes
// reads one byte.
std::uint32_t Machine::Read(Addr addr) const {
    if (!InOneArea(addr.word, addr.bytes)) {
        return 0;
    }
    const auto effective = [this](std::size_t i) {
        return static_cast<std::uint32_t>((memory[i] & ~forceMask[i]) |
                                          (forceValue[i] & forceMask[i]));
    };
    const std::size_t i = addr.word - ImageBase;
    if (addr.IsBit()) {
        return (effective(i) >> addr.bit) & 1u;
    }
    return addr.bytes == 2 ? effective(i) | effective(i + 1) << 8 : effective(i);
}

// Host writes skip the writability and reserved checks, so they can set inputs and read-only
// areas.
void Machine::Write(Addr addr, std::uint32_t value) {
    if (!InOneArea(addr.word, addr.bytes)) {
        return;
    }
    const std::size_t i = addr.word - ImageBase;
    if (addr.IsBit()) {
        const auto mask = static_cast<std::uint8_t>(1u << addr.bit);
        memory[i] = static_cast<std::uint8_t>(value != 0 ? memory[i] | mask : memory[i] & ~mask);
        return;
    }
    memory[i] = static_cast<std::uint8_t>(value & 0xFF);
    if (addr.bytes == 2) {
        memory[i + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
}

// A forceValue bit is set only while its mask bit is set: Force(false) and Unforce both clear it.
void Machine::Force(Addr bit, bool value) {
    if (!bit.IsBit() || !InOneArea(bit.word, 1)) {
        return;
    }
    const std::size_t i = bit.word - ImageBase;
    const auto mask = static_cast<std::uint8_t>(1u << bit.bit);
    forceMask[i] = static_cast<std::uint8_t>(forceMask[i] | mask);
    forceValue[i] = static_cast<std::uint8_t>(value ? forceValue[i] | mask : forceValue[i] & ~mask);
}

void Machine::Unforce(Addr bit) {
    if (!bit.IsBit() || !InOneArea(bit.word, 1)) {
        return;
    }
    const std::size_t i = bit.word - ImageBase;
    const auto mask = static_cast<std::uint8_t>(1u << bit.bit);
    forceMask[i] = static_cast<std::uint8_t>(forceMask[i] & ~mask);
    forceValue[i] = static_cast<std::uint8_t>(forceValue[i] & ~mask);
}

bool Machine::IsForced(Addr bit) const {
    if (!bit.IsBit() || !InOneArea(bit.word, 1)) {
        return false;
    }
    return (forceMask[bit.word - ImageBase] >> bit.bit & 1u) != 0;
}

// An out-of-range index or a stopped timer gives a zeroed state. The elapsed time is measured up
// to the start of the last tick run.
TimerState Machine::Timer(int n, bool fixed) const {
    if (n < 0 || n >= TimerCount) {
        return {};
    }
    const Timing& timing = (fixed ? fixedTimers : timers)[static_cast<std::size_t>(n)];
    if (!timing.running) {
        return {};
    }
    return TimerState{true, timing.start, now - timing.start};
}

CounterState Machine::Counter(int n) const {
    if (n < 0 || n >= CounterCount) {
        return {};
    }
    // Counter n has a two-byte word at offset 2n in each area, so n = 3 uses offset 6. The count
    // comes from DC and the preset from C, both read with forces applied.
    const auto word = [n](const Area area) {
        return Addr{static_cast<std::uint16_t>(InfoOf(area).first + 2 * n), -1, 2};
    };
    return CounterState{static_cast<std::uint16_t>(Read(word(Area::DC))),
                        static_cast<std::uint16_t>(Read(word(Area::C))),
                        counterEdges[static_cast<std::size_t>(n)]};
}

} // namespace velmora::sim
