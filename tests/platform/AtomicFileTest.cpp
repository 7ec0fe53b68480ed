// SPDX-FileCopyrightText: 2026 The Velmora authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Each test runs in its own folder made by mkdtemp, and TearDown removes it with everything
// inside. Entries can therefore check that nothing besides the expected files, such as a temporary
// file, was left behind.
class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-atomic-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place and creates the folder, so pattern afterwards holds
        // the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string PathOf(const std::string& name) const { return (folder / name).string(); }

    // Lists only names directly in the folder, not in its subfolders. Tests compare the result
    // with an earlier listing or an expected set to spot leftovers.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // A failed read here counts as a test failure rather than ending the test.
    static std::string Contents(const std::string& path) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
        return bytes;
    }

    // Keeps the permission bits together with setuid, setgid and sticky (07777) and drops the
    // file-type bits, so results compare against plain octal modes.
    static mode_t ModeOf(const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_mode & 07777;
    }

    fs::path folder;
};

// The bytes include NULs, CR LF and 0xFF, so the contents must come back byte for byte. Afterwards
// the folder must hold only the destination.
TEST_F(AtomicFileTest, WritesANewFileWithTheUsualPermissions) {
    const std::string path = PathOf("Ladbin.dat");
    const std::string bytes("\x01\x00\xFF\r\n\x00", 6);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, bytes, &error)) << error;
    EXPECT_EQ(Contents(path), bytes);
    // The umask can only be read by setting it, so it is set to 0 and restored at once. A new file
    // is expected to get 0666 minus that mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
    EXPECT_EQ(Entries(), std::set<std::string>{"Ladbin.dat"});
}

// A replacement takes the mode of the file it replaces, here 0640, rather than the umask default.
// An empty write leaves an empty file.
TEST_F(AtomicFileTest, ReplacingAFileKeepsItsPermissions) {
    const std::string path = PathOf("ladder.plf");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new and longer"));
    EXPECT_EQ(Contents(path), "new and longer");
    EXPECT_EQ(ModeOf(path), 0640u);
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(Contents(path), "");
}

// Every target here fails, and each failure must name the path and the reason and leave the
// folder's entries as they were. A FIFO, reached directly or through a link, is not a regular
// file, and a link to a folder is refused as a directory. A link to itself hits the limit on
// symbolic links, and an empty path is reported as missing.
TEST_F(AtomicFileTest, AFailedWriteLeavesEverythingAsItWas) {
    std::ofstream(PathOf("kept.plf")) << "old contents";
    fs::create_directory(PathOf("folder.plf"));
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    fs::create_symlink("fifo", PathOf("link-to-fifo"));
    fs::create_symlink("folder.plf", PathOf("link-to-folder"));
    fs::create_symlink("loop", PathOf("loop"));
    const std::set<std::string> before = Entries();

    struct Case {
        std::string target;
        const char* reason;
    };
    const Case cases[] = {
        {PathOf("missing/ladder.plf"), "No such file or directory"},
        {PathOf("folder.plf"), "Is a directory"},
        {PathOf("folder.plf/"), "Is a directory"},
        {PathOf("fifo"), "not a regular file"},
        {PathOf("link-to-fifo"), "not a regular file"},
        {PathOf("link-to-folder"), "Is a directory"},
        {PathOf("loop"), "Too many levels of symbolic links"},
        {PathOf("kept.plf/x"), "Not a directory"},
        {"", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto problem = ReplaceFile(c.target, "new contents");
        // ReplaceFile returns a value that tests true only on failure.
        ASSERT_TRUE(problem) << c.target;
        EXPECT_EQ(problem->Describe(), "cannot write '" + c.target + "': " + c.reason);
        EXPECT_EQ(Entries(), before) << c.target;
    }
    // After all the attempts, the old file, the FIFO and the empty folder must still be as they
    // were.
    EXPECT_EQ(Contents(PathOf("kept.plf")), "old contents");
    EXPECT_TRUE(fs::is_fifo(PathOf("fifo")));
    EXPECT_TRUE(fs::is_empty(PathOf("folder.plf")));
}

// The longest names a folder takes are written too: the temporary name is short and lives in the
// same folder, so it never makes a path longer than the destination's.
TEST_F(AtomicFileTest, NamesUpToTheSystemsLimitCanBeWritten) {
    // Each of the 85 characters takes three bytes in UTF-8, giving 255 bytes, the same length as
    // the 255-byte ASCII name. Each name is written twice, first creating and then replacing the
    // file, and exactly two files must remain.
    std::string chinese;
    for (int i = 0; i < 85; ++i) {
        chinese += "梯"; // 255 bytes
    }
    for (const std::string& name : {std::string(255, 'n'), chinese}) {
        ASSERT_TRUE(WriteFileAtomically(PathOf(name), "first")) << name.size();
        ASSERT_TRUE(WriteFileAtomically(PathOf(name), "second")) << name.size();
        EXPECT_EQ(Contents(PathOf(name)), "second");
    }
    EXPECT_EQ(Entries().size(), 2u);
}

// A symbolic link stays a link: the file it leads to gets the new contents, through any number
// of links, relative or absolute, and a link to nothing yet creates its target.
TEST_F(AtomicFileTest, ALinkIsFollowedAndItsTargetReplaced) {
    // absolute.plf leads to relative.plf, which leads to real/ladder.plf. dangling.plf leads to
    // real/new.plf, which does not exist yet.
    fs::create_directory(PathOf("real"));
    std::ofstream(PathOf("real/ladder.plf")) << "old";
    fs::create_symlink("real/ladder.plf", PathOf("relative.plf"));
    fs::create_symlink(PathOf("relative.plf"), PathOf("absolute.plf"));
    fs::create_symlink("real/new.plf", PathOf("dangling.plf"));

    ASSERT_TRUE(WriteFileAtomically(PathOf("absolute.plf"), "through two links"));
    EXPECT_TRUE(fs::is_symlink(PathOf("absolute.plf")));
    EXPECT_TRUE(fs::is_symlink(PathOf("relative.plf")));
    EXPECT_EQ(Contents(PathOf("real/ladder.plf")), "through two links");

    ASSERT_TRUE(WriteFileAtomically(PathOf("dangling.plf"), "created"));
    EXPECT_TRUE(fs::is_symlink(PathOf("dangling.plf")));
    EXPECT_EQ(Contents(PathOf("real/new.plf")), "created");
}

// A file with mode 06755 comes back as 0755 after replacement: setuid and setgid are cleared and
// the other bits carry over.
TEST_F(AtomicFileTest, ReplacingDropsSetIdBitsAndKeepsTheRest) {
    const std::string path = PathOf("tool");
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), 06755), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(ModeOf(path), 0755u);
}

