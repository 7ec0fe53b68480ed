// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The in-place editor of a row's comment, driven as a user drives it: a double click right of the
// grid opens it, keys type into it, Enter keeps the text and Escape drops it.

#include "gui/editing/EditingWindowTest.h"

#include "document/CVelmoraDoc.h"
#include "platform/Gbk.h"
#include "shell/CommandTable.h"
#include "shell/MainWindow.h"
#include "shell/view/LadderView.h"

#include <QAction>
#include <QFontMetrics>
#include <QLineEdit>

namespace velmora::testing {
namespace {

// Drives the row comment editor through a double click right of the grid, typed characters,
// Return, Escape and clicks. Open double-clicks a row's comment area and returns the editor the
// view reports; Comment reads the stored text, which is held in GBK, as UTF-8. The tests check
// what is kept, whether an undo step and the modified flag appear, that no element dialog opens,
// how the empty editor is drawn, and where typing stops in the twenty-byte field.
class RowCommentEditorTest : public EditingWindowTest {
protected:
    QLineEdit* Open(int row) {
        DoubleClick(CommentPoint(row));
        EXPECT_TRUE(view->commentEditing());
        return view->commentEditor();
    }
    // The comment is stored as GBK bytes and converted so it can be compared with UTF-8 literals.
    std::string Comment(int row) { return GbkToUtf8(Doc().program.CommentText(row)); }
    bool ElementDialogAsked() const {
        // rfind at position 0 tests a prefix, so any call beginning with ItemSetDialog counts.
        for (const std::string& call : ui.calls) {
            if (call.rfind("ItemSetDialog", 0) == 0) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RowCommentEditorTest, EnterKeepsTheCommentAndOpensNothingElse) {
    Show({"X000.0 ... (Y000.0)", ""});
    QLineEdit* editor = Open(0);
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("abc"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(view->commentEditing());
    EXPECT_EQ(Comment(0), "abc");
    // Return in the editor must not reach the ladder, where it could open the element dialog for
    // the coil.
    EXPECT_FALSE(ElementDialogAsked()) << "the coil under the cursor is left alone";
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(RowCommentEditorTest, EscapeLeavesTheCommentAsItWas) {
    Show({"X000.0 ... (Y000.0) ; old", ""});
    QLineEdit* editor = Open(0);
    ASSERT_NE(editor, nullptr);
    Type(editor, QStringLiteral("new"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(view->commentEditing());
    EXPECT_EQ(Comment(0), "old");
    // Escape drops the typed text, so no undo step and no modification remain.
    EXPECT_FALSE(Frame().action(Cmd::EditUndo)->isEnabled());
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(ElementDialogAsked());
    EXPECT_TRUE(view->hasFocus()) << "the keys go back to the ladder";
}

TEST_F(RowCommentEditorTest, ClosingWithoutAChangeLeavesNoUndoStep) {
    Show({"X000.0 ... (Y000.0) ; same", ""});
    // Return with the text unchanged is the same as Escape in effect: nothing recorded.
    QTest::keyClick(Open(0), Qt::Key_Return);
    EXPECT_EQ(Comment(0), "same");
    EXPECT_FALSE(Frame().action(Cmd::EditUndo)->isEnabled());
    EXPECT_FALSE(Doc().IsModified());

    Type(Open(0), QStringLiteral("other"));
    Click(CellCentre(0, 0)); // a click on the grid keeps a changed text too
    EXPECT_EQ(Comment(0), "other");
    EXPECT_TRUE(Frame().action(Cmd::EditUndo)->isEnabled());
}

TEST_F(RowCommentEditorTest, AnEmptyEditorIsFramedAndAsWideAsTheField) {
    Show({"X000.0 ... (Y000.0)", ""});
    QLineEdit* editor = Open(0);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->text().isEmpty());
    // The frame shows where the text goes even before anything is typed.
    const QImage empty = editor->grab().toImage();
    const int w = empty.width();
    const int h = empty.height();
    for (const QPoint& edge :
         {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2)}) {
        EXPECT_LT(qGray(empty.pixel(edge)), 235) << edge.x() << "," << edge.y();
    }

    // The widest texts the field holds are shown whole.
    const QFontMetrics metrics(editor->font());
    // Twenty letters and ten two-byte characters, both filling the twenty bytes the field holds.
    for (const QString& text : {QString(20, QLatin1Char('W')), QString(10, QChar(0x4E2D))}) {
        editor->setText(text);
        // Moves to the start so the first characters are the ones in view.
        editor->home(false);
        const QImage image = editor->grab().toImage();
        int left = w;
        int right = -1;
        // Three pixels in from each side are skipped so the frame is not taken for text.
        for (int x = 3; x < w - 3; ++x) {
            for (int y = 3; y < h - 3; ++y) {
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        // Dark pixels must span the text's width less two average characters, which allows for
        // side bearings.
        EXPECT_GE(right - left, metrics.horizontalAdvance(text) - metrics.averageCharWidth() * 2)
            << text.toStdString();
    }
}

TEST_F(RowCommentEditorTest, TypingStopsAtTheTwentyBytesOfTheField) {
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy", "abcdefghijklmnopqrst"},
        {"一二三四五六七八九十百", "一二三四五六七八九十"},
        {"abcdefghijklmnopqrs中", "abcdefghijklmnopqrs"}, // the character's second byte has no room
    };
    Show({"X000.0 ... (Y000.0)", ""});
    for (const auto& c : cases) {
        // The editor is opened again for each case, and each case replaces the comment kept by the
        // one before.
        QLineEdit* editor = Open(0);
        ASSERT_NE(editor, nullptr);
        Type(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(editor->text().toStdString(), c.kept);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(Comment(0), c.kept);
    }
}

} // namespace
} // namespace velmora::testing
