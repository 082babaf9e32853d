#pragma once
// What it takes to give the terminal back when the program cannot do it
// properly: from a signal handler, the terminate handler or exit(). Every
// function here is async-signal-safe: a fixed store filled in advance and
// nothing but write(), tcsetattr() and ioctl() on the way out.
#include <termios.h>

#include <string_view>

namespace kt3::emergency {

// The terminal modes of fd as the program found them, given back when
// nothing better is known (after the full screen was left).
void rememberStartupModes(int fd);

// The full screen is up on outFd with keys on inFd: `reset` (at most 256
// bytes) puts the display back (attributes, cursor, normal screen) and
// `modes` are inFd's modes to give back. speakerFd >= 0 is a console whose
// tone must be stopped.
void screenShown(int inFd, const termios& modes, int outFd, std::string_view reset, int speakerFd);

// The full screen was given back properly: nothing left for the emergency.
void screenReleased();

// Gives back the full screen if it is still up: writes the reset bytes,
// restores the modes, stops the tone. Once; later calls do nothing.
void restoreScreen() noexcept;

// restoreScreen(), and the start-up modes when no screen was up.
void restoreTerminal() noexcept;

// Writes text on the standard error.
void writeError(std::string_view text) noexcept;

}  // namespace kt3::emergency
