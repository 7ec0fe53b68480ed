// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorFixture.h"
#include "editor/FindReplace.h"

namespace velmora::testing {
namespace {

// The fixture fills rows with matching contacts so that the order of Find results can be listed.
class Search : public EditorFixture {
protected:
    // n rows whose every cell is a contact on the same text; the last row too.
    void LoadFull(int n, std::string_view text = "R001") {
        // Each row holds ColumnsPerRow contacts on text, so an n-row load gives n × 8 matching
        // cells.
        std::vector<std::string> rows;
        for (int r = 0; r < n; ++r) {
            std::string row;
            for (int c = 0; c < ColumnsPerRow; ++c) {
                row += std::string(c ? " " : "") + std::string(text);
            }
            rows.push_back(row);
        }
        Load(Ladder(rows));
    }
    // Repeats Find from the current cursor, recording where each success leaves it. Limit stops
    // the loop if finds keep succeeding.
    std::vector<GridPoint> FindAll(std::string_view text, bool upward, int limit) {
        std::vector<GridPoint> found;
        while (static_cast<int>(found.size()) < limit &&
               editor.SearchOperand(text, upward, {}, LadderEditor::Find)) {
            found.push_back(Selection().cursor);
        }
        return found;
    }
};

// From (3,5), a downward search takes columns 4–7 of row 5 and then all eight cells of row 6,
// making 12 finds. Row 7 is the last row and is never searched. The failing 13th find leaves the
// cursor on (7,6).
TEST_F(Search, DownwardRestOfTheRowThenFollowingRowsButNotTheLast) {
    LoadFull(8);
    Cursor(3, 5);
    const std::vector<GridPoint> found = FindAll("R001", false, 100);
    ASSERT_EQ(found.size(), 4u + 8u);
    EXPECT_EQ(found[0], (GridPoint{4, 5}));
    EXPECT_EQ(found[3], (GridPoint{7, 5}));
    EXPECT_EQ(found[4], (GridPoint{0, 6}));
    EXPECT_EQ(found.back(), (GridPoint{7, 6}));
    EXPECT_EQ(Selection().cursor, (GridPoint{7, 6})) << "a failed search changes nothing";
}

// Rows above are read from their first column, so repeated upward finds go down column 0.
TEST_F(Search, UpwardEachRowFromItsFirstColumn) {
    LoadFull(8);
    Cursor(3, 5);
    const std::vector<GridPoint> found = FindAll("R001", true, 100);
    EXPECT_EQ(found, (std::vector<GridPoint>{
                         {2, 5}, {1, 5}, {0, 5}, {0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}));
}

// Matching is exact and case-sensitive, and an empty search text matches nothing. A cursor of
// (-1,-1) starts the search at (0,0) itself. A box name such as CTR can also be found.
TEST_F(Search, ComparesTheStoredTextExactly) {
    Load({"X001.2 CTR", ""});
    Cursor(7, 0);
    EXPECT_FALSE(editor.SearchOperand("x001.2", false, {}, LadderEditor::Find));
    EXPECT_FALSE(editor.SearchOperand("", false, {}, LadderEditor::Find));
    Selection().cursor = {-1, -1};
    EXPECT_TRUE(editor.SearchOperand("X001.2", false, {}, LadderEditor::Find))
        << "without a cursor the first cell is looked at too";
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 0}));
    EXPECT_TRUE(editor.SearchOperand("CTR", false, {}, LadderEditor::Find));
}

// After the 40-row insert, R001 sits at (2,0) and at (2,30). The first match is in the start row,
// so no scroll happens. The second needs one scroll, to the same -40 × row + 280 offset used for
// every scrolled-to match in these tests.
TEST_F(Search, MatchBelowTheWindowIsScrolledSevenRowsDown) {
    LoadFull(1);
    Program().InsertRows(1, 40);
    Program().Row(30)[2].SetOperand("R001");
    Cursor(1, 0);
    EXPECT_TRUE(editor.SearchOperand("R001", false, {}, LadderEditor::Find));
    EXPECT_TRUE(view.scrolls.empty()) << "a match in the start row does not scroll";
    Cursor(7, 0);
    EXPECT_TRUE(editor.SearchOperand("R001", false, {}, LadderEditor::Find));
    ASSERT_EQ(view.scrolls.size(), 1u);
    EXPECT_EQ(view.scroll.y, -40 * 30 + 280);
}

// Rows 0 and 1 give 2 × 8 = 16 replacements, while last row 2 keeps R001. Replacing begins at
// (0,0) even though the cursor is at (4,1). Each replacement is its own undo step, so one undo
// restores only (7,1).
TEST_F(Search, ReplaceAllChangesEveryMatchButTheLastRowsOneStepEach) {
    LoadFull(3);
    Cursor(4, 1);
    ReplaceDialogLogic replace;
    replace.findText = "R001";
    replace.replacementText = "R002";
    replace.ReplaceAll(editor, ui);
    EXPECT_EQ(LastCall(), "MessageBox: 全部替换完成。\n共替换 16 处。");
    EXPECT_EQ(RowText(0), "R002 R002 R002 R002 R002 R002 R002 R002");
    EXPECT_EQ(RowText(1), "R002 R002 R002 R002 R002 R002 R002 R002");
    EXPECT_EQ(RowText(2), "R001 R001 R001 R001 R001 R001 R001 R001");
    EXPECT_EQ(undo.Available(), 16);
    editor.Undo();
    EXPECT_EQ(Text(7, 1), "R001");
}

