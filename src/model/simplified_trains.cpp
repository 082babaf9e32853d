/*
 * Turns a StandardCallForm into the positions of trains 1 and 2, writes fixed positions into
 * trains 3, 4 and 9, and tests whether trains still hold such positions. Building and recognition
 * both get their positions from the same tables, through callPositions and decodingPositions for
 * the standard call, so a changed shape changes both together. Recognition works backwards: it
 * reads the inter-sequences out of the trains, rebuilds each candidate form and compares.
 */
#include "model/simplified_trains.h"

#include <algorithm>

#include "model/tone_sequence.h"

namespace kt3 {

namespace {

constexpr std::size_t kTelephoneDecoding = 3;
constexpr std::size_t kTelephoneCall = 4;
constexpr std::size_t kTelephoneAck = 9;

// The inter-sequence of each position is compared too, so changing one here means that trains
// already stored with the old value are no longer recognised.
constexpr auto kTelephoneDecodingPositions = std::to_array<TrainPosition>({
    {kSeqInterface, kNoInterSequence},
    {kSeqSubscriber, 1},
    {kSeqIdentity, kNoInterSequence},
});
constexpr auto kTelephoneCallPositions = std::to_array<TrainPosition>({
    {kSeqRelay, 2},
    {kSeqInterface, kNoInterSequence},
    {kSeqInterface, kNoInterSequence},
    {kSeqSpecial1, 2},
    {kSeqInterface, kNoInterSequence},
    {kSeqSubscriber, kNoInterSequence},
});
constexpr auto kTelephoneAckPositions = std::to_array<TrainPosition>({
    {kSeqInterface, kNoInterSequence},
    {kSeqInterface, kNoInterSequence},
    {kSeqSpecial1, 1},
    {kSeqInterface, kNoInterSequence},
    {kSeqSpecial2, kNoInterSequence},
});

// Stands for the inter-sequence chosen between the call and the signature.
constexpr std::uint8_t kChosenInterSequence = 0xFF;

// The call (train 1) and what the set decodes (train 2) after the relay:
// the call alone, or the call and the identity in either order.
struct SignatureShape {
    // Key of the table, looked up by shapeOf.
    SignaturePlace place;
    // How many entries of both arrays count; without a signature the second entry is only zero
    // filling and must be cut off.
    std::size_t length;
    std::array<TrainPosition, 2> call;
    std::array<TrainPosition, 2> decoding;
};
// In the two signature shapes the decoding train is the call train with its sequences swapped, and
// the chosen inter-sequence always follows the first of them. The last position has none after it.
constexpr std::array kSignatureShapes{
    SignatureShape{SignaturePlace::none,
                   1,
                   {{{kSeqCall, kNoInterSequence}}},
                   {{{kSeqIdentity, kNoInterSequence}}}},
    SignatureShape{SignaturePlace::afterCall,
                   2,
                   {{{kSeqCall, kChosenInterSequence}, {kSeqIdentity, kNoInterSequence}}},
                   {{{kSeqIdentity, kChosenInterSequence}, {kSeqCall, kNoInterSequence}}}},
    SignatureShape{SignaturePlace::beforeCall,
                   2,
                   {{{kSeqIdentity, kChosenInterSequence}, {kSeqCall, kNoInterSequence}}},
                   {{{kSeqCall, kChosenInterSequence}, {kSeqIdentity, kNoInterSequence}}}},
};

// The result of the search is dereferenced without a test, so every SignaturePlace value passed in
// needs a row in kSignatureShapes.
const SignatureShape& shapeOf(SignaturePlace place) {
    return *std::find_if(kSignatureShapes.begin(), kSignatureShapes.end(),
                         [place](const SignatureShape& s) { return s.place == place; });
}

// The positions of one of the two trains in a form: the relay first when
// there is one, then the shape's.
class FormPositions {
  public:
    FormPositions(const StandardCallForm& form, std::span<const TrainPosition> shape) {
        if (form.withRelay) positions_[size_++] = {kSeqRelay, form.relayInterSequence};
        // The marker 0xFF is replaced here by the form's own inter-sequence and so never reaches a
        // train.
        for (const TrainPosition& position : shape)
            positions_[size_++] = {position.seq, position.param == kChosenInterSequence
                                                     ? form.interSequence
                                                     : position.param};
    }
    // The span points into this object and must not outlive it. Callers use it within the same
    // full expression, while the temporary FormPositions still exists.
    std::span<const TrainPosition> positions() const { return {positions_.data(), size_}; }

