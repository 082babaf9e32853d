// The serial ports as sysfs and /dev describe them, on a folder built to
// look like both.
#include "platform/serial_discovery.h"

#include <gtest/gtest.h>

#include "cli/batch_commands.h"
#include "cli/exit_codes.h"
#include "cli_scratch.h"

namespace kt3 {
namespace {

using cli_test::ScratchFolder;
namespace fs = std::filesystem;

// Lays out a scratch folder in the shape of sysfs and /dev and checks what discoverSerialPorts()
// makes of it, what runPortsCommand() prints, which device comDevicePath() picks for COM1 and
// COM2, and how deviceAccess() judges a path. The fixture's helpers write folders, links and
// attribute files under `roots`; discovery reads them when a test calls it, so a port has to be
// laid down before that call. The last two tests do without the tree: one works from lists, the
// other from two paths.
class DiscoveryTest : public testing::Test {
  protected:
    // A tty as the kernel shows it: /sys/class/tty/NAME/device pointing into
    // the device tree, with its driver; a node in /dev unless told otherwise.
    void tty(const std::string& name, const std::string& deviceFolder, const std::string& driver,
             bool node = true) {
        const fs::path entry = roots.sys / "class" / "tty" / name;
        fs::create_directories(entry);
        const fs::path device = roots.sys / "devices" / deviceFolder;
        // An existing folder is no error here, so a parent that usbDevice() filled earlier keeps
        // its attributes.
        fs::create_directories(device);
        // Creating a link that already exists throws, so a name is given to tty() once per test.
        // The USB attributes lie above the target: two levels up for a ttyUSB (usb1/1-1 over
        // 1-1:1.0/ttyUSB10), one for ttyACM0.
        fs::create_directory_symlink(device, entry / "device");
        if (!driver.empty()) {
            const fs::path drivers = roots.sys / "bus" / "drivers" / driver;
            fs::create_directories(drivers);
            // The driver's name is the last part of the link's target; no file holds it.
            fs::create_directory_symlink(drivers, device / "driver");
        }
        if (node) folder.write("dev/" + name, "");
    }
    void attribute(const std::string& deviceFolder, const std::string& name,
                   const std::string& value) {
        // The value ends with a newline, as in sysfs, while the tests expect "FTDI" without it.
        folder.write("sys/devices/" + deviceFolder + "/" + name, value + "\n");
    }
    void usbDevice(const std::string& path, const std::string& vendor, const std::string& product,
                   const std::string& maker, const std::string& name, const std::string& serial) {
        attribute(path, "idVendor", vendor);
        attribute(path, "idProduct", product);
        // An empty maker or serial leaves the file out instead of writing an empty one, so the
        // discovery has to cope with its absence.
        if (!maker.empty()) attribute(path, "manufacturer", maker);
        attribute(path, "product", name);
        if (!serial.empty()) attribute(path, "serial", serial);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // The order is kept as returned, so comparing the names checks the sorting as well as the
        // choice.
        for (const SerialPortInfo& port : discoverSerialPorts(roots)) out.push_back(port.name);
        return out;
    }

