// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/GoToLineDialog.h"

#include "shell/dialogs/FieldEdit.h"

namespace velmora {

// Builds the shared row-number layout with edit id 1035. The window title and the verb before the
// field come through tr().
GoToLineDialog::GoToLineDialog(Ui& ui, QWidget* parent)
    : RowNumberDialog(ui, tr("转到行"), tr("转到"), 1035, parent) {}

void GoToLineDialog::load(const GotoLineData& values) {
    mRow = values.row;
    // The loaded row is shown and selected, with focus in the field, so typing a number replaces
    // it at once.
    mNumber->setFieldText(QString::number(values.row));
    mNumber->selectAll();
    mNumber->setFocus();
}

// The dialog closes only when checkSignedRange accepts the field's text within MinRow to MaxRow,
// with mRow as its result; store then copies mRow out.
void GoToLineDialog::accept() {
    if (checkSignedRange(mUi, mNumber, GotoLineData::MinRow, GotoLineData::MaxRow, mRow)) {
        QDialog::accept();
    }
}

} // namespace velmora
