// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ToolIcons.h"

#include "shell/CommandTable.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace velmora {

namespace {

// Colours of one picture: the main ink and its accent, replaced by greys when disabled.
struct Inks {
    QColor ink;
    QColor accent;
    QColor paper;
    QColor fill;
};

using Painter = std::function<void(QPainter&, const Inks&)>;

// Paints a picture drawn on a 16 x 16 grid into whatever size and scale is asked for.
class PaintedIconEngine : public QIconEngine {
public:
    // The grid is the size of the picture's own coordinate space: 16 x 16 for the command pictures
    // and 16 x 15 for the ladder element pictures (see commandIcon).
    PaintedIconEngine(Painter painter, QSizeF grid) : mDraw(std::move(painter)), mGrid(grid) {}

    // Only the Disabled mode switches to the grey inks; every other mode, and either state, paints
    // the normal inks. The scale is the smaller of the two ratios, so the picture keeps its
    // proportions and is centred in the rect. For example, a 32 x 24 rect and a 16 x 15 grid give
    // scale min(2, 1.6) = 1.6. The drawing is then 25.6 x 24, shifted 3.2 right and 0 down.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        Inks inks{QColor(0x26, 0x32, 0x38), QColor(0x1e, 0x6f, 0xd9), Qt::white,
                  QColor(0xff, 0xd5, 0x4f)};
        if (mode == QIcon::Disabled) {
            inks = {QColor(0xa0, 0xa0, 0xa0), QColor(0xb4, 0xb4, 0xb4), QColor(0xf4, 0xf4, 0xf4),
                    QColor(0xdc, 0xdc, 0xdc)};
        }
        // The translate, the scale and the pens and brushes the drawing function sets would
        // otherwise stay on the caller's painter; restore() undoes them all, including the
        // mirroring in drawRedo.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const qreal scale = std::min(rect.width() / mGrid.width(), rect.height() / mGrid.height());
        painter->translate(rect.x() + (rect.width() - mGrid.width() * scale) / 2,
                           rect.y() + (rect.height() - mGrid.height() * scale) / 2);
        painter->scale(scale, scale);
        // The drawing function works in grid units, whatever the pixel size.
        mDraw(*painter, inks);
        painter->restore();
    }

    // The pixmap starts transparent so only the strokes show. Its size is in device pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // Renders at the size times the scale in device pixels, then marks the ratio so the pixmap
    // lays out at the logical size. For example, 16 x 16 at scale 2 gives a 32 x 32 pixmap that
    // takes 16 x 16 logical pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap pm = pixmap(size * scale, mode, state);
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // A copy shares nothing mutable: it gets its own copy of the drawing function and grid.
    QIconEngine* clone() const override { return new PaintedIconEngine(mDraw, mGrid); }

private:
    Painter mDraw;
    QSizeF mGrid;
};

// The icon takes ownership of the engine.
QIcon painted(Painter painter, QSizeF grid = QSizeF(16, 16)) {
    return QIcon(new PaintedIconEngine(std::move(painter), grid));
}

// Widths are in grid units, so strokes thicken with the icon. Round caps and joins keep the short
// strokes' ends soft.
QPen pen(const QColor& c, qreal w = 1.2) {
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet whose top-right corner is cut 3.5 units in, plus the fold drawn as a polyline. It leaves
// the pen and brush set to ink and paper for whatever the caller draws next.
void page(QPainter& p, const Inks& k, qreal x, qreal y, qreal w, qreal h) {
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3.5, y);
    path.lineTo(x + w, y + 3.5);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(pen(k.ink, 1));
    p.setBrush(k.paper);
    p.drawPath(path);
    p.drawPolyline(QPolygonF{{x + w - 3.5, y}, {x + w - 3.5, y + 3.5}, {x + w, y + 3.5}});
}

// A page with an accent plus at its lower right: centred at (11.5, 12.5), arms 2.5 units long.
void drawNew(QPainter& p, const Inks& k) {
    page(p, k, 3, 1.5, 10, 13);
    p.setPen(pen(k.accent, 1.4));
    p.drawLine(QPointF(11.5, 10), QPointF(11.5, 15));
    p.drawLine(QPointF(9, 12.5), QPointF(14, 12.5));
}

