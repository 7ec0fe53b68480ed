// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AtomicFile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <new>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

namespace {

// Reason given when a path leads to anything other than a regular file, for reads and writes
// alike.
constexpr const char* NotRegular = "not a regular file";

// Temporary files that have a name, so that SIGINT and SIGTERM can remove them before the
// process ends. Slots are claimed and released with atomics only; the handler reads them.
struct PendingName {
    // Set while a FileReplacement owns the slot; compare_exchange makes each claim exclusive.
    std::atomic<bool> claimed{false};
    // Set only once folder and name are filled in, and cleared before the slot is given up, so the
    // handler never reads a half-written or reused slot.
    std::atomic<bool> ready{false};
    int folder = -1;
    std::array<char, 16> name{};
};
// At most 32 named temporary files are covered at once.
std::array<PendingName, 32> pendingNames;

// Does only unlinkat and raise, with names relative to a folder descriptor, so no path has to be
// built inside the handler.
extern "C" void RemovePendingNames(int signal) {
    for (PendingName& pending : pendingNames) {
        if (pending.ready.load()) {
            ::unlinkat(pending.folder, pending.name.data(), 0);
        }
    }
    // The handler was installed with SA_RESETHAND: the signal now ends the process as it would
    // have without the handler.
    ::raise(signal);
}

// Runs once per process, on the first claimed slot. A signal that already has a handler, or uses
// SA_SIGINFO, is left to the program.
void InstallSignalHandlers() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const int signal : {SIGINT, SIGTERM}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 ||
                (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) {
                continue; // the program handles it itself
            }
            struct sigaction action {};
            action.sa_handler = RemovePendingNames;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESETHAND;
            ::sigaction(signal, &action, nullptr);
        }
    });
}

// Claims a slot for a temporary name in folder; -1 when all are taken (the name then only
// misses the clean-up on a signal).
int ClaimSlot(int folder, const std::string& name) {
    InstallSignalHandlers();
    for (std::size_t i = 0; i < pendingNames.size(); ++i) {
        bool expected = false;
        if (pendingNames[i].claimed.compare_exchange_strong(expected, true)) {
            PendingName& pending = pendingNames[i];
            pending.folder = folder;
            pending.name.fill('\0');
            // Names longer than 15 characters are cut; those from TemporaryName have 10, so they
            // fit with the NUL.
            std::copy_n(name.begin(), std::min(name.size(), pending.name.size() - 1),
                        pending.name.begin());
            pending.ready.store(true);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ReleaseSlot(int& slot) {
    if (slot >= 0) {
        // ready is cleared before claimed, and slot becomes -1 so a second release does nothing.
        pendingNames[static_cast<std::size_t>(slot)].ready.store(false);
        pendingNames[static_cast<std::size_t>(slot)].claimed.store(false);
        slot = -1;
    }
}

// A short hidden name: ".vlm" and six letters or digits.
std::string TemporaryName() {
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // getrandom may fail or return short without blocking; the time, process id and a counter then
    // seed a small generator instead.
    std::array<unsigned char, 6> random{};
    if (::getrandom(random.data(), random.size(), GRND_NONBLOCK) !=
        static_cast<ssize_t>(random.size())) {
        // The counter keeps two fallback names taken in the same second apart.
        static std::atomic<unsigned> counter{0};
        unsigned long long seed = static_cast<unsigned long long>(std::time(nullptr)) ^
                                  (static_cast<unsigned long long>(::getpid()) << 16) ^
                                  (counter.fetch_add(1) * 2654435761ULL);
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(seed);
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            byte ^= static_cast<unsigned char>(seed >> 33);
        }
    }
    std::string name = ".vlm";
    for (const unsigned char byte : random) {
        // Each byte picks one of the 62 letters and digits by its remainder.
        name += Letters[byte % (sizeof Letters - 1)];
    }
    return name;
}

// Examples: "a/b" gives "a", "/x" gives "/", and "x" gives ".".
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A path ending in a slash gives an empty name, which Prepare refuses.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows the symbolic links a name leads through, to the file they end at (which need not
// exist). Gives an errno value on failure.
int FollowLinks(std::string path, std::string& target) {
    // Gives up with ELOOP after 40 links, as a chain that loops would never end.
    constexpr int MaxLinks = 40;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        struct stat info {};
        // A missing name ends the walk successfully, so a file that does not exist yet, or a
        // dangling link's target, can be written.
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            target = std::move(path);
            return 0;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = std::move(path);
            return 0;
        }
        // The buffer is one byte longer than the link's reported size, and at least 256 bytes, so
        // a result that fills it shows the link grew while being read.
        std::vector<char> link(static_cast<std::size_t>(std::max<off_t>(info.st_size, 255)) + 1);
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0) {
            return errno;
        }
        if (length == 0 || static_cast<std::size_t>(length) >= link.size()) {
            return ENOENT; // changed while being read, or empty
        }
        const std::string to(link.data(), static_cast<std::size_t>(length));
        // A relative link is read from the link's own folder: "/d/a" pointing to "b" continues at
        // "/d/b".
        path = to.front() == '/' ? to : FolderOf(path) + "/" + to;
    }
    return ELOOP;
}

