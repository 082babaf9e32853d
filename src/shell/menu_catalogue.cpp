/*
 * Collects the menu tables into one list and derives the distinct help keywords from it. Both
 * lists hold views, not copies, so the tables and their texts must outlive them. Tables are added
 * by hand: a new one, and its keywords, are covered only once it is listed here or belongs to a
 * group already added.
 */
#include "shell/menu_catalogue.h"

#include <algorithm>

#include "editors/channel_editor.h"
#include "editors/features_editor.h"
#include "files/file_menu.h"
#include "files/options_menus.h"
#include "selcall/codes.h"
#include "selcall/display_editor.h"
#include "selcall/ring_tones.h"
#include "selcall/selective_call_options.h"
#include "selcall/sequences.h"
#include "selcall/simplified_programming.h"
#include "selcall/trains.h"
#include "shell/main_menu_entries.h"
#include "shell/settings_tree.h"
#include "shell/startup.h"
#include "ui/train_pick_lists.h"

namespace kt3 {

std::vector<std::span<const MenuEntry>> everyMenuTable() {
    std::vector<std::span<const MenuEntry>> tables{kBarEntries, kFileEntries, kEepromEntries,
                                                   kOptionsEntries};
    for (const TreeMenu& menu : settingsTree()) tables.push_back(menu.entries);
    // Generic because the groups may differ in type: kTrainMenus, for one, is an array of exactly
    // five spans.
    auto add = [&tables](const auto& group) {
        tables.insert(tables.end(), group.begin(), group.end());
    };
    add(kChannelEditorMenus);
    add(kFeaturesEditorMenus);
    add(kCodesMenus);
    add(kSelectiveCallOptionMenus);
    add(kSequenceMenus);
    add(kSimplifiedProgrammingMenus);
    add(kTrainMenus);
    add(kDisplayMenus);
    add(kRingMenus);
    add(kOptionsMenus);
    // These two are single tables rather than groups, so they are pushed directly.
    tables.push_back(kTrainSequenceChoiceEntries);
    tables.push_back(kInterSequenceChoiceEntries);
    return tables;
}

// The search before each insertion keeps the first occurrence and its place. The four entries of
// kInterSequenceEntries all name "*NUMEROX", which therefore appears once.
std::vector<std::string_view> everyHelpKeyword() {
    std::vector<std::string_view> keywords{kIntroductionTopic, kDriveHelp};
    for (std::span<const MenuEntry> table : everyMenuTable())
        for (const MenuEntry& entry : table)
            if (!entry.help.empty() &&
                std::find(keywords.begin(), keywords.end(), entry.help) == keywords.end())
                keywords.push_back(entry.help);
    return keywords;
}

}  // namespace kt3
