// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/OutputPanes.h"

#include <QPlainTextEdit>

#include <string>

namespace velmora {

// The read-only text of a pane: black on white, the pane font, and kept in step with a pane of
// OutputPanes. Text added at the end of the pane is appended with the caret at the end and
// scrolled into view; any other change replaces the whole text.
class PaneTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    PaneTextEdit(int id, bool horizontalScroll, QWidget* parent = nullptr);

    int id() const { return mId; }
    void mirror(const OutputPanes::Pane& pane);

    QSize sizeHint() const override { return {80, 40}; }
    // Small enough for the pane's own minimum size to rule.
    QSize minimumSizeHint() const override { return {16, 16}; }
    // The width that shows the widest line whole: text, margins, frame and scroll bar.
    int widthForText() const;

signals:
    // A double click on a line (0-based, as the pane counts its lines).
    void lineActivated(int line);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int mId;
    std::string mShown; // the pane text the widget shows, as OutputPanes holds it
};

// The font of the output and instruction-list panes: fixed pitch, 9.6 points at 96 pixels per
// inch, the same size in pixels at any other resolution.
QFont paneFont();

} // namespace velmora
