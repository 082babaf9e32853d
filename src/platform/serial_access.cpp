/*
 * Tells whether the user may read and write a device and, if not, whether joining its group would
 * help. The groups this process holds are compared with the account database, which may have
 * changed since login.
 */
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/serial_discovery.h"

namespace kt3 {

namespace {

// What the supplementary groups of this process hold.
bool processHasGroup(gid_t group) {
    // getgroups() may leave out the effective group.
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 &&
           std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

bool databaseListsUser(const group& entry) {
    const passwd* user = ::getpwuid(::getuid());
    if (user == nullptr) return false;
    // The primary group stands in the passwd entry and is often missing from gr_mem.
    if (user->pw_gid == entry.gr_gid) return true;
    for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member)
        if (std::string_view(*member) == user->pw_name) return true;
    return false;
}

}  // namespace

DeviceAccess deviceAccess(const std::string& path) {
    DeviceAccess access;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return access;
    if (::access(path.c_str(), R_OK | W_OK) == 0) {
        access.kind = DeviceAccess::Kind::allowed;
        return access;
    }
    access.kind = DeviceAccess::Kind::refused;
    constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
    // Joining helps only if the group has both bits and the process lacks that group: mode 0660
    // can qualify, 0640 cannot.
    if ((info.st_mode & kGroupReadWrite) != kGroupReadWrite || processHasGroup(info.st_gid))
        return access;
    const group* entry = ::getgrgid(info.st_gid);
    if (entry == nullptr || entry->gr_name == nullptr) return access;
    access.kind = DeviceAccess::Kind::joinGroup;
    access.group = entry->gr_name;
    // True here means listed in the database but not held by this process.
    access.joinedAfterLogin = databaseListsUser(*entry);
    return access;
}

}  // namespace kt3
