#include "platform/printer.h"

// How the printer is named is the same on every system; only the default
// destination is the system's (printer.cpp, win32/printer.cpp).
namespace kt3 {

std::optional<PrinterDestination> namedPrinterDestination(std::string_view text) {
    if (text.empty()) return std::nullopt;
    PrinterDestination destination;
    if (text.starts_with(kSpoolerPrefix)) {
        destination.kind = PrinterDestination::Kind::spooler;
        destination.path.clear();
        destination.queue = std::string(text.substr(kSpoolerPrefix.size()));
    } else {
        destination.path = std::string(text);
    }
    return destination;
}

}  // namespace kt3
