#pragma once
// The small windows of the "Fichier" menu: the file name on row 24, the
// alerts, the name of a file to save and the replace question.
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/framed_window.h"
#include "ui/ui.h"

namespace kt3 {

// The longest name the row-24 window shows: a DOS name and its extension.
inline constexpr std::size_t kShownFileNameLength = 12;

// Writes name (CP437) at column 2 of the file-name window and clears the
// rest of its row; the viewport, colours and cursor stay as they were. No
// window: nothing to do.
void showFileName(Ui& ui, FramedWindow* titleWindow, std::string_view name);

// "lecteur non pret" until a key is pressed.
void showDriveNotReady(Ui& ui);

// "fichier illisible" until a key is pressed; with the line that holds no
// number (1-based), or 0 for a file that could not be read at all.
void showUnreadableFile(Ui& ui, std::size_t badLine);

// Asks for the name of the file to save in directory (shown in the frame):
// up to 8 letters, digits and "_", in upper case; "" after Esc or Enter
// alone.
std::string askSaveName(Ui& ui, std::string_view directory);

// "remplacement du fichier existant : O/N? ": true for O.
bool askReplace(Ui& ui);

}  // namespace kt3
