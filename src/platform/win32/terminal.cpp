#include "platform/terminal.h"

#include <io.h>

#include "platform/win32/console_wait.h"

namespace kt3 {

Wake waitKeyOrObjectInSlices(Terminal& keyboard, HANDLE object, int timeoutMs) {
    return waitKeyOrInputInSlices(keyboard, timeoutMs, [object](int sliceMs) {
        if (object == nullptr) {
            ::Sleep(static_cast<DWORD>(sliceMs));
            return false;
        }
        return ::WaitForSingleObject(object, static_cast<DWORD>(sliceMs)) == WAIT_OBJECT_0;
    });
}

// fd is a C runtime descriptor; what it stands for is waited on.
Wake Terminal::waitKeyOrInput(int fd, int timeoutMs) {
    const intptr_t handle = ::_get_osfhandle(fd);
    return waitKeyOrObjectInSlices(*this, handle == -1 ? nullptr : reinterpret_cast<HANDLE>(handle),
                                   timeoutMs);
}

}  // namespace kt3
