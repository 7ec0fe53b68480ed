// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "sim/Machine.h"
#include "sim/Script.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::sim {

// What a run prints after each tick: the traced addresses that changed ("56ms k=7  R010.0 0->1"),
// all of them ("56ms k=7  X000.0=1 R010.0=0"), or nothing.
enum class TraceMode { Changes, Ticks, None };

struct RunSettings {
    TraceMode trace = TraceMode::Changes;
    std::vector<Addr> watch;
    bool vcd = false; // also make a Value Change Dump of the traced addresses
};

struct RunResult {
    int passed = 0;
    int failed = 0;
    std::optional<Fault> fault; // the run stopped on it
    std::string vcd;
};

// The traced addresses: the watch list, then the addresses the script expects values of, in
// line order, each once.
std::vector<Addr> TracedAddresses(const std::vector<Addr>& watch, const Script& script);

// The machine's options with the script's own and, over them, an explicit level-2 slice.
Options ScriptMachineOptions(const Script& script, std::optional<int> level2Steps);

// An expectation that did not hold: its script line, the time its line names (for a `during`,
// the tick's time), its address, the value it expected and the value after the tick that broke
// it; nothing for one whose time the run did not reach.
struct ScriptFailure {
    int line = 0;
    std::uint64_t timeMs = 0;
    Addr addr;
    std::uint32_t expected = 0;
    std::optional<std::uint32_t> actual;
};

// A script's run, a tick at a time: each step applies the tick's stimuli, runs the tick, traces
// the traced addresses and checks the expectations, so a caller can stop at any tick and look at
// the machine as that tick left it. The machine starts as the caller left it (fresh from PowerOn,
// and any parameter writes).
class ScriptRunner {
public:
    // tick runs one tick of the machine; without it the machine's own Tick does.
    ScriptRunner(Machine& machine, Script script, RunSettings settings,
                 std::function<TickReport()> tick = {});
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Whether every tick up to the script's end ran, or a fault stopped the run.
    bool AtEnd() const;
    // The tick the next step runs.
    std::uint64_t NextTick() const;
    // Runs the next tick and returns its lines: the trace, then a "FAIL line N: ..." line per
    // expectation it broke. A fault returns no lines and ends the run; at the end it does nothing.
    std::string Step();
    // Steps until a tick breaks an expectation or the run ends, and returns the ticks' lines.
    std::string RunToFailure();
    // Once every tick ran: a line per expectation whose time the run did not reach and the
    // summary "N passed, M failed". Nothing after a fault, or a second time.
    std::string Finish();

    // The counts so far, and the fault that stopped the run.
    const RunResult& Result() const;
    // What the last step broke, in line order; after Finish, the expectations not reached.
    const std::vector<ScriptFailure>& LastFailures() const;
    // The Value Change Dump so far, when the settings ask for one.
    std::string Vcd() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

// Runs the script to its end with a ScriptRunner and writes its lines to out, a tick's lines at
// a time; unless a fault stopped the run, the last write ends with the summary.
RunResult RunScript(Machine& machine, const Script& script, const RunSettings& settings,
                    const std::function<void(std::string_view)>& out);

} // namespace velmora::sim
