// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/PaneTextEdit.h"

#include "shell/Translation.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

namespace velmora {

namespace {
// Turns pane text, held as the core's std::string, into a QString through coreText and removes
// every carriage return, so a CR LF line end shows as a single line break.
QString toDisplay(std::string_view text) {
    QString s = coreText(text);
    s.remove(QLatin1Char('\r'));
    return s;
}
} // namespace

// A pixel size, unlike a point size, stays 13 pixels at any screen resolution; the TypeWriter hint
// asks for a fixed-pitch face when the system fixed font cannot be matched.
QFont paneFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    return font;
}

// With horizontalScroll, long lines are not wrapped and a horizontal bar appears as needed;
// without it, lines wrap at the widget's width and no horizontal bar is shown. The vertical bar is
// always on, which is why widthForText counts its width.
PaneTextEdit::PaneTextEdit(int id, bool horizontalScroll, QWidget* parent)
    : QPlainTextEdit(parent), mId(id) {
    setObjectName(QStringLiteral("edit%1").arg(id));
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(horizontalScroll ? NoWrap : WidgetWidth);
    setHorizontalScrollBarPolicy(horizontalScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The same colours go into all three groups, so an inactive or disabled pane is still drawn
    // black on white.
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, Qt::white);
        pal.setColor(group, QPalette::Text, Qt::black);
    }
    setPalette(pal);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void PaneTextEdit::mirror(const OutputPanes::Pane& pane) {
    if (pane.text == mShown) {
        return;
    }
    // Appending applies only when text is already shown and the new text is longer and starts with
    // it: shown "a\n" and pane "a\nb\n" inserts just "b\n". An empty widget, shorter text or a
    // changed beginning goes to the full replacement below.
    if (!mShown.empty() && pane.text.size() > mShown.size() &&
        pane.text.compare(0, mShown.size(), mShown) == 0) {
        QTextCursor end = textCursor();
        end.movePosition(QTextCursor::End);
        end.insertText(toDisplay(std::string_view(pane.text).substr(mShown.size())));
        setTextCursor(end);
    } else {
        setPlainText(toDisplay(pane.text));
        moveCursor(QTextCursor::End);
    }
    ensureCursorVisible();
    // The raw pane text is kept, carriage returns included, so the next comparison is made against
    // the form OutputPanes holds.
    mShown = pane.text;
}

// The widest block's advance, plus the document margin on both sides, the contents margins and the
// scroll bar's hinted width, plus one average character as slack.
int PaneTextEdit::widthForText() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        widest = std::max(widest, metrics.horizontalAdvance(block.text()));
    }
    const QMargins margins = contentsMargins();
    return widest + 2 * static_cast<int>(document()->documentMargin()) + margins.left() +
           margins.right() + verticalScrollBar()->sizeHint().width() + metrics.averageCharWidth();
}

void PaneTextEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class handles the double click first; only a left-button double click then reports
    // the block under the pointer.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit lineActivated(cursorForPosition(event->position().toPoint()).blockNumber());
    }
}

} // namespace velmora
