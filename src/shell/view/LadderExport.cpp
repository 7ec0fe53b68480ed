// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/view/LadderExport.h"

#include "model/LadderProgram.h"
#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>
#include <string>
#include <vector>

namespace velmora {

namespace {

// Layout sizes count 100 units per inch. So at 300 dpi one unit is 3 pixels.
constexpr double UnitsPerInch = 100;

// Converts to the local file-name encoding, the form the std::string paths of FileProblem and the
// file writers use.
std::string toPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

FileProblem drawingFailed(const QString& path) {
    return {FileProblem::Action::Write, toPath(path), "the picture could not be drawn"};
}

// The pages of the request, each drawn on a fresh device by paintPage.
template <class PaintPage>
std::optional<FileProblem> writePages(const PictureExport& request, PictureFormat format, int pages,
                                      PaintPage paintPage) {
    // The names are made first, so a page that fails to draw can be named in the problem.
    const QStringList files = pictureFiles(request.path, format, pages);
    std::vector<QByteArray> pictures;
    pictures.reserve(static_cast<std::size_t>(pages));
    // Every page is drawn into memory before any file is written, so a drawing failure returns
    // without touching the disk. Pages count from 1, hence files[page - 1].
    for (int page = 1; page <= pages; ++page) {
        QByteArray bytes;
        if (!paintPage(page, bytes)) {
            return drawingFailed(files[page - 1]);
        }
        pictures.push_back(std::move(bytes));
    }
    // reserve keeps paths from reallocating while contents is filled, so any reference
    // FileContents keeps to an element stays valid. The views into pictures stay valid until
    // ReplaceFiles returns.
    std::vector<std::string> paths;
    std::vector<FileContents> contents;
    paths.reserve(pictures.size());
    contents.reserve(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        paths.push_back(toPath(files[static_cast<qsizetype>(i)]));
        contents.push_back(
            {paths.back(), std::string_view(pictures[i].constData(),
                                            static_cast<std::size_t>(pictures[i].size()))});
    }
    return ReplaceFiles(contents);
}

} // namespace

// The suffix is compared in lower case, so "A.PNG" is Png. Any other suffix, or none, gives no
// format.
std::optional<PictureFormat> pictureFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) {
        return PictureFormat::Pdf;
    }
    if (suffix == QLatin1String("svg")) {
        return PictureFormat::Svg;
    }
    if (suffix == QLatin1String("png")) {
        return PictureFormat::Png;
    }
    return std::nullopt;
}

// A PDF is always one file, and so is a single page of another format. Otherwise each page gets
// stem-NNN.suffix: "out.svg" with 3 pages gives out-001.svg to out-003.svg, and page numbers past
// 999 simply grow longer.
QStringList pictureFiles(const QString& path, PictureFormat format, int pages) {
    if (format == PictureFormat::Pdf || pages <= 1) {
        return {path};
    }
    const QString suffix = QFileInfo(path).suffix();
    // The stem is the path without its suffix and the dot before it.
    const QString stem = path.left(path.size() - suffix.size() - 1);
    QStringList files;
    for (int page = 1; page <= pages; ++page) {
        files.append(
            QStringLiteral("%1-%2.%3").arg(stem).arg(page, 3, 10, QLatin1Char('0')).arg(suffix));
    }
    return files;
}

// The layout size is scaled by dpi / 100 and rounded. For example, a width of 850 units at 300 dpi
// gives 2550 pixels.
QSize picturePageSize(int dpi) {
    const double inches = dpi / UnitsPerInch;
    return {static_cast<int>(std::lround(PrintLayout::PageWidth * inches)),
            static_cast<int>(std::lround(PrintLayout::PageHeight * inches))};
}

std::optional<FileProblem> exportPictures(const LadderProgram& program,
                                          const PictureExport& request) {
    const std::optional<PictureFormat> format = pictureFormatOf(request.path);
    if (!format) {
        return FileProblem{FileProblem::Action::Write, toPath(request.path),
                           "the name must end in .pdf, .svg or .png"};
    }
    // The page count comes from the requested rows. The heading is copied so it can carry that
    // count.
    const int pages = request.rows.pageCount(program);
    PrintHeading heading = request.heading;
    heading.pageCount = pages;

    // The whole PDF is built in memory. painter.end finishes the document, and the inner scope
    // destroys the writer before its bytes are read.
    if (*format == PictureFormat::Pdf) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setCreator(QStringLiteral("Velmora"));
            writer.setTitle(heading.fileName);
            // The page size is the layout's size in inches, and zero margins let the layout fill
            // the page.
            writer.setPageSize(QPageSize(QSizeF(PrintLayout::PageWidth / UnitsPerInch,
                                                PrintLayout::PageHeight / UnitsPerInch),
                                         QPageSize::Inch));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter;
            if (!painter.begin(&writer)) {
                return drawingFailed(request.path);
            }
            // printScale gives the factors from layout units to this writer's device.
            const QSizeF scale = printScale(writer);
            for (int page = 1; page <= pages; ++page) {
                // newPage comes before each page but the first; calling it before page 1 would
                // leave a blank first page.
                if (page > 1) {
                    writer.newPage();
                }
                printLadderPage(painter, program, page, heading, scale.width(), scale.height(),
                                request.rows);
            }
            painter.end();
        }
        const QByteArray& bytes = buffer.data();
        // A PDF replaces a single file with all of its pages.
        return ReplaceFile(
            toPath(request.path),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    // SVG and PNG share one page size and one scale, the same on both axes and derived from
    // request.dpi.
    const int dpi = request.dpi;
    const QSize size = picturePageSize(dpi);
    const double scale = dpi / UnitsPerInch;
    if (*format == PictureFormat::Svg) {
        // The view box equals the pixel size, so one SVG unit is one pixel. The white fill gives
        // the page a background. The page counts as drawn only if painter.end succeeds.
        return writePages(request, *format, pages, [&](int page, QByteArray& bytes) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setResolution(dpi);
            svg.setTitle(heading.fileName);
            QPainter painter;
            if (!painter.begin(&svg)) {
                return false;
            }
            painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
            printLadderPage(painter, program, page, heading, scale, scale, request.rows);
            return painter.end();
        });
    }
    return writePages(request, *format, pages, [&](int page, QByteArray& bytes) {
        // A null image, for instance when a large dpi makes the image too big to allocate, is
        // reported as a drawing failure.
        QImage image(size, QImage::Format_RGB32);
        if (image.isNull()) {
            return false;
        }
        // PNG resolution is stored per metre: 300 dpi / 0.0254 rounds to 11811.
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        {
            // The painter's scope ends before saving, so all painting has reached the image.
            QPainter painter(&image);
            printLadderPage(painter, program, page, heading, scale, scale, request.rows);
        }
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded into memory. A failed save becomes the drawing failure named in
        // writePages.
        return image.save(&buffer, "PNG");
    });
}

} // namespace velmora
