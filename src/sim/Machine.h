// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Address.h"
#include "sim/Program.h"
#include "sim/VirtualTime.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmora::sim {

// The scan's limits: how many records a level-2 slice runs before it stops at a network end
// (0 = the whole level 2 every tick), how many records a tick or a level-2 scan may run before
// the watchdog stops the machine, and how long a simulated axis move takes.
struct Options {
    int level2StepsPerTick = 1000;
    int maxStepsPerTick = 100000;
    int axisTimeMs = 80;
};

enum class FaultCause {
    AreaOverrun,    // an access of several bytes leaves its area
    ProtectedWrite, // the program writes X, F, DT, DC or the COD tables
    EmptyStack,     // the logic stack is read empty
    StackOverflow,  // more than 32 values on the logic stack
    CallDepth,      // more than 16 nested calls
    Timeout,        // the watchdog: too many records in a tick or a level-2 scan
};

// What stopped the machine: when, where in the code and in the ladder, and why.
struct Fault {
    std::uint64_t timeMs = 0;
    std::uint64_t tick = 0;
    std::size_t step = 0;
    SourceLocation at; // row -1 without a source map
    FaultCause cause = FaultCause::Timeout;
    std::string detail;

    // "at 56ms k=7, step 0012, row 5: area overrun: ..."
    std::string Describe() const;
};

std::string_view CauseText(FaultCause cause);

struct TickReport {
    std::uint64_t tick = 0;        // the tick that ran
    std::uint64_t timeMs = 0;      // its start
    std::uint32_t level1Steps = 0; // records run, network ends and subprograms included
    std::uint32_t level2Steps = 0;
    bool scanEnded = false;      // level 2 reached END2 in this tick
    std::uint64_t scanTicks = 0; // when it did: the ticks the level-2 scan took
    std::optional<Fault> fault;
};

// One record as the last tick left it, for showing the ladder's state: whether it ran, the
// logic stack's top after it, the value it read or wrote (a contact's bit, a coil's bit, a
// box's main operand), the conditions a box took (bit i = row i) and its output W1.
struct StepState {
    bool executed = false;
    bool top = false;
    bool output = false;
    std::uint8_t popped = 0;
    std::uint32_t operand = 0;
};

struct TimerState {
    bool running = false;
    std::uint64_t startMs = 0;
    std::uint64_t elapsedMs = 0; // as of now; 0 when stopped
};

struct CounterState {
    std::uint16_t count = 0;
    std::uint16_t preset = 0;
    bool edge = false; // ACT as the counter last saw it
};

// The virtual controller: a memory image and the program's scan in virtual time. Tick k starts
// at 8k ms: level 1 runs whole, then a slice of level 2. Nothing depends on the host's clock, so
// the same program and the same writes give the same states on every run.
class Machine {
public:
    static constexpr int StackCapacity = 32;
    static constexpr int MaxCallDepth = 16;
    static constexpr int TimerCount = 128;
    static constexpr int CounterCount = 128;

    // A new machine: the kept areas clear, the COD tables loaded, then PowerOn.
    explicit Machine(Program program, Options options = {});

    // Every run's starting state: time 0, timers stopped, edges and latches 0, the areas that
    // are not kept 0. The kept areas (DC, D, T, C, K), the COD tables and forces stay.
    void PowerOn();
    // PowerOn that also clears D, T, C, K and DC.
    void ClearAll();

    // Runs one tick; nothing once the machine has stopped on a fault.
    TickReport Tick();
    void RunTicks(std::uint64_t n);
    // Runs the ticks that start within the next ms milliseconds.
    void RunFor(std::uint64_t ms);

    // The start of the next tick, and the ticks run.
    std::uint64_t NowMs() const { return ticks * TickMs; }
    std::uint64_t Ticks() const { return ticks; }

    // Values as the program reads them (forced bits at their forced value); a write changes the
    // value beneath a force. Writes from here may change any area.
    std::uint32_t Read(Addr addr) const;
    void Write(Addr addr, std::uint32_t value);
    void Force(Addr bit, bool value);
    void Unforce(Addr bit);
    bool IsForced(Addr bit) const;