  private:
    // Room for the relay and the two positions of the longest shape; a longer shape needs a larger
    // array.
    std::array<TrainPosition, 3> positions_{};
    std::size_t size_ = 0;
};

FormPositions callPositions(const StandardCallForm& form) {
    const SignatureShape& shape = shapeOf(form.signature);
    return FormPositions(form, std::span(shape.call).first(shape.length));
}

FormPositions decodingPositions(const StandardCallForm& form) {
    const SignatureShape& shape = shapeOf(form.signature);
    return FormPositions(form, std::span(shape.decoding).first(shape.length));
}

}  // namespace

const std::array<PresetTrain, 3> kTelephoneInterfaceTrains{{
    {kTelephoneDecoding, kTelephoneDecodingPositions},
    {kTelephoneCall, kTelephoneCallPositions},
    {kTelephoneAck, kTelephoneAckPositions},
}};

// Walks the whole train and not just the new positions, so that nothing of a longer earlier train
// remains behind them.
void setTrainPositions(SequenceTrain& train, std::span<const TrainPosition> positions) {
    for (std::size_t j = train.seq.first; j <= train.seq.last; ++j) {
        const bool used = j <= positions.size();
        train.seq[j] = used ? positions[j - 1].seq : kNoSequence;
        train.param[j] = used ? positions[j - 1].param : kUnusedInterSequence;
    }
    train.count = static_cast<std::uint8_t>(std::min(positions.size(), train.seq.size()));
}

bool trainHasPositions(const SequenceTrain& train, std::span<const TrainPosition> positions) {
    // Comparing the counts first also rejects a longer train that merely begins with these
    // positions.
    if (train.count != positions.size()) return false;
    for (std::size_t j = 1; j <= positions.size(); ++j)
        if (train.seq[j] != positions[j - 1].seq || train.param[j] != positions[j - 1].param)
            return false;
    return true;
}

void presetTelephoneInterfaceTrains(Settings& settings) {
    for (const PresetTrain& preset : kTelephoneInterfaceTrains)
        setTrainPositions(settings.trains[preset.train], preset.positions);
}

bool hasTelephoneInterfaceTrains(const Settings& settings) {
    return std::all_of(kTelephoneInterfaceTrains.begin(), kTelephoneInterfaceTrains.end(),
                       [&](const PresetTrain& preset) {
                           return trainHasPositions(settings.trains[preset.train],
                                                    preset.positions);
                       });
}

void buildStandardCallTrains(Settings& settings, const StandardCallForm& form) {
    setTrainPositions(settings.trains[1], callPositions(form).positions());
    setTrainPositions(settings.trains[2], decodingPositions(form).positions());
}

// The relay followed by call and signature gives 10 + 2 = 12; the call alone gives 1. The result
// depends on the numeric values of SignaturePlace.
std::uint8_t standardCallLayout(const StandardCallForm& form) {
    return static_cast<std::uint8_t>((form.withRelay ? kWithRelayLayout : 0) +
                                     static_cast<std::uint8_t>(form.signature));
}

// Each form is tried with the inter-sequences the trains hold: a form
// leaves them to the technician, so any value of theirs fits, as long as
// both trains have the same one at the same place.
std::uint8_t recognisedStandardCallLayout(const Settings& settings) {
    const SequenceTrain& call = settings.trains[1];
    const SequenceTrain& decoding = settings.trains[2];
    StandardCallForm form;
    // Both trains must start with the relay and the same inter-sequence. If only one does, or the
    // two values differ, withRelay stays false, and a train starting with the relay then matches
    // no shape, so the result is 0.
    form.withRelay = call.seq[1] == kSeqRelay && decoding.seq[1] == kSeqRelay &&
                     decoding.param[1] == call.param[1];
    form.relayInterSequence = call.param[1];
    // The chosen inter-sequence follows the first position after the relay, hence position 2 or 1.
    // For relay, call, identity with inter-sequences 2, 1, 0, the form gets 2 and 1; a decoding
    // train of relay, identity, call with 2, 1, 0 then gives layout 12. The shape without
    // signature ignores this value and requires 0 after the call.
    form.interSequence = call.param[form.withRelay ? 2 : 1];
    for (const SignatureShape& shape : kSignatureShapes) {
        form.signature = shape.place;
        if (trainHasPositions(call, callPositions(form).positions()) &&
            trainHasPositions(decoding, decodingPositions(form).positions()))
            return standardCallLayout(form);
    }
    // 0 cannot be mistaken for a form, as the lowest layout is 1.
    return 0;
}

}  // namespace kt3