// The back of the folder is drawn first in a darker fill so the lighter, slanted front covers its
// lower part.
void drawOpen(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1));
    p.setBrush(k.fill.darker(115));
    p.drawPolygon(QPolygonF{{1.5, 3}, {6, 3}, {7.5, 4.5}, {13, 4.5}, {13, 13.5}, {1.5, 13.5}});
    p.setBrush(k.fill);
    p.drawPolygon(QPolygonF{{1.5, 13.5}, {4, 7}, {15, 7}, {13, 13.5}});
}

// An accent body with a paper shutter at the top and a paper label at the bottom. The ink line
// marks the shutter's slot.
void drawSave(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1));
    p.setBrush(k.accent);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
    p.setBrush(k.paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(k.paper);
    p.drawRect(QRectF(3.5, 9, 9, 5.5));
    p.setPen(pen(k.ink, 1));
    p.drawLine(QPointF(9.5, 2.5), QPointF(9.5, 5.5));
}

// The two crossing blades are drawn first. The brush is cleared so the accent handle rings stay
// hollow.
void drawCut(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1.3));
    p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10.5));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(k.accent, 1.4));
    p.drawEllipse(QPointF(4.2, 12.3), 2.3, 2.3);
    p.drawEllipse(QPointF(11.8, 12.3), 2.3, 2.3);
}

// The back page is painted first, and the front page's paper covers it where they overlap. The
// three accent lines at y 8.5, 10.5 and 12.5 lie inside the front page, which spans x 6 to 14.5.
void drawCopy(QPainter& p, const Inks& k) {
    page(p, k, 1.5, 1.5, 8.5, 10);
    page(p, k, 6, 4.5, 8.5, 10);
    p.setPen(pen(k.accent, 1));
    for (qreal y : {8.5, 10.5, 12.5}) {
        p.drawLine(QPointF(8, y), QPointF(12.5, y));
    }
}

// The clipboard body is filled darker than the folder fill. The paper clip sits at its top and a
// page lies over its lower right.
void drawPaste(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1));
    p.setBrush(k.fill.darker(120));
    p.drawRoundedRect(QRectF(1.5, 2.5, 10, 12), 1, 1);
    p.setBrush(k.paper);
    p.drawRect(QRectF(4, 1.5, 5, 2.5));
    page(p, k, 7, 6, 7.5, 8.5);
}

// The shaft curves from (3, 7) over to the right and back down to (10, 13.5). The filled triangle
// at its start is the arrow head.
void drawUndo(QPainter& p, const Inks& k) {
    QPainterPath path;
    path.moveTo(3, 7);
    path.cubicTo(6, 2.5, 14, 3.5, 13.5, 10);
    path.cubicTo(13.2, 12.5, 11.5, 13.5, 10, 13.5);
    p.setPen(pen(k.accent, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(pen(k.accent, 1));
    p.setBrush(k.accent);
    p.drawPolygon(QPolygonF{{1.5, 3}, {2, 9}, {7.5, 7.5}});
}

// Translating by 16 and scaling x by -1 maps x to 16 - x, so (3, 7) becomes (13, 7). The mirroring
// is undone by paint()'s restore.
void drawRedo(QPainter& p, const Inks& k) {
    // The undo arrow, turned the other way.
    p.translate(16, 0);
    p.scale(-1, 1);
    drawUndo(p, k);
}

void drawConvert(QPainter& p, const Inks& k) {
    // A ladder rung turning into instruction lines.
    p.setPen(pen(k.ink, 1.2));
    p.drawLine(QPointF(1.5, 2), QPointF(1.5, 14));
    p.drawLine(QPointF(1.5, 5), QPointF(6.5, 5));
    p.drawLine(QPointF(1.5, 11), QPointF(6.5, 11));
    p.setPen(pen(k.accent, 1.6));
    p.drawLine(QPointF(5, 8), QPointF(10, 8));
    p.setBrush(k.accent);
    p.setPen(pen(k.accent, 1));
    p.drawPolygon(QPolygonF{{9, 5.5}, {12, 8}, {9, 10.5}});
    p.setPen(pen(k.ink, 1.2));
    // The four short lines right of the arrow are the instruction lines.
    for (qreal y : {3.0, 6.0, 10.0, 13.0}) {
        p.drawLine(QPointF(12.5, y), QPointF(15, y));
    }
}

// A lens filled with paper, and a thicker accent handle running from its edge toward the lower
// right corner.
void drawFind(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1.4));
    p.setBrush(k.paper);
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(pen(k.accent, 2.4));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
}

