// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/DialogLayout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace velmora {

// The first button is the default, so Enter accepts. The box signals go to the dialog's virtual
// accept and reject slots. A dialog that overrides accept, as ElementDialog does, therefore has
// its check run on OK. The layout is installed on the dialog, and SetFixedSize keeps the dialog
// from being resized.
void layOutWithButtons(QDialog& dialog, QWidget* fields, const QString& acceptText,
                       const QString& rejectText) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(acceptText, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(rejectText, QDialogButtonBox::RejectRole);
    buttons->setCenterButtons(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fields);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace velmora
