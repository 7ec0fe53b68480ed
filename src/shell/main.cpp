// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Application.h"
#include "shell/CommandLine.h"
#include "shell/DialogUi.h"
#include "shell/ExportCommand.h"
#include "shell/LadderDocument.h"
#include "shell/SettingsProfile.h"
#include "shell/ToolIcons.h"
#include "shell/Translation.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The locale the user reads messages in: the first of the interface languages the environment
// names (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), which may differ from the one numbers follow.
QLocale messagesLocale() {
    const QStringList languages = QLocale::system().uiLanguages();
    return languages.isEmpty() ? QLocale::system() : QLocale(languages.first());
}

} // namespace

int main(int argc, char** argv) {
    // Help, version and mistakes are answered before the toolkit looks for a display.
    const velmora::ShellCommand command =
        velmora::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const std::optional<int> status =
            velmora::answerWithoutDisplay(command, std::cout, std::cerr)) {
        return *status;
    }
    // An export draws pictures of pages and shows nothing: it needs no display unless a
    // platform was chosen.
    if (command.action == velmora::ShellCommand::Action::Export) {
        if (command.platform.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Its only words are its own: the toolkit's notes about the session (a missing runtime
        // folder, say) would read as part of its answer.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg) {
                std::cerr << text.toLocal8Bit().constData() << '\n';
            }
        });
        QGuiApplication app(argc, argv);
        // The page headers are in the editor's language.
        const velmora::SettingsProfile profile;
        velmora::applyLanguage(velmora::startLanguage(profile, messagesLocale()));
        return velmora::runExport(command.exportRequest, std::cerr);
    }
    // On X the toolkit takes -display out of the arguments before the editor sees them; the
    // single instance goes by the display named there, as by one named in the environment.
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-display") == 0 || qstrcmp(argv[i], "--display") == 0) {
            qputenv("DISPLAY", argv[i + 1]);
        }
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("velmora"));
    QApplication::setWindowIcon(velmora::appIcon());

    velmora::DialogUi ui;
    velmora::SettingsProfile profile;
    // The language chosen before, or the locale's; the toolkit's own dialogs follow it.
    velmora::applyLanguage(velmora::startLanguage(profile, messagesLocale()));

    velmora::Application velmoraApp(ui, profile);
    velmoraApp.setDocumentFactory(velmora::ladderDocumentFactory(velmoraApp, ui));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!velmoraApp.initInstance(arguments)) {
        velmoraApp.exitInstance();
        return 0;
    }
    const int result = QApplication::exec();
    velmoraApp.exitInstance();
    return result;
}
