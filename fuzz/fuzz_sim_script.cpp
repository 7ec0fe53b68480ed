// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary text as a simulation script and as a parameter file. Whatever the text, the
// readers answer with a script or an error on one of its lines; what they accept stays within
// the run's limits, names its addresses in a form that reads back as the same address, and runs
// (when short) on a small ladder without a fault.

#include "FuzzInput.h"
#include "compiler/LadderCompiler.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "sim/CodeImage.h"
#include "sim/Machine.h"
#include "sim/Program.h"
#include "sim/Script.h"
#include "sim/ScriptRun.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>

namespace {

using namespace velmora;
using namespace velmora::fuzzing;

int LineCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

void CheckAddress(sim::Addr addr) {
    const std::optional<sim::Addr> again = sim::ParseAddr(sim::FormatAddr(addr));
    if (!again || *again != addr) {
        Fail("an address does not read back from its normal form");
    }
}

// X000.0 and X000.1 in series on Y000.0 in the second level, and a timer on R010.0.
const sim::Program& SmallProgram() {
    static const sim::Program program = [] {
        LadderProgram ladder;
        ladder.rowCount = 5;
        const auto row = [&](int r, int c, ElementCode code, const char* operand, int number = -1) {
            LadderCell& cell = ladder.Row(r)[c];
            cell.code = code;
            cell.SetOperand(operand);
            cell.number = static_cast<std::int16_t>(number);
        };
        for (const int r : {0, 4}) {
            row(r, 4, CellCode(r == 0 ? Kind::END1 : Kind::END2, 0, 0), r == 0 ? "END1" : "END2");
            for (int c = 5; c < ColumnsPerRow; ++c) {
                row(r, c, Element::Line, "");
            }
        }
        row(1, 0, Element::OpenContact, "X000.0", 0);
        row(1, 1, Element::OpenContact, "X000.1", 0);
        for (int c = 2; c < CoilColumn; ++c) {
            row(1, c, Element::Line, "");
        }
        row(1, CoilColumn, Element::Coil, "Y000.0", 0);
        row(2, 0, Element::OpenContact, "X000.2", 0);
        row(2, 1, CellCode(Kind::TMR, 0, 0), "TMR");
        row(2, 2, CellCode(Kind::TMR, 0, 1), "0001", 1);
        row(3, 1, CellCode(Kind::TMR, 1, 0), "");
        row(3, 2, CellCode(Kind::TMR, 1, 1), "");
        for (int c = 3; c < CoilColumn; ++c) {
            row(2, c, Element::Line, "");
        }
        row(2, CoilColumn, Element::Coil, "R010.0", 10);
        LadderCompiler compiler;
        if (compiler.Convert(ladder) != ConvertResult::Converted) {
            Fail("the small ladder does not convert");
        }
        auto loaded = sim::Program::Load(sim::ImageFromCompiler(compiler));
        if (!std::holds_alternative<sim::Program>(loaded)) {
            Fail("the small ladder does not load");
        }
        return std::get<sim::Program>(std::move(loaded));
    }();
    return program;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = LineCount(text);

    auto parameters = sim::ReadParameters(text);
    if (const auto* error = std::get_if<sim::ScriptError>(&parameters)) {
        if (error->line < 1 || error->line > lines || error->message.empty()) {
            Fail("a parameter error outside the file");
        }
    } else {
        for (const sim::Assignment& a : std::get<std::vector<sim::Assignment>>(parameters)) {
            CheckAddress(a.addr);
            if (a.value > sim::MaxValue(a.addr)) {
                Fail("a parameter value that does not fit its address");
            }
        }
    }

    auto read = sim::ReadScript(text);
    if (const auto* error = std::get_if<sim::ScriptError>(&read)) {
        if (error->line < 1 || error->line > lines || error->message.empty()) {
            Fail("a script error outside the script");
        }
        return 0;
    }
    const sim::Script& script = std::get<sim::Script>(read);
    if (script.EndMs() > sim::MaxScriptMs + sim::TickMs) {
        Fail("a script that runs longer than a script may");
    }
    for (const sim::Stimulus& s : script.stimuli) {
        CheckAddress(s.addr);
        if (s.timeMs + s.widthMs > sim::MaxScriptMs || s.value > sim::MaxValue(s.addr) ||
            ((s.kind != sim::StimulusKind::Set) && !s.addr.IsBit())) {
            Fail("a stimulus beyond its limits");
        }
    }
    for (const sim::Expectation& e : script.expectations) {
        CheckAddress(e.addr);
        if (e.toMs < e.fromMs || e.toMs > sim::MaxScriptMs || e.value > sim::MaxValue(e.addr)) {
            Fail("an expectation beyond its limits");
        }
    }

    // Short scripts run, on the machine's own options so that a large slice or step limit the
    // script asks for does not make the run slow.
    constexpr std::uint64_t LongestRun = 2000;
    if (script.EndMs() <= LongestRun) {
        sim::Machine machine(SmallProgram(), sim::ScriptMachineOptions(script, std::nullopt));
        std::uint64_t printed = 0;
        const sim::RunResult result =
            sim::RunScript(machine, script, {sim::TraceMode::Changes, {}, true},
                           [&](std::string_view out) { printed += out.size(); });
        if (result.fault) {
            // Only a step limit the script set itself can stop this ladder.
            if (result.fault->cause != sim::FaultCause::Timeout || !script.options.maxSteps) {
                Fail("the small ladder faulted");
            }
            return 0;
        }
        if (static_cast<std::size_t>(result.passed + result.failed) != script.expectations.size()) {
            Fail("an expectation neither passed nor failed");
        }
        if (printed == 0) {
            Fail("a run without its summary");
        }
    }
    return 0;
}
