// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/LadderPainter.h"

#include "document/SymbolComments.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "platform/Gbk.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Sizes the font in whole pixels, raised to at least one, because a pixel size must be positive.
// For example, NameHeight 10 at a factor of 0.04 gives 0.4, which rounds to 0 and is raised to 1.
// The style hint picks a similar font where the family is missing.
QFont makeFont(const char* family, QFont::StyleHint hint, double pixels) {
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    return font;
}

// std::lround rounds halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Negative logical
// y values pass through it in invertArea.
int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// Names are set apart from the operands above the elements by their colour.
const QColor SymbolNameInk(0x1f, 0x3f, 0x8f);

// The last row of the block a row starts: a data table is one block whose comment is that of
// its last row, and never reaches past the ladder's last row, whatever its cells claim.
int blockEnd(const LadderProgram& program, int r) {
    const int n = program.rowCount;
    const LadderRow& row = program.Row(r);
    // A row starts a multi-row block only when its first cell has exactly this table code and
    // claims more than one row. Every other row, table rows of one included, is a block of its
    // own.
    if (row[0].code == CellCode(Kind::CODT, 0, 0) && row[0].tableRows > 1) {
        // tableRows is capped at the row count before the addition, so a huge claimed count cannot
        // overflow the sum, and the result is capped at the last row. For example, n = 10, r = 8
        // and tableRows = 5 give min(9, 12) = 9.
        return std::min(n - 1, r + std::min(row[0].tableRows, n) - 1);
    }
    return r;
}

} // namespace

// Bytes below 0x80 read the same in GBK and Latin-1, so pure ASCII text skips the conversion. A
// single byte with the top bit set sends the whole text through GbkToUtf8. An empty view passes
// the all_of test and yields an empty string.
QString modelText(std::string_view gbk) {
    if (std::all_of(gbk.begin(), gbk.end(), [](char c) { return (c & 0x80) == 0; })) {
        return QString::fromLatin1(gbk.data(), static_cast<qsizetype>(gbk.size()));
    }
    return QString::fromStdString(GbkToUtf8(gbk));
}

// Every font is the logical height times the factor. The ascents and the cap height are measured
// once here, so a new scale needs a new LadderFonts; LadderView::fonts rebuilds its copy whenever
// scaleY changes.
LadderFonts::LadderFonts(double factor)
    : scale(factor), text(makeFont("DejaVu Sans", QFont::SansSerif, TextHeight * factor)),
      comment(makeFont("DejaVu Sans Mono", QFont::Monospace, CommentHeight * factor)),
      condition(makeFont("DejaVu Sans", QFont::SansSerif, ConditionHeight * factor)),
      name(makeFont("DejaVu Sans", QFont::SansSerif, NameHeight * factor)),
      textAscent(QFontMetricsF(text).ascent()), commentAscent(QFontMetricsF(comment).ascent()),
      conditionCapHeight(QFontMetricsF(condition).capHeight()) {}

// The pen is one device pixel per logical unit of the smaller scale, rounded, and never thinner
// than one pixel. Whether the device can invert pixels is asked of its paint engine once, here; a
// painter without an engine counts as unable.
LadderPainter::LadderPainter(QPainter& painter, const LadderFonts& fonts, double scaleX,
                             double scaleY, QPointF origin)
    : mPainter(painter), mFonts(fonts), mScaleX(scaleX), mScaleY(scaleY), mOrigin(origin),
      mLineWidth(std::max(1.0, std::round(std::min(scaleX, scaleY)))),
      mRasterOps(painter.paintEngine() &&
                 painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
    // Without antialiasing, lines and fills cover whole device pixels. The inverted selection
    // areas rely on this to tile.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, mLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
}

void LadderPainter::setSymbolNames(const SymbolCommentTable* names) {
    mNames = names;
    // The pitch set here drives every row position that drawCell, drawRowNumber and drawLadder
    // compute, so it must be set before they are called.
    mPitch = names ? SymbolNames::RowPitch : Grid::RowHeight;
}

