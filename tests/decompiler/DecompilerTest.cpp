// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Code and instruction lists into ladders: the layout the editor would draw, the inputs it
// reads, and a refusal for every reason, each with a small hand-made input.

#include "decompiler/Decompiler.h"
#include "compiler/LadderCompiler.h"
#include "compiler/Opcodes.h"
#include "model/ElementCatalogue.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

// A box's or a data table's cell: a table value as it is, the box's name cell with its
// parameters as [NAME PARAMETERS...], any other cell of the box "#".
std::string BoxToken(const LadderRow& row, int column) {
    // A CODT cell belongs to a data table, so its value is printed without brackets.
    const LadderCell& cell = row[column];
    if (KindOf(cell.code) == Kind::CODT) {
        return std::string(cell.OperandText());
    }
    // Only the cell at offset zero in both directions is the name cell; every other cell of the
    // box, parameter cells included, prints as "#".
    if (ColumnOffsetOf(cell.code) != 0 || RowOffsetOf(cell.code) != 0) {
        return "#";
    }
    std::string token = "[";
    token += cell.OperandText();
    int width = 0;
    int height = 0;
    // The box width tells how many cells to the right on the same row hold parameters. A width-5
    // ADD gives [ADD 0002 D000 D002 R300], and its four other cells still print "#" in their own
    // columns.
    GetBoxSize(cell.code, width, height);
    for (int j = 1; j < width; ++j) {
        token += ' ';
        token += row[column + j].OperandText();
    }
    token += ']';
    return token;
}

// The ladder as rows of tokens in the notation of the ladder pictures (contacts, "/" for
// normally closed, "--", ".", "(coil)", "+" for a link, "#" for a box cell other than its name
// cell, the box's name cell as [NAME PARAMETERS...]).
std::vector<std::string> Picture(const LadderProgram& program) {
    // Every row gives ColumnsPerRow tokens joined by single spaces. PictureToken handles ordinary
    // cells and returns an empty token for box and table cells, which then go to BoxToken. A "+"
    // is appended to any cell carrying a vertical link to the row below.
    std::vector<std::string> rows;
    for (int r = 0; r < program.rowCount; ++r) {
        std::string row;
        for (int c = 0; c < ColumnsPerRow; ++c) {
            const LadderCell& cell = program.Row(r)[c];
            std::string token = testing::PictureToken(cell);
            if (token.empty()) {
                token = BoxToken(program.Row(r), c);
            }
            if (cell.verticalLine) {
                token += "+";
            }
            if (c > 0) {
                row += ' ';
            }
            row += token;
        }
        rows.push_back(row);
    }
    return rows;
}

// Each call uses its own compiler. A refusal is reported as a test failure with its description,
// and a default ladder comes back, so callers stop on ASSERT_TRUE(ladder.program).
DecompiledLadder FromList(std::string_view list) {
    LadderCompiler compiler;
    auto result = Decompile(list, DecompileInput::InstructionList, compiler);
    if (auto* refusal = std::get_if<DecompileRefusal>(&result)) {
        ADD_FAILURE() << "refused: " << refusal->Describe();
        return {};
    }
    return std::move(std::get<DecompiledLadder>(result));
}

// Appended to every layout case so that each list ends with both end markers.
constexpr std::string_view Ends = "END1\nEND2\n";
const std::string End1Row = "-- -- -- -- [END1]+ -- -- --";

