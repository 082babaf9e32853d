#pragma once
// The serial port record of the link: the line settings, the transmit and
// receive rings, the line flag, and the device that stands for COM1 or COM2.
//
// What the PC's interrupt handler did (one byte in the receive ring per
// byte received, the line flag at each line feed) happens here each time the
// link polls the port: pollPort moves what the device has received into the
// receive ring with the same rules, in the link's one flow of control.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "link/byte_ring.h"
#include "platform/serial_device.h"

namespace kt3 {

struct SerialPort {
    std::uint16_t portIndex = 0;  // 0 COM1, anything else COM2
    std::uint16_t baudRate = 9600;
    std::uint8_t dataBits = 8;
    std::uint8_t parity = 0;  // 0 none, 1 odd, 2 even
    std::uint8_t stopBits = 1;

    ByteRing transmitRing;
    ByteRing receiveRing;
    // Set when a line feed reaches the receive ring (even a dropped one).
    bool lineReceived = false;

    // The devices standing for COM1 and COM2 (command line or environment);
    // empty: the first and the second serial device of the machine.
    std::array<std::string, 2> devicePaths;
    // Where the UART's address stood: the device in use, and its driver.
    std::string devicePath;
    std::unique_ptr<SerialDevice> device;  // a termios device unless a test puts its own
    int openedFor = -1;                    // the port index the open device serves

    // Why the port could not be used, kept until the link starts its next
    // exchange (clearPortFault), so that one failure is reported once and no
    // later line of the same exchange tries again.
    SerialFault fault = SerialFault::none;
    int faultError = 0;  // errno
};

// Once at start-up, on the port the options chose: 9600 bit/s, 8 data bits,
// no parity, 1 stop bit, both rings reset. The device is not touched.
void initSerial(SerialPort& port, std::uint8_t comPort);

// Empties the receive ring and clears lineReceived.
void resetReceiveRing(SerialPort& port);
// What the interrupt handler did with a received byte.
void receiveByte(SerialPort& port, std::uint8_t byte);

// Makes sure the device of portIndex is open with the port's settings, DTR
// on and RTS off; called before every line sent. COM2 with no device of its
// own uses COM1's, as the PC did without a second port. False when the
// device cannot be used: `fault` says why.
bool openPort(SerialPort& port);

// Moves what the device has received into the receive ring. A device that
// has gone sets `fault`.
void pollPort(SerialPort& port);

// Sends the whole transmit ring with RTS raised, and lowers RTS once the
// last byte has left the line.
void sendPending(SerialPort& port);

void clearPortFault(SerialPort& port);

// Gives the device back (on the way out of the program).
void closePort(SerialPort& port);

// The path that stands for COM1 (index 0) or COM2, empty when there is none.
std::string devicePathFor(const SerialPort& port, std::uint16_t portIndex);

}  // namespace kt3
