// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "shell/CommandMap.h"

#include <QMdiSubWindow>

namespace velmora {

class LadderDocument;

// A window on a document inside the main window. It is shown maximized whenever it is created
// or activated again by opening its document; commands go to its view, then to its document,
// then to the window itself.
class LadderWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    LadderWindow(LadderDocument& document, QWidget* view);

    LadderDocument& document() const { return mDocument; }
    CommandMap& commands() { return mCommands; }
    // The maps a command is offered to before the main window's, in order.
    std::vector<CommandMap*> route();

    // Shows the window maximized and makes it the active one of its area.
    void activateMaximized();

signals:
    // Emitted from closeEvent: the main window decides whether the window may close.
    void closeRequested(LadderWindow* frame, bool* allowed);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LadderDocument& mDocument;
    CommandMap mCommands;
};

} // namespace velmora