TEST(DecompileLayout, NetworksAreDrawnAsTheEditorDrawsThem) {
    struct Case {
        const char* name;
        std::string list;
        std::vector<std::string> rows; // before the END1 and END2 rows
    };
    const std::vector<Case> cases = {
        {"series",
         "RD X000.0\nAND.NOT X000.1\nWRT Y000.0\n",
         {"X000.0 /X000.1 -- -- -- -- -- (Y000.0)"}},
        {"or of contacts",
         "RD X000.0\nOR X000.1\nWRT Y000.0\n",
         {"X000.0+ -- -- -- -- -- -- (Y000.0)", "X000.1 . . . . . . ."}},
        {"parallel group after a contact",
         "RD X000.0\nRD X000.1\nOR X000.2\nAND.STK\nWRT Y000.0\n",
         {"X000.0+ X000.1+ -- -- -- -- -- (Y000.0)", ". X000.2 . . . . . ."}},
        {"or of series",
         "RD X000.0\nAND X000.1\nRD X000.2\nAND X000.3\nOR.STK\nWRT Y000.0\n",
         {"X000.0 X000.1+ -- -- -- -- -- (Y000.0)", "X000.2 X000.3 . . . . . ."}},
        {"coils hang below each other",
         "RD X000.0\nWRT Y000.0\nWRT.NOT Y000.1\n",
         {"X000.0 -- -- -- -- -- --+ (Y000.0)", ". . . . . . . (/Y000.1)"}},
        {"box after its conditions with its coil",
         "RD X000.0\nAND X000.1\nTMR 0005\nWRT R100.0\n",
         {"X000.0 X000.1 [TMR 0005] # -- -- -- (R100.0)", ". . # # . . . ."}},
        {"box of several condition rows",
         "RD X000.0\nRD X000.1\nAND X000.2\nADD 0002 D000 D002 R300\nWRT R100.0\n",
         {"X000.0 -- [ADD 0002 D000 D002 R300] # # # # (R100.0)", "X000.1 X000.2 # # # # # ."}},
    };
    for (const Case& c : cases) {
        const DecompiledLadder ladder = FromList(c.list + std::string(Ends));
        ASSERT_TRUE(ladder.program) << c.name;
        std::vector<std::string> rows = c.rows;
        rows.push_back("-- -- -- -- [END1] -- -- --");
        rows.push_back("-- -- -- -- [END2] -- -- --");
        rows.push_back(". . . . . . . .");
        EXPECT_EQ(Picture(*ladder.program), rows) << c.name;
    }
}

// END1, CALLU, END2, SP and SPE are each drawn at column 4 with lines on both sides. The two-word
// CODT lines fill one table row of eight values under the box's two rows, and the coil follows the
// box.
TEST(DecompileLayout, MarkersStandInTheMiddleColumnAndTablesUnderTheirBox) {
    const DecompiledLadder ladder = FromList("RD X000.0\n"
                                             "RD X000.1\n"
                                             "COD 0001 0003 D010 R300\n"
                                             "WRT R100.0\n"
                                             "CODT 00001 00002 00003 00000\n"
                                             "CODT 00000 00000 00000 00000\n"
                                             "END1\n"
                                             "CALLU 0002\n"
                                             "END2\n"
                                             "SP 0002\n"
                                             "SPE\n");
    ASSERT_TRUE(ladder.program);
    const std::vector<std::string> rows = {
        "X000.0 [COD 0001 0003 D010 R300] # # # # -- (R100.0)",
        "X000.1 # # # # # . .",
        "00001 00002 00003 00000 00000 00000 00000 00000",
        "-- -- -- -- [END1] -- -- --",
        "-- -- -- -- [CALLU 0002] # -- --",
        "-- -- -- -- [END2] -- -- --",
        "-- -- -- -- [SP 0002] # -- --",
        "-- -- -- -- [SPE] -- -- --",
        ". . . . . . . .",
    };
    EXPECT_EQ(Picture(*ladder.program), rows);
    // Row 2 is the table row, and each of its cells records how many table rows the table has.
    EXPECT_EQ(ladder.program->Row(2)[0].tableRows, 1);
}

// The same network is written three ways: padded mnemonics, CR LF lines with trailing blanks, and
// lower case with no final newline. All three must give identical pictures.
TEST(DecompileInput, ListingsAndInstructionListFilesGiveTheSameLadder) {
    // As the list command prints it, and as the instruction-list file carries it: CR LF, the
    // mnemonic padded, the blanks that padded the row numbers left at the line ends.
    const DecompiledLadder listed = FromList("RD        X000.0\nOR        X000.1\n"
                                             "WRT       Y000.0\nEND1\nEND2\n");
    const DecompiledLadder filed =
        FromList("RD        X000.0    \r\nOR        X000.1    \r\nWRT       Y000.0    \r\n"
                 "END1    \r\nEND2    \r\n");
    const DecompiledLadder lower = FromList("rd x000.0\nor  x000.1\nwrt y000.0\nend1\nend2");
    ASSERT_TRUE(listed.program && filed.program && lower.program);
    EXPECT_EQ(Picture(*listed.program), Picture(*filed.program));
    EXPECT_EQ(Picture(*listed.program), Picture(*lower.program));
}

// A fixed time is passed as the fourth argument. The date is checked only for its length, so the
// test does not depend on the time zone used to format it.
TEST(DecompileInput, TheLadderCarriesDefaultInformation) {
    LadderCompiler compiler;
    auto result =
        Decompile("END1\nEND2\n", DecompileInput::InstructionList, compiler, std::time_t{0});
    ASSERT_TRUE(std::holds_alternative<DecompiledLadder>(result));
    const LadderInfo& info = std::get<DecompiledLadder>(result).info;
    EXPECT_EQ(std::string(info.modifier.data()), "velmora");
    EXPECT_EQ(std::string(info.date.data()).size(), 16u); // %Y-%m-%d %H:%M
    EXPECT_EQ(info.version[0], '\0');
    EXPECT_EQ(info.machine[0], '\0');
}

