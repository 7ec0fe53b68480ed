// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/FileProblem.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace velmora {

inline constexpr std::size_t NoSizeLimit = SIZE_MAX;

// Reads a regular file, at most maxBytes of it; what follows is not read. Anything else (a
// folder, a FIFO, a device) is refused without blocking and without reading from it.
std::optional<FileProblem> ReadRegularFile(const std::string& path, std::string& bytes,
                                           std::size_t maxBytes = NoSizeLimit);

// Reads a whole regular file. Returns false, leaving bytes as they were, when the path is not a
// regular file or cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes);

// New contents for a file, written beside it and put in its place only by Commit, so a failed
// or interrupted write never destroys the old file.
//
// The destination rule every writer shares: a symbolic link is followed and its target is
// replaced (the link stays); an existing destination that is not a regular file is refused. A
// replaced file keeps its permission bits, without set-user-ID and set-group-ID, and where
// allowed its owner and group; a new file gets the permissions the process's umask allows.
//
// The temporary file has no name while it is written (where the file system allows it), so a
// killed process leaves nothing behind; otherwise it has a short hidden name, which SIGINT and
// SIGTERM remove. Its name never makes a path longer than the destination's.
class FileReplacement {
public:
    // How the temporary file is made; Named is what a file system without unnamed temporary
    // files gets, and is here to be tested.
    enum class Temporary { Unnamed, Named };

    FileReplacement() = default;
    // Discards the new contents unless they were committed.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Writes bytes to the temporary file beside path's target and flushes them to disk.
    std::optional<FileProblem> Prepare(const std::string& path, std::string_view bytes,
                                       Temporary temporary = Temporary::Unnamed);
    // Puts the prepared file in the target's place and makes that durable.
    std::optional<FileProblem> Commit();
    // Drops the prepared file; the target stays as it was.
    void Discard();

private:
    std::optional<FileProblem> Failure(int error);
    std::optional<FileProblem> Failure(std::string reason);

    std::string givenPath;
    std::string targetName; // the target's name within its folder
    int folder = -1;
    int file = -1;
    bool unnamed = false;
    std::string temporaryName; // while the temporary file has a name
    int signalSlot = -1;
};

// Replaces one file (see FileReplacement).
std::optional<FileProblem> ReplaceFile(const std::string& path, std::string_view bytes);

// Replaces several files: every one is written completely before any is put in place, so a
// failure while writing leaves all the old files.
struct FileContents {
    std::string path;
    std::string_view bytes;
};
std::optional<FileProblem> ReplaceFiles(std::span<const FileContents> files);

// Writes bytes to path through FileReplacement. Returns false and fills error ("PATH: reason")
// when given on failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Where a name leads after its symbolic links are followed: an existing file by its device and
// inode, a file not there yet by the normalised absolute path of its folder plus its name.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string path;

    bool operator==(const FileIdentity& other) const;
};
FileIdentity IdentifyFile(const std::string& path);

// Whether two names lead to the same file, whether it exists yet or not.
bool SameFile(const std::string& a, const std::string& b);

} // namespace velmora
