// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/SimFixture.h"

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// Returns "line: message" when the script is refused, or "read" when it parses, so both outcomes
// can be compared as plain strings.
std::string ErrorOf(std::string_view text) {
    auto read = sim::ReadScript(text);
    if (const auto* error = std::get_if<sim::ScriptError>(&read)) {
        return std::to_string(error->line) + ": " + error->message;
    }
    return "read";
}

TEST(ReadScript, RefusesWhatItCannotRunWithTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"at 0ms set X000.0=1\nbogus\n",
         "2: unknown statement 'bogus' (option, at, during or end)"},
        {"at 0 set X000.0=1", "1: bad time '0': an integer followed by ms or s"},
        {"at 1.5s set X000.0=1", "1: bad time '1.5s': an integer followed by ms or s"},
        {"at -8ms set X000.0=1", "1: bad time '-8ms': an integer followed by ms or s"},
        {"at 86401s set X000.0=1", "1: time '86401s' is beyond the longest run, 86400s"},
        {"at 99999999999999999999ms set X000.0=1",
         "1: time '99999999999999999999ms' is beyond the longest run, 86400s"},
        {"at 0ms", "1: expected 'at TIME set|pulse|force|unforce|expect ...'"},
        {"at 0ms poke X000.0=1", "1: unknown action 'poke' (set, pulse, force, unforce or expect)"},
        {"at 0ms set X000.0", "1: set takes ADDR=VALUE"},
        {"at 0ms set X064.0=1", "1: bad address 'X064.0'"},
        {"at 0ms set X000.8=1", "1: bad address 'X000.8'"},
        {"at 0ms set X0000.0=1", "1: bad address 'X0000.0'"},
        {"at 0ms set R511:w=1", "1: bad address 'R511:w'"},
        {"at 0ms set T128=1", "1: bad address 'T128'"},
        {"at 0ms set X000.0=2", "1: value '2' does not fit X000.0 (0 to 1)"},
        {"at 0ms set R100=256", "1: value '256' does not fit R100 (0 to 255)"},
        {"at 0ms set D010=0x10000", "1: value '0x10000' does not fit D010 (0 to 65535)"},
        {"at 0ms set D010=-1", "1: bad value '-1': decimal, or hexadecimal after 0x"},
        {"at 0ms set D010=1e3", "1: bad value '1e3': decimal, or hexadecimal after 0x"},
        {"at 0ms pulse R100 8ms", "1: pulse takes a bit address, not 'R100'"},
        {"at 0ms pulse X000.1", "1: expected 'at TIME pulse BIT WIDTH'"},
        {"at 1ms pulse X000.1 2ms",
         "1: the pulse of X000.1 ends in the tick it starts in, so it would do nothing"},
        {"at 8ms pulse X000.1 0ms",
         "1: the pulse of X000.1 ends in the tick it starts in, so it would do nothing"},
        {"at 86400s pulse X000.1 8ms", "1: the pulse ends beyond the longest run, 86400s"},
        {"at 0ms force R100=1", "1: force takes a bit address, not 'R100'"},
        {"at 0ms force X000.0=2", "1: value '2' does not fit X000.0 (0 to 1)"},
        {"at 0ms unforce X000.0=1", "1: bad address 'X000.0=1'"},
        {"during 40ms..0ms expect Y000.0=1", "1: the range ends before it starts"},
        {"during 1ms..7ms expect Y000.0=1",
         "1: no tick starts between 1ms and 7ms (ticks start every 8ms)"},
        {"during 0ms expect Y000.0=1", "1: expected 'during TIME..TIME expect ADDR=VALUE'"},
        {"during 0ms..8ms Y000.0=1", "1: expected 'during TIME..TIME expect ADDR=VALUE'"},
        {"end 8ms\n\n# again\nend 16ms", "4: a second end (the first is on line 1)"},
        {"end", "1: expected 'end TIME'"},
        {"option level2-steps -1", "1: option level2-steps takes a whole number from 0 to "
                                   "100000000, not '-1'"},
        {"option max-steps 0", "1: option max-steps takes a whole number from 1 to 100000000, "
                               "not '0'"},
        {"option speed 10", "1: unknown option 'speed' (level2-steps, axis-time or max-steps)"},
        {"at 0ms set X000.0=1 # a comment\n\n   \t\n# only a comment\nAT 8MS SET x0.1=1", "read"},
        {"at 0ms set T005 = 50\nat 0ms expect R100:W=0x1F\nduring 0ms .. 8ms expect D1=7", "read"},
        {"option axis-time 80ms\noption axis-time 80\noption level2-steps 0", "read"},
    };
    // Each text is checked on its own. A message or line number that differs shows up together
    // with the text that caused it.
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf(c.text), c.error) << c.text;
    }
}

