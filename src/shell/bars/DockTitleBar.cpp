// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/bars/DockTitleBar.h"

#include "shell/bars/OutputDock.h"

#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace velmora {

namespace {
// Smallest thickness of the title band, 12 + 3 = 15 px. sizeHint raises it to the font height plus
// 3 when the font is taller.
constexpr int Band = OutputDock::GripperSize + 3;
// Each of the two grip lines is 3 px thick, and the lines are 3 px apart.
constexpr int LineWidth = 3;
constexpr int LineGap = 3;
} // namespace

// NoFocus keeps a click on the button from taking the focus from the pane's contents. The arrow
// cursor replaces the SizeAllCursor that the button would otherwise take from its title-bar
// parent.
DockCloseButton::DockCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(tr("关闭"));
    setFixedSize(Size, Size);
}

// The bevel is drawn only while hovered or pressed. enterEvent and leaveEvent call update() so
// this repaints as the mouse crosses the button. Hovered, the face is lightened to 108% with light
// top and left edges and dark bottom and right edges. Pressed, the face is 95% and the edge
// colours are swapped, so the button looks sunken.
void DockCloseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    // Shrunk by one pixel so the right and bottom edges fall on the last pixel column and row
    // (width() - 1, height() - 1) rather than outside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (isDown() || underMouse()) {
        const bool sunken = isDown();
        p.fillRect(rect(), pal.color(QPalette::Button).lighter(sunken ? 95 : 108));
        p.setPen(sunken ? pal.color(QPalette::Dark) : pal.color(QPalette::Light));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(sunken ? pal.color(QPalette::Light) : pal.color(QPalette::Dark));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal.color(QPalette::ButtonText), 1.3));
    // On the 13 px button the cross spans 3.5 to 9.5 on both axes. It moves half a pixel down and
    // right while pressed, matching the sunken bevel.
    const QRectF cross = QRectF(rect())
                             .adjusted(3.5, 3.5, -3.5, -3.5)
                             .translated(isDown() ? 0.5 : 0, isDown() ? 0.5 : 0);
    p.drawLine(cross.topLeft(), cross.bottomRight());
    p.drawLine(cross.topRight(), cross.bottomLeft());
}

// The close button is a child of the bar, so it moves and hides with it. The size-all cursor marks
// the rest of the band as the place to drag the pane.
DockTitleBar::DockTitleBar(QWidget* parent)
    : QWidget(parent), mCloseButton(new DockCloseButton(this)) {
    setCursor(Qt::SizeAllCursor);
}

// updateGeometry is needed because sizeHint swaps its axes with the orientation. The button is
// then moved to its spot for the new orientation, and the bar is repainted.
void DockTitleBar::setVertical(bool value) {
    mVertical = value;
    updateGeometry();
    placeButton();
    update();
}

// Thickness is max(15, font height + 3); for example, a font 17 px high gives 20. Length is the
// button plus 8 px, 13 + 8 = 21. minimumSizeHint returns the same size, so the band never shrinks
// below it.
QSize DockTitleBar::sizeHint() const {
    const int band = std::max(Band, fontMetrics().height() + 3);
    return mVertical ? QSize(band, DockCloseButton::Size + 8)
                     : QSize(DockCloseButton::Size + 8, band);
}

// The button's spot depends on width and height, so every resize places it again.
void DockTitleBar::resizeEvent(QResizeEvent*) { placeButton(); }

void DockTitleBar::placeButton() {
    // At the band's top when it runs down the left side, at its right end when it runs along
    // the top.
    const int s = DockCloseButton::Size;
    if (mVertical) {
        // Centred across the band, 2 px from its top; for example, a band 15 px wide puts the
        // button at x = 1.
        mCloseButton->move((width() - s) / 2, 2);
    } else {
        // 2 px from the right end, centred across; for example, a band 200 px long puts the button
        // at x = 185.
        mCloseButton->move(width() - s - 2, (height() - s) / 2);
    }
}

void DockTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));

    // The caption is the parent's window title, which is the dock's caption when the parent is an
    // OutputDock.
    const QString caption = parentWidget() ? parentWidget()->windowTitle() : QString();
    const QFontMetrics fm(font());
    // length runs along the band and thickness across it, so the vertical and horizontal cases
    // share one layout.
    const int length = mVertical ? height() : width();
    const int thickness = mVertical ? width() : height();
    // 17 px is kept clear for the button: its 13 px plus 4 px of margin.
    const int buttonEnd = DockCloseButton::Size + 4;

    // The caption comes next to the close button, upright: down the band under the button when
    // the band is vertical, from the left when it runs along the top. The grip lines take the
    // rest of the band.
    int from = mVertical ? buttonEnd : 2;
    // The free span [from, to) leaves 2 px at the far end and skips the button end.
    int to = mVertical ? length - 2 : length - buttonEnd;
    p.setPen(pal.color(QPalette::WindowText));
    // Chinese stands upright, a character a line; other scripts run down the band, turned.
    const bool upright = std::any_of(caption.begin(), caption.end(),
                                     [](QChar c) { return c.script() == QChar::Script_Han; });
    // After translating to from and rotating 90 degrees, x runs down the band. The rect at y =
    // -thickness..0 then maps onto the band's full width. The caption is drawn only if the span
    // keeps more than 10 px beyond it; otherwise it is left out, and the grip lines start at from.
    if (mVertical && !upright) {
        const int textLength = fm.horizontalAdvance(caption);
        if (!caption.isEmpty() && to - from > textLength + 10) {
            p.save();
            p.translate(0, from);
            p.rotate(90);
            p.drawText(QRect(0, -thickness, textLength, thickness), Qt::AlignCenter, caption);
            p.restore();
            from += textLength + 3;
        }
    } else if (mVertical) {
        // Each Han character takes a cell one line high. For example, 4 characters at 17 px need
        // the span to exceed 78 px.
        const int step = fm.height();
        if (!caption.isEmpty() && to - from > step * caption.size() + 10) {
            for (const QChar c : caption) {
                p.drawText(QRect(0, from, thickness, step), Qt::AlignCenter, QString(c));
                from += step;
            }
            from += 3;
        }
    } else {
        // A caption longer than the band is cut with an ellipsis rather than left out.
        const QString shown = fm.elidedText(caption, Qt::ElideRight, std::max(0, to - from - 16));
        const int textRoom = fm.horizontalAdvance(shown) + 6;
        if (!caption.isEmpty() && shown != QStringLiteral("…") && to - from > textRoom + 10) {
            p.drawText(QRect(from + 2, 0, textRoom, thickness), Qt::AlignVCenter | Qt::AlignLeft,
                       shown);
            from += textRoom + 2;
        }
    }
    // The two lines are centred across the band; for example, thickness 15 gives (15 - 6 - 3) / 2
    // = 3, so the lines sit at 3 and 9. No line is drawn when the caption has used up the span.
    const int first = (thickness - 2 * LineWidth - LineGap) / 2;
    for (int i = 0; i < 2 && to - from > 0; ++i) {
        const int across = first + i * (LineWidth + LineGap);
        const QRect line = mVertical ? QRect(across, from, LineWidth, to - from)
                                     : QRect(from, across, to - from, LineWidth);
        // Each grip line is a rectangle outline, light on top and left and dark on bottom and
        // right, so it looks raised.
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(line.topLeft(), line.topRight());
        p.drawLine(line.topLeft(), line.bottomLeft());
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(line.bottomLeft(), line.bottomRight());
        p.drawLine(line.topRight(), line.bottomRight());
    }
}

} // namespace velmora
