#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <optional>

#include "platform/directory.h"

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

std::atomic<unsigned> temporaryCounter{0};

// A new hidden file beside `target`, created exclusively so that no file of
// the folder is ever opened by mistake; its name comes back in `name`.
std::optional<int> createTemporary(const std::string& folder, const std::string& base,
                                   std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = joinPath(folder, "." + base + ".kt3-" + std::to_string(::getpid()) + "-" +
                                    std::to_string(temporaryCounter++));
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return std::nullopt;
    }
    return std::nullopt;
}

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
        result.status = FileReadStatus::unreadable;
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
            result.status = FileReadStatus::unreadable;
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
    const std::string folder = folderOf(path);
    std::string temporary;
    const std::optional<int> created = createTemporary(folder, baseOf(path), temporary);
    if (!created) return false;
    FileDescriptor fd(*created);

    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        (void)::fchmod(fd.get(), existing.st_mode & 07777);

    const bool written = writeAll(fd.get(), contents) && ::fsync(fd.get()) == 0;
    if (!fd.close() || !written || ::rename(temporary.c_str(), path.c_str()) != 0) {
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

}  // namespace kt3
