// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editor/GridEditor.h"
#include "model/LadderCell.h"
#include "shell/CommandMap.h"
#include "shell/view/LadderPainter.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QLineEdit;
class QMenu;
class QPrinter;
class QRubberBand;

namespace velmora {

class CVelmoraDoc;
class OutputPanes;
class RowCommentEditor;
namespace sim {
struct LadderLook;
}

// The editing view of a ladder document: the grid drawn in logical units of 0.01 inch, the
// cursor and selection kept in the document, the mouse and keys, the context menu, the in-place
// row-comment editor and printing. Editing itself is reached through commands and the hooks
// below.
class LadderView : public QAbstractScrollArea, public CommandSource {
    Q_OBJECT
public:
    // What the view asks of the editing code.
    struct Hooks {
        // Enter, a double click on a cell and the Delete key (kind 0): place or re-edit.
        std::function<void(ElementCode kind)> placeElement;
        // The in-place editor closed on a row with this text (GBK); without a hook the text is
        // stored as the row's comment.
        std::function<void(int row, const std::string& gbk)> storeRowComment;
    };

    // panes: where the cursor cell's symbol comment is shown (the main window's output pane).
    LadderView(CVelmoraDoc& document, OutputPanes& panes, QWidget* parent = nullptr);
    // Shows the symbol comments in the document's own panes.
    explicit LadderView(CVelmoraDoc& document, QWidget* parent = nullptr);
    ~LadderView() override;

    CVelmoraDoc& document() { return mDocument; }
    GridEditor& editor() { return mEditor; }
    CommandMap& commands() override { return mCommands; }
    Hooks& editingHooks() { return mHooks; }

    // Device pixels per logical unit, from the screen's logical resolution unless fixed, times
    // the zoom.
    double scaleX() const;
    double scaleY() const;
    // Fixes the resolution (dots per inch) the grid is shown at; 0 follows the screen again.
    void setResolution(double dpi);

    // The zoom in percent of the resolution's own size. Printing never follows it.
    static constexpr int MinZoom = 50;
    static constexpr int MaxZoom = 200;
    int zoom() const { return mZoom; }
    // Zooms to percent (kept within MinZoom…MaxZoom), keeping the ladder point under the
    // viewport point anchor where it is.
    void setZoom(int percent, QPoint anchor);
    // Zooms keeping the window's left edge, and the cursor's row while it is in view (the
    // window's middle otherwise) where they are.
    void setZoom(int percent);
    // The zoom the given number of steps in (positive) or out from the current one.
    int steppedZoom(int steps) const;
    // The zoom at which the row numbers, the eight columns with their rails and the row comments
    // fill the window's width, within MinZoom…MaxZoom.
    int fitWidthZoom() const;
    // Zooms to fitWidthZoom() and shows the left edge.
    void fitWidth();
    // The part of the grid the window shows, in logical units.
    LogicalSize windowSize() const;

    // Whether each contact's and coil's symbol comment is drawn under it, on the screen and on
    // printed pages; the rows are taller while it is.
    bool symbolNames() const { return mSymbolNames; }
    void setSymbolNames(bool on);
    // The distance from one row's top to the next, in logical units.
    int rowPitch() const { return mEditor.RowPitch(); }
    // The symbol comments may have changed: repaints while names are shown.
    void onSymbolNamesChanged();

    // Logical scroll position: x to the right, y 0 at the top and negative further down.
    LogicalPoint scrollPosition() const;
    void scrollToPosition(LogicalPoint position);
    // Puts the cursor on a cell a pane line leads to (column -1: the row's first cell) and
    // scrolls it into view. Without showComment the output pane keeps its text rather than
    // showing the cell's symbol comment, for a line of that pane that led here.
    void goToCell(int row, int column, bool showComment = true);
    LogicalPoint deviceToLogical(QPoint viewportPoint) const;
    QRect logicalToDevice(const LogicalRect& rect) const;
    // The hint for the box parameter under a viewport point: its name and the values it
    // accepts; with symbol names shown, the whole symbol comment of a contact or coil; empty
    // anywhere else.
    QString toolTipAt(QPoint viewportPoint) const;
    // Scroll extent, page and line for the current ladder.
    void updateScrollSizes();