TEST(ReadScript, RefusesMoreExpectedAddressesThanItWillTrace) {
    std::string text;
    for (int i = 0; i < 1025; ++i) {
        // The fields are the word, the bit and the width in bytes, counting up from R000.0. So i =
        // 0 gives R000.0 and i = 1024 gives R128.0.
        const sim::Addr addr{static_cast<std::uint16_t>(0x8500 + i / 8),
                             static_cast<std::int8_t>(i % 8), 1};
        text += "at 0ms expect " + sim::FormatAddr(addr) + "=0\n";
    }
    EXPECT_EQ(ErrorOf(text), "1025: more than 1024 addresses expected");
}

// Parsing accepts lower case and short numbers, and formatting gives one normal form: upper case
// and three digits. A D address drops :w because it is already a word, while R keeps :w.
TEST(ReadScript, NamesEachAddressInOneNormalForm) {
    const std::pair<const char*, const char*> forms[] = {
        {"X0.2", "X000.2"},   {"x000.2", "X000.2"}, {"R5", "R005"},       {"R100:w", "R100:w"},
        {"D10", "D010"},      {"D010:w", "D010"},   {"DC7", "DC007"},     {"DT005", "DT005"},
        {"T005.3", "T005.3"}, {"C127", "C127"},     {"K063", "K063"},     {"A031.7", "A031.7"},
        {"F0", "F000"},       {"G063", "G063"},     {"Y047.7", "Y047.7"}, {"D255", "D255"},
    };
    for (const auto& [text, form] : forms) {
        const std::optional<sim::Addr> addr = sim::ParseAddr(text);
        ASSERT_TRUE(addr) << text;
        EXPECT_EQ(sim::FormatAddr(*addr), form);
    }
    EXPECT_EQ(sim::ParseAddr("X0.2"), sim::ParseAddr("X000.2"));
    EXPECT_EQ(sim::ParseAddr("D010.3")->word, 0x8314) << "a bit of the word's low byte";
    // Each text is refused, whether for an unknown area letter, a number past the area's last
    // address (Y047, A031, K063, R511, D255, DC127), a missing or extra bit part, a bad suffix, a
    // word at the last Y byte, or an embedded space.
    for (const char* wrong : {"", "X", "Q000", "Y048", "A032", "K064", "R512", "D256", "DC128",
                              "X000.", "X000.1.2", "R100:x", "Y047:w", "X 000"}) {
        EXPECT_FALSE(sim::ParseAddr(wrong)) << wrong;
    }
}

// EndMs is the latest time the script names plus one 8 ms tick, unless an end statement sets it.
// For example, a pulse at 20 ms lasting 16 ms ends at 36 ms, so the run ends at 44 ms. An empty
// script ends at 0 + 8 ms.
TEST(ReadScript, RunsToTheLastTimeItNamesAndOneTickMore) {
    struct Case {
        const char* text;
        std::uint64_t end;
    };
    const Case cases[] = {
        {"", 8},
        {"at 56ms expect R010.0=1", 64},
        {"at 20ms pulse X000.1 16ms\nat 8ms set X000.0=1", 44},
        {"during 0ms..1s expect Y000.0=0", 1008},
        {"at 56ms expect R010.0=1\nend 40ms", 40},
    };
    for (const Case& c : cases) {
        // The last case shows that end 40ms wins even though an expectation names 56 ms.
        EXPECT_EQ(ParsedScript(c.text).EndMs(), c.end) << c.text;
    }
}

