#include <cstddef>

#include "link/link_io.h"
#include "link/radio_link.h"
#include "platform/cp437.h"
#include "ui/dialog_window.h"
#include "ui/error_box.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr int kSuccessShownMs = 2000;

struct AddressRange {
    std::size_t first;
    std::size_t last;
};
// The set keeps its own data in 0xB600..0xB6F7 and 0xB7F8..0xB7FF: they
// may differ from the image and are not compared.
constexpr AddressRange kComparedRanges[] = {{0xAE00, 0xB5FF}, {0xB6F8, 0xB7F7}};

bool sameConfiguration(const EepromImage& a, const EepromImage& b) {
    for (const AddressRange& range : kComparedRanges)
        for (std::size_t address = range.first; address <= range.last; ++address)
            if (a.byte(address) != b.byte(address)) return false;
    return true;
}

}  // namespace

void verifySet(RadioLink& link, int x, int y) {
    Ui& ui = link.ui;
    LinkState& state = link.state;
    startExchange(link);
    emptyReceiveRing(link);
    ReadOutcome outcome = ReadOutcome::notStarted;
    state.setMatchesImage.reset();
    {
        DialogWindow dialog(ui, Rect{x - 5, y + 2, x + 18, y + 3}, WindowStyle::information,
                            "\0Esc\1 : abandon de la vérification"_cp);
        writeText(ui, " Vérification en cours"_cp);
        newLine(ui);
        state.linkAborted = false;
        // Nothing of an earlier reading may stand in for this one's bytes.
        state.readBackImage = EepromImage{};
        outcome = readSet(link, state.readBackImage);
    }
    if (outcome == ReadOutcome::failed) {
        // A refused record or one that never came: the set's configuration
        // is not known, and closing the window alone would pass for nothing
        // wrong.
        showLinkFailure(link);
        return;
    }
    if (outcome != ReadOutcome::completed) {
        // Esc ends a verification without a word; a port that failed under
        // it does not.
        reportPortFault(link);
        return;
    }

    state.setMatchesImage = sameConfiguration(link.image, state.readBackImage);
    if (*state.setMatchesImage) {
        FramedWindow success(ui, Rect::row(x - 5, x + 18, y + 2), WindowStyle::information);
        writeText(ui, "  vérification réussie"_cp);
        delay(ui, kSuccessShownMs);
        success.closeWindow();
    } else {
        showErrorBox(ui, 15, 10, "Mauvaise programmation"_cp, "Recommencez"_cp);
    }
}

}  // namespace kt3
