#include "cli/DocumentSession.h"

#include "document/LadderFile.h"
#include "platform/AtomicFile.h"
#include "platform/CDocument.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace velmora::cli {

void CliUi::MessageBox(const std::string& text) {
    if (quiet) {
        return;
    }
    // A file that cannot be read or written is the one chosen last; other messages are about
    // the ladder.
    const bool aboutFile = text == DocumentText::OpenFailed || text == DocumentText::SaveFailed;
    const std::string& where = aboutFile && !lastChosen.empty() ? lastChosen : context;
    if (where.empty()) {
        std::fprintf(stderr, "velmora-cli: %s\n", text.c_str());
    } else {
        std::fprintf(stderr, "velmora-cli: %s: %s\n", where.c_str(), text.c_str());
    }
}

std::optional<std::string> CliUi::FileDialog(const FileDialogRequest&) {
    if (chosenPaths.empty()) {
        return std::nullopt;
    }
    lastChosen = std::move(chosenPaths.front());
    chosenPaths.pop_front();
    return lastChosen;
}

DocumentSession::DocumentSession(Reporting how)
    : reporting(how), doc(std::make_unique<CVelmoraDoc>(panes, ui)) {
    ui.quiet = reporting == Reporting::Plain;
}

bool DocumentSession::Open(const std::string& path) {
    ui.context = path;
    std::string bytes;
    errno = 0;
    if (!ReadWholeFile(path, bytes)) {
        if (reporting == Reporting::Plain) {
            // The reader fails without an errno for anything that is not a regular file.
            const char* why = errno != 0 ? std::strerror(errno) : "not a regular file";
            Trouble("cannot read '" + path + "': " + why);
        } else {
            ui.MessageBox(std::string(DocumentText::OpenFailed));
        }
        return false;
    }
    if (!doc->OpenFromBytes(path, std::move(bytes))) {
        // The document has shown why, unless the Ui is quiet.
        if (reporting == Reporting::Plain) {
            PrintError(std::string(LadderOpenFailed) + "\n");
        }
        return false;
    }
    return true;
}

bool DocumentSession::Convert() {
    // The document's convert command; its panes are not shown here.
    if (!doc->OnConvert()) {
        if (reporting == Reporting::Plain) {
            PrintError(doc->compiler.ReportLine() + "\n");
        } else {
            Error(doc->compiler.ReportLine());
        }
        return false;
    }
    return true;
}

void DocumentSession::Error(std::string_view text) { ui.MessageBox(std::string(text)); }

int ConvertOneLadder(std::string_view command, std::span<const std::string> arguments,
                     std::string_view help,
                     const std::function<int(DocumentSession&)>& onConverted) {
    constexpr std::array<std::string_view, 1> operands{"LADDER"};
    const auto parsed = ParseArguments(command, arguments, {}, operands);
    if (!parsed) {
        return ExitTrouble;
    }
    if (parsed->help) {
        PrintOut(help);
        return ExitSuccess;
    }
    DocumentSession session(Reporting::Plain);
    if (!session.Open(parsed->operands[0])) {
        return ExitTrouble;
    }
    if (!session.Convert()) {
        return ExitConversionFailed;
    }
    return onConverted(session);
}

} // namespace velmora::cli
