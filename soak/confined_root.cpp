#include "confined_root.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace kt3::soak {

namespace {

bool writeFile(const char* path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// This process alone, as root of a user namespace that maps its own user
// and group: allowed to chroot, and to nothing outside it that the user
// could not do anyway.
bool enterOwnUserNamespace() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER) != 0) return false;
    return writeFile("/proc/self/setgroups", "deny") &&
           writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

}  // namespace

ConfinedRoot::ConfinedRoot(const std::filesystem::path& folder)
    : realRoot_(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)),
      startDirectory_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    try {
        if (realRoot_ < 0 || startDirectory_ < 0)
            throw std::runtime_error("cannot keep the way back to the real root");
        how_ = "chroot";
        if (::chroot(folder.c_str()) != 0) {
            const int first = errno;
            how_ = "chroot in a user namespace";
            if (first != EPERM || !enterOwnUserNamespace() || ::chroot(folder.c_str()) != 0)
                throw std::runtime_error(
                    "cannot make " + folder.string() + " the root of the run (chroot: " +
                    std::strerror(first) + (first == EPERM ? "; no user namespace either" : "") +
                    "): the file dialogs would save files all over the machine");
        }
        if (::chdir("/") != 0) throw std::runtime_error("chdir to the new root");
    } catch (...) {
        leave();
        throw;
    }
}

ConfinedRoot::~ConfinedRoot() {
    leave();
}

void ConfinedRoot::leave() {
    // Back through the descriptors kept from before: the real root, and the
    // directory the process started in.
    if (realRoot_ >= 0 && ::fchdir(realRoot_) == 0 && ::chroot(".") == 0 && startDirectory_ >= 0)
        static_cast<void>(::fchdir(startDirectory_));
    if (realRoot_ >= 0) ::close(realRoot_);
    if (startDirectory_ >= 0) ::close(startDirectory_);
    realRoot_ = -1;
    startDirectory_ = -1;
}

}  // namespace kt3::soak
