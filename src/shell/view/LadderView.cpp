// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/LadderView.h"

#include "document/CVelmoraDoc.h"
#include "document/SymbolComments.h"
#include "editor/FunctionParameters.h"
#include "model/ElementCatalogue.h"
#include "model/LadderProgram.h"
#include "platform/FileDialogs.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "platform/Ui.h"
#include "shell/Application.h"
#include "shell/CommandTable.h"
#include "shell/DialogUi.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"
#include "shell/view/ElementPictures.h"
#include "shell/view/LadderExport.h"
#include "shell/view/LivePainter.h"
#include "shell/view/RowCommentEditor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace velmora {

namespace {

// Device pixels added around each repainted area, so pen widths and rounding at the edges are
// included.
constexpr int RepaintMargin = 5; // device pixels around a repainted cell
// Logical right edge and height of the comment editor's field, and the right edge of the area
// repainted after a comment is stored.
constexpr int CommentEditRight = 769;
constexpr int CommentEditHeight = 32;
constexpr int CommentRepaintRight = 1042;

// The texts are only marked for translation here; tr() translates them where they are used.
constexpr const char* ExportTitle = QT_TRANSLATE_NOOP("velmora::LadderView", "导出图片");
constexpr const char* ExportFilter =
    QT_TRANSLATE_NOOP("velmora::LadderView",
                      "PDF 文件 (*.pdf)|*.pdf|SVG 图片 (*.svg)|*.svg|PNG 图片 (*.png)|*.png||");
constexpr const char* ExportFailed = QT_TRANSLATE_NOOP("velmora::LadderView", "导出图片失败!");

// The zooms the zoom commands and the wheel step through, in percent.
constexpr int ZoomSteps[] = {50, 60, 70, 80, 90, 100, 125, 150, 175, 200};
static_assert(ZoomSteps[0] == LadderView::MinZoom &&
              ZoomSteps[std::size(ZoomSteps) - 1] == LadderView::MaxZoom);

int roundToInt(double v) { return static_cast<int>(std::lround(v)); }

// Turns UTF-8 text from the command tables into a QString.
QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

LadderView::LadderView(CVelmoraDoc& document, OutputPanes& panes, QWidget* parent)
    : QAbstractScrollArea(parent), mDocument(document), mPanes(panes), mEditor(document) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // With an opaque paint event and no automatic background, paintEvent fills the exposed area
    // white itself.
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The rubber band is a child of the viewport, so it moves with the viewport's scrolling.
    mRubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    mRubberBand->hide();
    connectCommands();
    updateScrollSizes();
    // When the document's interface is a DialogUi, its aboutToBlock signal flushes and repaints
    // the editor's pending updates at once, through paintPending.
    if (auto* dialogs = dynamic_cast<DialogUi*>(&document.UserInterface())) {
        connect(dialogs, &DialogUi::aboutToBlock, this, &LadderView::paintPending);
    }
}

LadderView::LadderView(CVelmoraDoc& document, QWidget* parent)
    : LadderView(document, document.Panes(), parent) {}

LadderView::~LadderView() = default;

void LadderView::connectCommands() {
    mCommands.connect(Cmd::FilePrint, [this] { onFilePrint(); });
    mCommands.connect(Cmd::FilePrintPreview, [this] { onFilePrintPreview(); });
    mCommands.connect(Cmd::FilePrintDirect, [this] { onFilePrintDirect(); });
    mCommands.connect(Cmd::ExportPicture, [this] { onExportPicture(); });
    // The zoom commands are enabled only while the zoom can still move in their direction.
    mCommands.connect(
        Cmd::ZoomIn, [this] { setZoom(steppedZoom(1)); }, [this] { return mZoom < MaxZoom; });
    mCommands.connect(
        Cmd::ZoomOut, [this] { setZoom(steppedZoom(-1)); }, [this] { return mZoom > MinZoom; });
    mCommands.connect(Cmd::ZoomActual, [this] { setZoom(100); });
    mCommands.connect(Cmd::ZoomFitWidth, [this] { fitWidth(); });
}

double LadderView::scaleX() const {
    // Pixels per logical unit: dots per inch times the zoom in percent, over 100 units per inch
    // and 100 percent. At 96 dpi and 125 % that is 1.2. A positive fixed resolution replaces the
    // screen's.
    return (mFixedDpi > 0 ? mFixedDpi : logicalDpiX()) * mZoom / 10000.0;
}
double LadderView::scaleY() const {
    return (mFixedDpi > 0 ? mFixedDpi : logicalDpiY()) * mZoom / 10000.0;
}

void LadderView::setResolution(double dpi) {
    mFixedDpi = dpi;
    // The fonts are dropped and rebuilt at the new scale on their next use.
    mFonts.reset();
    updateScrollSizes();
    viewport()->update();
}

