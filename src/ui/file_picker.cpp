/*
 * Lets the user pick a file, entering directories on the way. run shows one directory and returns
 * the chosen name, and chooseFile repeats it with a new picker while that name ends with the path
 * separator, moving directory along at each step.
 */
#include "ui/file_picker.h"

#include "platform/cp437.h"
#include "platform/directory.h"

namespace kt3 {

namespace {

constexpr std::string_view kFilePickerStatus =
    "\0Esc\1: annulation   \0↑\1 \0↓\1 \0←\1 \0→\1 \0PgUp\1 \0PgDn\1 \0Home\1: déplacements   "
    "\0<─┘\1: validation"_cp;

bool namesDirectory(const std::string& result) {
    return !result.empty() && result.back() == kPathSeparator;
}

}  // namespace

std::string_view filePickerStatusText() {
    return kFilePickerStatus;
}

void FilePicker::run(int x, int y, std::string_view pattern, const std::string& directory,
                     std::string& result) {
    const std::string folder = directory.empty() || directory.back() == kPathSeparator
                                   ? directory
                                   : directory + kPathSeparator;
    open(x, y, kFilePickerStatus, joinPath(fullPath(folder), std::string(pattern)), pattern, folder,
         false);
    clearInterior();
    const ListExit exit = runKeys(false);
    result = exit == ListExit::esc ? std::string() : selectedResult();
    closeWindow();
}

std::string chooseFile(Ui& ui, std::string_view pattern, std::string& directory) {
    std::string result;
    for (;;) {
        FilePicker picker(ui);
        picker.run(kPickerColumn, kPickerRow, pattern, directory, result);
        // A file name and the empty result of Esc both end the loop here.
        if (!namesDirectory(result)) break;
        result.pop_back();
        directory = fullPath(joinPath(directory, result));
    }
    // If the loop ended in the first directory, the path is still as the caller gave it, perhaps
    // empty or relative.
    directory = fullPath(directory);
    return result;
}

}  // namespace kt3