// The paper sheet going in, a body in a much lighter ink, and the sheet coming out over it. The
// accent dot sits on the body's right.
void drawPrint(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1));
    p.setBrush(k.paper);
    p.drawRect(QRectF(4, 1.5, 8, 5));
    p.setBrush(k.ink.lighter(250));
    p.drawRoundedRect(QRectF(1.5, 6, 13, 6), 1.2, 1.2);
    p.setBrush(k.paper);
    p.drawRect(QRectF(4, 10, 8, 4.5));
    p.setPen(pen(k.accent, 1.4));
    p.drawPoint(QPointF(12.5, 8));
}

// A bold paper "?" centred on an accent disc. The font's pixel size is in grid units, so the mark
// scales with the painter.
void drawAbout(QPainter& p, const Inks& k) {
    p.setPen(pen(k.accent, 1));
    p.setBrush(k.accent);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    QFont f;
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(k.paper);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

// Element pictures on a 16 x 15 grid, the wire at y = 7.5.
constexpr qreal Wire = 7.5;

// Two wire stubs meet two plates at x 5.5 and 10.5. A closed contact adds an accent diagonal
// across the gap.
void contact(QPainter& p, const Inks& k, bool closed) {
    p.setPen(pen(k.ink, 1.3));
    p.drawLine(QPointF(0.5, Wire), QPointF(5.5, Wire));
    p.drawLine(QPointF(10.5, Wire), QPointF(15.5, Wire));
    p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 12.5));
    p.drawLine(QPointF(10.5, 2.5), QPointF(10.5, 12.5));
    if (closed) {
        p.setPen(pen(k.accent, 1.3));
        p.drawLine(QPointF(4, 13), QPointF(12, 2));
    }
}

// The two arcs form the coil's brackets. Angles are in sixteenths of a degree, as drawArc takes
// them: the left arc starts at 100° and the right at -80°, each sweeping 160°. An inverted coil
// adds an accent slash.
void coil(QPainter& p, const Inks& k, bool inverted) {
    p.setPen(pen(k.ink, 1.3));
    p.drawLine(QPointF(0.5, Wire), QPointF(3.5, Wire));
    p.drawLine(QPointF(12.5, Wire), QPointF(15.5, Wire));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3.5, 2, 6, 11), 100 * 16, 160 * 16);
    p.drawArc(QRectF(6.5, 2, 6, 11), -80 * 16, 160 * 16);
    if (inverted) {
        p.setPen(pen(k.accent, 1.3));
        p.drawLine(QPointF(5.5, 12), QPointF(10.5, 3));
    }
}

void hLine(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1.5));
    p.drawLine(QPointF(0.5, Wire), QPointF(15.5, Wire));
}

void vLine(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1.5));
    p.drawLine(QPointF(8, 0.5), QPointF(8, 14.5));
}

// Its colour is fixed and ignores the inks, so the cross looks the same when disabled.
void strike(QPainter& p, const Inks&) {
    p.setPen(pen(QColor(0xd3, 0x2f, 0x2f), 1.6));
    p.drawLine(QPointF(4, 3), QPointF(12, 12));
    p.drawLine(QPointF(12, 3), QPointF(4, 12));
}

