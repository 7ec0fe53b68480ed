// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/bars/CrossReferencePane.h"

#include "document/CVelmoraDoc.h"
#include "document/SymbolComments.h"
#include "shell/LadderDocument.h"
#include "shell/view/LadderPainter.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velmora {

namespace {

constexpr const char* AllAreas = QT_TRANSLATE_NOOP("velmora::CrossReferencePane", "全部");
constexpr const char* Areas[] = {"X", "Y", "F", "G", "R", "A", "K", "T", "C", "D", "DC", "DT"};

// What the entries of the uses and findings lists keep for leading to their cell.
constexpr int AddressRole = Qt::UserRole;
constexpr int RowRole = Qt::UserRole + 1;
constexpr int ColumnRole = Qt::UserRole + 2;

// The comments that come with every ladder: the ladder's own differ from them.
const SymbolCommentTable& defaultComments() {
    static const SymbolCommentTable table = [] {
        SymbolCommentTable defaults;
        static_cast<void>(ImportSymbolComments(defaults, {}));
        return defaults;
    }();
    return table;
}

// Turns a zero-based row into the one-based text the lists show, padded with zeros to at least
// four digits: row 6 gives "0007", and row 12345 gives "12346" because the width is only a
// minimum.
QString rowText(int row) { return QStringLiteral("%1").arg(row + 1, 4, 10, QLatin1Char('0')); }

// Joins the row texts with a comma and a space, so rows {0, 9} give "0001, 0010" and no rows give
// an empty string.
QString rowsText(const std::vector<int>& rows) {
    QStringList texts;
    for (const int row : rows) {
        texts.append(rowText(row));
    }
    return texts.join(QStringLiteral(", "));
}

// Takes the leading run of uppercase letters as the area: "X0.1" gives "X" and "DC12" gives "DC",
// so "DC12" does not match the area "D". An address that starts with a digit or a lowercase letter
// gives an empty area, which matches no item of the area box.
QString areaOf(const QString& address) {
    qsizetype letters = 0;
    while (letters < address.size() && address[letters].isUpper()) {
        ++letters;
    }
    return address.left(letters);
}

// Words one finding for both the address tooltips and the findings list. A kind outside the switch
// gives an empty text.
QString findingText(const Finding& finding) {
    switch (finding.kind) {
    case FindingKind::WrittenMoreThanOnce:
        return CrossReferencePane::tr("多处写入：%1 处%2")
            .arg(finding.rows.size())
            .arg(CrossReferencePane::roleName(finding.role));
    case FindingKind::ReadNeverWritten:
        return CrossReferencePane::tr("只读取，从未写入");
    case FindingKind::UnusedComment:
        return CrossReferencePane::tr("有注释“%1”，梯图未使用").arg(modelText(finding.comment));
    }
    return {};
}

} // namespace

