// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The virtual controller on the largest ladder: a minute of virtual time, inputs changing.
#include "compiler/LadderCompiler.h"
#include "sim/CodeImage.h"
#include "sim/Machine.h"
#include "sim/Program.h"
#include "tools/LargeLadder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <variant>

namespace {

using namespace velmora;

// The generated 2600-row ladder's code, loaded; nothing when it does not convert or load.
std::optional<sim::Program> LargeProgram(benchmark::State& state) {
    const auto ladder = GenerateLargeLadder();
    LadderCompiler compiler;
    if (compiler.Convert(*ladder) != ConvertResult::Converted) {
        state.SkipWithError(
            ("the generated ladder does not convert: " + compiler.ReportLine()).c_str());
        return std::nullopt;
    }
    auto loaded = sim::Program::Load(sim::ImageFromCompiler(compiler));
    if (const auto* error = std::get_if<sim::LoadError>(&loaded)) {
        state.SkipWithError(("the generated ladder does not load: " + error->Describe()).c_str());
        return std::nullopt;
    }
    return std::get<sim::Program>(std::move(loaded));
}

constexpr std::uint64_t MinuteOfTicks = 60'000 / sim::TickMs;

// 7500 ticks from power-on; before each, one input byte of X and one of F take a new value, so
// contacts, edges, timers and counters keep changing.
void RunLargeLadderForAMinute(benchmark::State& state) {
    const std::optional<sim::Program> program = LargeProgram(state);
    if (!program) {
        return;
    }
    sim::Machine machine(*program);
    std::uint64_t records = 0;
    for (auto _ : state) {
        machine.ClearAll();
        for (std::uint64_t k = 0; k < MinuteOfTicks; ++k) {
            const auto byte = static_cast<std::uint16_t>(k % 64);
            const auto value = static_cast<std::uint32_t>((k * 37 + k / 64) & 0xFF);
            machine.Write(sim::Addr{static_cast<std::uint16_t>(0x8090 + byte), -1, 1}, value);
            machine.Write(sim::Addr{static_cast<std::uint16_t>(0x8010 + byte), -1, 1}, ~value);
            const sim::TickReport report = machine.Tick();
            if (report.fault) {
                state.SkipWithError(("the run stopped: " + report.fault->Describe()).c_str());
                return;
            }
            records += report.level1Steps + report.level2Steps;
        }
    }
    const auto ticks = static_cast<double>(state.iterations() * MinuteOfTicks);
    state.counters["ticks/s"] = benchmark::Counter(ticks, benchmark::Counter::kIsRate);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    state.counters["records/tick"] = static_cast<double>(records) / ticks;
}
BENCHMARK(RunLargeLadderForAMinute)->Unit(benchmark::kMillisecond);

} // namespace
