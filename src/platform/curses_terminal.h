#pragma once
// The terminal backend for real terminals (xterm-likes, tmux, screen, the
// Linux console): curses draws, the program reads the keys itself.
//
// - The 16 PC colours on the terminal's 16 colours, or on 8 with bold for
//   the bright foregrounds; monochrome (bold, reverse) without colours. The
//   blink bit blinks.
// - The CP437 glyphs as Unicode; the locale is made UTF-8 if it is not.
// - Only the cells that changed since the previous present() are sent.
// - Keys come from the input descriptor through KeyDecoder; waits sleep in
//   poll(), beside the pipe through which signals wake them (signal_wakeup).
// - While the window is smaller than 80 x 25 it shows a French notice with
//   the size needed instead of the screen, and drops the keys typed; the
//   screen comes back whole once the window is large enough.
// - An exit signal (see TerminalGuard) ends a wait with ProgramExit(128 +
//   signal), the clock's pauses included; the input closing (hang-up) ends
//   it with ProgramExit(129).
// - Back from a stop (SIGCONT) in the foreground, or back in the foreground
//   after running in the background, it sets its modes again, measures the
//   window and draws the whole screen (or the notice). In the background it
//   never reads the keyboard and draws nothing: what is presented there is
//   drawn on the way back.
// - restore() leaves the terminal modes alone in the background, and keeps
//   the emergency restore armed until its last byte is written.
#include <memory>
#include <string>

#include "platform/terminal.h"

namespace kt3 {

class CursesTerminal final : public Terminal {
  public:
    // The process's terminal: keys from standard input, screen on standard
    // output, type from $TERM.
    CursesTerminal();
    // Keys from inFd, screen on outFd (both stay the caller's), for the
    // terminal type termType ($TERM when empty). Throws ProgramExit with a
    // French message when the terminal cannot hold a full screen.
    CursesTerminal(int inFd, int outFd, const std::string& termType = {});
    ~CursesTerminal() override;  // restore()
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void present(const CellGrid& cells, int cursorColumn, int cursorRow,
                 std::uint16_t cursorShape) override;
    bool keyReady(int timeoutMs) override;
    // Sleeps in the same poll() as the keyboard and the signals, and wakes
    // for a lone Esc when it is due, so a caller waiting on a device still
    // sees Esc.
    Wake waitKeyOrInput(int fd, int timeoutMs) override;
    int takeKey() override;
    void bell() override;
    void sound(int hz) override;
    bool monochrome() const override;
    void restore() override;

    // True while the window is too small and the notice is shown.
    bool tooSmall() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace kt3
