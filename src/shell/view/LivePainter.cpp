// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/LivePainter.h"

#include "editor/GridGeometry.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "sim/Session.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velmora {

// Walks the rows that both the look and the ladder have. For each cell it draws, in order: the
// amber fill, the power wires, the vertical link, the value and the forced mark. Everything is
// drawn inside one save/restore pair, so the caller's pen, font and antialiasing come back
// unchanged.
void paintLiveLook(QPainter& painter, const sim::LadderLook& look, const LadderProgram& ladder,
                   double scaleX, double scaleY, QPointF origin, int pitch) {
    // Logical y grows upward, so it is subtracted from the origin. For example, with origin (10,
    // 200) and both scales 2, the logical point (5, 30) lands at (20, 140).
    const auto map = [&](double x, double y) {
        return QPointF(origin.x() + x * scaleX, origin.y() - y * scaleY);
    };
    // Because map flips y, the cell's top maps below its bottom, and normalized() restores a
    // positive height. The rectangle starts one logical unit right of the cell's left edge.
    const auto cellRect = [&](int column, int row) {
        const LogicalRect area = CellArea(column, row, pitch);
        return QRectF(map(area.left + 1, area.top), map(area.right, area.bottom)).normalized();
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The wire is never thinner than 3 pixels and otherwise follows the smaller scale. For
    // example, with a scale of 1.6 the width is round(4.8) = 5.
    const double width = std::max(3.0, std::round(3 * std::min(scaleX, scaleY)));
    const QPen power(LiveColours::Power, width, Qt::SolidLine, Qt::FlatCap);
    // Capping at both counts keeps idleRows, At and Row in range when the look and the ladder
    // disagree in length.
    const int rows = std::min<int>(look.rows, ladder.rowCount);
    for (int row = 0; row < rows; ++row) {
        // Wires run WireOffset below the row's top.
        const int y = Grid::RowTop(row, pitch) - Grid::WireOffset;
        // An idle row gets a grey veil from the left rail to the right rail, one pitch deep. The
        // continue skips its cells, so no fill, wire or mark is drawn over the veil.
        if (look.idleRows[static_cast<std::size_t>(row)]) {
            painter.fillRect(QRectF(map(Grid::LeftRail, Grid::RowTop(row, pitch)),
                                    map(Grid::RightRail, Grid::RowTop(row, pitch) - pitch))
                                 .normalized(),
                             LiveColours::Idle);
            continue;
        }
        for (int column = 0; column < ColumnsPerRow; ++column) {
            const sim::CellLook& cell = look.At(row, column);
            const LadderCell& model = ladder.Row(row)[column];
            const int x = Grid::CellLeft(column);
            const bool contact =
                model.code == Element::OpenContact || model.code == Element::ClosedContact;
            const bool coil = model.code == Element::Coil || model.code == Element::InvertedCoil;
            // The amber fill needs a cell that both ran and is closed, and it applies only to
            // contacts, coils and boxes. A closed Line cell stays unfilled.
            if (cell.ran && cell.closed && (contact || coil || IsBoxCode(model.code))) {
                painter.fillRect(cellRect(column, row), LiveColours::Closed);
            }
            // The pen is set again for every cell because the value and forced-mark steps of the
            // previous cell leave other pens behind.
            painter.setPen(power);
            // A Line cell carries power across its whole width. A contact or coil draws only the
            // stub on the side that has power, leaving 24 to 46 for its symbol.
            if (model.code == Element::Line && cell.powerIn) {
                painter.drawLine(map(x, y), map(x + Grid::CellWidth, y));
            } else if (contact || coil) {
                if (cell.powerIn) {
                    painter.drawLine(map(x, y), map(x + 24, y));
                }
                if (cell.powerOut) {
                    painter.drawLine(map(x + 46, y), map(x + Grid::CellWidth, y));
                }
            }
            // The link at x + 69 drops one pitch to the row below, and only when both cells pass
            // power out. The row + 1 < rows test keeps the lookup of the cell below in range.
            if (model.verticalLine != 0 && cell.powerOut && row + 1 < rows &&
                look.At(row + 1, column).powerOut) {
                painter.drawLine(map(x + 69, y), map(x + 69, y - pitch));
            }
            if (cell.value) {
                // Below the parameter, small, right-aligned inside the box.
                const QRectF where =
                    QRectF(map(x + 3, Grid::RowTop(row) - 24), map(x + 67, Grid::RowTop(row) - 36))
                        .normalized();
                QFont font = painter.font();
                font.setBold(false);
                font.setPixelSize(std::max(7, static_cast<int>(where.height())));
                painter.setFont(font);
                painter.setPen(LiveColours::Value);
                painter.drawText(where, Qt::AlignRight | Qt::AlignVCenter,
                                 QStringLiteral("=%1").arg(*cell.value));
            }
            // The white box with a bold "F" sits in the cell's top right corner, 13 logical units
            // each way. Its font is at least 8 pixels high.
            if (cell.forced) {
                const QRectF mark(map(x + 56, Grid::RowTop(row, pitch) - 1),
                                  map(x + 69, Grid::RowTop(row, pitch) - 14));
                painter.fillRect(mark.normalized(), Qt::white);
                painter.setPen(QPen(LiveColours::ForcedMark, 1));
                painter.drawRect(mark.normalized());
                QFont font = painter.font();
                font.setBold(true);
                font.setPixelSize(std::max(8, static_cast<int>(mark.normalized().height())));
                painter.setFont(font);
                painter.drawText(mark.normalized(), Qt::AlignCenter, QStringLiteral("F"));
            }
        }
    }
    // Undoes the pen, font and antialiasing changes made above.
    painter.restore();
}

} // namespace velmora
