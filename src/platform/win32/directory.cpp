#include "platform/directory.h"

#include <windows.h>

#include <memory>

#include "platform/win32/wide_text.h"

namespace kt3 {

namespace {

struct FindClose {
    void operator()(HANDLE h) const { ::FindClose(h); }
};
using FindHandle = std::unique_ptr<void, FindClose>;

struct HandleClose {
    void operator()(HANDLE h) const { ::CloseHandle(h); }
};
using FileHandle = std::unique_ptr<void, HandleClose>;

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// What a link leads to (a symbolic link, a junction): the attributes of its
// target, nothing when it leads nowhere.
std::optional<DWORD> targetAttributes(const std::wstring& path) {
    const FileHandle target(
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (target.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(target.get(), &info)) return std::nullopt;
    return info.dwFileAttributes;
}

EntryKind kindOf(const std::wstring& folder, const WIN32_FIND_DATAW& entry) {
    std::optional<DWORD> attributes = entry.dwFileAttributes;
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        attributes = targetAttributes(folder + entry.cFileName);
    if (!attributes) return EntryKind::other;  // a broken link
    if ((*attributes & FILE_ATTRIBUTE_DEVICE) != 0) return EntryKind::other;
    if ((*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return EntryKind::directory;
    return EntryKind::file;
}

// The part of a full path that a trailing separator belongs to: "C:/", or
// the "/" of a path without a drive.
std::size_t rootLength(const std::string& path) {
    if (path.size() >= 3 && path[1] == ':' && isSeparator(path[2])) return 3;
    return 1;
}

}  // namespace

std::vector<DirectoryEntryInfo> readDirectory(const std::string& path) {
    std::vector<DirectoryEntryInfo> entries;
    std::wstring folder = win32::widen(path.empty() ? "." : path);
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
    WIN32_FIND_DATAW entry{};
    const HANDLE first = ::FindFirstFileExW((folder + L"*").c_str(), FindExInfoBasic, &entry,
                                            FindExSearchNameMatch, nullptr, 0);
    if (first == INVALID_HANDLE_VALUE) return entries;
    const FindHandle search(first);
    do {
        entries.push_back(
            DirectoryEntryInfo{win32::narrow(entry.cFileName), kindOf(folder, entry)});
    } while (::FindNextFileW(search.get(), &entry));
    return entries;
}

// The file systems of Windows find a name in any case of its letters
// already; the name asked for is the one given back when it opens.
std::optional<std::string> existingNameAnyCase(const std::string& directory,
                                               const std::string& name) {
    if (::GetFileAttributesW(win32::widen(joinPath(directory, name)).c_str()) !=
        INVALID_FILE_ATTRIBUTES)
        return name;
    std::optional<std::string> found;
    for (const DirectoryEntryInfo& e : readDirectory(directory))
        if (sameIgnoringCase(e.name, name) && (!found || e.name < *found)) found = e.name;
    return found;
}

// With the drive letter, "." and ".." resolved by name (GetFullPathNameW
// looks at nothing on the disk), and kPathSeparator between the names, as
// every other path the program shows.
std::string fullPath(const std::string& path) {
    const std::wstring wide = win32::widen(path.empty() ? "." : path);
    std::wstring absolute(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(absolute.size()),
                                              absolute.data(), nullptr);
        if (size == 0) {
            absolute = wide;
            break;
        }
        if (size < absolute.size()) {
            absolute.resize(size);
            break;
        }
        absolute.resize(size);  // the size needed, its terminator included
    }
    std::string text = win32::narrow(absolute);
    for (char& c : text)
        if (isSeparator(c)) c = kPathSeparator;
    while (text.size() > rootLength(text) && isSeparator(text.back())) text.pop_back();
    return text;
}

std::string joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (isSeparator(directory.back())) return directory + name;
    return directory + kPathSeparator + name;
}

}  // namespace kt3
