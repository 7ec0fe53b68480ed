// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/InstanceChannel.h"
#include "gui/GuiTest.h"
#include "platform/Profile.h"
#include "shell/Application.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcessEnvironment>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace velmora::testing {
namespace {

// The most a socket's path may take, its terminating zero left out.
constexpr int MaxSocketPathBytes = 107;

// The directory type bit with owner read, write and enter only. modeOf drops the setuid, setgid
// and sticky bits, so a folder matches on these alone.
constexpr mode_t PrivateFolderMode = S_IFDIR | 0700;

// The type and permissions of a file, a link itself rather than what it points to; 0 when missing.
mode_t modeOf(const QString& path) {
    // lstat does not follow a link, so a link reports its own type and never equals
    // PrivateFolderMode. A failed call gives 0, which matches no expected mode.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & ~07000 : 0;
}

QString channelPath(const char* platform, const QProcessEnvironment& environment) {
    // The temporary folder and uid are fixed at "/tmp" and 1000, so only the platform and
    // environment vary between cases.
    return instanceChannel(displayIdentity(QString::fromUtf8(platform), environment), environment,
                           QStringLiteral("/tmp"), 1000)
        .path;
}

TEST(InstanceChannel, SpellingsOfOneDisplayShareAChannelAndOtherDisplaysDoNot) {
    struct Case {
        const char* platform;
        const char* display; // DISPLAY; null when unset
        const char* wayland; // WAYLAND_DISPLAY; null when unset
        const char* sameAs;  // the display the case names, in the words of this table
    };
    const Case cases[] = {
        {"xcb", ":57", nullptr, "X :57"},
        {"xcb", ":57.0", nullptr, "X :57"},
        {"xcb", ":57.1", nullptr, "X :57"},
        {"xcb", "unix:57", nullptr, "X :57"},
        {"xcb", "unix/:57.0", nullptr, "X :57"},
        {"xcb", " :57 ", nullptr, "X :57"},
        // Under a compositor's X server the X display is the one the windows go to.
        {"xcb", ":57", "wayland-0", "X :57"},
        {"xcb", ":58", nullptr, "X :58"},
        {"xcb", "unix:58.0", nullptr, "X :58"},
        {"xcb", ":5", nullptr, "X :5"},
        {"xcb", "Build-Host:57", nullptr, "build-host :57"},
        {"xcb", "build-host:57.0", nullptr, "build-host :57"},
        {"xcb", "tcp/build-host:57", nullptr, "build-host :57"},
        {"xcb", "build-host:58", nullptr, "build-host :58"},
        // Over TCP, which may be an ssh forward rather than the local server.
        {"xcb", "localhost:57", nullptr, "localhost :57"},
        {"xcb", "nonsense", nullptr, "nonsense"},
        {"wayland", nullptr, "wayland-0", "wayland-0"},
        {"wayland", nullptr, nullptr, "wayland-0"},
        {"wayland-egl", ":57", "wayland-0", "wayland-0"},
        {"wayland", nullptr, "/run/user/1000/wayland-0", "wayland-0"},
        {"wayland", nullptr, "wayland-1", "wayland-1"},
        {"wayland", nullptr, "/srv/compositor/wayland-0", "/srv/compositor/wayland-0"},
        {"offscreen", ":57", nullptr, "offscreen"},
        {"offscreen", ":58", "wayland-1", "offscreen"},
        {"minimal", ":57", nullptr, "minimal"},
    };
    // Each environment starts empty, not from the system, and always carries XDG_RUNTIME_DIR.
    // Because of that, every path must land under it.
    std::vector<QString> paths;
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/1000"));
        if (c.display) {
            environment.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(c.display));
        }
        if (c.wayland) {
            environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QString::fromUtf8(c.wayland));
        }
        paths.push_back(channelPath(c.platform, environment));
        EXPECT_TRUE(paths.back().startsWith(QStringLiteral("/run/user/1000/velmora-")))
            << paths.back().toStdString();
    }
    // All 300 pairs of the 25 cases are compared. For example, ":57.0" and "unix:57" are both "X
    // :57" and must share a path, while "localhost:57" must not share ":57"'s path.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (std::size_t j = i + 1; j < std::size(cases); ++j) {
            const auto describe = [](const Case& c) {
                return std::string(c.platform) + " DISPLAY=" + (c.display ? c.display : "-") +
                       " WAYLAND_DISPLAY=" + (c.wayland ? c.wayland : "-");
            };
            // The equality runs both ways: the same label demands the same path, and different
            // labels demand different paths.
            EXPECT_EQ(paths[i] == paths[j], std::string(cases[i].sameAs) == cases[j].sameAs)
                << describe(cases[i]) << " and " << describe(cases[j]);
        }
    }
}

