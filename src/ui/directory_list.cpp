#include "ui/directory_list.h"

#include "platform/cp437.h"
#include "platform/program_exit.h"

namespace kt3 {

namespace {

// Sorts before every name, so that sorted insertion always has an entry to
// start from; removed once the directory is read.
const std::string kFirstEntry(1, '\0');

bool hidden(const std::string& name) {
    return name.starts_with('.') && name != "..";
}

}  // namespace

std::string shownName(std::string_view name, std::size_t maxLength) {
    std::string text = utf8ToCp437(name);
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        // The parent mark and the bytes the screen acts upon (bell, line
        // ends) must not come from a name.
        if (b < 0x20 || b == 0x7F || c == kParentMark) c = '?';
    }
    if (text.size() > maxLength && maxLength > 0) {
        text.resize(maxLength - 1);
        text.push_back(kShortenedMark);
    }
    return text;
}

DirectoryList::DirectoryList(std::string_view pattern, std::string_view directory, bool dirsOnly) {
    StringList::insertEntry(&kFirstEntry);
    const std::vector<DirectoryEntryInfo> found = readDirectory(std::string(directory));
    std::size_t fileCount = 0;
    if (!dirsOnly) {
        for (const DirectoryEntryInfo& e : found) {
            if (e.kind != EntryKind::file || hidden(e.name) || !matchesPattern(e.name, pattern))
                continue;
            const std::string* text = addEntry(shownName(e.name), e.name, false);
            resetList();
            insertSorted(text);
        }
        fileCount = entryCount();
    }
    for (const DirectoryEntryInfo& e : found) {
        if (e.kind != EntryKind::directory || e.name == "." || hidden(e.name)) continue;
        std::string text = e.name == ".." ? std::string(1, kParentMark) + ".."
                                          : shownName(e.name, kDirectoryEntryLength - 1);
        text.push_back(kPathSeparator);
        const std::string* owned = addEntry(std::move(text), e.name, true);
        if (dirsOnly) {
            resetList();
        } else {
            if (!seekEntry(fileCount - 1)) throw ProgramExit(exit_code::kListPosition);
            nextEntry();
        }
        insertSorted(owned);
    }
    resetList();
    deleteEntry();
}

const std::string* DirectoryList::addEntry(std::string text, std::string name, bool directory) {
    owned_.push_back(Entry{std::move(text), std::move(name), directory});
    return &owned_.back().text;
}

void DirectoryList::insertSorted(const std::string* text) {
    // The entries from the cursor on are in order, so their place is found
    // by halves: walked to one by one, a folder of some ten thousand names
    // took seconds to list.
    std::size_t first = cursorIndex();
    std::size_t last = entryCount();
    while (first < last) {
        const std::size_t middle = first + (last - first) / 2;
        if (*referenceAt(middle) < *text) {
            first = middle + 1;
        } else {
            last = middle;
        }
    }
    if (first < entryCount()) {
        seekEntry(first);
    } else if (first > 0) {  // past the last entry
        seekEntry(first - 1);
        nextEntry();
    }
    StringList::insertEntry(text);
}

const DirectoryList::Entry* DirectoryList::findEntry(const std::string* text) const {
    for (const Entry& e : owned_)
        if (&e.text == text) return &e;
    return nullptr;
}

std::string DirectoryList::currentName() const {
    const Entry* e = findEntry(currentReference());
    return e ? e->name : std::string();
}

bool DirectoryList::currentIsDirectory() const {
    const Entry* e = findEntry(currentReference());
    return e && e->directory;
}

std::string DirectoryList::nameAt(std::size_t i) const {
    const Entry* e = i >= 1 ? findEntry(referenceAt(i - 1)) : nullptr;
    return e ? e->name : std::string();
}

}  // namespace kt3
