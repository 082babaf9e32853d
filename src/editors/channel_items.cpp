/*
 * Edits one field of a channel, or of a run of neighbouring channels at once. Both handlers pack
 * the selection into an EditedChannels for editItem, which finds the item's row in kItemFields,
 * calls its edit function and redraws the first channel. The rows carry pointers to members, so
 * one function serves both transmit and receive, or several flags. A single channel is a run with
 * no extra channels, yet the band flag still matters: some edits write to a single channel before
 * the answer is known, while a band is left alone until then.
 */
#include "editors/channel_items.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "editors/channel_editor.h"
#include "editors/channel_window.h"
#include "editors/frequency_dialogs.h"
#include "model/channel_plan.h"
#include "platform/cp437.h"
#include "ui/choice_dialogs.h"
#include "ui/input_dialogs.h"
#include "ui/menu_table.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

// Where the lists and questions open, from the chosen field.
constexpr int kListColumn = 3, kListRow = 2;  // the CTCSS choice, the powers
constexpr int kQuestionColumn = 15, kQuestionRow = 2;
// The CTCSS number, from the "OUI" of the CTCSS choice.
constexpr int kNumberColumn = -5, kNumberRow = 1;

constexpr std::string_view kCtcssPrompt = "Nouveau numéro"_cp;
constexpr std::string_view kLowestCtcss = kLowestCtcssText;
constexpr std::string_view kHighestCtcss = kHighestCtcssText;
// editPower stores the picked item number as the level, so the menu must have one entry per level.
static_assert(kPowerEntries.size() == kPowerLevels);

constexpr std::array kCtcssChoices{MenuEntry{"OUI", ""}, MenuEntry{"NON", ""}};

// The switch and the number of one tone, as pointers to members, so that the same code edits the
// transmit or the receive side.
struct CtcssFields {
    bool Channel::*on;
    std::uint8_t Channel::*number;
};
constexpr CtcssFields kTransmitCtcss{&Channel::ctcssTxOn, &Channel::ctcssTx};
constexpr CtcssFields kReceiveCtcss{&Channel::ctcssRxOn, &Channel::ctcssRx};

// The channels a field is edited on: the one being modified, or a band.
struct EditedChannels {
    EditorContext& editor;
    std::uint8_t first;
    // Channels after the first: 0 for a single channel, 4 for a band of five.
    std::uint8_t extra;
    std::uint16_t spacing;
    // Chooses how answers are applied; how many channels are touched depends on extra alone.
    bool band;

    Channel& firstChannel() const { return editor.settings.channels[first]; }
    template <typename Change>
    void forEach(Change change) const {
        // Both ends are included: first 10 with extra 4 covers channels 10 to 14. The sum is made
        // in std::size_t, so it cannot wrap at 255. The end must lie within the channel array; for
        // a band, editBand checks bandFits before the fields open.
        for (std::size_t n = first; n <= std::size_t{first} + extra; ++n)
            change(editor.settings.channels[n]);
    }
    ScreenPoint at() const { return editor.itemPosition(); }
};

// Declared ahead because the function type takes an ItemField and ItemField holds such a function.
struct ItemField;
using FieldEdit = void (*)(const EditedChannels& channels, const ItemField& field);

// A row sets only the member its edit function reads. The flag stays null elsewhere, so a row
// using editFlag must supply one.
struct ItemField {
    FieldEdit edit;
    FrequencyFields frequency{};
    CtcssFields ctcss{};
    bool Channel::*flag = nullptr;
};

void editFrequency(const EditedChannels& channels, const ItemField& field) {
    Settings& settings = channels.editor.settings;
    const ScreenPoint at = channels.at();
    // A band whose channels would leave the rasters or the set's band is
    // refused like a frequency typed off them.
    const auto start =
        askFrequency(channels.editor.ui, at.getX(), at.getY(), settings, [&](Frequency f) {
            return bandStaysInRange(f, channels.spacing, channels.extra, settings);
        });
    // Without a frequency from the dialog, nothing is written. Otherwise the whole run is set in
    // one call, a single channel being passed with extra and spacing 0.
    if (start)
        setBandFrequency(settings, channels.first, channels.extra, field.frequency, *start,
                         channels.spacing);
}

void askCtcssNumber(const EditedChannels& channels, CtcssFields fields, ChoiceList& choice) {
    Ui& ui = channels.editor.ui;
    int column = 0;
    int row = 0;
    // Called from within the choice list's own callback, so the number question can be placed from
    // the item just chosen there.
    choice.itemPosition(column, row);
    const int x = column + kNumberColumn;
    const int y = row + kNumberRow;
    if (!channels.band) {
        // One channel shows the tone switched on at once; Esc keeps the
        // number it had, none included.
        Channel& channel = channels.firstChannel();
        channel.*fields.on = true;
        showChannel(*channels.editor.info, channels.editor.settings, channels.first);
        askNumberInRange(ui, x, y, kCtcssPrompt, kLowestCtcss, kHighestCtcss,
                         channel.*fields.number);
        return;
    }
    // Held in a local until the question succeeds: if it returns false, no channel of the band has
    // been switched on or renumbered.
    std::uint8_t number = 0;
    if (askNumberInRange(ui, x, y, kCtcssPrompt, kLowestCtcss, kHighestCtcss, number))
        channels.forEach([&](Channel& channel) {
            channel.*fields.on = true;
            channel.*fields.number = number;
        });
}

