// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/CrossReference.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;
class QTreeWidget;

namespace velmora {

class AddressListModel;
class LadderDocument;

// The cross-reference of a ladder: the addresses it uses with their symbol comments and how often
// each is used, filtered by text (address or comment) and area and sorted by address or by the
// first row using them; below, the uses of the address selected and the findings. Activating a
// use, an address or a finding leads to its ladder cell. It follows its document's edits: once a
// command is over while it is shown, otherwise when it is shown next.
class CrossReferencePane : public QWidget {
    Q_OBJECT
public:
    enum class Order { Address, FirstRow };

    explicit CrossReferencePane(QWidget* parent = nullptr);
    ~CrossReferencePane() override;

    LadderDocument* document() const { return mDocument; }
    // The document whose ladder the pane lists; null empties the pane.
    void setDocument(LadderDocument* document);

    // Selects an address and shows its uses, clearing a filter that hides it; false when the
    // ladder does not use it.
    bool showAddress(const QString& address);
    // The address whose uses are shown; empty for none.
    QString currentAddress() const;
    // The cross-reference the pane shows, brought up to date first.
    const CrossReference& reference();

    QLineEdit* filterEdit() const { return mFilter; }
    QComboBox* areaBox() const { return mArea; }
    QComboBox* orderBox() const { return mOrder; }
    QTreeView* addressList() const { return mAddresses; }
    QTreeWidget* useList() const { return mUses; }
    QTreeWidget* findingList() const { return mFindings; }

    // How a use is named in the pane, and where in the program it is.
    static QString roleName(UseRole role);
    static QString levelName(const ProgramLevel& level);

signals:
    // A use, an address (its first use) or a finding (its first row) was activated: the cell
    // it leads to, column -1 for the row's first cell.
    void cellActivated(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void ladderChanged();
    void ensureCurrent();
    void refresh();
    void fillFindings();
    // Lists the addresses the filter and the area let through, in the chosen order, keeping
    // the selected one where it is still listed.
    void applyFilter();
    void showSelectedUses();
    void selectAddress(const QString& address);
    const AddressEntry* findEntry(std::string_view address) const;
    const AddressEntry* findEntry(const QString& address) const;

    QPointer<LadderDocument> mDocument;
    CrossReference mReference;
    bool mStale = true;
    bool mRefreshPosted = false;
    // The address whose uses the list below holds (empty: none); nothing after a rebuild.
    std::optional<QString> mShownUses;

    QLineEdit* mFilter;
    QComboBox* mArea;
    QComboBox* mOrder;
    AddressListModel* mModel;
    QTreeView* mAddresses;
    QLabel* mUsesTitle;
    QTreeWidget* mUses;
    QLabel* mFindingsTitle;
    QTreeWidget* mFindings;
};

} // namespace velmora
