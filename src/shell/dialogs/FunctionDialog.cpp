// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/FunctionDialog.h"

#include "model/ElementCatalogue.h"
#include "platform/Ui.h"
#include "shell/dialogs/FieldEdit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velmora {

// The name field has no byte limit and turns letters into capitals. Its id gives it the object
// name "edit1008".
FunctionDialog::FunctionDialog(Ui& ui, QWidget* parent)
    : QDialog(parent), mUi(ui), mName(new FieldEdit(1008, ui, FieldEdit::NoLimit, true, this)),
      mList(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Dialog"));
    mList->setObjectName(QStringLiteral("list1007"));
    // Every mnemonic in FunctionTable is listed in ascending order.
    mList->setSortingEnabled(true);
    for (const FunctionInfo& info : FunctionTable) {
        mList->addItem(QString::fromLatin1(info.mnemonic.data(),
                                           static_cast<qsizetype>(info.mnemonic.size())));
    }
    mList->sortItems();
    mList->setMinimumHeight(160);
    // Moving through the list with the mouse or the keys copies each chosen mnemonic into the
    // field as its new base text.
    connect(mList, &QListWidget::currentTextChanged, this,
            [this](const QString& text) { mName->setFieldText(text); });

    // OK and Cancel are stacked vertically at the bottom right, beside the list.
    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* hint = new QLabel(tr("在左边的列表框选择或直接在右边的编辑框输入功能指令"), this);
    hint->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(hint, 0, 0, 1, 2);
    layout->addWidget(mList, 1, 0, 2, 1);
    layout->addWidget(mName, 1, 1, Qt::AlignTop);
    layout->addWidget(buttons, 2, 1, Qt::AlignBottom | Qt::AlignRight);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void FunctionDialog::load(const FuncData& values) {
    mName->setFieldText(fromGbk(values.name));
    mName->setFocus();
}

// resultCode is written as it stands: the value accept found, or whatever it held before.
void FunctionDialog::store(FuncData& values) const {
    values.name = toGbk(mName->text());
    values.resultCode = mResultCode;
}

// The typed name must match a mnemonic exactly. The result code then holds the kind in its high
// byte and 0 in its low byte. With no match, the message is shown and the dialog stays open.
void FunctionDialog::accept() {
    const std::string typed = mName->text().toStdString();
    for (int i = 0; i < FunctionCount; ++i) {
        if (FunctionTable[static_cast<std::size_t>(i)].mnemonic == typed) {
            mResultCode = static_cast<std::uint16_t>(KindFromIndex(i) << 8);
            QDialog::accept();
            return;
        }
    }
    mUi.MessageBox(tr("功能指令输入错误!").toStdString());
}

} // namespace velmora
