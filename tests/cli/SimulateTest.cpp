// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs `velmora-cli simulate` on the example ladders and scripts of tests/data/sim and on small
// ladders of its own, and checks what it prints and the status it exits with.
#include "cli/CliFixture.h"
#include "sim/examples/Examples.h"
#include "tools/LargeLadder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace velmora::testing {
namespace {

// The example .plf and .sim pairs live in the sim folder under the test data root that the build
// defines.
const fs::path DataFolder = fs::path(VELMORA_TEST_DATA) / "sim";

// Returns the last line of text without its newline. One trailing '\n' is dropped first, so
// "a\nb\n" gives "b". Text with no newline comes back whole, and empty text gives "". The tests
// use it to pick out the summary line that simulate prints last.
std::string LastLine(const std::string& text) {
    const std::string_view body =
        std::string_view(text).substr(0, text.ends_with('\n') ? text.size() - 1 : text.size());
    const std::size_t newline = body.rfind('\n');
    return std::string(newline == std::string_view::npos ? body : body.substr(newline + 1));
}

// The self-holding coil of the first example, as a ladder file in the test's folder.
class Simulate : public Cli {
protected:
    void SetUp() override {
        Cli::SetUp();
        ladder = Write("hold.plf", InLevel2({"X000.0+ /X000.1 ... (Y000.0)", "Y000.0"}));
    }

    // Writes the text to a file in the test's folder and returns its path, so a call can sit
    // inside an argument list.
    fs::path Script(const char* name, std::string_view text) {
        WriteFile(Path(name), text);
        return Path(name);
    }

