// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/Application.h"

#include "platform/FileDialogs.h"
#include "platform/Profile.h"
#include "platform/Ui.h"
#include "shell/CommandLine.h"
#include "shell/CommandTable.h"
#include "shell/DecompiledLadder.h"
#include "shell/InstanceChannel.h"
#include "shell/LadderDocument.h"
#include "shell/MainWindow.h"
#include "shell/Translation.h"
#include "shell/dialogs/AboutDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QProcessEnvironment>
#include <QScreen>

#include <string>

#include <unistd.h>

namespace velmora {

namespace {
// A hand-over carries a few paths; anything longer is not from us.
constexpr qint64 MaxHandOverBytes = 64 * 1024;
// Bounds each wait in handOver and the stale-socket probe in listen, so an unresponsive running
// instance delays this one by at most this much per wait.
constexpr int HandOverTimeoutMs = 2000;
// Where the profile keeps the ladder windows' zoom, in percent, and whether they show symbol
// names (1) or not (0).
constexpr const char* SettingsSection = "Settings";
constexpr const char* ZoomKey = "Zoom";
// Stored as "1" or "0"; a missing key or any other value starts the windows without symbol names.
constexpr const char* SymbolNamesKey = "SymbolNames";

// Cleared by the destructor only while it still points at that instance, so destroying an older
// Application leaves a newer one's pointer.
Application* current = nullptr;
} // namespace

Application::Application(Ui& ui, Profile& profile) : mUi(ui), mProfile(profile) {
    current = this;
    connectCommands();
}

Application::~Application() {
    if (current == this) {
        current = nullptr;
    }
}

Application* Application::instance() { return current; }

// An empty result turns off both hand-over and listening, so every start opens its own editor.
QString Application::defaultChannelName() {
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const InstanceChannel channel =
        instanceChannel(displayIdentity(QGuiApplication::platformName(), environment), environment,
                        QDir::tempPath(), getuid());
    QString problem;
    if (channel.path.isEmpty()) {
        problem = QStringLiteral("%1 is too long a folder for a local socket").arg(channel.folder);
    } else if (preparePrivateFolder(channel.folder, getuid(), channel.makeFolder, &problem)) {
        return channel.path;
    }
    qWarning("velmora: %s; each file opened from the desktop starts an editor of its own",
             qPrintable(problem));
    return {};
}

// Created on first use and kept for the Application's life, so page setup chosen once applies to
// later prints.
QPrinter& Application::printer() {
    if (!mPrinter) {
        mPrinter = std::make_unique<QPrinter>();
    }
    return *mPrinter;
}

bool Application::initInstance(const QStringList& arguments) {
    // Loaded first because opening any file below adds to this list.
    mRecentFiles.Load(mProfile);

    std::vector<std::string> args;
    for (const QString& argument : arguments) {
        args.push_back(argument.toStdString());
    }
    const ShellCommand command = parseCommandLine(args);
    const QString fileName = QString::fromStdString(command.fileName);
    // A channel name already set is kept; handOver and listen dereference mChannelName, so it must
    // be set before either runs.
    if (!mChannelName) {
        mChannelName = defaultChannelName();
    }

    // A file the desktop opens, and the files named on the command line, go to the instance
    // already running, if there is one.
    QStringList toOpen;
    // The desktop's file comes only with DdeOpen; files from fileNames are collected whatever the
    // action.
    if (command.action == ShellCommand::Action::DdeOpen && !fileName.isEmpty()) {
        toOpen.append(fileName);
    }
    for (const std::string& name : command.fileNames) {
        toOpen.append(QString::fromStdString(name));
    }
    // When a running instance accepted the files this process ends without a window; if hand-over
    // fails they are opened here instead.
    if (!toOpen.isEmpty() && handOver(toOpen)) {
        return false;
    }

    mMainWindow = std::make_unique<MainWindow>(mUi);
    mMainWindow->setAppCommands(&mCommands);
    bool zoomRead = false;
    const int zoom =
        QString::fromStdString(mProfile.GetString(SettingsSection, ZoomKey)).toInt(&zoomRead);
    // A missing or non-numeric Zoom value leaves the window's own zoom.
    if (zoomRead) {
        mMainWindow->setViewZoom(zoom);
    }
    // Each change is written at once rather than at exit.
    connect(mMainWindow.get(), &MainWindow::viewZoomChanged, this, [this](int percent) {
        mProfile.SetString(SettingsSection, ZoomKey, std::to_string(percent));
    });
    mMainWindow->setSymbolNames(mProfile.GetString(SettingsSection, SymbolNamesKey) == "1");
    connect(mMainWindow.get(), &MainWindow::languageChosen, this, [this](Language language) {
        // The profile keeps a language only when it differs from the current one and could be
        // applied.
        if (language != currentLanguage() && applyLanguage(language)) {
            keepLanguage(mProfile, language);
        }
    });
    connect(mMainWindow.get(), &MainWindow::symbolNamesChanged, this, [this](bool on) {
        mProfile.SetString(SettingsSection, SymbolNamesKey, on ? "1" : "0");
    });
    // Fills the window's recent-file menu from the list loaded above.
    recentFilesChanged();
    connect(mMainWindow.get(), &MainWindow::documentRenamed, this, [this](const QString& path) {
        // Paths are stored in the file system's encoding (encodeName) and turned back with
        // decodeName when reopened.
        mRecentFiles.Add(QFile::encodeName(path).toStdString());
        recentFilesChanged();
    });
    connect(mMainWindow.get(), &MainWindow::filesDropped, this, [this](const QStringList& paths) {
        for (const QString& path : paths) {
            openDocumentFile(path);
        }
    });
    // Listening starts only once the window exists, since handed-over paths open into it.
    listen();

    switch (command.action) {
    case ShellCommand::Action::Nothing:
        break;
    case ShellCommand::Action::Open:
    case ShellCommand::Action::DdeOpen:
        for (const QString& path : toOpen) {
            openDocumentFile(path);
        }
        break;
    case ShellCommand::Action::Print:
    case ShellCommand::Action::PrintTo:
        // Print the file, then end without showing the main window.
        if (openDocumentFile(fileName)) {
            // The printer name is held only while FilePrintDirect runs and is empty otherwise.
            mPrintTarget = QString::fromStdString(command.printerName);
            mMainWindow->runCommand(Cmd::FilePrintDirect);
            mPrintTarget.clear();
        }
        // Ends the program whether or not the file could be opened.
        return false;
    case ShellCommand::Action::Unregister:
        // The desktop registration belongs to the installed package; there is nothing per user
        // to undo, and like the other one-shot actions this ends the program.
        return false;
    case ShellCommand::Action::Help:
    case ShellCommand::Action::Version:
    case ShellCommand::Action::Mistake:
    case ShellCommand::Action::Export:
        // Answered before the editor starts (answerWithoutDisplay, or the export in main); they
        // open no window.
        return false;
    }

    // Filling the screen first keeps the main window full-size where no window manager maximizes
    // it.
    if (const QScreen* screen = mMainWindow->screen()) {
        mMainWindow->setGeometry(screen->availableGeometry());
    }
    mMainWindow->showMaximized();
    return true;
}

// Writes back every slot, removing the emptied ones.
void Application::exitInstance() { mRecentFiles.Save(mProfile); }

bool Application::handOver(const QStringList& paths) const {
    // An empty name means no channel could be prepared, so nothing is handed over.
    if (mChannelName->isEmpty()) {
        return false;
    }
    QLocalSocket socket;
    socket.connectToServer(*mChannelName);
    if (!socket.waitForConnected(HandOverTimeoutMs)) {
        return false;
    }
    for (const QString& path : paths) {
        // Paths are made absolute here because the running instance has its own working directory;
        // one UTF-8 line each, as the reader in listen expects.
        socket.write(QFileInfo(path).absoluteFilePath().toUtf8() + '\n');
    }
    // True only when every byte left within the timeout; otherwise this process opens the files
    // itself.
    const bool sent = socket.waitForBytesWritten(HandOverTimeoutMs);
    socket.disconnectFromServer();
    return sent;
}

void Application::listen() {
    if (mChannelName->isEmpty()) {
        return;
    }
    mServer = new QLocalServer(this);
    // Limits the socket to connections from the same user.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(*mChannelName)) {
        // Take the name over only from an instance that is gone and left its socket behind.
        QLocalSocket probe;
        probe.connectToServer(*mChannelName);
        // A live instance answered, so its name is left alone; this instance then receives no
        // hand-overs.
        if (probe.waitForConnected(HandOverTimeoutMs)) {
            return;
        }
        // Deletes the socket left by an instance that is gone, so the second listen can bind the
        // name.
        QLocalServer::removeServer(*mChannelName);
        if (!mServer->listen(*mChannelName)) {
            qWarning("velmora: cannot listen on %s: %s", qPrintable(*mChannelName),
                     qPrintable(mServer->errorString()));
            return;
        }
    }
    connect(mServer, &QLocalServer::newConnection, this, [this] {
        // Drains every connection queued since the signal.
        while (QLocalSocket* socket = mServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Lines can arrive over several readyRead signals; a last line without '\n' waits in
            // the socket until it is complete.
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                // More than 64 KiB pending drops the connection before any of it is read.
                if (socket->bytesAvailable() > MaxHandOverBytes) {
                    socket->abort();
                    return;
                }
                while (socket->canReadLine()) {
                    // trimmed removes the line break and surrounding blanks; blank lines open
                    // nothing.
                    const QString path = QString::fromUtf8(socket->readLine()).trimmed();
                    if (!path.isEmpty()) {
                        openDocumentFile(path);
                        mMainWindow->raise();
                        mMainWindow->activateWindow();
                    }
                }
            });
        }
    });
}

