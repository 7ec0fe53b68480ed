// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"
#include "shell/dialogs/RowNumberDialog.h"

namespace velmora {

// Asks for the row to go to, 1 to 9999 as shown.
class GoToLineDialog : public RowNumberDialog {
    Q_OBJECT
public:
    GoToLineDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const GotoLineData& values);
    void store(GotoLineData& values) const { values.row = mRow; }

    void accept() override;

private:
    int mRow = 0;
};

} // namespace velmora
