#pragma once
// Directory reading as the program needs it: each entry's name and kind,
// and the DOS-style name patterns ("*.KT3", "*.").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kt3 {

// The native path separator, ending every directory name the program shows.
inline constexpr char kPathSeparator = '/';

enum class EntryKind {
    file,       // an ordinary file
    directory,  // a directory (a link to one counts as one)
    other       // anything the program does not list: devices, sockets, broken links
};

struct DirectoryEntryInfo {
    std::string name;  // as on the disk
    EntryKind kind = EntryKind::other;
};

// The entries of the directory at path ("" is the current directory), "."
// and ".." included, in the order the system gives them. An unreadable
// directory gives none; an error part-way keeps what was read before it.
std::vector<DirectoryEntryInfo> readDirectory(const std::string& path);

// DOS-style match: name and pattern are each split at their last "." into
// base and extension, matched part by part; "*" matches the rest of a part,
// "?" one character or none at the part's end. "*." (and "*") match names
// without an extension, "*.*" every name. Letters match in either case, as
// they did on DOS, where "*.kt3" found "A.KT3": files copied from other
// systems often carry lower-case names.
bool matchesPattern(std::string_view name, std::string_view pattern);

// a and b the same but for the case of their ASCII letters.
bool sameIgnoringCase(std::string_view a, std::string_view b);

// The name on the disk of what, in directory ("" is the current one), is
// called `name` in any case of its letters, as DOS saw names: `name` itself
// when it is there, otherwise the one such entry; nothing when there is
// none, when there are several (no telling which one is meant) or when the
// directory cannot be read.
std::optional<std::string> existingNameAnyCase(const std::string& directory,
                                               const std::string& name);

// The absolute form of path ("" is the current directory), with "." and
// ".." resolved by name and no separator at the end, except for the root.
std::string fullPath(const std::string& path);

// directory (possibly "") and a name in it, with one separator between.
std::string joinPath(const std::string& directory, const std::string& name);

}  // namespace kt3