// The address list: every address of the cross-reference with its comment and number of uses;
// those with findings in dark red, the findings in their tooltip. Shows the entries it is told
// to, in that order.
class AddressListModel : public QAbstractTableModel {
public:
    // One address of the cross-reference as the list shows it, built by refresh() in the
    // reference's own order.
    struct Entry {
        QString address;
        QString comment;
        int uses = 0;
        // firstRow and firstColumn stay 0 for an address with no uses. Such an entry sorts first
        // under the first-row order, and activating it leads to row 0, column 0.
        int firstRow = 0;
        int firstColumn = 0;
        QString findings; // one line a finding; empty for none
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces both vectors inside one model reset, so the view drops its rows and selection.
    // Indices in shown point into entries; refresh() passes none and lets applyFilter() fill them.
    void setEntries(std::vector<Entry> entries, std::vector<int> shown) {
        beginResetModel();
        mEntries = std::move(entries);
        mShown = std::move(shown);
        endResetModel();
    }
    void setShown(std::vector<int> shown) {
        beginResetModel();
        mShown = std::move(shown);
        endResetModel();
    }
    const std::vector<Entry>& entries() const { return mEntries; }
    // Maps a view row through mShown to its entry. The row must be below rowCount().
    const Entry& entryAt(int row) const { return mEntries[static_cast<std::size_t>(shownAt(row))]; }
    int shownAt(int row) const { return mShown[static_cast<std::size_t>(row)]; }
    // The row showing an entry; -1 when it is not shown.
    int rowOf(int entry) const {
        // A linear search over the shown rows, used by selectAddress() to turn an entry index back
        // into a view row.
        const auto it = std::find(mShown.begin(), mShown.end(), entry);
        return it == mShown.end() ? -1 : static_cast<int>(it - mShown.begin());
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        // A flat table: an index with a valid parent has no children.
        return parent.isValid() ? 0 : static_cast<int>(mShown.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // Guards against an index left over from before a reset, since entryAt() does not check
        // its row.
        if (!index.isValid() || index.row() >= rowCount()) {
            return {};
        }
        const Entry& entry = entryAt(index.row());
        switch (role) {
        case Qt::DisplayRole:
            // Column 0 is the address, column 1 the comment, and any other column the number of
            // uses.
            return index.column() == 0   ? QVariant(entry.address)
                   : index.column() == 1 ? QVariant(entry.comment)
                                         : QVariant(entry.uses);
        case Qt::TextAlignmentRole:
            return index.column() == 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
        case Qt::ForegroundRole:
            // Any finding tints the whole row, all three columns.
            return entry.findings.isEmpty() ? QVariant() : QVariant(QColor(0xa0, 0x10, 0x10));
        case Qt::ToolTipRole:
            // When an entry has findings, their text is the tooltip in every column. Otherwise
            // only the comment column has a tooltip, repeating the comment.
            if (!entry.findings.isEmpty()) {
                return entry.findings;
            }
            return index.column() == 1 ? QVariant(entry.comment) : QVariant();
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        // The titles are translated on each call. This is why retranslateUi() only has to emit
        // headerDataChanged.
        const QString titles[] = {CrossReferencePane::tr("地址"),
                                  CrossReferencePane::tr("符号注释"),
                                  CrossReferencePane::tr("使用")};
        return section >= 0 && section < 3 ? QVariant(titles[section]) : QVariant();
    }

private:
    std::vector<Entry> mEntries;
    std::vector<int> mShown;
};

// Each widget is created with this pane as parent, so Qt deletes them with it. The initializer
// order matches the member order in the header.
CrossReferencePane::CrossReferencePane(QWidget* parent)
    : QWidget(parent), mFilter(new QLineEdit(this)), mArea(new QComboBox(this)),
      mOrder(new QComboBox(this)), mModel(new AddressListModel(this)),
      mAddresses(new QTreeView(this)), mUsesTitle(new QLabel(this)), mUses(new QTreeWidget(this)),
      mFindingsTitle(new QLabel(this)), mFindings(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("crossReference"));
    mFilter->setObjectName(QStringLiteral("filter"));
    mFilter->setClearButtonEnabled(true);
    mArea->setObjectName(QStringLiteral("area"));
    // Item 0 stands for every area; its text comes from retranslateUi(), and applyFilter() treats
    // index 0 as no area filter. The area names follow in the order of Areas.
    mArea->addItem(QString());
    for (const char* area : Areas) {
        mArea->addItem(QString::fromLatin1(area));
    }
    mOrder->setObjectName(QStringLiteral("order"));
    // The order is kept as item data, and applyFilter() reads currentData(), so the item texts can
    // change with the language.
    mOrder->addItem(QString(), static_cast<int>(Order::Address));
    mOrder->addItem(QString(), static_cast<int>(Order::FirstRow));

    mAddresses->setObjectName(QStringLiteral("addresses"));
    mAddresses->setModel(mModel);
    mAddresses->setRootIsDecorated(false);
    mAddresses->setUniformRowHeights(true);
    mAddresses->setAlternatingRowColors(true);
    mAddresses->setSelectionMode(QAbstractItemView::SingleSelection);
    mAddresses->setSelectionBehavior(QAbstractItemView::SelectRows);
    mAddresses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QFontMetrics metrics(font());
    QHeaderView* header = mAddresses->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Interactive);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Interactive);
    // The address column is sized to a wide sample address plus padding, and the uses column to
    // its title. The comment column between them takes the rest.
    header->resizeSection(0, metrics.horizontalAdvance(QStringLiteral("DT0000.0")) + 16);
    header->resizeSection(2, metrics.horizontalAdvance(tr("使用")) + 20);

