#include "platform/file_io.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "platform/directory.h"
#include "platform/temporary_names.h"
#include "platform/win32/wide_text.h"

namespace kt3 {

namespace {

struct HandleClose {
    void operator()(HANDLE h) const {
        if (h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
};
using FileHandle = std::unique_ptr<void, HandleClose>;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

std::size_t lastSeparator(const std::string& path) {
    return path.find_last_of("\\/");
}

std::string folderOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    if (slash == std::string::npos)
        return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
    if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const auto slash = lastSeparator(path);
    if (slash != std::string::npos) return path.substr(slash + 1);
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}

DWORD attributesOf(const std::string& path) {
    return ::GetFileAttributesW(win32::widen(path).c_str());
}

// A new file beside the target, created only if no file has that name, so
// that no file of the folder is ever opened by mistake; its name comes back
// in `name`. It is hidden until the rename gives it the attributes of the
// file it replaces.
FileHandle createTemporary(const std::string& folder, const std::string& base, std::string& name,
                           DWORD flags = 0) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(folder, base, ::GetCurrentProcessId());
        FileHandle file(::CreateFileW(win32::widen(name).c_str(), GENERIC_WRITE | DELETE, 0,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | flags, nullptr));
        if (file.get() != INVALID_HANDLE_VALUE) return file;
        if (::GetLastError() != ERROR_FILE_EXISTS) return FileHandle(INVALID_HANDLE_VALUE);
    }
    return FileHandle(INVALID_HANDLE_VALUE);
}

bool processEnded(DWORD pid) {
    const FileHandle process(::OpenProcess(SYNCHRONIZE, FALSE, pid));
    if (process.get() == nullptr) return ::GetLastError() == ERROR_INVALID_PARAMETER;
    return ::WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

// True for a temporary name whose process no longer runs: its save was
// killed before it could remove it.
bool isLeftByAnEndedSave(std::string_view name) {
    const std::optional<std::uint32_t> owner = temporaryOwner(name);
    return owner && processEnded(*owner);
}

void removeTemporariesOfEndedSaves(const std::string& folder) {
    for (const DirectoryEntryInfo& e : readDirectory(folder))
        if (e.kind == EntryKind::file && isLeftByAnEndedSave(e.name))
            ::DeleteFileW(win32::widen(joinPath(folder, e.name)).c_str());
}

// The file a save replaces: path itself, or what its links lead to (the
// rename would otherwise put the file in the link's place). Nothing when a
// link leads nowhere that can be named.
std::optional<std::string> followLinks(const std::string& path) {
    const DWORD attributes = attributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    const FileHandle target(::CreateFileW(win32::widen(path).c_str(), 0, kShareAll, nullptr,
                                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (target.get() == INVALID_HANDLE_VALUE) return std::nullopt;
    std::wstring name(MAX_PATH, L'\0');
    DWORD size = ::GetFinalPathNameByHandleW(target.get(), name.data(),
                                             static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
    if (size >= name.size()) {
        name.resize(size);
        size = ::GetFinalPathNameByHandleW(target.get(), name.data(),
                                           static_cast<DWORD>(name.size()), VOLUME_NAME_DOS);
    }
    if (size == 0 || size >= name.size()) return std::nullopt;
    name.resize(size);
    constexpr std::wstring_view kLongPrefix = L"\\\\?\\";
    if (name.starts_with(kLongPrefix) && name.size() > 5 && name[5] == L':')
        name.erase(0, kLongPrefix.size());
    return win32::narrow(name);
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

// The new file takes the old one's attributes (archive, hidden, system);
// a read-only file is not replaced at all, as DOS would not write it.
bool keepAttributes(HANDLE file, DWORD existing) {
    FILE_BASIC_INFO info{};  // times 0: left as they are
    info.FileAttributes = existing == INVALID_FILE_ATTRIBUTES
                              ? FILE_ATTRIBUTE_ARCHIVE
                              : existing & ~FILE_ATTRIBUTE_TEMPORARY;
    if (info.FileAttributes == 0) info.FileAttributes = FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(file, FileBasicInfo, &info, sizeof info) != 0;
}

// A virus scanner or the indexer opens a file just written (the new one as
// it is closed, or the old one) without letting it be renamed, and lets go
// within moments: the rename is tried again for about a second before the
// save is given up. Other failures end it at once.
constexpr std::array<DWORD, 3> kPassingRefusals{ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION,
                                                ERROR_ACCESS_DENIED};
constexpr int kRenameAttempts = 20;
constexpr DWORD kRenamePauseMs = 50;

bool renameOver(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 1;; ++attempt) {
        if (::MoveFileExW(from.c_str(), to.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if (attempt == kRenameAttempts ||
            std::find(kPassingRefusals.begin(), kPassingRefusals.end(), error) ==
                kPassingRefusals.end())
            return false;
        ::Sleep(kRenamePauseMs);
    }
}

}  // namespace

FileContents readFileContents(const std::string& path, std::size_t maxBytes) {
    FileContents result;
    const std::wstring name = win32::widen(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.status = FileReadStatus::notAFile;
        return result;
    }
    const FileHandle file(::CreateFileW(name.c_str(), GENERIC_READ, kShareAll, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        result.status = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                                error == ERROR_INVALID_NAME
                            ? FileReadStatus::missing
                            : FileReadStatus::unreadable;
        return result;
    }
    // "CON", "NUL", "COM1" open as devices, whatever folder they are in.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.status = FileReadStatus::notAFile;
        return result;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.get(), &size)) {
        result.status = FileReadStatus::readFailed;
        return result;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        result.status = FileReadStatus::tooLarge;
        return result;
    }
    std::string bytes;
    char chunk[8192];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file.get(), chunk, sizeof chunk, &n, nullptr)) {
            result.status = FileReadStatus::readFailed;
            return result;
        }
        if (n == 0) break;
        bytes.append(chunk, n);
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
    return attributesOf(path) != INVALID_FILE_ATTRIBUTES;
}

// The new file is flushed (FlushFileBuffers) before it is renamed over the
// old one, and the rename itself is written through before it returns
// (MOVEFILE_WRITE_THROUGH): the folder is on the disk then too.
bool replaceFileAtomically(const std::string& path, std::string_view contents) {
    const std::optional<std::string> target = followLinks(path);
    if (!target) return false;
    const std::string folder = folderOf(*target);
    removeTemporariesOfEndedSaves(folder);
    std::string temporary;
    FileHandle file = createTemporary(folder, baseOf(*target), temporary);
    if (file.get() == INVALID_HANDLE_VALUE) return false;
    const std::wstring temporaryName = win32::widen(temporary);

    const DWORD existing = attributesOf(*target);
    const bool written = writeAll(file.get(), contents) && ::FlushFileBuffers(file.get()) &&
                         keepAttributes(file.get(), existing);
    file.reset();
    if (!written ||
        (existing != INVALID_FILE_ATTRIBUTES &&
         (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0) ||
        !renameOver(temporaryName, win32::widen(*target))) {
        ::SetFileAttributesW(temporaryName.c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileW(temporaryName.c_str());
        return false;
    }
    return true;
}

bool directoryAcceptsFiles(const std::string& directory) {
    std::string probe;
    FileHandle file = createTemporary(directory.empty() ? "." : directory, "probe", probe,
                                      FILE_FLAG_DELETE_ON_CLOSE);
    return file.get() != INVALID_HANDLE_VALUE;  // and gone with the handle
}

bool directoryListable(const std::string& directory) {
    std::wstring pattern = win32::widen(directory.empty() ? "." : directory);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &entry,
                                             FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return ::GetLastError() == ERROR_FILE_NOT_FOUND;
    ::FindClose(search);
    return true;
}

}  // namespace kt3
