/*
 * Sends each menu item to its exchange with the set, handing on the current item's position.
 */
#include "link/radio_link.h"
#include "model/image_codec.h"

namespace kt3 {

namespace {
enum EepromItem { kProgramming = 1, kReading, kVerification };
}

bool eepromMenuHandler(RadioLink& link, MenuWindow& menu, int item) {
    int x = 0;
    int y = 0;
    menu.itemPosition(x, y);
    switch (item) {
        case kProgramming:
            programmingScreen(link, x, y);
            break;
        case kReading:
            readingScreen(link, x, y);
            break;
        case kVerification:
            // Encoded afresh before the call, so that verifySet finds an image matching the
            // present settings.
            encodeImage(link.settings, link.image);
            verifySet(link, x, y);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace kt3
