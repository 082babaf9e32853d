#pragma once
// "Impression": the serial number asked, the printer waited for, the report
// sent.
#include <string>
#include <string_view>

#include "model/eeprom_image.h"
#include "model/settings.h"
#include "platform/printer.h"
#include "ui/ui.h"

namespace kt3 {

// "Numéro de série : " and exactly six digits; "" after Esc (the report
// then has no serial line).
std::string askSerialNumber(Ui& ui);

// Asks for the serial number, waits for the printer ("imprimante non
// prête" until it is ready or Esc abandons, nothing printed then) and
// prints the report of the image as it is: the caller encodes it first.
// A printer that fails in the middle is shown in an alert; the program
// goes on either way.
void printReport(Ui& ui, const EepromImage& image, const Settings& settings,
                 std::string_view fileName, const PrinterDestination& printer);

}  // namespace kt3