void LadderView::setZoom(int percent, QPoint anchor) {
    // The zoom is clamped to its limits, and an unchanged zoom does nothing: no repaint and no
    // signal.
    percent = std::clamp(percent, MinZoom, MaxZoom);
    if (percent == mZoom) {
        return;
    }
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // The logical point under the anchor is taken at the old scale and kept under the anchor at
    // the new one. With anchor y 200, scroll 1000 and scaleY 0.96, y is 1250; at scaleY 1.92 the
    // scroll becomes 2400 - 200 = 2200.
    const double x = (anchor.x() + h->value()) / scaleX();
    const double y = (anchor.y() + v->value()) / scaleY();
    mZoom = percent;
    // The ranges are updated before the values are set, so the new values are not clamped to the
    // old ranges.
    updateScrollSizes();
    h->setValue(roundToInt(x * scaleX()) - anchor.x());
    v->setValue(roundToInt(y * scaleY()) - anchor.y());
    placeCommentEditor();
    viewport()->update();
    emit zoomChanged(mZoom);
}

void LadderView::setZoom(int percent) {
    // The window's left edge stays where it is on the ladder, so the rail and the row numbers
    // stay in sight; the cursor's row, while in view, stays at its height.
    QPoint anchor(0, viewport()->height() / 2);
    const GridPoint cursor = mDocument.selection.cursor;
    if (mDocument.selection.HasCursor() && cursor.row < mDocument.program.rowCount) {
        const QRect cell = logicalToDevice(
            CellArea(std::clamp(cursor.column, 0, CoilColumn), cursor.row, rowPitch()));
        if (cell.center().y() >= 0 && cell.center().y() < viewport()->height()) {
            anchor.setY(cell.center().y());
        }
    }
    setZoom(percent, anchor);
}

int LadderView::steppedZoom(int steps) const {
    int percent = mZoom;
    // upper_bound takes the first step above the zoom, so a zoom between steps, such as 113 after
    // fitting, goes to 125. Past the last step the result is MaxZoom.
    for (; steps > 0; --steps) {
        const auto next = std::upper_bound(std::begin(ZoomSteps), std::end(ZoomSteps), percent);
        percent = next == std::end(ZoomSteps) ? MaxZoom : *next;
    }
    for (; steps < 0; ++steps) {
        // lower_bound finds the first step not below the zoom, and the one before it is the next
        // lower step: 113 goes to 100 and 100 goes to 90. At the first step the result is MinZoom.
        const auto next = std::lower_bound(std::begin(ZoomSteps), std::end(ZoomSteps), percent);
        percent = next == std::begin(ZoomSteps) ? MinZoom : *std::prev(next);
    }
    return percent;
}

int LadderView::fitWidthZoom() const {
    // The widest comment is 20 characters of the fixed-pitch comment font; right of it the
    // margin the row numbers keep on the left.
    const LadderFonts unscaled(1.0);
    const double comments = QFontMetricsF(unscaled.comment)
                                .horizontalAdvance(QString(LadderProgram::CommentSize - 1, u'0'));
    const double width = Grid::CommentX + comments + Grid::RowNumberX;
    // Pixels per unit at 100 %, which removes the current zoom from the scale.
    const double pixelsPerUnit = scaleX() * 100 / mZoom;
    // The zoom is the viewport width over the ladder's width in pixels at 100 %. It is truncated,
    // so the ladder never comes out wider than the window. For example, 960 pixels over 1000 units
    // at 0.96 pixels per unit gives 100.
    return std::clamp(static_cast<int>(viewport()->width() * 100 / (width * pixelsPerUnit)),
                      MinZoom, MaxZoom);
}

void LadderView::fitWidth() {
    // A vertical scroll bar that the new zoom brings or takes away changes the width to fill:
    // fit once more to the width it leaves.
    for (int i = 0; i < 2; ++i) {
        // The anchor at the window's top-left corner keeps the ladder's top-left corner in place.
        setZoom(fitWidthZoom(), QPoint(0, 0));
    }
    // The view is scrolled fully left, so the rail and the row numbers show.
    horizontalScrollBar()->setValue(0);
}

LogicalSize LadderView::windowSize() const {
    // The viewport's size in logical units at the current scale, for the editor's cursor moves.
    return {roundToInt(viewport()->width() / scaleX()),
            roundToInt(viewport()->height() / scaleY())};
}

void LadderView::setSymbolNames(bool on) {
    if (on == mSymbolNames) {
        return;
    }
    // The row at the window's top stays there as the rows grow or shrink.
    const double topRow = verticalScrollBar()->value() / scaleY() / rowPitch();
    mSymbolNames = on;
    // The editor's hit tests and cell areas must use the same pitch as the painting.
    mEditor.SetRowPitch(on ? SymbolNames::RowPitch : Grid::RowHeight);
    updateScrollSizes();
    verticalScrollBar()->setValue(roundToInt(topRow * rowPitch() * scaleY()));
    placeCommentEditor();
    viewport()->update();
}

