#pragma once
// The set's two codes: the access code and the power-on code.
#include <array>
#include <span>

#include "editors/editor_context.h"
#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

inline constexpr std::array kCodesEntries{
    MenuEntry{"Code d'accès"_cp, "*POSTE"},
    MenuEntry{"Code à la MST"_cp, "*ACCES"},
};
inline constexpr std::array<std::span<const MenuEntry>, 1> kCodesMenus{kCodesEntries};

// Which code editCode asks for.
enum class CodeKind {
    access = 0,   // "Code d'accès": exactly eight digits
    powerOn = 1,  // "Code à la MST": up to eight digits, none for no code
};

// The "Divers" window.
void showCodes(FramedWindow& window, const Settings& settings);
// "Divers": a new access code (item 1) or power-on code (item 2).
bool codesMenuHandler(EditorContext& editor, int item);
// A new code typed in a box under the chosen item at (x, y), then the
// window redrawn. Esc keeps the code; Enter alone removes the power-on code.
void editCode(EditorContext& editor, int x, int y, CodeKind which);

}  // namespace kt3