    fs::path ladder;
};

constexpr std::string_view Hold = "at 0ms set X000.0=1\n"
                                  "at 16ms set X000.0=0\n"
                                  "at 48ms set X000.1=1\n"
                                  "during 0ms..40ms expect Y000.0=1\n"
                                  "at 48ms expect Y000.0=0\n";

// The ladder files beside the scripts are the example pictures as the project's writer saves
// them. VELMORA_EXAMPLE_OUT=ROOT writes them under ROOT/tests/data/sim instead.
TEST_F(Simulate, ExampleLadderFilesHoldTheirPictures) {
    // When the variable is set, the loop rewrites the data files and checks nothing. When it is
    // unset, each file is compared with a freshly written picture.
    const char* out = std::getenv("VELMORA_EXAMPLE_OUT");
    for (const SimExample& example : SimExamples()) {
        SCOPED_TRACE(example.name);
        const std::string bytes = LadderBytes(*Ladder(example.rows));
        const std::string file = std::string(example.name) + ".plf";
        if (out) {
            // The path is built from the variable's value, so it must name the project root for
            // the files to land beside the scripts.
            WriteFile(fs::path(out) / "tests" / "data" / "sim" / file, bytes);
        } else {
            // The header carries the date the file was written.
            EXPECT_EQ(ReadFile(DataFolder / file).substr(LadderFileLayout::HeaderSize),
                      bytes.substr(LadderFileLayout::HeaderSize));
        }
    }
}

// Every example must exit 0 with nothing on stderr and end with "N passed, 0 failed". Any N is
// accepted, because each script has its own number of expectations.
TEST_F(Simulate, EveryExampleRunsThroughTheToolAndPasses) {
    for (const SimExample& example : SimExamples()) {
        SCOPED_TRACE(example.name);
        const std::string name = example.name;
        const Result r =
            Run({"simulate", DataFolder / (name + ".plf"), DataFolder / (name + ".sim")});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(LastLine(r.out).ends_with(" passed, 0 failed")) << r.out;
    }
}

TEST_F(Simulate, TheExampleOfTheReadmePasses) {
    // The examples folder sits two folders above the test data root.
    const fs::path examples = fs::path(VELMORA_TEST_DATA).parent_path().parent_path() / "examples";
    const Result r = Run({"simulate", examples / "spindle.plf", examples / "spindle.sim", "--watch",
                          "R010.0,R010.1"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    // Each expect line counts once in the summary, so the README script's 12 expectations must all
    // pass.
    EXPECT_EQ(LastLine(r.out), "12 passed, 0 failed");
}

TEST_F(Simulate, AWrongExpectationFailsTheRunAndNamesItsLine) {
    const Result passing = Run({"simulate", ladder, Script("hold.sim", Hold)});
    EXPECT_EQ(passing.status, 0) << passing.err;
    // The default trace prints only changes. k counts ticks of 8 ms, so the drop at 48 ms is tick
    // 48/8 = 6.
    EXPECT_EQ(passing.out, "0ms k=0  Y000.0 0->1\n48ms k=6  Y000.0 1->0\n2 passed, 0 failed\n");

    std::string wrong(Hold);
    wrong += "at 24ms expect Y000.0=0\n";
    // --trace=none removes the change lines, which leaves only the failure and the summary on
    // stdout.
    const Result failing = Run({"simulate", ladder, Script("wrong.sim", wrong), "--trace=none"});
    EXPECT_EQ(failing.status, 1);
    EXPECT_EQ(failing.out, "FAIL line 6: at 24ms Y000.0 expected 0 got 1\n2 passed, 1 failed\n");
    EXPECT_EQ(failing.err, "");
}

TEST_F(Simulate, TracesEveryTickOrNothingAndWatchesMore) {
    // end 16ms runs the script to 16 ms with nothing expected, hence "0 passed, 0 failed".
    const fs::path script = Script("short.sim", "at 0ms set X000.0=1\nend 16ms\n");
    // --watch may be given as a separate argument or with '=', and the lists add up. X0.0 is
    // printed in its full form X000.0. The ticks at 0, 8 and 16 ms give three lines.
    const Result ticks = Run({"simulate", ladder, script, "--trace", "ticks", "--watch",
                              "X0.0,X000.1", "--watch=Y000.0"});
    EXPECT_EQ(ticks.status, 0) << ticks.err;
    EXPECT_EQ(ticks.out, "0ms k=0  X000.0=1 X000.1=0 Y000.0=1\n"
                         "8ms k=1  X000.0=1 X000.1=0 Y000.0=1\n"
                         "16ms k=2  X000.0=1 X000.1=0 Y000.0=1\n"
                         "0 passed, 0 failed\n");
    // With no trace, the watched addresses print nothing, and only the summary is left.
    EXPECT_EQ(Run({"simulate", ladder, script, "--trace", "none", "--watch", "Y000.0"}).out,
              "0 passed, 0 failed\n");
}

// Argument errors exit 2 with nothing on stdout, and every message is followed by the same hint
// line.
TEST_F(Simulate, RefusesBadArgumentsWithStatusTwo) {
    const fs::path script = Script("hold.sim", Hold);
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"simulate", ladder}, "velmora-cli simulate: missing SCRIPT\n"},
        {{"simulate", ladder, script, "--trace", "all"},
         "velmora-cli simulate: option '--trace' takes changes, ticks or none\n"},
        {{"simulate", ladder, script, "--watch", "X000.0,Q1"},
         "velmora-cli simulate: 'Q1' is not an address to watch\n"},
        {{"simulate", ladder, script, "--level2-steps", "-1"},
         "velmora-cli simulate: option '--level2-steps' takes a whole number\n"},
        {{"simulate", ladder, script, "--vcd", script},
         "velmora-cli simulate: '" + script.string() + "' is one of the files read\n"},
        {{"simulate", ladder, script, "--speed", "10"},
         "velmora-cli simulate: unknown option '--speed'\n"},
    };
    // Each message is checked in full, including the hint, so a change to any wording fails the
    // matching case.
    for (const auto& [arguments, error] : cases) {
        const Result r = Run(arguments);
        EXPECT_EQ(r.status, 2) << error;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, error + "Try 'velmora-cli simulate --help'.\n");
    }
}

