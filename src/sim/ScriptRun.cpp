#include "sim/ScriptRun.h"

#include <algorithm>

namespace velmora::sim {

namespace {

std::uint64_t FirstTickAtOrAfter(std::uint64_t ms) { return (ms + TickMs - 1) / TickMs; }
std::uint64_t LastTickAtOrBefore(std::uint64_t ms) { return ms / TickMs; }

// A write the script makes before level 1 of a tick; a pulse makes two.
struct Event {
    std::uint64_t tick = 0;
    int line = 0;
    StimulusKind kind = StimulusKind::Set;
    Addr addr;
    std::uint32_t value = 0;
};

std::vector<Event> Events(const Script& script) {
    std::vector<Event> events;
    for (const Stimulus& s : script.stimuli) {
        const std::uint64_t tick = FirstTickAtOrAfter(s.timeMs);
        if (s.kind == StimulusKind::Pulse) {
            events.push_back({tick, s.line, StimulusKind::Set, s.addr, 1});
            events.push_back(
                {FirstTickAtOrAfter(s.timeMs + s.widthMs), s.line, StimulusKind::Set, s.addr, 0});
        } else {
            events.push_back({tick, s.line, s.kind, s.addr, s.value});
        }
    }
    // Within a tick in script order; a pulse's release keeps its own line's place.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.line < b.line;
    });
    return events;
}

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

std::string TickHead(std::uint64_t tick) {
    return FormatMs(tick * TickMs) + " k=" + std::to_string(tick) + "  ";
}

// A Value Change Dump of the traced addresses, the same bytes on every run: no date, no version.
class Vcd {
public:
    explicit Vcd(const std::vector<Addr>& traced) : addrs(traced) {
        text = "$timescale 1ms $end\n$scope module velmora $end\n";
        for (std::size_t i = 0; i < addrs.size(); ++i) {
            const int width = addrs[i].IsBit() ? 1 : addrs[i].bytes * 8;
            text += "$var wire " + std::to_string(width) + " " + Id(i) + " " +
                    FormatAddr(addrs[i]) + " $end\n";
        }
        text += "$upscope $end\n$enddefinitions $end\n";
    }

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
        constexpr std::size_t Printable = '~' - '!' + 1;
        if (index < Printable) {
            return std::string(1, static_cast<char>('!' + index));
        }
        index -= Printable;
        return {static_cast<char>('!' + index / Printable % Printable),
                static_cast<char>('!' + index % Printable)};
    }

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

    const std::vector<Addr>& addrs;
};

enum class Verdict : std::uint8_t { Pending, Passed, Failed };

} // namespace

std::vector<Addr> TracedAddresses(const std::vector<Addr>& watch, const Script& script) {
    std::vector<Addr> traced;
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
    options.level2StepsPerTick =
        level2Steps.value_or(script.options.level2Steps.value_or(options.level2StepsPerTick));
    options.maxStepsPerTick = script.options.maxSteps.value_or(options.maxStepsPerTick);
    options.axisTimeMs = script.options.axisTimeMs.value_or(options.axisTimeMs);
    return options;
}