TEST(InstanceChannel, TheSocketGoesInTheRuntimeFolderElseInAFolderOfTheUserUnderTheTemporaryOne) {
    QProcessEnvironment plain;
    plain.insert(QStringLiteral("XDG_RUNTIME_DIR"), QStringLiteral("/run/user/1000"));
    const QString fileName = QFileInfo(channelPath("offscreen", plain)).fileName();
    ASSERT_TRUE(fileName.startsWith(QStringLiteral("velmora-")));
    // Absolute folders whose socket path is as long as an address allows, and one byte longer.
    const qsizetype longest = MaxSocketPathBytes - 1 - fileName.size();
    const QString longestFolder = u'/' + QString(longest - 1, u'r');
    const QString tooLongFolder = u'/' + QString(longest, u'r');
    // As many characters as the longest, one of them two bytes long.
    const QString tooManyBytes = u'/' + QString(longest - 2, u'r') + QChar(0xe9);

    // folder is the expected folder, makeFolder says whether the caller must create it, and fits
    // says whether any path at all is given.
    struct Case {
        const char* name;
        std::optional<QString> runtime; // XDG_RUNTIME_DIR; unset when nothing
        QString temp;
        uint uid;
        QString folder;
        bool makeFolder;
        bool fits;
    };
    // A trailing slash is dropped. An empty, relative or overlong runtime folder falls back to
    // velmora-run-<uid> under the temporary folder. When that is too long as well, the folder is
    // still named but the path is empty.
    const Case cases[] = {
        {"runtime folder", "/run/user/1000", "/tmp", 1000, "/run/user/1000", false, true},
        {"runtime folder with a slash", "/run/user/1000/", "/tmp", 1000, "/run/user/1000", false,
         true},
        {"no runtime folder", std::nullopt, "/tmp", 1000, "/tmp/velmora-run-1000", true, true},
        {"another user", std::nullopt, "/tmp/", 1001, "/tmp/velmora-run-1001", true, true},
        {"empty runtime folder", "", "/var/tmp", 1000, "/var/tmp/velmora-run-1000", true, true},
        {"relative runtime folder", "run/user/1000", "/tmp", 1000, "/tmp/velmora-run-1000", true,
         true},
        {"longest runtime folder", longestFolder, "/tmp", 1000, longestFolder, false, true},
        {"runtime folder too long", tooLongFolder, "/tmp", 1000, "/tmp/velmora-run-1000", true,
         true},
        {"runtime folder of too many bytes", tooManyBytes, "/tmp", 1000, "/tmp/velmora-run-1000",
         true, true},
        {"both too long", tooLongFolder, tooLongFolder, 1000, tooLongFolder + "/velmora-run-1000",
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcessEnvironment environment;
        if (c.runtime) {
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), *c.runtime);
        }
        const InstanceChannel channel =
            instanceChannel(QStringLiteral("offscreen"), environment, c.temp, c.uid);
        EXPECT_EQ(channel.folder, c.folder);
        EXPECT_EQ(channel.makeFolder, c.makeFolder);
        if (c.fits) {
            // The byte count is taken after encodeName, because the socket limit is in bytes, not
            // characters.
            EXPECT_EQ(channel.path, c.folder + u'/' + fileName);
            EXPECT_LE(QFile::encodeName(channel.path).size(), MaxSocketPathBytes);
        } else {
            EXPECT_TRUE(channel.path.isEmpty()) << channel.path.toStdString();
        }
    }
}

TEST(InstanceChannel, OnlyAFolderNoOneElseCanEnterIsUsed) {
    TempFolder temp;
    const uint me = getuid();
    // mkdir's mode is masked by the umask, so chmod sets the exact mode asked for. An ASSERT in
    // the lambda returns only from the lambda.
    const auto makeFolder = [](const QString& path, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::mkdir(name.constData(), mode), 0);
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
    };
    const auto nothing = [](const QString&) {};
    struct Case {
        const char* folder; // in the test's folder
        std::function<void(const QString&)> setUp;
        uint uid;
        bool makeIt;
        bool usable;
    };
    // Passing me + 1 makes a folder the test owns look like another user's. A link is refused even
    // when its target is private.
    const Case cases[] = {
        {"missing", nothing, me, true, true},
        {"missing-not-ours-to-make", nothing, me, false, false},
        {"missing-parent/inner", nothing, me, true, false},
        {"private", [&](const QString& path) { makeFolder(path, 0700); }, me, false, true},
        {"private-made-before", [&](const QString& path) { makeFolder(path, 0700); }, me, true,
         true},
        {"open-to-the-group", [&](const QString& path) { makeFolder(path, 0750); }, me, true,
         false},
        {"entered-by-others", [&](const QString& path) { makeFolder(path, 0701); }, me, true,
         false},
        {"another-users", [&](const QString& path) { makeFolder(path, 0700); }, me + 1, true,
         false},
        {"link-to-a-private-folder",
         [&](const QString& path) {
             makeFolder(path + "-target", 0700);
             ASSERT_EQ(::symlink(QFile::encodeName(path + "-target").constData(),
                                 QFile::encodeName(path).constData()),
                       0);
         },
         me, true, false},
        {"a-file", [](const QString& path) { PutFile(path.toStdString(), "x"); }, me, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Each case has its own name in the test's folder, so one case's setup cannot affect
        // another.
        const QString folder = QString::fromStdString(temp.File(c.folder));
        c.setUp(folder);
        QString problem;
        EXPECT_EQ(preparePrivateFolder(folder, c.uid, c.makeIt, &problem), c.usable)
            << problem.toStdString();
        // The problem text is set exactly when the folder is refused.
        EXPECT_EQ(problem.isEmpty(), c.usable);
        if (c.usable) {
            // A usable folder ends as a directory with owner-only access, whether it was made here
            // or found.
            EXPECT_EQ(modeOf(folder), PrivateFolderMode);
        }
    }
}

