#pragma once
// The two interactive primitives of every dialog: a one-line text entry at
// the cursor, and a yes/no key.
#include <bitset>
#include <string>
#include <string_view>

#include "ui/ui.h"

namespace kt3 {

// A set of CP437 characters.
using CharSet = std::bitset<256>;
CharSet charSet(std::string_view characters);
CharSet charRange(char first, char last);

// Reads a text echoed at the cursor (the caller has written the prompt).
// Ends on Enter (unless mustFill), at once when the text reaches maxLength
// (two bells first when beepWhenFull), or on Esc with an empty result.
// Insert or overwrite follows ui.insertMode, which Ins toggles for good.
// False when the entry was left with Esc, so that a caller for whom an
// empty text means something can tell it from Enter on an empty field.
bool editLine(Ui& ui, std::string& result, const CharSet& allowed, int maxLength, bool mustFill,
              bool upperCase, bool beepWhenFull);

// Waits for O/o (true) or N/n (false); any other key beeps. Nothing echoes.
bool readYesNo(Ui& ui);

}  // namespace kt3
