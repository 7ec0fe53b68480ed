// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/GuiTest.h"

#include "document/CVelmoraDoc.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "shell/LadderDocument.h"
#include "shell/MainWindow.h"
#include "shell/view/LadderView.h"
#include "support/FakeUi.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace velmora::testing {

// The real application with one new ladder in its window, the view focused; dialogs answer
// from the scripted Ui unless a fixture gives the application another.
class LadderWindowTest : public GuiTest {
protected:
    // The Ui the application and its documents ask.
    virtual Ui& ApplicationUi() { return ui; }

    void SetUp() override {
        GuiTest::SetUp();
        velmora = std::make_unique<Application>(ApplicationUi(), profile);
        velmora->setChannelName(
            QStringLiteral("velmora-window-test-%1").arg(QCoreApplication::applicationPid()));
        ASSERT_TRUE(velmora->initInstance({}));
        velmora->setDocumentFactory([this](const QString*) {
            auto document = std::make_unique<LadderDocument>(Frame().panes(), ApplicationUi());
            document->ladder().OnNewDocument();
            made = document.get();
            return document;
        });
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ASSERT_TRUE(velmora->newDocument());
        view = qobject_cast<LadderView*>(Frame().mdiArea()->activeSubWindow()->widget());
        ASSERT_NE(view, nullptr);
        view->setFocus();
    }
    void TearDown() override { velmora.reset(); }

    MainWindow& Frame() { return *velmora->mainWindow(); }
    CVelmoraDoc& Doc() { return made->ladder(); }

    FakeUi ui;
    MemoryProfile profile;
    std::unique_ptr<Application> velmora;
    LadderDocument* made = nullptr;
    LadderView* view = nullptr;
};

} // namespace velmora::testing