// Parameter files accept assignments only to the D, T, C and K areas, report errors by line, and
// skip comment lines while still counting them.
TEST(ReadParameters, TakesParameterAreasOnly) {
    auto read = sim::ReadParameters("T005=50\n# presets\nC000 = 3\nD010=0x1234\nK006.1=1\n");
    ASSERT_TRUE(std::holds_alternative<std::vector<sim::Assignment>>(read));
    const auto& assignments = std::get<std::vector<sim::Assignment>>(read);
    ASSERT_EQ(assignments.size(), 4u);
    EXPECT_EQ(assignments[1].line, 3);
    EXPECT_EQ(sim::FormatAddr(assignments[2].addr), "D010");
    EXPECT_EQ(assignments[2].value, 0x1234u);

    // R100 is outside the parameter areas, so the second line is refused.
    auto wrong = sim::ReadParameters("T005=50\nR100=1\n");
    ASSERT_TRUE(std::holds_alternative<sim::ScriptError>(wrong));
    EXPECT_EQ(std::get<sim::ScriptError>(wrong).line, 2);
    EXPECT_EQ(std::get<sim::ScriptError>(wrong).message, "R100 is not a parameter (D, T, C or K)");
}

using RunScript = Simulation;

// The self-holding coil of the first example.
const std::vector<std::string> SelfHold = InLevel2({"X000.0+ /X000.1 ... (Y000.0)", "Y000.0"});

TEST_F(RunScript, TracesChangesInTheOrderAddressesAreFirstNamed) {
    Load(SelfHold);
    const sim::RunResult result =
        Run("at 0ms set X000.0=1\nat 16ms set X000.0=0\nat 24ms expect Y000.0=1\n",
            {sim::TraceMode::Changes, {*sim::ParseAddr("X0.0")}, false});
    EXPECT_EQ(output, "0ms k=0  X000.0 0->1\n"
                      "0ms k=0  Y000.0 0->1\n"
                      "16ms k=2  X000.0 1->0\n"
                      "1 passed, 0 failed\n");
    EXPECT_EQ(result.passed, 1);
}

// Ticks mode prints every tick, here at 0, 8 and 16 ms, with every watched or expected address,
// whether or not it changed.
TEST_F(RunScript, TracesEveryTickWithEveryAddress) {
    Load(SelfHold);
    Run("at 8ms set X000.0=1\nend 16ms\nat 8ms expect Y000.0=1\n",
        {sim::TraceMode::Ticks, {*sim::ParseAddr("X000.0")}, false});
    EXPECT_EQ(output, "0ms k=0  X000.0=0 Y000.0=0\n"
                      "8ms k=1  X000.0=1 Y000.0=1\n"
                      "16ms k=2  X000.0=1 Y000.0=1\n"
                      "1 passed, 0 failed\n");
}

// Each failure is printed once, after the trace lines of the tick that checked it. Expectations
// past the last tick fail at the end. An expectation range that is cut short reports its first
// unreached tick: here ticks 56 and 64 pass, and the first unreached tick is 72 ms.
TEST_F(RunScript, ReportsEachFailedExpectationOnceAfterItsTicksTrace) {
    Load(SelfHold);
    const sim::RunResult result = Run("at 0ms set X000.0=1\n"
                                      "at 48ms set X000.1=1\n"
                                      "during 0ms..100ms expect Y000.0=1\n" // fails at 48 ms
                                      "at 20ms expect Y000.0=0\n"           // fails at 16 ms
                                      "at 30ms expect Y000.0=1\n"
                                      "during 0ms..8ms expect Y000.0=0\n" // fails at 0 ms
                                      "at 600ms expect Y000.0=0\n"
                                      "during 56ms..700ms expect Y000.0=0\n"
                                      "end 64ms\n");
    // The check at 20 ms is made in the tick at 16 ms, the last one that starts by then, so it is
    // printed before the 48 ms lines. The only expectation that passes is the one at 30 ms.
    EXPECT_EQ(output, "0ms k=0  Y000.0 0->1\n"
                      "FAIL line 6: at 0ms Y000.0 expected 0 got 1\n"
                      "FAIL line 4: at 20ms Y000.0 expected 0 got 1\n"
                      "48ms k=6  Y000.0 1->0\n"
                      "FAIL line 3: at 48ms Y000.0 expected 1 got 0\n"
                      "FAIL line 7: at 600ms Y000.0 expected 0, not reached (last tick 64ms)\n"
                      "FAIL line 8: at 72ms Y000.0 expected 0, not reached (last tick 64ms)\n"
                      "1 passed, 5 failed\n");
    EXPECT_EQ(result.passed, 1);
    EXPECT_EQ(result.failed, 5);
}

