#include "editors/channel_list.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

struct ScrollKey {
    int scanCode;
    int step;
};
// Up goes to the higher numbers: the list reads as the set counts up.
constexpr std::array kScrollKeys{
    ScrollKey{scan::Up, 1},
    ScrollKey{scan::PgUp, kListedChannels},
    ScrollKey{scan::Down, -1},
    ScrollKey{scan::PgDn, -kListedChannels},
};

// Blanks after each frequency, so that the columns line up whether the
// frequency has a fine part or not.
constexpr int kTransmitGap = 5, kTransmitGapWithoutFine = 8;
constexpr int kReceiveGap = 3, kReceiveGapWithoutFine = 4;
// An unset frequency of a channel otherwise defined keeps its room.
constexpr int kFrequencyWidth = 8;

std::string numberLabel(std::size_t n) {
    const std::string_view prefix = "n°"_cp;
    std::string label(prefix);
    if (n < 10)
        label += "  ";
    else if (n < 100)
        label += " ";
    return label + std::to_string(n) + ":";
}

// 450,1125, or 450,1 without a fine part, then the gap.
std::string listedFrequency(std::uint16_t coarse, std::uint16_t fine, int gap, int gapWithoutFine) {
    if (coarse == kNoFrequency) return blanks(kFrequencyWidth + gap);
    std::string text = std::to_string(coarse / 10) + "," + std::to_string(coarse % 10);
    if (fine == 0) return text + blanks(gapWithoutFine);
    std::string digits = std::to_string(fine);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return text + digits + blanks(gap);
}

}  // namespace

std::string channelListLine(const Settings& settings, std::size_t n) {
    std::string line = numberLabel(n);
    const Channel& channel = settings.channels[n];
    if (!channel.defined) return line;
    line += "Tx " + listedFrequency(channel.txCoarse, channel.txFine, kTransmitGap,
                                    kTransmitGapWithoutFine);
    line += "Rx " +
            listedFrequency(channel.rxCoarse, channel.rxFine, kReceiveGap, kReceiveGapWithoutFine);
    return line;
}

void showChannelList(FramedWindow& window, const Settings& settings, int top) {
    Ui& ui = window.ui();
    reselectWindow(window);
    moveCursor(ui, 1, 1);
    // Cut short of the right edge, where writing would wrap, and no new line
    // after the last, which would scroll.
    const auto width = static_cast<std::size_t>(window.interiorWidth() - 1);
    for (int i = 0; i < kListedChannels; ++i) {
        if (i > 0) newLine(ui);
        clearLine(ui);
        const std::string line = channelListLine(settings, static_cast<std::size_t>(top + i));
        writeText(ui, std::string_view(line).substr(0, width));
    }
}

void runChannelList(Ui& ui, const Settings& settings, EditorState& state) {
    FramedWindow window(ui, kChannelListWindow, WindowStyle::information);
    state.listTop = 1;
    showChannelList(window, settings, state.listTop);
    for (;;) {
        const int key = readKey(ui);
        const int scanCode = key == key::Extended ? readKey(ui) : -1;
        flushKeyboard(ui);
        if (key == key::Esc) return;
        const auto scroll =
            std::find_if(kScrollKeys.begin(), kScrollKeys.end(),
                         [&](const ScrollKey& k) { return k.scanCode == scanCode; });
        if (scroll == kScrollKeys.end()) continue;
        state.listTop =
            static_cast<std::uint16_t>(std::clamp(state.listTop + scroll->step, 1, kLastListTop));
        showChannelList(window, settings, state.listTop);
    }
}

}  // namespace kt3
