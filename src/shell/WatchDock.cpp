// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/WatchDock.h"

#include "shell/LadderDocument.h"
#include "shell/LadderWindow.h"
#include "shell/MainWindow.h"
#include "shell/Simulation.h"
#include "sim/WatchList.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmora {

namespace {
QString toQString(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
} // namespace

// Called by the constructor and on each LanguageChange. The header labels follow the order of the
// four table columns.
void WatchDock::retranslateUi() {
    setWindowTitle(tr("监视窗口"));
    mAddress->setPlaceholderText(tr("地址，如 X000.1 R100 D010"));
    mAdd->setText(tr("添加"));
    mRemove->setText(tr("删除"));
    mTable->setHorizontalHeaderLabels({tr("地址"), tr("格式"), tr("值"), tr("强制")});
}

// The base class handles the event first.
void WatchDock::changeEvent(QEvent* event) {
    QDockWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
}

// The child widgets are parented to the body, which the dock owns through setWidget. The format
// names, in the order bit, dec, hex, word, are later read back as text by ParseWatchFormat.
WatchDock::WatchDock(MainWindow& frame, Simulation& simulation)
    : QDockWidget(&frame), mFrame(frame), mSimulation(simulation) {
    setObjectName(QStringLiteral("watchDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* adding = new QHBoxLayout;
    mAddress = new QLineEdit(body);
    mAddress->setObjectName(QStringLiteral("watchAddress"));
    mFormat = new QComboBox(body);
    mFormat->setObjectName(QStringLiteral("watchFormat"));
    for (const char* name : {"bit", "dec", "hex", "word"}) {
        mFormat->addItem(QString::fromLatin1(name));
    }
    mAdd = new QPushButton(body);
    mRemove = new QPushButton(body);
    adding->addWidget(mAddress, 1);
    adding->addWidget(mFormat);
    adding->addWidget(mAdd);
    adding->addWidget(mRemove);
    layout->addLayout(adding);

    // The table starts with no rows; refresh() creates one row per watch entry.
    mTable = new QTableWidget(0, 4, body);
    mTable->setObjectName(QStringLiteral("watchTable"));
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(mTable, 1);
    setWidget(body);

    retranslateUi();

    connect(mAdd, &QPushButton::clicked, this, [this] { addTyped(); });
    connect(mAddress, &QLineEdit::returnPressed, this, [this] { addTyped(); });
    connect(mRemove, &QPushButton::clicked, this, &WatchDock::removeCurrent);
    connect(mTable, &QTableWidget::itemChanged, this, &WatchDock::onItemChanged);
    // Every Simulation::changed rebuilds the table from the active window's watch list.
    connect(&mSimulation, &Simulation::changed, this, &WatchDock::refresh);
}

// Rejects the input when no ladder window is active, when the address or format does not parse, or
// when a bit address has a non-bit format or a word address has the bit format. Duplicates are not
// checked. A copy of the list gets the new unforced entry, and setWatchList stores it, writing the
// file and applying forces while the document is simulated. The field is cleared only on success.
bool WatchDock::addTyped() {
    const LadderWindow* child = mFrame.activeLadderWindow();
    const std::optional<sim::Addr> addr = sim::ParseAddr(mAddress->text().trimmed().toStdString());
    const std::optional<sim::WatchFormat> format =
        sim::ParseWatchFormat(mFormat->currentText().toStdString());
    if (!child || !addr || !format || addr->IsBit() != (*format == sim::WatchFormat::Bit)) {
        return false;
    }
    std::vector<sim::WatchEntry> list = mSimulation.watchList(child->document());
    list.push_back(sim::WatchEntry{*addr, *format, std::nullopt});
    mSimulation.setWatchList(child->document(), std::move(list));
    mAddress->clear();
    return true;
}

// refresh() fills the rows in list order, so the current row is the entry's index. With no current
// row it is -1 and nothing is removed.
void WatchDock::removeCurrent() {
    const LadderWindow* child = mFrame.activeLadderWindow();
    const int row = mTable->currentRow();
    if (!child) {
        return;
    }
    std::vector<sim::WatchEntry> list = mSimulation.watchList(child->document());
    if (row < 0 || row >= static_cast<int>(list.size())) {
        return;
    }
    list.erase(list.begin() + row);
    mSimulation.setWatchList(child->document(), std::move(list));
}

// mFilling tells onItemChanged to ignore the itemChanged signals raised by the setText and
// setFlags calls below. Existing items are reused, and new ones are made only for new rows.
void WatchDock::refresh() {
    const LadderWindow* child = mFrame.activeLadderWindow();
    mFilling = true;
    if (!child) {
        mTable->setRowCount(0);
        mFilling = false;
        return;
    }
    const std::vector<sim::WatchEntry>& list = mSimulation.watchList(child->document());
    // locks() implies an active simulation, so session() is non-null wherever live is true.
    const bool live = mSimulation.locks(&child->document());
    mTable->setRowCount(static_cast<int>(list.size()));
    for (int row = 0; row < static_cast<int>(list.size()); ++row) {
        const sim::WatchEntry& entry = list[static_cast<std::size_t>(row)];
        const auto set = [this, row](int column, const QString& text, bool editable) {
            QTableWidgetItem* item = mTable->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                mTable->setItem(row, column, item);
            }
            item->setText(text);
            item->setFlags(editable ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                    : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        };
        set(AddressColumn, toQString(sim::FormatAddr(entry.addr)), false);
        set(FormatColumn, toQString(sim::WatchFormatName(entry.format)), false);
        // Values appear, and may be edited, only while this document is the one simulated. The
        // force column is editable for bit addresses only and shows 1, 0 or nothing.
        const QString value =
            live ? toQString(sim::FormatWatchValue(
                       entry, mSimulation.session()->machine().Read(entry.ValueAddr())))
                 : QString();
        set(ValueColumn, value, live);
        set(ForceColumn,
            entry.force ? (*entry.force ? QStringLiteral("1") : QStringLiteral("0")) : QString(),
            entry.addr.IsBit());
    }
    mFilling = false;
}

// Edits are ignored while the table is being filled, or when no ladder window is active.
void WatchDock::onItemChanged(QTableWidgetItem* item) {
    const LadderWindow* child = mFrame.activeLadderWindow();
    if (mFilling || !child) {
        return;
    }
    std::vector<sim::WatchEntry> list = mSimulation.watchList(child->document());
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(list.size())) {
        return;
    }
    sim::WatchEntry& entry = list[static_cast<std::size_t>(row)];
    const QString text = item->text().trimmed();
    // A value that does not parse leaves the machine unchanged, but the look is redrawn either
    // way. A value edit with no live simulation matches neither branch and is dropped.
    if (item->column() == ValueColumn && mSimulation.locks(&child->document())) {
        if (const auto value = sim::ParseWatchValue(entry, text.toStdString())) {
            mSimulation.session()->machine().Write(entry.ValueAddr(), *value);
        }
        mSimulation.refreshLook();
    } else if (item->column() == ForceColumn) {
        // "1" forces on and "0" forces off; any other text, an empty one included, removes the
        // force.
        if (text == QStringLiteral("1") || text == QStringLiteral("0")) {
            entry.force = text == QStringLiteral("1");
        } else {
            entry.force.reset();
        }
        mSimulation.setWatchList(child->document(), std::move(list));
    }
}

} // namespace velmora