TEST_F(RunScript, StimuliOfOneTickActInScriptOrder) {
    Load(SelfHold);
    // Everything lands in the tick at 8 ms and acts in line order, whatever its own time; the
    // pulse's release (at 5 ms) acts in its line's place, after the set of line 3.
    Run("at 8ms set X000.1=1\n"
        "at 2ms set X000.1=0\n"
        "at 8ms set X000.0=1\n"
        "at 0ms pulse X000.0 5ms\n"
        "at 8ms expect X000.1=0\n"
        "at 8ms expect X000.0=0\n",
        {sim::TraceMode::None, {}, false});
    EXPECT_EQ(output, "2 passed, 0 failed\n");
}

// Bits are declared 1 wide, the D word 16 and the R byte 8. Identifiers are given out in watch
// order from '!'. The #0 block dumps every starting value, and each later timestamp lists only the
// values that changed, so R100, which never changes, appears only in $dumpvars.
TEST_F(RunScript, WritesAValueChangeDumpOfTheTracedAddresses) {
    Load(SelfHold);
    const sim::RunResult result =
        Run("at 8ms set X000.0=1\nat 24ms set X000.1=1\nat 8ms set D010=10\nend 32ms\n",
            {sim::TraceMode::None,
             {*sim::ParseAddr("X000.0"), *sim::ParseAddr("Y000.0"), *sim::ParseAddr("D010"),
              *sim::ParseAddr("R100")},
             true});
    EXPECT_EQ(result.vcd, "$timescale 1ms $end\n"
                          "$scope module velmora $end\n"
                          "$var wire 1 ! X000.0 $end\n"
                          "$var wire 1 \" Y000.0 $end\n"
                          "$var wire 16 # D010 $end\n"
                          "$var wire 8 $ R100 $end\n"
                          "$upscope $end\n"
                          "$enddefinitions $end\n"
                          "#0\n"
                          "$dumpvars\n"
                          "0!\n"
                          "0\"\n"
                          "b0 #\n"
                          "b0 $\n"
                          "$end\n"
                          "#8\n"
                          "1!\n"
                          "1\"\n"
                          "b1010 #\n"
                          "#24\n"
                          "0\"\n");
}

// Single-character identifiers run through the 94 characters from '!' to '~', covering R000 to
// R093. After that come two-character identifiers, so R094 is "!!" and R099, five later, is "!&".
TEST_F(RunScript, NamesManyTracedAddressesWithTwoCharacters) {
    Load(SelfHold);
    std::vector<sim::Addr> watch;
    for (int i = 0; i < 100; ++i) {
        watch.push_back(sim::Addr{static_cast<std::uint16_t>(0x8500 + i), -1, 1});
    }
    const sim::RunResult result = Run("end 0ms\n", {sim::TraceMode::None, watch, true});
    EXPECT_NE(result.vcd.find("$var wire 8 ~ R093 $end\n$var wire 8 !! R094 $end\n"),
              std::string::npos);
    EXPECT_NE(result.vcd.find("$var wire 8 !& R099 $end\n"), std::string::npos);
}

using ScriptRunner = Simulation;

