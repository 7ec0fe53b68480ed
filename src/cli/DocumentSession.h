// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "cli/CliSupport.h"
#include "document/CVelmoraDoc.h"
#include "platform/OutputPanes.h"
#include "platform/Ui.h"

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace velmora::cli {

// How a command speaks about the document it works on.
enum class Reporting {
    // The conversion commands: message boxes about the ladder go nowhere, and the report line
    // of a failed conversion stands alone.
    Plain,
    // The document commands: messages go to standard error after the file they concern, as
    // "velmora-cli: FILE: text".
    Named,
};

// The Ui of a command line: message boxes go to standard error (unless quiet), a file that
// could not be read or written is always named with the reason, file dialogs take the paths
// given on the command line in order, every other dialog is cancelled (so the ladder
// information stays as the file has it).
class CliUi : public Ui {
public:
    void MessageBox(const std::string& text) override;
    void FileFailed(const std::string& text, const FileProblem& problem) override;
    Answer AskYesNoCancel(const std::string&) override { return Answer::No; }
    std::optional<std::string> FileDialog(const FileDialogRequest&) override;

    bool quiet = false;
    // Named in front of the messages: the file the command is working on.
    std::string context;
    std::deque<std::string> chosenPaths;
    // Set once a file could not be read or written, as opposed to a refusal about the ladder.
    bool fileFailed = false;
};

// One document driven by a command line. Every command loads its ladder through Open, which
// reads the file and hands its bytes to the document as the editor's Open does.
class DocumentSession {
public:
    explicit DocumentSession(Reporting reporting = Reporting::Named);

    // Opens a ladder file: a file of length 0 is a ladder without rows, the "CON" layout is
    // chosen by the file's name, and boxes of older files get their full height. False,
    // reported with the file and the reason, when the file could not be read or understood.
    bool Open(const std::string& path);
    // What the convert command does; false, with the error printed in the chosen style, when
    // it failed.
    bool Convert();

    Reporting reporting;
    DiagnosticsStyle diagnostics = DiagnosticsStyle::Report;
    CliUi ui;
    OutputPanes panes;
    std::unique_ptr<CVelmoraDoc> doc;
};

// The common course of a command that takes one ladder and converts it: arguments (with
// --diagnostics), help, loading and conversion with Plain reporting; onConverted runs only
// after a successful conversion and gives the exit status.
int ConvertOneLadder(std::string_view command, std::span<const std::string> arguments,
                     std::string_view help,
                     const std::function<int(DocumentSession&)>& onConverted);

} // namespace velmora::cli
