/*
 * Edits single tone sequences and answers questions about the sequence table, the trains and the
 * widths derived from variable tones. Setting tones or flags changes only the sequence itself: the
 * widths in the abbreviated numbers and display symbols follow only when updateVariableToneCounts
 * is called afterwards. Tone positions count from 1 while the code string counts from 0, and
 * toneAt bridges the two for reading, also for a code that is still empty.
 */
#include "model/tone_sequences.h"

#include <algorithm>
#include <array>

namespace kt3 {

namespace {

// Positions 1..length that a count looks at: a read image may say more
// than five.
std::size_t positionsUpTo(std::size_t length) {
    return std::min(length, kSequenceTones);
}

// Tone i (1..5) of a code; a code shorter than that (never filled) has none.
char toneAt(const std::string& code, std::size_t i) {
    return i <= code.size() ? code[i - 1] : kNoTone;
}

// Only a to e are converted; any other character passes through unchanged.
char upperTone(char c) {
    return c >= 'a' && c <= 'e' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Flags past the length are ignored: with positions 3 and 4 flagged, length 5 gives 2 and length 3
// gives 1.
std::uint8_t countSet(const TonePositions& flags, std::size_t length) {
    std::uint8_t count = 0;
    for (std::size_t i = 1; i <= positionsUpTo(length); ++i) count += flags[i] ? 1 : 0;
    return count;
}

const ToneSequence* numberedSequence(const Settings& settings, std::size_t number) {
    if (settings.sequences.contains(number)) return &settings.sequences[number];
    // Sequence 9 becomes special sequence 1. For a number below the general count this unsigned
    // subtraction wraps round, which is why the next test checks the number itself before using
    // the result.
    const std::size_t special = number - kGeneralSequenceCount;
    if (number > kGeneralSequenceCount && settings.specialSequences.contains(special))
        return &settings.specialSequences[special];
    return nullptr;
}

// What the variable tones of a general sequence decide elsewhere.
struct VariableToneEffect {
    std::size_t sequence;
    std::uint8_t ShortNumber::*shortNumberWidth;  // nullptr: none
    std::uint8_t symbol;
};
// A sequence without a row here has no derived widths, and updateVariableToneCounts does nothing
// for it.
constexpr std::array kVariableToneEffects{
    VariableToneEffect{kSeqRelay, &ShortNumber::relayWidth, kSymbolRelayCode},
    VariableToneEffect{kSeqCall, &ShortNumber::callWidth, kSymbolCallCode},
    VariableToneEffect{kSeqSubscriber, nullptr, kSymbolSubscriber},
};

}  // namespace

std::uint8_t sequenceLength(const ToneSequence& sequence) {
    return sequence.digitCount;
}

void setSequenceLength(ToneSequence& sequence, std::uint8_t length) {
    sequence.digitCount = length;
}

std::uint8_t sequenceStandard(const ToneSequence& sequence) {
    return sequence.standard;
}

void setSequenceStandard(ToneSequence& sequence, std::uint8_t standard) {
    sequence.standard = standard;
}

std::string sequenceTones(const ToneSequence& sequence) {
    std::string tones;
    for (std::size_t i = 1; i <= kSequenceTones; ++i) tones += toneAt(sequence.code, i);
    return tones;
}

void setSequenceTones(ToneSequence& sequence, std::string_view tones) {
    const std::size_t length = std::min(tones.size(), kSequenceTones);
    // All five positions are reset first, so a shorter entry leaves no old tones behind: "12a" is
    // stored as "12AFF" with a count of 3.
    sequence.code.assign(kSequenceTones, kNoTone);
    std::transform(tones.begin(), tones.begin() + static_cast<std::ptrdiff_t>(length),
                   sequence.code.begin(), upperTone);
    sequence.digitCount = static_cast<std::uint8_t>(length);
}

void setSequenceTones(VariableToneSequence& sequence, std::string_view tones) {
    // The cast selects the base overload; without it this function would call itself without end.
    setSequenceTones(static_cast<ToneSequence&>(sequence), tones);
    // Flags within the new length are kept, so retyping the tones does not lose which of them are
    // variable.
    for (std::size_t i = sequence.digitCount + 1u; i <= kSequenceTones; ++i)
        sequence.variableDigit[i] = false;
}

void setToneDurations(ToneSequence& sequence, const TonePositions& mask,
                      const TonePositionDurations& values) {
    for (std::size_t i = 1; i <= kSequenceTones; ++i)
        if (mask[i]) sequence.toneDurations[i] = values[i];
}

void setVariableTones(VariableToneSequence& sequence, const TonePositions& flags) {
    sequence.variableDigit = flags;
}

TonePositions getVariableTones(const VariableToneSequence& sequence) {
    return sequence.variableDigit;
}

std::uint8_t countVariableTones(const VariableToneSequence& sequence) {
    return countSet(sequence.variableDigit, sequence.digitCount);
}

bool isSequenceDefined(const Settings& settings, std::size_t n) {
    return settings.sequences.contains(n) && settings.sequences[n].digitCount > 0;
}

bool sequencesDiffer(const Settings& settings, std::size_t a, std::size_t b, bool firstOnly) {
    const VariableToneSequence& x = settings.sequences[a];
    const VariableToneSequence& y = settings.sequences[b];
    for (std::size_t i = 1; i <= kSequenceTones; ++i) {
        // With firstOnly, a tone that is variable in b is still compared by its stored character.
        // If position 5 is variable in a, "12345" and "12349" do not differ.
        const bool compared = !x.variableDigit[i] && (firstOnly || !y.variableDigit[i]);
        if (compared && toneAt(x.code, i) != toneAt(y.code, i)) return true;
    }
    return false;
}

bool isTrainValid(const Settings& settings, std::size_t t) {
    const SequenceTrain& train = settings.trains[t];
    // A count from an image may exceed the positions a train has. A train with count 0 passes the
    // loop untouched and is valid.
    const std::size_t positions = std::min<std::size_t>(train.count, train.seq.size());
    for (std::size_t j = 1; j <= positions; ++j) {
        const ToneSequence* sequence = numberedSequence(settings, train.seq[j]);
        if (sequence == nullptr || sequence->digitCount == 0) return false;
    }
    return true;
}

// Counts from the arguments and not from the stored sequence, so callers must pass the flags and
// length that the sequence has after the change.
void updateVariableToneCounts(Settings& settings, std::size_t sequence, const TonePositions& flags,
                              std::size_t length) {
    const std::uint8_t count = countSet(flags, length);
    for (const VariableToneEffect& effect : kVariableToneEffects) {
        if (effect.sequence != sequence) continue;
        // The subscriber sequence has no width in the abbreviated numbers, only a symbol.
        if (effect.shortNumberWidth != nullptr)
            for (ShortNumber& number : settings.shortNumbers)
                number.*effect.shortNumberWidth = count;
        DisplaySymbol& symbol = settings.symbolTable[effect.symbol];
        symbol.width = count;
        symbol.mandatory = count > 0;
    }
}

// Changes the standard and durations but never the tones or their count.
void takeCommonStandard(const Settings& settings, ToneSequence& sequence) {
    if (settings.simplifiedStandard != kNoSimplifiedStandard) {
        sequence.standard = settings.simplifiedStandard;
        // A common duration of 0 means none is set, and the record keeps its own durations.
        if (settings.simplifiedToneDuration != 0)
            sequence.toneDurations.items.fill(settings.simplifiedToneDuration);
        return;
    }
    if (sequence.standard <= kStandardEea) return;
    // The first match wins, and the durations are copied along with its standard. The record
    // cannot pick itself, as its own standard is out of range here. With no match it stays
    // unchanged.
    for (const VariableToneSequence& other : settings.sequences)
        if (sequenceLength(other) > 0 && other.standard <= kStandardEea) {
            sequence.standard = other.standard;
            sequence.toneDurations = other.toneDurations;
            return;
        }
}

}  // namespace kt3
