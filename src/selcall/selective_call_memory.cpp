// "mise en mémoire": which received calls the set keeps in its memory.
#include <array>
#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "selcall/selective_call_options.h"
#include "ui/choice_dialogs.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

struct MemoryLine {
    std::string_view label;
    bool Settings::*field;
};

// In the order of the pick list's items.
constexpr std::array kMemoryLines{
    MemoryLine{"Mise en mémoire des appels de groupe    : "_cp, &Settings::memorizeGroupCalls},
    MemoryLine{"Mise en mémoire de l'appel général      : "_cp, &Settings::memorizeGeneralCall},
    MemoryLine{"Mise en mémoire des appels de flotte    : "_cp, &Settings::memorizeFleetCalls},
    MemoryLine{"Mise en mémoire des appels indiv.       : "_cp, &Settings::memorizeIndividualCalls},
    MemoryLine{"Mise en mémoire en fonc. renvoi         : "_cp, &Settings::memorizeInForwarding},
    MemoryLine{"Mise en mémoire en fonc. état et parole : "_cp,
               &Settings::memorizeInStatusAndSpeech},
    MemoryLine{"Mise en mémoire du canal d'appel        : "_cp, &Settings::memorizeCallChannel},
    MemoryLine{"Mise en mémoire du relais d'appel       : "_cp, &Settings::memorizeCallRelay},
};
static_assert(kMemoryLines.size() == kMemoryEntries.size());

constexpr int kAnswerColumn = 25;
constexpr int kAnswerRow = 2;

}  // namespace

void showMemoryOptions(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    int row = 0;
    for (const MemoryLine& line : kMemoryLines) {
        moveCursor(ui, 1, ++row);
        writeText(ui, std::string(line.label) + std::string(yesNoText(settings.*line.field)));
    }
}

bool memoryHandler(EditorContext& editor, int item) {
    if (item < 1 || item > static_cast<int>(kMemoryLines.size())) return false;
    const ScreenPoint at = editor.itemPosition();
    applyOuiNonFlag(askOuiNon(editor.ui, at.getX() + kAnswerColumn, at.getY() + kAnswerRow),
                    editor.settings.*kMemoryLines[static_cast<std::size_t>(item - 1)].field);
    if (editor.info != nullptr) showMemoryOptions(*editor.info, editor.settings);
    return false;
}

}  // namespace kt3