    ScratchFolder folder;
    // Must stay declared after `folder`: members are initialised in that order and this one calls
    // folder.path().
    SerialRoots roots{folder.path() / "sys", folder.path() / "dev"};
};

// The ttys are created out of order on purpose. A plain text sort would put ttyUSB10 before
// ttyUSB2, and ttyACM0 before both.
TEST_F(DiscoveryTest, AdaptersFirstThenModemsThenBuiltInPortsEachInNumericOrder) {
    usbDevice("usb1/1-1", "0403", "6001", "FTDI", "FT232R USB UART", "A6008isP");
    tty("ttyUSB10", "usb1/1-1/1-1:1.0/ttyUSB10", "ftdi_sio");
    usbDevice("usb1/1-2", "067b", "2303", "", "USB-Serial Controller", "");
    tty("ttyUSB2", "usb1/1-2/1-2:1.0/ttyUSB2", "pl2303");
    usbDevice("usb1/1-3", "2341", "0043", "Arduino", "Uno", "8553");
    tty("ttyACM0", "usb1/1-3/1-3:1.0", "cdc_acm");
    tty("ttyS1", "platform/serial8250/tty/ttyS1", "port");
    // "type" belongs to the class entry, not to the device folder, hence the way back through
    // "..". ttyS1 and ttyS2 are laid out alike but for this value, 4 against 0, and only ttyS1 is
    // listed.
    attribute("../class/tty/ttyS1", "type", "4");
    tty("ttyS0", "pnp0/00:01/tty/ttyS0", "port");
    attribute("../class/tty/ttyS0", "type", "4");
    // Registered without a UART behind it, no node, not a serial device,
    // a tty with no device at all.
    tty("ttyS2", "platform/serial8250/tty/ttyS2", "port");
    attribute("../class/tty/ttyS2", "type", "0");
    tty("ttyUSB3", "usb1/1-4/1-4:1.0/ttyUSB3", "ch341-uart", false);
    tty("tty0", "virtual/tty/tty0", "");
    // The reverse of ttyUSB3: this one has its node but no "device" link.
    fs::create_directories(roots.sys / "class" / "tty" / "ttyS9");
    folder.write("dev/ttyS9", "");

    EXPECT_EQ(names(),
              (std::vector<std::string>{"ttyUSB2", "ttyUSB10", "ttyACM0", "ttyS0", "ttyS1"}));
    const std::vector<SerialPortInfo> ports = discoverSerialPorts(roots);
    // The indexes follow the list above: 0 is ttyUSB2, 1 ttyUSB10, 2 ttyACM0, 3 ttyS0.
    const SerialPortInfo& ftdi = ports[1];
    EXPECT_EQ(ftdi.path, (roots.dev / "ttyUSB10").string());
    EXPECT_EQ(ftdi.kind, SerialPortKind::usbSerial);
    EXPECT_EQ(ftdi.driver, "ftdi_sio");
    ASSERT_TRUE(ftdi.usb);
    EXPECT_EQ(ftdi.usb->vendorId, "0403");
    EXPECT_EQ(ftdi.usb->productId, "6001");
    EXPECT_EQ(ftdi.usb->manufacturer, "FTDI");
    EXPECT_EQ(ftdi.usb->product, "FT232R USB UART");
    EXPECT_EQ(ftdi.usb->serialNumber, "A6008isP");
    ASSERT_TRUE(ports[0].usb);
    EXPECT_EQ(ports[0].usb->serialNumber, "");  // the adapter has none
    EXPECT_EQ(ports[2].kind, SerialPortKind::usbModem);
    ASSERT_TRUE(ports[2].usb);
    EXPECT_EQ(ports[2].usb->product, "Uno");
    EXPECT_EQ(ports[3].kind, SerialPortKind::builtIn);
    EXPECT_FALSE(ports[3].usb);
}

TEST_F(DiscoveryTest, NoDeviceAtAllGivesAnEmptyListAndNoComPort) {
    EXPECT_TRUE(names().empty());  // not even a class/tty folder
    fs::create_directories(roots.sys / "class" / "tty");
    EXPECT_TRUE(names().empty());

    CapturedOutput output;
    // Finding no port is an answer, not a failure: the exit code is still success.
    EXPECT_EQ(runPortsCommand({roots, {}}, output), batch_exit::kSuccess);
    EXPECT_EQ(
        output.standardOutput(),
        "Aucun port série trouvé sur cette machine.\n\nCOM1 : aucun port\nCOM2 : aucun port\n");
}

TEST_F(DiscoveryTest, PortsShowsEachDeviceWithItsAdapterAndWhoMayOpenIt) {
    usbDevice("usb1/1-1", "0403", "6001", "FTDI", "FT232R USB UART", "A6008isP");
    tty("ttyUSB0", "usb1/1-1/1-1:1.0/ttyUSB0", "ftdi_sio");
    CapturedOutput output;
    EXPECT_EQ(runPortsCommand({roots, {}}, output), batch_exit::kSuccess);
    const std::string device = (roots.dev / "ttyUSB0").string();
    EXPECT_EQ(output.standardOutput(),
              device +
                  " : adaptateur USB-série FTDI FT232R USB UART (0403:6001, n° de série "
                  "A6008isP), pilote ftdi_sio\n"
                  "    accès autorisé\n\n"
                  "COM1 : " +
                  device +
                  "\n"
                  "COM2 : " +
                  device + " (celui de COM1 : pas de second port)\n");
}

// `index` counts from 0, so 0 is COM1 and 1 is COM2. An empty string in `named` means that no
// device was named for that port.
struct ComCase {
    int index;
    std::array<std::string, 2> named;
    std::vector<std::string> found;
    std::string expected;
};

TEST(ComDevicePath, NamedFirstThenFoundThenComTwoFallsBackOnComOne) {
    // The port's own name wins, then the device found at the same index, then whatever COM1 gets.
    // For index 1 with "/dev/pts/3" named for COM1 and nothing found, the first two give nothing
    // and COM2 shares "/dev/pts/3". Index 7 gets the same answer as index 1.
    const ComCase cases[] = {
        {0, {"", ""}, {"/dev/ttyUSB0", "/dev/ttyS0"}, "/dev/ttyUSB0"},
        {1, {"", ""}, {"/dev/ttyUSB0", "/dev/ttyS0"}, "/dev/ttyS0"},
        {0, {"/dev/pts/3", ""}, {"/dev/ttyUSB0"}, "/dev/pts/3"},
        {1, {"", "/dev/ttyS1"}, {"/dev/ttyUSB0"}, "/dev/ttyS1"},
        // One device only: COM2 is COM1's, named or found.
        {1, {"", ""}, {"/dev/ttyUSB0"}, "/dev/ttyUSB0"},
        {1, {"/dev/pts/3", ""}, {}, "/dev/pts/3"},
        // A named COM1 leaves the first device found to COM2? No: COM2
        // takes the second device, as the program always counted them.
        {1, {"/dev/pts/3", ""}, {"/dev/ttyUSB0", "/dev/ttyS0"}, "/dev/ttyS0"},
        {0, {"", ""}, {}, ""},
        {1, {"", ""}, {}, ""},
        {7, {"", ""}, {"/dev/ttyUSB0", "/dev/ttyS0"}, "/dev/ttyS0"},
    };
    for (const ComCase& c : cases)
        EXPECT_EQ(comDevicePath(c.index, c.named, c.found), c.expected)
            << c.index << " " << c.named[0] << "|" << c.named[1] << " " << c.found.size();
}

TEST(DeviceAccess, SaysWhenTheDeviceIsMissingOrMayBeOpened) {
    ScratchFolder folder;
    EXPECT_EQ(deviceAccess(folder.file("absent")).kind, DeviceAccess::Kind::missing);
    EXPECT_EQ(deviceAccess(folder.write("port", "")).kind, DeviceAccess::Kind::allowed);
}

}  // namespace
}  // namespace kt3
