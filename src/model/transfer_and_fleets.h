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

// After the fleet or transfer sequence was edited: the two options follow
// their sequences as a reading of the saved file will. Fleets typed while
// "Flottes dans le réseau" was off would otherwise lose their first byte
// (standard and first tone) when saved.
void followSequenceOptions(Settings& settings, std::size_t number);

}  // namespace kt3
