// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/ScriptRun.h"

#include <algorithm>

namespace velmora::sim {

namespace {

// Rounds up to a tick index: with a TickMs of 8, 10 ms gives (10+7)/8 = 2, the tick starting at 16
// ms, and 16 ms gives 2 as well.
std::uint64_t FirstTickAtOrAfter(std::uint64_t ms) { return (ms + TickMs - 1) / TickMs; }
// Rounds down: with a TickMs of 8, 10 ms gives tick 1, the one starting at 8 ms.
std::uint64_t LastTickAtOrBefore(std::uint64_t ms) { return ms / TickMs; }

// A write the script makes before level 1 of a tick; a pulse makes two.
struct Event {
    std::uint64_t tick = 0;
    int line = 0;
    StimulusKind kind = StimulusKind::Set;
    Addr addr;
    std::uint32_t value = 0;
};

// Turns each stimulus into the writes made before its tick, sorted by tick so that Step can
// consume them with one forward cursor.
std::vector<Event> Events(const Script& script) {
    std::vector<Event> events;
    for (const Stimulus& s : script.stimuli) {
        const std::uint64_t tick = FirstTickAtOrAfter(s.timeMs);
        if (s.kind == StimulusKind::Pulse) {
            events.push_back({tick, s.line, StimulusKind::Set, s.addr, 1});
            // The release lands on the first tick at or after the pulse's end. When that is the
            // pulse's own tick, both writes share a key, and the stable sort keeps the set before
            // the release.
            events.push_back(
                {FirstTickAtOrAfter(s.timeMs + s.widthMs), s.line, StimulusKind::Set, s.addr, 0});
        } else {
            events.push_back({tick, s.line, s.kind, s.addr, s.value});
        }
    }
    // Within a tick in script order; a pulse's release keeps its own line's place.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        // Events with the same tick and line, such as a pulse's two writes, keep their push order
        // because the sort is stable.
        return a.tick != b.tick ? a.tick < b.tick : a.line < b.line;
    });
    return events;
}

// A Force event's value is read only as zero or nonzero.
void Apply(Machine& machine, const Event& event) {
    switch (event.kind) {
    case StimulusKind::Set:
    case StimulusKind::Pulse:
        machine.Write(event.addr, event.value);
        break;
    case StimulusKind::Force:
        machine.Force(event.addr, event.value != 0);
        break;
    case StimulusKind::Unforce:
        machine.Unforce(event.addr);
        break;
    }
}

// The two trailing spaces separate the head from the first traced item, as in the trace examples
// "56ms k=7  ...".
std::string TickHead(std::uint64_t tick) {
    return FormatMs(tick * TickMs) + " k=" + std::to_string(tick) + "  ";
}

// A Value Change Dump of the traced addresses, the same bytes on every run: no date, no version.
class Vcd {
public:
    // Writes the header once. A bit is a one-bit wire and any other address is a wire of its byte
    // count times 8, so a two-byte word is 16 wide.
    explicit Vcd(const std::vector<Addr>& traced) : addrs(traced) {
        text = "$timescale 1ms $end\n$scope module velmora $end\n";
        for (std::size_t i = 0; i < addrs.size(); ++i) {
            const int width = addrs[i].IsBit() ? 1 : addrs[i].bytes * 8;
            text += "$var wire " + std::to_string(width) + " " + Id(i) + " " +
                    FormatAddr(addrs[i]) + " $end\n";
        }
        text += "$upscope $end\n$enddefinitions $end\n";
    }

    // Tick 0 is taken to be the run's first call; it dumps every traced value as the initial
    // $dumpvars block. Later ticks write a "#ms" stamp only when some value changed, in
    // milliseconds to match the 1ms timescale.
    void Tick(std::uint64_t tick, const std::vector<std::uint32_t>& values,
              const std::vector<std::uint32_t>& before) {
        std::string changes;
        for (std::size_t i = 0; i < addrs.size(); ++i) {
            if (tick == 0 || values[i] != before[i]) {
                changes += Value(i, values[i]);
            }
        }
        if (tick == 0) {
            text += "#0\n$dumpvars\n" + changes + "$end\n";
        } else if (!changes.empty()) {
            text += "#" + std::to_string(tick * TickMs) + "\n" + changes;
        }
    }

    std::string text;

private:
    // One printable character from '!' on, then two.
    static std::string Id(std::size_t index) {
        // 94 characters, '!' through '~'. Index 93 is '~'; index 94 becomes "!!", index 95 becomes
        // "!" followed by '"', and two characters cover a further 94*94 indices.
        constexpr std::size_t Printable = '~' - '!' + 1;
        if (index < Printable) {
            return std::string(1, static_cast<char>('!' + index));
        }
        index -= Printable;
        return {static_cast<char>('!' + index / Printable % Printable),
                static_cast<char>('!' + index % Printable)};
    }

