#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/directory.h"
#include "platform/emergency_restore.h"
#include "platform/temporary_names.h"

namespace kt3 {

namespace {

// Closes on every way out.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // close() reports the last write errors of some file systems (NFS).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind(kPathSeparator);
    if (slash == std::string::npos) return ".";
    if (slash == 0) return std::string(1, kPathSeparator);
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const auto slash = path.rfind(kPathSeparator);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new hidden file beside `target`, created exclusively so that no file of
// the folder is ever opened by mistake; its name comes back in `name`.
std::optional<int> createTemporary(const std::string& folder, const std::string& base,
                                   std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folder, base, static_cast<std::uint32_t>(::getpid()));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

// True for a temporary name whose process no longer runs: its save was
// killed before it could remove it. A number given to another process since
// keeps its file until that one ends too; a few bytes, never a loss.
bool isLeftByAnEndedSave(std::string_view name) {
    // A pid_t is a signed int: a larger number is no process.
    const std::optional<std::uint32_t> owner = temporaryOwner(name);
    if (!owner || *owner > static_cast<std::uint32_t>(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(static_cast<pid_t>(*owner), 0) != 0 && errno == ESRCH;
}

void removeTemporariesOfEndedSaves(const std::string& folder) {
    for (const DirectoryEntryInfo& e : readDirectory(folder))
        if (e.kind == EntryKind::file && isLeftByAnEndedSave(e.name))
            (void)::unlink(joinPath(folder, e.name).c_str());
}

// The name a save replaces: path itself, or the file its symbolic links
// lead to, each link read from the folder it stands in. A link that leads
// nowhere yet gives the file it names, as writing through it would create.
// Nothing after too many links: a loop.
std::optional<std::string> followLinks(std::string path) {
    constexpr int kMostLinks = 40;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::array<char, PATH_MAX> target{};
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return std::nullopt;
        const std::string held(target.data(), static_cast<std::size_t>(n));
        path = held.front() == kPathSeparator ? held : joinPath(folderOf(path), held);
    }
    return std::nullopt;
}

bool standsForOtherThanAFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

// The new file takes the old one's owner and group where the saver may give
// them away (root any; a member of the file's group that group), then its
// permissions, which a change of owner clears in part. A set-user-ID or
// set-group-ID bit stays only with the owner or group it names, never lent
// to the saver's. The permissions come back: a write by anyone but root
// clears the set-ID bits, so they are set again once the file is written.
mode_t keepOwnerAndPermissions(int fd, const struct stat& existing) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    mode_t mode = existing.st_mode & 07777;
    struct stat now {};
    if (::fstat(fd, &now) != 0) return mode & ~(S_ISUID | S_ISGID);
    if (now.st_uid != existing.st_uid) mode &= ~S_ISUID;
    if (now.st_gid != existing.st_gid) mode &= ~S_ISGID;
    (void)::fchmod(fd, mode);
    return mode;
}

// The signals from outside wait for the life of the object. A fault of the
// program's own is not held: held, it would end the process without the
// handler that gives the terminal back.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t held;
        ::sigfillset(&held);
        for (const int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS})
            ::sigdelset(&held, fault);
        ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_{};
};

// A save's temporary file, created beside its target and known to the
// signal handlers while it stands. The signals wait from its creation until
// it is known: one that ended the program in between would leave it.
class UnfinishedFile {
  public:
    UnfinishedFile(const std::string& folder, const std::string& base) {
        const SignalsHeld held;
        created_ = createTemporary(folder, base, name_);
        if (created_) emergency::noteUnfinishedFile(name_);
    }
    ~UnfinishedFile() {
        if (created_) emergency::unfinishedFileDone();
    }
    UnfinishedFile(const UnfinishedFile&) = delete;
    UnfinishedFile& operator=(const UnfinishedFile&) = delete;

    const std::optional<int>& created() const { return created_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    std::optional<int> created_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

FileContents readFileContents(const std::string& path, std::size_t maxBytes) {
    FileContents result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) {
        result.status = errno == ENOENT ? FileReadStatus::missing : FileReadStatus::unreadable;
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.status = FileReadStatus::readFailed;
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = FileReadStatus::notAFile;
        return result;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        result.status = FileReadStatus::tooLarge;
        return result;
    }
    std::string bytes;
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = FileReadStatus::readFailed;
            return result;
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
        // A file growing while it is read is cut where the limit stands.
        if (bytes.size() > maxBytes) {
            result.status = FileReadStatus::tooLarge;
            return result;
        }
    }
    result.status = FileReadStatus::ok;
    result.bytes = std::move(bytes);
    return result;
}

bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool replaceFileAtomically(const std::string& path, std::string_view contents) {
    const std::optional<std::string> target = followLinks(path);
    if (!target) return false;
    // Through a link only a file is replaced: a link to a device or a pipe
    // (NUL.KT3 to /dev/null, saved by root) must not cost the system that
    // node, nor a link to a folder put a file beside it.
    if (*target != path && standsForOtherThanAFile(*target)) return false;
    const std::string folder = folderOf(*target);
    removeTemporariesOfEndedSaves(folder);
    const UnfinishedFile unfinished(folder, baseOf(*target));
    if (!unfinished.created()) return false;
    const std::string& temporary = unfinished.name();
    FileDescriptor fd(*unfinished.created());

    struct stat existing {};
    mode_t kept = 0;
    if (::stat(target->c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        kept = keepOwnerAndPermissions(fd.get(), existing);

    bool written = writeAll(fd.get(), contents);
    if (written && (kept & (S_ISUID | S_ISGID)) != 0) (void)::fchmod(fd.get(), kept);
    written = written && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temporary.c_str(), target->c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is only lasting once the folder is on the disk too. A
    // failure here (file systems that cannot flush a folder) loses nothing:
    // either the old file or the complete new one stands.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) (void)::fsync(dir.get());
    return true;
}

bool directoryAcceptsFiles(const std::string& directory) {
    std::string probe;
    const std::optional<int> created =
        createTemporary(directory.empty() ? "." : directory, "probe", probe);
    if (!created) return false;
    FileDescriptor fd(*created);
    fd.close();
    return ::unlink(probe.c_str()) == 0;
}

bool directoryListable(const std::string& directory) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(
        ::opendir(directory.empty() ? "." : directory.c_str()), ::closedir);
    if (!dir) return false;
    errno = 0;
    return ::readdir(dir.get()) != nullptr || errno == 0;
}

}  // namespace kt3
