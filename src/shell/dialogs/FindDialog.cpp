// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/FindDialog.h"

#include "shell/Translation.h"

#include "shell/dialogs/FieldEdit.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The find field holds at most 6 GBK bytes.
constexpr std::size_t AddressSize = 6;

} // namespace

// The address goes through GBK to NormaliseAddress and back. It is written only when it changed,
// and setFieldText makes the rewrite the new base, so the byte limit does not cut it.
void normaliseField(FieldEdit* field) {
    const std::string typed = toGbk(field->text());
    const std::string normalised = NormaliseAddress(typed);
    if (normalised != typed) {
        field->setFieldText(fromGbk(normalised));
    }
}

// The widgets are created without a parent; the layouts below make them children of the dialog.
// Down is the starting direction.
FindDialog::FindDialog(Ui& ui, std::function<LadderEditor*()> editor, QWidget* parent)
    : QDialog(parent), mUi(ui), mEditor(std::move(editor)),
      mFindText(new FieldEdit(1009, ui, AddressSize, true)),
      mDown(new QRadioButton(tr("向下(&D)"))), mUp(new QRadioButton(tr("向上(&U)"))) {
    setWindowTitle(tr("查找对话框"));
    mDown->setObjectName(QStringLiteral("radio1010"));
    mUp->setObjectName(QStringLiteral("radio1011"));
    mDown->setChecked(true);
    // The filter catches the find field losing the focus, so its address is normalised then.
    mFindText->installEventFilter(this);

    auto* direction = new QGroupBox(tr("查找"));
    auto* radios = new QVBoxLayout(direction);
    radios->addWidget(mUp);
    radios->addWidget(mDown);

    auto* find = new QPushButton(tr("查找(&F)"));
    find->setObjectName(QStringLiteral("button1012"));
    find->setDefault(true);
    auto* cancel = new QPushButton(tr("取消"));
    cancel->setObjectName(QStringLiteral("button2"));
    connect(find, &QPushButton::clicked, this, &FindDialog::onFind);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("查找目标:")), 0, 0);
    layout->addWidget(mFindText, 0, 1);
    // The direction group spans both button rows on the left, with Find above Cancel on the right.
    layout->addWidget(direction, 1, 0, 2, 1);
    layout->addWidget(find, 1, 1, Qt::AlignBottom);
    layout->addWidget(cancel, 2, 1, Qt::AlignBottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void FindDialog::load(const FindDialogData& values) {
    mFindText->setFieldText(fromGbk(values.text));
    (values.direction == 1 ? mUp : mDown)->setChecked(true);
    mFindText->selectAll();
    mFindText->setFocus();
}

void FindDialog::store(FindDialogData& values) const {
    values.text = toGbk(mFindText->text());
    values.direction = mUp->isChecked() ? 1 : 0;
}

// Nothing is filtered out; focus-out only triggers the rewrite, and every event goes on.
bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mFindText && event->type() == QEvent::FocusOut) {
        normaliseField(mFindText);
    }
    return QDialog::eventFilter(watched, event);
}

void FindDialog::onFind() {
    // Enter presses the button with the caret still in the field, which then keeps the focus.
    normaliseField(mFindText);
    FindDialogData values;
    store(values);
    // The editor is asked at each press. If no function is set or it returns null, nothing is
    // searched and searched is not emitted.
    if (LadderEditor* target = mEditor ? mEditor() : nullptr) {
        const std::string_view note = FindNote(FindOperand(*target, values, mUi));
        emit searched(coreText(note));
    }
}

} // namespace velmora