void editCtcss(const EditedChannels& channels, const ItemField& field) {
    Ui& ui = channels.editor.ui;
    const ScreenPoint at = channels.at();
    ChoiceList choice(ui);
    const MenuTable table(kCtcssChoices);
    choice.run(
        at.getX() + kListColumn, at.getY() + kListRow, table.items(),
        [&](int answer) {
            if (answer == kOui)
                askCtcssNumber(channels, field.ctcss, choice);
            else
                channels.forEach([&](Channel& channel) {
                    // The switch and the number are cleared together, so a tone that is off keeps
                    // no old number.
                    channel.*field.ctcss.on = false;
                    channel.*field.ctcss.number = kNoCtcss;
                });
            return true;
        },
        ui.choiceColours);
}

void editPower(const EditedChannels& channels, const ItemField&) {
    const ScreenPoint at = channels.at();
    PickList powers(channels.editor.ui);
    const MenuTable table(kPowerEntries);
    // The item number itself is stored, which ties the order of kPowerEntries to the stored
    // levels. With nothing picked, the channels keep their power.
    if (const auto power = pickItem(powers, at.getX() + kListColumn, at.getY() + kListRow, table))
        channels.forEach(
            [&](Channel& channel) { channel.power = static_cast<std::uint8_t>(*power); });
}

void editFlag(const EditedChannels& channels, const ItemField& field) {
    const ScreenPoint at = channels.at();
    const int answer =
        askOuiNon(channels.editor.ui, at.getX() + kQuestionColumn, at.getY() + kQuestionRow);
    // For a single channel the raw answer, even a cancelled one, goes to applyOuiNonFlag, which
    // decides what becomes of the flag.
    if (!channels.band) return applyOuiNonFlag(answer, channels.firstChannel().*field.flag);
    // Esc leaves the band's channels as they were: taking it for NON would
    // clear the flag on every channel of the band without a word.
    if (answer != kOui && answer != kNon) return;
    channels.forEach([&](Channel& channel) { channel.*field.flag = answer == kOui; });
}

void editDeletion(const EditedChannels& channels, const ItemField&) {
    const ScreenPoint at = channels.at();
    Ui& ui = channels.editor.ui;
    const int x = at.getX() + kQuestionColumn;
    const int y = at.getY() + kQuestionRow;
    int answer = kOuiNonCancelled;
    if (!channels.band) {
        Channel& channel = channels.firstChannel();
        channel.deleteAnswer = 0;
        // A single channel also records the answer in its own deleteAnswer; for a band it stays in
        // the local variable.
        channel.deleteAnswer = static_cast<std::uint8_t>(askOuiNon(ui, x, y));
        answer = channel.deleteAnswer;
    } else {
        answer = askOuiNon(ui, x, y);
    }
    // Only kOui deletes. With extra 0 the loop visits one channel, so this line serves both cases.
    if (answer == kOui) channels.forEach(deleteChannel);
}

// In the order of kChannelItemEntries.
constexpr std::array<ItemField, kChannelItemEntries.size()> kItemFields{{
    {.edit = editFrequency, .frequency = kTransmitFrequency},
    {.edit = editFrequency, .frequency = kReceiveFrequency},
    {.edit = editCtcss, .ctcss = kTransmitCtcss},
    {.edit = editCtcss, .ctcss = kReceiveCtcss},
    {.edit = editPower},
    {.edit = editFlag, .flag = &Channel::dtmfDialling},
    {.edit = editFlag, .flag = &Channel::shiftQuartz},
    {.edit = editFlag, .flag = &Channel::scanned},
    {.edit = editDeletion},
}};

bool editItem(const EditedChannels& channels, int item) {
    if (item >= 1 && item <= static_cast<int>(kItemFields.size())) {
        // Items count from 1 and the table from 0: item 3, the transmit CTCSS, is kItemFields[2].
        // An item outside the table edits nothing, but the window is still redrawn.
        const ItemField& field = kItemFields[static_cast<std::size_t>(item - 1)];
        field.edit(channels, field);
    }
    // The context must carry an information window, since info is dereferenced unchecked;
    // runFields supplies it.
    showChannel(*channels.editor.info, channels.editor.settings, channels.first);
    return false;
}

}  // namespace

bool channelItemHandler(EditorContext& editor, int item) {
    return editItem({editor, editor.state.selectedChannel, 0, 0, false}, item);
}

bool bandItemHandler(EditorContext& editor, int item) {
    const EditorState& state = editor.state;
    // The band is read from the state again for each item, so the edit works on its own copy of
    // the bounds and spacing.
    return editItem({editor, state.selectedChannel, state.bandExtra, state.bandSpacing, true},
                    item);
}

}  // namespace kt3
