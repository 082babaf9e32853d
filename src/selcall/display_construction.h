#pragma once
// The two construction editors of "Mode Normal" and "Mode Téléphone": the
// "Nouveau symbole :" box beside the chosen item, the layout growing in the
// construction window under the display window, and the symbol list whose
// choices place one symbol each. The layout changes only when it is
// finished and holds its mandatory symbols; Esc abandons it.
#include "editors/editor_context.h"
#include "model/display_layout.h"
#include "ui/framed_window.h"
#include "ui/menu_window.h"

namespace kt3 {

// What a symbol list's choices work on.
struct SymbolListContext {
    Ui& ui;
    const Settings& settings;
    DisplayConstruction& construction;
    FramedWindow& window;  // the construction window
    MenuWindow& list;      // its current item places the alerts and the width question
};

// (x, y): the position of the chosen "Mode Normal" / "Mode Téléphone" item.
void buildStandardDisplay(EditorContext& editor, int x, int y);
void buildTelephoneDisplay(EditorContext& editor, int x, int y);

// The symbol lists' handlers: true once the layout is finished, which
// closes the list.
bool standardSymbolHandler(SymbolListContext& context, int item);
bool telephoneSymbolHandler(SymbolListContext& context, int item);

// The cells decided so far, from column 3 of the construction window.
void showStandardConstruction(FramedWindow& window, const DisplayConstruction& construction);
void showTelephoneConstruction(FramedWindow& window, const DisplayConstruction& construction);

}  // namespace kt3
