#pragma once
// "numéros abrégés": nine abbreviated numbers, each a channel, a relay code
// and a call code. The listing and the "Numéro" list are declared with the
// other selective-call options (selective_call_options.h).
#include "editors/editor_context.h"
#include "model/short_number.h"

namespace kt3 {

// One number on the current line of the listing, from the cursor: its
// channel, then from column 23 its relay code, from column 37 its call
// code, each blank when the number has none.
void showShortNumber(Ui& ui, const ShortNumber& number);

// The "OUI" / "NON" choice of the number being edited
// (editor.state.currentShortNumber): "OUI" opens "Canal", "Relais",
// "Appel" and keeps the choice open; "NON" clears the number and closes it.
bool shortNumberUseHandler(EditorContext& editor, int item);
// "Canal", "Relais", "Appel" of the number being edited; never closes its
// list.
bool shortNumberFieldHandler(EditorContext& editor, int item);

}  // namespace kt3