QPointF LadderPainter::map(double x, double y) const {
    // Logical y grows upward, so it is subtracted. For example, with origin (0, 0) and scaleY 1.5,
    // logical y = -100 lands at device y 150.
    return {mOrigin.x() + x * mScaleX, mOrigin.y() - y * mScaleY};
}

QRectF LadderPainter::mapRect(const LogicalRect& rect) const {
    // A logical rectangle's top is above its bottom, so its top maps to the smaller device y.
    // normalized() keeps the result valid whichever way round the corners come.
    return QRectF(map(rect.left, rect.top), map(rect.right, rect.bottom)).normalized();
}

void LadderPainter::drawLine(int x1, int y1, int x2, int y2) {
    mPainter.drawLine(map(x1, y1), map(x2, y2));
}

void LadderPainter::drawThickLine(int x1, int y1, int x2, int y2) {
    // Rails and rules run along an axis; filled as a band they end exactly on their end
    // points, both included, which a wide pen's caps would not.
    const double width = std::max(1.0, std::round(2 * std::min(mScaleX, mScaleY)));
    // The band's device top-left corner is the smaller x and the larger (higher) logical y; b is
    // the opposite corner.
    const QPointF a = map(std::min(x1, x2), std::max(y1, y2));
    const QPointF b = map(std::max(x1, x2), std::min(y1, y2));
    QRectF band(a, b);
    // The band widens by half the width on each side across the line and grows one pixel along it,
    // so both end points are filled. At scale 1 the width is 2: a vertical rail at x from y 0 to
    // -100 becomes the band from x-1 to x+1, device y 0 to 101.
    if (x1 == x2) {
        band.adjust(-width / 2, 0, width / 2, 1);
    } else {
        band.adjust(0, -width / 2, 1, width / 2);
    }
    // fillRect uses no pen, so the band is not widened further by the current pen.
    mPainter.fillRect(band, Qt::black);
}

void LadderPainter::drawPolyline(std::initializer_list<LogicalPoint> points) {
    // Each logical point is mapped separately. The polyline is stroked in the current pen and is
    // never filled.
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const LogicalPoint p : points) {
        polygon.append(map(p.x, p.y));
    }
    mPainter.drawPolyline(polygon);
}

void LadderPainter::drawEllipse(int left, int top, int right, int bottom, const QColor& paper) {
    // The box excludes its right and bottom edges, as the grid's cells do.
    const QPointF a = map(left, top);
    const QPointF b = map(right, bottom);
    // The paper brush fills the circle, covering the wire that the coil draws through it. The
    // brush stays set after this call returns.
    mPainter.setBrush(paper);
    mPainter.drawEllipse(QRectF(a.x(), a.y(), b.x() - a.x() - 1, b.y() - a.y() - 1));
}

void LadderPainter::drawText(int x, int y, const QString& text) {
    // An empty text returns early and leaves the painter's font unchanged.
    if (text.isEmpty()) {
        return;
    }
    mPainter.setFont(mFonts.text);
    // Qt places text by its baseline, so the ascent is added to put the top of the text at the
    // logical point.
    mPainter.drawText(map(x, y) + QPointF(0, mFonts.textAscent), text);
}

void LadderPainter::drawText(const LogicalRect& box, int flags, const QString& text) {
    // This overload has no empty-text check; it sets the font and lets Qt align the text inside
    // the mapped box.
    mPainter.setFont(mFonts.text);
    mPainter.drawText(mapRect(box), flags, text);
}

void LadderPainter::drawCommentText(int x, int y, const QString& text) {
    if (text.isEmpty()) {
        return;
    }
    mPainter.setFont(mFonts.comment);
    // The comment font is fixed-pitch, so comments line up in columns. The baseline offset uses
    // that font's own ascent.
    mPainter.drawText(map(x, y) + QPointF(0, mFonts.commentAscent), text);
}

