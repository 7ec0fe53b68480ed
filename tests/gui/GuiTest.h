// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace velmora::testing {

// Runs each GUI test inside its own application on the offscreen platform.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        if (!QApplication::instance()) {
            app = std::make_unique<QApplication>(argc, argv);
        }
    }

    int argc = 1;
    char programName[9] = "test_gui";
    char* argv[2] = {programName, nullptr};
    std::unique_ptr<QApplication> app;
};

// Alt and a letter reaches one item: neither the menu bar nor any of its menus gives a letter
// twice.
inline void ExpectNoMenuRepeatsALetter(const QMenuBar& bar) {
    QList<QList<QAction*>> menus = {bar.actions()};
    for (const QAction* title : bar.actions()) {
        menus << title->menu()->actions();
    }
    for (const QList<QAction*>& items : menus) {
        QStringList taken;
        for (const QAction* action : items) {
            const QString text = action->text();
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (at >= 0 && at + 1 < text.size()) {
                taken << text.mid(at + 1, 1).toUpper();
            }
        }
        EXPECT_EQ(QSet<QString>(taken.begin(), taken.end()).size(), taken.size())
            << taken.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace velmora::testing