// A code file from records given as (opcode, format, operand, letter, mask); the steps and the
// terminator are filled in.
std::string Code(const std::vector<std::array<int, 5>>& records, int dataWords = 0) {
    // Each record takes 8 bytes: opcode, format, step low and high bytes, operand low and high
    // bytes, letter, and mask.
    std::string bytes;
    int step = 0;
    const auto put = [&](int opcode, int format, int s, int operand, int letter, int mask) {
        for (const int b :
             {opcode, format, s & 0xFF, s >> 8, operand & 0xFF, operand >> 8, letter, mask}) {
            bytes.push_back(static_cast<char>(b));
        }
    };
    // Steps are numbered from 0 in the order the records are given, so a refusal at "step 0001"
    // points at the second record.
    for (const auto& r : records) {
        put(r[0], r[1], step++, r[2], r[3], r[4]);
    }
    // The terminator repeats its opcode in the format byte and puts the data word count where the
    // step goes. Then 2 zero bytes follow per data word; Code({{End1...}}, 2) makes 8 + 8 + 4 = 20
    // bytes.
    put(op::Terminator, op::Terminator, dataWords, 0, 0, 0);
    bytes.append(static_cast<std::size_t>(2 * dataWords), '\0');
    return bytes;
}

constexpr int X0 = 0x8090; // X000
constexpr int Y0 = 0x80D0; // Y000

