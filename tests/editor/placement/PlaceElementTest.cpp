// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorFixture.h"

namespace velmora::testing {
namespace {

// The checker output expected when placement passes with no error recorded.
constexpr std::string_view Accepted = "Checking...\r\nAccept!\r\n";

// Builds the checker output for a refusal. The row is shown 1-based with four digits, so row 0
// prints as 0001 and row 4 as 0005, followed by the error code text.
std::string Refused(int row, std::string_view code) {
    char line[64];
    std::snprintf(line, sizeof line, "梯图第%04d行  错误代号 ", row + 1);
    return "Checking...\r\n" + std::string(line) + std::string(code) + "\r\n";
}

constexpr std::string_view AddressError = "1011 地址数据未正确输入";

using PlaceElement = EditorFixture;

// Lowercase input is stored uppercase with a three-digit byte. The cell's number holds the byte,
// which is 1 here.
TEST_F(PlaceElement, ContactOperandIsStoredInItsNormalForm) {
    LoadEmpty(1);
    Place(0, 0, Element::OpenContact, "x1.2");
    EXPECT_EQ(Output(), Accepted);
    EXPECT_EQ(RowText(0), "X001.2 . . . . . . .");
    EXPECT_EQ(Cell(0, 0).number, 1);
    EXPECT_EQ(ui.calls.front(), "ItemSetDialog: 768 ");
}

// Row 0 starts with /R001.1, and each case places a closed contact over it. A refused entry must
// leave that row exactly as it was. The cases show the limits: X has no byte 64, and Y has none
// past 47. A bit past 7 or a missing bit after the point is refused, while a missing byte becomes
// 000.
TEST_F(PlaceElement, ContactOperandRefusals) {
    const struct {
        const char* typed;
        const char* stored; // nullptr: refused with 1011
    } cases[] = {{"X64.0", nullptr},
                 {"Y47.7", "Y047.7"},
                 {"Y48.0", nullptr},
                 {"R5.8", nullptr},
                 {"R5.", nullptr},
                 {"R.1", "R000.1"},
                 {"R511.7", "R511.7"},
                 // C and T hold 128 words: byte 128 of either would be another area's.
                 {"C127.7", "C127.7"},
                 {"C128.0", nullptr},
                 {"T200.0", nullptr},
                 {"T127.0", "T127.0"}};
    for (const auto& c : cases) {
        Load({"/R001.1", ""});
        Place(0, 0, Element::ClosedContact, c.typed);
        if (c.stored) {
            EXPECT_EQ(Output(), Accepted) << c.typed;
            EXPECT_EQ(Text(0, 0), c.stored);
        } else {
            EXPECT_EQ(Output(), Refused(0, AddressError)) << c.typed;
            EXPECT_EQ(RowText(0), "/R001.1 . . . . . . .") << c.typed;
        }
    }
}

// Row 0 already drives Y001.0, and row 4 holds X000.1. A coil typed at column 1 of row 4 lands in
// column 7. A refusal records two entries: first the specific check, then the Editor's address
// error. The output shows the first entry's text, and column 7 stays empty. Inputs, F, some K and
// R bytes, and G063.7 are refused as outputs, while K006.0, G063.6 and A001.0 pass.
TEST_F(PlaceElement, CoilOutputChecks) {
    const struct {
        const char* typed;
        bool accepted;
        ErrorCode recorded; // the refusal recorded before the address error
    } cases[] = {{"Y1.0", false, ErrorCode::DuplicateOutput},
                 {"Y1.1", true, {}},
                 {"X0.0", false, ErrorCode::IllegalOutput},
                 {"F1.0", false, ErrorCode::IllegalOutput},
                 {"K3.0", false, ErrorCode::IllegalOutput},
                 {"K6.0", true, {}},
                 {"R255.1", false, ErrorCode::IllegalOutput},
                 {"R510.0", false, ErrorCode::IllegalOutput},
                 {"G63.7", false, ErrorCode::IllegalOutput},
                 {"G63.6", true, {}},
                 {"A1.0", true, {}}};
    for (const auto& c : cases) {
        Load({"X000.0 ... (Y001.0)", "", "", "", "X000.1", ""});
        Place(1, 4, Element::Coil, c.typed);
        if (c.accepted) {
            EXPECT_EQ(Output(), Accepted) << c.typed;
            continue;
        }
        EXPECT_EQ(Output(), Refused(4, ErrorText(c.recorded))) << c.typed;
        ASSERT_EQ(editor.EntryErrors().size(), 2u) << c.typed;
        EXPECT_EQ(editor.EntryErrors()[0].code, c.recorded) << c.typed;
        EXPECT_EQ(editor.EntryErrors()[1].code, ErrorCode::AddressDataInvalid) << c.typed;
        EXPECT_EQ(editor.EntryErrors()[1].source, ErrorSource::Editor) << c.typed;
        EXPECT_EQ(Cell(7, 4).code, Element::Empty) << c.typed;
    }
}

// Y001.0 placed again at row 0 is the same coil, so it is not a duplicate. Y001.1 sits only as
// operand text in an empty cell, so it blocks nothing either. Only coils in other rows count.
TEST_F(PlaceElement, OnlyCoilsOfOtherRowsHoldAnAddress) {
    Load({"X000.0 ... (Y001.0)", "X000.1 ... .", ""});
    Cell(7, 1).SetOperand("Y001.1"); // text left behind by a deleted coil
    Place(3, 0, Element::Coil, "Y1.0");
    EXPECT_EQ(Output(), Accepted) << "re-confirming a coil's own address";
    Place(3, 1, Element::InvertedCoil, "Y1.1");
    EXPECT_EQ(Output(), Accepted);
    EXPECT_EQ(RowText(1), "X000.1 -- -- -- -- -- -- (/Y001.1)");
}

// A contact placed in column 7 is checked as an output, so an input address is refused with 1006
// while R001.1 passes.
TEST_F(PlaceElement, ContactInTheCoilColumnTakesTheOutputCheck) {
    Load({"X000.0 ... .", ""});
    Place(7, 0, Element::OpenContact, "X0.1");
    EXPECT_EQ(Output(), Refused(0, "1006 网络中存在非法的输出"));
    Place(7, 0, Element::OpenContact, "R1.1");
    EXPECT_EQ(Output(), Accepted);
}

// A coil asked for at column 2 is moved to column 7, and every empty cell between the last contact
// and the coil becomes a line. The cursor follows the coil to column 7.
TEST_F(PlaceElement, CoilGoesToTheLastColumnOverLines) {
    Load({". X000.1 . /X000.2", ""});
    Place(2, 0, Element::Coil, "Y2.0");
    EXPECT_EQ(RowText(0), "-- X000.1 -- /X000.2 -- -- -- (Y002.0)");
    EXPECT_EQ(Selection().cursor, (GridPoint{7, 0}));
}

// Cancelling the coil's dialog still keeps the lines drawn from column 1 to 6. Only the coil cell
// in column 7 stays empty.
TEST_F(PlaceElement, LinesBeforeACoilStayWhenItsDialogIsCancelled) {
    Load({"X000.1", ""});
    Cursor(0, 0);
    TypeCancel();
    editor.PlaceElement(Element::Coil);
    EXPECT_EQ(RowText(0), "X000.1 -- -- -- -- -- -- .");
}

// Placing anything on the last row appends a fresh empty row, even when the dialog is cancelled,
// taking rowCount from 1 to 2 here. The line placed next appends a third row. Undo removes that
// line and its own appended row as two separate steps.
TEST_F(PlaceElement, LastRowGetsAnEmptyRowAfterItAlsoOnCancel) {
    LoadEmpty(1);
    Cursor(3, 0);
    TypeCancel();
    editor.PlaceElement(Element::OpenContact);
    EXPECT_EQ(Program().rowCount, 2);
    Cursor(3, 1);
    editor.PlaceElement(Element::Line);
    EXPECT_EQ(Program().rowCount, 3);
    EXPECT_EQ(RowText(1), ". . . -- . . . .");

    editor.Undo(); // the line
    editor.Undo(); // the row appended for it
    EXPECT_EQ(Program().rowCount, 2);
    EXPECT_EQ(RowText(1), ". . . . . . . .") << "the user's row stays";
}

// Delete node clears the cell's code but keeps its text, then moves the cursor one column right,
// as a line does. In column 7 the cursor stays put, and the line replaces the coil.
TEST_F(PlaceElement, LinesAndDeletionMoveRightButNotPastTheCoilColumn) {
    Load({"X000.0 X000.1 . . . . . (Y000.0)", ""});
    Cursor(1, 0);
    editor.PlaceElement(LadderEditor::DeleteNode);
    EXPECT_EQ(Selection().cursor, (GridPoint{2, 0}));
    EXPECT_EQ(Cell(1, 0).code, Element::Empty);
    EXPECT_EQ(Text(1, 0), "X000.1") << "delete node leaves the operand text";
    editor.PlaceElement(Element::Line);
    EXPECT_EQ(Selection().cursor, (GridPoint{3, 0}));
    Cursor(7, 0);
    editor.PlaceElement(Element::Line);
    EXPECT_EQ(Selection().cursor, (GridPoint{7, 0}));
    EXPECT_EQ(Cell(7, 0).code, Element::Line);
}

// A vertical line sets the + flag on the cursor cell and moves the cursor one row down. Deleting
// it clears the flag again.
TEST_F(PlaceElement, VerticalLinesSetAndClearTheFlag) {
    Load({"X000.0", "X000.1", ""});
    Cursor(0, 0);
    editor.PlaceElement(LadderEditor::VerticalLine);
    EXPECT_EQ(RowText(0), "X000.0+ . . . . . . .");
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 1}));
    Cursor(0, 0);
    editor.PlaceElement(LadderEditor::DeleteVerticalLine);
    EXPECT_EQ(RowText(0), "X000.0 . . . . . . .");
}

