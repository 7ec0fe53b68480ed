// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/LadderWindow.h"

#include "shell/LadderDocument.h"
#include "shell/ToolIcons.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMenu>

namespace velmora {

LadderWindow::LadderWindow(LadderDocument& document, QWidget* view) : mDocument(document) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowIcon(appIcon());
    // The window menu's own keys (Ctrl+W closes a window on this platform) would shadow the
    // editor's accelerators; closing stays in the menu and on the window's button.
    if (QMenu* menu = systemMenu()) {
        for (QAction* action : menu->actions()) {
            action->setShortcuts({});
        }
    }
}

std::vector<CommandMap*> LadderWindow::route() {
    std::vector<CommandMap*> route;
    if (auto* view = dynamic_cast<CommandSource*>(widget())) {
        route.push_back(&view->commands());
    }
    route.push_back(&mDocument.commands());
    route.push_back(&mCommands);
    return route;
}

void LadderWindow::activateMaximized() {
    showMaximized();
    if (mdiArea()) {
        mdiArea()->setActiveSubWindow(this);
    }
}

void LadderWindow::closeEvent(QCloseEvent* event) {
    bool allowed = true;
    emit closeRequested(this, &allowed);
    if (allowed) {
        QMdiSubWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

} // namespace velmora
