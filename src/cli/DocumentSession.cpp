// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/DocumentSession.h"

#include "compiler/Diagnostics.h"
#include "document/LadderFile.h"
#include "platform/AtomicFile.h"

#include <algorithm>

namespace velmora::cli {

// Holds the command-line Ui and the document session. CliUi turns message boxes and file failures
// into standard-error lines and answers file dialogs from a queue of paths. DocumentSession owns a
// document built on its own panes and ui, reads a ladder file into it and converts it, reporting
// errors in the selected style. ConvertOneLadder runs these steps in the order parse, Open,
// Convert, callback. Open must come before Convert, because Open sets the ui context that Convert
// names in gcc-style errors.
void CliUi::MessageBox(const std::string& text) {
    if (quiet) {
        return;
    }
    PrintError("velmora-cli: " + (context.empty() ? text : context + ": " + text) + "\n");
}

// Sets fileFailed so callers can tell a file failure from a refusal about the ladder, then reports
// the problem. For LadderOpenFailed, the message text is joined with the problem's reason in
// parentheses.
void CliUi::FileFailed(const std::string& text, const FileProblem& problem) {
    fileFailed = true;
    if (text == LadderOpenFailed) {
        // A file that is there but is no ladder: the system's message and why.
        FileProblem described = problem;
        described.reason = text + " (" + problem.reason + ")";
        Trouble(described);
    } else {
        Trouble(problem);
    }
}

// Hands out the queued paths one per call, in the order they were pushed; an empty queue acts as a
// cancelled dialog.
std::optional<std::string> CliUi::FileDialog(const FileDialogRequest&) {
    if (chosenPaths.empty()) {
        return std::nullopt;
    }
    std::string chosen = std::move(chosenPaths.front());
    chosenPaths.pop_front();
    return chosen;
}

// doc receives panes and ui, which are declared before it in the class and so are already
// constructed. Plain reporting silences message boxes.
DocumentSession::DocumentSession(Reporting how)
    : reporting(how), doc(std::make_unique<CVelmoraDoc>(panes, ui)) {
    ui.quiet = reporting == Reporting::Plain;
}

// The context is set before reading, so later messages name this path. A read failure is reported
// here; a format failure is reported by the document through the Ui.
bool DocumentSession::Open(const std::string& path) {
    ui.context = path;
    std::string bytes;
    if (const auto problem = ReadRegularFile(path, bytes, MaxLadderFileBytes)) {
        Trouble(*problem);
        return false;
    }
    // A format error has been reported through the Ui.
    return doc->OpenFromBytes(path, std::move(bytes));
}

bool DocumentSession::Convert() {
    // The document's convert command; its panes are not shown here.
    if (doc->OnConvert()) {
        return true;
    }
    const std::optional<Diagnostic> error = doc->compiler.LastError();
    if (diagnostics == DiagnosticsStyle::Gcc && error) {
        // 1-based; a row or column the compiler does not know is given as 1.
        PrintError(ui.context + ":" + std::to_string(std::max(error->row, 0) + 1) + ":" +
                   std::to_string(std::max(error->column, 0) + 1) +
                   ": error: " + std::string(ErrorText(error->code)) + "\n");
    } else if (reporting == Reporting::Plain) {
        // Plain reporting prints the report line alone, while Named sends it through the Ui, which
        // puts the file context in front.
        PrintError(doc->compiler.ReportLine() + "\n");
    } else {
        ui.MessageBox(doc->compiler.ReportLine());
    }
    return false;
}

// A status from Parse (help or bad arguments) ends the command at once. onConverted runs only
// after both Open and Convert succeeded.
int ConvertOneLadder(std::string_view command, std::span<const std::string> arguments,
                     std::string_view help,
                     const std::function<int(DocumentSession&)>& onConverted) {
    CommandParser parser(command, help);
    std::string ladder;
    parser.AddOperand("LADDER", ladder);
    DocumentSession session(Reporting::Plain);
    AddDiagnosticsOption(parser, session.diagnostics);
    if (const auto status = parser.Parse(arguments)) {
        return *status;
    }
    if (!session.Open(ladder)) {
        return ExitTrouble;
    }
    if (!session.Convert()) {
        return ExitConversionFailed;
    }
    return onConverted(session);
}

} // namespace velmora::cli
