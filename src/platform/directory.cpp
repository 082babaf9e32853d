#include "platform/directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

namespace kt3 {

namespace {

EntryKind kindOf(const std::string& directory, const dirent& entry) {
    const std::string path =
        (directory.empty() ? std::string(".") : directory) + "/" + entry.d_name;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return EntryKind::other;  // broken link, vanished
    if (S_ISREG(st.st_mode)) return EntryKind::file;
    if (S_ISDIR(st.st_mode)) return EntryKind::directory;
    return EntryKind::other;
}

}  // namespace

std::vector<DirectoryEntryInfo> readDirectory(const std::string& path) {
    std::vector<DirectoryEntryInfo> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.empty() ? "." : path.c_str()),
                                                  ::closedir);
    if (!dir) return entries;
    while (const dirent* e = ::readdir(dir.get()))
        entries.push_back(DirectoryEntryInfo{e->d_name, kindOf(path, *e)});
    return entries;
}

std::optional<std::string> existingNameAnyCase(const std::string& directory,
                                               const std::string& name) {
    struct stat st {};
    if (::lstat(joinPath(directory, name).c_str(), &st) == 0) return name;
    // Of two or more in other cases none is more this configuration than
    // the others: replacing one picked by its letters could cost the file
    // the user meant to keep, so the name stays the one asked for.
    std::optional<std::string> found;
    for (const DirectoryEntryInfo& e : readDirectory(directory)) {
        if (!sameIgnoringCase(e.name, name)) continue;
        if (found) return std::nullopt;
        found = e.name;
    }
    return found;
}

std::string fullPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path.empty() ? "." : path, ec);
    if (ec) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == kPathSeparator) text.pop_back();
    return text;
}

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == kPathSeparator) return directory + name;
    return directory + kPathSeparator + name;
}

}  // namespace kt3
