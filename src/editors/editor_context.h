#pragma once
// What every editor gets from the settings menus when one of its items is
// chosen: the screen, the configuration, the editors' own memory, the menu
// whose item was chosen (its item position places the dialogs and lists
// that follow) and the information window standing beside that menu, which
// the editor redraws after each change.
#include "editors/editor_state.h"
#include "model/settings.h"
#include "ui/choice_dialogs.h"
#include "ui/framed_window.h"
#include "ui/menu_window.h"
#include "ui/ui.h"

namespace kt3 {

struct EditorContext {
    Ui& ui;
    Settings& settings;
    EditorState& state;
    MenuWindow& menu;
    FramedWindow* info = nullptr;  // none for a menu without one

    // Screen position of the chosen item.
    ScreenPoint itemPosition() const {
        int column = 0;
        int row = 0;
        menu.itemPosition(column, row);
        return {column, row};
    }
};

// A menu handler of the editors: the item chosen (1-based) in, true closes
// the menu.
using EditorHandler = bool (*)(EditorContext& editor, int item);
// Fills an information window from the settings.
using DisplayRoutine = void (*)(FramedWindow& window, const Settings& settings);

// Columns and rows from the chosen item to the question's reference
// position (a dialog) or the interior's top-left corner (a list).
struct FromItem {
    int dx = 0;
    int dy = 0;
};

// OUI / NON into a flag.
struct FlagQuestion {
    FromItem at;
    bool Settings::*field;
};

// The flag question asked from the chosen item at (x, y); true when it was
// answered, a cancelled one leaving the flag as it was.
inline bool askFlag(EditorContext& editor, int x, int y, const FlagQuestion& q) {
    bool changed = false;
    applyOuiNon(askOuiNon(editor.ui, x + q.at.dx, y + q.at.dy), editor.settings.*q.field, changed);
    return changed;
}

}  // namespace kt3
