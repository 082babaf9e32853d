#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/serial_device.h"

namespace kt3 {

namespace {

struct Found {
    int group;  // 0 USB serial, 1 USB modem class, 2 built-in port
    long number;
    std::string path;
};

// The driver registers ttyS0..ttyS31 whether or not a UART answers; a
// port without one reports type 0 (unknown).
bool hasHardware(const std::filesystem::path& sysEntry) {
    std::error_code ec;
    if (!std::filesystem::exists(sysEntry / "device", ec)) return false;
    std::ifstream type(sysEntry / "type");
    int value = -1;
    if (type >> value) return value != 0;
    return true;
}

}  // namespace

std::vector<std::string> findSerialDevices() {
    struct Prefix {
        std::string_view name;
        int group;
    };
    constexpr Prefix kPrefixes[] = {{"ttyUSB", 0}, {"ttyACM", 1}, {"ttyS", 2}};
    std::vector<Found> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/tty", ec)) {
        const std::string name = entry.path().filename().string();
        for (const Prefix& p : kPrefixes) {
            if (!name.starts_with(p.name) || name.size() == p.name.size()) continue;
            const std::string digits = name.substr(p.name.size());
            if (!std::all_of(digits.begin(), digits.end(),
                             [](unsigned char c) { return std::isdigit(c) != 0; }))
                continue;
            if (!hasHardware(entry.path())) continue;
            const std::string device = "/dev/" + name;
            if (!std::filesystem::exists(device, ec)) continue;
            found.push_back({p.group, std::stol(digits), device});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        return a.group != b.group ? a.group < b.group : a.number < b.number;
    });
    std::vector<std::string> paths;
    for (const Found& f : found) paths.push_back(f.path);
    return paths;
}

}  // namespace kt3
