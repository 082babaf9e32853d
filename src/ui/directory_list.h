#pragma once
// The names of one directory, owned by the list: matching files in
// ascending byte order, then the subdirectories (each followed by the path
// separator) sorted, then the parent directory as byte 255, "..", separator.
// With dirsOnly, the subdirectories alone, sorted the same way: the order
// the system gives is no order at all on most file systems.
//
// Every subdirectory is listed, dots in its name or not. Names starting
// with "." are hidden files and are not listed (the parent entry aside).
//
// Each entry keeps its text as shown (CP437, at most 13 characters) and,
// beside it, the real name on the disk, which is what gets opened.
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "platform/directory.h"
#include "ui/string_list.h"

namespace kt3 {

inline constexpr std::size_t kDirectoryEntryLength = 13;
inline constexpr char kParentMark = '\xFF';
// Ends a name shortened to fit its cell.
inline constexpr char kShortenedMark = '~';

// A name from the disk as a list shows it: converted to CP437 ("?" for
// what the code page lacks or what would act as a control byte), and when
// longer than maxLength cut to maxLength - 1 characters and the mark.
std::string shownName(std::string_view name, std::size_t maxLength = kDirectoryEntryLength);

class DirectoryList : public StringList {
  public:
    // pattern as "*.KT3"; directory empty (the current one) or ending with
    // the separator.
    DirectoryList(std::string_view pattern, std::string_view directory, bool dirsOnly);

    // Sorted insertion: from the cursor on, past every entry whose text is
    // smaller (byte order, a prefix is smaller). The entries from the cursor
    // on are in order, as the constructor leaves them wherever it inserts.
    void insertSorted(const std::string* text);
    void insertEntry(const std::string* text) override { insertSorted(text); }

    // The real name of the entry under the cursor ("" on the sentinel), and
    // of entry i (1-based, "" when missing). The parent entry's name is "..".
    std::string currentName() const;
    std::string nameAt(std::size_t i) const;
    // True when the entry under the cursor is a directory (the parent one
    // included).
    bool currentIsDirectory() const;

  private:
    struct Entry {
        std::string text;  // as shown
        std::string name;  // as on the disk
        bool directory = false;
    };
    const Entry* findEntry(const std::string* text) const;
    const std::string* addEntry(std::string text, std::string name, bool directory);

    std::deque<Entry> owned_;  // stable addresses for the list's references
};

}  // namespace kt3
