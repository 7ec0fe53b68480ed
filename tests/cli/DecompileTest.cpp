// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs `velmora-cli decompile` on code files and instruction lists that `convert` wrote.
#include "cli/CliFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::testing {
namespace {

// The ladder every test starts from; it mixes contacts, coils and a TMR box, so the round trips
// carry more than plain contacts.
const std::vector<std::string> Spindle = WithEnds({
    "X000.0+ /X000.1 ... (Y000.0)",
    "Y000.0 . . . . . . .",
    "X000.2 [TMR 0003] # ... (R100.0)",
    ". # # . . . . .",
});

class Decompile : public Cli {
protected:
    void SetUp() override {
        Cli::SetUp();
        Write("in.plf", Spindle);
        ASSERT_EQ(Run({"convert", "in.plf", "--bin", "in.dat", "--il", "in.txt"}).status, 0);
    }
};

TEST_F(Decompile, CodeFilesAndInstructionListsComeBackAsLaddersThatConvertAlike) {
    struct Case {
        std::vector<std::string> arguments;
    };
    // The first two cases leave the tool to tell the kind of input by itself; the third names it
    // as an instruction list with --il.
    const std::vector<Case> cases = {
        {{"decompile", "in.dat", "out.plf"}},
        {{"decompile", "in.txt", "out.plf"}},
        {{"decompile", "--il", "in.txt", "out.plf"}},
    };
    // The rebuilt ladder is never compared with in.plf. It passes when converting it again gives
    // the same code file and instruction list, byte for byte.
    for (const Case& c : cases) {
        const Result made = Run(c.arguments);
        ASSERT_EQ(made.status, 0) << made.err;
        EXPECT_EQ(made.err, "");
        ASSERT_EQ(Run({"convert", "out.plf", "--bin", "out.dat", "--il", "out.txt"}).status, 0);
        EXPECT_EQ(ReadFile(Path("out.dat")), ReadFile(Path("in.dat")));
        EXPECT_EQ(ReadFile(Path("out.txt")), ReadFile(Path("in.txt")));
    }
    // A list as `list` prints it, and a code file under another name.
    const Result listed = Run({"list", "in.plf"});
    WriteFile(Path("listing"), listed.out);
    EXPECT_EQ(Run({"decompile", "--il", "listing", "list.plf"}).status, 0);
    std::filesystem::copy_file(Path("in.dat"), Path("code.bin"));
    // --code sets how code.bin is read, whatever its name.
    EXPECT_EQ(Run({"decompile", "--code", "code.bin", "code.plf"}).status, 0);
    // Both inputs hold the same program, so the two ladders must agree from byte 100 on.
    EXPECT_EQ(ReadFile(Path("list.plf")).substr(100), ReadFile(Path("code.plf")).substr(100));
}

// Whatever is refused (the input, the output name or the arguments), no output file may be left
// behind.
TEST_F(Decompile, RefusalsWriteNothing) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // An instruction list that converts but uses RD.STK on its second line, which the tool cannot
    // draw as a ladder.
    WriteFile(Path("stk.txt"), "RD X000.0\r\nRD.STK X000.1\r\nAND.STK\r\nWRT Y000.0\r\n");
    // The first 20 bytes of a good code file: the records stop before the terminator, and the
    // error reports step 0002.
    WriteFile(Path("cut.dat"), ReadFile(Path("in.dat")).substr(0, 20));
    const std::vector<Case> cases = {
        {{"decompile", "stk.txt", "out.plf"},
         1,
         "velmora-cli: stk.txt: line 2: RD.STK has no place in a ladder\n"},
        {{"decompile", "cut.dat", "out.plf"},
         1,
         "velmora-cli: cut.dat: step 0002: the records end without the terminator (opcode 0xFE)\n"},
        {{"decompile", "--code", "in.txt", "out.plf"},
         1,
         "velmora-cli: in.txt: step 0021: the records end without the terminator (opcode 0xFE)\n"},
        {{"decompile", "in.dat", "OUT.CON"},
         2,
         "velmora-cli: cannot write 'OUT.CON': a ladder file whose name ends in CON is only read, "
         "in the controller's own layout; choose another name\n"},
        {{"decompile", "missing.dat", "out.plf"}, 2, ""},
        {{"decompile", "--code", "--il", "in.dat", "out.plf"}, 2, ""},
        {{"decompile", "in.dat"}, 2, ""},
    };
    for (const Case& c : cases) {
        const Result r = Run(c.arguments);
        // The second argument is printed so that a failure shows which case it came from.
        EXPECT_EQ(r.status, c.status) << c.arguments[1] << r.err;
        // An empty expected message means only the status is checked.
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, c.err);
        }
        // Both files are checked after every case, so a file left by an earlier case also fails
        // the test.
        EXPECT_FALSE(std::filesystem::exists(Path("out.plf")));
        EXPECT_FALSE(std::filesystem::exists(Path("OUT.CON")));
    }
}

} // namespace
} // namespace velmora::testing