// Unlike argument errors, these exit 2 without the hint line. Script and parameter errors name the
// file and line; the rest are prefixed with velmora-cli.
TEST_F(Simulate, FilesThatCannotBeReadOrRunAreNamedWithStatusTwo) {
    const fs::path script = Script("hold.sim", Hold);
    Script("bad.sim", "at 0ms set X000.0=1\n\nat 8ms set X000.0=2\n");
    Script("bad.txt", "T005=50\nR100=1\n");
    // One byte more than the 1048576-byte limit on a script.
    WriteFile(Path("big.sim"), std::string((1 << 20) + 1, '#'));
    // The named pipe exists but is not a regular file, and it is refused before anything reads it.
    ASSERT_EQ(::mkfifo(Path("fifo.sim").c_str(), 0600), 0);
    // The converter's message for this ladder is passed through as it is, with no velmora-cli
    // prefix.
    Write("open.plf", InLevel2({"X000.0 X000.1"}));
    // This ladder is caught only when it is about to run ("cannot run"), with the step and row of
    // the RD.
    Write("gap.plf", InLevel2({"C200.0 ... (Y000.0)"}));
    WriteFile(Path("short.dat"), std::string("\x11\x00\x00\x00", 4));
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"simulate", ladder, "bad.sim"}, "bad.sim:3: value '2' does not fit X000.0 (0 to 1)\n"},
        {{"simulate", ladder, script, "--params", "bad.txt"},
         "bad.txt:2: R100 is not a parameter (D, T, C or K)\n"},
        {{"simulate", ladder, "missing.sim"},
         "velmora-cli: cannot read 'missing.sim': No such file or directory\n"},
        {{"simulate", ladder, "big.sim"},
         "velmora-cli: cannot read 'big.sim': larger than a script can be (1048576 bytes)\n"},
        {{"simulate", ladder, "fifo.sim"},
         "velmora-cli: cannot read 'fifo.sim': not a regular file\n"},
        {{"simulate", "open.plf", script}, "梯图第0002行  错误代号 1009 网络水平线未连上\n"},
        {{"simulate", "gap.plf", script},
         "velmora-cli: cannot run 'gap.plf': step 0002, row 2: RD names the address word 0x8990, "
         "outside the memory map\n"},
        {{"simulate", "short.dat", script},
         "velmora-cli: cannot read 'short.dat': step 0000: the records end without the "
         "terminator (opcode 0xFE)\n"},
        {{"simulate", ladder, script, "--vcd", "no/such/folder/w.vcd"},
         "velmora-cli: cannot write 'no/such/folder/w.vcd': No such file or directory\n"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.arguments);
        EXPECT_EQ(r.status, 2) << c.error;
        EXPECT_EQ(r.err, c.error);
    }
}

// MOVW writes 2 bytes at Y047, past the end of the Y area. X000.1 turns on at 16 ms, so the fault
// comes at tick k=2. The run stops with status 3: the expectation at 40 ms is never checked, and
// no summary is printed.
TEST_F(Simulate, AFaultStopsTheRunWithStatusThree) {
    Write("overrun.plf",
          InLevel2({"X000.0 ... (Y000.0)", "X000.1 [MOVW D020 Y047] ... (R054.0)", ""}));
    const Result r = Run({"simulate", "overrun.plf",
                          Script("fault.sim", "at 0ms set X000.0=1\nat 16ms set X000.1=1\n"
                                              "at 40ms expect Y000.0=1\n")});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "0ms k=0  Y000.0 0->1\n") << "the ticks before the fault, no summary";
    EXPECT_EQ(r.err, "velmora-cli: run-time fault at 16ms k=2, step 0006, row 3: area overrun: "
                     "MOVW: 2 bytes at Y047 leave their area\n");
}

// A .dat file is read as code because of its name, and --code makes a .bin file read the same way.
// Without --code, the .bin file is read as a ladder and refused with status 2.
TEST_F(Simulate, RunsACodeFileAsItRunsTheLadder) {
    const fs::path script = Script("hold.sim", Hold);
    ASSERT_EQ(Run({"convert", ladder, "--bin", Path("hold.dat")}).status, 0);
    fs::copy_file(Path("hold.dat"), Path("hold.bin"));
    const Result fromLadder = Run({"simulate", ladder, script});
    const Result fromCode = Run({"simulate", Path("hold.dat"), script});
    const Result named = Run({"simulate", "--code", Path("hold.bin"), script});
    EXPECT_EQ(fromCode.status, 0) << fromCode.err;
    EXPECT_EQ(fromCode.out, fromLadder.out);
    EXPECT_EQ(named.out, fromLadder.out);
    EXPECT_EQ(Run({"simulate", Path("hold.bin"), script}).status, 2) << "read as a ladder";
}

