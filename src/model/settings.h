#pragma once
// The working configuration that every editor reads and changes, and that the
// consistency checks inspect. decodeImage fills it from the EepromImage and
// encodeImage writes it back (image_codec.h).
//
// A default-constructed Settings is the state the program starts in, before
// the default configuration is decoded: the twelve sequences numbered and
// named, empty trains, cleared abbreviated numbers, the symbol table's glyphs,
// call-back sequences 1 and 2, no simplified programming, everything else 0.
//
// Booleans are 0/1 flags of the set; "byte" fields keep the set's 8-bit
// ranges. Strings hold CP437 characters.
#include <array>
#include <cstdint>
#include <string>

#include "model/channel.h"
#include "model/display_symbol.h"
#include "model/numbered_array.h"
#include "model/sequence_train.h"
#include "model/short_number.h"
#include "model/tone_sequence.h"

namespace kt3 {

inline constexpr std::size_t kChannelCount = 199;
inline constexpr std::size_t kGeneralSequenceCount = 8;
inline constexpr std::size_t kSpecialSequenceCount = 4;
inline constexpr std::size_t kTrainCount = 12;
inline constexpr std::size_t kShortNumberCount = 9;
inline constexpr std::size_t kRingCount = 8;
inline constexpr std::size_t kFleetCount = 10;

// Ring kinds, the index of ringLoud and ringOn.
inline constexpr std::size_t kRingIndividualCall = 0;
inline constexpr std::size_t kRingGroupCall = 1;
inline constexpr std::size_t kRingGeneralCall = 2;
inline constexpr std::size_t kRingRouting = 3;
inline constexpr std::size_t kRingError = 4;
inline constexpr std::size_t kRingWarning = 5;
inline constexpr std::size_t kRingKeyPress = 6;
inline constexpr std::size_t kRingStatusReceived = 7;

// Band and channel rasters, the same for every set. Fine parts x 10 must be
// a multiple of one of the rasters (5 kHz, 6,25 kHz in units of 10 Hz).
inline constexpr std::uint16_t kMinFrequencyMHz = 30;
inline constexpr std::uint16_t kMaxFrequencyMHz = 512;  // excluded
inline constexpr const char* kMinFrequencyText = "30";
inline constexpr const char* kMaxFrequencyText = "512";
inline constexpr std::uint16_t kRasterA = 500;
inline constexpr std::uint16_t kRasterB = 625;

// Simplified programming not in force.
inline constexpr std::uint8_t kNoSimplifiedStandard = 10;

NumberedArray<VariableToneSequence, kGeneralSequenceCount> startupGeneralSequences();
NumberedArray<ToneSequence, kSpecialSequenceCount> startupSpecialSequences();
NumberedArray<ShortNumber, kShortNumberCount> startupShortNumbers();

struct Settings {
    // Identity and display.
    std::string accessCode;   // 8 characters once decoded
    std::string powerOnCode;  // up to 8 digits; empty = no code asked at power-on
    SymbolTable symbolTable = kStartupSymbolTable;
    DisplayLine standardDisplay{};   // symbol code per cell, normal mode
    DisplayLine telephoneDisplay{};  // symbol code per cell, telephone mode
    std::uint8_t channelDigits = 0;  // derived: digits of the highest defined channel, 0..3
    std::uint8_t highestChannel = 0;

    // Channel plan.
    NumberedArray<Channel, kChannelCount> channels{};
    std::uint16_t minFrequencyMHz = kMinFrequencyMHz;
    std::uint16_t maxFrequencyMHz = kMaxFrequencyMHz;
    std::string minFrequencyText = kMinFrequencyText;
    std::string maxFrequencyText = kMaxFrequencyText;
    std::uint16_t rasterA = kRasterA;
    std::uint16_t rasterB = kRasterB;
    std::uint8_t preferredChannel = 0;

