// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DialogData.h"

#include <QDialog>

class QGroupBox;

namespace velmora {

class FieldEdit;
class Ui;

// Edits the comment of an address; the group caption shows the address.
class CommentDialog : public QDialog {
    Q_OBJECT
public:
    CommentDialog(Ui& ui, QWidget* parent = nullptr);

    void load(const NoteData& values);
    void store(NoteData& values) const;

private:
    QGroupBox* mGroup;
    FieldEdit* mComment;
};

} // namespace velmora
