/*
 * Lets the user walk through directories and choose one. run shows a single directory and reports
 * the key's outcome through result and validated_; chooseDirectory calls it in a loop, joining the
 * entered name to the path until F10 or an empty result ends the walk.
 */
#include "ui/directory_picker.h"

#include "platform/cp437.h"
#include "platform/directory.h"
#include "ui/file_picker.h"

namespace kt3 {

namespace {

constexpr std::string_view kDirectoryPickerStatus =
    "\0↑\1 \0↓\1 \0←\1 \0→\1 \0PgUp\1 \0PgDn\1 \0Home\1 \0<─┘\1: déplacements "
    "\0F10\1: validation \0Esc\1: sélection titre"_cp;

}  // namespace

std::string_view directoryPickerStatusText() {
    return kDirectoryPickerStatus;
}

void DirectoryPicker::run(int x, int y, const std::string& directory, std::string& result) {
    const std::string folder = directory.empty() || directory.back() == kPathSeparator
                                   ? directory
                                   : directory + kPathSeparator;
    open(x, y, kDirectoryPickerStatus, joinPath(fullPath(folder), ""), "", folder, true);
    result.clear();
    validated_ = false;
    if (entryCount() > 0) {
        clearInterior();
        const ListExit exit = runKeys(true);
        if (exit != ListExit::esc) result = selectedResult();
        // Decided before the mark goes in, since the mark would make an empty result look like a
        // choice.
        validated_ = exit == ListExit::f10 && !result.empty();
        if (validated_) result.insert(result.begin(), kParentMark);
    }
    closeWindow();
}

std::string chooseDirectory(Ui& ui, const std::string& start) {
    std::string path = start;
    std::string result;
    for (;;) {
        DirectoryPicker picker(ui);
        picker.run(kPickerColumn, kPickerRow, path, result);
        // Nothing was entered, so path stays at the directory just shown.
        if (result.empty()) break;
        const bool validated = picker.validated();
        // The mark must go before the name is joined to the path.
        if (validated) result.erase(result.begin());
        if (!result.empty() && result.back() == kPathSeparator) {
            result.pop_back();
            path = fullPath(joinPath(path, result));
        }
        if (validated) break;
    }
    return fullPath(path);
}

}  // namespace kt3
