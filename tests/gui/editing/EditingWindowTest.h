// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/editing/LadderWindowTest.h"

#include "editor/GridGeometry.h"
#include "model/LadderCell.h"
#include "shell/view/LadderView.h"
#include "support/LadderPicture.h"

#include <QImage>
#include <QTest>

#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::testing {

// A ladder window driven by its keys, its mouse and the main window's accelerators, at 100 dpi
// so that logical (x, y) is viewport pixel (x, -y) while the view is not scrolled.
class EditingWindowTest : public LadderWindowTest {
protected:
    void SetUp() override {
        LadderWindowTest::SetUp();
        view->setResolution(100);
    }

    void Show(std::initializer_list<std::string_view> rows) {
        Doc().program = *Ladder(rows);
        view->onUpdate();
    }
    LadderCell& Cell(int column, int row) { return Doc().program.Row(row)[column]; }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(view, key, modifiers);
    }
    // A key of the main window's accelerators.
    void Command(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(&Frame(), key, modifiers);
    }
    // The element dialog answers OK with this text next time.
    void Typed(const std::string& text) {
        ItemSetData answer;
        answer.address = text;
        ui.itemSet.Add(answer);
    }
    // The functional-instruction picker answers with this instruction next time.
    void Picked(int code) {
        FuncData answer;
        answer.resultCode = static_cast<std::uint16_t>(code);
        ui.func.Add(answer);
    }

    // The middle of a cell and a point of the comment right of the grid, in viewport pixels.
    static QPoint CellCentre(int column, int row) {
        return {Grid::CellLeft(column) + Grid::CellWidth / 2, -Grid::RowTop(row) + 20};
    }
    static QPoint CommentPoint(int row) { return {Grid::RightRail + 60, -Grid::RowTop(row) + 20}; }
    void Click(QPoint point) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point); }
    // A double click as the window system delivers it: press, release, then the double click.
    void DoubleClick(QPoint point) {
        Click(point);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
    }

    // Types the text into a widget one character at a time, as the keyboard (or an input method
    // for characters no key carries) delivers it.
    static void Type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // The viewport as the view paints it now.
    QImage Painted() { return view->viewport()->grab().toImage(); }
    // Whether a cell is drawn inverted, as the cursor and the selection are: its top left corner,
    // which no element picture reaches, is dark where the view shows the cell now.
    bool Highlighted(const QImage& image, int column, int row) {
        const QPoint corner = view->logicalToDevice(CellArea(column, row)).topLeft() + QPoint(4, 3);
        return image.rect().contains(corner) && qGray(image.pixel(corner)) < 128;
    }
};

} // namespace velmora::testing
