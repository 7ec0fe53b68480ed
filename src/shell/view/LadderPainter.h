// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/GridGeometry.h"
#include "model/LadderCell.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <string_view>

class QPaintDevice;
class QPainter;

namespace velmora {

class LadderProgram;
class SymbolCommentTable;

// Pictures that show each contact's and coil's symbol comment under it give every row a band for
// one line of small text: the rows are further apart.
namespace SymbolNames {
constexpr int BandHeight = 14;
constexpr int RowPitch = Grid::RowHeight + BandHeight;
// Between the name and the cell's edges, so a vertical link on the right edge stays clear.
constexpr int Inset = 3;
} // namespace SymbolNames

// The fonts of the ladder pictures at one scale: operand and number texts, the small names of a
// box's condition rows, and the fixed-pitch font of the row comments. Sizes are in logical units,
// so a printed page looks like the screen.
struct LadderFonts {
    static constexpr double TextHeight = 12;
    static constexpr double CommentHeight = 14;
    static constexpr double ConditionHeight = 8;
    static constexpr double NameHeight = 10;

    explicit LadderFonts(double factor);

    double scale;
    QFont text;
    QFont comment;
    QFont condition;
    QFont name;
    double textAscent;
    double commentAscent;
    double conditionCapHeight;
};

// Draws ladder pictures given in logical units (0.01 inch, y up) on any paint device: device
// point = origin + (x·scaleX, −y·scaleY). The screen view and the printed pages share it.
class LadderPainter {
public:
    LadderPainter(QPainter& painter, const LadderFonts& fonts, double scaleX, double scaleY,
                  QPointF origin);

    // Draws each contact's and coil's symbol comment from names under it, rows
    // SymbolNames::RowPitch apart; null draws none, rows Grid::RowHeight apart.
    void setSymbolNames(const SymbolCommentTable* names);
    int rowPitch() const { return mPitch; }

    QPointF map(double x, double y) const;
    QRectF mapRect(const LogicalRect& rect) const;

    void drawLine(int x1, int y1, int x2, int y2);
    // A line in the 2-unit pen of the rails and the page's top rule.
    void drawThickLine(int x1, int y1, int x2, int y2);
    // Text with its top-left corner at the logical point, as the original text origin.
    void drawText(int x, int y, const QString& text);
    // Text in the text font, placed in a box as the alignment flags say.
    void drawText(const LogicalRect& box, int flags, const QString& text);
    void drawCommentText(int x, int y, const QString& text);

    // One cell's picture at the grid position (for printing, the row's position on its page);
    // printing leaves out the selection, which belongs to the screen.
    void drawCell(const LadderCell& cell, int column, int row, bool printing);
    void drawRowNumber(int positionRow, int number);

    // Paints the rows of a ladder that touch the device's rows firstY…lastY (device pixels),
    // with rails, row numbers and comments, as the view shows it.
    void drawLadder(const LadderProgram& program, double firstDeviceY, double lastDeviceY);

private:
    void drawPicture(const LadderCell& cell, int x, int y, const QColor& ink, const QColor& paper);
    void drawBoxPiece(const LadderCell& cell, int x, int y, const QColor& ink);
    void drawConditionName(const LadderCell& cell, int x, int y);
    void drawSymbolName(const LadderCell& cell, int x, int y, const QColor& ink);
    void drawPolyline(std::initializer_list<LogicalPoint> points);
    void drawEllipse(int left, int top, int right, int bottom, const QColor& paper);
    void invertArea(const LogicalRect& area);

    QPainter& mPainter;
    const LadderFonts& mFonts;
    double mScaleX;
    double mScaleY;
    QPointF mOrigin;
    double mLineWidth;
    bool mRasterOps;
    const SymbolCommentTable* mNames = nullptr;
    int mPitch = Grid::RowHeight;
};

// The page layout of printed ladders: rows per page and the positions of the page furniture.
namespace PrintLayout {
constexpr int RowsPerPage = 25;
// Rows of the given pitch that fit where 25 rows of the usual height go.
constexpr int rowsPerPage(int pitch) { return RowsPerPage * Grid::RowHeight / pitch; }
constexpr int RuleLeft = 42;
constexpr int RuleRight = 662;
constexpr int RailBottom = -1082;
constexpr int PageNumberX = 345;
constexpr int PageNumberY = -1091;
// The heading line above the top rule: file name, date and page, left, centre and right.
constexpr LogicalRect Heading{RuleLeft, -14, 822, -36};
// What a page covers, the row comments right of the rails included.
constexpr int PageWidth = 830;
constexpr int PageHeight = 1110;
// Pages needed for a ladder; a ladder without rows still prints one (empty) page.
constexpr int pageCount(int rows, int pitch = Grid::RowHeight) {
    return rows <= 0 ? 1 : (rows + rowsPerPage(pitch) - 1) / rowsPerPage(pitch);
}
} // namespace PrintLayout

// Which rows printed pages show, from the first page on: first…last (0-based; last -1 for the
// ladder's last row), and with names each contact's and coil's symbol comment under it.
struct PrintedRows {
    int first = 0;
    int last = -1;
    const SymbolCommentTable* names = nullptr;

    // The rows that exist of first…last, as first and count; count 0 when none do.
    int firstRow(const LadderProgram& program) const;
    int rowCount(const LadderProgram& program) const;
    int rowPitch() const;
    int pageCount(const LadderProgram& program) const;
};

// What the heading line of every printed page names.
struct PrintHeading {
    QString fileName;
    QString date;
    int pageCount = 1;
};

// Device pixels per logical unit across and down for printing on a device: a page at its size
// in inches, shrunk as a whole where the device's printable area is smaller.
QSizeF printScale(const QPaintDevice& device);

// Paints one printed page (1-based) of a ladder's rows at the painter's top-left corner: its
// heading, its rows with their comments, and its number.
void printLadderPage(QPainter& painter, const LadderProgram& program, int page,
                     const PrintHeading& heading, double scaleX, double scaleY,
                     const PrintedRows& rows = {});

// A model text (GBK bytes) for the screen.
QString modelText(std::string_view gbk);

} // namespace velmora