// Nothing prepared is put in place until every file is complete: a failure on the second file
// leaves the first one's old contents.
TEST_F(AtomicFileTest, SeveralFilesAreReplacedTogetherOrNotAtAll) {
    std::ofstream(PathOf("list.txt")) << "old list";
    std::ofstream(PathOf("code.dat")) << "old code";
    const FileContents failing[] = {{PathOf("list.txt"), "new list"},
                                    {PathOf("missing/code.dat"), "new code"}};
    // ReplaceFiles, like ReplaceFile, returns something true on failure. The missing folder makes
    // the whole set fail, so list.txt keeps its old text.
    EXPECT_TRUE(ReplaceFiles(failing));
    EXPECT_EQ(Contents(PathOf("list.txt")), "old list");

    const FileContents both[] = {{PathOf("list.txt"), "new list"},
                                 {PathOf("code.dat"), "new code"}};
    EXPECT_FALSE(ReplaceFiles(both));
    EXPECT_EQ(Contents(PathOf("list.txt")), "new list");
    EXPECT_EQ(Contents(PathOf("code.dat")), "new code");
    // Only the two destinations remain, so neither temporary file is left behind.
    EXPECT_EQ(Entries(), (std::set<std::string>{"code.dat", "list.txt"}));
}

// The writer's descriptors are closed on exec, so a program started meanwhile cannot hold the
// temporary file open.
TEST_F(AtomicFileTest, TheWritersDescriptorsAreClosedOnExec) {
    // The descriptors open on the test's folder or a file in it.
    const auto writersDescriptors = [this] {
        std::vector<int> fds;
        // Each entry of /proc/self/fd is a link to what that descriptor has open. Entries whose
        // target path starts with the test folder belong to the writer.
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const fs::path target = fs::read_symlink(entry.path(), error);
            if (!error && target.string().starts_with(folder.string())) {
                fds.push_back(std::stoi(entry.path().filename().string()));
            }
        }
        return fds;
    };
    // Both kinds of temporary file are checked. Prepare returns something false on success, and
    // replacement stays alive until the end of the pass, so its descriptors are still open when
    // they are listed.
    for (const auto temporary :
         {FileReplacement::Temporary::Unnamed, FileReplacement::Temporary::Named}) {
        FileReplacement replacement;
        ASSERT_FALSE(replacement.Prepare(PathOf("x.plf"), "bytes", temporary));
        const std::vector<int> fds = writersDescriptors();
        // At least one descriptor must be found, so the loop below cannot pass by checking
        // nothing.
        EXPECT_FALSE(fds.empty());
        for (const int fd : fds) {
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << fd;
        }
    }
}

