#pragma once
// The settings laid out flat: one entry per setting, in the order and the
// sections of the menus, each with its place in the JSON text, its value as
// JSON and its value as the technician reads it. `show` prints the entries,
// `show --json` nests their JSON values by their places, `diff` compares
// two lists entry by entry: what one shows, the others show alike.
//
// The list has the same entries in the same order for every configuration;
// only the values change. Reading texts are CP437.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/settings.h"

namespace kt3 {

// One step of a place in the JSON text: a member name or an array index.
using JsonStep = std::variant<std::string_view, std::size_t>;

struct SettingField {
    std::vector<JsonStep> place;  // from the top object: {"channels", 4, "txCoarse"}
    std::string json;             // the value as JSON
    std::string_view section;     // the menu it belongs to (CP437)
    // A record of a table (a channel, a sequence, a train): its kind and
    // its name ("canal", "12"). Both empty for a setting of its own.
    std::string_view recordKind;
    std::string recordName;
    std::string_view label;    // what the setting is called (CP437)
    std::string_view heading;  // a shorter label as a table's column; empty: the label
    std::string text;          // its value as read (CP437)
    // Only part of the JSON text: a raw form or a count that another entry
    // shows already (a channel's txCoarse beside its frequency).
    bool jsonOnly = false;
    // False for a record that holds nothing the set uses (a channel that
    // is not defined): show leaves it out, and diff when neither side uses it.
    bool inUse = true;
};

std::vector<SettingField> settingFields(const Settings& settings);

// "canal 12, émission", or the label alone for a setting of its own (CP437).
std::string fieldTitle(const SettingField& field);

}  // namespace kt3