void LadderView::onSymbolNamesChanged() {
    if (mSymbolNames) {
        viewport()->update();
    }
}

const LadderFonts& LadderView::fonts() {
    // The fonts are cached and rebuilt only when the vertical scale differs from the one they were
    // built at.
    if (!mFonts || mFonts->scale != scaleY()) {
        mFonts.emplace(scaleY());
    }
    return *mFonts;
}

LogicalPoint LadderView::scrollPosition() const {
    // Scroll values grow downward, so the logical y is their negation.
    return {roundToInt(horizontalScrollBar()->value() / scaleX()),
            -roundToInt(verticalScrollBar()->value() / scaleY())};
}

void LadderView::scrollToPosition(LogicalPoint position) {
    horizontalScrollBar()->setValue(roundToInt(position.x * scaleX()));
    verticalScrollBar()->setValue(roundToInt(-position.y * scaleY()));
}

void LadderView::goToCell(int row, int column, bool showComment) {
    if (mEditor.GoToCell(row, column, scrollPosition(), windowSize())) {
        ViewUpdate update = mEditor.TakeUpdate();
        // The cursor's comment pane is refreshed only when both the editor and the caller want it.
        update.showCursorComment = update.showCursorComment && showComment;
        applyUpdate(update);
    }
}

LogicalPoint LadderView::deviceToLogical(QPoint viewportPoint) const {
    // The scroll offsets are added before dividing by the scale, which gives a logical point on
    // the whole ladder, with y negative downward.
    return {roundToInt((viewportPoint.x() + horizontalScrollBar()->value()) / scaleX()),
            -roundToInt((viewportPoint.y() + verticalScrollBar()->value()) / scaleY())};
}

QString LadderView::toolTipAt(QPoint viewportPoint) const {
    const LogicalPoint point = deviceToLogical(viewportPoint);
    const int n = mDocument.program.rowCount;
    // The hit test snaps to the nearest cell; a hint only over the cell itself.
    if (point.x < Grid::LeftRail || point.x >= Grid::RightRail || point.y > Grid::Top ||
        point.y <= Grid::Bottom(n, rowPitch())) {
        return {};
    }
    const GridPoint cell = mEditor.HitTestCell(point);
    if (cell.row < 0) {
        return {};
    }
    const LadderRow& row = mDocument.program.Row(cell.row);
    const LadderCell& element = row[cell.column];
    // While names are shown, a contact or coil with a non-empty symbol comment shows that comment;
    // every other cell shows its parameter hint.
    if (mSymbolNames && mDocument.symbolComments && element.code >= Element::ClosedContact &&
        element.code <= Element::InvertedCoil) {
        if (const std::string* comment =
                FindSymbolComment(*mDocument.symbolComments, element.OperandText());
            comment && !comment->empty()) {
            return modelText(*comment);
        }
    }
    return coreText(ParameterHint(row, element.code, cell.column));
}

bool LadderView::viewportEvent(QEvent* event) {
    // The event counts as handled either way; an empty tip hides any tip already showing.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tip, viewport());
        }
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QRect LadderView::logicalToDevice(const LogicalRect& rect) const {
    const double h = horizontalScrollBar()->value();
    const double v = verticalScrollBar()->value();
    // Each corner is rounded separately, so neighbouring cells share their device edges.
    const QPoint a(roundToInt(rect.left * scaleX() - h), roundToInt(-rect.top * scaleY() - v));
    const QPoint b(roundToInt(rect.right * scaleX() - h), roundToInt(-rect.bottom * scaleY() - v));
    // The corners are ordered by min and abs, so the result has a non-negative size whichever way
    // the rectangle was given.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void LadderView::updateScrollSizes() {
    const int n = mDocument.program.rowCount;
    // Stores the row count the ranges were computed for; paintEvent and onUpdate compare it with
    // the program to find out when the ranges are stale.
    mScrollRows = n;
    const QSize area = viewport()->size();
    // A ladder without rows keeps a small provisional extent.
    const bool ladder = n > 0 && n <= LadderProgram::MaxRows;
    // Without a valid ladder the extent is 100 units each way.
    const double width = (ladder ? Grid::ExtentWidth : 100) * scaleX();
    const double height = (ladder ? Grid::ExtentHeight(n, rowPitch()) : 100) * scaleY();
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // A scroll range is the extent minus the viewport, never below 0, so a ladder smaller than the
    // window does not scroll.
    h->setRange(0, std::max(0, roundToInt(width) - area.width()));
    h->setPageStep(roundToInt(Grid::PageWidth * scaleX()));
    h->setSingleStep(std::max(1, roundToInt(Grid::LineStep * scaleX())));
    v->setRange(0, std::max(0, roundToInt(height) - area.height()));
    v->setPageStep(roundToInt(Grid::PageHeight * scaleY()));
    v->setSingleStep(std::max(1, roundToInt(Grid::LineStep * scaleY())));
}

