// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/SymbolComments.h"
#include "editor/EditorFixture.h"

namespace velmora::testing {
namespace {

using CommentEditing = EditorFixture;

TEST_F(CommentEditing, RowCommentIsStoredAndUndone) {
    Load({"X000.0 ; old", ""});
    // EndCommentEdit replaces row 0's comment, calls the modified callback and records an undo
    // step holding the old text.
    editor.EndCommentEdit(0, "new text");
    EXPECT_EQ(Program().CommentText(0), "new text");
    EXPECT_GT(modified, 0);
    editor.Undo();
    EXPECT_EQ(Program().CommentText(0), "old");
}

TEST_F(CommentEditing, ClosingWithoutAChangeRecordsNoStep) {
    Load({"X000.0 ; same", ""});
    // The same text records no step and does not call the modified callback.
    editor.EndCommentEdit(0, "same");
    EXPECT_EQ(undo.Available(), 0);
    EXPECT_EQ(modified, 0);
    // Twenty more spaces are cut to 16, leaving the 20-byte field "same" plus 16 spaces. That
    // differs from "same", so one step is recorded.
    editor.EndCommentEdit(0, "same" + std::string(20, ' ')); // the same once cut to the field
    EXPECT_EQ(undo.Available(), 1);
    EXPECT_EQ(Program().CommentText(0), "same" + std::string(16, ' '));
    // Thirty spaces cut to the same 20 bytes as the stored comment, so no second step.
    editor.EndCommentEdit(0, "same" + std::string(30, ' '));
    EXPECT_EQ(undo.Available(), 1);
}

TEST_F(CommentEditing, LongCommentsAreCutToTwentyBytesOnACharacterBoundary) {
    LoadEmpty(2);
    // Thirty ASCII bytes keep their first 20.
    editor.EndCommentEdit(0, "abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(Program().CommentText(0), "abcdefghijklmnopqrst");
    const std::string gbk = std::string(19, 'a') + "\xD6\xD0"; // the double-byte character 中
    // Nineteen bytes plus the two-byte character would make 21, so the character is dropped whole
    // and 19 bytes remain; half a character is never stored.
    editor.EndCommentEdit(1, gbk);
    EXPECT_EQ(Program().CommentText(1), std::string(19, 'a'));
}

TEST_F(CommentEditing, RowThatIsGoneTakesNothing) {
    LoadEmpty(2);
    // Row 5 is past the two-row ladder, so the edit is dropped without a step.
    editor.EndCommentEdit(5, "lost");
    EXPECT_EQ(undo.Available(), 0);
}

TEST_F(CommentEditing, SymbolCommentOfAContactIsEditedAndUndone) {
    Load({"X002.5 X002.6 ... (Y000.0)", ""});
    // SymbolComment gives writable access to the comment of an address in the document's symbol
    // comments.
    SymbolComment(*doc->symbolComments, "X002.5") = "old";
    Cursor(0, 0);
    NoteData answer;
    answer.comment = "spindle on";
    // The note dialog answers once with this comment. It opens with the address as its title and
    // the old comment as its text.
    ui.note.Add(answer);
    editor.EditSymbolComment();
    EXPECT_EQ(ui.note.requests.back().title, "X002.5");
    EXPECT_EQ(ui.note.requests.back().comment, "old");
    EXPECT_EQ(SymbolComment(*doc->symbolComments, "X002.5"), "spindle on");
    // The new comment also appears in the output pane.
    EXPECT_EQ(Output(), "spindle on");

    // The cursor is moved away first, so the check below shows that undo puts it back on the
    // edited cell.
    Cursor(1, 0);
    editor.Undo();
    EXPECT_EQ(SymbolComment(*doc->symbolComments, "X002.5"), "old");
    EXPECT_EQ(Selection().cursor, (GridPoint{0, 0}));
}

TEST_F(CommentEditing, SymbolCommentOnlyForContactsAndCoils) {
    // Row 0 holds a contact, a line, the TMR name cell, an empty cell and a coil. Only the contact
    // in column 0 and the coil in column 7 allow a symbol comment.
    Load({"X000.0 -- [TMR 0001] # . . . (Y000.0)", ". . # #", ""});
    const struct {
        GridPoint cell;
        bool enabled;
    } cases[] = {{{0, 0}, true}, {{1, 0}, false}, {{2, 0}, false}, {{5, 0}, false}, {{7, 0}, true}};
    for (const auto& c : cases) {
        Cursor(c.cell.column, c.cell.row);
        EXPECT_EQ(editor.CanEditSymbolComment(), c.enabled) << c.cell.column;
    }
    // With no cursor the command is disabled, and calling it anyway opens no dialog.
    Selection().cursor = {-1, -1};
    EXPECT_FALSE(editor.CanEditSymbolComment());
    editor.EditSymbolComment();
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(CommentEditing, AddressWithoutCommentsStopsQuietly) {
    // A D address takes no symbol comment, so EditSymbolComment opens no dialog and records no
    // step.
    Load({"D001.0", ""});
    Cursor(0, 0);
    editor.EditSymbolComment();
    EXPECT_TRUE(ui.calls.empty());
    EXPECT_EQ(undo.Available(), 0);
}

} // namespace
} // namespace velmora::testing
