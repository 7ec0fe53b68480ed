#pragma once

#include "sim/Machine.h"
#include "sim/Script.h"

#include <functional>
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

// Runs the script on a machine fresh from PowerOn (and any parameter writes): applies the
// stimuli, runs the ticks up to the script's end and checks the expectations. Writes the trace
// lines, one "FAIL line N: ..." line per failed expectation and, unless a fault stopped the run,
// the summary "N passed, M failed" to out, a tick's lines at a time.
RunResult RunScript(Machine& machine, const Script& script, const RunSettings& settings,
                    const std::function<void(std::string_view)>& out);

} // namespace velmora::sim