// Sets an environment variable, or unsets it for nothing, until the end of the scope.
class ScopedVariable {
public:
    // The old value and whether it was set are both kept. Restoring can then tell a variable that
    // was unset from one set to an empty value.
    ScopedVariable(const char* name, const std::optional<QString>& value)
        : mName(name), mWasSet(qEnvironmentVariableIsSet(name)), mOld(qgetenv(name)) {
        if (value) {
            qputenv(name, QFile::encodeName(*value));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (mWasSet) {
            qputenv(mName, mOld);
        } else {
            qunsetenv(mName);
        }
    }
    // Copying is deleted, so only one destructor restores the variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    bool mWasSet;
    QByteArray mOld;
};

// The fixture exists only to get GuiTest's QApplication, whose platform name the default channel
// depends on.
class DefaultChannelTest : public GuiTest {};

// The application's own channel, in the folders the environment gives it; a folder that others
// could enter leaves the editor without one, and a file opened from the desktop starts it.
TEST_F(DefaultChannelTest, LiesInAFolderOnlyTheUserCanEnterOrNowhere) {
    TempFolder runtime;
    TempFolder temp;
    const QString runtimePath = QString::fromStdString(runtime.Path());
    const QString tempPath = QString::fromStdString(temp.Path());
    // TMPDIR is pointed at temp below, so the fallback folder lies here.
    const QString ownFolder = tempPath + QStringLiteral("/velmora-run-%1").arg(getuid());
    struct Case {
        const char* name;
        std::optional<QString> runtime;
        mode_t runtimeMode;
        std::optional<mode_t> ownFolderMode; // the folder under the temporary one, made before
        QString folder;                      // empty when the channel is refused
    };
    const Case cases[] = {
        {"runtime folder", runtimePath, 0700, std::nullopt, runtimePath},
        {"no runtime folder", std::nullopt, 0700, std::nullopt, ownFolder},
        {"no runtime folder, own folder made before", std::nullopt, 0700, 0700, ownFolder},
        {"runtime folder open to others", runtimePath, 0755, std::nullopt, QString()},
        {"own folder open to others", std::nullopt, 0700, 0777, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fallback folder is removed before each case, so a folder made by an earlier case
        // does not carry over.
        QDir(ownFolder).removeRecursively();
        // A runtime folder of 0755 lets others enter it, which must leave the editor without a
        // channel.
        ASSERT_EQ(::chmod(runtime.Path().c_str(), c.runtimeMode), 0);
        if (c.ownFolderMode) {
            ASSERT_TRUE(QDir().mkdir(ownFolder));
            ASSERT_EQ(::chmod(QFile::encodeName(ownFolder).constData(), *c.ownFolderMode), 0);
        }
        ScopedVariable runtimeVariable("XDG_RUNTIME_DIR", c.runtime);
        // Both variables are restored at the end of each iteration, after the Application made in
        // it is destroyed.
        ScopedVariable tempVariable("TMPDIR", tempPath);

        const QString name = Application::defaultChannelName();
        if (c.folder.isEmpty()) {
            EXPECT_TRUE(name.isEmpty()) << name.toStdString();
        } else {
            const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            // The expected path is computed from the same system environment and from tempPath,
            // which TMPDIR now names.
            EXPECT_EQ(name,
                      instanceChannel(displayIdentity(QGuiApplication::platformName(), environment),
                                      environment, tempPath, getuid())
                          .path);
            EXPECT_EQ(QFileInfo(name).path(), c.folder);
            // The folder must have been left owner-only by defaultChannelName, including one it
            // had to create.
            EXPECT_EQ(modeOf(c.folder), PrivateFolderMode);
        }

        FakeUi ui;
        MemoryProfile profile;
        Application velmora(ui, profile);
        // Even with no channel, initInstance succeeds. Of its two arguments, only the file path
        // ends up in the recent files.
        EXPECT_TRUE(velmora.initInstance({QStringLiteral("/dde"), QStringLiteral("/tmp/x.plf")}));
        EXPECT_EQ(velmora.recentFiles().Entries(), (std::vector<std::string>{"/tmp/x.plf"}));
        if (!name.isEmpty()) {
            QLocalSocket socket;
            // Connecting proves that the editor listens on the name it reported, waiting at most
            // two seconds.
            socket.connectToServer(name);
            EXPECT_TRUE(socket.waitForConnected(2000)) << "the editor listens on its channel";
        }
    }
}

} // namespace
} // namespace velmora::testing
