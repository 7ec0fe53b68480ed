// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QWidget>

namespace velmora {

// The close button of a docked pane: flat, raised under the mouse, sunken while pressed.
class DockCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int Size = 13;

    explicit DockCloseButton(QWidget* parent);
    QSize sizeHint() const override { return {Size, Size}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
};

// The band along a docked pane's left side (docked at the top or bottom) or top (docked at the
// left or right): the close button at its start, then the caption and two raised grip lines.
// Mouse presses elsewhere on it go on to the dock widget, which drags or toggles the pane.
class DockTitleBar : public QWidget {
    Q_OBJECT
public:
    explicit DockTitleBar(QWidget* parent);

    void setVertical(bool vertical);
    bool isVertical() const { return mVertical; }
    DockCloseButton* closeButton() const { return mCloseButton; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    void placeButton();

    bool mVertical = true;
    DockCloseButton* mCloseButton;
};

} // namespace velmora