    mUsesTitle->setObjectName(QStringLiteral("usesTitle"));
    mUses->setObjectName(QStringLiteral("uses"));
    mUses->setRootIsDecorated(false);
    mUses->setUniformRowHeights(true);
    mUses->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    mFindingsTitle->setObjectName(QStringLiteral("findingsTitle"));
    mFindings->setObjectName(QStringLiteral("findings"));
    mFindings->setRootIsDecorated(false);
    mFindings->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // At this point mDocument is null, so retranslateUi() only empties the uses list and fills an
    // empty findings list; the refresh() at the end fills everything.
    retranslateUi();

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(mFilter, 1);
    bar->addWidget(mArea);
    bar->addWidget(mOrder);

    // Puts a title label above a list inside its own widget, so each list and its title sit in one
    // pane of the splitter.
    const auto titled = [this](QLabel* title, QWidget* list) {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 2, 0, 0);
        layout->setSpacing(2);
        layout->addWidget(title);
        layout->addWidget(list, 1);
        return box;
    };
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(mAddresses);
    splitter->addWidget(titled(mUsesTitle, mUses));
    splitter->addWidget(titled(mFindingsTitle, mFindings));
    // Extra height is shared 3:2:1 between the addresses, the uses and the findings.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    splitter->setStretchFactor(2, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    connect(mFilter, &QLineEdit::textChanged, this, &CrossReferencePane::applyFilter);
    // The combo boxes' index argument is dropped: applyFilter() reads both boxes itself.
    connect(mArea, &QComboBox::currentIndexChanged, this, &CrossReferencePane::applyFilter);
    connect(mOrder, &QComboBox::currentIndexChanged, this, &CrossReferencePane::applyFilter);
    // A click makes the row current before it selects it: the uses follow the selection.
    connect(mAddresses->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CrossReferencePane::showSelectedUses);
    // Activating an address leads to its first use, the one refresh() copied into the entry.
    connect(mAddresses, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        const AddressListModel::Entry& entry = mModel->entryAt(index.row());
        emit cellActivated(entry.firstRow, entry.firstColumn);
    });
    connect(mUses, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        emit cellActivated(item->data(0, RowRole).toInt(), item->data(0, ColumnRole).toInt());
    });
    // A finding first selects its address, clearing a filter that hides it. Its cell is emitted
    // only when it has a row; the column stays -1 when no use of the address lies in that row.
    connect(mFindings, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        showAddress(item->data(0, AddressRole).toString());
        const int row = item->data(0, RowRole).toInt();
        if (row >= 0) {
            emit cellActivated(row, item->data(0, ColumnRole).toInt());
        }
    });
    // With no document this builds an empty reference, so the lists and titles start out filled
    // but empty.
    refresh();
}

CrossReferencePane::~CrossReferencePane() = default;

QString CrossReferencePane::roleName(UseRole role) {
    switch (role) {
    case UseRole::OpenContact:
        return tr("常开触点");
    case UseRole::ClosedContact:
        return tr("常闭触点");
    case UseRole::Coil:
        return tr("线圈");
    case UseRole::InvertedCoil:
        return tr("取反线圈");
    case UseRole::Set:
        return tr("置位");
    case UseRole::Reset:
        return tr("复位");
    case UseRole::BoxRead:
        return tr("功能指令输入");
    case UseRole::BoxWrite:
        return tr("功能指令输出");
    case UseRole::DataTable:
        return tr("数据表");
    }
    return {};
}

// Subprogram parts fall through to the last line; a negative subprogram number gives the label
// without a number.
QString CrossReferencePane::levelName(const ProgramLevel& level) {
    switch (level.part) {
    case ProgramLevel::Part::Level1:
        return tr("第1级");
    case ProgramLevel::Part::Level2:
        return tr("第2级");
    case ProgramLevel::Part::Subprogram:
        break;
    }
    return level.subprogram < 0 ? tr("子程序") : tr("子程序 %1").arg(level.subprogram);
}

