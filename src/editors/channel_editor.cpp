#include "editors/channel_editor.h"

#include <string_view>

#include "editors/channel_items.h"
#include "editors/channel_list.h"
#include "editors/channel_window.h"
#include "editors/frequency_dialogs.h"
#include "model/channel_plan.h"
#include "ui/input_dialogs.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// The numbers asked first, from the chosen "Canaux" item.
constexpr int kNumberColumn = -5, kNumberRow = 1;
// The fields' pick list: its column from the chosen item, its row fixed.
constexpr int kFieldsColumn = -17, kFieldsRow = 8;

// The number dialog writes " : " after its prompt itself.
constexpr std::string_view kChannelPrompt = "Numéro de canal"_cp;
constexpr std::string_view kFirstChannelPrompt = "Canal de départ"_cp;
constexpr std::string_view kBandSizePrompt = "Nombre de canaux"_cp;
constexpr std::uint8_t kNoChannel = 255;

void runFields(EditorContext& editor, int x, FramedWindow& window, EditorHandler handler) {
    PickList fields(editor.ui);
    const MenuTable table(kChannelItemEntries);
    EditorContext channel{editor.ui, editor.settings, editor.state, fields, &window};
    runPickList(fields, x + kFieldsColumn, kFieldsRow, table,
                [&](int item) { return handler(channel, item); });
}

void modifyChannel(EditorContext& editor) {
    EditorState& state = editor.state;
    const ScreenPoint at = editor.itemPosition();
    state.selectedChannel = 0;
    if (!askNumberInRange(editor.ui, at.getX() + kNumberColumn, at.getY() + kNumberRow,
                          kChannelPrompt, "1", "199", state.selectedChannel))
        return;
    {
        FramedWindow window(editor.ui, kChannelWindow, WindowStyle::information);
        showChannel(window, editor.settings, state.selectedChannel);
        runFields(editor, at.getX(), window, channelItemHandler);
    }
    updateHighestChannel(editor.settings);
}

void editBand(EditorContext& editor) {
    Ui& ui = editor.ui;
    EditorState& state = editor.state;
    const ScreenPoint at = editor.itemPosition();
    const int x = at.getX() + kNumberColumn;
    const int y = at.getY() + kNumberRow;
    state.selectedChannel = kNoChannel;
    state.bandExtra = 0;
    state.bandSpacing = 0;
    {
        // Empty until the band's first channel is known.
        FramedWindow window(ui, kChannelWindow, WindowStyle::information);
        if (askNumberInRange(ui, x, y, kFirstChannelPrompt, "1", "198", state.selectedChannel)) {
            askNumberInRange(ui, x, y, kBandSizePrompt, "2", "199", state.bandExtra);
            // Left with Esc, the count wraps to 255 and no band fits.
            --state.bandExtra;
            // A band past channel 199 is dropped without a word.
            if (bandFits(state.selectedChannel, state.bandExtra)) {
                askSpacing(ui, x, y, state.bandSpacing);
                showChannel(window, editor.settings, state.selectedChannel);
                runFields(editor, at.getX(), window, bandItemHandler);
            }
        }
    }
    updateAllDefined(editor.settings);
    updateHighestChannel(editor.settings);
}

void listChannels(EditorContext& editor) {
    runChannelList(editor.ui, editor.settings, editor.state);
}

// In the order of kChannelsEntries.
constexpr std::array<void (*)(EditorContext&), kChannelsEntries.size()> kChannelEditors{
    modifyChannel, editBand, listChannels};

}  // namespace

bool channelsMenuHandler(EditorContext& editor, int item) {
    if (item >= 1 && item <= static_cast<int>(kChannelEditors.size()))
        kChannelEditors[static_cast<std::size_t>(item - 1)](editor);
    return false;
}

}  // namespace kt3
