// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace velmora {

// Looks for qtbase_ plus the language, for example qtbase_zh_CN, in the toolkit's translations
// folder. The translator's parent is the application, so it goes with the application. On a failed
// load it is deleted at once and null is returned.
QTranslator* installToolkitTranslation(const QString& language) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString name = QStringLiteral("qtbase_") + language;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(name, folder)) {
        delete translator;
        qWarning("velmora: %s.qm is not in %s; the toolkit's own dialogs stay in English "
                 "(Debian package qt6-translations-l10n)",
                 qPrintable(name), qPrintable(QDir::toNativeSeparators(folder)));
        return nullptr;
    }
    // Installed only after a successful load.
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace velmora
