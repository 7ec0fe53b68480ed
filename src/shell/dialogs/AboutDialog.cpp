// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/dialogs/AboutDialog.h"

#include "shell/ToolIcons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace velmora {

// The icon spans the first two grid rows on the left, with the name and purpose to its right. Row
// 2 is an empty 16 px gap above the OK button, which is centred across both columns. SetFixedSize
// locks the dialog to its layout's size. The default button lets Enter close the dialog.
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("关于Velmora"));
    auto* icon = new QLabel(this);
    icon->setPixmap(appIcon().pixmap(QSize(32, 32)));
    // The version is the one the build was made as (the project version).
    auto* name = new QLabel(QStringLiteral("Velmora " VELMORA_VERSION), this);
    auto* purpose = new QLabel(tr("适用于CNC梯形图编辑"), this);
    auto* ok = new QPushButton(tr("确定"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setHorizontalSpacing(16);
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(purpose, 1, 1);
    layout->setRowMinimumHeight(2, 16);
    layout->addWidget(ok, 3, 0, 1, 2, Qt::AlignCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace velmora
