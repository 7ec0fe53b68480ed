// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "compiler/LadderCompiler.h"
#include "document/CVelmoraDoc.h"
#include "document/LadderFile.h"
#include "document/SymbolComments.h"
#include "model/LadderInfo.h"
#include "model/LadderProgram.h"
#include "platform/Gbk.h"
#include "platform/OutputPanes.h"
#include "support/FakeUi.h"
#include "support/HexBytes.h"

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::testing {

// 2004-03-18 09:05:42 UTC: the date field reads "2004-03-18 09:05" under TZ=UTC.
constexpr std::time_t SaveTime = 1079600742;
constexpr std::string_view SaveDate = "2004-03-18 09:05";

// A document over a scripted Ui and its own panes, with names for the parts the file functions
// work on.
struct DocumentParts {
    OutputPanes panes;
    FakeUi ui;
    CVelmoraDoc document{panes, ui};
    LadderProgram& program = document.program;
    LadderProgram& oldProgram = document.oldProgram;
    LadderInfo& info = document.info;
    SymbolCommentTable& comments = *document.symbolComments;
    LadderCompiler& compiler = document.compiler;

    static std::unique_ptr<DocumentParts> Make() {
        setenv("TZ", "UTC", 1);
        tzset();
        return std::make_unique<DocumentParts>();
    }

    bool Read(std::string_view bytes, std::string_view fileName = "ladder.plf") {
        return document.LoadLadder(bytes, fileName);
    }

    std::string Write() { return WriteLadder(program, info, panes, SaveTime); }

    const std::string& Output() const { return panes.Output().text; }
};

} // namespace velmora::testing
