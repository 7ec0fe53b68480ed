// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/CommentDialog.h"

#include "shell/dialogs/DialogLayout.h"
#include "shell/dialogs/FieldEdit.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace velmora {

// The comment field lives in the group box and is limited to NoteData::CommentSize GBK bytes, with
// no capitals. Its id gives it the object name "edit1014".
CommentDialog::CommentDialog(Ui& ui, QWidget* parent)
    : QDialog(parent), mGroup(new QGroupBox(this)),
      mComment(new FieldEdit(1014, ui, NoteData::CommentSize, false, mGroup)) {
    setWindowTitle(tr("修改注释"));
    mGroup->setObjectName(QStringLiteral("group1013"));
    auto* inner = new QVBoxLayout(mGroup);
    inner->addWidget(mComment);
    mComment->setMinimumWidth(240);

    layOutWithButtons(*this, mGroup, tr("确 认"), tr("取 消"));
}

// setFieldText makes the loaded comment the base that later edits are compared against. Selecting
// all with the focus set means typing replaces the old comment.
void CommentDialog::load(const NoteData& values) {
    mGroup->setTitle(fromGbk(values.title));
    mComment->setFieldText(fromGbk(values.comment));
    mComment->selectAll();
    mComment->setFocus();
}

// Only the comment goes back; the title in values is left as it was.
void CommentDialog::store(NoteData& values) const { values.comment = toGbk(mComment->text()); }

} // namespace velmora