    // Features.
    bool scanning = false;
    std::uint8_t antiTalkDelay = 0;  // seconds, 0 = none
    std::uint8_t rearRemote = 0;     // 1 none, 2 on the keypad light, 3 on the horn
    bool ramBackup = false;
    std::uint8_t powerSwitchMode = 0;  // 1 not enabled, 2 automatic, 3 by the button
    bool carrierOverride = false;
    bool comByOc = false;
    std::uint8_t ocLossDelay = 0;  // 0.1 s
    bool endComByLoudspeakerKey = false;
    bool openDialling = false;
    bool comAfterRinging = false;
    bool rogerBeep = false;
    bool optionKeyInCom = false;
    bool dualWatchScan = false;
    bool dualWatchPause = false;
    bool presenceAtPowerOn = false;
    bool resumeScanAtEndOfCom = false;
    bool stopScanByPtt = false;
    std::uint8_t mdcScanThreshold = 0;
    bool scanBySelectiveCall = false;  // true: by selective call, false: by channel busy
    bool pttInStandby = false;
    std::uint8_t afControl = 0;  // 1 free, 2 by COM, 3 by a received call
    bool endComBySequence = false;
    bool comAfterIndividualCall = false;
    bool callBack = false;
    bool decodingRequiredForCom = false;

    // Rings, indexed by the kRing... kinds.
    std::array<bool, kRingCount> ringLoud{};
    std::array<bool, kRingCount> ringOn{};
    std::uint8_t individualRingDuration = 0;  // seconds
    std::uint8_t groupRingDuration = 0;       // seconds

    // Selective calls.
    bool selectiveCallPresent = false;
    bool decodeTelephoneMode = false;
    bool decodeIdentityOnly = false;
    bool decodeDuringCom = false;
    bool groupCall = false;
    bool generalCall = false;
    bool telephoneModeCall = false;
    std::uint8_t endComSequence = 0;  // 0 none, 1 always, 2 by the loudspeaker key
    bool pttSequenceOutsideCom = false;
    bool pttSequenceInCom = false;
    bool fleetInNetwork = false;  // derived: the fleet sequence's code is not "FFFFF"
    bool fleetCall = false;
    std::array<bool, kFleetCount> fleetMember{};
    bool transferAllowed = false;  // derived: the transfer sequence has a variable digit
    std::uint8_t transferChannel = 0;
    std::uint8_t callDelay = 0;  // 10 ms
    char groupTone = 0;          // tone character "0".."F"
    bool answeringFunction = false;
    bool memorizeGroupCalls = false;
    bool memorizeGeneralCall = false;
    bool memorizeFleetCalls = false;
    bool memorizeIndividualCalls = false;
    bool memorizeInForwarding = false;
    bool memorizeInStatusAndSpeech = false;
    bool memorizeCallChannel = false;
    bool memorizeCallRelay = false;
    NumberedArray<VariableToneSequence, kGeneralSequenceCount> sequences =
        startupGeneralSequences();
    NumberedArray<ToneSequence, kSpecialSequenceCount> specialSequences = startupSpecialSequences();
    NumberedArray<SequenceTrain, kTrainCount> trains{};
    NumberedArray<std::uint8_t, 5> interSequenceDelays{};  // 10 ms; [5] follows callbackDelay
    std::uint8_t emissionSequence = 1;                     // sequence number, 15 = none
    std::uint8_t receptionSequence = 2;                    // sequence number, 15 = none
    std::uint8_t callbackDelay = 0;                        // 10 ms
    std::uint8_t statusToInterfaceDelay = 0;               // seconds
    std::uint8_t relayCheckDelay = 0;                      // 10 ms, 0 = no check
    NumberedArray<ShortNumber, kShortNumberCount> shortNumbers = startupShortNumbers();

    // Simplified programming, derived by classifySequences.
    std::uint8_t simplifiedStandard = kNoSimplifiedStandard;  // common standard, 10 = none
    std::uint8_t simplifiedToneDuration = 0;                  // common duration, 0 = none
    std::uint8_t standardCallLayout = 0;  // 0..3, 10..13: relay (tens), signature form (units)
    bool telephoneInterfacePreset = false;

    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace kt3
