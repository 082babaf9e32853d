#pragma once
// The setting fields as `show` prints them and as `diff` compares them,
// CP437 text.
#include <span>
#include <string>

#include "cli/settings_fields.h"

namespace kt3 {

// Section by section: each setting of its own on a line, its label padded
// so that the values line up; the records of a kind (channels, sequences,
// trains...) as a table with one column per field. Records not in use and
// the JSON-only fields are left out.
std::string settingsText(std::span<const SettingField> fields);

// One line per setting whose reading differs between the two lists (of two
// configurations: the same fields in the same order), "title : a / b".
// A record neither side uses is not compared.
std::vector<std::string> settingDifferences(std::span<const SettingField> a,
                                            std::span<const SettingField> b);

}  // namespace kt3
