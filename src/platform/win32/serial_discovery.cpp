// The COM ports of a Windows machine, as the system lists them under
// HARDWARE\DEVICEMAP\SERIALCOMM: each value names the driver's device
// ("\Device\Serial0", "\Device\VCP0") and holds the port's name ("COM5").
#include "platform/serial_discovery.h"

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "platform/serial_device.h"
#include "platform/win32/wide_text.h"

namespace kt3 {

namespace {

// Which kind of port a driver's device stands for: the built-in UARTs'
// driver is "Serial", the USB modem class's "USBSER"; every other driver
// belongs to a USB converter (FTDI's VCP, Silabser, ProlificSerial, ...).
SerialPortKind kindOf(const std::string& driver) {
    std::string upper = driver;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "SERIAL") return SerialPortKind::builtIn;
    if (upper.starts_with("USBSER")) return SerialPortKind::usbModem;
    return SerialPortKind::usbSerial;
}

long portNumber(const std::string& name) {
    long number = 0;
    for (std::size_t i = 3; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i]));
         ++i)
        number = number * 10 + (name[i] - '0');
    return number;
}

}  // namespace

// The roots are the POSIX side's (sysfs and /dev); Windows keeps its list in
// the registry.
std::vector<SerialPortInfo> discoverSerialPorts(const SerialRoots&) {
    std::vector<SerialPortInfo> ports;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                        &key) != ERROR_SUCCESS)
        return ports;
    for (DWORD index = 0;; ++index) {
        wchar_t device[256];
        wchar_t port[64];
        DWORD deviceSize = static_cast<DWORD>(std::size(device));
        DWORD portSize = sizeof port;
        DWORD type = 0;
        const LONG status = ::RegEnumValueW(key, index, device, &deviceSize, nullptr, &type,
                                            reinterpret_cast<BYTE*>(port), &portSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS || type != REG_SZ) continue;
        SerialPortInfo info;
        info.name = win32::narrow({port, wcsnlen(port, portSize / sizeof(wchar_t))});
        info.path = info.name;
        // "\Device\VCP0": the driver's name, without its number.
        std::string driver = win32::narrow({device, deviceSize});
        driver = driver.substr(driver.find_last_of('\\') + 1);
        while (!driver.empty() && std::isdigit(static_cast<unsigned char>(driver.back())))
            driver.pop_back();
        info.driver = driver;
        info.kind = kindOf(driver);
        ports.push_back(std::move(info));
    }
    ::RegCloseKey(key);
    std::sort(ports.begin(), ports.end(), [](const SerialPortInfo& a, const SerialPortInfo& b) {
        return a.kind != b.kind ? a.kind < b.kind : portNumber(a.name) < portNumber(b.name);
    });
    return ports;
}

// COM1 and COM2 are the machine's own COM1 and COM2, as the program's users
// knew them under DOS; an adapter's port is named with --com1 COM5.
std::vector<std::string> findSerialDevices() {
    return {"COM1", "COM2"};
}

}  // namespace kt3
