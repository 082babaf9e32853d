// data/PROGDEF.KT3, the configuration the program starts with: it is the one
// described in default_configuration.h, it loads and re-encodes to itself, and
// it can be programmed into a set as it is.
//
// To rewrite the file after changing the description, run this test program
// with KT3_WRITE_DEFAULT_CONFIGURATION=1 in the environment, then update
// data/README.md.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "default_configuration.h"
#include "files/config_numbers.h"
#include "files/default_image.h"
#include "model/consistency_rules.h"

namespace kt3 {
namespace {

const std::filesystem::path kDataFolder = std::filesystem::path(KT3_SOURCE_DIR) / "data";

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number of the first rule "Programmation" would refuse, 0 for none.
int brokenRule(const Settings& settings) {
    const ConsistencyRule* rule = firstFailingRule(settings);
    return rule == nullptr ? 0 : rule->number;
}

Settings loadedDefault(EepromImage& image) {
    Settings settings;
    const DefaultImageResult result = loadDefaultImage(kDataFolder, image, settings);
    EXPECT_EQ(result.status, DefaultImageStatus::loaded) << result.path;
    return settings;
}

TEST(DefaultConfiguration, ShippedFileIsTheDescribedOne) {
    const std::string expected = default_configuration::kt3Text(default_configuration::image());
    const auto path = kDataFolder / kDefaultConfigurationName;
    if (std::getenv("KT3_WRITE_DEFAULT_CONFIGURATION") != nullptr)
        std::ofstream(path, std::ios::binary) << expected;
    const std::string shipped = fileText(path);
    EXPECT_EQ(std::count(shipped.begin(), shipped.end(), '\n'), 2560);
    EXPECT_EQ(shipped.substr(shipped.size() - 2), "\r\n");
    EXPECT_TRUE(shipped == expected) << "data/PROGDEF.KT3 differs from its description";
}

TEST(DefaultConfiguration, LoadsAndReencodesToItself) {
    EepromImage image;
    const Settings settings = loadedDefault(image);
    EepromImage again = image;
    encodeImage(settings, again);
    EXPECT_EQ(again, image);

    // What the decoding derives, as data/README.md tells it.
    EXPECT_EQ(settings.simplifiedStandard, kStandardCcir);
    EXPECT_EQ(settings.simplifiedToneDuration, 10);
    EXPECT_EQ(settings.standardCallLayout, 1);  // without relay, without signature
    EXPECT_FALSE(settings.telephoneInterfacePreset);
    EXPECT_EQ(settings.channelDigits, 1);
    EXPECT_EQ(settings.highestChannel, 6);
    EXPECT_FALSE(settings.transferAllowed);
    EXPECT_FALSE(settings.fleetInNetwork);
    EXPECT_EQ(settings.powerOnCode, "");
}

TEST(DefaultConfiguration, PassesTheProgrammingRules) {
    EepromImage image;
    Settings settings = loadedDefault(image);
    EXPECT_EQ(brokenRule(settings), 0);

    // The same with every optional feature whose train the file prepares.
    settings.callBack = true;
    settings.decodingRequiredForCom = true;
    settings.pttSequenceOutsideCom = settings.pttSequenceInCom = true;
    settings.endComSequence = 1;
    settings.scanning = true;
    EXPECT_EQ(brokenRule(settings), 0);
}

// The file is a sound base: broken in one place, it fails the rule broken.
TEST(DefaultConfiguration, BrokenInOnePlaceFailsThatRule) {
    EepromImage image;
    const Settings good = loadedDefault(image);
    const std::pair<int, void (*)(Settings&)> broken[] = {
        {1, [](Settings& s) { s.channelDigits = 0; }},
        {2, [](Settings& s) { s.channels[2].rxFine = 1; }},
        {3, [](Settings& s) { s.preferredChannel = 7; }},
        {5, [](Settings& s) { s.standardDisplay[4] = kSymbolSpace; }},
        {7, [](Settings& s) { s.shortNumbers[1].channel = 9; }},
        {9, [](Settings& s) { s.sequences[kSeqStatus].code = "12001"; }},
        {13, [](Settings& s) { s.sequences[kSeqTransfer].code = "00001"; }},
        {14, [](Settings& s) { default_configuration::setSequence(s.sequences[kSeqFleet], "1"); }},
        {17,
         [](Settings& s) {
             s.callBack = true;
             s.trains[5].seq[1] = kSeqInterface;
         }},
        {23,
         [](Settings& s) {
             s.callBack = true;
             s.emissionSequence = kNoSequence;
         }},
    };
    for (const auto& [rule, breakIt] : broken) {
        Settings s = good;
        breakIt(s);
        EXPECT_EQ(brokenRule(s), rule);
    }
}

}  // namespace
}  // namespace kt3