void LadderView::applyUpdate(const ViewUpdate& update) {
    if (update.wholeView) {
        onUpdate();
    } else {
        for (const CellRange& range : update.cells) {
            // A range's device area spans from its first cell's top-left corner to its last cell's
            // bottom-right corner, widened by the margin.
            const LogicalRect first = CellArea(range.firstColumn, range.firstRow, rowPitch());
            const LogicalRect last = CellArea(range.lastColumn, range.lastRow, rowPitch());
            const LogicalRect area{first.left, first.top, last.right, last.bottom};
            viewport()->update(logicalToDevice(area).adjusted(-RepaintMargin, -RepaintMargin,
                                                              RepaintMargin, RepaintMargin));
        }
    }
    // Scrolling comes after the repaint requests, which are in device coordinates at the old
    // scroll position.
    if (update.scrollTo) {
        scrollToPosition(*update.scrollTo);
    }
    if (update.showCursorComment) {
        showCursorComment();
    }
    // viewChanged is emitted only when something was repainted, not for a scroll or a comment
    // alone.
    if (update.wholeView || !update.cells.empty()) {
        emit viewChanged();
    }
}

// Takes the editor's collected update and applies it.
void LadderView::flushEditor() { applyUpdate(mEditor.TakeUpdate()); }

void LadderView::paintPending() {
    if (mEditor.PendingUpdate().Empty()) {
        return;
    }
    flushEditor();
    // repaint paints at once, unlike update, which waits for the event loop.
    viewport()->repaint();
}

void LadderView::markSelection(bool on) {
    mEditor.MarkSelection(on);
    flushEditor();
}

void LadderView::invalidateCursorCell() {
    mEditor.InvalidateCursorCell();
    flushEditor();
}

// The row count may have changed with the edit, so the scroll ranges are checked first.
void LadderView::onUpdate() {
    if (mScrollRows != mDocument.program.rowCount) {
        updateScrollSizes();
    }
    viewport()->update();
}

void LadderView::showCursorComment() {
    std::string text;
    if (mDocument.symbolComments) {
        // Without a symbol table, or for a cell without a commentable address, the pane is set to
        // empty text.
        try {
            text = GbkToUtf8(
                SymbolComment(*mDocument.symbolComments, mDocument.program, mDocument.selection));
        } catch (const SymbolCommentError&) {
            // A cell without a commentable address shows an empty pane.
        }
    }
    mPanes.SetOutputText(text);
}

void LadderView::paint(QPainter& painter, const QRect& exposed) {
    // The origin is the negated scroll position, so logical points map to viewport coordinates.
    LadderPainter ladder(painter, fonts(), scaleX(), scaleY(),
                         QPointF(-horizontalScrollBar()->value(), -verticalScrollBar()->value()));
    ladder.setSymbolNames(mSymbolNames ? mDocument.symbolComments.get() : nullptr);
    // QRect's bottom is inclusive, so one is added to reach the exposed area's full extent.
    ladder.drawLadder(mDocument.program, exposed.top(), exposed.bottom() + 1);
    if (mLiveLook) {
        // The live look is painted over the ladder with the same scales, origin and pitch.
        paintLiveLook(painter, *mLiveLook, mDocument.program, scaleX(), scaleY(),
                      QPointF(-horizontalScrollBar()->value(), -verticalScrollBar()->value()),
                      rowPitch());
    }
}

void LadderView::setLiveLook(std::shared_ptr<const sim::LadderLook> look) {
    // A non-null look ends any comment edit, which stores the comment; a null look leaves the edit
    // open.
    if (look && commentEditing()) {
        endCommentEdit();
    }
    mLiveLook = std::move(look);
    viewport()->update();
}

void LadderView::paintEvent(QPaintEvent* event) {
    // The ranges are corrected before painting, because the origin depends on the scroll values.
    if (mScrollRows != mDocument.program.rowCount) {
        updateScrollSizes();
    }
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    paint(painter, event->rect());
}

void LadderView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The ranges depend on the viewport's size.
    updateScrollSizes();
}

void LadderView::scrollContentsBy(int dx, int dy) {
    // Scrolling the viewport carries the in-place editor and the rubber band along.
    viewport()->scroll(dx, dy);
}

void LadderView::updateRubberBand() {
    // The editor gives the rubber band in logical units; it is shown at its device rectangle.
    mRubberBand->setGeometry(logicalToDevice(mEditor.RubberBand()));
    mRubberBand->show();
}

