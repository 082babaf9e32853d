#pragma once
// The file picker: the files of a directory that match a pattern, then its
// subdirectories and its parent, to walk through and pick a file from; and
// chooseFile, which walks until a file is picked.
#include <string>
#include <string_view>

#include "ui/list_window.h"

namespace kt3 {

class FilePicker : public ListWindow {
  public:
    explicit FilePicker(Ui& ui) : ListWindow(ui) {}

    // Opens at interior (x, y) on directory ("" is the current one), runs
    // until Enter or Esc, closes. result: the chosen entry's real name, a
    // directory's followed by the separator ("../" for the parent); "" on
    // Esc or in an empty list.
    void run(int x, int y, std::string_view pattern, const std::string& directory,
             std::string& result);
};

std::string_view filePickerStatusText();

// Walks from directory through the subdirectories the user enters until a
// file is chosen, and returns its name; directory is then the absolute path
// of the folder that holds it, without a separator at the end (the root
// aside). On Esc returns "" with directory the folder last shown.
std::string chooseFile(Ui& ui, std::string_view pattern, std::string& directory);

// Where both pickers open.
inline constexpr int kPickerColumn = 10;
inline constexpr int kPickerRow = 5;

}  // namespace kt3
