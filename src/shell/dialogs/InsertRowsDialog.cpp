// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/InsertRowsDialog.h"

#include "shell/dialogs/FieldEdit.h"

namespace velmora {

// The same row-number layout as the go-to dialog, here with edit id 1015 and an insert caption and
// verb.
InsertRowsDialog::InsertRowsDialog(Ui& ui, QWidget* parent)
    : RowNumberDialog(ui, tr("插入行"), tr("插入"), 1015, parent) {}

void InsertRowsDialog::load(const InsertLineData& values) {
    mCount = values.count;
    // The loaded count is selected and focused, so typing replaces it.
    mNumber->setFieldText(QString::number(values.count));
    mNumber->selectAll();
    mNumber->setFocus();
}

// The unsigned check keeps the count within MinCount to MaxCount, with mCount as its result. If
// the check fails, the dialog stays open.
void InsertRowsDialog::accept() {
    if (checkUnsignedRange(mUi, mNumber, InsertLineData::MinCount, InsertLineData::MaxCount,
                           mCount)) {
        QDialog::accept();
    }
}

} // namespace velmora