void LadderPainter::invertArea(const LogicalRect& area) {
    // Rounded edges so the areas of neighbouring cells tile without a gap or a doubly inverted
    // seam.
    const QPointF a = map(area.left, area.top);
    const QPointF b = map(area.right, area.bottom);
    // QRect built from two points includes its bottom-right corner, so one pixel is taken off each
    // far edge. One area then ends exactly where its neighbour's rounded edge begins.
    const QRect device(QPoint(roundToInt(a.x()), roundToInt(a.y())),
                       QPoint(roundToInt(b.x()) - 1, roundToInt(b.y()) - 1));
    const QPainter::CompositionMode previous = mPainter.compositionMode();
    // NotDestination inverts whatever is already painted, so the fill colour does not matter. The
    // previous composition mode is restored so later drawing paints normally.
    mPainter.setCompositionMode(QPainter::RasterOp_NotDestination);
    mPainter.fillRect(device, Qt::black);
    mPainter.setCompositionMode(previous);
}

void LadderPainter::drawBoxPiece(const LadderCell& cell, int x, int y, const QColor& ink) {
    // A table piece takes its height from the cell's own tableRows and is one cell wide; every
    // other box asks GetBoxSize for both sizes.
    const bool table = KindOf(cell.code) == Kind::CODT;
    int width = 1;
    int height = 1;
    if (table) {
        height = cell.tableRows;
    } else {
        GetBoxSize(cell.code, width, height);
    }
    // The cell's row within its box chooses the piece: the whole box, the top with open sides, the
    // bottom with a closed edge, or a middle piece of sides only.
    const int offset = RowOffsetOf(cell.code);
    // The sides of a box reach down to the next row's top, past a band of names too.
    const int next = y - mPitch;
    bool text = true;
    if (height == 1) {
        // A one-row box is a closed outline between the row's upper and lower text lines.
        drawPolyline({{x, y - 12}, {x, y - 38}, {x + 70, y - 38}, {x + 70, y - 12}, {x, y - 12}});
    } else if (offset == 0) {
        drawPolyline({{x, next}, {x, y - 12}, {x + 70, y - 12}, {x + 70, next}});
    } else if (offset == height - 1) {
        // The bottom piece's sides start at the row's top, where the piece above ends, and close
        // the box below the text.
        drawPolyline({{x, y}, {x, y - 38}, {x + 70, y - 38}, {x + 70, y + 1}});
    } else {
        drawLine(x, y, x, next);
        drawLine(x + 70, y, x + 70, next);
        // Middle rows of other boxes show no operand; each row of a table keeps its own.
        text = table;
    }
    // The outlines use the pen drawPicture set; only the texts after this line take the plain ink
    // pen.
    mPainter.setPen(ink);
    if (text) {
        drawText(x + 7, y - 15, modelText(cell.OperandText()));
    }
    drawConditionName(cell, x, y);
}

