// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ExportCommand.h"

#include "document/CVelmoraDoc.h"
#include "document/LadderFile.h"
#include "platform/AtomicFile.h"
#include "platform/OutputPanes.h"
#include "platform/Ui.h"
#include "shell/view/LadderExport.h"

#include <QDateTime>
#include <QFile>

#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace velmora {

namespace {

// Keeps the first file problem the document reports while it loads, and shows nothing.
class ExportUi : public SilentUi {
public:
    // Only the first report is kept: any later call returns at once, so failure describes the
    // earliest problem the load met.
    void FileFailed(const std::string& text, const FileProblem& problem) override {
        if (failure) {
            return;
        }
        // The problem is copied whole; only its reason may be rewritten below.
        failure = problem;
        if (text == LadderOpenFailed) {
            // A file that is there but is no ladder: the system's message and why.
            failure->reason = text + " (" + problem.reason + ")";
        }
    }

    // Empty until the first FileFailed call; runExport falls back to a generic read problem when
    // the load fails without one.
    std::optional<FileProblem> failure;
};

// A whole number written with digits alone.
std::optional<int> wholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is not a digit, so stop must reach end for the
    // whole text to count, and a value too large for int sets error. For example, '300' gives 300,
    // while '300dpi' stops at 'd' and is refused.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // text.empty() is tested first, and the || stops there, so front() is never read on an empty
    // view; a leading sign is refused outright.
    if (text.empty() || text.front() == '-' || text.front() == '+' || error != std::errc() ||
        stop != end) {
        return std::nullopt;
    }
    return value;
}

// "FIRST-LAST" or a single row, counted from 1.
std::optional<std::pair<int, int>> rowRange(std::string_view text) {
    // The first dash splits the text: '3-7' gives (3, 7), and '5' has no dash (npos), so substr
    // takes it whole and last reuses first, giving (5, 5). In '3-7-9' the last part is '7-9',
    // which wholeNumber refuses; in '-4' and '4-' one part is empty and is refused too.
    const std::size_t dash = text.find('-');
    const auto first = wholeNumber(text.substr(0, dash));
    const auto last = dash == std::string_view::npos ? first : wholeNumber(text.substr(dash + 1));
    if (!first || !last) {
        return std::nullopt;
    }
    // Neither order nor range is checked here; runExport refuses a first row below 1 and a first
    // row after the last.
    return std::pair{*first, *last};
}

} // namespace

int runExport(const ShellCommand::ExportRequest& request, std::ostream& err) {
    // Every refusal writes one prefixed line and gives exit status 2; each check below returns
    // through it.
    const auto fail = [&err](const std::string& line) {
        err << "velmora: " << line << "\n";
        return 2;
    };
    // The name is decoded with Qt's local file-name encoding, so the format test and the export
    // see the path the shell passed.
    const QString output = QFile::decodeName(request.output.c_str());
    // The format is judged from the name's ending alone, before the ladder is read, so a bad name
    // costs no load.
    if (!pictureFormatOf(output)) {
        return fail("cannot export to '" + request.output +
                    "': the name must end in .pdf, .svg or .png");
    }
    PictureExport pictures;
    pictures.path = output;
    // An empty dpi leaves the PictureExport default in place; a given one must parse and lie from
    // MinDpi to MaxDpi inclusive.
    if (!request.dpi.empty()) {
        const auto dpi = wholeNumber(request.dpi);
        if (!dpi || *dpi < PictureExport::MinDpi || *dpi > PictureExport::MaxDpi) {
            return fail("cannot export at '" + request.dpi + "' dpi: the resolution is a whole " +
                        "number from " + std::to_string(PictureExport::MinDpi) + " to " +
                        std::to_string(PictureExport::MaxDpi));
        }
        pictures.dpi = *dpi;
    }
    std::optional<std::pair<int, int>> rows;
    if (!request.rows.empty()) {
        rows = rowRange(request.rows);
        // wholeNumber accepts 0, so a count from 1 needs this test: '0-3' is refused here.
        if (!rows || rows->first < 1) {
            return fail("cannot export rows '" + request.rows +
                        "': give them as FIRST-LAST, counted from 1");
        }
        // '7-3' is refused; a single row such as '4' becomes (4, 4) and passes.
        if (rows->first > rows->second) {
            return fail("cannot export rows '" + request.rows +
                        "': the first row comes after the last");
        }
    }

    std::string bytes;
    // The file is read whole, with a size cap, before any document exists; any problem
    // ReadRegularFile reports ends the export with its own description.
    if (const auto problem = ReadRegularFile(request.ladder, bytes, MaxLadderFileBytes)) {
        return fail(problem->Describe());
    }
    // The document needs panes and a UI; ExportUi shows nothing and records the first file
    // problem, so a load without a display can still say why it failed.
    OutputPanes panes;
    ExportUi ui;
    CVelmoraDoc doc(panes, ui);
    if (!doc.OpenFromBytes(request.ladder, std::move(bytes))) {
        // When the load failed without reporting through the UI, a read problem with the generic
        // ladder-open text is described instead.
        const FileProblem problem = ui.failure.value_or(
            FileProblem{FileProblem::Action::Read, request.ladder, std::string(LadderOpenFailed)});
        return fail(problem.Describe());
    }
    const int rowCount = doc.program.rowCount;
    // The upper bound can only be checked once the ladder is loaded: with 12 rows, '10-15' is
    // refused with 'the ladder has 12 rows', and the singular form is used when rowCount is 1.
    if (rows && rows->second > rowCount) {
        return fail("cannot export rows '" + request.rows + "': the ladder has " +
                    std::to_string(rowCount) + (rowCount == 1 ? " row" : " rows"));
    }
    // The request counts rows from 1 and the export from 0: '3-5' becomes first 2 and last 4.
    if (rows) {
        pictures.rows.first = rows->first - 1;
        pictures.rows.last = rows->second - 1;
    }
    if (request.symbolNames) {
        // Names are taken from the document's symbol comments only when asked; the pointer refers
        // into doc, which lives until runExport returns.
        pictures.rows.names = doc.symbolComments.get();
    }
    pictures.heading.fileName = QFile::decodeName(doc.Title().c_str());
    // The heading is dated with the local time of the export, to the minute.
    pictures.heading.date =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    // No file is written before this call; an export problem is reported the same way, with status
    // 2.
    if (const auto problem = exportPictures(doc.program, pictures)) {
        return fail(problem->Describe());
    }
    return 0;
}

} // namespace velmora
