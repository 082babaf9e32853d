#include "platform/terminal.h"

#include <io.h>

#include <algorithm>
#include <chrono>

#include "platform/win32/console_wait.h"

namespace kt3 {

Wake waitKeyOrObjectInSlices(Terminal& keyboard, HANDLE object, int timeoutMs) {
    constexpr int kSliceMs = 10;
    using std::chrono::steady_clock;
    const auto end = steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (keyboard.keyReady(0)) return Wake::key;
        int slice = kSliceMs;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now())
                    .count();
            if (left <= 0) return Wake::timeout;
            slice = static_cast<int>(std::min<long long>(left, kSliceMs));
        }
        if (object == nullptr) {
            ::Sleep(static_cast<DWORD>(slice));
        } else if (::WaitForSingleObject(object, static_cast<DWORD>(slice)) == WAIT_OBJECT_0) {
            return Wake::input;
        }
    }
}

// fd is a C runtime descriptor; what it stands for is waited on.
Wake Terminal::waitKeyOrInput(int fd, int timeoutMs) {
    const intptr_t handle = ::_get_osfhandle(fd);
    return waitKeyOrObjectInSlices(*this, handle == -1 ? nullptr : reinterpret_cast<HANDLE>(handle),
                                   timeoutMs);
}

}  // namespace kt3
