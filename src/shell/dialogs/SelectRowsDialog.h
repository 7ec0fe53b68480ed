// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"

#include <QDialog>

namespace velmora {

class FieldEdit;
class Ui;

// Asks for the first and last row of a range to select.
class SelectRowsDialog : public QDialog {
    Q_OBJECT
public:
    SelectRowsDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const SelMulRowData& values);
    void store(SelMulRowData& values) const;

    void accept() override;

private:
    Ui& mUi;
    FieldEdit* mStart;
    FieldEdit* mEnd;
    int mStartRow = 0;
    int mEndRow = 0;
};

} // namespace velmora
