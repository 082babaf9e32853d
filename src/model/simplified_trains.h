#pragma once
// The trains that simplified programming builds from a few answers: the
// standard call and decoding (trains 1 and 2) from the relay and the place
// of the signature, and the "NX4 VORLA" telephone-interface trains (3, 4
// and 9). The image does not say that a configuration was made this way:
// after each decoding it is recognised by its trains having these shapes
// again, so the building and the recognition share the shapes below.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "model/sequence_train.h"
#include "model/settings.h"

namespace kt3 {

// One position of a train: its sequence and the inter-sequence after it.
struct TrainPosition {
    std::uint8_t seq;
    std::uint8_t param;
};

inline constexpr std::uint8_t kNoInterSequence = 0;
// The inter-sequence half of a position after the last one.
inline constexpr std::uint8_t kUnusedInterSequence = 15;

// The train holds exactly these positions; every position after them holds
// 15 both as sequence and as inter-sequence, as the image keeps every
// position and its decoding counts any that holds a sequence.
void setTrainPositions(SequenceTrain& train, std::span<const TrainPosition> positions);
// The train's count is the number of positions given and its positions 1..count are
// these (what lies after the count is not looked at).
bool trainHasPositions(const SequenceTrain& train, std::span<const TrainPosition> positions);

// A train number and the positions it gets.
struct PresetTrain {
    std::size_t train;
    std::span<const TrainPosition> positions;
};

// "NX4 VORLA": the telephone decoding (3), the telephone call (4) and the
// interface's acknowledgement (9).
extern const std::array<PresetTrain, 3> kTelephoneInterfaceTrains;
void presetTelephoneInterfaceTrains(Settings& settings);
bool hasTelephoneInterfaceTrains(const Settings& settings);

// Where the identity (the signature) goes in the standard call: the units
// digit of standardCallLayout.
enum class SignaturePlace : std::uint8_t {
    none = 1,        // "Sans Signature"
    afterCall = 2,   // "Appel + Signature"
    beforeCall = 3,  // "Signature + Appel"
};
// The tens digit of standardCallLayout: the trains start with the relay.
inline constexpr std::uint8_t kWithRelayLayout = 10;

struct StandardCallForm {
    bool withRelay = false;
    std::uint8_t relayInterSequence = kNoInterSequence;  // after the relay
    SignaturePlace signature = SignaturePlace::none;
    // Between the call and the signature (not used without signature).
    std::uint8_t interSequence = kNoInterSequence;
};

// Trains 1 ("Appel standard") and 2 ("Décodage standard") in that form.
void buildStandardCallTrains(Settings& settings, const StandardCallForm& form);
// The standardCallLayout value of a form: 1..3, 11..13.
std::uint8_t standardCallLayout(const StandardCallForm& form);
// The layout whose form trains 1 and 2 hold, with the inter-sequences they
// hold; 0 when they hold none of the forms.
std::uint8_t recognisedStandardCallLayout(const Settings& settings);

}  // namespace kt3
