// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"

#include <QDialog>

namespace velmora {

class FieldEdit;
class Ui;

// The ladder information: version, machine and last modifier, each limited to the bytes its
// field in the file holds.
class LadderInfoDialog : public QDialog {
    Q_OBJECT
public:
    LadderInfoDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const LadInfoData& values);
    void store(LadInfoData& values) const;

    void accept() override;

private:
    Ui& mUi;
    FieldEdit* mVersion;
    FieldEdit* mMachine;
    FieldEdit* mModifier;
};

} // namespace velmora
