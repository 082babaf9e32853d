#pragma once
// Whole-file reading and writing as the configuration files need it: a
// file read at once, a file replaced so that a crash, a full disk or a
// vanished folder never leaves a truncated configuration, and the test that
// a folder can take a new file.
#include <cstddef>
#include <string>
#include <string_view>

namespace kt3 {

enum class FileReadStatus {
    ok,
    missing,     // no such file
    notAFile,    // a folder, a device, a pipe
    tooLarge,    // more than the limit asked for
    unreadable,  // no permission, an I/O error
};

struct FileContents {
    FileReadStatus status = FileReadStatus::missing;
    std::string bytes;
};

// The bytes of the regular file at path, when it holds at most maxBytes.
FileContents readFileContents(const std::string& path, std::size_t maxBytes);

// True when something (a file, a folder, ...) has that name.
bool pathExists(const std::string& path);

// Puts contents at path: written to a new hidden file in the same folder,
// flushed to the disk, then renamed over path, and the folder flushed. An
// existing file keeps its permissions. On any failure (no permission, full
// disk, file size limit, the folder gone) false is returned, the temporary
// file is removed and whatever stood at path is untouched.
bool replaceFileAtomically(const std::string& path, std::string_view contents);

// True when a new file can be created in the folder: a file of a name of
// its own is created there and removed again, so no file of the folder is
// ever touched.
bool directoryAcceptsFiles(const std::string& directory);

}  // namespace kt3
