#pragma once
// The terminal stands where the PC's video memory, keyboard and speaker
// stood. The toolkit keeps the 80 x 25 cells itself and hands them over
// whenever it waits for the user; a backend shows them and turns what the
// user types into the PC's key codes.
#include <array>
#include <cstdint>
#include <functional>

namespace kt3 {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// One screen cell as video memory held it: a CP437 byte and an attribute
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Row-major, the cell of column x, row y (both 1-based) at (y-1)*80 + (x-1).
using CellGrid = std::array<Cell, kScreenColumns * kScreenRows>;

// Cursor shapes as the video BIOS knew them: high byte first scan line, low
// byte last; 0x2000 hides the cursor.
inline constexpr std::uint16_t kCursorHidden = 0x2000;
inline constexpr std::uint16_t kCursorUnderline = 0x0607;

// Keys as a backend delivers them: an ordinary key is its CP437 code 0..255,
// an extended key is kExtendedKey + its scan code (the toolkit turns that into
// the PC's 0-then-scan-code pair).
inline constexpr int kExtendedKey = 0x100;
inline constexpr int kNoKey = -1;

// What ended a wait for a key or for a descriptor.
enum class Wake { timeout, key, input };

namespace scan {
inline constexpr int F1 = 59, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77,
                     End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
}

class Terminal {
  public:
    virtual ~Terminal() = default;

    // Brings the terminal in line with `cells` and the cursor (1-based
    // column and row), sending only what changed since the previous call.
    virtual void present(const CellGrid& cells, int cursorColumn, int cursorRow,
                         std::uint16_t cursorShape) = 0;

    // Waits at most timeoutMs (negative: without limit) until a key is
    // waiting; the key stays waiting. True when one is.
    virtual bool keyReady(int timeoutMs) = 0;

    // Waits at most timeoutMs (negative: without limit) until a key is
    // waiting or `fd` has something to be read: data, end of file, hang-up or
    // error (the descriptor is only polled, never read). A waiting key wins.
    // This lets the serial link sleep on the user and a device at once. The
    // default, for backends without a descriptor of their own, tests for a
    // key between short polls of fd.
    virtual Wake waitKeyOrInput(int fd, int timeoutMs);

    // Removes and returns the next key, waiting for one if none is there.
    virtual int takeKey() = 0;

    // The bell character.
    virtual void bell() = 0;

    // Starts a tone of `hz` on the speaker, 0 stops it. Where no speaker can
    // be reached this does nothing; the caller keeps the timing either way.
    virtual void sound(int hz) = 0;

    // True when the display shows no colours (the PC's monochrome adapter).
    virtual bool monochrome() const = 0;

    // Gives the terminal back as it was found. Called once on the way out;
    // later calls do nothing.
    virtual void restore() = 0;
};

// The default waitKeyOrInput's loop: tests keyboard for a key, then gives
// waitInput a slice of at most 10 ms (less once timeoutMs, negative for no
// limit, is nearly over) to wait for the input; true from it ends the wait.
Wake waitKeyOrInputInSlices(Terminal& keyboard, int timeoutMs,
                            const std::function<bool(int sliceMs)>& waitInput);

}  // namespace kt3
