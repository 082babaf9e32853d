/*
 * Feeds generated keys to the headless terminal in small batches and counts them as they are
 * taken. keyReady() and takeKey() both call feed() first, so either can refill the script or throw
 * PressesDone.
 */
#include "soak_keyboard.h"

#include <utility>

namespace kt3::soak {

SoakKeyboard::SoakKeyboard(VirtualClock& clock, KeyStream& keys, std::uint64_t presses,
                           std::function<void(std::uint64_t n, int key)> onPress)
    : screen_(clock), keys_(keys), presses_(presses), onPress_(std::move(onPress)) {}

std::string SoakKeyboard::recentKeys() const {
    std::string text;
    const std::uint64_t shown = taken_ < kRecent ? taken_ : kRecent;
    // The slots are used in a ring: after 30 keys, i runs from 6 to 29, reading slots 6 to 23,
    // then 0 to 5.
    for (std::uint64_t i = taken_ - shown; i < taken_; ++i)
        text += (text.empty() ? "" : " ") + keyName(recent_[i % kRecent]);
    return text;
}

// Every key of the script has been taken when the program looks again: the
// next few come, or the run ends.
void SoakKeyboard::feed() {
    if (generated_ > taken_) return;
    if (generated_ >= presses_) throw PressesDone{};
    // A run of 20 presses gets 16 keys, then 4.
    for (std::uint64_t i = 0; i < kBatch && generated_ < presses_; ++i, ++generated_) {
        const Press press = keys_.next();
        if (press.pauseMs > 0) screen_.pause(press.pauseMs);
        screen_.press(press.key);
    }
}

void SoakKeyboard::present(const CellGrid& cells, int cursorColumn, int cursorRow,
                           std::uint16_t cursorShape) {
    screen_.present(cells, cursorColumn, cursorRow, cursorShape);
}

bool SoakKeyboard::keyReady(int timeoutMs) {
    feed();
    return screen_.keyReady(timeoutMs);
}

int SoakKeyboard::takeKey() {
    feed();
    const int key = screen_.takeKey();
    // Stored and counted before onPress_ is called, so lastKey() and recentKeys() already include
    // this key inside the callback.
    recent_[taken_ % kRecent] = key;
    ++taken_;
    if (onPress_) onPress_(taken_, key);
    return key;
}

}  // namespace kt3::soak
