// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "editor/EditorFixture.h"

namespace velmora::testing {
namespace {

using Undo = EditorFixture;

// Fifty-one edits, one step each, overflow the list. Undoing walks back from the newest, and the
// anchor lands on each undone cell: the first undo takes back edit 50 at column 1, row 7 (50 % 7,
// 50 / 7).
TEST_F(Undo, FiftyNewestStepsOfFiftyOne) {
    LoadEmpty(10);
    for (int i = 0; i < 51; ++i) {
        Cursor(i % 7, i / 7);
        editor.PlaceElement(Element::Line);
    }
    EXPECT_EQ(undo.Available(), UnDoList::Capacity);
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(editor.CanUndo());
        editor.Undo();
        const int step = 50 - i;
        EXPECT_EQ(Selection().anchor, (GridPoint{step % 7, step / 7})) << "newest first";
    }
    EXPECT_FALSE(editor.CanUndo());
    // With nothing left, Undo changes nothing, so edit 0 at (0, 0) stays.
    editor.Undo();
    EXPECT_EQ(Cell(0, 0).code, Element::Line) << "the oldest step was overwritten";
    for (int i = 1; i < 51; ++i) {
        EXPECT_EQ(Cell(i % 7, i / 7).code, Element::Empty) << i;
    }
}

TEST_F(Undo, OperandEditComesBackWithTheCursorOnIt) {
    Load({"X000.0 X000.1", ""});
    Place(1, 0, Element::OpenContact, "X2.2");
    EXPECT_EQ(Text(1, 0), "X002.2");
    // The cursor is moved away so the undo is seen to bring it back.
    Cursor(5, 1);
    editor.Undo();
    EXPECT_EQ(Text(1, 0), "X000.1");
    EXPECT_EQ(Selection().cursor, (GridPoint{1, 0}));
    EXPECT_EQ(Selection().anchor, (GridPoint{1, 0}));
}

TEST_F(Undo, RefusedOperandLeavesNoStep) {
    Load({"X000.0", ""});
    Place(1, 0, Element::OpenContact, "X99.0");
    EXPECT_EQ(undo.Available(), 0);
    EXPECT_EQ(Cell(1, 0).code, Element::Empty);
}

TEST_F(Undo, StepsThatNoLongerFitTheLadderAreDropped) {
    LoadEmpty(6);
    Place(2, 4, Element::Line);
    // After these rows are deleted without a step, both recorded steps, the line and the
    // insertion, refer to rows that have changed; the two Undo calls below must leave the rows as
    // they are and the list empty.
    undo.RecordInsertedRows(0, 3, 5);
    Program().DeleteRows(1, 3); // rows gone without a step, as a data table may be
    const std::vector<std::string> before = Rows();
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(Rows(), before);
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(Undo, NumbersFollowTheLadderAfterUndo) {
    // Two CTR boxes share number 5.
    Load({"X000.0 [CTR 0005] # ... (Y000.0)", ". # #", ". # #", ". # #",
          "X000.1 [CTR 0005] # ... (Y000.1)", ". # #", ". # #", ". # #", ""});
    LadderCompiler& compiler = doc->compiler;
    EXPECT_TRUE(compiler.Numbers().IsUsed(Kind::CTR, 5));
    Cursor(0, 4);
    editor.PlaceElement(LadderEditor::DeleteNode);
    EXPECT_TRUE(compiler.Numbers().IsUsed(Kind::CTR, 5)) << "the other box still counts with 5";
    // Deleting one box kept 5 in use; undoing brings the box back before its number is changed to
    // 7.
    editor.Undo();
    Cursor(2, 0);
    Type("7");
    editor.EditCursorCell();
    EXPECT_TRUE(compiler.Numbers().IsUsed(Kind::CTR, 7));
    editor.Undo();
    EXPECT_FALSE(compiler.Numbers().IsUsed(Kind::CTR, 7));
    EXPECT_TRUE(compiler.Numbers().IsUsed(Kind::CTR, 5));
}

TEST_F(Undo, ShowsRowsPutBackAndStaysInsideTheLadder) {
    LoadEmpty(3);
    Place(0, 2, Element::Line); // appends row 3 as a step of its own
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(Program().rowCount, 3);
    EXPECT_EQ(Selection().cursor.row, 2) << "the undone row's position is clamped";
}

TEST_F(Undo, AllWindowsOfADocumentShareOneHistory) {
    LoadEmpty(4);
    // A second editor over the same document and the same undo list.
    GridEditor otherGrid(*doc);
    RecordingView otherView;
    LadderEditor other(EditTarget{*doc, undo, {}}, clipboard, otherGrid, otherView);
    Place(0, 0, Element::Line);
    other.Undo();
    EXPECT_EQ(Cell(0, 0).code, Element::Empty);
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(Undo, MarksTheDocumentModified) {
    LoadEmpty(3);
    Place(0, 0, Element::Line);
    // Reset here so that only the undo's marking counts.
    modified = 0;
    editor.Undo();
    EXPECT_GT(modified, 0);
}

TEST_F(Undo, TellsItsObserverWhenTheAvailableStepsChange) {
    LoadEmpty(3);
    std::vector<int> seen;
    undo.onAvailableChanged = [this, &seen] { seen.push_back(undo.Available()); };
    Place(0, 0, Element::Line);
    Place(1, 0, Element::Line);
    editor.Undo();
    editor.Undo();
    editor.Undo(); // nothing left to take back
    // The third Undo, with nothing to take back, sends no notice.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 0}));
    undo.onAvailableChanged = nullptr;
}

TEST_F(Undo, AFullListTellsNothingNewWhenItDropsItsOldestStep) {
    LoadEmpty(10);
    for (int i = 0; i < UnDoList::Capacity; ++i) {
        Place(i % 7, i / 7, Element::Line);
    }
    int calls = 0;
    undo.onAvailableChanged = [&calls] { ++calls; };
    // The list is already full, so this edit drops the oldest step and the count stays at
    // Capacity.
    Place(0, 9, Element::Line);
    EXPECT_EQ(calls, 0);
    undo.onAvailableChanged = nullptr;
}

} // namespace
} // namespace velmora::testing
