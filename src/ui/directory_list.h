#pragma once
// The names of one directory, owned by the list: matching files in
// ascending byte order, then the subdirectories (each followed by the path
// separator) sorted, then the parent directory as byte 255, "..", separator.
// With dirsOnly, the subdirectories alone in the order the system gives.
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

class DirectoryList : public StringList {
  public:
    // pattern as "*.KT3"; directory empty (the current one) or ending with
    // the separator.
    DirectoryList(std::string_view pattern, std::string_view directory, bool dirsOnly);

    // Sorted insertion: from the cursor on, past every entry whose text is
    // smaller (byte order, a prefix is smaller).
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
