// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"

#include <QDialog>

class QGroupBox;

namespace velmora {

class FieldEdit;
class Ui;

// Asks for the operand address of the element being placed or edited. The group caption names
// the element or the box parameter, and the element's figure is drawn beside the field.
class ElementDialog : public QDialog {
    Q_OBJECT
public:
    ElementDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const ItemSetData& values);
    void store(ItemSetData& values) const;

    // The group caption shown for an element code.
    static QString captionFor(std::uint16_t code);

    void accept() override;

private:
    Ui& mUi;
    std::uint16_t mCode = 0;
    QGroupBox* mGroup;
    FieldEdit* mAddress;
    QWidget* mFigure;
};

} // namespace velmora
