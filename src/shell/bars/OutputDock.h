// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDockWidget>
#include <QSize>

class QMainWindow;

namespace velmora {

class DockTitleBar;

// A pane of the main window that docks at any edge, floats in a small window of its own and
// toggles between the two on a double-click. While docked it shows a gripper band with its own
// close button; floating, the window's own frame carries the caption and the close button.
// Either close hides the pane through the main window (closeRequested), so it keeps its menu
// check marks in step. The pane's single child fills it.
class OutputDock : public QDockWidget {
    Q_OBJECT
public:
    static constexpr QSize MinDockedSize{33, 32};
    static constexpr QSize MinFloatingSize{37, 32};
    static constexpr int GripperSize = 12;

    OutputDock(const QString& caption, QSize defaultSize, int id, QMainWindow* parent);

    int id() const { return mId; }
    QSize defaultSize() const { return mDefaultSize; }
    bool hasGripper() const { return !isFloating(); }

signals:
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onTopLevelChanged(bool floating);
    void onLocationChanged(Qt::DockWidgetArea area);
    void useGripper(bool docked);

    int mId;
    QSize mDefaultSize;
    DockTitleBar* mGripper;
};

} // namespace velmora
