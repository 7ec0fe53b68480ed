// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace velmora {

class LadderProgram;
namespace sim {
struct LadderLook;
}

// The colours of a running ladder, told apart by lightness and width as well as by hue: power
// is a thick dark-blue wire, a contact that passes it or a coil that is on gets an amber fill,
// a network that did not run is veiled in grey, a forced bit carries a boxed "F", a box
// parameter that names a byte or word shows its value ("=123") below it.
namespace LiveColours {
inline const QColor Power{0, 60, 170};
inline const QColor Closed{255, 176, 0, 110};
inline const QColor Idle{200, 200, 200, 150};
inline const QColor ForcedMark{150, 0, 120};
inline const QColor Value{0, 60, 170};
} // namespace LiveColours

// Draws a simulation's live state over a ladder painted at the same scale, origin and row pitch.
void paintLiveLook(QPainter& painter, const sim::LadderLook& look, const LadderProgram& ladder,
                   double scaleX, double scaleY, QPointF origin, int pitch);

} // namespace velmora