LadderDocument* Application::openDocumentFile(const QString& path) {
    // The absolute path is what findDocument and the recent list compare, so one file reached by
    // different relative paths is opened once.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    LadderDocument* result = nullptr;
    // Anything openedAs does not class as a ladder is converted into a new untitled ladder each
    // time.
    if (const OpenedAs kind = openedAs(absolute);
        kind != OpenedAs::Ladder && mDocumentFactory && mMainWindow) {
        // Code and instruction lists become a new ladder each time they are opened.
        std::unique_ptr<LadderDocument> document = mDocumentFactory(nullptr);
        // A null factory result or a failed conversion returns before the recent list is touched.
        if (!document ||
            !fillFromDecompiled(*document, absolute, kind,
                                QString::fromStdString(mDocTemplate.NextUntitledTitle()), mUi)) {
            return nullptr;
        }
        result = document.get();
        mMainWindow->addDocument(std::move(document));
    } else if (mDocumentFactory && mMainWindow) {
        // A file already open is activated rather than loaded a second time.
        if (LadderDocument* open = mMainWindow->findDocument(absolute)) {
            mMainWindow->activateDocument(*open);
            result = open;
        } else {
            std::unique_ptr<LadderDocument> document = mDocumentFactory(&absolute);
            if (!document) {
                return nullptr;
            }
            result = document.get();
            mMainWindow->addDocument(std::move(document));
        }
    }
    // Also reached with no factory or window, with result null; onRecentFile tells this from a
    // failed open by checking mDocumentFactory.
    mRecentFiles.Add(QFile::encodeName(absolute).toStdString());
    recentFilesChanged();
    return result;
}

