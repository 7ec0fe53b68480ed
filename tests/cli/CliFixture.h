// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Runs the built velmora-cli in a folder of its own and collects its exit status and output.
#include "document/LadderFile.h"
#include "model/LadderInfo.h"
#include "platform/AtomicFile.h"
#include "platform/OutputPanes.h"
#include "support/LadderPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Declared so that posix_spawn can hand the tool the test process's own environment.
extern char** environ;

namespace velmora::testing {

namespace fs = std::filesystem;

// status holds the tool's exit code, or -1 when it did not exit normally or could not be started;
// out and err hold the captured streams.
struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// A failed read is recorded as a test failure but does not stop the test, which goes on with
// whatever bytes holds.
inline std::string ReadFile(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path.string(), bytes)) << path;
    return bytes;
}

// ASSERT_TRUE in a void helper returns only from this helper; the calling test goes on unless it
// checks for fatal failures.
inline void WriteFile(const fs::path& path, std::string_view bytes) {
    ASSERT_TRUE(WriteFileAtomically(path.string(), bytes)) << path;
}

// Serializes the program with a default LadderInfo and throwaway panes, giving the bytes of a
// whole ladder file.
inline std::string LadderBytes(const LadderProgram& program) {
    LadderInfo info;
    OutputPanes panes;
    return WriteLadder(program, info, panes);
}

// The rows every converting ladder ends with.
inline std::vector<std::string> WithEnds(std::vector<std::string> rows) {
    // Appended after the given rows, so WithEnds({}) is a ladder made of these two rows alone.
    rows.emplace_back(". . . . [END1] ...");
    rows.emplace_back(". . . . [END2] ...");
    return rows;
}

class Cli : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX with a unique name, so tests that run side by side get separate
    // folders; if it fails, the test stops before dir is set.
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "velmora-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    // Removes the folder together with every file the tool or the test wrote into it.
    void TearDown() override { fs::remove_all(dir); }

    fs::path Path(const char* name) const { return dir / name; }

    // Builds the ladder from the picture rows and writes its file bytes under the test folder,
    // returning the full path.
    fs::path Write(const char* name, const std::vector<std::string>& rows) {
        const fs::path path = Path(name);
        WriteFile(path, LadderBytes(*Ladder(rows)));
        return path;
    }

    // Runs the tool in the test's folder, so relative names are files there. Standard output
    // goes to terminal instead, when one is given, and is not read back.
    Result Run(const std::vector<std::string>& arguments, const std::string& terminal = {}) {
        // argv[0] is the built tool's path; the char pointers below point into all, which must
        // stay alive until posix_spawn has returned.
        std::vector<std::string> all{VELMORA_CLI};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        // Output is captured through files in the test folder rather than pipes, so no reading
        // loop is needed while the child runs; both files are removed afterwards, so folder
        // listings in tests see only their own files.
        const std::string out = Path("stdout").string();
        const std::string err = Path("stderr").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child changes into the test folder before it runs, so relative file names in the
        // arguments resolve there.
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        if (terminal.empty()) {
            posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        } else {
            // Opened without O_CREAT: the terminal path must already exist, for example a
            // pseudo-terminal's device.
            posix_spawn_file_actions_addopen(&actions, 1, terminal.c_str(), O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        Result result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return result;
        }
        int status = 0;
        // Blocks until the child has ended, so both capture files are complete before they are
        // read.
        waitpid(pid, &status, 0);
        // A child killed by a signal is reported as -1, which no test expects as a real exit code.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = terminal.empty() ? ReadFile(out) : std::string();
        result.err = ReadFile(err);
        fs::remove(out);
        fs::remove(err);
        return result;
    }

    fs::path dir;
};

} // namespace velmora::testing
