// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QProcessEnvironment;

namespace velmora {

// Where a running editor listens for the files /dde hands over: one socket per user and display,
// so that a file opened from the desktop on one display never lands in an editor on another.

// Names the display this process draws on, from the platform plugin's name and the environment:
// the X server for xcb, the compositor's socket for wayland, the platform itself otherwise.
// Different spellings of one display give the same identity.
QString displayIdentity(const QString& platformName, const QProcessEnvironment& environment);

struct InstanceChannel {
    // $XDG_RUNTIME_DIR, or the user's own folder under the temporary folder.
    QString folder;
    // The folder is ours to make when it is missing; the runtime folder belongs to the session.
    bool makeFolder = false;
    // The socket's full path; empty when no path fits a local socket's address.
    QString path;
};

// The channel of user uid on the display named by displayIdentity; tempPath is the temporary
// folder, used when the environment names no runtime folder (or one too long for a socket).
InstanceChannel instanceChannel(const QString& displayIdentity,
                                const QProcessEnvironment& environment, const QString& tempPath,
                                uint uid);

// Whether folder (made with mode 0700 first when missing and makeFolder) is one that only user
// uid can enter: a real folder, not a symbolic link, owned by uid and closed to group and others.
// When it is not, problem says why.
bool preparePrivateFolder(const QString& folder, uint uid, bool makeFolder, QString* problem);

} // namespace velmora
