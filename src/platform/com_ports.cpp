#include "platform/serial_discovery.h"

// Which device serves COM1 and COM2 is the same choice on every system;
// only how devices are found is the system's (serial_discovery.cpp,
// win32/serial_discovery.cpp).
namespace kt3 {

std::string comDevicePath(int index, const std::array<std::string, 2>& named,
                          const std::vector<std::string>& found) {
    const std::size_t slot = index == 0 ? 0 : 1;
    if (!named[slot].empty()) return named[slot];
    if (slot < found.size()) return found[slot];
    return slot == 0 ? std::string() : comDevicePath(0, named, found);
}

}  // namespace kt3
