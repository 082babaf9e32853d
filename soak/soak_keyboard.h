#pragma once
// The terminal of the random soak: the headless terminal, its key script
// fed from a KeyStream a few keys at a time, up to the number of presses of
// the run. Once they have all been taken, the program's next look at the
// keyboard throws PressesDone: the run is over wherever it stands.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "key_stream.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"
#include "platform/terminal.h"

namespace kt3::soak {

struct PressesDone {};

class SoakKeyboard final : public Terminal {
  public:
    // onPress is told of each key as the program takes it (1 for the
    // first).
    SoakKeyboard(VirtualClock& clock, KeyStream& keys, std::uint64_t presses,
                 std::function<void(std::uint64_t n, int key)> onPress);

    const HeadlessTerminal& screen() const { return screen_; }
    std::uint64_t taken() const { return taken_; }
    int lastKey() const { return recent_[(taken_ + kRecent - 1) % kRecent]; }
    // The last keys taken, oldest first.
    std::string recentKeys() const;

    void present(const CellGrid& cells, int cursorColumn, int cursorRow,
                 std::uint16_t cursorShape) override;
    bool keyReady(int timeoutMs) override;
    int takeKey() override;
    void bell() override { screen_.bell(); }
    // Counted only: the headless terminal keeps every tone, which would grow
    // for as long as the run.
    void sound(int) override { ++tones_; }
    bool monochrome() const override { return screen_.monochrome(); }
    void restore() override { screen_.restore(); }

  private:
    static constexpr std::size_t kRecent = 24;
    static constexpr std::uint64_t kBatch = 16;

    void feed();

    HeadlessTerminal screen_;
    KeyStream& keys_;
    std::uint64_t presses_;
    std::function<void(std::uint64_t, int)> onPress_;
    std::uint64_t generated_ = 0;
    std::uint64_t taken_ = 0;
    std::uint64_t tones_ = 0;
    std::array<int, kRecent> recent_{};
};

}  // namespace kt3::soak
