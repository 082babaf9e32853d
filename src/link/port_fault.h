#pragma once
// The French alert for a serial port that cannot be used: which port, which
// device, and what to do about it.
#include <string>

#include "link/serial_port.h"

namespace kt3 {

// Where the alert stands: as the link's other alerts.
inline constexpr int kPortFaultColumn = 15;
inline constexpr int kPortFaultRow = 5;
// The longest line that fits the alert at that column.
inline constexpr std::size_t kPortFaultWidth = 69;

struct PortFaultText {
    std::string first;  // CP437
    std::string second;
};

// The two lines for the port's fault (an empty pair when there is none).
PortFaultText portFaultText(const SerialPort& port);

}  // namespace kt3