// Setting the same document again does nothing. Otherwise every connection from the old document
// to this pane is cut before the new one's signals are connected.
void CrossReferencePane::setDocument(LadderDocument* document) {
    if (document == mDocument) {
        return;
    }
    if (mDocument) {
        disconnect(mDocument, nullptr, this, nullptr);
    }
    mDocument = document;
    if (document) {
        connect(document, &LadderDocument::ladderChanged, this, &CrossReferencePane::ladderChanged);
        connect(document, &LadderDocument::symbolCommentsChanged, this,
                &CrossReferencePane::ladderChanged);
        // A document going away leaves the pane empty.
        connect(document, &QObject::destroyed, this, &CrossReferencePane::ladderChanged);
    }
    // Forgets which address the uses list holds, so the next showSelectedUses() rebuilds it even
    // for an address with the same text.
    mShownUses.reset();
    ladderChanged();
}

// Always marks the list stale. While hidden, nothing more happens: showEvent() or reference()
// rebuilds it later. While shown, at most one queued call is pending, so a burst of changes costs
// a single rebuild. The flag is cleared before rebuilding, so a change made during the rebuild
// posts another call. If the pane was hidden in the meantime, the list simply stays stale.
void CrossReferencePane::ladderChanged() {
    mStale = true;
    // An edit tells of itself before it is done, and a command may make several: the list is
    // rebuilt once they are over.
    if (isVisible() && !mRefreshPosted) {
        mRefreshPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                mRefreshPosted = false;
                if (isVisible()) {
                    ensureCurrent();
                }
            },
            Qt::QueuedConnection);
    }
}

// Runs once from the constructor and again on each language change.
void CrossReferencePane::retranslateUi() {
    mFilter->setPlaceholderText(tr("筛选地址或注释"));
    mArea->setToolTip(tr("地址区"));
    mArea->setItemText(0, tr(AllAreas));
    mOrder->setItemText(0, tr("按地址"));
    mOrder->setItemText(1, tr("按首次使用的行"));
    mUses->setHeaderLabels({tr("行"), tr("列"), tr("作用"), tr("指令"), tr("参数"), tr("级别")});
    mUses->setToolTip(tr("双击转到该单元"));
    mFindings->setHeaderLabels({tr("地址"), tr("发现"), tr("行")});
    mFindings->setToolTip(tr("双击转到该地址的使用"));
    // The lists name roles, levels and findings in words: they are filled again.
    mShownUses.reset();
    // With a document, refresh() rebuilds every list, since the findings and address tooltips hold
    // translated words. Without one, only the uses and findings lists are refilled, and both come
    // out empty.
    if (mDocument) {
        refresh();
    } else {
        showSelectedUses();
        fillFindings();
    }
    // The model owns no translations, so the pane tells the view that all three header titles
    // changed.
    emit mModel->headerDataChanged(Qt::Horizontal, 0, 2);
}

void CrossReferencePane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
    }
}

// Catches up on edits made while the pane was hidden.
void CrossReferencePane::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ensureCurrent();
}

void CrossReferencePane::ensureCurrent() {
    if (mStale) {
        refresh();
    }
}

// Callers get an up-to-date cross-reference even while the pane is hidden.
const CrossReference& CrossReferencePane::reference() {
    ensureCurrent();
    return mReference;
}

