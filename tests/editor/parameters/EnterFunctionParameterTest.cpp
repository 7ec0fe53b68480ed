// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorFixture.h"

namespace velmora::testing {
namespace {

// The exact console text after an accepted entry, line breaks included.
constexpr std::string_view Accepted = "Checking...\r\nAccept!\r\n";

// The row is printed one-based with four digits, so row 2 shows as 0003.
std::string Refused(int row, std::string_view code) {
    char line[64];
    std::snprintf(line, sizeof line, "梯图第%04d行  错误代号 ", row + 1);
    return "Checking...\r\n" + std::string(line) + std::string(code) + "\r\n";
}

class EnterFunctionParameter : public EditorFixture {
protected:
    // Enter on the cell, then the typed text.
    void Enter(int column, int row, std::string text) {
        // The cursor must be placed and the text typed before EditCursorCell reads them.
        Cursor(column, row);
        Type(std::move(text));
        editor.EditCursorCell();
    }
};

// A refused entry leaves the cell empty with number -1. An accepted one stores the padded text and
// the number and claims it in the compiler's register. Entering 13 over 12 releases 12.
TEST_F(EnterFunctionParameter, CounterNumberStoredWithZerosAndClaimed) {
    Load({"X000.0 [CTR _] # ... (Y000.0)", "X000.1 # #", "X000.2 # #", "X000.3 # #", ""});
    Enter(2, 0, "128");
    EXPECT_EQ(Output(),
              Refused(0, "1012 输入符号未定义或者输入地址超出范围") + "可用值: 0–127\r\n");
    EXPECT_EQ(Text(2, 0), "");
    EXPECT_EQ(Cell(2, 0).number, -1);

    Enter(2, 0, "12");
    EXPECT_EQ(Output(), Accepted);
    EXPECT_EQ(Text(2, 0), "0012");
    EXPECT_EQ(Cell(2, 0).number, 12);
    EXPECT_EQ(Cell(2, 0).code, 0x1001);
    EXPECT_TRUE(doc->compiler.Numbers().IsUsed(Kind::CTR, 12));

    Enter(2, 0, "13");
    EXPECT_TRUE(doc->compiler.Numbers().IsUsed(Kind::CTR, 13));
    EXPECT_FALSE(doc->compiler.Numbers().IsUsed(Kind::CTR, 12));
}

// The TMR 0005 on row 0 already holds 5, so the same number on row 2 is refused with 1019 and 5
// stays claimed.
TEST_F(EnterFunctionParameter, NumberInUseElsewhereIsRefused) {
    Load({"X000.0 [TMR 0005] # ... (Y000.0)", "X000.9 # #", "X000.1 [TMR _] # ... (Y000.1)",
          ". # #", ""});
    Enter(2, 2, "5");
    EXPECT_EQ(Output(), Refused(2, "1019 TMR地址重复"));
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_TRUE(doc->compiler.Numbers().IsUsed(Kind::TMR, 5));
}

TEST_F(EnterFunctionParameter, LowerCaseAddressIsRefused) {
    Load({"X000.0 [COMP 0001 _ _] # # # (Y000.0)", ". # # # #", ""});
    Enter(4, 0, "r100");
    EXPECT_EQ(Output(), Refused(0, "1012 输入符号未定义或者输入地址超出范围") +
                            "可用值: A000–A031, C000–C127, D000–D255, F000–F063, G000–G063, "
                            "K000–K063, R000–R511, T000–T127, X000–X063, Y000–Y047, DC000–DC127, "
                            "DT000–DT127\r\n");
    Enter(4, 0, "R1");
    EXPECT_EQ(Text(4, 0), "R001");
}

// 1003 is refused and leaves parameter 3 at column 4 alone. 1001 moves ADD to the address side,
// which empties column 4, and that column then takes an address.
TEST_F(EnterFunctionParameter, AcceptedFormatChangeEmptiesTheDependentParameter) {
    Load({"X000.0 [ADD 0002 R001 0005 R002] # # # # ...", ". # # # # #", ""});
    Enter(2, 0, "1003");
    EXPECT_EQ(Text(4, 0), "0005") << "a refused format leaves its dependent alone";
    Enter(2, 0, "1001");
    EXPECT_EQ(Output(), Accepted);
    EXPECT_EQ(Text(2, 0), "1001");
    EXPECT_EQ(Text(4, 0), "");
    Enter(4, 0, "R10");
    EXPECT_EQ(Text(4, 0), "R010");
}

// 20 values need three table rows, so rows 2 to 4 are inserted below the box's two rows and the
// program grows from 4 to 7. Each table cell's code steps by 16 per row and 1 per column, and each
// cell records the row count. At 24 the count stays 3 and typed values survive. At 9 one row goes,
// values are emptied, and the last cell of row 3 gets 0x4000 + 16 + 7 = 0x4017.
TEST_F(EnterFunctionParameter, CodSizeMakesReplacesAndKeepsItsTable) {
    Load({"X000.0 [COD 0001 _ R001 R002] # # # # (Y000.0)", ". # # # # #", "X000.1 ... (Y000.1)",
          ""});
    Enter(3, 0, "20");
    EXPECT_EQ(Output(), Accepted);
    ASSERT_EQ(Program().rowCount, 7);
    for (int b = 0; b < 3; ++b) {
        for (int j = 0; j < ColumnsPerRow; ++j) {
            EXPECT_EQ(Cell(j, 2 + b).code, 0x4000 + 16 * b + j);
            EXPECT_EQ(Cell(j, 2 + b).tableRows, 3);
        }
    }
    EXPECT_EQ(RowText(5), "X000.1 -- -- -- -- -- -- (Y000.1)");

    Enter(0, 2, "7");
    EXPECT_EQ(Text(0, 2), "00007");
    Enter(3, 0, "24");
    EXPECT_EQ(Program().rowCount, 7);
    EXPECT_EQ(Text(0, 2), "00007") << "the same number of rows keeps the values";

    Enter(3, 0, "9");
    ASSERT_EQ(Program().rowCount, 6);
    EXPECT_EQ(Text(0, 2), "");
    EXPECT_EQ(Cell(7, 3).code, 0x4017);
    EXPECT_EQ(Cell(7, 3).tableRows, 2);
    EXPECT_EQ(RowText(4), "X000.1 -- -- -- -- -- -- (Y000.1)");
}

TEST_F(EnterFunctionParameter, TableThatDoesNotFitKeepsSizeAndTable) {
    auto program = Ladder({"X000.0 [COD 0001 0008 R001 R002] # # # # (Y000.0)", ". # # # # #",
                           "CODT 1 2 3 4 5 6 7 8"});
    // Filling the program close to MaxRows leaves too few rows for the nine more that 80 values
    // would need.
    program->InsertRows(program->rowCount, LadderProgram::MaxRows - 5);
    Load(std::move(program));
    Enter(3, 0, "80");
    // The size, the one existing table row and its values all stay as they were.
    EXPECT_EQ(LastCall(), "MessageBox: 行数超出范围!");
    EXPECT_EQ(Text(3, 0), "0008");
    EXPECT_EQ(Cell(0, 2).code, 0x4000);
    EXPECT_EQ(Cell(0, 3).code, 0);
    EXPECT_EQ(Text(0, 2), "1");
}

// The name cell and both cells of the box's lower row are skipped without any prompt or message.
TEST_F(EnterFunctionParameter, NameCellAndLowerBoxRowsAreNotEdited) {
    Load({"X000.0 [TMR _] # ... (Y000.0)", ". # #", ""});
    for (GridPoint cell : {GridPoint{1, 0}, GridPoint{1, 1}, GridPoint{2, 1}}) {
        Cursor(cell.column, cell.row);
        editor.EditCursorCell();
    }
    EXPECT_TRUE(ui.calls.empty());
}

} // namespace
} // namespace velmora::testing