// RunToFailure runs ticks until one breaks an expectation and then returns, leaving the machine as
// that tick left it. Calling it again continues the run, and Finish prints the unreached failures
// and the summary once, only at the end.
TEST_F(ScriptRunner, StopsAfterTheFirstTickThatBreaksAnExpectationWithThatTicksState) {
    Load(SelfHold);
    int ticks = 0;
    // The empty braces select the default trace options. The callback counts every tick that the
    // runner asks for.
    sim::ScriptRunner runner(*machine,
                             ParsedScript("at 0ms set X000.0=1\n"
                                          "at 48ms set X000.1=1\n"
                                          "at 56ms set X000.1=0\n"
                                          "during 0ms..100ms expect Y000.0=1\n"
                                          "at 600ms expect Y000.0=0\n"
                                          "end 64ms\n"),
                             {}, [&] {
                                 ++ticks;
                                 return machine->Tick();
                             });
    // The during expectation fails in the tick at 48 ms, k = 6, when X000.1 breaks the self-hold.
    // That is the seventh tick run.
    EXPECT_EQ(runner.RunToFailure(), "0ms k=0  Y000.0 0->1\n"
                                     "48ms k=6  Y000.0 1->0\n"
                                     "FAIL line 4: at 48ms Y000.0 expected 1 got 0\n");
    // The machine is as the failing tick left it, the later stimuli not yet applied.
    EXPECT_EQ(ticks, 7);
    EXPECT_EQ(machine->Ticks(), 7u);
    EXPECT_EQ(runner.NextTick(), 7u);
    // X000.1 still reads 1 because the reset at 56 ms belongs to the next tick, which has not yet
    // run.
    EXPECT_EQ(machine->Read(*sim::ParseAddr("X000.1")), 1u);
    EXPECT_EQ(machine->Read(*sim::ParseAddr("Y000.0")), 0u);
    ASSERT_EQ(runner.LastFailures().size(), 1u);
    const sim::ScriptFailure& failure = runner.LastFailures()[0];
    EXPECT_EQ(failure.line, 4);
    EXPECT_EQ(failure.timeMs, 48u);
    EXPECT_EQ(failure.addr, *sim::ParseAddr("Y000.0"));
    EXPECT_EQ(failure.expected, 1u);
    EXPECT_EQ(failure.actual, 0u);
    EXPECT_FALSE(runner.AtEnd());
    EXPECT_EQ(runner.Finish(), "") << "no summary before the end";

    // Going on runs to the end; what was never reached fails in the summary, once.
    EXPECT_EQ(runner.RunToFailure(), "56ms k=7  Y000.0 0->1\n");
    EXPECT_TRUE(runner.AtEnd());
    EXPECT_TRUE(runner.LastFailures().empty());
    EXPECT_EQ(runner.Finish(),
              "FAIL line 5: at 600ms Y000.0 expected 0, not reached (last tick 64ms)\n"
              "0 passed, 2 failed\n");
    ASSERT_EQ(runner.LastFailures().size(), 1u);
    // An expectation that was never reached has no actual value.
    EXPECT_FALSE(runner.LastFailures()[0].actual);
    EXPECT_EQ(runner.Finish(), "");
    EXPECT_EQ(runner.Step(), "");
    // Neither Finish nor Step after the end runs another tick, so the count stays at 9: ticks 0 to
    // 8.
    EXPECT_EQ(ticks, 9);
}

TEST_F(ScriptRunner, ATickThatBreaksSeveralExpectationsNamesEachInLineOrder) {
    Load(SelfHold);
    sim::ScriptRunner runner(*machine,
                             ParsedScript("at 0ms set X000.0=1\n"
                                          "at 0ms expect Y000.0=0\n"
                                          "at 0ms expect X000.0=0\n"
                                          "at 8ms expect Y000.0=1\n"),
                             {sim::TraceMode::None, {}, false});
    EXPECT_EQ(runner.RunToFailure(), "FAIL line 2: at 0ms Y000.0 expected 0 got 1\n"
                                     "FAIL line 3: at 0ms X000.0 expected 0 got 1\n");
    ASSERT_EQ(runner.LastFailures().size(), 2u);
    EXPECT_EQ(runner.LastFailures()[1].addr, *sim::ParseAddr("X000.0"));
    EXPECT_EQ(runner.RunToFailure(), "");
    EXPECT_EQ(runner.Finish(), "1 passed, 2 failed\n");
}

// A fault in tick 2, at 16 ms, ends the run after the trace lines of the earlier ticks, with no
// summary. A fault in tick 0 leaves the runner at its end with nothing to print, even from Finish.
TEST_F(ScriptRunner, AFaultEndsTheRunAfterTheLinesOfTheTicksBeforeIt) {
    Load(InLevel2({"X000.0 ... (Y000.0)", "X000.1 [MOVW D020 Y047] ... (R054.0)", ""}));
    const sim::RunResult result =
        Run("at 8ms set X000.0=1\nat 16ms set X000.1=1\nat 40ms expect Y000.0=1\n");
    ASSERT_TRUE(result.fault);
    EXPECT_EQ(result.fault->tick, 2u);
    EXPECT_EQ(output, "8ms k=1  Y000.0 0->1\n") << "each tick's lines once, no summary";

    Load(InLevel2({"X000.0 ... (Y000.0)", "X000.1 [MOVW D020 Y047] ... (R054.0)", ""}));
    sim::ScriptRunner runner(*machine,
                             ParsedScript("at 0ms set X000.1=1\nat 8ms expect Y000.0=1\n"), {});
    EXPECT_EQ(runner.RunToFailure(), "");
    EXPECT_TRUE(runner.AtEnd());
    ASSERT_TRUE(runner.Result().fault);
    EXPECT_EQ(runner.Finish(), "");
}

} // namespace
} // namespace velmora::testing