RunResult RunScript(Machine& machine, const Script& script, const RunSettings& settings,
                    const std::function<void(std::string_view)>& out) {
    RunResult result;
    const std::vector<Addr> traced = TracedAddresses(settings.watch, script);
    const std::vector<Event> events = Events(script);
    const std::vector<Expectation>& expectations = script.expectations;
    const std::uint64_t lastTick = LastTickAtOrBefore(script.EndMs());

    // Each expectation's column among the traced values and its verdict.
    std::vector<std::size_t> column(expectations.size());
    for (std::size_t e = 0; e < expectations.size(); ++e) {
        column[e] = static_cast<std::size_t>(
            std::find(traced.begin(), traced.end(), expectations[e].addr) - traced.begin());
    }
    std::vector<Verdict> verdicts(expectations.size(), Verdict::Pending);
    // Expectations in the order their first tick comes; each is looked at when it starts, and a
    // `during` again when its address changes: every one that holds shares the value, so a
    // change fails all of them at once.
    std::vector<std::size_t> byStart(expectations.size());
    for (std::size_t e = 0; e < byStart.size(); ++e) {
        byStart[e] = e;
    }
    const auto firstTick = [&](const Expectation& e) {
        return e.during ? FirstTickAtOrAfter(e.fromMs) : LastTickAtOrBefore(e.fromMs);
    };
    const auto lastTickOf = [&](const Expectation& e) {
        return e.during ? LastTickAtOrBefore(e.toMs) : LastTickAtOrBefore(e.fromMs);
    };
    std::stable_sort(byStart.begin(), byStart.end(), [&](std::size_t a, std::size_t b) {
        return firstTick(expectations[a]) < firstTick(expectations[b]);
    });
    std::vector<std::size_t> byEnd = byStart;
    std::stable_sort(byEnd.begin(), byEnd.end(), [&](std::size_t a, std::size_t b) {
        return lastTickOf(expectations[a]) < lastTickOf(expectations[b]);
    });
    std::vector<std::vector<std::size_t>> holding(traced.size());

    std::vector<std::uint32_t> before(traced.size());
    std::vector<std::uint32_t> values(traced.size());
    const auto readAll = [&](std::vector<std::uint32_t>& into) {
        for (std::size_t i = 0; i < traced.size(); ++i) {
            into[i] = machine.Read(traced[i]);
        }
    };
    readAll(before);
    std::optional<Vcd> vcd;
    if (settings.vcd) {
        vcd.emplace(traced);
    }

    std::size_t nextEvent = 0;
    std::size_t nextStart = 0;
    std::size_t nextEnd = 0;
    std::string lines;
    for (std::uint64_t tick = 0; tick <= lastTick; ++tick) {
        for (; nextEvent < events.size() && events[nextEvent].tick == tick; ++nextEvent) {
            Apply(machine, events[nextEvent]);
        }
        const TickReport report = machine.Tick();
        if (report.fault) {
            out(lines);
            result.fault = report.fault;
            if (vcd) {
                result.vcd = std::move(vcd->text);
            }
            return result;
        }
        readAll(values);

        lines.clear();
        if (settings.trace == TraceMode::Changes) {
            for (std::size_t i = 0; i < traced.size(); ++i) {
                if (values[i] != before[i]) {
                    lines += TickHead(tick) + FormatAddr(traced[i]) + " " +
                             std::to_string(before[i]) + "->" + std::to_string(values[i]) + "\n";
                }
            }
        } else if (settings.trace == TraceMode::Ticks) {
            std::string line = TickHead(tick);
            for (std::size_t i = 0; i < traced.size(); ++i) {
                line +=
                    (i == 0 ? "" : " ") + FormatAddr(traced[i]) + "=" + std::to_string(values[i]);
            }
            while (!line.empty() && line.back() == ' ') {
                line.pop_back();
            }
            lines += line + "\n";
        }
        if (vcd) {
            vcd->Tick(tick, values, before);
        }

        std::vector<std::size_t> failedNow;
        const auto fail = [&](std::size_t e) {
            verdicts[e] = Verdict::Failed;
            failedNow.push_back(e);
        };
        for (std::size_t i = 0; i < traced.size(); ++i) {
            if (values[i] == before[i]) {
                continue;
            }
            for (const std::size_t e : holding[i]) {
                if (verdicts[e] == Verdict::Pending) {
                    fail(e);
                }
            }
            holding[i].clear();
        }
        for (; nextStart < byStart.size() && firstTick(expectations[byStart[nextStart]]) == tick;
             ++nextStart) {
            const std::size_t e = byStart[nextStart];
            if (values[column[e]] != expectations[e].value) {
                fail(e);
            } else {
                holding[column[e]].push_back(e);
            }
        }
        std::sort(failedNow.begin(), failedNow.end(), [&](std::size_t a, std::size_t b) {
            return expectations[a].line < expectations[b].line;
        });
        for (const std::size_t e : failedNow) {
            const Expectation& x = expectations[e];
            ++result.failed;
            lines += "FAIL line " + std::to_string(x.line) + ": at " +
                     FormatMs(x.during ? tick * TickMs : x.fromMs) + " " + FormatAddr(x.addr) +
                     " expected " + std::to_string(x.value) + " got " +
                     std::to_string(values[column[e]]) + "\n";
        }
        // What held to its last tick has passed; a later change passes it by.
        for (; nextEnd < byEnd.size() && lastTickOf(expectations[byEnd[nextEnd]]) == tick;
             ++nextEnd) {
            if (verdicts[byEnd[nextEnd]] == Verdict::Pending) {
                verdicts[byEnd[nextEnd]] = Verdict::Passed;
                ++result.passed;
            }
        }
        out(lines);
        std::swap(before, values);
    }

    lines.clear();
    for (std::size_t e = 0; e < expectations.size(); ++e) {
        if (verdicts[e] != Verdict::Pending) {
            continue;
        }
        const Expectation& x = expectations[e];
        const std::uint64_t unreached = std::max(firstTick(x), lastTick + 1);
        ++result.failed;
        lines += "FAIL line " + std::to_string(x.line) + ": at " +
                 FormatMs(x.during ? unreached * TickMs : x.fromMs) + " " + FormatAddr(x.addr) +
                 " expected " + std::to_string(x.value) + ", not reached (last tick " +
                 FormatMs(lastTick * TickMs) + ")\n";
    }
    lines +=
        std::to_string(result.passed) + " passed, " + std::to_string(result.failed) + " failed\n";
    out(lines);
    if (vcd) {
        result.vcd = std::move(vcd->text);
    }
    return result;
}

} // namespace velmora::sim