// Clears the stale mark before rebuilding, and reads the selected address before the model reset
// drops the selection.
void CrossReferencePane::refresh() {
    mStale = false;
    const QString keep = currentAddress();
    if (mDocument) {
        const CVelmoraDoc& ladder = mDocument->ladder();
        // The document's own symbol comments and the shared defaults are passed separately to
        // BuildCrossReference.
        mReference =
            BuildCrossReference(ladder.program, ladder.symbolComments.get(), &defaultComments());
    } else {
        mReference = {};
    }
    std::vector<AddressListModel::Entry> entries;
    entries.reserve(mReference.addresses.size());
    for (const AddressEntry& address : mReference.addresses) {
        AddressListModel::Entry entry;
        // Addresses are stored as bytes and shown as Latin-1 text.
        entry.address = QString::fromLatin1(address.address.data(),
                                            static_cast<qsizetype>(address.address.size()));
        entry.comment = modelText(address.comment);
        entry.uses = static_cast<int>(address.uses.size());
        if (!address.uses.empty()) {
            entry.firstRow = address.uses.front().row;
            entry.firstColumn = address.uses.front().column;
        }
        entries.push_back(std::move(entry));
    }
    // Findings are added line by line to their address's tooltip. The entry index is the pointer's
    // distance into mReference.addresses, since the entries were built in that same order. A
    // finding whose address is not in the list still appears in the findings list but colours no
    // row.
    for (const Finding& finding : mReference.findings) {
        if (const AddressEntry* entry = findEntry(finding.address)) {
            QString& findings =
                entries[static_cast<std::size_t>(entry - mReference.addresses.data())].findings;
            findings +=
                (findings.isEmpty() ? QString() : QStringLiteral("\n")) + findingText(finding);
        }
    }
    // Every entry starts hidden; applyFilter() decides which are listed.
    mModel->setEntries(std::move(entries), {});
    mShownUses.reset();
    fillFindings();
    applyFilter();
    // The address is selected again only if the new reference still has it. applyFilter() cannot
    // do this itself, because the reset has already cleared the selection it would read.
    if (!keep.isEmpty() && findEntry(keep)) {
        selectAddress(keep);
    }
    // mShownUses was reset above, so the uses list is rebuilt for whatever is selected now.
    showSelectedUses();
}

// Adds one item per finding, in the reference's order. Each item stores the address, the first
// listed row (or -1 for none) and the column of the address's first use in that row (or -1 when
// none lies there).
void CrossReferencePane::fillFindings() {
    mFindings->clear();
    QList<QTreeWidgetItem*> items;
    for (const Finding& finding : mReference.findings) {
        const QString address = QString::fromLatin1(finding.address.data(),
                                                    static_cast<qsizetype>(finding.address.size()));
        auto* item = new QTreeWidgetItem({address, findingText(finding), rowsText(finding.rows)});
        item->setToolTip(1, item->text(1));
        item->setToolTip(2, item->text(2));
        item->setData(0, AddressRole, address);
        int row = -1;
        int column = -1;
        if (!finding.rows.empty()) {
            row = finding.rows.front();
            if (const AddressEntry* entry = findEntry(address)) {
                for (const AddressUse& use : entry->uses) {
                    if (use.row == row) {
                        column = use.column;
                        break;
                    }
                }
            }
        }
        item->setData(0, RowRole, row);
        item->setData(0, ColumnRole, column);
        items.append(item);
    }
    mFindings->addTopLevelItems(items);
    // The findings list is repainted by hand, for the same reason as the uses list below.
    mFindings->viewport()->update();
    mFindingsTitle->setText(tr("发现 (%1)").arg(mReference.findings.size()));
}

// The text is trimmed and matched case-insensitively as a substring of the address or of the
// comment, so "x1" lets "X10.0" through. The area must equal the address's whole leading letter
// run. The address order keeps the reference's order; the first-row order sorts by first row, then
// first column, stably, so ties keep their address order.
void CrossReferencePane::applyFilter() {
    const QString keep = currentAddress();
    const QString text = mFilter->text().trimmed();
    const QString area = mArea->currentIndex() > 0 ? mArea->currentText() : QString();
    const std::vector<AddressListModel::Entry>& entries = mModel->entries();
    std::vector<int> shown;
    shown.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AddressListModel::Entry& entry = entries[i];
        if (!area.isEmpty() && areaOf(entry.address) != area) {
            continue;
        }
        if (!text.isEmpty() && !entry.address.contains(text, Qt::CaseInsensitive) &&
            !entry.comment.contains(text, Qt::CaseInsensitive)) {
            continue;
        }
        shown.push_back(static_cast<int>(i));
    }
    if (static_cast<Order>(mOrder->currentData().toInt()) == Order::FirstRow) {
        std::stable_sort(shown.begin(), shown.end(), [&entries](int a, int b) {
            const AddressListModel::Entry& x = entries[static_cast<std::size_t>(a)];
            const AddressListModel::Entry& y = entries[static_cast<std::size_t>(b)];
            return std::pair(x.firstRow, x.firstColumn) < std::pair(y.firstRow, y.firstColumn);
        });
    }
    mModel->setShown(std::move(shown));
    // If the kept address is now filtered out, nothing ends up selected and showSelectedUses()
    // empties the uses list.
    if (!keep.isEmpty()) {
        selectAddress(keep);
    }
    showSelectedUses();
}

