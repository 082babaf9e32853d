#pragma once
// The Win32 records of emergency_restore.h: what gives the console and the
// COM ports back when the program cannot do it properly (the control
// handler's thread, an exception nothing handles, exit()). The console is
// not a termios terminal and a port is a handle, so the Win32 side keeps
// them here; restoreScreen(), restoreSerialDevices() and restoreTerminal()
// act on them.
#include <windows.h>

namespace kt3::emergency {

// The full screen is up on a screen buffer of its own: `original` is the
// buffer to make active again, `input` the console input whose `inputMode`
// is to be given back.
void consoleShown(HANDLE input, DWORD inputMode, HANDLE original) noexcept;

// A COM port to be given its settings back on the way out; up to
// kSerialSlots at once, as for the POSIX side's descriptors.
void armPortRestore(HANDLE port, const DCB& saved) noexcept;
void disarmPortRestore(HANDLE port) noexcept;

}  // namespace kt3::emergency
