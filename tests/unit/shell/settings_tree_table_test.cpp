// The tree's table itself: every menu is handled by the tree or by an
// editor, never both and never neither, and every sub-menu it names exists.
#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "shell/settings_tree.h"

using namespace kt3;

TEST(SettingsTreeTable, EachMenuHasOneWayOfHandlingItsItems) {
    for (const TreeMenu& menu : settingsTree()) {
        const std::string first = cp437ToUtf8(menu.entries.front().text);
        const bool byTree = menu.choices.size() == menu.entries.size() || menu.choices.size() == 1;
        EXPECT_NE(byTree, menu.handler != nullptr) << "menu starting with " << first;
        for (const TreeChoice& choice : menu.choices) {
            if (choice.next != SettingsMenuId::none) {
                EXPECT_NO_THROW(settingsMenu(choice.next)) << "under " << first;
            }
        }
    }
}