// Makes the entry's row both current and selected, since currentAddress() needs both. Nothing
// happens when the address is unknown or filtered out.
void CrossReferencePane::selectAddress(const QString& address) {
    const std::vector<AddressListModel::Entry>& entries = mModel->entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].address == address) {
            const int row = mModel->rowOf(static_cast<int>(i));
            if (row >= 0) {
                const QModelIndex index = mModel->index(row, 0);
                mAddresses->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                mAddresses->scrollTo(index);
            }
            return;
        }
    }
}

// Returns false right away for an address the ladder does not use.
bool CrossReferencePane::showAddress(const QString& address) {
    ensureCurrent();
    if (!findEntry(address)) {
        return false;
    }
    selectAddress(address);
    if (currentAddress() != address) {
        // Hidden by the filter: show every address again.
        mFilter->blockSignals(true);
        mArea->blockSignals(true);
        mFilter->clear();
        mArea->setCurrentIndex(0);
        mFilter->blockSignals(false);
        mArea->blockSignals(false);
        applyFilter();
        selectAddress(address);
    }
    showSelectedUses();
    // True only when the address ended up selected.
    return currentAddress() == address;
}

// A current row that is not selected counts as no address, so the uses list empties when the
// selection is cleared.
QString CrossReferencePane::currentAddress() const {
    const QModelIndex index = mAddresses->currentIndex();
    if (!index.isValid() || !mAddresses->selectionModel()->isSelected(index)) {
        return {};
    }
    return mModel->entryAt(index.row()).address;
}

// A binary search that depends on mReference.addresses being sorted by AddressLess. The pointer
// returned stays valid only until the next refresh() replaces mReference.
const AddressEntry* CrossReferencePane::findEntry(std::string_view address) const {
    // The addresses come in address order.
    const auto it =
        std::lower_bound(mReference.addresses.begin(), mReference.addresses.end(), address,
                         [](const AddressEntry& entry, std::string_view wanted) {
                             return AddressLess(entry.address, wanted);
                         });
    return it != mReference.addresses.end() && it->address == address ? &*it : nullptr;
}

const AddressEntry* CrossReferencePane::findEntry(const QString& address) const {
    // The temporary std::string lives until the call returns, which is as long as the string_view
    // needs it.
    return findEntry(address.toStdString());
}

// Skips the rebuild when the same address is already shown. The optional tells "never filled"
// apart from "filled for no address", so the first call after a reset always rebuilds, even when
// nothing is selected.
void CrossReferencePane::showSelectedUses() {
    const QString address = currentAddress();
    if (mShownUses == address) {
        return;
    }
    const AddressEntry* entry = address.isEmpty() ? nullptr : findEntry(address);
    mShownUses = address;
    mUses->clear();
    if (!entry) {
        mUsesTitle->setText(tr("使用"));
        return;
    }
    // Columns are shown one-based, and rows as four-digit one-based text. Each item keeps the
    // zero-based row and column for the cellActivated signal.
    mUsesTitle->setText(tr("%1 的使用 (%2)").arg(address).arg(entry->uses.size()));
    QList<QTreeWidgetItem*> items;
    for (const AddressUse& use : entry->uses) {
        auto* item = new QTreeWidgetItem(
            {rowText(use.row), QString::number(use.column + 1), roleName(use.role),
             QString::fromLatin1(use.instruction.data(),
                                 static_cast<qsizetype>(use.instruction.size())),
             QString::fromLatin1(use.label.data(), static_cast<qsizetype>(use.label.size())),
             levelName(use.level)});
        item->setData(0, RowRole, use.row);
        item->setData(0, ColumnRole, use.column);
        items.append(item);
    }
    mUses->addTopLevelItems(items);
    // New rows in place of old ones of the same size are not always repainted by themselves
    // while the columns follow their contents.
    mUses->viewport()->update();
}

} // namespace velmora
