#include <windows.h>

#include "platform/serial_discovery.h"
#include "platform/win32/wide_text.h"

namespace kt3 {

// Windows gives a COM port to whichever program opens it first: there is no
// group to join, and nothing here opens the port to find out more. A port
// the system knows of (its DOS device name, "COM5") or a device path that
// exists is allowed.
DeviceAccess deviceAccess(const std::string& path) {
    DeviceAccess access;
    wchar_t target[512];
    const std::wstring name = win32::widen(path);
    if (::QueryDosDeviceW(name.c_str(), target, static_cast<DWORD>(std::size(target))) != 0 ||
        ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES)
        access.kind = DeviceAccess::Kind::allowed;
    return access;
}

}  // namespace kt3
