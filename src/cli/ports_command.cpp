/*
 * Builds the whole serial-port listing in one string and hands it to the output in a single call:
 * two lines for each discovered port, a blank line, then one line each for COM1 and COM2. The
 * paths gathered in the first loop serve the second part twice: to resolve the COM names, and to
 * tell whether a device has already been described above.
 */
#include <algorithm>
#include <array>

#include "cli/batch_commands.h"
#include "cli/exit_codes.h"

namespace kt3 {

namespace {

constexpr std::string_view kDetailIndent = "    ";

struct KindText {
    SerialPortKind kind;
    std::string_view text;
};
constexpr std::array kKindTexts{
    KindText{SerialPortKind::usbSerial, "adaptateur USB-série"},
    KindText{SerialPortKind::usbModem, "adaptateur USB (classe modem)"},
    KindText{SerialPortKind::builtIn, "port série intégré"},
};

// Parallel to kComVariables: comLine() reads both with the index it passes to comDevicePath(), so
// 0 means COM1 throughout.
constexpr std::array<std::string_view, 2> kComNames{"COM1", "COM2"};
constexpr std::array<std::string_view, 2> kComVariables{"KT3_COM1", "KT3_COM2"};

std::string_view kindText(SerialPortKind kind) {
    for (const KindText& k : kKindTexts)
        if (k.kind == kind) return k.text;
    return {};
}

// "FTDI FT232R USB UART (0403:6001, n° de série A6008isP)", empty parts left out.
std::string usbText(const UsbAdapterInfo& usb) {
    std::string text = usb.manufacturer;
    if (!usb.product.empty()) text += (text.empty() ? "" : " ") + usb.product;
    std::string ids = usb.vendorId + ":" + usb.productId;
    if (!usb.serialNumber.empty()) ids += ", n° de série " + usb.serialNumber;
    // The brackets need a name before them: without manufacturer and product the result is just
    // "0403:6001".
    return text.empty() ? ids : text + " (" + ids + ")";
}

std::string accessText(const DeviceAccess& access) {
    switch (access.kind) {
        case DeviceAccess::Kind::allowed:
            return "accès autorisé";
        case DeviceAccess::Kind::joinGroup:
            if (access.joinedAfterLogin)
                return "accès refusé : vous êtes entré dans le groupe " + access.group +
                       " après l'ouverture de cette session, reconnectez-vous";
            return "accès refusé : ajoutez-vous au groupe " + access.group + " (sudo usermod -aG " +
                   access.group + " $USER), puis reconnectez-vous";
        case DeviceAccess::Kind::refused:
            return "accès refusé, et aucun groupe ne permet de l'ouvrir";
        // Leaves the switch to share the final return with any value outside the enumerators.
        case DeviceAccess::Kind::missing:
            break;
    }
    return "introuvable";
}

std::string portLines(const SerialPortInfo& port) {
    std::string line = port.path + " : " + std::string(kindText(port.kind));
    if (port.usb) line += " " + usbText(*port.usb);
    if (!port.driver.empty()) line += ", pilote " + port.driver;
    return line + "\n" + std::string(kDetailIndent) + accessText(deviceAccess(port.path)) + "\n";
}

std::string comLine(std::size_t index, const PortsArgs& args,
                    const std::vector<std::string>& found) {
    const std::string path = comDevicePath(static_cast<int>(index), args.named, found);
    std::string line = std::string(kComNames[index]) + " : ";
    if (path.empty()) return line + "aucun port\n";
    line += path;
    if (!args.named[index].empty()) {
        line += " (" + std::string(kComVariables[index]) + ")";
    } else if (index == 1 && path == comDevicePath(0, args.named, found)) {
        line += " (celui de COM1 : pas de second port)";
    }
    // A device named by hand is often one the list does not show (a
    // pseudo-terminal, a link): say whether it can be used.
    if (std::find(found.begin(), found.end(), path) == found.end())
        line += ", " + accessText(deviceAccess(path));
    return line + "\n";
}

}  // namespace

int runPortsCommand(const PortsArgs& args, CommandOutput& output) {
    const std::vector<SerialPortInfo> ports = discoverSerialPorts(args.roots);
    std::vector<std::string> found;
    std::string text;
    for (const SerialPortInfo& port : ports) {
        found.push_back(port.path);
        text += portLines(port);
    }
    // An empty list is not a failure: the COM lines still follow, and the command returns
    // kSuccess.
    if (ports.empty()) text += "Aucun port série trouvé sur cette machine.\n";
    text += "\n";
    for (std::size_t index = 0; index < kComNames.size(); ++index)
        text += comLine(index, args, found);
    output.out(text);
    return batch_exit::kSuccess;
}

}  // namespace kt3
