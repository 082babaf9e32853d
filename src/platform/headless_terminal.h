#pragma once
// A terminal for the tests: keys come from a script of key events and
// pauses, the presented screen is kept for the test to read, bells and
// tones are counted. A key needed after the script has run dry throws
// ScriptExhausted, so that a test fails instead of hanging; so does a
// dry script polled over and over while nothing else moves (no time
// passes, nothing is shown or sounded): a loop that can never end.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/terminal.h"

namespace kt3 {

// Key codes as a script gives them (what a backend delivers).
namespace keys {
inline constexpr int Backspace = 8, Enter = 13, Esc = 27;
inline constexpr int F1 = kExtendedKey + scan::F1, F10 = kExtendedKey + scan::F10,
                     Home = kExtendedKey + scan::Home, Up = kExtendedKey + scan::Up,
                     PgUp = kExtendedKey + scan::PgUp, Left = kExtendedKey + scan::Left,
                     Right = kExtendedKey + scan::Right, End = kExtendedKey + scan::End,
                     Down = kExtendedKey + scan::Down, PgDn = kExtendedKey + scan::PgDn,
                     Ins = kExtendedKey + scan::Ins, Del = kExtendedKey + scan::Del;
}  // namespace keys

class ScriptExhausted : public std::runtime_error {
  public:
    ScriptExhausted() : std::runtime_error("the key script has run dry") {}
};

struct SoundEvent {
    int hz = 0;              // 0: sound off
    std::uint64_t atMs = 0;  // on the clock
    friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

class HeadlessTerminal final : public Terminal {
  public:
    explicit HeadlessTerminal(VirtualClock& clock);

    // The script, in order.
    HeadlessTerminal& press(int key);
    HeadlessTerminal& press(std::initializer_list<int> keys);
    // Each CP437 byte as one key.
    HeadlessTerminal& type(std::string_view cp437);
    // The next key arrives ms milliseconds after the script reaches here.
    HeadlessTerminal& pause(int ms);
    bool scriptDone() const;
    std::size_t keysLeft() const;

    void setMonochrome(bool on) { monochrome_ = on; }

    // What the last present() showed.
    const CellGrid& screen() const { return screen_; }
    Cell cell(int column, int row) const;
    std::uint8_t attribute(int column, int row) const { return cell(column, row).attr; }
    // A row as UTF-8 text (CP437 glyphs), and as its CP437 bytes.
    std::string rowText(int row) const;
    std::string rowBytes(int row) const;
    // The whole screen, one row a line, for failure messages.
    std::string screenText() const;
    int cursorColumn() const { return cursorColumn_; }
    int cursorRow() const { return cursorRow_; }
    std::uint16_t cursorShape() const { return cursorShape_; }

    int presentCount() const { return presents_; }
    int bellCount() const { return bells_; }
    const std::vector<SoundEvent>& sounds() const { return sounds_; }
    bool restored() const { return restored_; }

    void present(const CellGrid& cells, int cursorColumn, int cursorRow,
                 std::uint16_t cursorShape) override;
    bool keyReady(int timeoutMs) override;
    int takeKey() override;
    void bell() override { ++bells_; }
    void sound(int hz) override;
    bool monochrome() const override { return monochrome_; }
    void restore() override { restored_ = true; }

  private:
    struct Step {
        bool isPause = false;
        int value = 0;  // the key, or the pause in ms
    };
    // Drops pauses that have elapsed; true when a key is at the front and
    // due. A pause starts when it first reaches the front.
    bool settle();
    void noteDryPoll();
    std::uint64_t dueAt() const;

    VirtualClock& clock_;
    std::deque<Step> script_;
    bool pauseStarted_ = false;
    std::uint64_t pauseEnd_ = 0;

    CellGrid screen_{};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    std::uint16_t cursorShape_ = kCursorUnderline;
    int presents_ = 0;
    int bells_ = 0;
    std::vector<SoundEvent> sounds_;
    bool monochrome_ = false;
    bool restored_ = false;
    // Polls of a dry script in a row that found the world unchanged.
    int idlePolls_ = 0;
    std::uint64_t idleSince_ = 0;
    int idlePresents_ = 0;
    std::size_t idleSounds_ = 0;
};

}  // namespace kt3
