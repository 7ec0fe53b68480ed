// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace velmora::testing {

namespace fs = std::filesystem;

// mkdtemp replaces the XXXXXX in the writable, NUL-terminated copy with a unique name and creates
// the folder. If it fails, the test is marked failed, but construction still finishes and path
// keeps whatever the buffer then holds.
TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder";
    }
    path = name.data();
}

// Errors are collected in an error_code so that destruction never throws, even if the folder is
// already gone.
TempFolder::~TempFolder() {
    std::error_code ignored;
    // Read-only content left by a test must not keep the folder.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

std::optional<std::string> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Reads the whole file as raw bytes. An empty file gives an empty string, which differs from
    // the nothing returned for a file that cannot be opened.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void PutFile(const std::string& path, std::string_view bytes) {
    // Truncation replaces earlier content. A failed open and a failed write both leave the stream
    // in a failed state, which is checked after the write.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
    }
}

} // namespace velmora::testing
