#pragma once
// The two conversions between the EepromImage and the working Settings.
//
// decodeImage runs after every load of a configuration file, every complete
// reading of the set and twice at start-up; encodeImage runs before every
// save, print, programming and verification. Nothing else keeps the two forms
// in step.
#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3 {

// Overwrites every setting the image holds, and the values derived from it
// (channelDigits, fleetInNetwork, transferAllowed, the shortNumbers' digit
// counts and defined flags, the sequences' digitCount, the simplified
// programming values, and which display symbols are mandatory: the channel
// number when a channel is defined, a code symbol when it has a width).
// Leaves alone what only start-up sets: the symbols' glyphs and the other
// mandatory flags, the sequences' names and numbers. Never fails: every
// byte value decodes to something.
void decodeImage(const EepromImage& image, Settings& settings);

// Writes the settings into the places of the image that hold them; every
// other bit of the image keeps its value. Derived settings are not written.
// Encoding twice gives the same image.
void encodeImage(const Settings& settings, EepromImage& image);

// Recognises the simplified programming forms in the sequences and trains:
// sets simplifiedStandard, simplifiedToneDuration, standardCallLayout and
// telephoneInterfacePreset. The last step of decodeImage.
void classifySequences(Settings& settings);

}  // namespace kt3
