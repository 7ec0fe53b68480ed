// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/bars/OutputDock.h"

#include "shell/bars/DockTitleBar.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTimer>

namespace velmora {

OutputDock::OutputDock(const QString& caption, QSize defaultSize, int id, QMainWindow* parent)
    : QDockWidget(caption, parent), mId(id), mDefaultSize(defaultSize),
      mGripper(new DockTitleBar(this)) {
    setObjectName(QStringLiteral("pane%1").arg(id));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    setMinimumSize(MinDockedSize);
    setTitleBarWidget(mGripper);
    connect(mGripper->closeButton(), &QAbstractButton::clicked, this, &OutputDock::closeRequested);
    connect(this, &QDockWidget::topLevelChanged, this, &OutputDock::onTopLevelChanged);
    connect(this, &QDockWidget::dockLocationChanged, this, &OutputDock::onLocationChanged);
}

void OutputDock::closeEvent(QCloseEvent* event) {
    // Only the main window hides a pane, so that everything showing its state follows.
    event->ignore();
    emit closeRequested();
}

void OutputDock::onTopLevelChanged(bool floating) {
    if (!floating) {
        useGripper(true);
        setMinimumSize(MinDockedSize);
        return;
    }
    setMinimumSize(MinFloatingSize);
    // A floating pane takes a window frame with caption and close button. While the user is
    // still dragging it out, the frame is left alone until the button is released.
    auto* wait = new QTimer(this);
    wait->setInterval(50);
    connect(wait, &QTimer::timeout, this, [this, wait] {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) {
            return;
        }
        wait->deleteLater();
        if (isFloating()) {
            useGripper(false);
            setMinimumSize(MinFloatingSize);
        }
    });
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        wait->deleteLater();
        useGripper(false);
        setMinimumSize(MinFloatingSize);
    } else {
        wait->start();
    }
}

void OutputDock::useGripper(bool docked) {
    if (docked && titleBarWidget() != mGripper) {
        setTitleBarWidget(mGripper);
        mGripper->show();
    } else if (!docked && titleBarWidget() == mGripper) {
        setTitleBarWidget(nullptr);
        mGripper->hide();
    }
}

void OutputDock::onLocationChanged(Qt::DockWidgetArea area) {
    const bool horizontalRow = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    setFeatures(horizontalRow ? features() | DockWidgetVerticalTitleBar
                              : features() & ~DockWidgetVerticalTitleBar);
    mGripper->setVertical(horizontalRow);
}

} // namespace velmora
