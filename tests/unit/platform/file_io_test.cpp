// Whole-file reading, the replacing write that never loses the old file, and
// the test that a folder takes new files.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "platform/directory.h"

namespace kt3 {
namespace {

// Gives each test a fresh folder under /tmp. The helpers take names relative to it, and TearDown
// removes it with all it holds.
class FileIoTest : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/kt3_file_io_XXXXXX";
        root = ::mkdtemp(pattern);
    }
    void TearDown() override {
        // The mount has to go before remove_all: a mount point cannot be removed, nor can files on
        // a disk remounted read-only.
        if (mounted_) ::umount2(root.c_str(), MNT_DETACH);
        std::filesystem::remove_all(root);
    }

    std::string at(const std::string& name) const { return root + "/" + name; }
    // Uses lstat, so a symbolic link is described itself and not the file it leads to. The link
    // tests rely on this.
    struct stat statOf(const std::string& name) const {
        struct stat st {};
        ::lstat(at(name).c_str(), &st);
        return st;
    }
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the next call looks at it.
        std::ofstream(at(name), std::ios::binary) << text;
    }
    // A missing file reads as an empty string, the same as an empty one.
    std::string read(const std::string& name) const {
        std::ifstream in(at(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Every name in the folder, hidden ones included.
    std::set<std::string> names(const std::string& folder = "") const {
        std::set<std::string> all;
        // Nothing but the two dot entries is filtered out, so a temporary file left by a save
        // makes a comparison with the expected set fail.
        for (const DirectoryEntryInfo& e : readDirectory(folder.empty() ? root : at(folder)))
            if (e.name != "." && e.name != "..") all.insert(e.name);
        return all;
    }
    // A small tmpfs over the test folder; false where mounting is not
    // allowed.
    bool mountSmallDisk(const char* options) {
        // Files already in the folder would be hidden under the mount, so tests call this first.
        // On failure errno still holds the reason, which the skip messages print.
        if (::mount("tmpfs", root.c_str(), "tmpfs", 0, options) != 0) return false;
        mounted_ = true;
        return true;
    }

  private:
    // Set only after a successful mount, so that TearDown does not try to unmount an ordinary
    // folder.
    bool mounted_ = false;
};

TEST_F(FileIoTest, ReplacingWritesTheWholeFileAndLeavesNothingBehind) {
    EXPECT_TRUE(replaceFileAtomically(at("NEW.KT3"), "1\r\n2\r\n"));
    EXPECT_EQ(read("NEW.KT3"), "1\r\n2\r\n");

    write("OLD.KT3", "old");
    ::chmod(at("OLD.KT3").c_str(), 0640);
    // 0640 differs from the mode a new file usually gets, so the check below shows that the mode
    // was carried over from the old file.
    EXPECT_TRUE(replaceFileAtomically(at("OLD.KT3"), "new"));
    EXPECT_EQ(read("OLD.KT3"), "new");
    struct stat st {};
    ::stat(at("OLD.KT3").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions

    EXPECT_EQ(names(), (std::set<std::string>{"NEW.KT3", "OLD.KT3"}));
}

// Saved by root, or by a member of the file's group, a file stays its
// owner's and its group's as far as the saver may give it away.
TEST_F(FileIoTest, AReplacedFileKeepsItsOwnerAndGroupWherePermitted) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give files to other users";
    constexpr uid_t kOtherUser = 65534;
    constexpr gid_t kOtherGroup = 65534;
    constexpr gid_t kSharedGroup = 4242;

    write("THEIRS.KT3", "old");
    ASSERT_EQ(::chown(at("THEIRS.KT3").c_str(), kOtherUser, kOtherGroup), 0);
    ::chmod(at("THEIRS.KT3").c_str(), 0604);
    EXPECT_TRUE(replaceFileAtomically(at("THEIRS.KT3"), "new"));
    EXPECT_EQ(read("THEIRS.KT3"), "new");
    EXPECT_EQ(statOf("THEIRS.KT3").st_uid, kOtherUser);
    EXPECT_EQ(statOf("THEIRS.KT3").st_gid, kOtherGroup);
    EXPECT_EQ(statOf("THEIRS.KT3").st_mode & 07777, 0604u);

    // A shared folder: root's file of the group, saved by another member.
    // The owner cannot be kept by that member; the group can.
    write("SHARED.KT3", "old");
    ASSERT_EQ(::chown(at("SHARED.KT3").c_str(), 0, kSharedGroup), 0);
    ::chmod(at("SHARED.KT3").c_str(), 0664);
    ::chmod(root.c_str(), 0777);
    // The identity is changed in a child because a process that gives up root this way cannot take
    // it back, and the parent still needs root to clean up. The folder was opened to 0777 just
    // before, since mkdtemp makes it 0700 and the member must create files in it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        // The user goes last: once setuid has dropped root, the process may no longer set its
        // groups. Exit code 2 marks a failed change of identity, 1 a failed save.
        if (::setgroups(1, groups) != 0 || ::setgid(kOtherGroup) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(2);
        ::_exit(replaceFileAtomically(at("SHARED.KT3"), "member") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read("SHARED.KT3"), "member");
    // The new file belongs to the member who saved it, while the group survives because the member
    // has it as a supplementary group.
    EXPECT_EQ(statOf("SHARED.KT3").st_uid, kOtherUser);
    EXPECT_EQ(statOf("SHARED.KT3").st_gid, kSharedGroup);
    EXPECT_EQ(statOf("SHARED.KT3").st_mode & 07777, 0664u);
    EXPECT_EQ(names(), (std::set<std::string>{"THEIRS.KT3", "SHARED.KT3"}));
}

TEST_F(FileIoTest, AReplaceThroughASymbolicLinkWritesTheFileItPointsTo) {
    ::mkdir(at("real").c_str(), 0755);
    write("real/A.KT3", "old");
    write("real/R.KT3", "old");
    write("U.KT3", "old");
    struct Case {
        const char* what;
        const char* link;
        std::string target;  // what the link holds
        const char* file;    // what must get the new text
    };
    // The order counts: CHAIN.KT3 points to ABS.KT3, which the first round creates. A.KT3 is
    // written in both rounds, each time with that case's own text, so a save that went nowhere
    // would show. For UP.KT3 the target ../U.KT3 starts from real/, the folder of the link, and so
    // means U.KT3 in the test folder.
    const Case cases[] = {
        {"an absolute link", "ABS.KT3", at("real/A.KT3"), "real/A.KT3"},
        {"a relative link", "REL.KT3", "real/R.KT3", "real/R.KT3"},
        {"relative to the link's own folder", "real/UP.KT3", "../U.KT3", "U.KT3"},
        {"a link to a link", "CHAIN.KT3", "ABS.KT3", "real/A.KT3"},
        {"a link to a file not there yet", "NEW.KT3", "real/N.KT3", "real/N.KT3"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(::symlink(c.target.c_str(), at(c.link).c_str()), 0) << c.what;
        EXPECT_TRUE(replaceFileAtomically(at(c.link), c.what)) << c.what;
        EXPECT_EQ(read(c.file), c.what) << c.what;
        EXPECT_TRUE(S_ISLNK(statOf(c.link).st_mode)) << c.what << ": the link was replaced";
        // readlink adds no terminating zero. The zeroed buffer with one byte held back supplies
        // it.
        char held[256] = {};
        ASSERT_GT(::readlink(at(c.link).c_str(), held, sizeof held - 1), 0) << c.what;
        EXPECT_EQ(held, c.target) << c.what;
    }
    EXPECT_EQ(names(), (std::set<std::string>{"real", "U.KT3", "ABS.KT3", "REL.KT3", "CHAIN.KT3",
                                              "NEW.KT3"}));
    // N.KT3 is the file created through the dangling link. Both folders are listed because a
    // leftover temporary file could lie beside the link or beside its target.
    EXPECT_EQ(names("real"), (std::set<std::string>{"A.KT3", "R.KT3", "N.KT3", "UP.KT3"}));
}

// Through a link only a file is replaced: NUL.KT3 linked to /dev/null and
// saved by root must not turn the system's /dev/null into a file.
TEST_F(FileIoTest, ALinkToAnythingButAFileIsRefusedAndWhatItLeadsToStays) {
    ::mkfifo(at("pipe").c_str(), 0644);
    ::mkdir(at("folder").c_str(), 0755);
    // A device of its own, where this may make one (root, outside a
    // container that forbids it).
    (void)::mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3));
    for (const char* node : {"pipe", "folder", "null"}) {
        // Skips the device where mknod was not permitted. The pipe and the folder need no
        // privilege.
        if (!pathExists(at(node))) continue;
        // Only the type bits are kept, since the point is that a pipe is still a pipe and a folder
        // still a folder after the refused save.
        const mode_t kind = statOf(node).st_mode & S_IFMT;
        const std::string link = std::string(node) + ".KT3";
        ASSERT_EQ(::symlink(node, at(link).c_str()), 0) << node;
        EXPECT_FALSE(replaceFileAtomically(at(link), "1\r\n")) << node;
        EXPECT_EQ(statOf(node).st_mode & S_IFMT, kind) << node << " was replaced";
        EXPECT_TRUE(S_ISLNK(statOf(link).st_mode)) << node;
    }
    for (const std::string& name : names())
        EXPECT_FALSE(name.starts_with('.')) << "left behind: " << name;
}

// A set-ID bit stays with the owner or group it names: kept where they are
// kept (a write by anyone but root would clear it), never lent to the
// saver's own identity.
TEST_F(FileIoTest, ASetIdBitStaysOnlyWithTheOwnerOrGroupItNames) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can save as another user";
    constexpr uid_t kSaver = 65534;
    constexpr gid_t kSaverGroup = 65534;
    constexpr gid_t kSharedGroup = 4242;
    // One file with its owner, group and mode before the save, and the mode expected after it is
    // saved by kSaver, who is also a member of kSharedGroup.
    struct Case {
        const char* name;
        uid_t owner;
        gid_t group;
        mode_t before;
        mode_t after;
    };
    // Take THEIRS.KT3: 06775 is set-user-ID 04000, set-group-ID 02000 and 0775. Its owner, root,
    // cannot be kept, so 04000 goes; group 4242 can, so 02000 stays and 02775 results. FOREIGN.KT3
    // loses both and ends at 0775.
    const Case cases[] = {
        {"OWN.KT3", kSaver, kSaverGroup, 04755, 04755},
        {"GROUP.KT3", kSaver, kSharedGroup, 02775, 02775},
        {"THEIRS.KT3", 0, kSharedGroup, 06775, 02775},  // the owner cannot be kept
        {"FOREIGN.KT3", 0, 0, 06775, 0775},             // nor the group
    };
    for (const Case& c : cases) {
        write(c.name, "old");
        // chown comes before chmod because changing the owner or group of an executable file can
        // clear its set-ID bits.
        ASSERT_EQ(::chown(at(c.name).c_str(), c.owner, c.group), 0);
        ::chmod(at(c.name).c_str(), c.before);
    }
    ::chmod(root.c_str(), 0777);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kSharedGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(kSaverGroup) != 0 || ::setuid(kSaver) != 0)
            ::_exit(2);
        for (const Case& c : cases)
            if (!replaceFileAtomically(at(c.name), "new")) ::_exit(1);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(read(c.name), "new") << c.name;
        EXPECT_EQ(statOf(c.name).st_mode & 07777, c.after) << c.name;
    }
}