void LadderPainter::drawConditionName(const LadderCell& cell, int x, int y) {
    // Boxes whose code has no condition name draw nothing more here.
    const std::string_view name = ConditionName(cell.code);
    if (name.empty()) {
        return;
    }
    // Just inside the left edge, centred on the wire that brings the condition in: midway
    // between the box's name above and the box's bottom edge below.
    constexpr int Inset = 3;
    constexpr int Centre = Grid::WireOffset;
    mPainter.setFont(mFonts.condition);
    // The baseline sits half a cap height below the wire, which centres capital letters on it.
    mPainter.drawText(map(x + Inset, y - Centre) + QPointF(0, mFonts.conditionCapHeight / 2),
                      QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

void LadderPainter::drawSymbolName(const LadderCell& cell, int x, int y, const QColor& ink) {
    // Only contacts and coils get a name, and only while a table of names is set.
    if (!mNames || cell.code < Element::ClosedContact || cell.code > Element::InvertedCoil) {
        return;
    }
    const std::string* comment = FindSymbolComment(*mNames, cell.OperandText());
    if (!comment || comment->empty()) {
        return;
    }
    // Centred under the element, cut to the cell's width.
    const QRectF box = mapRect({x + SymbolNames::Inset, y - Grid::RowHeight,
                                x + Grid::CellWidth - SymbolNames::Inset, y - mPitch});
    const QString text =
        QFontMetricsF(mFonts.name).elidedText(modelText(*comment), Qt::ElideRight, box.width());
    mPainter.setFont(mFonts.name);
    mPainter.setPen(ink);
    mPainter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
}

void LadderPainter::drawPicture(const LadderCell& cell, int x, int y, const QColor& ink,
                                const QColor& paper) {
    const int wire = y - Grid::WireOffset;
    // The pen is rebuilt in the ink colour, because the inverted redraw calls this again with
    // white ink.
    mPainter.setPen(QPen(ink, mLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The element kind is the code's high byte; the low byte does not choose the picture here.
    // Code 0 draws nothing, not even an operand.
    switch (cell.code >> 8) {
    case 0:
        return;
    case Element::Line >> 8:
        // A plain wire carries no operand, so it returns before the text.
        drawLine(x, wire, x + 70, wire);
        return;
    case Element::ClosedContact >> 8:
        drawLine(x, wire, x + 32, wire);
        drawLine(x + 38, wire, x + 70, wire);
        // The two plates of the contact are joined by a diagonal from the top of the left plate to
        // the bottom of the right one.
        drawPolyline({{x + 32, y - 26}, {x + 32, y - 38}, {x + 38, y - 26}, {x + 38, y - 38}});
        break;
    case Element::OpenContact >> 8:
        drawLine(x, wire, x + 32, wire);
        drawLine(x + 38, wire, x + 70, wire);
        drawLine(x + 32, y - 26, x + 32, y - 38);
        drawLine(x + 38, y - 26, x + 38, y - 38);
        break;
    case Element::Coil >> 8:
        drawLine(x, wire, x + 70, wire);
        drawEllipse(x + 34, y - 25, x + 50, y - 40, paper);
        break;
    case Element::InvertedCoil >> 8:
        drawLine(x, wire, x + 70, wire);
        // The inverted coil adds a small circle left of the coil's own circle on the same wire.
        drawEllipse(x + 28, y - 30, x + 34, y - 36, paper);
        drawEllipse(x + 34, y - 25, x + 50, y - 40, paper);
        break;
    default:
        // Any other kind is a piece of a box. It draws its own texts, so it returns before the
        // operand text below.
        drawBoxPiece(cell, x, y, ink);
        return;
    }
    mPainter.setPen(ink);
    // The operand is written above the element, in the row's upper text line.
    drawText(x + 7, y - 5, modelText(cell.OperandText()));
}

void LadderPainter::drawCell(const LadderCell& cell, int column, int row, bool printing) {
    const int x = Grid::CellLeft(column);
    const int y = Grid::RowTop(row, mPitch);
    // A vertical link on the cell's right edge runs from this row's wire down to the next row's
    // wire, one pitch lower.
    if (cell.verticalLine != 0) {
        // From this row's wire down to the next row's.
        mPainter.setPen(QPen(Qt::black, mLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        drawLine(x + 69, y - Grid::WireOffset, x + 69, y - Grid::WireOffset - mPitch);
    }
    drawPicture(cell, x, y, Qt::black, Qt::white);
    drawSymbolName(cell, x, y, SymbolNameInk);
    if (cell.selected != 0 && !printing) {
        // The area starts one unit left of the cell, so it covers the previous cell's vertical
        // link, and it is one full pitch tall, name band included.
        const LogicalRect area{x - 1, y, x + 69, y - mPitch};
        if (mRasterOps) {
            invertArea(area);
        } else {
            // Devices without raster operations (PDF, for one) get the inverted picture drawn.
            mPainter.fillRect(mapRect(area), Qt::black);
            drawPicture(cell, x, y, Qt::white, Qt::black);
            drawSymbolName(cell, x, y, Qt::white);
        }
    }
    // The default black pen is restored, because the picture and the name leave their own ink in
    // the painter.
    mPainter.setPen(QPen(Qt::black, mLineWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void LadderPainter::drawRowNumber(int positionRow, int number) {
    mPainter.setPen(Qt::black);
    // The caller passes the 1-based number; it is padded to four digits, so row 7 shows as 0007.
    drawText(Grid::RowNumberX, Grid::RowTop(positionRow, mPitch) - Grid::TextOffset,
             QString::asprintf("%04d", number));
}

void LadderPainter::drawLadder(const LadderProgram& program, double firstDeviceY,
                               double lastDeviceY) {
    const int n = program.rowCount;
    // A row count of zero or beyond the ladder's limit draws nothing, not even the rails.
    if (n <= 0 || n > LadderProgram::MaxRows) {
        return;
    }
    // The rails span the whole ladder, whatever part of it was exposed.
    drawThickLine(Grid::LeftRail, Grid::RailTop, Grid::LeftRail, Grid::Bottom(n, mPitch));
    drawThickLine(Grid::RightRail, Grid::RailTop, Grid::RightRail, Grid::Bottom(n, mPitch));

    // Rows whose area meets the device range, with a row more above: a vertical link reaches
    // down into the next row.
    const auto rowAt = [this](double deviceY) {
        // Inverts map for y: device y to logical y, then its distance below Grid::Top in pitches
        // gives a fractional row. Row k spans k to k+1.
        return (-(deviceY - mOrigin.y()) / mScaleY - Grid::Top) / -mPitch;
    };
    // One row more above, because the row above reaches into this range with its vertical links.
    // One row more below, as margin.
    const int first = std::max(0, static_cast<int>(std::floor(rowAt(firstDeviceY))) - 1);
    const int last = std::min(n - 1, static_cast<int>(std::floor(rowAt(lastDeviceY))) + 1);
    const auto visible = [first, last](int r) { return r >= first && r <= last; };

    // Blocks are walked from row 0 so a table that starts above the range still gets its comment
    // at its last row. Setting r to end makes the loop's increment step to the next block.
    for (int r = 0; r < n && r <= last; ++r) {
        // A data table is drawn as one block; only its last row shows the comment.
        const int end = blockEnd(program, r);
        if (end < first) {
            r = end;
            continue;
        }
        for (int k = r; k <= end; ++k) {
            if (!visible(k)) {
                continue;
            }
            const LadderRow& cells = program.Row(k);
            for (int c = 0; c < ColumnsPerRow; ++c) {
                drawCell(cells[c], c, k, false);
            }
            drawRowNumber(k, k + 1);
        }
        // Only the block's last row shows the comment, and only when that row is in range.
        if (visible(end)) {
            mPainter.setPen(Qt::black);
            drawCommentText(Grid::CommentX, Grid::RowTop(end, mPitch) - Grid::TextOffset,
                            modelText(program.CommentText(end)));
        }
        r = end;
    }
}

QSizeF printScale(const QPaintDevice& device) {
    // A logical unit is 0.01 inch, so the device's dots per inch divided by 100 gives pixels per
    // unit.
    const double unitX = device.logicalDpiX() / 100.0;
    const double unitY = device.logicalDpiY() / 100.0;
    // The fit never enlarges and shrinks both axes alike. At 600 dpi a unit is 6 pixels and the
    // page width of 830 units needs 4980 pixels; on a device 4800 pixels wide, fit is about 0.964.
    const double fit = std::min({1.0, device.width() / (PrintLayout::PageWidth * unitX),
                                 device.height() / (PrintLayout::PageHeight * unitY)});
    return {unitX * fit, unitY * fit};
}

int PrintedRows::firstRow(const LadderProgram& program) const {
    // The first row is clamped to 0 through the row count, so a first row past the end yields a
    // count of 0.
    return std::clamp<int>(first, 0, std::max<int>(0, program.rowCount));
}

int PrintedRows::rowCount(const LadderProgram& program) const {
    const int n = program.rowCount;
    if (n <= 0 || n > LadderProgram::MaxRows) {
        return 0;
    }
    // A negative last, or one past the end, means the last row. For example, with n = 10 and first
    // 3 the count is 7; with first 12, firstRow is 10 and the count is max(0, 0) = 0.
    const int end = last < 0 ? n - 1 : std::min(last, n - 1);
    return std::max(0, end - firstRow(program) + 1);
}

int PrintedRows::rowPitch() const { return names ? SymbolNames::RowPitch : Grid::RowHeight; }

int PrintedRows::pageCount(const LadderProgram& program) const {
    // A range without rows still counts one page.
    return PrintLayout::pageCount(rowCount(program), rowPitch());
}

void printLadderPage(QPainter& painter, const LadderProgram& program, int page,
                     const PrintHeading& heading, double scaleX, double scaleY,
                     const PrintedRows& rows) {
    const int count = rows.rowCount(program);
    // Nothing is drawn, not even the heading, when no rows exist or the page number is below 1.
    if (count <= 0 || page < 1) {
        return;
    }
    // The fonts follow the vertical scale, so a device squeezed vertically gets smaller text.
    const LadderFonts fonts(scaleY);
    LadderPainter ladder(painter, fonts, scaleX, scaleY, QPointF(0, 0));
    ladder.setSymbolNames(rows.names);
    const int pitch = ladder.rowPitch();
    // A taller pitch fits fewer rows on a page. rowsPerPage scales 25 rows of the usual height by
    // the pitch, truncating.
    const int perPage = PrintLayout::rowsPerPage(pitch);
    painter.setPen(Qt::black);
    const LogicalRect line = PrintLayout::Heading;
    ladder.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, heading.fileName);
    ladder.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, heading.date);
    // The page number's text is translated. The total comes from the heading, so a printed range
    // still shows the whole count.
    ladder.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                    QCoreApplication::translate("velmora::LadderPainter", "第 %1 页 / 共 %2 页")
                        .arg(page)
                        .arg(heading.pageCount));
    // The top rule is drawn only on the first page; the rails are drawn on every page.
    if (page == 1) {
        ladder.drawThickLine(PrintLayout::RuleLeft, Grid::Top, PrintLayout::RuleRight, Grid::Top);
    }
    ladder.drawThickLine(Grid::LeftRail, Grid::Top, Grid::LeftRail, PrintLayout::RailBottom);
    ladder.drawThickLine(Grid::RightRail, Grid::Top, Grid::RightRail, PrintLayout::RailBottom);
    const int start = rows.firstRow(program);
    // Pages follow one another from the range's first row. With 25 rows a page and the range
    // starting at row 0, page 3 shows rows 50 to 74, or fewer at the ladder's end.
    const int first = start + (page - 1) * perPage;
    const int pageEnd = std::min(start + count, first + perPage);
    for (int i = first; i < pageEnd; ++i) {
        const LadderRow& row = program.Row(i);
        for (int c = 0; c < ColumnsPerRow; ++c) {
            // The row's position on the page is its distance from the page's first row, so each
            // page starts at grid row 0.
            ladder.drawCell(row[c], c, i - first, true);
        }
        ladder.drawRowNumber(i - first, i + 1);
    }
    // Each block's comment beside its last row, as the screen shows them; a table that starts
    // on an earlier page still has its comment on the page of its last row.
    painter.setPen(Qt::black);
    // The scan starts from row 0 rather than the page's first row, so a table that starts on an
    // earlier page is found and its last row's comment lands here.
    for (int r = 0; r < pageEnd; ++r) {
        const int end = blockEnd(program, r);
        if (end >= first && end < pageEnd) {
            ladder.drawCommentText(Grid::CommentX,
                                   Grid::RowTop(end - first, pitch) - Grid::TextOffset,
                                   modelText(program.CommentText(end)));
        }
        r = end;
    }
    ladder.drawText(PrintLayout::PageNumberX, PrintLayout::PageNumberY,
                    QCoreApplication::translate("velmora::LadderPainter", "第 %1 页").arg(page));
}

} // namespace velmora
