// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/LadderInfoDialog.h"

#include "shell/dialogs/DialogLayout.h"
#include "shell/dialogs/FieldEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace velmora {

// Each field is created in the initialiser list with the byte size of its LadInfoData field as its
// limit, so the form below can add all three at once.
LadderInfoDialog::LadderInfoDialog(Ui& ui, QWidget* parent)
    : QDialog(parent), mUi(ui), mVersion(new FieldEdit(1017, ui, LadInfoData::VersionSize, false)),
      mMachine(new FieldEdit(1018, ui, LadInfoData::MachineSize, false)),
      mModifier(new FieldEdit(1019, ui, LadInfoData::ModifierSize, false)) {
    setWindowTitle(tr("梯形图信息"));
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(tr("梯形梯版本号:"), mVersion);
    form->addRow(tr("适用机床:"), mMachine);
    form->addRow(tr("最后修改人:"), mModifier);
    // All three fields get the same minimum width, so the form's column of fields lines up.
    for (FieldEdit* edit : {mVersion, mMachine, mModifier}) {
        edit->setMinimumWidth(220);
    }

    // The OK and Cancel labels are passed untranslated, unlike the captions above.
    layOutWithButtons(*this, group, QStringLiteral("OK"), QStringLiteral("Cancel"));
}

// The record holds GBK bytes, so each value is turned into a QString for editing. store turns the
// texts back with toGbk.
void LadderInfoDialog::load(const LadInfoData& values) {
    mVersion->setFieldText(fromGbk(values.version));
    mMachine->setFieldText(fromGbk(values.machine));
    mModifier->setFieldText(fromGbk(values.modifier));
    mVersion->setFocus();
}

void LadderInfoDialog::store(LadInfoData& values) const {
    values.version = toGbk(mVersion->text());
    values.machine = toGbk(mMachine->text());
    values.modifier = toGbk(mModifier->text());
}

// Checks run in form order, and && stops at the first field whose text is too long for its byte
// size. That field's later neighbours are not checked, and the dialog stays open.
void LadderInfoDialog::accept() {
    if (checkLength(mUi, mVersion, LadInfoData::VersionSize) &&
        checkLength(mUi, mMachine, LadInfoData::MachineSize) &&
        checkLength(mUi, mModifier, LadInfoData::ModifierSize)) {
        QDialog::accept();
    }
}

} // namespace velmora
