// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Figures for the largest ladder the editor holds.
#include "compiler/LadderCompiler.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace velmora;

// 2598 coil rows on distinct outputs, a counter every hundred rows, END1 and END2 last.
std::unique_ptr<LadderProgram> LargestLadder() {
    auto program = std::make_unique<LadderProgram>();
    program->InsertRows(0, LadderProgram::MaxRows - 1);
    // The last two rows are kept for END1 and END2, and each row before them gets a coil of its
    // own.
    const int outputs = program->rowCount - 2;
    for (int r = 0; r < outputs; ++r) {
        LadderRow& row = program->Row(r);
        row[0].code = Element::OpenContact;
        // Every row reads the same input; only the coil operands have to differ.
        row[0].SetOperand("X000.0");
        for (int c = 1; c < CoilColumn; ++c) {
            row[c].code = Element::Line;
        }
        // Rows 0, 100, ..., 2500 get a two-cell DIFU box in columns 1 and 2, numbered r / 100, so
        // row 2500 carries number 25.
        if (r % 100 == 0) {
            row[1].code = CellCode(Kind::DIFU, 0, 0);
            row[2].code = CellCode(Kind::DIFU, 0, 1);
            row[2].number = static_cast<std::int16_t>(r / 100);
        }
        char address[16];
        // Bytes from 255 on shift up by one: row 2039 writes R254.7, row 2040 writes R256.0, and
        // the last coil row, 2597, writes R325.5, which fits the 16-byte buffer.
        const int byte = r / 8 < 255 ? r / 8 : r / 8 + 1; // R255 is reserved
        std::snprintf(address, sizeof address, "R%03d.%d", byte, r % 8);
        row[CoilColumn].code = Element::Coil;
        row[CoilColumn].SetOperand(address);
    }
    for (int k : {0, 1}) {
        LadderRow& row = program->Row(outputs + k);
        for (int c = 0; c < ColumnsPerRow; ++c) {
            row[c].code = Element::Line;
        }
        row[4].code = CellCode(k == 0 ? Kind::END1 : Kind::END2, 0, 0);
    }
    return program;
}

void PreCheckLargestLadder(benchmark::State& state) {
    const auto program = LargestLadder();
    auto compiler = std::make_unique<LadderCompiler>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(compiler->PreCheck(*program));
    }
    // This is checked once, after timing, so the loop measures only PreCheck; the error reported
    // is that of the last run on the unchanged program.
    if (compiler->LastError()) {
        state.SkipWithError(compiler->ReportLine().c_str());
    }
}
BENCHMARK(PreCheckLargestLadder)->Unit(benchmark::kMicrosecond);

// Inserting and deleting a row at the top moves every row of the ladder.
void InsertAndDeleteAtTheTop(benchmark::State& state) {
    const auto program = LargestLadder();
    // One row is removed before timing, so each timed insertion starts one row below the built
    // ladder's count and each delete returns to it.
    program->DeleteRows(0, 1);
    for (auto _ : state) {
        program->InsertRows(0, 1);
        program->DeleteRows(0, 1);
    }
}
BENCHMARK(InsertAndDeleteAtTheTop)->Unit(benchmark::kMicrosecond);

void ShowAFullInstructionList(benchmark::State& state) {
    // One repeated line fills the list to its capacity, so each iteration shows a list of the
    // largest size.
    const std::vector<OutputPanes::ListedLine> lines(LadderCompiler::MaxLines,
                                                     {"AND.NOT   R0123.4", {12, 3, 4698}});
    OutputPanes panes;
    for (auto _ : state) {
        panes.ShowInstructionList(lines);
        benchmark::DoNotOptimize(panes.InstructionList().text.data());
    }
}
BENCHMARK(ShowAFullInstructionList)->Unit(benchmark::kMicrosecond);

void ConvertAllRowComments(benchmark::State& state) {
    // The conversion to GBK runs once outside the timing; each iteration converts the same text
    // back once per possible row.
    const std::string comment = Utf8ToGbk("主轴正转启动条件一二");
    for (auto _ : state) {
        for (int r = 0; r < LadderProgram::MaxRows; ++r) {
            benchmark::DoNotOptimize(GbkToUtf8(comment));
        }
    }
}
BENCHMARK(ConvertAllRowComments)->Unit(benchmark::kMicrosecond);

} // namespace

// Provides main, which runs the registered benchmarks.
BENCHMARK_MAIN();