TEST_F(Simulate, ParametersAndTheSliceComeFromTheCommandLine) {
    // Two networks a slice make a scan of three ticks, the timer's network running in the last:
    // at 16 ms (started), 40 ms (24 ms on), ...
    std::vector<std::string> rows;
    // Four networks that only fill the slice, ahead of the timer's network.
    for (int i = 0; i < 4; ++i) {
        rows.push_back("X001.0 ... (R001." + std::to_string(i) + ")");
    }
    rows.push_back("X000.0 [TMR 0005] ... (R010.0)");
    rows.emplace_back("");
    Write("timer.plf", InLevel2(rows));
    // The preset file sets T005 to 16 ms, and its first line shows that '#' lines are skipped.
    WriteFile(Path("presets.txt"), "# presets\nT005=16\n");
    const fs::path script =
        Script("timer.sim", "option level2-steps 6\nat 0ms set X000.0=1\n"
                            "at 24ms expect R010.0=0\nat 40ms expect R010.0=1\n");
    const Result sliced = Run({"simulate", "timer.plf", script, "--params", "presets.txt"});
    EXPECT_EQ(sliced.status, 0) << sliced.out;
    const Result noPreset = Run({"simulate", "timer.plf", script, "--trace=none"});
    EXPECT_EQ(noPreset.out, "FAIL line 3: at 24ms R010.0 expected 0 got 1\n1 passed, 1 failed\n");
    // --level2-steps 0 on the command line overrides the script's option 6. The timer then runs
    // every tick from 0 ms, so it reaches its 16 ms before the check at 24 ms.
    const Result whole = Run({"simulate", "timer.plf", script, "--params", "presets.txt",
                              "--level2-steps", "0", "--trace=none"});
    EXPECT_EQ(whole.out, "FAIL line 3: at 24ms R010.0 expected 0 got 1\n1 passed, 1 failed\n")
        << "the timer runs every tick";
}

TEST_F(Simulate, WritesTheSameWaveformAndTraceOnEveryRun) {
    WriteFile(Path("large.plf"), LadderBytes(*GenerateLargeLadder()));
    std::string script;
    // Every 8 ms up to 392 ms, one of 64 inputs gets a byte value. For example, t=16 gives "at
    // 16ms set X2=112", since 16/8 % 64 = 2 and 16*7 % 256 = 112.
    for (int t = 0; t < 400; t += 8) {
        script += "at " + std::to_string(t) + "ms set X" + std::to_string(t / 8 % 64) + "=" +
                  std::to_string(t * 7 % 256) + "\n";
    }
    Script("large.sim", script + "end 2s\n");
    const std::vector<std::string> arguments = {"simulate",
                                                "large.plf",
                                                "large.sim",
                                                "--trace",
                                                "ticks",
                                                "--watch",
                                                "Y000,Y001,R300:w,D000,DC000,DT000,K006",
                                                "--vcd",
                                                "large.vcd"};
    const Result first = Run(arguments);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string waveform = ReadFile(Path("large.vcd"));
    // A second run with the same arguments must repeat the trace and the VCD byte for byte.
    const Result second = Run(arguments);
    EXPECT_EQ(second.out, first.out);
    EXPECT_EQ(ReadFile(Path("large.vcd")), waveform);
    // The VCD must start with its timescale and scope lines, and R300:w is declared 16 bits wide.
    EXPECT_EQ(waveform.rfind("$timescale 1ms $end\n$scope module velmora $end\n", 0), 0u);
    EXPECT_NE(waveform.find("$var wire 16 # R300:w $end\n"), std::string::npos);
}

// Help for simulate exits 0 and lists the fault status 3, and the top-level help names the
// command.
TEST_F(Simulate, HelpNamesTheScriptAndTheExitStatuses) {
    const Result r = Run({"simulate", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Usage: velmora-cli simulate LADDER SCRIPT", 0), 0u);
    EXPECT_NE(r.out.find("3 a run-time fault"), std::string::npos);
    EXPECT_NE(Run({"--help"}).out.find("\n  simulate LADDER SCRIPT"), std::string::npos);
}

} // namespace
} // namespace velmora::testing
