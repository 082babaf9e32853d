#pragma once
// A list of references to strings with a cursor that may rest past the last
// entry (the end sentinel). The list does not own the strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace kt3 {

class StringList {
  public:
    StringList() = default;
    virtual ~StringList() = default;
    StringList(const StringList&) = delete;
    StringList& operator=(const StringList&) = delete;

    // Cursor to the first entry (the sentinel when there is none).
    void resetList() { current_ = 0; }
    // One step; at either end the cursor stays.
    virtual void previousEntry();
    virtual void nextEntry();
    // Links a reference in before the cursor; the new entry is current.
    virtual void insertEntry(const std::string* text);
    // Unlinks the entry under the cursor (not its text); the next one
    // becomes current. On the sentinel nothing happens.
    void deleteEntry();
    // Removes every entry.
    void clear();

    // The current entry's text, or "" on the sentinel.
    std::string currentText() const;
    std::size_t entryCount() const { return entries_.size(); }
    // Cursor to entry n (0 = first). With entries and n >= count: false,
    // cursor unchanged. Without entries: the sentinel, true.
    bool seekEntry(std::size_t n);
    // Entry i (1-based); "" on a list without entries; a missing entry of a
    // list with entries ends the program (220).
    std::string textAt(std::size_t i) const;
    // Each entry on its own line at the screen's cursor.
    virtual void writeAll(Ui& ui) const;

    // The cursor as an index: 0 the first entry, entryCount() the sentinel.
    std::size_t cursorIndex() const { return current_; }
    bool onSentinel() const { return current_ == entries_.size(); }

  protected:
    const std::string* currentReference() const {
        return onSentinel() ? nullptr : entries_[current_];
    }
    // Entry i (0-based) without moving the cursor; none past the end.
    const std::string* referenceAt(std::size_t i) const {
        return i < entries_.size() ? entries_[i] : nullptr;
    }

  private:
    std::vector<const std::string*> entries_;
    std::size_t current_ = 0;
};

}  // namespace kt3
