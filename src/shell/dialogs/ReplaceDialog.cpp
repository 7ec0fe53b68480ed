// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/ReplaceDialog.h"

#include "shell/dialogs/FieldEdit.h"
#include "shell/dialogs/FindDialog.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace velmora {

namespace {

// The length limit given to both the find field and the replacement field.
constexpr std::size_t AddressSize = 6;

} // namespace

// Only the callback is kept, not an editor. Each button asks it afresh, so it acts on whatever
// editor the callback returns at that moment, possibly none.
ReplaceDialog::ReplaceDialog(Ui& ui, std::function<LadderEditor*()> editor, QWidget* parent)
    : QDialog(parent), mUi(ui), mEditor(std::move(editor)),
      mFindText(new FieldEdit(1021, ui, AddressSize, true)),
      mReplacementText(new FieldEdit(1022, ui, AddressSize, true)) {
    setWindowTitle(tr("替换"));
    // A tool window, so it can stay open beside the ladder while the buttons are used.
    setWindowFlag(Qt::Tool);
    // This dialog watches both fields' events so that losing focus can normalise their text in
    // eventFilter.
    for (FieldEdit* field : {mFindText, mReplacementText}) {
        field->installEventFilter(this);
    }
    auto* form = new QFormLayout;
    form->addRow(tr("查找目标:"), mFindText);
    form->addRow(tr("替换为:"), mReplacementText);

    auto* buttons = new QDialogButtonBox(Qt::Vertical);
    // Each call adds an action-role button named "button<id>" and connects its click to the given
    // lambda. It returns the button so a caller can make it the default.
    const auto add = [this, buttons](int id, const QString& text, auto action) {
        auto* button = buttons->addButton(text, QDialogButtonBox::ActionRole);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    // Find Next is the default button, so Enter searches. This button and the two replace buttons
    // act only when prepare returns an editor, and emit searched afterwards so the owner can
    // repaint.
    add(3, tr("查找下一个(&F)"), [this] {
        if (LadderEditor* target = prepare()) {
            mLogic.FindNext(*target, this->mUi);
            emit searched();
        }
    })->setDefault(true);
    add(4, tr("替换(&R)"), [this] {
        if (LadderEditor* target = prepare()) {
            mLogic.Replace(*target, this->mUi);
            emit searched();
        }
    });
    add(5, tr("全部替换(&A)"), [this] {
        if (LadderEditor* target = prepare()) {
            mLogic.ReplaceAll(*target, this->mUi);
            emit searched();
        }
    });
    // The end button rejects, which ends exec() in the caller.
    add(2, tr("结束(&C)"), [this] { reject(); });

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// A focus-out on either field normalises that field. Every event still goes on to
// QDialog::eventFilter, so nothing is swallowed here.
bool ReplaceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        (watched == mFindText || watched == mReplacementText)) {
        // The cast holds because watched has just been compared with the two fields.
        normaliseField(static_cast<FieldEdit*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

// Both fields are normalised before they are read, so mLogic receives, in GBK, the same form the
// fields then show. The result is null when no callback was given.
LadderEditor* ReplaceDialog::prepare() {
    normaliseField(mFindText);
    normaliseField(mReplacementText);
    mLogic.findText = toGbk(mFindText->text());
    mLogic.replacementText = toGbk(mReplacementText->text());
    return mEditor ? mEditor() : nullptr;
}

} // namespace velmora