// The layout puts a TMR in rows 0–1 at columns 1–2, an SP in row 2 at columns 2–3, and a CTR in
// rows 3–6. Typing R010.0 first supplies an operand for any dialog. Each case checks both that the
// rows change exactly when the placement is allowed and that a refusal leaves a message.
TEST_F(PlaceElement, BoxRules) {
    const struct {
        int column;
        int row;
        int kind;
        bool allowed;
    } cases[] = {
        {3, 1, Element::OpenContact, false}, // a TMR's second row takes nothing
        {0, 1, Element::Line, false},
        {0, 1, LadderEditor::DeleteNode, false},
        {7, 1, Element::Coil, false},
        {0, 0, Element::Coil, false}, // left of the box
        {3, 0, Element::Coil, true},  // right of a box with an output
        {3, 0, Element::OpenContact, false},
        {3, 0, Element::Line, true},
        {0, 0, Element::OpenContact, true},
        {0, 0, LadderEditor::VerticalLine, true},
        {1, 2, Element::ClosedContact, false}, // SP takes no condition
        {1, 2, LadderEditor::DeleteNode, false},
        {1, 2, Element::Line, true},
        {7, 2, Element::Coil, false},        // SP drives nothing
        {2, 0, Element::OpenContact, false}, // a contact never covers a box parameter
        {2, 0, Element::Line, false},
        {6, 4, LadderEditor::VerticalLine, false}, // CTR has four input rows
    };
    for (const auto& c : cases) {
        Load({". [TMR 0001] # . -- -- --", ". # #", ". . [SP 0002] # -- -- -- --",
              "X000.0 [CTR 0001] # -- -- -- (Y000.1)", ". # # . . . .", ". # #", ". # #", ""});
        const std::vector<std::string> before = Rows();
        Cursor(c.column, c.row);
        Type("R010.0");
        editor.PlaceElement(c.kind);
        const bool changed = Rows() != before;
        EXPECT_EQ(changed, c.allowed) << c.column << "," << c.row << " kind " << c.kind;
        // A refusal is never silent.
        EXPECT_EQ(editor.LastRefusal().empty(), c.allowed)
            << c.column << "," << c.row << " kind " << c.kind << ": " << editor.LastRefusal();
    }
}

