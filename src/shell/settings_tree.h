#pragma once
// The settings menus, from "Personnalisa." down to the editors' lists: one
// table of menus (settings_tree.cpp) and the walk that runs it.
#include <span>
#include <vector>

#include "editors/editor_context.h"
#include "ui/menu_table.h"
#include "ui/window_style.h"

namespace kt3 {

enum class SettingsMenuId {
    none,
    personalisation,
    codes,
    channels,
    selectiveCalls,
    selectiveCallFunctions,
    selectiveCallOptions,
    callMemory,
    shortNumbers,
    programmingMode,
    advancedProgramming,
    simplifiedProgramming,
    advancedSequenceChoice,
    simplifiedSequenceChoice,
    advancedGeneralSequences,
    advancedSpecialSequences,
    simplifiedGeneralSequences,
    simplifiedSpecialSequences,
    advancedGeneralItems,
    advancedSpecialItems,
    simplifiedGeneralItems,
    simplifiedSpecialItems,
    advancedTrains,
    simplifiedTrains,
    interSequences,
    timers,
    callBack,
    features,
    display,
    rings,
};

// Where a sub-menu opens: columns and rows from the chosen item.
struct Offset {
    int dx = 0;
    int dy = 0;
};

// What choosing an item of a tree menu does, in this order: its information
// window opens and is filled; its action runs (false: no sub-menu); its
// sub-menu opens at its offset from the item and runs until left; the
// window closes; the menu closes when `closes` is set.
struct TreeChoice {
    Rect info{0, 0, 0, 0};  // interior; an empty rectangle: no window
    DisplayRoutine show = nullptr;
    EditorHandler action = nullptr;
    SettingsMenuId next = SettingsMenuId::none;
    Offset at{};
    bool closes = false;

    constexpr bool hasWindow() const { return info.right != 0; }
};

enum class MenuKind { pullDown, pickList };

// A menu of the tree. Either the tree handles its items (one choice per
// item, or a single choice for every item), or the editor's handler does,
// never both.
struct TreeMenu {
    SettingsMenuId id;
    MenuKind kind;
    std::span<const MenuEntry> entries;
    std::span<const TreeChoice> choices;
    EditorHandler handler = nullptr;
};

std::span<const TreeMenu> settingsTree();
const TreeMenu& settingsMenu(SettingsMenuId id);

// What the walk through the tree works on.
struct SettingsWalk {
    Ui& ui;
    Settings& settings;
    EditorState& state;
};

// Runs a menu of the tree at (x, y), the top-left cell of its interior,
// beside the information window `info` (or none), until it is left.
void runSettingsMenu(SettingsWalk& walk, SettingsMenuId id, int x, int y,
                     FramedWindow* info = nullptr);

}  // namespace kt3
