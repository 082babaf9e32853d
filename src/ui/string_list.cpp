/*
 * Edits and walks a vector of string pointers through one index, current_, which runs from 0 to
 * the entry count; at the count no entry is current. Insertion and removal happen at that index,
 * and the strings stay with their owner.
 */
#include "ui/string_list.h"

#include "platform/program_exit.h"
#include "ui/screen.h"

namespace kt3 {

namespace {
constexpr std::size_t kTextLength = 255;
}

void StringList::previousEntry() {
    if (current_ > 0) --current_;
}

void StringList::nextEntry() {
    if (current_ < entries_.size()) ++current_;
}

void StringList::insertEntry(const std::string* text) {
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(current_), text);
}

void StringList::deleteEntry() {
    if (onSentinel()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(current_));
}

void StringList::clear() {
    entries_.clear();
    current_ = 0;
}

std::string StringList::currentText() const {
    const std::string* text = currentReference();
    return text ? text->substr(0, kTextLength) : std::string();
}

bool StringList::seekEntry(std::size_t n) {
    if (!entries_.empty() && n >= entries_.size()) return false;
    current_ = entries_.empty() ? 0 : n;
    return true;
}

std::string StringList::textAt(std::size_t i) const {
    // The empty list is answered before the range check: textAt(3) gives "" there, but ends the
    // program on a list of two.
    if (entries_.empty()) return {};
    if (i < 1 || i > entries_.size()) throw ProgramExit(exit_code::kListPosition);
    return entries_[i - 1]->substr(0, kTextLength);
}

void StringList::writeAll(Ui& ui) const {
    for (const std::string* text : entries_) {
        writeText(ui, *text);
        newLine(ui);
    }
}

}  // namespace kt3