// A box on the wire with a bold accent "F" centred in it.
void functionBox(QPainter& p, const Inks& k) {
    p.setPen(pen(k.ink, 1.2));
    p.setBrush(k.paper);
    p.drawLine(QPointF(0.5, Wire), QPointF(3, Wire));
    p.drawRect(QRectF(3, 2, 10, 11));
    p.drawLine(QPointF(13, Wire), QPointF(15.5, Wire));
    QFont f;
    f.setPixelSize(8);
    f.setBold(true);
    p.setFont(f);
    p.setPen(k.accent);
    p.drawText(QRectF(3, 2, 10, 11), Qt::AlignCenter, QStringLiteral("F"));
}

} // namespace

// Element pictures use the 16 x 15 grid, whose vertical centre is the wire at 7.5; the other
// commands use 16 x 16. An id without a picture gets a null icon. The lambdas bind the closed and
// inverted flags.
QIcon commandIcon(int id) {
    const QSizeF element(16, 15);
    switch (id) {
    case Cmd::FileNew:
        return painted(drawNew);
    case Cmd::FileOpen:
        return painted(drawOpen);
    case Cmd::FileSave:
        return painted(drawSave);
    case Cmd::EditCut:
        return painted(drawCut);
    case Cmd::EditCopy:
        return painted(drawCopy);
    case Cmd::EditPaste:
        return painted(drawPaste);
    case Cmd::EditUndo:
        return painted(drawUndo);
    case Cmd::EditRedo:
        return painted(drawRedo);
    case Cmd::Convert:
        return painted(drawConvert);
    case Cmd::Find:
        return painted(drawFind);
    case Cmd::FilePrint:
        return painted(drawPrint);
    case Cmd::AppAbout:
        return painted(drawAbout);
    case Cmd::OpenContact:
        return painted([](QPainter& p, const Inks& k) { contact(p, k, false); }, element);
    case Cmd::ClosedContact:
        return painted([](QPainter& p, const Inks& k) { contact(p, k, true); }, element);
    case Cmd::HorizontalLine:
        return painted(hLine, element);
    case Cmd::VerticalLine:
        return painted(vLine, element);
    case Cmd::DeleteElement:
        // The line is drawn first so the cross lies on top of it.
        return painted(
            [](QPainter& p, const Inks& k) {
                hLine(p, k);
                strike(p, k);
            },
            element);
    case Cmd::DeleteVerticalLine:
        return painted(
            [](QPainter& p, const Inks& k) {
                vLine(p, k);
                strike(p, k);
            },
            element);
    case Cmd::Coil:
        return painted([](QPainter& p, const Inks& k) { coil(p, k, false); }, element);
    case Cmd::InvertedCoil:
        return painted([](QPainter& p, const Inks& k) { coil(p, k, true); }, element);
    case Cmd::FunctionPicker:
        return painted(functionBox, element);
    default:
        return {};
    }
}

// The background and the rungs use fixed colours, so only the two contact dots, which use the fill
// ink, turn grey when disabled. Each of the two rungs runs between the rails at x 3 and 13, with a
// contact's plates at x 5.5 and 7.5.
QIcon appIcon() {
    return painted([](QPainter& p, const Inks& k) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1e, 0x5f, 0xb4));
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        p.setPen(pen(Qt::white, 1.1));
        p.drawLine(QPointF(3, 3), QPointF(3, 13));
        p.drawLine(QPointF(13, 3), QPointF(13, 13));
        for (qreal y : {5.5, 10.5}) {
            p.drawLine(QPointF(3, y), QPointF(5.5, y));
            p.drawLine(QPointF(5.5, y - 2), QPointF(5.5, y + 2));
            p.drawLine(QPointF(7.5, y - 2), QPointF(7.5, y + 2));
            p.drawLine(QPointF(7.5, y), QPointF(13, y));
        }
        p.setBrush(k.fill);
        p.setPen(pen(k.fill, 1));
        p.drawEllipse(QPointF(10.3, 5.5), 1.5, 1.5);
        p.drawEllipse(QPointF(10.3, 10.5), 1.5, 1.5);
    });
}

} // namespace velmora
