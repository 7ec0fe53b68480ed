// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/dialogs/FieldEdit.h"

namespace velmora {

class Ui;

// The in-place editor of a row's comment: a framed field as wide as the longest comment a row
// holds, taking at most the comment's 20 bytes (GBK) while typing. Return keeps the text and
// Escape drops it; neither key reaches the ladder beneath.
class RowCommentEditor : public FieldEdit {
    Q_OBJECT
public:
    RowCommentEditor(Ui& ui, const QFont& font, QWidget* parent = nullptr);

    // The width that shows a full comment of the widest characters whole.
    int fieldWidth() const;

signals:
    void committed();
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace velmora
