// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/RowCommentEditor.h"

#include "model/LadderProgram.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace velmora {

namespace {

// The field's byte limit is one less than LadderProgram::CommentSize.
constexpr int CommentBytes = LadderProgram::CommentSize - 1;
constexpr int EditorId = 102;
// A line edit keeps a little room either side of its text, and one pixel for the caret.
constexpr int TextRoom = 2 * 2 + 1;

} // namespace

// CommentBytes goes to FieldEdit as the input limit, and the object name carries the editor's id.
RowCommentEditor::RowCommentEditor(Ui& ui, const QFont& font, QWidget* parent)
    : FieldEdit(EditorId, ui, CommentBytes, false, parent) {
    setObjectName(QStringLiteral("commentEditor%1").arg(EditorId));
    setFont(font);
    setFrame(true);
}

// Measures the wider of two texts: CommentBytes 'W's, or CommentBytes/2 double-byte characters,
// each of which takes two of the bytes. The margins and TextRoom are added, and the style then
// grows the result to a framed line edit's width.
int RowCommentEditor::fieldWidth() const {
    const QFontMetrics metrics(font());
    const int text = std::max(metrics.horizontalAdvance(QString(CommentBytes, QLatin1Char('W'))),
                              metrics.horizontalAdvance(QString(
                                  CommentBytes / 2, QChar(0x4E2D)))); // double-byte characters
    const QMargins margins = textMargins() + contentsMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize contents(text + TextRoom + margins.left() + margins.right(), metrics.height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this).width();
}

// Return, Enter and Escape are accepted and never handed to FieldEdit, so they stop here. Every
// other key takes FieldEdit's path.
void RowCommentEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit committed();
        return;
    case Qt::Key_Escape:
        event->accept();
        emit cancelled();
        return;
    default:
        FieldEdit::keyPressEvent(event);
    }
}

} // namespace velmora
