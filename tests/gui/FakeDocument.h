// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/CVelmoraDoc.h"
#include "shell/LadderDocument.h"

#include <QLabel>

#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

// A ladder whose saves are only recorded; each succeeds unless told otherwise.
class FakeCore : public CVelmoraDoc {
public:
    using CVelmoraDoc::CVelmoraDoc;

    bool OnSaveDocument(const std::string& path) override {
        savedTo.push_back(path);
        if (saveSucceeds) {
            SetModifiedFlag(false);
        }
        return saveSucceeds;
    }

    bool saveSucceeds = true;
    std::vector<std::string> savedTo;
};

// A document for the windows, with a label for its view.
class FakeDocument : public LadderDocument {
public:
    FakeDocument(OutputPanes& panes, Ui& ui)
        : LadderDocument(std::make_unique<FakeCore>(panes, ui)) {}

    FakeCore& Core() { return static_cast<FakeCore&>(ladder()); }
    QWidget* createView() override { return new QLabel; }
};

} // namespace velmora::testing
