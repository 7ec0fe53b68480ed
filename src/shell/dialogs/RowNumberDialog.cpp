// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/RowNumberDialog.h"

#include "shell/dialogs/FieldEdit.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

// The number field has no length limit; each derived dialog's accept checks the value's range
// instead.
RowNumberDialog::RowNumberDialog(Ui& ui, const QString& caption, const QString& verb, int editId,
                                 QWidget* parent)
    : QDialog(parent), mUi(ui), mNumber(new FieldEdit(editId, ui, FieldEdit::NoLimit, false)) {
    setWindowTitle(caption);
    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(verb, group));
    row->addWidget(mNumber);
    row->addWidget(new QLabel(tr("行"), group));
    // The field is as wide as seven zeros in its own font plus 12 pixels. For example, with an
    // 8-pixel digit advance it is 56 + 12 = 68 pixels wide.
    mNumber->setFixedWidth(mNumber->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) +
                           12);

    // The buttons are stacked beside the group, with OK as the default so Enter accepts.
    // QDialog::accept is virtual, so the accepted connection reaches the derived dialog's
    // validating accept.
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    // The dialog keeps the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace velmora
