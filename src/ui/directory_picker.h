#pragma once
// The directory picker: the subdirectories of a directory and its parent,
// Enter to walk, F10 to choose one, Esc to choose the one shown; and
// chooseDirectory, which walks until a choice is made.
#include <string>
#include <string_view>

#include "ui/list_window.h"

namespace kt3 {

class DirectoryPicker : public ListWindow {
  public:
    explicit DirectoryPicker(Ui& ui) : ListWindow(ui) {}

    // Opens at interior (x, y) on directory, runs until Enter, F10 or Esc,
    // closes. result: "" on Esc, and at once when the directory has no
    // subdirectory to show; after Enter the entry's real name and the
    // separator ("../" for the parent); after F10 the same behind the
    // parent mark (byte 255), the sign of a validated choice.
    void run(int x, int y, const std::string& directory, std::string& result);

    // True when the last run ended with F10 on an entry. A folder's own
    // name may begin with byte 255, so the mark alone does not tell.
    bool validated() const { return validated_; }

  private:
    bool validated_ = false;
};

std::string_view directoryPickerStatusText();

// Walks from start and returns the absolute path of the directory chosen
// (F10 on an entry, or Esc for the one in the title), without a separator
// at the end (the root aside).
std::string chooseDirectory(Ui& ui, const std::string& start);

}  // namespace kt3