    // Carries out what the grid logic asked for: repaint, scroll, show the cursor's comment.
    void applyUpdate(const ViewUpdate& update);
    // Takes the grid logic's pending requests and applies them.
    void flushEditor();
    // Applies the pending requests and paints them at once: a modal dialog or message box is
    // about to cover the window, and what the edit so far changed must show behind it.
    void paintPending();
    void markSelection(bool on);
    void invalidateCursorCell();
    // Redraws the whole view (after any change of the ladder).
    void onUpdate();
    // The cursor cell's symbol comment in the output pane, or an empty pane.
    void showCursorComment();

    // Paints the exposed part (viewport pixels) of the ladder with the painter's device as the
    // viewport.
    void paint(QPainter& painter, const QRect& exposed);

    // The context menu for the current cursor; null without a cursor.
    std::unique_ptr<QMenu> createContextMenu();
    void showContextMenu(QPoint globalPosition);
    // Runs a command as the main window would: through its routing, or this view's own map.
    bool runCommand(int id);

    // The in-place row-comment editor: ending it stores its text, cancelling it drops the text.
    void beginCommentEdit(int row);
    void endCommentEdit();
    void cancelCommentEdit();
    bool commentEditing() const { return mCommentEditor != nullptr; }
    QLineEdit* commentEditor() const;

    // The live state of a simulation, drawn over the ladder; while there is one the view takes
    // no edits, and a click on a cell is reported rather than starting one. Null: editing.
    void setLiveLook(std::shared_ptr<const sim::LadderLook> look);
    const sim::LadderLook* liveLook() const { return mLiveLook.get(); }
    bool isReadOnly() const { return mLiveLook != nullptr; }

    // Printing: pages of 25 rows (fewer with symbol names), all of them unless the printer names
    // a range.
    int pageCount() const;
    // What the printed pages show.
    PrintedRows printedRows() const;
    bool printTo(QPrinter& printer);
    void onFilePrint();
    void onFilePrintPreview();
    // Prints without asking, on the printer named by the command line if any.
    void onFilePrintDirect();
    // Exports the printed pages as pictures, to a file the user chooses: the rows of a selection
    // of more than one cell, all rows otherwise.
    void onExportPicture();

signals:
    // The cursor, the selection or the drawing changed; other views of the document repaint.
    void viewChanged();
    void zoomChanged(int percent);
    // A click on a cell during a simulation; withControl when Ctrl was held.
    void liveCellClicked(int row, int column, bool withControl);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void connectCommands();
    const LadderFonts& fonts();
    // Closes the row-comment editor; returns its row, or -1 when it has gone.
    int closeCommentEditor();
    // Scrolls as little as keeps the cursor cell, with the row numbers or the top of the ladder
    // next to a first cell or row, inside the window.
    void ensureCursorVisible();
    void updateRubberBand();
    void placeCommentEditor();
    QPrinter& printer();

    CVelmoraDoc& mDocument;
    OutputPanes& mPanes;
    GridEditor mEditor;
    CommandMap mCommands;
    Hooks mHooks;
    double mFixedDpi = 0;
    int mZoom = 100;
    bool mSymbolNames = false;
    int mWheelDelta = 0; // wheel turns with Ctrl held, not yet a whole zoom step
    std::optional<LadderFonts> mFonts;
    int mScrollRows = -1;
    bool mDragging = false;
    QRubberBand* mRubberBand = nullptr;
    RowCommentEditor* mCommentEditor = nullptr;
    int mCommentRow = -1;
    std::unique_ptr<QPrinter> mOwnPrinter;
    std::shared_ptr<const sim::LadderLook> mLiveLook;
};

} // namespace velmora
