#pragma once
// The Win32 form of signal_wakeup's pipe: an event that the console's
// control handler (Ctrl-C, Ctrl-Break, the window closing) sets, and that
// every wait for a key waits on beside the console's input.
#include <windows.h>

namespace kt3::signal_wakeup {

// nullptr before install().
HANDLE wakeEvent();

}  // namespace kt3::signal_wakeup
