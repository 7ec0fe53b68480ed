// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLineEdit;

namespace velmora {

class FieldEdit;
class Ui;

// The layout the insert-rows and go-to-row dialogs share: "<verb> [number] 行" in a group box
// with OK and Cancel beside it.
class RowNumberDialog : public QDialog {
    Q_OBJECT
protected:
    RowNumberDialog(Ui& ui, const QString& caption, const QString& verb, int editId,
                    QWidget* parent);

    Ui& mUi;
    FieldEdit* mNumber;
};

} // namespace velmora
