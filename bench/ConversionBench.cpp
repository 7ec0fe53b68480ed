// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The headless main job on the largest ladder: load a ladder file's bytes, convert, write the
// instruction-list text and the binary code file.
#include "compiler/LadderCompiler.h"
#include "document/CVelmoraDoc.h"
#include "document/LadderFile.h"
#include "model/LadderInfo.h"
#include "platform/OutputPanes.h"
#include "platform/Ui.h"
#include "tools/LargeLadder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace velmora;

// A document nobody watches, loading and converting as the editor's does.
struct Workspace {
    OutputPanes panes;
    SilentUi ui;
    CVelmoraDoc document{panes, ui};
    LadderProgram& program = document.program;
    LadderCompiler& compiler = document.compiler;

    bool Load(const std::string& bytes) { return document.LoadLadder(bytes, "large.plf"); }

    bool Convert() { return compiler.Convert(program) == ConvertResult::Converted; }
};

// The generated ladder as its file holds it, row comment records included.
const std::string& LargeLadderFile() {
    static const std::string bytes = [] {
        const auto program = GenerateLargeLadder();
        LadderInfo info;
        OutputPanes panes;
        return WriteLadder(*program, info, panes) + WriteRowCommentRecords(*program, panes);
    }();
    return bytes;
}

// A workspace holding the loaded and converted ladder; false (after reporting to the benchmark)
// when the ladder does not load or convert, which would make every figure meaningless.
bool Prepare(benchmark::State& state, Workspace& w, bool convert) {
    if (!w.Load(LargeLadderFile())) {
        state.SkipWithError("the generated ladder does not load");
        return false;
    }
    if (w.program.rowCount != LadderProgram::MaxRows) {
        state.SkipWithError("the generated ladder does not have the full number of rows");
        return false;
    }
    if (convert && !w.Convert()) {
        state.SkipWithError(
            ("the generated ladder does not convert: " + w.compiler.ReportLine()).c_str());
        return false;
    }
    return true;
}

void LoadLargeLadder(benchmark::State& state) {
    auto w = std::make_unique<Workspace>();
    if (!Prepare(state, *w, false)) {
        return;
    }
    const std::string& bytes = LargeLadderFile();
    for (auto _ : state) {
        w->Load(bytes);
        benchmark::DoNotOptimize(w->program.rowCount);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(LoadLargeLadder)->Unit(benchmark::kMicrosecond);

void ConvertLargeLadder(benchmark::State& state) {
    auto w = std::make_unique<Workspace>();
    if (!Prepare(state, *w, true)) {
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(w->Convert());
    }
    state.counters["lines"] = static_cast<double>(w->compiler.Lines().size());
    state.counters["records"] = static_cast<double>(w->compiler.Records().size());
}
BENCHMARK(ConvertLargeLadder)->Unit(benchmark::kMicrosecond);

void WriteInstructionListText(benchmark::State& state) {
    auto w = std::make_unique<Workspace>();
    if (!Prepare(state, *w, true)) {
        return;
    }
    for (auto _ : state) {
        const std::string text = w->compiler.InstructionText();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(WriteInstructionListText)->Unit(benchmark::kMicrosecond);

void WriteBinaryCodeFile(benchmark::State& state) {
    auto w = std::make_unique<Workspace>();
    if (!Prepare(state, *w, true)) {
        return;
    }
    for (auto _ : state) {
        const std::string code = w->compiler.BinaryCode();
        benchmark::DoNotOptimize(code.data());
    }
}
BENCHMARK(WriteBinaryCodeFile)->Unit(benchmark::kMicrosecond);

// What `velmora-cli convert LADDER --il FILE --bin FILE` does, short of the file system.
void LoadConvertWrite(benchmark::State& state) {
    auto w = std::make_unique<Workspace>();
    if (!Prepare(state, *w, true)) {
        return;
    }
    const std::string& bytes = LargeLadderFile();
    for (auto _ : state) {
        w->Load(bytes);
        w->Convert();
        const std::string text = w->compiler.InstructionText();
        const std::string code = w->compiler.BinaryCode();
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(code.data());
    }
}
BENCHMARK(LoadConvertWrite)->Unit(benchmark::kMicrosecond);

} // namespace