void LadderView::mousePressEvent(QMouseEvent* event) {
    const LogicalPoint point = deviceToLogical(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A click outside the comment editor ends the edit and stores the comment.
        if (commentEditing()) {
            endCommentEdit();
        }
        mDragging = mEditor.LeftButtonDown(point);
        flushEditor();
        // While a live look is shown a click never starts a drag. The cell it hits is reported,
        // with whether Ctrl was held.
        if (mLiveLook && mDocument.program.rowCount > 0) {
            mDragging = false;
            const GridPoint cell = mEditor.HitTestCell(point);
            emit liveCellClicked(cell.row, cell.column,
                                 event->modifiers().testFlag(Qt::ControlModifier));
        }
    } else if (event->button() == Qt::RightButton) {
        if (commentEditing()) {
            endCommentEdit();
        }
        mEditor.RightButtonDown(point);
        flushEditor();
    }
    event->accept();
}

void LadderView::mouseMoveEvent(QMouseEvent* event) {
    // Moves only count between a left press that began a drag and its release.
    if (!mDragging) {
        return;
    }
    mEditor.DragTo(deviceToLogical(event->position().toPoint()));
    updateRubberBand();
}

void LadderView::mouseReleaseEvent(QMouseEvent* event) {
    const LogicalPoint point = deviceToLogical(event->position().toPoint());
    if (event->button() == Qt::LeftButton && mDragging) {
        mDragging = false;
        mRubberBand->hide();
        mEditor.LeftButtonUp(point);
        flushEditor();
    } else if (event->button() == Qt::RightButton) {
        if (commentEditing()) {
            endCommentEdit();
        }
        // The right button's menu opens on release, after the editor has moved the cursor on the
        // press.
        showContextMenu(event->globalPosition().toPoint());
    }
    event->accept();
}

void LadderView::mouseDoubleClickEvent(QMouseEvent* event) {
    // In read-only mode a double-click does nothing.
    if (event->button() != Qt::LeftButton || isReadOnly()) {
        return;
    }
    const GridPoint cursor = mDocument.selection.cursor;
    switch (mEditor.DoubleClick(deviceToLogical(event->position().toPoint()))) {
    case DoubleClickAction::EditCell:
        if (mHooks.placeElement) {
            // The hook receives the code of the cell under the cursor, which the double-click has
            // just moved there.
            mHooks.placeElement(mDocument.program.Row(cursor.row)[cursor.column].code);
        }
        break;
    case DoubleClickAction::EditComment:
        beginCommentEdit(cursor.row);
        break;
    case DoubleClickAction::None:
        break;
    }
    event->accept();
}

void LadderView::keyPressEvent(QKeyEvent* event) {
    // Only the four modifier keys count here, so keypad and other flags do not change which branch
    // is taken.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers == Qt::ControlModifier &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        // Ctrl+Home and Ctrl+End jump to the first or the last row and scroll it into view.
        mEditor.MoveCursor(event->key() == Qt::Key_Home ? MoveKey::FirstRow : MoveKey::LastRow,
                           scrollPosition());
        flushEditor();
        ensureCursorVisible();
        return;
    }
    // Any other combination with Ctrl, Alt or Meta goes to the base class, for shortcuts and
    // scrolling.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    std::optional<MoveKey> move;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter while the row's comment is being edited only keeps the comment.
        if (commentEditing()) {
            endCommentEdit();
            return;
        }
        if (!isReadOnly() && mEditor.CursorCellEditable() && mHooks.placeElement) {
            const GridPoint cursor = mDocument.selection.cursor;
            mHooks.placeElement(mDocument.program.Row(cursor.row)[cursor.column].code);
        }
        return;
    case Qt::Key_Delete:
        if (!isReadOnly() && mHooks.placeElement) {
            // Delete places an empty element through the hook.
            mHooks.placeElement(Element::Empty);
        }
        return;
    case Qt::Key_PageUp:
        move = MoveKey::PageUp;
        break;
    case Qt::Key_PageDown:
        move = MoveKey::PageDown;
        break;
    case Qt::Key_Home:
        move = MoveKey::Home;
        break;
    case Qt::Key_End:
        move = MoveKey::End;
        break;
    case Qt::Key_Left:
        move = MoveKey::Left;
        break;
    case Qt::Key_Right:
        move = MoveKey::Right;
        break;
    case Qt::Key_Up:
        move = MoveKey::Up;
        break;
    case Qt::Key_Down:
        move = MoveKey::Down;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    mEditor.MoveCursor(*move, scrollPosition(), windowSize());
    flushEditor();
    // Only Home and End scroll the cursor into view here.
    if (move == MoveKey::Home || move == MoveKey::End) {
        ensureCursorVisible();
    }
}