// When the replacement equals the search text, ReplaceAll still stops after the 16 cells rather
// than finding the same cells again.
TEST_F(Search, ReplaceAllByTheSameTextEnds) {
    LoadFull(3);
    ReplaceDialogLogic replace;
    replace.findText = replace.replacementText = "R001";
    replace.ReplaceAll(editor, ui);
    EXPECT_EQ(undo.Available(), 16);
}

// A box's name cell is found but never rewritten, so the count is 0 and the cursor ends on it.
// Parameter text 0005 is replaced in both boxes, and the used-number records move from 5 to 7 for
// CTR and TMR alike.
TEST_F(Search, ReplaceLeavesBoxNamesAndRenumbersParameters) {
    Load({"X000.0 [CTR 0005] # ... (Y000.0)", ". # #", ". # #", ". # #",
          "X000.1 [TMR 0005] # ... (Y000.1)", ". # #", ""});
    ReplaceDialogLogic replace;
    replace.findText = "CTR";
    replace.replacementText = "TMR";
    replace.ReplaceAll(editor, ui);
    EXPECT_EQ(Text(1, 0), "CTR");
    EXPECT_EQ(LastCall(), "MessageBox: 全部替换完成。\n共替换 0 处。") << "a name is not replaced";
    EXPECT_EQ(Selection().cursor, (GridPoint{1, 0})) << "found all the same";

    replace.findText = "0005";
    replace.replacementText = "0007";
    replace.ReplaceAll(editor, ui);
    EXPECT_EQ(LastCall(), "MessageBox: 全部替换完成。\n共替换 2 处。");
    EXPECT_EQ(Cell(2, 0).number, 7);
    EXPECT_EQ(Cell(2, 4).number, 7);
    EXPECT_TRUE(doc->compiler.Numbers().IsUsed(Kind::CTR, 7));
    EXPECT_FALSE(doc->compiler.Numbers().IsUsed(Kind::CTR, 5));
    EXPECT_TRUE(doc->compiler.Numbers().IsUsed(Kind::TMR, 7));
}

// Replace rewrites the match under the cursor, then moves on to the next match, which is (2,0)
// here. The third call rewrites (3,0), finds nothing further and reports it.
TEST_F(Search, ReplaceChangesTheMatchAtTheCursorThenFindsTheNext) {
    Load({"R001 X000.1 R001 R001", ""});
    Cursor(0, 0);
    ReplaceDialogLogic replace;
    replace.findText = "R001";
    replace.replacementText = "R009";
    replace.Replace(editor, ui);
    EXPECT_EQ(RowText(0), "R009 X000.1 R001 R001 . . . .");
    EXPECT_EQ(Selection().cursor, (GridPoint{2, 0}));
    replace.Replace(editor, ui);
    replace.Replace(editor, ui);
    EXPECT_EQ(RowText(0), "R009 X000.1 R009 R009 . . . .");
    EXPECT_EQ(LastCall(), "MessageBox: 没有找到要查找的内容。");
}

// findNextFailed is static, so it is reset first. A value left by another test would otherwise
// change where this search begins.
TEST_F(Search, FindNextAfterNothingFoundStartsAgainAtTheFirstCell) {
    ReplaceDialogLogic::findNextFailed = false;
    Load({"R001 . R001", ""});
    Cursor(2, 0);
    ReplaceDialogLogic replace;
    replace.findText = "R001";
    replace.FindNext(editor, ui);
    EXPECT_EQ(LastCall(), "MessageBox: 没有找到要查找的内容。");
    EXPECT_TRUE(ReplaceDialogLogic::findNextFailed);

    ReplaceDialogLogic another; // the flag belongs to every replace dialog
    another.findText = "R001";
    another.FindNext(editor, ui);
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 0}));
    another.FindNext(editor, ui);
    EXPECT_EQ(Selection().cursor, (GridPoint{2, 0}));
    EXPECT_FALSE(ReplaceDialogLogic::findNextFailed);
}

