// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"

#include <QDialog>

class QListWidget;

namespace velmora {

class FieldEdit;
class Ui;

// Picks a functional instruction by name, typed or chosen from the alphabetical list.
class FunctionDialog : public QDialog {
    Q_OBJECT
public:
    FunctionDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const FuncData& values);
    void store(FuncData& values) const;

    void accept() override;

private:
    Ui& mUi;
    FieldEdit* mName;
    QListWidget* mList;
    std::uint16_t mResultCode = 0;
};

} // namespace velmora