void LadderView::ensureCursorVisible() {
    const GridPoint cursor = mDocument.selection.cursor;
    if (cursor.row < 0 || cursor.column < 0) {
        return;
    }
    LogicalRect wanted = CellArea(cursor.column, cursor.row, rowPitch());
    // In the first column or the first row the target reaches the ladder's edge, so the row
    // numbers or the area above the first row come into view too.
    if (cursor.column == 0) {
        wanted.left = 0;
    }
    if (cursor.row == 0) {
        wanted.top = 0;
    }
    const QRect cell = logicalToDevice(wanted);
    const QRect area = viewport()->rect();
    // Scrolls by the overshoot, but never further than keeps the low edge in view. For a cell
    // spanning 300 to 340 in an area from 0 to 319, the scroll is min(21, 300) = 21.
    const auto bring = [](QScrollBar* bar, int low, int high, int areaLow, int areaHigh) {
        if (low < areaLow) {
            bar->setValue(bar->value() - (areaLow - low));
        } else if (high > areaHigh) {
            bar->setValue(bar->value() + std::min(high - areaHigh, low - areaLow));
        }
    };
    bring(horizontalScrollBar(), cell.left(), cell.right(), area.left(), area.right());
    bring(verticalScrollBar(), cell.top(), cell.bottom(), area.top(), area.bottom());
}

void LadderView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // A plain wheel scrolls and discards any partial zoom steps.
        mWheelDelta = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Fine-grained wheels and touchpads send parts of a step; they add up to whole steps.
    mWheelDelta += event->angleDelta().y();
    // Division truncates toward zero, so the remainder keeps its sign: three events of 40 make one
    // step, and -50 stays pending as -50.
    const int steps = mWheelDelta / QWheelEvent::DefaultDeltasPerStep;
    mWheelDelta -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps != 0) {
        setZoom(steppedZoom(steps), event->position().toPoint());
    }
    event->accept();
}

void LadderView::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse's menu comes with the right button's release; the keyboard's opens at the
    // cursor cell.
    if (event->reason() == QContextMenuEvent::Keyboard && mDocument.selection.HasCursor()) {
        const GridPoint cursor = mDocument.selection.cursor;
        const QRect cell = logicalToDevice(CellArea(cursor.column, cursor.row, rowPitch()));
        showContextMenu(viewport()->mapToGlobal(cell.center()));
    }
    event->accept();
}

bool LadderView::runCommand(int id) {
    // With a main window, the window runs the command, so its enabled states apply.
    if (auto* frame = qobject_cast<MainWindow*>(window())) {
        return frame->runCommand(id);
    }
    const CommandMap::Entry* entry = mCommands.find(id);
    if (!entry || (entry->enabled && !entry->enabled())) {
        return false;
    }
    // The handler is copied before it runs, so the call does not depend on the map entry staying
    // in place.
    const std::function<void()> handler = entry->handler;
    if (handler) {
        handler();
    }
    return true;
}

std::unique_ptr<QMenu> LadderView::createContextMenu() {
    const EditorSelection& selection = mDocument.selection;
    // Without a cursor inside the ladder's cells there is no menu, and the caller gets null.
    if (!selection.HasCursor() || selection.cursor.row >= mDocument.program.rowCount ||
        selection.cursor.column >= ColumnsPerRow) {
        return nullptr;
    }
    auto* frame = qobject_cast<MainWindow*>(window());
    if (frame) {
        // The main window's command states are refreshed first, so the items enable as its actions
        // do.
        frame->updateCommandStates();
    }
    const auto enabled = [this, frame](int id) {
        if (frame) {
            const QAction* action = frame->action(id);
            return action && action->isEnabled();
        }
        const CommandMap::Entry* entry = mCommands.find(id);
        return entry && (!entry->enabled || entry->enabled());
    };
    const auto add = [this, &enabled](QMenu* menu, int id, const QString& text) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QStringLiteral("cmd%1").arg(id));
        action->setEnabled(enabled(id));
        // Each item runs its command through runCommand when triggered, so the enabled test is
        // applied again at that time.
        connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
        return action;
    };

    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("menu138"));
    for (const int id : contextMenu()) {
        if (id == MenuSeparator) {
            menu->addSeparator();
        } else if (const CommandInfo* command = findCommand(id)) {
            add(menu.get(), id, toQString(command->menuText));
        }
    }
    const ElementCode code =
        mDocument.program.Row(selection.cursor.row)[selection.cursor.column].code;
    // Editing a symbol comment is offered only on a contact or a coil.
    if (code >= Element::ClosedContact && code <= Element::InvertedCoil) {
        add(menu.get(), Cmd::EditComment, toQString(EditCommentMenuText));
    }
    menu->addSeparator();
    QMenu* basic = menu->addMenu(toQString(BasicInstructionsMenuText));
    basic->setObjectName(QStringLiteral("menu141"));
    for (const FunctionMenuItem& item : elementMenu()) {
        // The basic instructions carry the element pictures as icons.
        add(basic, item.id, toQString(item.name))->setIcon(elementPicture(item.id));
    }
    QMenu* functions = menu->addMenu(toQString(FunctionInstructionsMenuText));
    functions->setObjectName(QStringLiteral("menu137"));
    for (const FunctionCommand& item : functionCommands()) {
        add(functions, item.id, toQString(mnemonicOf(item)));
    }
    return menu;
}

