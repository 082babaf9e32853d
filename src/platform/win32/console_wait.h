#pragma once
// The Win32 form of Terminal::waitKeyOrInput: the waits of the serial link
// on the keyboard and a kernel object at once (the event of a read pending
// on a COM port). A console terminal sleeps on its input and the object
// together; any other terminal (the tests' headless one) is asked for a key
// between short waits on the object.
#include <windows.h>

#include "platform/terminal.h"

namespace kt3 {

// Wake::input once `object` is signalled; a waiting key wins.
Wake waitKeyOrObject(Terminal& keyboard, HANDLE object, int timeoutMs);

// The slices' form, for terminals without a console of their own.
Wake waitKeyOrObjectInSlices(Terminal& keyboard, HANDLE object, int timeoutMs);

}  // namespace kt3