bool Application::newDocument() {
    if (!mDocumentFactory || !mMainWindow) {
        return false;
    }
    std::unique_ptr<LadderDocument> document = mDocumentFactory(nullptr);
    if (!document) {
        return false;
    }
    // A title the factory already set is kept; only an empty one gets the next untitled name.
    if (document->title().isEmpty()) {
        document->setTitle(QString::fromStdString(mDocTemplate.NextUntitledTitle()));
    }
    mMainWindow->addDocument(std::move(document));
    return true;
}

void Application::setDocumentFactory(DocumentFactory factory) {
    mDocumentFactory = std::move(factory);
    // New is enabled only with a factory.
    if (mMainWindow) {
        // The window may not exist yet when the factory is set before initInstance.
        mMainWindow->updateCommandStates();
    }
}

void Application::recentFilesChanged() {
    if (mMainWindow) {
        mMainWindow->setRecentFiles(mRecentFiles.Entries());
    }
}

void Application::connectCommands() {
    mCommands.connect(
        Cmd::FileNew, [this] { newDocument(); }, [this] { return bool(mDocumentFactory); });
    mCommands.connect(Cmd::FileOpen, [this] { onFileOpen(); });
    mCommands.connect(Cmd::FilePrintSetup, [this] { onPrintSetup(); });
    mCommands.connect(Cmd::AppAbout, [this] { onAppAbout(); });
    // RecentFile1 to RecentFile4 are consecutive command ids; each is enabled only while its slot
    // holds an entry.
    for (std::size_t i = 0; i < RecentFileList::Size; ++i) {
        mCommands.connect(
            Cmd::RecentFile1 + static_cast<int>(i), [this, i] { onRecentFile(i); },
            [this, i] { return i < mRecentFiles.Entries().size(); });
    }
}

void Application::onFileOpen() {
    if (const auto path =
            mUi.FileDialog(OpenFileRequest(commandText(AppText::OpenFilter).toStdString()))) {
        // The dialog answers in the file system's encoding, so decodeName turns the path back into
        // a QString.
        openDocumentFile(QFile::decodeName(path->c_str()));
    }
}

void Application::onRecentFile(std::size_t index) {
    if (index >= mRecentFiles.Entries().size()) {
        return;
    }
    const QString path = QFile::decodeName(mRecentFiles.Entries()[index].c_str());
    // A failed open returns before Add, so index still names the same entry; without a factory
    // every open fails, so nothing is removed then.
    if (!openDocumentFile(path) && mDocumentFactory) {
        // A file that can no longer be opened leaves the list.
        mRecentFiles.Remove(index);
        recentFilesChanged();
    }
}

void Application::onAppAbout() {
    AboutDialog about(mMainWindow.get());
    // Modal over the main window; returns when the dialog closes.
    about.exec();
}

void Application::onPrintSetup() {
    QPageSetupDialog dialog(&printer(), mMainWindow.get());
    // tr shows the Chinese title in the chosen language.
    dialog.setWindowTitle(tr("打印设置"));
    dialog.exec();
}

} // namespace velmora