// The hidden temporary file of a save that was killed goes at the next save
// in its folder, once no process of its number runs; nothing else hidden is
// touched.
TEST_F(FileIoTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    // A child that ends at once and is reaped gives a process number that was real but no longer
    // runs.
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended);
    // The parent of the test process is certainly alive and has a number other than this process's
    // own.
    const std::string running = std::to_string(::getppid());
    // Names that must survive. Apart from the running process, each of the hidden ones misses part
    // of the pattern of a dot, a name, .kt3-, a process number, a dash and a counter: "backup" and
    // "12ab" are not numbers, and the last has no counter.
    const std::set<std::string> kept = {
        "SET.KT3",
        ".SET.KT3.kt3-" + running + "-3",  // a save still under way
        ".hidden",
        ".SET.KT3.kt3-backup",
        ".SET.KT3.kt3-12ab-1",
        ".SET.KT3.kt3-" + gone,
    };
    // The names before .kt3- differ on purpose: the clean-up covers the whole folder, not just
    // leftovers of the file being saved.
    const std::set<std::string> stale = {
        ".SET.KT3.kt3-" + gone + "-0",
        ".OTHER.KT3.kt3-" + gone + "-7",
        ".probe.kt3-" + gone + "-1",
    };
    for (const std::string& name : kept) write(name, "kept");
    for (const std::string& name : stale) write(name, "stale");
    EXPECT_TRUE(replaceFileAtomically(at("SET.KT3"), "new"));
    // SET.KT3 is in the kept set as well, so equality means that the stale names went and nothing
    // else appeared or vanished.
    EXPECT_EQ(names(), kept);
    EXPECT_EQ(read("SET.KT3"), "new");
}

