#pragma once
// "Transfert autorisé" and "Flottes dans le réseau" are not kept in the
// image as such: a reading derives them from the transfer and fleet
// sequences. Turning either off therefore changes its sequence, so that the
// configuration reads back as it was left.
#include "model/settings.h"

namespace kt3 {

// No call transfer: the transfer sequence becomes "00000" (five tones, its
// standard and durations kept) without a variable tone.
void forbidTransfer(Settings& settings);

// No fleets in the network: the fleet sequence is emptied (no tone, no
// variable tone).
void removeFleets(Settings& settings);

}  // namespace kt3