void LadderView::showContextMenu(QPoint globalPosition) {
    // The caller owns the menu; it is destroyed when exec returns.
    if (const std::unique_ptr<QMenu> menu = createContextMenu()) {
        menu->exec(globalPosition);
    }
}

QLineEdit* LadderView::commentEditor() const { return mCommentEditor; }

void LadderView::beginCommentEdit(int row) {
    // An invalid row or a read-only view opens no editor. An edit already open is ended and stored
    // first.
    if (row < 0 || row >= mDocument.program.rowCount || isReadOnly()) {
        return;
    }
    if (commentEditing()) {
        endCommentEdit();
    }
    mCommentRow = row;
    // The editor is a child of the viewport, so it scrolls with the ladder; placeCommentEditor
    // follows zoom and pitch changes.
    mCommentEditor = new RowCommentEditor(mDocument.UserInterface(), fonts().comment, viewport());
    mCommentEditor->setObjectName(QStringLiteral("commentEditor102"));
    placeCommentEditor();
    mCommentEditor->setFieldText(modelText(mDocument.program.CommentText(row)));
    connect(mCommentEditor, &RowCommentEditor::committed, this, &LadderView::endCommentEdit);
    connect(mCommentEditor, &RowCommentEditor::cancelled, this, &LadderView::cancelCommentEdit);
    mCommentEditor->show();
    mCommentEditor->setFocus();
    mCommentEditor->selectAll();
}

void LadderView::placeCommentEditor() {
    if (!mCommentEditor) {
        return;
    }
    // Framed and as wide as the longest comment, over the text it edits; the font first, as the
    // width follows from it.
    mCommentEditor->setFont(fonts().comment);
    const int top = Grid::RowTop(mCommentRow, rowPitch()) - Grid::TextOffset;
    const QRect field =
        logicalToDevice({Grid::CommentX, top, CommentEditRight, top - CommentEditHeight});
    // The height is at least the editor's own size hint, so its frame fits at small zooms.
    const int height = std::max(field.height(), mCommentEditor->sizeHint().height());
    // The editor is centred on the middle of the comment text: the row's text top plus half the
    // comment font's height in device pixels.
    const int textMiddle = logicalToDevice({0, top, 1, top}).top() +
                           roundToInt(LadderFonts::CommentHeight * scaleY() / 2);
    mCommentEditor->setGeometry(field.left(), textMiddle - height / 2,
                                std::max(field.width(), mCommentEditor->fieldWidth()), height);
}

int LadderView::closeCommentEditor() {
    // The editor may be closing from inside one of its own signals.
    mCommentEditor->hide();
    // deleteLater defers the deletion until control is back in the event loop.
    mCommentEditor->deleteLater();
    mCommentEditor = nullptr;
    const int row = mCommentRow;
    mCommentRow = -1;
    setFocus();
    // The row is returned only if it still exists; rows may have been removed while editing.
    return row >= 0 && row < mDocument.program.rowCount ? row : -1;
}

void LadderView::cancelCommentEdit() {
    if (mCommentEditor) {
        // Cancelling closes the editor and stores nothing.
        closeCommentEditor();
    }
}

void LadderView::endCommentEdit() {
    if (!mCommentEditor) {
        return;
    }
    // The text is converted to GBK before the editor is closed and its deletion queued.
    const std::string text = Utf8ToGbk(mCommentEditor->text().toStdString());
    const int row = closeCommentEditor();
    if (row < 0) {
        return;
    }
    // A hook stores the comment when set; otherwise it goes straight into the program.
    if (mHooks.storeRowComment) {
        mHooks.storeRowComment(row, text);
    } else {
        mDocument.program.SetComment(row, text);
    }
    const int top = Grid::RowTop(row, rowPitch()) - Grid::TextOffset;
    // The repainted area reaches further right than the editor, so text longer than the field is
    // cleared too.
    viewport()->update(
        logicalToDevice({Grid::CommentX, top, CommentRepaintRight, top - CommentEditHeight})
            .adjusted(-RepaintMargin, -RepaintMargin, RepaintMargin, RepaintMargin));
    emit viewChanged();
}

PrintedRows LadderView::printedRows() const {
    // All rows, with names while they are shown.
    PrintedRows rows;
    rows.names = mSymbolNames ? mDocument.symbolComments.get() : nullptr;
    return rows;
}