    // A bit prints as its value followed by the id. A wider value prints in binary without leading
    // zeros: 5 gives "b101 " then the id, and 0 gives "b0".
    std::string Value(std::size_t i, std::uint32_t value) const {
        if (addrs[i].IsBit()) {
            return std::to_string(value) + Id(i) + "\n";
        }
        std::string bits;
        do {
            bits.insert(bits.begin(), static_cast<char>('0' + (value & 1u)));
            value >>= 1;
        } while (value != 0);
        return "b" + bits + " " + Id(i) + "\n";
    }

    // Refers to State::traced, which is declared before the optional Vcd in State, so it is built
    // earlier and destroyed later.
    const std::vector<Addr>& addrs;
};

// An expectation stays Pending until its start check or a later change fails it, or until its last
// tick passes it; a verdict never leaves Failed or Passed.
enum class Verdict : std::uint8_t { Pending, Passed, Failed };

} // namespace

std::vector<Addr> TracedAddresses(const std::vector<Addr>& watch, const Script& script) {
    std::vector<Addr> traced;
    // The linear search keeps the first occurrence's place, so watch entries come first and a
    // repeated address is traced once.
    const auto add = [&](Addr addr) {
        if (std::find(traced.begin(), traced.end(), addr) == traced.end()) {
            traced.push_back(addr);
        }
    };
    for (const Addr addr : watch) {
        add(addr);
    }
    for (const Expectation& e : script.expectations) {
        add(e.addr);
    }
    return traced;
}

Options ScriptMachineOptions(const Script& script, std::optional<int> level2Steps) {
    Options options;
    // Precedence is the explicit argument, then the script's option, then the default that Options
    // starts with.
    options.level2StepsPerTick =
        level2Steps.value_or(script.options.level2Steps.value_or(options.level2StepsPerTick));
    options.maxStepsPerTick = script.options.maxSteps.value_or(options.maxStepsPerTick);
    options.axisTimeMs = script.options.axisTimeMs.value_or(options.axisTimeMs);
    return options;
}

// Everything a run keeps between its ticks.
struct ScriptRunner::State {
    // traced, events and lastTick read the moved-in script and settings members, so those must
    // stay declared above them in State.
    State(Machine& m, Script s, RunSettings r, std::function<TickReport()> t)
        : machine(m), script(std::move(s)), settings(std::move(r)), tick(std::move(t)),
          traced(TracedAddresses(settings.watch, script)), events(Events(script)),
          lastTick(LastTickAtOrBefore(script.EndMs())) {
        const std::vector<Expectation>& expectations = script.expectations;
        column.resize(expectations.size());
        for (std::size_t e = 0; e < expectations.size(); ++e) {
            // The search always finds the address, because TracedAddresses added every
            // expectation's address to traced.
            column[e] = static_cast<std::size_t>(
                std::find(traced.begin(), traced.end(), expectations[e].addr) - traced.begin());
        }
        verdicts.assign(expectations.size(), Verdict::Pending);
        // Expectations in the order their first tick comes; each is looked at when it starts,
        // and a `during` again when its address changes: every one that holds shares the
        // value, so a change fails all of them at once.
        byStart.resize(expectations.size());
        for (std::size_t e = 0; e < byStart.size(); ++e) {
            byStart[e] = e;
        }
        std::stable_sort(byStart.begin(), byStart.end(), [&](std::size_t a, std::size_t b) {
            return FirstTick(expectations[a]) < FirstTick(expectations[b]);
        });
        // byEnd starts from byStart, so expectations with equal last ticks keep their order by
        // first tick.
        byEnd = byStart;
        std::stable_sort(byEnd.begin(), byEnd.end(), [&](std::size_t a, std::size_t b) {
            return LastTickOf(expectations[a]) < LastTickOf(expectations[b]);
        });
        holding.resize(traced.size());
        before.resize(traced.size());
        values.resize(traced.size());
        // The baseline is the machine as the caller left it, so the first tick's changes and the
        // VCD are measured against that state.
        ReadAll(before);
        if (settings.vcd) {
            vcd.emplace(traced);
        }
    }