// Delete node in column 0 of the TMR's input row removes both of its rows, leaving two rows.
// Number 3 is released for reuse, and the cursor is dropped.
TEST_F(PlaceElement, DeleteNodeOnAnInputRowDeletesTheWholeBox) {
    Load({"X000.0 [TMR 0003] # -- -- -- (Y000.0)", ". # #", "X000.1 ... (Y000.1)", ""});
    Cursor(0, 0);
    editor.PlaceElement(LadderEditor::DeleteNode);
    ASSERT_EQ(Program().rowCount, 2);
    EXPECT_EQ(RowText(0), "X000.1 -- -- -- -- -- -- (Y000.1)");
    EXPECT_FALSE(doc->compiler.Numbers().IsUsed(Kind::TMR, 3));
    EXPECT_FALSE(editor.HasCursor());
}

// Each cursor here lies outside the two-row, eight-column grid: it is negative, one column past 7,
// or on row 2. Neither placement nor deletion may open a dialog or append a row.
TEST_F(PlaceElement, NoCursorMeansNothingHappens) {
    Load({"X000.0", ""});
    for (GridPoint cursor :
         {GridPoint{-1, -1}, GridPoint{8, 0}, GridPoint{0, 2}, GridPoint{0, -1}}) {
        Selection().anchor = Selection().cursor = cursor;
        editor.PlaceElement(Element::OpenContact);
        editor.PlaceElement(LadderEditor::DeleteNode);
    }
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(Program().rowCount, 2);
}

} // namespace
} // namespace velmora::testing
