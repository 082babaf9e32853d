#pragma once
// Context help: the topic of a menu item from aide.hlp, in a window until a
// key is pressed.
#include <filesystem>
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

// Shows the topic `keyword` (CP437, with its leading "*") of the aide.hlp in
// `folder`; the file is read again at every call. When the file cannot be
// read nothing is shown but the brief "Chargement de l'aide" status line. A
// keyword the file lacks, or a topic without text, shows a one-line window
// saying so, so that the help key never seems dead.
void showHelpTopic(Ui& ui, const std::filesystem::path& folder, std::string_view keyword);

// True when the aide.hlp of `folder` can be opened for reading.
bool helpFileReadable(const std::filesystem::path& folder);

}  // namespace kt3