    // An `at` is checked after the last tick starting at or before its time; a `during` is checked
    // from the first tick inside its range. With a TickMs of 8, `at 20ms` is tick 2, and `during
    // 20ms..40ms` runs from tick 3 through tick 5.
    static std::uint64_t FirstTick(const Expectation& e) {
        return e.during ? FirstTickAtOrAfter(e.fromMs) : LastTickAtOrBefore(e.fromMs);
    }
    static std::uint64_t LastTickOf(const Expectation& e) {
        return e.during ? LastTickAtOrBefore(e.toMs) : LastTickAtOrBefore(e.fromMs);
    }
    void ReadAll(std::vector<std::uint32_t>& into) const {
        for (std::size_t i = 0; i < traced.size(); ++i) {
            into[i] = machine.Read(traced[i]);
        }
    }

    Machine& machine;
    const Script script;
    const RunSettings settings;
    const std::function<TickReport()> tick;
    const std::vector<Addr> traced;
    const std::vector<Event> events;
    const std::uint64_t lastTick;
    std::vector<std::size_t> column; // each expectation's column among the traced values
    std::vector<Verdict> verdicts;
    std::vector<std::size_t> byStart;
    std::vector<std::size_t> byEnd;
    // For each traced column, the expectations that matched at their start and still hold; a
    // change in that column fails the pending ones.
    std::vector<std::vector<std::size_t>> holding;
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> values;
    std::optional<sim::Vcd> vcd;
    std::uint64_t next = 0; // the tick the next step runs
    std::size_t nextEvent = 0;
    std::size_t nextStart = 0;
    std::size_t nextEnd = 0;
    bool finished = false;
    RunResult result;
    std::vector<ScriptFailure> failures;
};

ScriptRunner::ScriptRunner(Machine& machine, Script script, RunSettings settings,
                           std::function<TickReport()> tick)
    : mState(std::make_unique<State>(machine, std::move(script), std::move(settings),
                                     std::move(tick))) {}

ScriptRunner::~ScriptRunner() = default;

// A fault also ends the run: once Step has recorded one, no further tick runs.
bool ScriptRunner::AtEnd() const { return mState->result.fault || mState->next > mState->lastTick; }

std::uint64_t ScriptRunner::NextTick() const { return mState->next; }

const RunResult& ScriptRunner::Result() const { return mState->result; }

const std::vector<ScriptFailure>& ScriptRunner::LastFailures() const { return mState->failures; }

std::string ScriptRunner::Vcd() const { return mState->vcd ? mState->vcd->text : std::string(); }

std::string ScriptRunner::Step() {
    State& s = *mState;
    s.failures.clear();
    if (AtEnd()) {
        return {};
    }
    // next advances before the tick runs, so after a fault NextTick already points past the tick
    // that faulted.
    const std::uint64_t tick = s.next++;
    // The loop compares for equality, which works because ticks run one by one from 0. Events past
    // lastTick are never applied.
    for (; s.nextEvent < s.events.size() && s.events[s.nextEvent].tick == tick; ++s.nextEvent) {
        Apply(s.machine, s.events[s.nextEvent]);
    }
    const TickReport report = s.tick ? s.tick() : s.machine.Tick();
    // before stays as it was, and nothing is traced or checked for the faulting tick.
    if (report.fault) {
        s.result.fault = report.fault;
        return {};
    }
    s.ReadAll(s.values);
    const std::vector<Addr>& traced = s.traced;
    const std::vector<std::uint32_t>& values = s.values;
    const std::vector<std::uint32_t>& before = s.before;

    std::string lines;
    if (s.settings.trace == TraceMode::Changes) {
        for (std::size_t i = 0; i < traced.size(); ++i) {
            if (values[i] != before[i]) {
                lines += TickHead(tick) + FormatAddr(traced[i]) + " " + std::to_string(before[i]) +
                         "->" + std::to_string(values[i]) + "\n";
            }
        }
    } else if (s.settings.trace == TraceMode::Ticks) {
        std::string line = TickHead(tick);
        for (std::size_t i = 0; i < traced.size(); ++i) {
            line += (i == 0 ? "" : " ") + FormatAddr(traced[i]) + "=" + std::to_string(values[i]);
        }
        // Trims the trailing spaces of TickHead when there are no traced addresses.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        lines += line + "\n";
    }
    if (s.vcd) {
        s.vcd->Tick(tick, values, before);
    }

    const std::vector<Expectation>& expectations = s.script.expectations;
    std::vector<std::size_t> failedNow;
    const auto fail = [&](std::size_t e) {
        s.verdicts[e] = Verdict::Failed;
        failedNow.push_back(e);
    };
    // Changes are handled before new starts, so an expectation that begins on this tick is judged
    // by its value now, not failed by the change that led into it.
    for (std::size_t i = 0; i < traced.size(); ++i) {
        if (values[i] == before[i]) {
            continue;
        }
        for (const std::size_t e : s.holding[i]) {
            if (s.verdicts[e] == Verdict::Pending) {
                fail(e);
            }
        }
        s.holding[i].clear();
    }
    for (; s.nextStart < s.byStart.size() &&
           State::FirstTick(expectations[s.byStart[s.nextStart]]) == tick;
         ++s.nextStart) {
        const std::size_t e = s.byStart[s.nextStart];
        if (values[s.column[e]] != expectations[e].value) {
            fail(e);
        } else {
            // A matching `at` also goes into holding, but the end loop below passes it on this
            // same tick, so a later change skips it.
            s.holding[s.column[e]].push_back(e);
        }
    }
    // Failures from both loops are merged and reported in script line order.
    std::sort(failedNow.begin(), failedNow.end(), [&](std::size_t a, std::size_t b) {
        return expectations[a].line < expectations[b].line;
    });
    for (const std::size_t e : failedNow) {
        const Expectation& x = expectations[e];
        // A `during` reports the start time of the tick that broke it; an `at` reports the time
        // its line names.
        const ScriptFailure failure{x.line, x.during ? tick * TickMs : x.fromMs, x.addr, x.value,
                                    values[s.column[e]]};
        ++s.result.failed;
        lines += "FAIL line " + std::to_string(x.line) + ": at " + FormatMs(failure.timeMs) + " " +
                 FormatAddr(x.addr) + " expected " + std::to_string(x.value) + " got " +
                 std::to_string(*failure.actual) + "\n";
        s.failures.push_back(failure);
    }
    // What held to its last tick has passed; a later change passes it by.
    for (;
         s.nextEnd < s.byEnd.size() && State::LastTickOf(expectations[s.byEnd[s.nextEnd]]) == tick;
         ++s.nextEnd) {
        if (s.verdicts[s.byEnd[s.nextEnd]] == Verdict::Pending) {
            s.verdicts[s.byEnd[s.nextEnd]] = Verdict::Passed;
            ++s.result.passed;
        }
    }
    // The swap makes this tick's values the next baseline; the old buffer is overwritten by the
    // next ReadAll.
    std::swap(s.before, s.values);
    return lines;
}

