// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/ElementDialog.h"

#include "model/ElementCatalogue.h"
#include "shell/Translation.h"
#include "shell/dialogs/DialogLayout.h"
#include "shell/dialogs/FieldEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Only the high byte, the kind, picks the table entry; the low byte is ignored. A kind whose index
// falls outside [0, FunctionCount) gives nullptr.
const FunctionInfo* instructionOf(std::uint16_t code) {
    const int index = IndexFromKind(code >> 8);
    return index >= 0 && index < FunctionCount ? &FunctionTable[static_cast<std::size_t>(index)]
                                               : nullptr;
}

// The element's figure, drawn in the coordinates the dialog has always used: the wire at
// y = 40 from x = 25 to x = 65.
class ElementFigure : public QWidget {
public:
    // The widget is a fixed 70 × 30. paintEvent shifts the drawing by (-20, -25), so the figure's
    // x range 20..90 and y range 25..55 fill it, and the wire at y = 40 lands on row 15.
    explicit ElementFigure(QWidget* parent) : QWidget(parent) { setFixedSize(70, 30); }
    void setCode(std::uint16_t value) {
        mCode = value;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-20, -25);
        p.setPen(QPen(Qt::black, 2));
        p.setBrush(Qt::NoBrush);
        const auto line = [&p](int x1, int y1, int x2, int y2) {
            p.drawLine(QPoint(x1, y1), QPoint(x2, y2));
        };
        // The whole code is matched, so only the exact contact and coil codes draw a symbol. Empty
        // and Line draw nothing. Any other code shows the mnemonic of its function, when the kind
        // is known.
        switch (mCode) {
        case Element::OpenContact:
            line(25, 40, 40, 40);
            line(40, 30, 40, 50);
            line(50, 30, 50, 50);
            line(50, 40, 65, 40);
            break;
        case Element::ClosedContact:
            line(25, 40, 40, 40);
            // A normally closed contact: the two uprights joined by a diagonal from the bottom
            // left to the top right.
            p.drawPolyline(QPolygon{{40, 30}, {40, 50}, {50, 30}, {50, 50}});
            line(50, 40, 65, 40);
            break;
        case Element::Coil:
            line(25, 40, 38, 40);
            p.drawEllipse(QRect(QPoint(38, 30), QPoint(53, 50)));
            line(53, 40, 65, 40);
            break;
        case Element::InvertedCoil:
            line(25, 40, 32, 40);
            // The small circle before the coil marks it as inverted.
            p.drawEllipse(QRect(QPoint(32, 36), QPoint(40, 44)));
            p.drawEllipse(QRect(QPoint(40, 30), QPoint(55, 50)));
            line(55, 40, 65, 40);
            break;
        case Element::Empty:
        case Element::Line:
            break;
        default:
            if (const FunctionInfo* info = instructionOf(mCode)) {
                p.setPen(Qt::black);
                // The text's top sits at y = 31, which is row 6 of the widget. The mnemonic is
                // built with an explicit length because a string_view need not end in a null byte.
                p.drawText(QPoint(28, 31 + p.fontMetrics().ascent()),
                           QString::fromLatin1(info->mnemonic.data(),
                                               static_cast<qsizetype>(info->mnemonic.size())));
            }
            break;
        }
    }

private:
    std::uint16_t mCode = 0;
};

} // namespace

// The address field takes capitals and is limited to ItemSetData::AddressSize bytes. It takes the
// stretch, so it widens with the dialog while the figure keeps its fixed size.
ElementDialog::ElementDialog(Ui& ui, QWidget* parent)
    : QDialog(parent), mUi(ui), mGroup(new QGroupBox(this)),
      mAddress(new FieldEdit(1002, ui, ItemSetData::AddressSize, true, mGroup)),
      mFigure(new ElementFigure(mGroup)) {
    setWindowTitle(tr("元件设置"));
    mGroup->setObjectName(QStringLiteral("group1000"));
    auto* row = new QHBoxLayout(mGroup);
    row->addWidget(mFigure);
    row->addWidget(mAddress, 1);
    mAddress->setMinimumWidth(120);

    layOutWithButtons(*this, mGroup, tr("确 认"), tr("取 消"));
}

// The four drawn elements have fixed names, and Empty and Line have none. Any other code is a
// function box whose low byte numbers the parameter.
QString ElementDialog::captionFor(std::uint16_t code) {
    switch (code) {
    case Element::OpenContact:
        return tr("常开触点");
    case Element::ClosedContact:
        return tr("常闭触点");
    case Element::Coil:
        return tr("输出线圈");
    case Element::InvertedCoil:
        return tr("输出线圈取反");
    case Element::Empty:
    case Element::Line:
        return {};
    default:
        break;
    }
    const int low = code & 0xFF;
    // Outside the CODT kind, the parameter must be between 1 and 15, or no caption is given. CODT
    // takes any low byte.
    if ((code >> 8) != Kind::CODT && (low < 1 || low > 15)) {
        return {};
    }
    const FunctionInfo* info = instructionOf(code);
    if (!info) {
        return {};
    }
    // Parameters past the fifth share its label: low 1 uses label 0, 3 uses label 2, and 7 uses
    // label 4. For CODT, low 0 uses label 0.
    const int p = std::clamp(low - 1, 0, 4);
    const std::string_view label = info->labels[static_cast<std::size_t>(p)];
    return coreText(label);
}

void ElementDialog::load(const ItemSetData& values) {
    mCode = values.elementCode;
    mGroup->setTitle(captionFor(mCode));
    // This cast is valid because the constructor always creates mFigure as an ElementFigure.
    static_cast<ElementFigure*>(mFigure)->setCode(mCode);
    mAddress->setFieldText(fromGbk(values.address));
    mAddress->selectAll();
    mAddress->setFocus();
}

// Only the address is written back; the element code in values stays as it was.
void ElementDialog::store(ItemSetData& values) const { values.address = toGbk(mAddress->text()); }

// setFieldText skips the byte limit, so a loaded address can still be too long. In that case
// checkLength shows the message and the dialog stays open.
void ElementDialog::accept() {
    if (checkLength(mUi, mAddress, ItemSetData::AddressSize)) {
        QDialog::accept();
    }
}

} // namespace velmora