// Linking an O_TMPFILE file later goes through /proc/self/fd, so without it only named temporaries
// are used; checked once per process.
bool CanLinkUnnamedFiles() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// Repeats after EINTR and after short writes; on failure errno is left for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// bytes is assigned only on success. Reading stops at maxBytes, so a longer file comes back cut to
// that length without a problem being reported.
std::optional<FileProblem> ReadRegularFile(const std::string& path, std::string& bytes,
                                           std::size_t maxBytes) {
    const auto failure = [&path](std::string reason) {
        return FileProblem{FileProblem::Action::Read, path, std::move(reason)};
    };
    // Looked at before it is opened: opening a FIFO would wait for a writer, opening a device
    // may act on it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return failure(std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(NotRegular);
    }
    // O_NONBLOCK keeps the open from waiting if something else was swapped in after the stat; it
    // does not change reads of a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return failure(std::strerror(errno));
    }
    // It may have been replaced between the two looks.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failure(NotRegular);
    }
    std::string data;
    try {
        // The reservation follows the size fstat saw, capped at maxBytes, so a huge reported size
        // cannot reserve more than will be read.
        data.reserve(
            std::min(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)), maxBytes));
        std::array<char, 65536> buffer{};
        while (data.size() < maxBytes) {
            const std::size_t want = std::min(buffer.size(), maxBytes - data.size());
            const ssize_t n = ::read(fd, buffer.data(), want);
            if (n == 0) {
                break;
            }
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                // errno is saved because close may change it.
                const int error = errno;
                ::close(fd);
                return failure(std::strerror(error));
            }
            data.append(buffer.data(), static_cast<std::size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        ::close(fd);
        return failure(std::strerror(ENOMEM));
    }
    ::close(fd);
    bytes = std::move(data);
    return std::nullopt;
}

// Uses the default limit of ReadRegularFile and drops the reason.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    return !ReadRegularFile(path, bytes);
}

// Anything prepared but not committed is removed when the replacement goes away.
FileReplacement::~FileReplacement() { Discard(); }

std::optional<FileProblem> FileReplacement::Failure(int error) {
    return Failure(std::strerror(error));
}

// Each failure discards first, so no temporary file is left behind; the problem names the path as
// given, not the link target.
std::optional<FileProblem> FileReplacement::Failure(std::string reason) {
    Discard();
    return FileProblem{FileProblem::Action::Write, givenPath, std::move(reason)};
}

// The temporary name is removed through folder, so folder is closed last.
void FileReplacement::Discard() {
    if (!temporaryName.empty()) {
        ::unlinkat(folder, temporaryName.c_str(), 0);
        temporaryName.clear();
    }
    ReleaseSlot(signalSlot);
    if (file >= 0) {
        ::close(file);
        file = -1;
    }
    if (folder >= 0) {
        ::close(folder);
        folder = -1;
    }
    unnamed = false;
}

// Links are followed first, so a symbolic link keeps pointing at the file it named and that file
// is what gets replaced. The temporary file is made in the target's folder so that Commit's rename
// stays inside one file system. Data, owner and mode are in place and synced before Commit makes
// the file visible.
std::optional<FileProblem> FileReplacement::Prepare(const std::string& path, std::string_view bytes,
                                                    Temporary temporary) {
    // Prepare may be called again on the same object; whatever an earlier call left is dropped.
    Discard();
    givenPath = path;
    if (path.empty()) {
        return Failure(ENOENT);
    }
    std::string target;
    if (const int error = FollowLinks(path, target)) {
        return Failure(error);
    }
    struct stat old {};
    // When the target does not exist yet, the new file keeps the 0666 mode asked for at creation,
    // less the umask.
    const bool replacing = ::lstat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        return Failure(S_ISDIR(old.st_mode) ? std::strerror(EISDIR) : NotRegular);
    }
    targetName = NameOf(target);
    if (targetName.empty() || targetName == "." || targetName == "..") {
        return Failure(EISDIR);
    }
    const std::string folderPath = FolderOf(target);
    folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 && errno == EACCES) {
        // A folder that may be written but not listed; it cannot be synced then.
        folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    }
    if (folder < 0) {
        return Failure(errno);
    }

    // An unnamed file has no name for a signal to leave behind. If O_TMPFILE is refused, the loop
    // below falls back to a named file.
    if (temporary == Temporary::Unnamed && CanLinkUnnamedFiles()) {
        file = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        unnamed = file >= 0;
    }
    // Up to 100 random names; only EEXIST leads to another try. The slot is claimed before the
    // file is created, so the file is covered from its first moment.
    for (int attempt = 0; file < 0 && attempt < 100; ++attempt) {
        const std::string name = TemporaryName();
        signalSlot = ClaimSlot(folder, name);
        file = ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (file >= 0) {
            temporaryName = name;
            break;
        }
        const int error = errno;
        ReleaseSlot(signalSlot);
        if (error != EEXIST) {
            return Failure(error);
        }
    }
    if (file < 0) {
        return Failure(EEXIST);
    }

    if (!WriteAll(file, bytes)) {
        return Failure(errno);
    }
    if (replacing) {
        // Keep the owner and group where the system lets us; then the permission bits, without
        // set-user-ID and set-group-ID.
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // Owner and group first, then group alone; if both are refused, the failure is
            // ignored.
            if (::fchown(file, old.st_uid, old.st_gid) != 0 &&
                ::fchown(file, static_cast<uid_t>(-1), old.st_gid) != 0) {
                // Not ours to give away: the new file stays the writer's.
            }
        }
        if (::fchmod(file, old.st_mode & 0777) != 0) {
            return Failure(errno);
        }
    }
    // Data reaches the disk before any rename can put it under the target's name.
    if (::fsync(file) != 0) {
        return Failure(errno);
    }
    // An unnamed file stays open, since Commit links it through its descriptor.
    if (!unnamed) {
        const int closed = ::close(file);
        file = -1;
        if (closed != 0) {
            return Failure(errno);
        }
    }
    return std::nullopt;
}