    std::span<const StepState> LastTick() const { return log; }
    std::optional<Fault> CurrentFault() const { return fault; }
    // A timer of the TMR/TMRC set, or of TMRB's own set when fixed.
    TimerState Timer(int n, bool fixed) const;
    CounterState Counter(int n) const;
    const Program& Code() const { return program; }
    const Options& Settings() const { return options; }

private:
    enum class Level : std::uint8_t { One, Two };
    enum class Stop : std::uint8_t { LevelEnd, SliceEnd, Faulted };

    struct Timing {
        bool running = false;
        std::uint64_t start = 0;
    };
    struct AxisMove {
        bool moving = false;
        bool done = false;
        bool edge = false;
        std::uint64_t start = 0;
    };
    struct Frame {
        std::uint32_t bits = 0; // the logic stack, top in bit 0
        std::uint8_t depth = 0;
        bool comActive = true;
        std::size_t returnTo = 0;
    };

    Stop Run(Level level, std::size_t& pc);
    void EnterLevel(Level level, bool comActive);

    // Logic stack of the running frame.
    void Push(bool value);
    bool Top();
    bool Pop();
    // Pops a box's conditions (bit i = row i) and drops what lies beneath them.
    std::uint32_t TakeConditions(int count);

    // Memory as the running level sees it.
    std::uint8_t ReadByte(std::uint32_t word) const;
    bool ReadBit(const CodeRecord& record) const;
    std::uint32_t ReadValue(std::uint32_t word, std::uint32_t bytes);
    void WriteBit(std::uint16_t word, std::uint8_t mask, bool value);
    void WriteValue(std::uint32_t word, std::uint32_t bytes, std::uint32_t value);
    bool Accessible(std::uint32_t word, std::uint32_t bytes, bool writing);
    std::uint16_t Word(std::uint16_t word) const;
    void SetWord(std::uint16_t word, std::uint16_t value);

    void Raise(FaultCause cause, std::string detail);

    // The functional instructions; those with an output return their W1. c holds the
    // conditions, bit i = row i; ACT is always the last row.
    void ExecuteBox(std::size_t step);
    bool Time(Timing& timing, std::uint64_t unitMs, std::uint64_t preset, int mirror, bool act);
    bool Count(const CodeRecord& r, std::uint32_t c);
    bool Rotate(const CodeRecord* r, std::uint32_t c);
    bool Compare(const CodeRecord* r, bool act, bool equal);
    bool Arithmetic(const CodeRecord* r, std::size_t step, std::uint32_t c);
    void Logic(const CodeRecord* r, bool act);
    bool MoveBytes(const CodeRecord* r, bool act);
    bool Move(const CodeRecord& r, bool act, std::uint32_t bytes);
    bool Search(const CodeRecord* r, std::size_t step, std::uint32_t c);
    bool Exchange(const CodeRecord* r, std::size_t step, std::uint32_t c);
    void Decode(const CodeRecord* r, bool act);
    bool Convert(const CodeRecord* r, std::size_t step, std::uint32_t c);
    bool Shift(const CodeRecord& r, std::size_t step, std::uint32_t c);
    bool Axis(const CodeRecord& r, std::size_t step, std::uint32_t c);

    Program program;
    Options options;
    std::span<const CodeRecord> records;

    std::vector<std::uint8_t> memory;
    std::vector<std::uint8_t> forceMask;
    std::vector<std::uint8_t> forceValue;
    std::array<std::uint8_t, 64> snapshotX{};
    std::array<std::uint8_t, 64> snapshotF{};

    std::uint64_t ticks = 0;
    std::uint64_t now = 0;
    std::vector<Frame> frames;
    Level level = Level::One;
    std::size_t currentStep = 0;
    bool faulted = false;
    std::optional<Fault> fault;

    // The level-2 scan in progress.
    std::size_t level2Pc = 0;
    bool level2AtStart = true;
    bool level2ComActive = true;
    std::uint64_t level2ScanSteps = 0;
    std::uint64_t level2ScanStart = 0;
    std::uint32_t tickSteps = 0;
    std::uint32_t sliceSteps = 0;

    std::array<Timing, TimerCount> timers{};
    std::array<Timing, TimerCount> fixedTimers{};
    std::array<bool, CounterCount> counterEdges{};
    std::array<bool, 256> edges{};      // DIFU and DIFD
    std::array<bool, 256> shiftEdges{}; // SFT, by instance
    std::vector<std::uint8_t> latches;  // by step
    std::vector<AxisMove> axes;         // by step

    std::vector<StepState> log;
};

} // namespace velmora::sim
