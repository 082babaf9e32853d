#include "selcall/ring_tones.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/choice_dialogs.h"
#include "ui/conversions.h"
#include "ui/input_dialogs.h"
#include "ui/screen.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr std::string_view kIndividualDurationCaption = "Durée sonnerie d'appel     :"_cp;
constexpr std::string_view kGroupDurationCaption = "Durée sonnerie de groupe   :"_cp;
constexpr int kDurationColumns = 3;
constexpr std::string_view kSecondsSuffix = " s";

// The screen label of each ring kind, by its index in ringLoud / ringOn.
constexpr std::array<std::string_view, kRingCount> kRingLabels{
    "Sonnerie d'appel individuel:"_cp,  // kRingIndividualCall
    "Sonnerie d'appel de groupe :"_cp,  // kRingGroupCall
    "Sonnerie d'appel général   :"_cp,  // kRingGeneralCall
    "Sonnerie d'acheminement    :"_cp,  // kRingRouting
    "Sonnerie d'erreur          :"_cp,  // kRingError
    "Sonnerie d'avertissement   :"_cp,  // kRingWarning
    "Sonnerie d'appui touche    :"_cp,  // kRingKeyPress
    "Réception d'un état        :"_cp,  // kRingStatusReceived
};

// The kinds in the order of the window's lines, which is also the order of
// the list's items 2..9.
constexpr std::array<std::size_t, kRingCount> kRingsShown{
    kRingIndividualCall, kRingGroupCall, kRingGeneralCall, kRingStatusReceived,
    kRingKeyPress,       kRingError,     kRingRouting,     kRingWarning,
};
constexpr int kFirstRingItem = 2;

// The level texts are as wide as each other, so that a redraw leaves
// nothing of the previous one.
constexpr std::string_view kLoudText = "forte ";
constexpr std::string_view kSoftText = "faible";
constexpr std::string_view kOffText = "off   ";

// Where the duration list opens, from "Durées sonneries".
constexpr int kDurationListColumn = 3;
constexpr int kDurationListRow = 2;

constexpr std::string_view kDurationPrompt = "Nouvelle durée"_cp;
constexpr std::uint8_t kShortestRing = 1;
constexpr std::uint8_t kLongestRing = 255;

constexpr std::array<std::uint8_t Settings::*, 2> kRingDurations{
    &Settings::individualRingDuration,
    &Settings::groupRingDuration,
};

void writeDuration(Ui& ui, std::string_view caption, std::uint8_t seconds) {
    writeText(ui, caption);
    writeText(ui, rightAligned(seconds, kDurationColumns));
    writeText(ui, kSecondsSuffix);
}

std::string_view levelText(const Settings& settings, std::size_t kind) {
    if (!settings.ringOn[kind]) return kOffText;
    return settings.ringLoud[kind] ? kLoudText : kSoftText;
}

void redisplay(EditorContext& editor) {
    if (editor.info != nullptr) showRingTones(*editor.info, editor.settings);
}

// "Suppression" silences a ring but keeps its loudness for the day it is
// switched on again.
void applyRingLevel(int answer, Settings& settings, std::size_t kind) {
    switch (answer) {
        case kRingLoud:
            settings.ringLoud[kind] = true;
            settings.ringOn[kind] = true;
            break;
        case kRingSoft:
            settings.ringLoud[kind] = false;
            settings.ringOn[kind] = true;
            break;
        case kRingOff:
            settings.ringOn[kind] = false;
            break;
        default:
            break;
    }
}

void runDurationList(EditorContext& editor) {
    const ScreenPoint at = editor.itemPosition();
    PickList list(editor.ui);
    const MenuTable table(kRingDurationEntries);
    EditorContext durations{editor.ui, editor.settings, editor.state, list, editor.info};
    runPickList(list, at.getX() + kDurationListColumn, at.getY() + kDurationListRow, table,
                [&](int item) { return ringDurationHandler(durations, item); });
}

}  // namespace

void showRingTones(FramedWindow& window, const Settings& settings) {
    Ui& ui = window.ui();
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    writeDuration(ui, kIndividualDurationCaption, settings.individualRingDuration);
    newLine(ui);
    writeDuration(ui, kGroupDurationCaption, settings.groupRingDuration);
    // No line end after the last line: it would scroll the window's bottom row.
    for (const std::size_t kind : kRingsShown) {
        newLine(ui);
        writeText(ui, kRingLabels[kind]);
        writeText(ui, levelText(settings, kind));
    }
}

bool ringToneHandler(EditorContext& editor, int item) {
    if (item == 1) {
        runDurationList(editor);
    } else if (item >= kFirstRingItem &&
               item < kFirstRingItem + static_cast<int>(kRingsShown.size())) {
        const ScreenPoint at = editor.itemPosition();
        const int answer = askRingLevel(editor.ui, at.getX(), at.getY());
        applyRingLevel(answer, editor.settings,
                       kRingsShown[static_cast<std::size_t>(item - kFirstRingItem)]);
    }
    redisplay(editor);
    return false;
}

bool ringDurationHandler(EditorContext& editor, int item) {
    if (item >= 1 && item <= static_cast<int>(kRingDurations.size())) {
        const ScreenPoint at = editor.itemPosition();
        askNumber(editor.ui, at.getX(), at.getY(), kDurationPrompt, true, "1", "255", kShortestRing,
                  kLongestRing,
                  editor.settings.*kRingDurations[static_cast<std::size_t>(item - 1)]);
    }
    redisplay(editor);
    return false;
}

}  // namespace kt3