TEST_F(FileIoTest, AnExistingNameIsFoundInAnyCaseItsOwnCaseFirst) {
    write("copie.kt3", "x");
    write("Autre.Kt3", "x");
    write("BOTH.KT3", "x");
    write("both.kt3", "x");
    write("Deux.kt3", "x");
    write("deux.KT3", "x");
    ::mkdir(at("DOSSIER.KT3").c_str(), 0755);
    // An exact match wins even when another spelling exists, as with BOTH.KT3 and both.kt3.
    // Without one, a single match in another case is taken, and a folder counts too.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"COPIE.KT3", "copie.kt3"},
        {"AUTRE.KT3", "Autre.Kt3"},
        {"BOTH.KT3", "BOTH.KT3"},
        {"both.kt3", "both.kt3"},
        {"dossier.kt3", "DOSSIER.KT3"},
        {"NEUF.KT3", std::nullopt},
        // Two in other cases: replacing either could cost the one meant.
        {"DEUX.KT3", std::nullopt},
    };
    for (const auto& [name, found] : cases)
        EXPECT_EQ(existingNameAnyCase(root, name), found) << name;
    // A folder that cannot be listed gives no name, the same answer as a folder without a match.
    EXPECT_EQ(existingNameAnyCase(at("missing"), "COPIE.KT3"), std::nullopt);
}

