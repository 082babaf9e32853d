#include "ui/keyboard.h"

namespace kt3 {

namespace {
constexpr int kFlushPauseMs = 100;
}

int readKey(Ui& ui) {
    if (ui.pendingScanCode >= 0) {
        const int scanCode = ui.pendingScanCode;
        ui.pendingScanCode = -1;
        return scanCode;
    }
    present(ui);
    const int code = ui.terminal.takeKey();
    if (code >= kExtendedKey) {
        ui.pendingScanCode = (code - kExtendedKey) & 0xFF;
        return key::Extended;
    }
    return code & 0xFF;
}

bool keyPressed(Ui& ui) {
    if (ui.pendingScanCode >= 0) return true;
    present(ui);
    return ui.terminal.keyReady(0);
}

void flushKeyboard(Ui& ui) {
    // The pause is repeated as long as keys keep coming, so that a held-down
    // key cannot leak into what follows.
    do {
        while (keyPressed(ui)) readKey(ui);
        delay(ui, kFlushPauseMs);
    } while (keyPressed(ui));
}

void delay(Ui& ui, int ms) {
    present(ui);
    ui.clock.sleepMs(ms);
}

}  // namespace kt3
