// "mise en mémoire": which received calls the set keeps in its memory.
#include <array>
#include <string>
#include <string_view>

#include "editors/summary_window.h"
#include "platform/cp437.h"
#include "selcall/selective_call_options.h"
#include "ui/choice_dialogs.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

// In the order of the pick list's items.
constexpr std::array<FlagLine, 8> kMemoryLines{{
    FlagLine{"Mise en mémoire des appels de groupe    : "_cp, &Settings::memorizeGroupCalls},
    FlagLine{"Mise en mémoire de l'appel général      : "_cp, &Settings::memorizeGeneralCall},
    FlagLine{"Mise en mémoire des appels de flotte    : "_cp, &Settings::memorizeFleetCalls},
    FlagLine{"Mise en mémoire des appels indiv.       : "_cp, &Settings::memorizeIndividualCalls},
    FlagLine{"Mise en mémoire en fonc. renvoi         : "_cp, &Settings::memorizeInForwarding},
    FlagLine{"Mise en mémoire en fonc. état et parole : "_cp, &Settings::memorizeInStatusAndSpeech},
    FlagLine{"Mise en mémoire du canal d'appel        : "_cp, &Settings::memorizeCallChannel},
    FlagLine{"Mise en mémoire du relais d'appel       : "_cp, &Settings::memorizeCallRelay},
}};
// The window's lines, for the summary routine.
constexpr auto kMemorySummary = [] {
    std::array<SummaryLine, kMemoryLines.size()> lines{};
    // Each FlagLine is converted to the SummaryLine that showSummary takes, so the window and
    // memoryHandler draw on one list in one order.
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = kMemoryLines[i];
    return lines;
}();
// Only the counts are compared. The order has to be kept by hand: item 4, "des appels
// individuels", must stay level with the fourth line, memorizeIndividualCalls.
static_assert(kMemoryLines.size() == kMemoryEntries.size());

// Offsets from the chosen item: for an item at (5, 8) the question is asked at (30, 10).
constexpr int kAnswerColumn = 25;
constexpr int kAnswerRow = 2;

}  // namespace

void showMemoryOptions(FramedWindow& window, const Settings& settings) {
    showSummary(window, settings, kMemorySummary);
}

// Item n changes the field of kMemoryLines[n - 1]; 0 or 9 returns before anything is asked. The
// result is false on both paths, which keeps the list open.
bool memoryHandler(EditorContext& editor, int item) {
    if (item < 1 || item > static_cast<int>(kMemoryLines.size())) return false;
    const ScreenPoint at = editor.itemPosition();
    applyOuiNonFlag(askOuiNon(editor.ui, at.getX() + kAnswerColumn, at.getY() + kAnswerRow),
                    editor.settings.*kMemoryLines[static_cast<std::size_t>(item - 1)].field);
    // The info window is optional, so the answer is stored even when there is nothing to redraw.
    if (editor.info != nullptr) showMemoryOptions(*editor.info, editor.settings);
    return false;
}

}  // namespace kt3
