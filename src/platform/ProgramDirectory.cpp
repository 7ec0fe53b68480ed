// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ProgramDirectory.h"

#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace velmora {

std::string ProgramDirectory() {
    // readlink does not say whether it truncated, so grow the buffer until the link fits.
    std::vector<char> buffer(256);
    for (;;) {
        // readlink writes no terminating NUL, so the path is built from its returned length n.
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        // A result filling the whole buffer may be truncated, so only a shorter one is accepted;
        // e.g. a 40-byte path fits the first 256-byte buffer.
        if (static_cast<std::size_t>(n) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(n));
            const std::size_t slash = path.rfind('/');
            if (slash == std::string::npos) {
                return {};
            }
            // A program directly in the root, "/velmora", gives "/" rather than an empty string,
            // which would mean failure.
            return slash == 0 ? std::string("/") : path.substr(0, slash);
        }
        // The buffer stops growing at 65536 bytes (256 doubled eight times) and gives up with an
        // empty result.
        if (buffer.size() >= 65536) {
            return {};
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string FindProgramFile(const std::string& programDirectory, std::string_view name) {
    if (programDirectory.empty()) {
        return {};
    }
    // E.g. "/opt/v/bin" tries "/opt/v/bin/NAME", then "/opt/v/bin/../share/velmora/NAME".
    const std::string folder =
        programDirectory.back() == '/' ? programDirectory : programDirectory + "/";
    std::string installed = folder;
    installed.append(InstalledDataFolder).append("/").append(name);
    for (const std::string& path : {folder + std::string(name), installed}) {
        struct stat info {};
        // stat follows links, so a link to a regular file counts; a directory of that name does
        // not.
        if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            return path;
        }
    }
    return {};
}

} // namespace velmora
