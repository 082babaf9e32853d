#pragma once
// What the editors and the checks do with the tone sequences: read and set
// one sequence's tones, standard, durations and variable tones, and the
// questions asked of the table of twelve (is a sequence defined, do two
// differ in a fixed tone, does a train name only defined sequences). The
// widths that follow the variable tones of the relay, call and subscriber
// sequences are kept in step here too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/numbered_array.h"
#include "model/settings.h"

namespace kt3 {

inline constexpr std::size_t kSequenceTones = 5;

// One flag per tone position 1..5 (which durations to set, which tones are
// variable), and one duration per position (10 ms units).
using TonePositions = NumberedArray<bool, kSequenceTones>;
using TonePositionDurations = NumberedArray<std::uint8_t, kSequenceTones>;

std::uint8_t sequenceLength(const ToneSequence& sequence);
// Sets the tone count alone, the tones staying as they are.
void setSequenceLength(ToneSequence& sequence, std::uint8_t length);

std::uint8_t sequenceStandard(const ToneSequence& sequence);
void setSequenceStandard(ToneSequence& sequence, std::uint8_t standard);

// The tone characters of positions 1..5, "F" at an empty one; always five
// characters, also for a sequence no configuration has filled yet.
std::string sequenceTones(const ToneSequence& sequence);

// The tones of positions 1..n (n = 0..5; "a".."e" are taken in upper case,
// anything beyond five cut), "F" after them, and n as the tone count. The
// general sequences' version also clears the variable flags after n.
void setSequenceTones(ToneSequence& sequence, std::string_view tones);
void setSequenceTones(VariableToneSequence& sequence, std::string_view tones);

// Each position whose mask flag is set takes its value; the others keep
// their duration.
void setToneDurations(ToneSequence& sequence, const TonePositions& mask,
                      const TonePositionDurations& values);

void setVariableTones(VariableToneSequence& sequence, const TonePositions& flags);
TonePositions getVariableTones(const VariableToneSequence& sequence);
// Variable tones among positions 1..tone count.
std::uint8_t countVariableTones(const VariableToneSequence& sequence);

// General sequence n (1..8) has at least one tone.
// A record that is to receive tones takes the common standard and tone
// duration of simplified programming when there is one; otherwise a record
// whose standard is none of the five takes those of the first general
// sequence holding tones. An empty record may hold anything (an erased
// set's 0xFF gives standard 15), and sending it as it is would break the
// common standard the configuration is read back with.
void takeCommonStandard(const Settings& settings, ToneSequence& sequence);

bool isSequenceDefined(const Settings& settings, std::size_t n);

// General sequences a and b differ in a tone that counts: with firstOnly,
// every position where a's tone is fixed is compared; otherwise only those
// where both tones are fixed. All five positions, whatever the lengths.
bool sequencesDiffer(const Settings& settings, std::size_t a, std::size_t b, bool firstOnly);

// Every position 1..count of train t (1..12) names a sequence with at least
// one tone (9..12 being the special sequences). A position naming no
// sequence (an empty slot or 13, 14 inside the count of a read image) makes
// the train invalid.
bool isTrainValid(const Settings& settings, std::size_t t);

// After the variable tones of general sequence `sequence` changed to
// `flags` with `length` tones: the relay and call sequences give every
// abbreviated number's relay and call width and the width of the "R" and
// "A" symbols, the subscriber sequence the width of "a"; a symbol with a
// width is mandatory on the display. Other sequences change nothing.
void updateVariableToneCounts(Settings& settings, std::size_t sequence, const TonePositions& flags,
                              std::size_t length);

}  // namespace kt3