// Every case must be refused, and Describe() must match exactly. List input names its place by
// line and code input names it by step.
TEST(DecompileRefusals, EachReasonNamesItsPlace) {
    struct Case {
        const char* name;
        DecompileInput input;
        std::string bytes;
        std::string described; // DecompileRefusal::Describe()
    };
    const std::vector<Case> cases = {
        {"RD.STK has no place", DecompileInput::InstructionList,
         "RD X000.0\nRD.STK X000.1\nAND.STK\nWRT Y000.0\nEND1\nEND2\n",
         "line 2: RD.STK has no place in a ladder"},
        {"RD.NOT.STK from code", DecompileInput::Code,
         Code({{op::Rd, 2, X0, 'X', 1},
               {op::RdNotStk, 2, X0, 'X', 2},
               {op::AndStk, 0, 0, 0, 0},
               {op::Wrt, 2, Y0, 'Y', 1},
               {op::End1, 0, 0, 0, 0},
               {op::End2, 0, 0, 0, 0}}),
         "step 0001: RD.NOT.STK has no place in a ladder"},
        {"wider than seven contacts", DecompileInput::InstructionList,
         "RD X000.0\nAND X000.1\nAND X000.2\nAND X000.3\nAND X000.4\nAND X000.5\nAND X000.6\n"
         "AND X000.7\nWRT Y000.0\nEND1\nEND2\n",
         "line 1: a network wider than seven contacts"},
        {"box without room after its conditions", DecompileInput::InstructionList,
         "RD X000.0\nAND X000.1\nAND X000.2\nDEC 0001 D000 0010 R300\nEND1\nEND2\n",
         "line 1: a network wider than seven contacts"},
        {"stack read empty", DecompileInput::InstructionList,
         "AND X000.0\nWRT Y000.0\nEND1\nEND2\n",
         "line 1: the logic stack does not balance: AND finds too few values on it"},
        {"stack left full", DecompileInput::InstructionList,
         "RD X000.0\nRD X000.1\nWRT Y000.0\nEND1\nEND2\n",
         "line 1: the logic stack does not balance: 2 values before the coil, which takes one"},
        {"box short of conditions", DecompileInput::InstructionList,
         "RD X000.0\nCTR 0001\nWRT R100.0\nEND1\nEND2\n",
         "line 1: the logic stack does not balance: 1 values before CTR, which takes 4"},
        {"no layout for a parallel condition row", DecompileInput::InstructionList,
         "RD X000.0\nOR X000.1\nRD X000.2\nADD 0002 D000 D002 R300\nWRT R100.0\nEND1\nEND2\n",
         "line 1: no layout found"},
        {"no layout for a branch that is itself parallel", DecompileInput::Code,
         Code({{op::Rd, 2, X0, 'X', 1},
               {op::Rd, 2, X0, 'X', 2},
               {op::Or, 2, X0, 'X', 4},
               {op::OrStk, 0, 0, 0, 0},
               {op::Wrt, 2, Y0, 'Y', 1},
               {op::End1, 0, 0, 0, 0},
               {op::NetworkEnd, 0, 0, 0, 0},
               {op::End2, 0, 0, 0, 0},
               {op::NetworkEnd, 0, 0, 0, 0}}),
         "step 0000: no layout found"},
        {"logic without an output", DecompileInput::Code,
         Code({{op::End1, 0, 0, 0, 0},
               {op::NetworkEnd, 0, 0, 0, 0},
               {op::End2, 0, 0, 0, 0},
               {op::NetworkEnd, 0, 0, 0, 0},
               {op::Rd, 2, X0, 'X', 1}}),
         "step 0004: logic that drives no coil or box"},
        {"box that takes no conditions", DecompileInput::InstructionList, "RD X000.0\nEND1\nEND2\n",
         "line 1: the logic stack does not balance: 1 values before END1, which takes 0"},
        {"coil without a condition", DecompileInput::InstructionList,
         "SET R100.0\nWRT Y000.0\nEND1\nEND2\n", "line 2: a coil without a condition"},
        {"box output without a coil", DecompileInput::InstructionList,
         "RD X000.0\nTMR 0001\nEND1\nEND2\n", "line 1: TMR drives no coil"},
        {"table without its box", DecompileInput::InstructionList, "CODT 00001 00002\nEND1\nEND2\n",
         "line 1: a CODT line without its COD box"},
        {"unknown mnemonic", DecompileInput::InstructionList, "END1\nEND3\n",
         "line 2: 'END3' is not an instruction"},
        {"list that does not assemble", DecompileInput::InstructionList, "COME\nEND1\nEND2\n",
         "the instruction list does not assemble (error 1003)"},
        {"ladder that does not convert", DecompileInput::InstructionList,
         "RD X000.0\nWRT X000.1\nEND1\nEND2\n",
         "no layout found: the ladder does not convert (梯图第0001行  错误代号 1006 "
         "网络中存在非法的输出)"},
        {"records without a terminator", DecompileInput::Code, std::string(8, '\x01'),
         "step 0001: the records end without the terminator (opcode 0xFE)"},
        {"data words missing", DecompileInput::Code,
         Code({{op::End1, 0, 0, 0, 0}}, 2).substr(0, 17),
         "step 0001: the terminator counts 2 data words, but 1 bytes follow it"},
        {"opcode the assembler never makes", DecompileInput::Code, Code({{op::Get, 0, 0, 0, 0}}),
         "step 0000: opcode 11 is not an instruction"},
        {"instruction cut short", DecompileInput::Code,
         Code({{op::Rd, 2, X0, 'X', 1}, {op::Add, 2, 0x8300, 'D', 0}, {op::Wrt, 2, Y0, 'Y', 1}}),
         "step 0001: ADD has 1 of its 3 records"},
        {"address outside the map", DecompileInput::Code,
         Code({{op::Rd, 2, 0x7000, 'X', 1}, {op::Wrt, 2, Y0, 'Y', 1}}),
         "step 0000: the address word 0x7000 names no address the editor writes"},
        {"bit mask of two bits", DecompileInput::Code,
         Code({{op::Rd, 2, X0, 'X', 3}, {op::Wrt, 2, Y0, 'Y', 1}}),
         "step 0000: the address word 0x8090 names no address the editor writes"},
        {"COD table beyond the data", DecompileInput::Code,
         Code({{op::Rd, 2, X0, 'X', 1},
               {op::Cod, 3, 0x8500, 'R', 0},
               {op::Cod, 1, 0x8314, 0, 0},
               {op::Wrt, 2, Y0, 'Y', 1}}),
         "step 0001: the COD table reaches past the data words"},
        {"code that converts differently", DecompileInput::Code,
         Code({{op::End1, 0, 0, 0, 0}, {op::End2, 0, 0, 0, 0}}),
         "step 0001: no layout found: the ladder converts to different code"},
    };
    // A fresh compiler per case keeps the state of one case from affecting the next.
    for (const Case& c : cases) {
        LadderCompiler compiler;
        auto result = Decompile(c.bytes, c.input, compiler);
        ASSERT_TRUE(std::holds_alternative<DecompileRefusal>(result)) << c.name;
        EXPECT_EQ(std::get<DecompileRefusal>(result).Describe(), c.described) << c.name;
    }
}

} // namespace
} // namespace velmora
