/*
 * Runs the serial port as two rings with a device behind them. Bytes to send wait in the transmit
 * ring and leave through sendPending, once openPort has made the device ready; pollPort brings
 * received bytes in through receiveByte, which raises the line flag. The first fault is kept in
 * the port and makes openPort refuse until clearPortFault.
 */
#include "link/serial_port.h"

#include <vector>

namespace kt3 {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;

SerialLineSettings lineSettings(const SerialPort& port) {
    return SerialLineSettings{port.baudRate, port.dataBits, port.parity, port.stopBits};
}

// The first fault stays: when a write fails and the next poll fails too, the alert still tells of
// the write.
void noteFault(SerialPort& port, SerialFault fault) {
    if (fault == SerialFault::none || port.fault != SerialFault::none) return;
    port.fault = fault;
    port.faultError = port.device ? port.device->lastError() : 0;
}

}  // namespace

void initSerial(SerialPort& port, std::uint8_t comPort) {
    port.portIndex = comPort;
    port.baudRate = 9600;
    port.dataBits = 8;
    port.parity = 0;
    port.stopBits = 1;
    resetRing(port.transmitRing);
    resetReceiveRing(port);
}

void resetReceiveRing(SerialPort& port) {
    resetRing(port.receiveRing);
    port.lineReceived = false;
}

void receiveByte(SerialPort& port, std::uint8_t byte) {
    ringPut(port.receiveRing, byte);
    if (byte == kLineFeed) port.lineReceived = true;
}

std::string devicePathFor(const SerialPort& port, std::uint16_t portIndex) {
    const std::size_t index = portIndex == 0 ? 0 : 1;
    if (!port.devicePaths[index].empty()) return port.devicePaths[index];
    const std::vector<std::string> found = findSerialDevices();
    if (index < found.size()) return found[index];
    return {};
}

bool openPort(SerialPort& port) {
    if (port.fault != SerialFault::none) return false;
    if (!port.device) port.device = std::make_unique<TermiosSerialDevice>();
    const int wanted = port.portIndex == 0 ? 0 : 1;
    // A device already open for this port is not reopened, only its DTR and RTS are set again, so
    // changed line settings or paths have no effect until it is closed or the other port is
    // chosen.
    if (port.device->isOpen() && port.openedFor == wanted) {
        SerialFault fault = port.device->setDtr(true);
        if (fault == SerialFault::none) fault = port.device->setRts(false);
        noteFault(port, fault);
        return fault == SerialFault::none;
    }
    std::string path = devicePathFor(port, port.portIndex);
    // With one adapter found and no paths configured, COM2 asks for the second entry, gets nothing
    // and falls back to the first; openedFor still records 1.
    if (path.empty() && wanted != 0) path = devicePathFor(port, 0);
    port.devicePath = path;
    port.openedFor = -1;
    if (path.empty()) {
        port.device->close();
        port.fault = SerialFault::missing;
        port.faultError = 0;
        return false;
    }
    const SerialFault fault = port.device->open(path, lineSettings(port));
    noteFault(port, fault);
    if (fault != SerialFault::none) return false;
    port.openedFor = wanted;
    return true;
}

void pollPort(SerialPort& port) {
    if (!port.device || !port.device->isOpen()) return;
    std::vector<std::uint8_t> bytes;
    const SerialFault fault = port.device->readAvailable(bytes);
    // Bytes that came before a failure are stored first, so a last answer is not lost with the
    // device.
    for (std::uint8_t b : bytes) receiveByte(port, b);
    noteFault(port, fault);
}

void sendPending(SerialPort& port) {
    // The ring is emptied before the device is checked: with no open device the bytes are dropped,
    // not kept for a later send.
    std::vector<std::uint8_t> bytes;
    while (auto b = ringGet(port.transmitRing)) bytes.push_back(*b);
    if (!port.device || !port.device->isOpen() || bytes.empty()) return;
    SerialFault fault = port.device->setRts(true);
    if (fault == SerialFault::none) fault = port.device->write(bytes);
    if (fault == SerialFault::none) fault = port.device->drain();
    // RTS comes down whatever happened, as far as the device still allows.
    const SerialFault lowered = port.device->setRts(false);
    noteFault(port, fault != SerialFault::none ? fault : lowered);
}

void clearPortFault(SerialPort& port) {
    port.fault = SerialFault::none;
    port.faultError = 0;
}

void closePort(SerialPort& port) {
    if (port.device) port.device->close();
}

}  // namespace kt3