std::string ScriptRunner::RunToFailure() {
    std::string lines;
    // Always runs at least one Step. At the end, Step returns nothing and clears failures, so the
    // loop stops.
    do {
        lines += Step();
    } while (mState->failures.empty() && !AtEnd());
    return lines;
}

std::string ScriptRunner::Finish() {
    State& s = *mState;
    s.failures.clear();
    // Finish requires that every tick ran and no fault stopped the run; finished makes a second
    // call return nothing.
    if (s.finished || s.result.fault || !AtEnd()) {
        return {};
    }
    s.finished = true;
    std::string lines;
    const std::vector<Expectation>& expectations = s.script.expectations;
    for (std::size_t e = 0; e < expectations.size(); ++e) {
        if (s.verdicts[e] != Verdict::Pending) {
            continue;
        }
        const Expectation& x = expectations[e];
        // A `during` that never started reports its first tick, and never a time before the first
        // tick past the end. With lastTick 10 and a first tick of 12, it reports 12 times TickMs.
        const std::uint64_t unreached = std::max(State::FirstTick(x), s.lastTick + 1);
        const ScriptFailure failure{x.line, x.during ? unreached * TickMs : x.fromMs, x.addr,
                                    x.value, std::nullopt};
        ++s.result.failed;
        lines += "FAIL line " + std::to_string(x.line) + ": at " + FormatMs(failure.timeMs) + " " +
                 FormatAddr(x.addr) + " expected " + std::to_string(x.value) +
                 ", not reached (last tick " + FormatMs(s.lastTick * TickMs) + ")\n";
        s.failures.push_back(failure);
    }
    lines += std::to_string(s.result.passed) + " passed, " + std::to_string(s.result.failed) +
             " failed\n";
    return lines;
}

RunResult RunScript(Machine& machine, const Script& script, const RunSettings& settings,
                    const std::function<void(std::string_view)>& out) {
    // The runner holds its own copy of the script and settings, so the caller's objects are not
    // needed after this call.
    ScriptRunner runner(machine, script, settings);
    while (!runner.AtEnd()) {
        const std::string lines = runner.Step();
        // A faulting step returns no lines, and nothing is written for it.
        if (!runner.Result().fault) {
            out(lines);
        }
    }
    if (!runner.Result().fault) {
        out(runner.Finish());
    }
    RunResult result = runner.Result();
    result.vcd = runner.Vcd();
    return result;
}

} // namespace velmora::sim
