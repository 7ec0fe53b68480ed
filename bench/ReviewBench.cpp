// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The review tools on the largest ladder: its cross-reference, its text and the comparison of two
// versions of it.
#include "document/CrossReference.h"
#include "document/LadderText.h"
#include "document/SymbolComments.h"
#include "model/ElementCatalogue.h"
#include "model/LadderInfo.h"
#include "tools/LargeLadder.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace velmora;

void CrossReferenceOfTheLargestLadder(benchmark::State& state) {
    const auto program = GenerateLargeLadder();
    const SymbolCommentTable comments;
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildCrossReference(*program, &comments, &comments));
    }
}
BENCHMARK(CrossReferenceOfTheLargestLadder)->Unit(benchmark::kMicrosecond);

void DumpOfTheLargestLadder(benchmark::State& state) {
    const auto program = GenerateLargeLadder();
    const LadderInfo info;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DumpLadder(*program, info));
    }
}
BENCHMARK(DumpOfTheLargestLadder)->Unit(benchmark::kMicrosecond);

// Fifty scattered changes: every 52nd row gets another contact in its first cell.
void DiffOfTwoVersionsOfTheLargestLadder(benchmark::State& state) {
    const auto before = GenerateLargeLadder();
    auto after = GenerateLargeLadder();
    for (int r = 0; r < after->rowCount; r += 52) {
        LadderCell& cell = after->Row(r)[0];
        cell.code = Element::OpenContact;
        cell.SetOperand("X063.7");
        cell.number = 63;
    }
    const LadderInfo info;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DiffLadders(*before, info, "a", *after, info, "b"));
    }
}
BENCHMARK(DiffOfTwoVersionsOfTheLargestLadder)->Unit(benchmark::kMicrosecond);

} // namespace
