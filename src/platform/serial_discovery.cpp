/*
 * Lists serial ports by walking class/tty under the sysfs root. An entry is kept when its name is
 * a known prefix plus digits, hardware stands behind it and the dev root has a node of the same
 * name. The driver name and, for the USB kinds, the adapter's attributes are then read from sysfs,
 * and the result is sorted by kind and number. If class/tty cannot be opened, the list is empty.
 */
#include "platform/serial_discovery.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string_view>

#include "platform/serial_device.h"

namespace kt3 {

namespace {

namespace fs = std::filesystem;

struct Prefix {
    std::string_view name;
    SerialPortKind kind;
};
constexpr Prefix kPrefixes[] = {
    {"ttyUSB", SerialPortKind::usbSerial},
    {"ttyACM", SerialPortKind::usbModem},
    {"ttyS", SerialPortKind::builtIn},
};

// A USB device sits a few folders above its tty: the interface, then the
// device itself (hubs add none between them).
constexpr int kUsbLevels = 6;

// The number is the digits of the name, kept beside the port for sorting and dropped from the
// result.
struct Found {
    SerialPortInfo info;
    long number;
};

bool allDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The first line of a sysfs attribute, empty when there is none.
std::string attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

// A port without a UART behind it reports type 0 (unknown).
bool hasHardware(const fs::path& sysEntry) {
    std::error_code ec;
    if (!fs::exists(sysEntry / "device", ec)) return false;
    std::ifstream type(sysEntry / "type");
    int value = -1;
    // Only a type that reads as 0 rules the port out; one without a readable type still counts,
    // since its device entry exists.
    if (type >> value) return value != 0;
    return true;
}

std::string driverOf(const fs::path& device) {
    std::error_code ec;
    const fs::path target = fs::read_symlink(device / "driver", ec);
    return ec ? std::string() : target.filename().string();
}

std::optional<UsbAdapterInfo> usbAdapterOf(const fs::path& device, const fs::path& sysRoot) {
    std::error_code ec;
    // The link is resolved first because parent_path() only shortens the text: climbing from the
    // class/tty path would not pass through the USB device's folder.
    fs::path folder = fs::canonical(device, ec);
    if (ec) return std::nullopt;
    const fs::path root = fs::weakly_canonical(sysRoot, ec);
    // For .../1-2/1-2:1.0/ttyUSB0, level 0 is the tty, level 1 the interface and level 2 the
    // device 1-2, whose idVendor ends the climb.
    for (int level = 0; level < kUsbLevels && folder.has_relative_path() && folder != root;
         ++level, folder = folder.parent_path()) {
        if (!fs::exists(folder / "idVendor", ec)) continue;
        return UsbAdapterInfo{attribute(folder / "idVendor"), attribute(folder / "idProduct"),
                              attribute(folder / "manufacturer"), attribute(folder / "product"),
                              attribute(folder / "serial")};
    }
    return std::nullopt;
}

}  // namespace

std::vector<SerialPortInfo> discoverSerialPorts(const SerialRoots& roots) {
    std::vector<Found> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(roots.sys / "class" / "tty", ec)) {
        const std::string name = entry.path().filename().string();
        for (const Prefix& p : kPrefixes) {
            if (!name.starts_with(p.name)) continue;
            const std::string digits = name.substr(p.name.size());
            // ttyS0 leaves "0" and goes on; ttySAC0 leaves "AC0" and is skipped. std::stol below
            // relies on this check to find a number.
            if (!allDigits(digits) || !hasHardware(entry.path())) continue;
            const fs::path device = roots.dev / name;
            if (!fs::exists(device, ec)) continue;
            SerialPortInfo info{name, device.string(), p.kind, driverOf(entry.path() / "device"),
                                std::nullopt};
            if (p.kind != SerialPortKind::builtIn)
                info.usb = usbAdapterOf(entry.path() / "device", roots.sys);
            found.push_back({std::move(info), std::stol(digits)});
        }
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        // Kinds compare by their position in SerialPortKind, so reordering that enum changes which
        // ports come first.
        return a.info.kind != b.info.kind ? a.info.kind < b.info.kind : a.number < b.number;
    });
    std::vector<SerialPortInfo> ports;
    for (Found& f : found) ports.push_back(std::move(f.info));
    return ports;
}

std::vector<std::string> findSerialDevices() {
    std::vector<std::string> paths;
    for (const SerialPortInfo& port : discoverSerialPorts()) paths.push_back(port.path);
    return paths;
}

}  // namespace kt3
