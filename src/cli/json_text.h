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
// them; control bytes, 0x7F and 0xFF, which the screen shows as blanks or
// glyphs of another meaning, as \u escapes of their byte value.
std::string jsonString(std::string_view cp437);

// One object holding every field at its place. Members of the top object
// stand one per line; an array of records has one record per line; every
// other value fits on its line.
std::string jsonDocument(std::span<const SettingField> fields);

}  // namespace kt3
