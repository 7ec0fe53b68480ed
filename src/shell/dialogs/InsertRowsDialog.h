// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"
#include "shell/dialogs/RowNumberDialog.h"

namespace velmora {

// Asks how many rows to insert, 1 to 1000.
class InsertRowsDialog : public RowNumberDialog {
    Q_OBJECT
public:
    InsertRowsDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const InsertLineData& values);
    void store(InsertLineData& values) const { values.count = mCount; }

    void accept() override;

private:
    unsigned mCount = 1;
};

} // namespace velmora
