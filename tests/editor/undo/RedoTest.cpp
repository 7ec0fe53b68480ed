// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/LadderFile.h"
#include "document/SymbolComments.h"
#include "editor/EditorFixture.h"
#include "model/LadderInfo.h"

#include <functional>

namespace velmora::testing {
namespace {

// The fixture's helpers serialize the whole document so states can be compared, and step the
// shared undo list a set number of times.
class Redo : public EditorFixture {
protected:
    // The ladder as its file holds it, every comment field included, and the symbol comments.
    std::string State() {
        // A default info block, quiet panes and a fixed time of 0 make the text depend only on the
        // ladder and its comments, so two calls on an unchanged document give equal strings.
        LadderInfo info;
        OutputPanes quiet;
        const std::time_t fixed = 0;
        return WriteLadder(Program(), info, quiet, fixed) +
               WriteRowCommentRecords(Program(), quiet) +
               ExportSymbolComments(*doc->symbolComments);
    }
    // ASSERT_TRUE here only leaves the helper, not the test; the streamed index tells which step
    // was missing.
    void UndoAll(int steps) {
        for (int i = 0; i < steps; ++i) {
            ASSERT_TRUE(editor.CanUndo()) << i;
            editor.Undo();
        }
    }
    void RedoAll(int steps) {
        for (int i = 0; i < steps; ++i) {
            ASSERT_TRUE(editor.CanRedo()) << i;
            editor.Redo();
        }
    }
    // Selects whole rows, from column 0 of the first row to the coil column of the last.
    void Span(int first, int last) { Select({0, first}, {CoilColumn, last}); }
};

// Every case reloads the same ladder and makes one edit. It counts the steps that edit left, then
// undoes and redoes them all while comparing the serialized document, and then does one more
// round.
TEST_F(Redo, EveryKindOfStepIsDoneAgainExactly) {
    const struct {
        const char* what;
        std::function<void()> edit;
    } cases[] = {
        {"an operand", [this] { Place(1, 0, Element::OpenContact, "X1.0"); }},
        {"a coil and the lines before it", [this] { Place(2, 1, Element::Coil, "Y3.0"); }},
        {"a vertical line", [this] { Place(0, 0, LadderEditor::VerticalLine); }},
        {"deleted rows",
         [this] {
             Span(1, 2);
             editor.OnDeleteRows();
         }},
        {"inserted rows",
         [this] {
             // The scripted Insert Rows dialog answers 3.
             ui.insertLine.Add(InsertLineData{3});
             Cursor(0, 1);
             editor.OnInsertRows();
         }},
        {"rows pasted over rows",
         [this] {
             Span(0, 1);
             editor.CopySelection();
             Span(2, 3);
             editor.PasteClipboard();
         }},
        {"rows cut",
         [this] {
             Span(0, 3);
             editor.CutSelection();
         }},
        {"a row comment", [this] { editor.EndCommentEdit(2, "新的注释"); }},
        {"a symbol comment",
         [this] {
             // The scripted comment dialog answers "stop" for the symbol under the cursor.
             ui.note.Add(NoteData{"", "stop"});
             Cursor(0, 1);
             editor.EditSymbolComment();
         }},
        {"a box, then its table",
         [this] {
             Cursor(0, 2);
             editor.PlaceFunction(0x2600); // COD
             // Moves onto the box's table and types a new value there, a second step after the
             // box.
             Cursor(3, 2);
             Type("20");
             editor.EditCursorCell();
         }},
        {"a box deleted",
         [this] {
             // Row 4 holds the TMR box of the loaded ladder.
             Cursor(1, 4);
             editor.PlaceElement(LadderEditor::DeleteNode);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new list attached to the document, so no step of the previous case is
        // counted.
        undo = UnDoList{};
        undo.Attach(*doc);
        Load({"X000.0 ; start", "X000.1 ... (Y000.1) ; run", "X000.2", ". ; spare",
              "X000.3 [TMR 0001] # ... (Y000.3)", ". # #", ""});
        SymbolComment(*doc->symbolComments, "X000.1") = "run";
        // Comment fields past the end hold text too, as a file may leave them.
        Program().SetComment(Program().rowCount, "past");
        const std::string before = State();
        c.edit();
        // One edit can leave more than one step, as a coil with the lines before it or a box and
        // then its table, so all of them are undone and redone together.
        const int steps = undo.Available();
        ASSERT_GT(steps, 0);
        const std::string after = State();
        // An edit that changed nothing would let the comparisons below pass without showing
        // anything.
        ASSERT_NE(after, before);
        UndoAll(steps);
        EXPECT_FALSE(editor.CanUndo());
        EXPECT_EQ(undo.RedoAvailable(), steps);
        // The second round is checked against this state.
        const std::string undone = State();
        RedoAll(steps);
        EXPECT_EQ(State(), after);
        EXPECT_FALSE(editor.CanRedo());
        EXPECT_TRUE(Cell(Selection().cursor.column, Selection().cursor.row).selected)
            << "the cursor shows where the last step was done again";
        // A second round shows that redoing leaves the history able to go back and forth again.
        UndoAll(steps);
        EXPECT_EQ(State(), undone);
        RedoAll(steps);
        EXPECT_EQ(State(), after) << "a second round";
    }
}

// Rows a data table gained or lost without a step of its own can leave a step over rows that no
// command would have left; undo and redo still take each other back byte for byte.
TEST_F(Redo, UndoThenRedoGiveBackTheLadderWhateverNoStepRecorded) {
    Load({"X000.2 [COD 0001 0008 R001 R002] # # # # (Y000.2)", ". # # # # #",
          "CODT 1 2 3 4 5 6 7 8", ""});
    // Records two rows deleted at row 0 and then deletes just those, leaving the table row without
    // its box.
    undo.RecordDeletedRows(0, 0, 2);
    Program().DeleteRows(0, 2); // the box without the table that follows it
    std::string before = State();
    editor.Undo();
    // Undo has put the two rows back.
    ASSERT_EQ(Program().rowCount, 4);
    editor.Redo();
    EXPECT_EQ(State(), before) << "exactly the box's rows go again";

    Load({"X000.0 ; a", "X000.1 ; x", "X000.2 ; b", ""});
    undo.RecordDeletedRows(0, 1, 1);
    Program().DeleteRows(1, 1);
    Program().SetComment(Program().rowCount, "past"); // a field past the end with a text
    before = State();
    editor.Undo();
    editor.Redo();
    EXPECT_EQ(State(), before) << "the field past the end the undone step covered";
}

// Capacity + 3 edits overflow the list: only the newest Capacity can be undone, and redoing them
// all must give the rows as they were after the last edit. i % 7 and i / 7 walk the cells, so edit
// 52 goes to column 3 of row 7, inside the ten rows.
TEST_F(Redo, UndoAndRedoTakeFiftyStepsEachWay) {
    LoadEmpty(10);
    for (int i = 0; i < UnDoList::Capacity + 3; ++i) {
        Place(i % 7, i / 7, Element::Line);
    }
    const std::vector<std::string> done = Rows();
    UndoAll(UnDoList::Capacity);
    EXPECT_FALSE(editor.CanUndo());
    RedoAll(UnDoList::Capacity);
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_EQ(Rows(), done);
    EXPECT_EQ(undo.Available(), UnDoList::Capacity);
}

TEST_F(Redo, ANewEditForgetsWhatCouldBeRedone) {
    LoadEmpty(4);
    Place(0, 0, Element::Line);
    Place(1, 0, Element::Line);
    editor.Undo();
    editor.Undo();
    ASSERT_EQ(undo.RedoAvailable(), 2);
    editor.Redo();
    Place(5, 2, Element::Line);
    EXPECT_FALSE(editor.CanRedo());
    // The new edit emptied the redo list, so this redoes nothing and the cell undone second stays
    // empty.
    editor.Redo();
    EXPECT_EQ(Cell(1, 0).code, Element::Empty);
}

TEST_F(Redo, ARefusedEntryOrAnUnchangedCommentKeepsWhatCouldBeRedone) {
    Load({"X000.0 ; same", ""});
    Place(1, 0, Element::OpenContact, "X1.0");
    editor.Undo();
    Place(2, 0, Element::OpenContact, "X99.0"); // refused: the cell stays empty
    ASSERT_EQ(Cell(2, 0).code, Element::Empty);
    // An unchanged comment, like the refused entry above, records no step and so leaves the redo
    // list as it was.
    editor.EndCommentEdit(0, "same");
    EXPECT_TRUE(editor.CanRedo());
    editor.Redo();
    // The redone operand shows in its padded form.
    EXPECT_EQ(Text(1, 0), "X001.0");
}

TEST_F(Redo, TellsItsObserverWhenWhatCanBeRedoneChanges) {
    LoadEmpty(3);
    std::vector<std::pair<int, int>> seen;
    // Each notification records the pair (steps to undo, steps to redo).
    undo.onAvailableChanged = [this, &seen] {
        seen.emplace_back(undo.Available(), undo.RedoAvailable());
    };
    Place(0, 0, Element::Line);
    editor.Undo();
    editor.Redo();
    editor.Redo(); // nothing left to do again
    editor.Undo();
    Place(1, 0, Element::Line);
    // Six calls give five pairs: the second Redo changes nothing and sends nothing, and the last
    // edit takes away the step to redo, giving {1, 0}.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {1, 0}, {0, 1}, {1, 0}}));
    // The lambda holds a reference to seen, which ends with the test.
    undo.onAvailableChanged = nullptr;
}

TEST_F(Redo, MarksTheDocumentModified) {
    LoadEmpty(3);
    Place(0, 0, Element::Line);
    editor.Undo();
    // Counted from here, only the redo can raise it.
    modified = 0;
    editor.Redo();
    EXPECT_GT(modified, 0);
    EXPECT_EQ(Cell(0, 0).code, Element::Line);
}

} // namespace
} // namespace velmora::testing
