#pragma once
// What the link keeps for the whole run: the serial port with its rings,
// the link flags, the image a verification reads back into, and the two
// places where the rest of the program joins in.
#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>

#include "link/serial_port.h"
#include "model/eeprom_image.h"

namespace kt3 {

struct LinkState {
    SerialPort serialPort;

    bool linkAborted = false;        // Esc during an exchange, or a rejected record
    bool linkConnected = false;      // the set answered the connection screen
    bool readingFinished = false;    // an "S9" line ended the reading
    bool checksPassed = false;       // the consistency rules allow programming
    std::uint8_t progressCount = 0;  // records since the last progress dot

    EepromImage readBackImage;
    // What the last verification found once the set was read back whole:
    // true when it holds the configuration. Empty when it could not be read
    // (the reason has been shown, or Esc wanted nothing more).
    std::optional<bool> setMatchesImage;
    // The addresses the current reading has stored: "S9" ends it, but only
    // every one of them makes it complete.
    std::bitset<kImageSize> addressesRead;

    // How far the current exchange has come, for a caller that shows it in
    // its own way instead of the window's dots: records done (programming:
    // sent and answered, or sent after Esc; reading: received and stored),
    // out of kImageRecords. recordDone, when set, is told after each.
    int recordsDone = 0;
    std::function<void(int recordsDone)> recordDone;

    // The consistency rules run before programming; false when one failed
    // (it has shown its message). Empty: nothing to check.
    std::function<bool()> consistencyChecks;
    // After a complete reading: the configuration no longer comes from a
    // file, so the file name is forgotten and the title line redrawn.
    std::function<void()> configurationRead;

    // The port fault of the current exchange has been shown.
    bool faultShown = false;
};

}  // namespace kt3
