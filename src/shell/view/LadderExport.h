// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileProblem.h"
#include "shell/view/LadderPainter.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmora {

class LadderProgram;

// The kinds of picture a ladder's printed pages are exported as, chosen by the file name's
// extension (any case).
enum class PictureFormat { Pdf, Svg, Png };
std::optional<PictureFormat> pictureFormatOf(const QString& path);

// The pictures of a ladder's printed pages, drawn as printing draws them: headed pages of rows
// with their comments. A PDF file holds every page; SVG and PNG get a file per page.
struct PictureExport {
    QString path;
    PrintedRows rows;
    // The file name and the date of the page heading; the page count is the export's own.
    PrintHeading heading;
    // The size of an SVG or PNG page: the printed page at this resolution, in dots per inch.
    int dpi = DefaultDpi;

    static constexpr int DefaultDpi = 150;
    static constexpr int MinDpi = 10;
    static constexpr int MaxDpi = 600;
};

// The files an export of so many pages writes: the path itself for a PDF or a single page,
// otherwise the path with "-001", "-002", … before its extension.
QStringList pictureFiles(const QString& path, PictureFormat format, int pages);

// The size in pixels of an SVG or PNG page at a resolution.
QSize picturePageSize(int dpi);

// Draws and writes the pictures; every file is written whole or not at all, and a failure leaves
// all the old files. What went wrong, on failure.
std::optional<FileProblem> exportPictures(const LadderProgram& program,
                                          const PictureExport& request);

} // namespace velmora
