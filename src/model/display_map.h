#pragma once
// The display map of the image (start cells and widths of the symbols) and
// the two 16-cell display lines of the settings. Used by the codec only.
#include "model/eeprom_image.h"
#include "model/settings.h"

namespace kt3 {

// Rebuilds standardDisplay and telephoneDisplay from the map. Placements run
// in map order, a later symbol overwriting an earlier one, and are cut at
// cell 16.
void decodeDisplays(const EepromImage& image, Settings& settings);

// Writes each symbol's first cell into the map (the widths are written
// elsewhere). A one-cell symbol that is absent takes the "M" value; another
// absent symbol takes 15.
void encodeDisplayPositions(const Settings& settings, EepromImage& image);

}  // namespace kt3
