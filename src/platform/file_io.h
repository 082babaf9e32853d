#pragma once
// Whole-file reading and writing as the configuration files need it: a
// file read at once, a file replaced so that a crash, a full disk or a
// vanished folder never leaves a truncated configuration, and the tests that
// a folder can be listed or take a new file.
#include <cstddef>
#include <string>
#include <string_view>

namespace kt3 {

enum class FileReadStatus {
    ok,
    missing,     // no such file
    notAFile,    // a folder, a device, a pipe
    tooLarge,    // more than the limit asked for
    unreadable,  // could not be opened: no permission
    readFailed,  // opened, but reading it failed: an I/O error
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
// flushed to the disk, then renamed over path, and the folder flushed. A
// path that is a symbolic link (or a chain of them) is written through: the
// file it leads to is replaced, in that file's folder, and the link stays;
// a link to anything but a file (a folder, a device, a pipe) is refused.
// An existing file keeps its permissions, and its owner and group as far as
// the saver may give them (root: both; a member of the file's group: the
// group), a set-ID bit only with the owner or group it names; extended
// attributes and ACLs are not carried over. On any failure (no permission,
// full disk, file size limit, the folder gone, a loop of links) false is
// returned, the temporary file is removed and whatever stood at path is
// untouched.
//
// The hidden temporary files that killed saves left in that folder are
// removed first, those of processes that no longer run.
bool replaceFileAtomically(const std::string& path, std::string_view contents);

// True when a new file can be created in the folder: a file of a name of
// its own is created there and removed again, so no file of the folder is
// ever touched.
bool directoryAcceptsFiles(const std::string& directory);

// True when the folder ("" is the current one) can be opened and listed:
// all a load needs, on a read-only disk too.
bool directoryListable(const std::string& directory);

}  // namespace kt3