TEST_F(FileIoTest, AFailedReplaceKeepsWhatStoodThere) {
    write("plain", "a file, not a folder");
    ::mkdir(at("TAKEN.KT3").c_str(), 0755);
    write("TAKEN.KT3/inside", "kept");
    // Three ways to fail: the parent folder is missing, the parent is a plain file, and the target
    // is itself a folder with something in it.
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
        // The old file's 3000 bytes fit under the 4096 limit and the new 100000 do not, so the
        // write fails partway. The limit is set in the child because it would otherwise hold for
        // the rest of the test program.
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
    // Eight megabytes make each save long enough for a kill to land in the middle of it. The sizes
    // and letters differ, so a mixed or shortened file equals neither text.
    const std::string fresh(8 * 1024 * 1024, 'n');
    write("SET.KT3", old);
    // Later rounds may start from the fresh text that an earlier child saved, which is why both
    // contents are accepted every time.
    for (const int waitMs : {0, 1, 3, 10}) {
        // The pipe tells the parent that the child is running and about to save, so the delay does
        // not include the time the fork takes.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            (void)!::write(ready[1], "x", 1);
            // The child never leaves this loop by itself. Only the SIGKILL ends it, as the
            // WIFSIGNALED check confirms.
            for (;;) replaceFileAtomically(at("SET.KT3"), fresh);
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end by now, so if the child dies early this read
        // returns 0 instead of blocking.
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
    // The disk holds 65536 bytes and these two files take 60000, so 30000 more cannot fit beside
    // them. Even emptying SET.KT3 first would free only 20000, too little for the new text, and
    // the old one would be lost.
    write("filler", std::string(40000, 'f'));
    EXPECT_FALSE(replaceFileAtomically(at("SET.KT3"), std::string(30000, 'n')));
    EXPECT_EQ(read("SET.KT3"), old);
    EXPECT_EQ(names(), (std::set<std::string>{"SET.KT3", "filler"}));
}

TEST_F(FileIoTest, TheDriveTestTouchesNoFileOfTheFolder) {
    write("fich", "the user's own file");
    // The answer must come without disturbing a file that is already there, and without leaving
    // one of its own, which the listing below would show.
    EXPECT_TRUE(directoryAcceptsFiles(root));
    EXPECT_EQ(read("fich"), "the user's own file");
    EXPECT_EQ(names(), (std::set<std::string>{"fich"}));

    write("plain", "x");
    EXPECT_FALSE(directoryAcceptsFiles(at("missing")));
    EXPECT_FALSE(directoryAcceptsFiles(at("plain")));
}

// A load needs a folder it can list, nothing more.
TEST_F(FileIoTest, AFolderIsReadyForALoadWhenItCanBeListed) {
    write("plain", "x");
    EXPECT_TRUE(directoryListable(root));
    EXPECT_FALSE(directoryListable(at("missing")));
    EXPECT_FALSE(directoryListable(at("plain")));
    EXPECT_EQ(names(), (std::set<std::string>{"plain"}));
}

TEST_F(FileIoTest, AReadOnlyDiskTakesNoFile) {
    if (!mountSmallDisk("size=64k"))
        GTEST_SKIP() << "no tmpfs can be mounted here: " << std::strerror(errno);
    write("SET.KT3", "old");
    // The file has to be written before this remount. A read-only mount refuses writes even from
    // root, which permission bits on the folder would not.
    ASSERT_EQ(::mount("tmpfs", root.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
    EXPECT_FALSE(directoryAcceptsFiles(root));
    EXPECT_TRUE(directoryListable(root));  // its files still load
    EXPECT_FALSE(replaceFileAtomically(at("SET.KT3"), "new"));
    EXPECT_EQ(read("SET.KT3"), "old");
}

TEST_F(FileIoTest, ReadingTellsFilesFromWhatIsNoFile) {
    write("SET.KT3", "1\r\n2\r\n");
    ::mkdir(at("FOLDER.KT3").c_str(), 0755);
    ::mkfifo(at("PIPE.KT3").c_str(), 0644);
    write("BIG.KT3", std::string(2000, '1'));

    // The second argument is the size limit in bytes: the 6 bytes here pass under 1000, the 2000
    // of BIG.KT3 do not.
    const FileContents ok = readFileContents(at("SET.KT3"), 1000);
    EXPECT_EQ(ok.status, FileReadStatus::ok);
    EXPECT_EQ(ok.bytes, "1\r\n2\r\n");
    EXPECT_EQ(readFileContents(at("NONE.KT3"), 1000).status, FileReadStatus::missing);
    EXPECT_EQ(readFileContents(at("FOLDER.KT3"), 1000).status, FileReadStatus::notAFile);
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    EXPECT_EQ(readFileContents(at("PIPE.KT3"), 1000).status, FileReadStatus::notAFile);  // no hang
    EXPECT_EQ(readFileContents(at("BIG.KT3"), 1000).status, FileReadStatus::tooLarge);
    // Any kind of entry counts as existing, even one that readFileContents reports as notAFile.
    EXPECT_TRUE(pathExists(at("FOLDER.KT3")));
    EXPECT_FALSE(pathExists(at("NONE.KT3")));
}

}  // namespace
}  // namespace kt3
