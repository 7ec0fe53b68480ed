// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/SelectRowsDialog.h"

#include "shell/dialogs/FieldEdit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

// The two fields, with edit ids 1033 and 1034, have no length limit.
SelectRowsDialog::SelectRowsDialog(Ui& ui, QWidget* parent)
    : QDialog(parent), mUi(ui), mStart(new FieldEdit(1033, ui, FieldEdit::NoLimit, true)),
      mEnd(new FieldEdit(1034, ui, FieldEdit::NoLimit, true)) {
    setWindowTitle(tr("选择多行"));
    auto* form = new QFormLayout;
    form->addRow(tr("起始行:"), mStart);
    form->addRow(tr("目标行:"), mEnd);
    // Each field fits ten zeros plus 12 pixels, wider than the seven-digit field of the row-number
    // dialogs.
    for (FieldEdit* edit : {mStart, mEnd}) {
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) +
                            12);
    }

    // OK is the default button. Because QDialog::accept is virtual, the accepted signal runs the
    // checking accept below.
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(tr("确 认"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("取 消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form);
    // A 16-pixel gap separates the form from the buttons.
    layout->addSpacing(16);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Both rows are kept and shown, but only the start field is selected and focused, so typing
// replaces the start row first.
void SelectRowsDialog::load(const SelMulRowData& values) {
    mStartRow = values.startRow;
    mEndRow = values.endRow;
    mStart->setFieldText(QString::number(values.startRow));
    mEnd->setFieldText(QString::number(values.endRow));
    mStart->selectAll();
    mStart->setFocus();
}

// Copies the two members, which accept fills from the fields.
void SelectRowsDialog::store(SelMulRowData& values) const {
    values.startRow = mStartRow;
    values.endRow = mEndRow;
}

// Only the number form is checked, with no range. The start field is checked first, and the end
// field is not checked when the start fails.
void SelectRowsDialog::accept() {
    if (checkSigned(mUi, mStart, mStartRow) && checkSigned(mUi, mEnd, mEndRow)) {
        QDialog::accept();
    }
}

} // namespace velmora
