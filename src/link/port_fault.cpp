/*
 * Turns the fault stored in a serial port into the two lines of a French alert. The fault kind
 * picks the wording, the port index gives the COM number and the option to suggest, and the device
 * path is converted to CP437 to match the rest of the text. The port itself is not changed, so the
 * text can be asked for again while the fault stands.
 */
#include "link/port_fault.h"

#include <cstdint>

#include "platform/cp437.h"

namespace kt3 {

namespace {

// CP437 takes one byte per character, so cutting at 69 bytes never splits one; the same cut on
// UTF-8 could.
std::string cut(std::string text) {
    if (text.size() > kPortFaultWidth) text.resize(kPortFaultWidth);
    return text;
}

}  // namespace

PortFaultText portFaultText(const SerialPort& port) {
    const std::string com = port.portIndex == 0 ? "COM 1" : "COM 2";
    const std::string flag = port.portIndex == 0 ? "--com1" : "--com2";
    // Device names come from the file system as UTF-8.
    const std::string device = utf8ToCp437(port.devicePath);
    std::string first;
    std::string second;
    switch (port.fault) {
        case SerialFault::none:
            return {};
        case SerialFault::missing:
            // An empty path means openPort found no device to try; a filled one was tried, and the
            // device reported it missing.
            if (device.empty()) {
                first = std::string("Aucun port série pour "_cp) + com;
                second =
                    std::string("Branchez l'adaptateur ou lancez kt3prog "_cp) + flag + " <port>";
            } else {
                first = "Port " + com + " introuvable";
                second = device + " n'existe pas";
            }
            break;
        case SerialFault::permission:
            first = std::string("Accès refusé au port "_cp) + com;
            second = device + " : ajoutez-vous au groupe dialout";
            break;
        case SerialFault::busy:
            first = std::string("Port "_cp) + com + std::string(" occupé"_cp);
            second = device + std::string(" est utilisé par un autre programme"_cp);
            break;
        case SerialFault::notSerial:
            first = "Port " + com + " inutilisable";
            second = device + std::string(" n'est pas un port série"_cp);
            break;
        case SerialFault::gone:
            first = "Liaison interrompue sur " + com;
            second = device + std::string(" a disparu (adaptateur débranché ?)"_cp);
            break;
        case SerialFault::failed:
            first = "Port " + com + " inutilisable";
            second =
                device + std::string(" : erreur système "_cp) + std::to_string(port.faultError);
            break;
    }
    return {cut(first), cut(second)};
}

}  // namespace kt3