// While the new contents are written they have no name where the file system allows it; a
// process killed then leaves nothing. A named temporary file is removed by SIGINT and SIGTERM.
TEST_F(AtomicFileTest, AnInterruptedWriteLeavesNoTemporaryFile) {
    std::ofstream(PathOf("ladder.plf")) << "old";
    struct Case {
        FileReplacement::Temporary temporary;
        int signal;
    };
    const Case cases[] = {
        {FileReplacement::Temporary::Unnamed, SIGKILL},
        {FileReplacement::Temporary::Named, SIGTERM},
        {FileReplacement::Temporary::Named, SIGINT},
    };
    // For each case a child process prepares a 1 MiB replacement and reports over a pipe, 'p' on
    // success or 'f' on failure, then waits in pause until it is killed. The parent counts the
    // folder's entries only after that byte arrives, so it sees the folder in the middle of a
    // replacement.
    for (const Case& c : cases) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            FileReplacement replacement;
            const bool prepared =
                !replacement.Prepare(PathOf("ladder.plf"), std::string(1 << 20, 'x'), c.temporary);
            const char state = prepared ? 'p' : 'f';
            // A failed report ends the child with _exit, which runs no atexit handlers or stream
            // flushes inherited from the test process.
            if (::write(ready[1], &state, 1) != 1) {
                ::_exit(3);
            }
            for (;;) {
                ::pause();
            }
        }
        ::close(ready[1]);
        char state = 0;
        // The parent has closed its write end, so a child that dies before writing gives 0 here
        // instead of blocking forever.
        ASSERT_EQ(::read(ready[0], &state, 1), 1);
        ::close(ready[0]);
        EXPECT_EQ(state, 'p');
        const std::size_t whileWriting = Entries().size();
        ::kill(child, c.signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must still end by that same signal, so any cleanup on SIGTERM or SIGINT must
        // not turn the signal into a normal exit.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
        // While the child waits, an unnamed temporary file adds no folder entry and a named one
        // adds one. After the kill only ladder.plf may remain, still holding its old contents.
        if (c.temporary == FileReplacement::Temporary::Unnamed) {
            EXPECT_EQ(whileWriting, 1u) << "an unnamed temporary file is not in the folder";
        } else {
            EXPECT_EQ(whileWriting, 2u) << "a named temporary file is in the folder";
        }
        EXPECT_EQ(Entries(), std::set<std::string>{"ladder.plf"}) << c.signal;
        EXPECT_EQ(Contents(PathOf("ladder.plf")), "old");
    }
}

// Each failure must leave the output string exactly as it was. A FIFO and /dev/zero must be
// refused by their type before any reading, as the case comments note.
TEST_F(AtomicFileTest, ReadingRefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {PathOf("missing.plf"), "No such file or directory"},
        {folder.string(), "not a regular file"},
        {PathOf("fifo"), "not a regular file"}, // without waiting for a writer
        {"/dev/zero", "not a regular file"},    // without reading endlessly
    };
    for (const Case& c : cases) {
        std::string bytes = "untouched";
        const auto problem = ReadRegularFile(c.path, bytes);
        ASSERT_TRUE(problem) << c.path;
        EXPECT_EQ(problem->Describe(), "cannot read '" + c.path + "': " + c.reason);
        EXPECT_EQ(bytes, "untouched");
    }
}

// A reader takes what a valid file can hold and leaves the rest unread, however large the file.
TEST_F(AtomicFileTest, ReadingStopsAtTheLimit) {
    const std::string path = PathOf("huge.plf");
    std::ofstream(path) << "header";
    // A sparse file of 8 GiB costs no disk and would not fit in memory under a limit.
    fs::resize_file(path, std::uintmax_t{8} << 30);
    // With a limit of 10 the read succeeds and returns the six header bytes followed by four zero
    // bytes from the hole. With a limit of 0 it returns an empty string.
    std::string bytes;
    ASSERT_FALSE(ReadRegularFile(path, bytes, 10));
    EXPECT_EQ(bytes, std::string("header\0\0\0\0", 10));
    ASSERT_FALSE(ReadRegularFile(PathOf("huge.plf"), bytes, 0));
    EXPECT_EQ(bytes, "");
}

// Two names are the same file when they lead to it, whether it exists yet or not.
TEST(SameFile, ByInodeWhenTheFileExistsByFolderAndNameWhenNot) {
    // This test has no fixture, so it makes its own folder named with the process id and removes
    // it at the end.
    const fs::path folder =
        fs::temp_directory_path() / ("velmora-same-" + std::to_string(::getpid()));
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "a.txt") << "a";
    fs::create_hard_link(folder / "a.txt", folder / "hard.txt");
    fs::create_symlink("a.txt", folder / "soft.txt");
    const std::string f = folder.string() + "/";
    struct Case {
        std::string first;
        std::string second;
        bool same;
    };
    // Existing files compare by inode, so both the hard link and the symbolic link match a.txt,
    // and so does a path through sub/... For a file not yet created, the folder and name are
    // compared. The path through the nonexistent nosuch/.. still matches new.txt, while
    // sub/new.txt is in another folder. New.txt differs only in case yet counts as a different
    // file.
    const Case cases[] = {
        {f + "a.txt", f + "hard.txt", true},
        {f + "a.txt", f + "soft.txt", true},
        {f + "a.txt", f + "./sub/../a.txt", true},
        {f + "new.txt", f + "./new.txt", true},
        {f + "new.txt", f + "nosuch/../new.txt", true},
        {f + "new.txt", f + "sub/../new.txt", true},
        {f + "new.txt", f + "sub/new.txt", false},
        {f + "a.txt", f + "new.txt", false},
        {f + "new.txt", f + "New.txt", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameFile(c.first, c.second), c.same) << c.first << " " << c.second;
    }
    fs::remove_all(folder);
}

} // namespace
} // namespace velmora
