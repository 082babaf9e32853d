/*
 * Opens a menu table through pickItem on the caller's list and turns the 1-based item into the
 * code the caller stores. Both pickers start from a fallback, 0 with reset or else the caller's
 * value, which stands when pickItem returns no item.
 */
#include "ui/train_pick_lists.h"

#include <vector>

#include "platform/cp437.h"
#include "ui/menu_table.h"

namespace kt3 {

namespace {

// The kind list always opens on this row, whatever the caller's item.
constexpr int kTrainListRow = 5;

// Item numbers index the kinds directly, so the two arrays must match in length and order; this
// checks the length.
static_assert(kTrainSequenceChoiceKinds.size() == kTrainSequenceChoiceEntries.size());

MenuTable trainTable() {
    return MenuTable(kTrainSequenceChoiceEntries);
}

MenuTable interSequenceTable(const std::array<std::string, 5>& labels) {
    std::vector<MenuEntry> entries;
    for (std::size_t k = 0; k < labels.size(); ++k)
        entries.push_back({labels[k], kInterSequenceChoiceEntries[k].help});
    entries.push_back(kInterSequenceChoiceEntries.back());
    return MenuTable(entries);
}

}  // namespace

bool pickTrainSequence(PickList& list, int x, bool reset, std::uint8_t& kind) {
    std::uint8_t value = reset ? 0 : kind;
    const MenuTable table = trainTable();
    if (const auto item = pickItem(list, x, kTrainListRow, table))
        value = kTrainSequenceChoiceKinds[static_cast<std::size_t>(*item - 1)];
    if (value == 0) return false;
    kind = value;
    return true;
}

std::array<std::string, 5> interSequenceLabels() {
    std::array<std::string, 5> labels;
    for (std::size_t k = 0; k < labels.size(); ++k)
        labels[k] = std::string(kInterSequenceChoiceEntries[k].text);
    return labels;
}

bool pickInterSequence(PickList& list, int x, int y, bool reset, std::uint8_t& choice,
                       const std::array<std::string, 5>& labels) {
    std::uint8_t value = reset ? 0 : choice;
    const MenuTable table = interSequenceTable(labels);
    // With six entries, item 6 wraps to 0, meaning no inter-sequence, while items 1 to 5 keep
    // their number.
    if (const auto item = pickItem(list, x, y, table))
        value = static_cast<std::uint8_t>(*item % kInterSequenceChoiceEntries.size());
    choice = value;
    return value != 0;
}

}  // namespace kt3
