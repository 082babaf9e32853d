#pragma once
// The JSON text of `show --json`: the values of the setting fields nested
// by their places, laid out the same way every time so that two files
// compare line by line.
#include <span>
#include <string>
#include <string_view>

#include "cli/settings_fields.h"

namespace kt3 {

// A CP437 text as a JSON string (UTF-8): the characters as the screen shows
// them; control bytes and 0x7F, which the screen shows as glyphs of another
// meaning, as \u escapes of their byte value, and 0xFF, a blank on the
// screen, as the \u escape of the no-break space it is. Each byte has its
// own character: 0xFF read as U+00FF would be 0x98's "ÿ".
std::string jsonString(std::string_view cp437);

// One object holding every field at its place. Members of the top object
// stand one per line; an array of records has one record per line; every
// other value fits on its line.
std::string jsonDocument(std::span<const SettingField> fields);

}  // namespace kt3