// The ladder's rows are 0–2, and only rows 0 and 1 are searched. Downward from (1,1) nothing
// follows, so the search wraps to (0,0) and reports it as found from the top. Upward from (0,0) it
// wraps to (1,1) and reports found from the bottom. Wrapping shows no message.
TEST_F(Search, FindDialogGoesOnFromTheOtherEndOfTheLadder) {
    Load({"R001", "X000.0 R001", "R001"}); // the last row is the ladder's end, never searched
    Cursor(1, 1);
    FindDialogData data{"R001", 0};
    EXPECT_EQ(FindOperand(editor, data, ui), FindResult::FoundFromTop);
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 0}));
    EXPECT_EQ(FindOperand(editor, data, ui), FindResult::Found);
    EXPECT_EQ(Selection().cursor, (GridPoint{1, 1}));

    data.direction = 1;
    EXPECT_EQ(FindOperand(editor, data, ui), FindResult::Found);
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 0}));
    EXPECT_EQ(FindOperand(editor, data, ui), FindResult::FoundFromBottom);
    EXPECT_EQ(Selection().cursor, (GridPoint{1, 1}));
    EXPECT_TRUE(ui.calls.empty());

    Load({"R001", "", "", ""});
    Cursor(0, 0);
    data.direction = 0;
    EXPECT_EQ(FindOperand(editor, data, ui), FindResult::FoundFromTop)
        << "a single match is found again at the cursor";
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 0}));
}

// The view is first scrolled to row 45. Each wrap, to row 1 and then back to row 50, scrolls the
// view to the match.
TEST_F(Search, FindDialogScrollsBackToAMatchItWentOnTo) {
    LoadEmpty(60);
    Program().Row(1)[3].SetOperand("R001");
    Program().Row(50)[3].SetOperand("R001");
    view.scroll = {0, -40 * 45};
    Cursor(3, 50);
    EXPECT_EQ(FindOperand(editor, {"R001", 0}, ui), FindResult::FoundFromTop);
    EXPECT_EQ(Selection().cursor, (GridPoint{3, 1}));
    EXPECT_EQ(view.scroll.y, -40 * 1 + 280);
    EXPECT_EQ(FindOperand(editor, {"R001", 1}, ui), FindResult::FoundFromBottom);
    EXPECT_EQ(Selection().cursor, (GridPoint{3, 50}));
    EXPECT_EQ(view.scroll.y, -40 * 50 + 280);
}

// The second row is the ladder's last row, so its R001 is never searched. Both directions show one
// message, keep the cursor at (1,0) and keep the cell highlighted.
TEST_F(Search, FindDialogSaysWhenNothingWasFoundAndKeepsTheSelection) {
    Load({"X000.0 R002", "R001"});
    for (const int direction : {0, 1}) {
        Cursor(1, 0);
        ui.calls.clear();
        EXPECT_EQ(FindOperand(editor, {"R001", direction}, ui), FindResult::NotFound);
        EXPECT_EQ(ui.calls, std::vector<std::string>{"MessageBox: 没有找到要查找的内容。"});
        EXPECT_EQ(Selection().cursor, (GridPoint{1, 0}));
        EXPECT_EQ(Cell(1, 0).selected, 1) << "and still shows it";
    }
}

// When nothing matches, the only UI call is the final message reporting 0 replacements.
TEST_F(Search, ReplaceAllWithoutAMatchReportsAtOnce) {
    Load({"R001", ""});
    ReplaceDialogLogic replace;
    replace.findText = "R005";
    replace.ReplaceAll(editor, ui);
    EXPECT_EQ(ui.calls, std::vector<std::string>{"MessageBox: 全部替换完成。\n共替换 0 处。"});
}

// Only text with a point is changed. The part before the point is padded to three characters with
// a sign counting as one, so Y-1.5 becomes Y-01.5. A missing byte becomes 000, and a missing bit
// becomes 0. R12.34 keeps one bit digit. Text without a point, or with trailing letters, is left
// as typed.
TEST(NormaliseAddress, PointedNumbersTakeTheStoredForm) {
    const struct {
        const char* typed;
        const char* normalised;
    } cases[] = {{"X1.2", "X001.2"}, {"Y-1.5", "Y-01.5"}, {"X1", "X1"},        {"X1.2A", "X1.2A"},
                 {"", ""},           {"X", "X"},          {"X.5", "X000.5"},   {"R12.34", "R012.3"},
                 {"R100", "R100"},   {"K-0.0", "K-00.0"}, {"G63.7", "G063.7"}, {"A.", "A000.0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(NormaliseAddress(c.typed), c.normalised) << c.typed;
    }
}

class GoToLine : public EditorFixture {};

// Twenty rows give rows 0–19, and row 19 is the empty end row. Typed line numbers are 1-based, so
// 5 goes to row 4. Zero and negative numbers clamp to row 0, while 19 and 999 clamp to row 18.
TEST_F(GoToLine, LineIsClampedToTheLadder) {
    const struct {
        int typed;
        int row;
    } cases[] = {{0, 0}, {999, 18}, {19, 18}, {5, 4}, {-3, 0}};
    for (const auto& c : cases) {
        LoadEmpty(20);
        GotoLineData answer;
        answer.row = c.typed;
        ui.gotoLine.Add(answer);
        editor.GoToLine();
        EXPECT_EQ(Selection().cursor, (GridPoint{0, c.row})) << c.typed;
        EXPECT_EQ(Selection().anchor, (GridPoint{0, c.row})) << c.typed;
    }
    EXPECT_EQ(ui.gotoLine.requests.back().row, 5) << "the dialog opens on the current row";
}

} // namespace
} // namespace velmora::testing
