// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/DocumentTemplate.h"
#include "platform/RecentFileList.h"
#include "shell/CommandMap.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QPrinter;

namespace velmora {

class MainWindow;
class Profile;
class LadderDocument;
class Ui;

// The application: start-up, the recent-file list, the command line and the commands that need
// no document (new, open, print set-up, about, exit).
class Application : public QObject {
    Q_OBJECT
public:
    // Makes the document for a file, which it loads and names itself (or a new, empty ladder when
    // path is null); nothing when the file could not be read, which the document has reported.
    using DocumentFactory = std::function<std::unique_ptr<LadderDocument>(const QString* path)>;

    Application(Ui& ui, Profile& profile);
    ~Application() override;

    // The application object of this process, for the views' printing; null before it exists.
    static Application* instance();

    // The start-up sequence; false ends the program before its event loop runs (the command
    // line's action was carried out or failed, or the files went to a running instance).
    bool initInstance(const QStringList& arguments);
    // Writes the recent-file list back to the profile.
    void exitInstance();

    // Opens a file as a document, or activates its window when it is open already, and puts it
    // first in the recent-file list. Without a document factory only the list changes.
    LadderDocument* openDocumentFile(const QString& path);
    // A new ladder titled PLCLad1, PLCLad2, …; false without a document factory.
    bool newDocument();
    void setDocumentFactory(DocumentFactory factory);

    MainWindow* mainWindow() const { return mMainWindow.get(); }
    RecentFileList& recentFiles() { return mRecentFiles; }
    CommandMap& commands() { return mCommands; }
    QPrinter& printer();
    // The printer named by /pt while its print command runs; empty otherwise.
    QString printTarget() const { return mPrintTarget; }

    // The local socket that a running instance of this user on this display listens on for the
    // files handed over by /dde, in a folder that only this user can enter; empty, after a
    // warning, when there is no such folder.
    static QString defaultChannelName();
    // A socket to use instead of the default one, set before initInstance; an empty name turns
    // the hand-over off.
    void setChannelName(const QString& name) { mChannelName = name; }

private:
    void connectCommands();
    void recentFilesChanged();
    // Sends the files to the instance already running; false when there is none.
    bool handOver(const QStringList& paths) const;
    void listen();
    void onFileOpen();
    void onAppAbout();
    void onPrintSetup();
    void onRecentFile(std::size_t index);

    Ui& mUi;
    Profile& mProfile;
    RecentFileList mRecentFiles;
    CommandMap mCommands;
    DocumentFactory mDocumentFactory;
    std::unique_ptr<MainWindow> mMainWindow;
    std::unique_ptr<QPrinter> mPrinter;
    QLocalServer* mServer = nullptr;
    // Unset until initInstance chooses the default.
    std::optional<QString> mChannelName;
    QString mPrintTarget;
    DocumentTemplate mDocTemplate;
};

} // namespace velmora