int LadderView::pageCount() const { return printedRows().pageCount(mDocument.program); }

QPrinter& LadderView::printer() {
    // The application's printer is shared, so its settings carry over between prints; the view
    // keeps its own only without an application.
    if (Application* app = Application::instance()) {
        return app->printer();
    }
    if (!mOwnPrinter) {
        mOwnPrinter = std::make_unique<QPrinter>();
    }
    return *mOwnPrinter;
}

bool LadderView::printTo(QPrinter& printer) {
    const PrintedRows rows = printedRows();
    const int pages = rows.pageCount(mDocument.program);
    int first = 1;
    int last = pages;
    // A page range with a positive first page narrows the pages. A last page of 0 means through
    // the end. For example, with 5 pages, 2 to 0 prints 2 through 5 and 2 to 9 prints 2 through 5.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(1, printer.fromPage());
        last = std::min(pages, printer.toPage() > 0 ? printer.toPage() : pages);
    }
    QPainter painter;
    // If the printer cannot be opened, a message is shown and nothing is printed.
    if (!painter.begin(&printer)) {
        mDocument.UserInterface().MessageBox(tr("打印失败!").toStdString());
        return false;
    }
    const QSizeF scale = printScale(printer);
    // The heading's count is the whole ladder's, even when a range is printed.
    const PrintHeading heading{
        QFile::decodeName(mDocument.Title().c_str()),
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")), pages};
    for (int page = first; page <= last; ++page) {
        // A new page starts only between pages, so there is no blank page at the start.
        if (page > first) {
            printer.newPage();
        }
        printLadderPage(painter, mDocument.program, page, heading, scale.width(), scale.height(),
                        rows);
    }
    painter.end();
    return true;
}

void LadderView::onFilePrint() {
    QPrinter& target = printer();
    QPrintDialog dialog(&target, this);
    dialog.setWindowTitle(tr("打印"));
    // The dialog offers pages 1 through the ladder's page count.
    dialog.setMinMax(1, pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() == QDialog::Accepted) {
        printTo(target);
    }
}

void LadderView::onFilePrintPreview() {
    QPrinter& target = printer();
    QPrintPreviewDialog dialog(&target, this);
    dialog.setWindowTitle(tr("打印预览"));
    // The preview asks for the pages each time it needs them, and gets them through the same
    // printTo path.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* preview) { printTo(*preview); });
    dialog.exec();
}

void LadderView::onFilePrintDirect() {
    QPrinter& target = printer();
    // A print target set in the application chooses the printer by name; otherwise the printer's
    // current one is used.
    if (const Application* app = Application::instance(); app && !app->printTarget().isEmpty()) {
        target.setPrinterName(app->printTarget());
    }
    printTo(target);
}

void LadderView::onExportPicture() {
    Ui& ui = mDocument.UserInterface();
    FileDialogRequest request =
        SaveFileRequest("pdf", mDocument.DerivedFileName(".pdf"), tr(ExportFilter).toStdString());
    request.title = tr(ExportTitle).toStdString();
    const std::optional<std::string> chosen = ui.FileDialog(request);
    // A cancelled dialog or an empty name does nothing.
    if (!chosen || chosen->empty()) {
        return;
    }
    PictureExport pictures;
    pictures.path = QFile::decodeName(chosen->c_str());
    pictures.rows = printedRows();
    const EditorSelection& selection = mDocument.selection;
    // A selection spanning cells exports only its rows, from the upper one to the lower, whichever
    // end the cursor is at.
    if (selection.HasCursor() && selection.anchor.row >= 0 &&
        selection.anchor != selection.cursor) {
        pictures.rows.first = std::min(selection.anchor.row, selection.cursor.row);
        pictures.rows.last = std::max(selection.anchor.row, selection.cursor.row);
    }
    pictures.heading.fileName = QFile::decodeName(mDocument.Title().c_str());
    pictures.heading.date =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // The extension is checked before exporting, with its own message.
    if (!pictureFormatOf(pictures.path)) {
        ui.MessageBox(
            (tr(ExportFailed) + QLatin1Char('\n') + tr("文件名须以 .pdf、.svg 或 .png 结尾。"))
                .toStdString());
        return;
    }
    if (const auto problem = exportPictures(mDocument.program, pictures)) {
        ui.FileFailed(tr(ExportFailed).toStdString(), *problem);
        return;
    }
    if (auto* frame = qobject_cast<QMainWindow*>(window())) {
        // The status bar reports the pages exported, for five seconds.
        const int pages = pictures.rows.pageCount(mDocument.program);
        frame->statusBar()->showMessage(tr("已导出 %1 页：%2").arg(pages).arg(pictures.path), 5000);
    }
}

} // namespace velmora
