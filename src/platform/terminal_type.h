#pragma once
// Whether the terminal description of a type says it can hold a full screen,
// found out before curses starts on it (curses keeps memory it never gives
// back when it fails to start).

namespace kt3 {

enum class TerminalType {
    Unknown,   // no description of that name
    LineOnly,  // described, but cannot address the cursor (dumb, printing)
    FullScreen,
};

// type nullptr: $TERM. fd is the terminal the description is for.
TerminalType checkTerminalType(const char* type, int fd);

}  // namespace kt3
