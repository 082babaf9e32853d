#pragma once
// The serial ports of the machine as sysfs and /dev describe them: which
// devices there are, what a USB adapter says about itself, which of them
// stand for COM1 and COM2, and whether this user may open one. Nothing here
// opens a device: opening a port moves its modem lines, and a set on the
// cable would notice.
//
// Both roots are parameters so that a folder built to look like /sys and
// /dev stands in for the machine's.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kt3 {

// In the order the ports are offered: an adapter plugged in for the job
// comes before the ports built into the machine.
enum class SerialPortKind {
    usbSerial,  // ttyUSB*: USB-serial converters (FTDI, CP210x, PL2303, CH340)
    usbModem,   // ttyACM*: adapters of the USB modem class
    builtIn,    // ttyS*: UARTs of the machine
};

// What a USB device says about itself; an attribute it lacks stays empty.
struct UsbAdapterInfo {
    std::string vendorId;   // idVendor, four hex digits
    std::string productId;  // idProduct
    std::string manufacturer;
    std::string product;
    std::string serialNumber;
};

struct SerialPortInfo {
    std::string name;  // "ttyUSB0"
    std::string path;  // the device under the /dev root
    SerialPortKind kind = SerialPortKind::builtIn;
    std::string driver;                 // the kernel driver ("ftdi_sio"), empty when unknown
    std::optional<UsbAdapterInfo> usb;  // for a device that hangs off a USB device
};

struct SerialRoots {
    std::filesystem::path sys = "/sys";
    std::filesystem::path dev = "/dev";
};

// The serial devices present under roots.dev: USB adapters, then USB modem
// adapters, then the built-in ports that have a UART behind them (the
// driver registers ttyS0..ttyS31 whether or not one answers), each group in
// numeric order (ttyUSB2 before ttyUSB10).
std::vector<SerialPortInfo> discoverSerialPorts(const SerialRoots& roots = {});

// The device standing for COM1 (index 0) or COM2 (any other index): the
// one named for that port (command line, environment) first, otherwise the
// first or the second device found. COM2 without a device of its own uses
// COM1's, as the PC did without a second port. Empty: no device at all.
std::string comDevicePath(int index, const std::array<std::string, 2>& named,
                          const std::vector<std::string>& found);

// Whether this user may open a device for reading and writing, and what to
// do otherwise.
struct DeviceAccess {
    enum class Kind {
        allowed,
        joinGroup,  // the device's group may use it: `group` names it
        refused,    // neither this user nor a group may
        missing,    // nothing of that name
    };
    Kind kind = Kind::missing;
    std::string group;
    // The group database lists the user in `group`, but this login started
    // before that: logging in again is all that is missing.
    bool joinedAfterLogin = false;
};
DeviceAccess deviceAccess(const std::string& path);

}  // namespace kt3