// Needs a successful Prepare, which leaves folder open. An unnamed file is first given a random
// name, then the rename puts it over the target in one step, so readers see either the old file or
// the new one.
std::optional<FileProblem> FileReplacement::Commit() {
    if (folder < 0) {
        return Failure("nothing prepared");
    }
    if (unnamed) {
        const std::string self = "/proc/self/fd/" + std::to_string(file);
        // The loop ends once a name is linked; EEXIST leads to another try until attempt reaches
        // 100.
        for (int attempt = 0; temporaryName.empty(); ++attempt) {
            const std::string name = TemporaryName();
            signalSlot = ClaimSlot(folder, name);
            // AT_SYMLINK_FOLLOW makes linkat follow the /proc/self/fd entry to the open file
            // itself.
            if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporaryName = name;
                break;
            }
            const int error = errno;
            ReleaseSlot(signalSlot);
            if (error != EEXIST || attempt == 100) {
                return Failure(error);
            }
        }
        const int closed = ::close(file);
        file = -1;
        if (closed != 0) {
            return Failure(errno);
        }
    }
    if (::renameat(folder, temporaryName.c_str(), folder, targetName.c_str()) != 0) {
        return Failure(errno);
    }
    // The temporary name no longer exists after the rename, so it is forgotten and Discard does
    // not try to remove it.
    temporaryName.clear();
    ReleaseSlot(signalSlot);
    // The rename is on disk only once the folder is. A folder that cannot be synced at all (an
    // O_PATH descriptor, a file system without it) costs nothing here.
    const bool synced = ::fsync(folder) == 0;
    // Taken right after fsync, before anything else can change errno.
    const int error = errno;
    if (!synced && error != EBADF && error != EINVAL && error != EROFS && error != ENOTSUP) {
        return Failure(error);
    }
    Discard();
    return std::nullopt;
}

std::optional<FileProblem> ReplaceFile(const std::string& path, std::string_view bytes) {
    FileReplacement replacement;
    if (auto problem = replacement.Prepare(path, bytes)) {
        return problem;
    }
    return replacement.Commit();
}

// Every file is prepared before any is committed, so a failure while preparing leaves all targets
// unchanged and the vector's destructors remove the temporaries. A failed commit leaves the files
// committed before it replaced.
std::optional<FileProblem> ReplaceFiles(std::span<const FileContents> files) {
    std::vector<FileReplacement> replacements(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto problem = replacements[i].Prepare(files[i].path, files[i].bytes)) {
            return problem;
        }
    }
    for (FileReplacement& replacement : replacements) {
        if (auto problem = replacement.Commit()) {
            return problem;
        }
    }
    return std::nullopt;
}

// The message is the path, a colon and the reason; error may be null.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error) {
    const auto problem = ReplaceFile(path, bytes);
    if (problem && error) {
        *error = path + ": " + problem->reason;
    }
    return !problem;
}

// Existing files match by device and inode, so two links to one file agree; missing files match
// only by their normalised path.
bool FileIdentity::operator==(const FileIdentity& other) const {
    if (exists != other.exists) {
        return false;
    }
    return exists ? device == other.device && inode == other.inode : path == other.path;
}

// If following links fails, the given path is used. When weakly_canonical fails, the lexically
// normalised absolute path is kept instead.
FileIdentity IdentifyFile(const std::string& path) {
    FileIdentity identity;
    std::string target;
    if (FollowLinks(path, target) != 0) {
        target = path;
    }
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        identity.exists = true;
        identity.device = info.st_dev;
        identity.inode = info.st_ino;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(target, error);
    const std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, error);
    identity.path = error ? absolute.lexically_normal().string() : normal.string();
    return identity;
}

// Equal strings match without touching the file system.
bool SameFile(const std::string& a, const std::string& b) {
    return a == b || IdentifyFile(a) == IdentifyFile(b);
}

} // namespace velmora
