#pragma once
// The questions behind the features editor's lists as data: where each
// opens from the chosen item and which setting its answer goes into.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "editors/editor_context.h"
#include "ui/menu_table.h"

namespace kt3 {

// A pick list closed on the first choice; the item's number (1..n) becomes
// the setting.
struct NumberedChoice {
    FromItem at;
    std::span<const MenuEntry> items;
    std::uint8_t Settings::*field;
};

// A number between two bounds (askNumberInRange).
struct RangeQuestion {
    FromItem at;
    std::string_view prompt;
    std::string_view minText;
    std::string_view maxText;
    std::uint8_t Settings::*field;
};

// A question with a dialog of its own, which redraws what it changes.
using OwnQuestion = void (*)(EditorContext& editor);

using Question = std::variant<FlagQuestion, NumberedChoice, RangeQuestion, OwnQuestion>;

// Redraws editor.info, when there is one, with `show`.
void redraw(EditorContext& editor, DisplayRoutine show);

// Asks the question beside the chosen item of editor.menu; after a change,
// `show` redraws editor.info.
void ask(EditorContext& editor, const Question& question, DisplayRoutine show);

// The question of item `item` (1-based) of a list; an item outside the
// table asks nothing.
void askItem(EditorContext& editor, std::span<const Question> questions, int item,
             DisplayRoutine show);

// The OUI / NON choice list of the questions that lead further on an OUI.
inline constexpr std::array kOuiNonEntries{MenuEntry{"OUI", ""}, MenuEntry{"NON", ""}};
inline constexpr int kOuiItem = 1;

}  // namespace kt3
