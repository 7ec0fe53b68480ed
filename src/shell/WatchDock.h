// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDockWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace velmora {

class MainWindow;
class Simulation;

// The watch pane: the active ladder's watched addresses with their format, their value in the
// simulation (typing a value writes it) and their force (1, 0 or none).
class WatchDock : public QDockWidget {
    Q_OBJECT
public:
    enum Column { AddressColumn, FormatColumn, ValueColumn, ForceColumn };

    WatchDock(MainWindow& frame, Simulation& simulation);

    QTableWidget* table() const { return mTable; }
    QLineEdit* addressEdit() const { return mAddress; }
    QComboBox* formatBox() const { return mFormat; }
    // Adds the address typed with the chosen format; false for text that names no address of
    // that format.
    bool addTyped();
    void removeCurrent();
    // Shows the active document's list and the simulation's values.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void onItemChanged(QTableWidgetItem* item);

    MainWindow& mFrame;
    Simulation& mSimulation;
    QTableWidget* mTable = nullptr;
    QLineEdit* mAddress = nullptr;
    QComboBox* mFormat = nullptr;
    QPushButton* mAdd = nullptr;
    QPushButton* mRemove = nullptr;
    bool mFilling = false;
};

} // namespace velmora
