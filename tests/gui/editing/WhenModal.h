// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::testing {

// Runs act once a modal window of the type is up, from inside its event loop: the way to drive a
// dialog that a command opens and waits for.
template <class Modal> void WhenModal(std::function<void(Modal*)> act) {
    QTimer::singleShot(0, [act = std::move(act)] {
        Modal* modal = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&modal] {
            modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
            return modal && modal->isVisible();
        }));
        if (modal) {
            act(modal);
        }
    });
}

} // namespace velmora::testing
