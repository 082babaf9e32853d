#pragma once
// What it takes to give the terminal back when the program cannot do it
// properly: from a signal handler, the terminate handler or exit(). Every
// function here is async-signal-safe: a fixed store filled in advance and
// nothing but write(), tcsetattr(), tcgetpgrp(), sigprocmask(), ioctl() and
// unlink() on the way out.
//
// Nothing here touches the terminal modes of a process in the background:
// that would stop it (SIGTTOU) and take the modes from the shell that owns
// the terminal now. Its screen is still given back (the writes go through
// with SIGTTOU held), so the shell is not left in the full screen with the
// cursor hidden.
#include <termios.h>

#include <string_view>

namespace kt3::emergency {

// True unless fd is the process's controlling terminal and another process
// group is in its foreground.
bool inForeground(int fd) noexcept;

// The terminal modes of fd as the program found them, given back when
// nothing better is known (after the full screen was left).
void rememberStartupModes(int fd);

// The full screen is up on outFd with keys on inFd: `reset` (at most 256
// bytes) puts the display back (attributes, cursor, normal screen) and
// `modes` are inFd's modes to give back. speakerFd >= 0 is a console whose
// tone must be stopped.
void screenShown(int inFd, const termios& modes, int outFd, std::string_view reset, int speakerFd);

// The full screen was given back properly, to its last byte: nothing left
// for the emergency.
void screenReleased();

// The program stops for a while (Ctrl-Z): in the foreground, the display
// and the modes are given back as restoreScreen() does, but the screen stays
// known, so that screenResumed() (once the program is back in the
// foreground) or a restore can follow.
void suspendScreen() noexcept;
// True between suspendScreen() and screenResumed(): the terminal is the
// shell's.
bool screenSuspended() noexcept;
void screenResumed();

// Gives back the full screen if it is still up and not suspended: writes the
// reset bytes, restores the modes (in the foreground), stops the tone. It
// may run while the ordinary restore is under way (a second signal) and
// does its whole work then; once it has, later calls do nothing.
void restoreScreen() noexcept;

// restoreSerialDevices(), restoreScreen(), and the start-up modes when no
// screen was up.
void restoreTerminal() noexcept;

// A serial device whose modes must be given back on a fatal signal as well
// as on the ordinary close. Up to kSerialSlots devices at once; arming an fd
// that is armed already replaces its saved modes, arming past the limit is
// ignored. Both are safe to call at any time, a handler included.
inline constexpr int kSerialSlots = 4;
void armSerialRestore(int fd, const termios& saved) noexcept;
void disarmSerialRestore(int fd) noexcept;

// Gives every armed serial device its saved modes (TCSANOW: a line that will
// not drain must not hold the way out) and disarms it.
void restoreSerialDevices() noexcept;

// The temporary file a save is writing, from its creation until it is
// renamed over its target or removed: a signal that ends the program in the
// middle of the save (a second Ctrl-C while the first waits for it) removes
// it, so that nothing is left beside the old file. One at a time; a path
// longer than the store is not noted.
void noteUnfinishedFile(std::string_view path) noexcept;
void unfinishedFileDone() noexcept;
// Removes the noted file, if any (unlink()), and forgets it.
void removeUnfinishedFile() noexcept;

// Writes text on the standard error.
void writeError(std::string_view text) noexcept;

}  // namespace kt3::emergency
