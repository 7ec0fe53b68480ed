// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>

#include <sys/stat.h>
#include <sys/un.h>

namespace velmora {

namespace {

// The longest path a local socket can be bound to, its terminating zero left out.
constexpr qsizetype MaxSocketPathBytes = sizeof(sockaddr_un::sun_path) - 1;

// An X display name is [protocol/][host]:number[.screen]. One editor serves every screen of its
// server, so the screen is left out. No host, the host "unix" and the local protocols all reach
// the server through its socket on this machine. Any other host stays what it is, localhost
// included: that goes over TCP, where an ssh forward may answer instead of the local server.
// Taking two servers for one would open files on the wrong display, while taking one for two only
// starts a second editor.
QString xServer(const QString& display) {
    const qsizetype colon = display.lastIndexOf(u':');
    if (colon < 0) {
        return display;
    }
    bool isNumber = false;
    const uint number = display.mid(colon + 1).section(u'.', 0, 0).toUInt(&isNumber);
    if (!isNumber) {
        return display;
    }
    QString host = display.left(colon);
    QString protocol;
    if (const qsizetype slash = host.indexOf(u'/'); slash > 0) {
        protocol = host.left(slash).toLower();
        host = host.mid(slash + 1);
    }
    // A path names the server's socket itself and keeps its case; host names do not.
    if (!host.startsWith(u'/')) {
        host = host.toLower();
    }
    const QString server = QStringLiteral(":%1").arg(number);
    if (protocol == u"unix" || protocol == u"local" ||
        (protocol.isEmpty() && (host.isEmpty() || host == u"unix"))) {
        return server;
    }
    if (protocol == u"tcp" || protocol == u"inet" || protocol == u"inet6") {
        protocol.clear();
    }
    return (protocol.isEmpty() ? host : protocol + u'/' + host) + server;
}

// A compositor's socket is named relative to the runtime folder (wayland-0 when unnamed) or by its
// full path; a full path inside the runtime folder is the same socket as its relative name.
QString waylandSocket(const QProcessEnvironment& environment) {
    QString name = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (name.isEmpty()) {
        return QStringLiteral("wayland-0");
    }
    const QString runtime = QDir::cleanPath(environment.value(QStringLiteral("XDG_RUNTIME_DIR")));
    if (QDir::isAbsolutePath(name) && QDir::isAbsolutePath(runtime)) {
        name = QDir::cleanPath(name);
        const QString prefix = runtime.endsWith(u'/') ? runtime : runtime + u'/';
        if (name.startsWith(prefix)) {
            name.remove(0, prefix.size());
        }
    }
    return name;
}

// The path of name in folder when it fits a socket's address; empty otherwise.
QString socketPath(const QString& folder, const QString& name) {
    const QString path = (folder.endsWith(u'/') ? folder : folder + u'/') + name;
    return QFile::encodeName(path).size() <= MaxSocketPathBytes ? path : QString();
}

} // namespace

QString displayIdentity(const QString& platformName, const QProcessEnvironment& environment) {
    if (platformName == u"xcb") {
        const QString display = environment.value(QStringLiteral("DISPLAY")).trimmed();
        if (!display.isEmpty()) {
            return QStringLiteral("x11 ") + xServer(display);
        }
    } else if (platformName.startsWith(u"wayland")) {
        return QStringLiteral("wayland ") + waylandSocket(environment);
    }
    return platformName;
}

InstanceChannel instanceChannel(const QString& displayIdentity,
                                const QProcessEnvironment& environment, const QString& tempPath,
                                uint uid) {
    // The identity may be long or hold any character; a digest of it makes a short file name.
    const QByteArray digest =
        QCryptographicHash::hash(displayIdentity.toUtf8(), QCryptographicHash::Sha256);
    const QString name = QStringLiteral("velmora-") + QString::fromLatin1(digest.left(8).toHex());

    // A relative runtime folder is no runtime folder at all.
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime)) {
        const QString folder = QDir::cleanPath(runtime);
        if (QString path = socketPath(folder, name); !path.isEmpty()) {
            return {folder, false, path};
        }
    }
    // Not velmora-UID, where older editors put their socket.
    const QString folder = QDir::cleanPath(tempPath) + QStringLiteral("/velmora-run-%1").arg(uid);
    return {folder, true, socketPath(folder, name)};
}

bool preparePrivateFolder(const QString& folder, uint uid, bool makeFolder, QString* problem) {
    const QByteArray encoded = QFile::encodeName(folder);
    if (makeFolder && ::mkdir(encoded.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *problem = QStringLiteral("cannot make %1: %2").arg(folder, qt_error_string(errno));
        return false;
    }
    // The folder itself, not what a link put in its place by someone else points to.
    struct stat status {};
    if (::lstat(encoded.constData(), &status) != 0) {
        *problem = QStringLiteral("cannot read %1: %2").arg(folder, qt_error_string(errno));
        return false;
    }
    if (!S_ISDIR(status.st_mode)) {
        *problem = QStringLiteral("%1 is not a folder").arg(folder);
        return false;
    }
    if (status.st_uid != uid) {
        *problem = QStringLiteral("%1 belongs to another user").arg(folder);
        return false;
    }
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        *problem = QStringLiteral("%1 is open to other users (mode %2)")
                       .arg(folder)
                       .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
        return false;
    }
    return true;
}

} // namespace velmora
