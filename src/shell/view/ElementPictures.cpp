// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/ElementPictures.h"

#include "shell/CommandTable.h"

#include <QPainter>
#include <QPixmap>

namespace velmora {

namespace {

// The canvas is 17 by 15 pixels, and Wire is the row of the horizontal wire through its middle.
constexpr int Width = 17;
constexpr int Height = 15;
constexpr int Wire = 7;

// The wire stubs end at 5 and start at 11, leaving room for the two bars at x 6 and 10, which run
// from y 2 to 12.
void contact(QPainter& p) {
    p.drawLine(0, Wire, 5, Wire);
    p.drawLine(11, Wire, 16, Wire);
    p.drawLine(6, 2, 6, 12);
    p.drawLine(10, 2, 10, 12);
}

void coil(QPainter& p) {
    p.drawLine(0, Wire, 3, Wire);
    p.drawLine(13, Wire, 16, Wire);
    // Qt arc angles count sixteenths of a degree. The left arc starts at 90° and sweeps 180°
    // through the left side, the right arc starts at -90° and sweeps through the right side, and
    // together they meet at x 8.
    p.drawArc(3, 2, 5, 10, 90 * 16, 180 * 16);
    p.drawArc(8, 2, 5, 10, -90 * 16, 180 * 16);
}

void strike(QPainter& p) {
    // Dark red is set here and stays for the rest of the painting, so strike is always called
    // last.
    p.setPen(QColor(0x80, 0, 0));
    p.drawLine(3, 13, 13, 1);
    p.drawLine(3, 1, 13, 13);
}

} // namespace

QIcon elementPicture(int commandId) {
    QPixmap picture(Width, Height);
    // The transparent fill lets only the lines show over the menu's background.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::black);
    switch (commandId) {
    case Cmd::OpenContact:
        contact(p);
        break;
    case Cmd::ClosedContact:
        contact(p);
        // The closed contact's diagonal crosses between the bars.
        p.drawLine(4, 12, 12, 2);
        break;
    case Cmd::HorizontalLine:
        p.drawLine(0, Wire, 16, Wire);
        break;
    case Cmd::VerticalLine:
        p.drawLine(8, 0, 8, 14);
        break;
    case Cmd::DeleteElement:
        p.drawLine(0, Wire, 16, Wire);
        strike(p);
        break;
    case Cmd::DeleteVerticalLine:
        p.drawLine(8, 0, 8, 14);
        strike(p);
        break;
    case Cmd::Coil:
        coil(p);
        break;
    case Cmd::InvertedCoil:
        coil(p);
        p.drawLine(6, 11, 10, 3);
        break;
    // An unknown command returns an empty icon, and the painter on the unused pixmap ends when it
    // is destroyed.
    default:
        return {};
    }
    // Painting is ended before the pixmap is copied into the icon.
    p.end();
    return QIcon(picture);
}

} // namespace velmora
