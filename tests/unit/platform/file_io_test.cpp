// Whole-file reading, the replacing write that never loses the old file, and
// the test that a folder takes new files.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "platform/directory.h"

namespace kt3 {
namespace {

class FileIoTest : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        char pattern[] = "/tmp/kt3_file_io_XXXXXX";
        root = ::mkdtemp(pattern);
    }
    void TearDown() override {
        if (mounted_) ::umount2(root.c_str(), MNT_DETACH);
        std::filesystem::remove_all(root);
    }

    std::string at(const std::string& name) const { return root + "/" + name; }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(at(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every name in the folder, hidden ones included.
    std::set<std::string> names() const {
        std::set<std::string> all;
        for (const DirectoryEntryInfo& e : readDirectory(root))
            if (e.name != "." && e.name != "..") all.insert(e.name);
        return all;
    }
    // A small tmpfs over the test folder; false where mounting is not
    // allowed.
    bool mountSmallDisk(const char* options) {
        if (::mount("tmpfs", root.c_str(), "tmpfs", 0, options) != 0) return false;
        mounted_ = true;
        return true;
    }

  private:
    bool mounted_ = false;
};

TEST_F(FileIoTest, ReplacingWritesTheWholeFileAndLeavesNothingBehind) {
    EXPECT_TRUE(replaceFileAtomically(at("NEW.KT3"), "1\r\n2\r\n"));
    EXPECT_EQ(read("NEW.KT3"), "1\r\n2\r\n");

    write("OLD.KT3", "old");
    ::chmod(at("OLD.KT3").c_str(), 0640);
    EXPECT_TRUE(replaceFileAtomically(at("OLD.KT3"), "new"));
    EXPECT_EQ(read("OLD.KT3"), "new");
    struct stat st {};
    ::stat(at("OLD.KT3").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions

    EXPECT_EQ(names(), (std::set<std::string>{"NEW.KT3", "OLD.KT3"}));
}

TEST_F(FileIoTest, AFailedReplaceKeepsWhatStoodThere) {
    write("plain", "a file, not a folder");
    ::mkdir(at("TAKEN.KT3").c_str(), 0755);
    write("TAKEN.KT3/inside", "kept");
    EXPECT_FALSE(replaceFileAtomically(at("missing/X.KT3"), "1\r\n"));
    EXPECT_FALSE(replaceFileAtomically(at("plain/X.KT3"), "1\r\n"));
    EXPECT_FALSE(replaceFileAtomically(at("TAKEN.KT3"), "1\r\n"));  // a folder of that name
    EXPECT_EQ(read("TAKEN.KT3/inside"), "kept");
    EXPECT_EQ(read("plain"), "a file, not a folder");
    EXPECT_EQ(names(), (std::set<std::string>{"plain", "TAKEN.KT3"}));
}

TEST_F(FileIoTest, AWriteCutShortByTheFileSizeLimitKeepsTheOldFile) {
    const std::string old(3000, 'o');
    write("SET.KT3", old);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(replaceFileAtomically(at("SET.KT3"), std::string(100000, 'n')) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);  // reported as a failure
    EXPECT_EQ(read("SET.KT3"), old);
    EXPECT_EQ(names(), (std::set<std::string>{"SET.KT3"}));  // the temporary file removed
}

TEST_F(FileIoTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewFileWhole) {
    const std::string old(5000, 'o');
    const std::string fresh(8 * 1024 * 1024, 'n');
    write("SET.KT3", old);
    for (const int waitMs : {0, 1, 3, 10}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "x", 1);
            for (;;) replaceFileAtomically(at("SET.KT3"), fresh);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        const std::string now = read("SET.KT3");
        EXPECT_TRUE(now == old || now == fresh)
            << "killed after " << waitMs << " ms: a file of " << now.size() << " bytes";
    }
}

TEST_F(FileIoTest, AFullDiskKeepsTheOldFile) {
    if (!mountSmallDisk("size=64k"))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    const std::string old(20000, 'o');
    write("SET.KT3", old);
    write("filler", std::string(40000, 'f'));
    EXPECT_FALSE(replaceFileAtomically(at("SET.KT3"), std::string(30000, 'n')));
    EXPECT_EQ(read("SET.KT3"), old);
    EXPECT_EQ(names(), (std::set<std::string>{"SET.KT3", "filler"}));
}

TEST_F(FileIoTest, TheDriveTestTouchesNoFileOfTheFolder) {
    write("fich", "the user's own file");
    EXPECT_TRUE(directoryAcceptsFiles(root));
    EXPECT_EQ(read("fich"), "the user's own file");
    EXPECT_EQ(names(), (std::set<std::string>{"fich"}));

    write("plain", "x");
    EXPECT_FALSE(directoryAcceptsFiles(at("missing")));
    EXPECT_FALSE(directoryAcceptsFiles(at("plain")));
}

TEST_F(FileIoTest, AReadOnlyDiskTakesNoFile) {
    if (!mountSmallDisk("size=64k"))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    write("SET.KT3", "old");
    ASSERT_EQ(::mount("tmpfs", root.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    EXPECT_FALSE(directoryAcceptsFiles(root));
    EXPECT_FALSE(replaceFileAtomically(at("SET.KT3"), "new"));
    EXPECT_EQ(read("SET.KT3"), "old");
}

TEST_F(FileIoTest, ReadingTellsFilesFromWhatIsNoFile) {
    write("SET.KT3", "1\r\n2\r\n");
    ::mkdir(at("FOLDER.KT3").c_str(), 0755);
    ::mkfifo(at("PIPE.KT3").c_str(), 0644);
    write("BIG.KT3", std::string(2000, '1'));

    const FileContents ok = readFileContents(at("SET.KT3"), 1000);
    EXPECT_EQ(ok.status, FileReadStatus::ok);
    EXPECT_EQ(ok.bytes, "1\r\n2\r\n");
    EXPECT_EQ(readFileContents(at("NONE.KT3"), 1000).status, FileReadStatus::missing);
    EXPECT_EQ(readFileContents(at("FOLDER.KT3"), 1000).status, FileReadStatus::notAFile);
    EXPECT_EQ(readFileContents(at("PIPE.KT3"), 1000).status, FileReadStatus::notAFile);  // no hang
    EXPECT_EQ(readFileContents(at("BIG.KT3"), 1000).status, FileReadStatus::tooLarge);
    EXPECT_TRUE(pathExists(at("FOLDER.KT3")));
    EXPECT_FALSE(pathExists(at("NONE.KT3")));
}

}  // namespace
}  // namespace kt3
