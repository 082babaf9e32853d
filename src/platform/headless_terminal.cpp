/*
 * Plays scripted keys and pauses against a virtual clock and records what the program under test
 * puts out. The script-building calls append steps to script_; keyReady() runs pauses off by
 * advancing the clock itself, and takeKey() removes the key that has come due. What present() and
 * sound() store is what the cell and text readers and the dry-poll check look at.
 */
#include "platform/headless_terminal.h"

#include <algorithm>

#include "platform/cp437.h"

namespace kt3 {

HeadlessTerminal::HeadlessTerminal(VirtualClock& clock) : clock_(clock) {
    screen_.fill(Cell{});
}

HeadlessTerminal& HeadlessTerminal::press(int key) {
    script_.push_back(Step{false, key});
    return *this;
}

HeadlessTerminal& HeadlessTerminal::press(std::initializer_list<int> keys) {
    for (int k : keys) press(k);
    return *this;
}

HeadlessTerminal& HeadlessTerminal::type(std::string_view cp437) {
    // Through unsigned char, so that bytes from 0x80 up don't become negative key codes where char
    // is signed.
    for (char c : cp437) press(static_cast<unsigned char>(c));
    return *this;
}

HeadlessTerminal& HeadlessTerminal::pause(int ms) {
    // A negative pause counts as 0: settle() casts the value to unsigned, which would turn it into
    // a huge wait.
    script_.push_back(Step{true, std::max(ms, 0)});
    return *this;
}

bool HeadlessTerminal::scriptDone() const {
    return keysLeft() == 0;
}

std::size_t HeadlessTerminal::keysLeft() const {
    return static_cast<std::size_t>(
        std::count_if(script_.begin(), script_.end(), [](const Step& s) { return !s.isPause; }));
}

bool HeadlessTerminal::settle() {
    while (!script_.empty() && script_.front().isPause) {
        if (!pauseStarted_) {
            pauseStarted_ = true;
            pauseEnd_ = clock_.nowMs() + static_cast<std::uint64_t>(script_.front().value);
        }
        if (clock_.nowMs() < pauseEnd_) return false;
        // Pauses in a row add up from where the previous one ended.
        script_.pop_front();
        // Pauses of 100 and 50 begun at 0 end at 100 and 150; a call at 120 drops the first and
        // leaves 30 to wait.
        if (!script_.empty() && script_.front().isPause)
            pauseEnd_ += static_cast<std::uint64_t>(script_.front().value);
        else
            pauseStarted_ = false;
    }
    return !script_.empty();
}

bool HeadlessTerminal::keyReady(int timeoutMs) {
    if (settle()) return true;
    // Pauses are running (several in a row run one after the other): time
    // passes up to their end or the timeout, whichever comes first.
    int budget = timeoutMs;
    // A negative timeout never counts down to 0, so it waits through every pause. With a pause of
    // 100 and a timeout of 30, one step of 30 uses up the budget and 70 remain.
    while (!script_.empty() && budget != 0) {
        const auto remaining = static_cast<int>(pauseEnd_ - clock_.nowMs());
        const int step = budget < 0 ? remaining : std::min(remaining, budget);
        clock_.advance(step);
        if (budget > 0) budget -= step;
        if (settle()) return true;
    }
    if (!script_.empty()) return false;  // the timeout came first
    if (timeoutMs < 0) throw ScriptExhausted();
    // Only the rest of the timeout passes here: after a trailing pause of 40, a timeout of 100 has
    // 60 left.
    clock_.advance(budget);
    noteDryPoll();
    return false;
}

void HeadlessTerminal::noteDryPoll() {
    // A loop waiting for something else (a set answering, time passing)
    // moves the clock or the screen between its polls; one that moves
    // nothing would spin for ever.
    constexpr int kSpinLimit = 100'000;
    const bool unchanged =
        clock_.nowMs() == idleSince_ && presents_ == idlePresents_ && sounds_.size() == idleSounds_;
    if (!unchanged) {
        idlePolls_ = 0;
        idleSince_ = clock_.nowMs();
        idlePresents_ = presents_;
        idleSounds_ = sounds_.size();
    }
    // The poll that saw a change counts as the first of the new run.
    if (++idlePolls_ > kSpinLimit) throw ScriptExhausted();
}

int HeadlessTerminal::takeKey() {
    // Waits out leading pauses, so callers needn't poll first.
    if (!keyReady(-1)) throw ScriptExhausted();
    const int key = script_.front().value;
    script_.pop_front();
    return key;
}

void HeadlessTerminal::present(const CellGrid& cells, int cursorColumn, int cursorRow,
                               std::uint16_t cursorShape) {
    screen_ = cells;
    cursorColumn_ = cursorColumn;
    cursorRow_ = cursorRow;
    cursorShape_ = cursorShape;
    ++presents_;
}

void HeadlessTerminal::sound(int hz) {
    sounds_.push_back(SoundEvent{hz, clock_.nowMs()});
}

Cell HeadlessTerminal::cell(int column, int row) const {
    // Coordinates start at 1; outside the screen a default cell is returned.
    if (column < 1 || column > kScreenColumns || row < 1 || row > kScreenRows) return Cell{};
    return screen_[static_cast<std::size_t>((row - 1) * kScreenColumns + column - 1)];
}

std::string HeadlessTerminal::rowBytes(int row) const {
    std::string bytes;
    for (int column = 1; column <= kScreenColumns; ++column)
        bytes.push_back(static_cast<char>(cell(column, row).ch));
    return bytes;
}

std::string HeadlessTerminal::rowText(int row) const {
    return cp437ToUtf8(rowBytes(row));
}

std::string HeadlessTerminal::screenText() const {
    std::string text;
    for (int row = 1; row <= kScreenRows; ++row) text += rowText(row) + "\n";
    return text;
}

}  // namespace kt3
