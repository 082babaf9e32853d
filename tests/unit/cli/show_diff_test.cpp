// show, show --json and diff: one list of setting fields read three ways.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "cli/batch_commands.h"
#include "cli/command_files.h"
#include "cli/configuration_diff.h"
#include "cli/exit_codes.h"
#include "cli/json_text.h"
#include "cli/settings_fields.h"
#include "cli/settings_text.h"
#include "cli_scratch.h"
#include "files/config_file.h"
#include "model/image_codec.h"
#include "model/image_map.h"
#include "platform/cp437.h"

namespace kt3 {
namespace {

using cli_test::progdef;
using cli_test::ScratchFolder;

// Checks the JSON and text of show and the output of diff, starting from the progdef()
// configuration and changing a few settings, a byte or a single bit. Some tests run the whole
// command on files in a scratch folder and read its CapturedOutput; others call jsonDocument(),
// settingsText() or compareConfigurations() directly. A Configuration holds both settings and
// image, and nothing here keeps them in step by itself: encodeImage() carries settings into the
// image, fromImage() decodes the other way. lines() cuts the output so that single lines can be
// compared; the last newline adds no empty line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// A configuration as a file holding `image` would read.
Configuration fromImage(const EepromImage& image) {
    Configuration configuration;
    configuration.image = image;
    // The settings come from decoding alone, so what the decoding drops is left in the image only.
    // The byte part of diff is tested through that gap.
    decodeImage(image, configuration.settings);
    return configuration;
}

// ------------------------------------------------------------------ JSON

TEST(ShowJson, TheSameFileGivesTheSameTextAndOneSettingChangesOneLine) {
    ScratchFolder folder;
    const std::string file = folder.copy(cli_test::kProgdef, "A.KT3");
    CapturedOutput first;
    CapturedOutput second;
    ASSERT_EQ(runShowCommand({file, true}, first), batch_exit::kSuccess);
    ASSERT_EQ(runShowCommand({file, true}, second), batch_exit::kSuccess);
    // Two runs must agree to the byte, so nothing that varies from run to run may enter the
    // document.
    EXPECT_EQ(first.standardOutput(), second.standardOutput());

    Configuration changed = progdef();
    changed.settings.antiTalkDelay = 45;
    const std::vector<std::string> before = lines(first.standardOutput());
    // `before` comes from the command and `after` straight from the fields, so this also proves
    // that the command prints the document and nothing around it.
    const std::vector<std::string> after = lines(jsonDocument(settingFields(changed.settings)));
    // Has to stop the test on a mismatch: the loop below indexes `after` with the size of
    // `before`.
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::string> differing;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) differing.push_back(after[i]);
    EXPECT_EQ(differing, std::vector<std::string>{"  \"antiTalkDelay\": 45,"});
}

TEST(ShowJson, KeysAreTheSettingsOwnNamesAndEachChannelCarriesItsRawParts) {
    const std::string json = jsonDocument(settingFields(progdef().settings));
    for (const char* member :
         {"\"accessCode\": \"00000000\"", "\"highestChannel\": 6", "\"selectiveCallPresent\": true",
          "\"antiTalkDelay\": 60", "\"ringOn\": [true, true, true, true, true, true, true, true]"})
        EXPECT_NE(json.find(member), std::string::npos) << member;
    EXPECT_TRUE(json.starts_with("{\n  \"accessCode\""));
    EXPECT_TRUE(json.ends_with("\n}\n"));
    // The frequency is derived from the raw parts beside it: coarse counts 0.1 MHz and fine 0.0001
    // MHz, so 4501 and 125 give 450.1 + 0.0125 = 450.1125.
    EXPECT_NE(json.find("    {\"number\": 2, \"defined\": true, \"txMHz\": 450.1125, \"txCoarse\": "
                        "4501, \"txFine\": 125, \"rxMHz\": 460.1125, \"rxCoarse\": 4601, "
                        "\"rxFine\": 125, \"ctcssTx\": 255, \"ctcssTxOn\": false, "
                        "\"ctcssRx\": 255, \"ctcssRxOn\": false, \"power\": 3, "
                        "\"dtmfDialling\": false, \"shiftQuartz\": false, \"scanned\": true},\n"),
              std::string::npos);
    // Every record on its line, a channel without frequency as null.
    std::size_t records = 0;
    // Adds 1 for a line that opens a record. Simple members such as ringOn are indented by two
    // spaces and don't count.
    for (const std::string& line : lines(json)) records += line.starts_with("    {\"");
    EXPECT_EQ(records, kChannelCount + kGeneralSequenceCount + kSpecialSequenceCount + kTrainCount +
                           kShortNumberCount + kSymbolCount);
    // The raw 65535 is still shown for a channel without frequency; only the computed value turns
    // to null.
    EXPECT_NE(json.find("{\"number\": 199, \"defined\": false, \"txMHz\": null, \"txCoarse\": "
                        "65535,"),
              std::string::npos);
}

TEST(ShowJson, StringsAreUtf8WithTheBytesThatAreNoCharactersEscaped) {
    EXPECT_EQ(jsonString("12\"\\"), "\"12\\\"\\\\\"");
    // Octal 202 is 0x82, the "é" of code page 437, which comes out as UTF-8 and not as an escape.
    EXPECT_EQ(jsonString("identit\202"), "\"identité\"");
    // The length is given because the text starts with a NUL, which would otherwise end it at
    // once. 0xFF is the no-break space of code page 437, hence 00a0.
    EXPECT_EQ(jsonString(std::string("\x00\x18\x7F\xFF", 4)), "\"\\u0000\\u0018\\u007f\\u00a0\"");
}

// The character a script reads from the JSON string of one byte.
char32_t readBack(const std::string& json) {
    const std::string inner = json.substr(1, json.size() - 2);
    if (inner.starts_with("\\u"))
        return static_cast<char32_t>(std::stoul(inner.substr(2), nullptr, 16));
    // Takes the character after the backslash as it is, which is right for \" and \\. A short
    // escape such as \n would read back as the letter n and clash with it.
    if (inner.starts_with("\\")) return static_cast<unsigned char>(inner[1]);
    const auto lead = static_cast<unsigned char>(inner[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. "é" is C3 A9: C3 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(inner[i]) & 0x3F);
    return c;
}

TEST(ShowJson, EveryByteReadsBackAsACharacterOfItsOwn) {
    // Two bytes that a script reads as one character (0xFF as U+00FF, the
    // "ÿ" of 0x98) make two access codes look alike.
    std::map<char32_t, int> byCharacter;
    for (int byte = 0; byte < 256; ++byte) {
        // emplace() keeps the first entry when the character is already taken, so `at` names the
        // earlier byte in the message.
        const auto [at, added] = byCharacter.emplace(
            readBack(jsonString(std::string(1, static_cast<char>(byte)))), byte);
        EXPECT_TRUE(added) << "bytes " << at->second << " and " << byte;
    }
}

// ------------------------------------------------------------------ text

TEST(ShowText, ListsTheDefinedChannelsOnlyUnderTheirSection) {
    Configuration configuration = progdef();
    // Leaves a gap after channel 6, so that the list must skip the undefined channels and go on to
    // 150.
    configuration.settings.channels[150] = configuration.settings.channels[2];
    const std::string text = utf8Text(settingsText(settingFields(configuration.settings)));
    const std::vector<std::string> all = lines(text);
    const auto at = std::find(all.begin(), all.end(), "Canaux (fréquences en MHz)");
    ASSERT_NE(at, all.end()) << text;
    // Counted from the section title: 2 is the column heading, 3 to 8 are channels 1 to 6, 9 is
    // channel 150 and 10 the empty line that closes the section.
    EXPECT_EQ(at[2],
              "  canal  émission  réception  CTCSS ém.  CTCSS réc.  puiss.  num.  shift  scan");
    EXPECT_EQ(at[3],
              "  1      450,10    460,10     aucun      aucun       10 W    CCIR  non    oui");
    EXPECT_TRUE(at[8].starts_with("  6  ")) << at[8];
    EXPECT_TRUE(at[9].starts_with("  150    450,1125")) << at[9];
    EXPECT_TRUE(at[10].empty());
    for (const char* section : {"Divers", "Appel sélectif", "Programmation de l'appel sélectif",
                                "Numéros abrégés", "Fonctionnalités", "Affichage", "Sonneries"})
        EXPECT_NE(std::find(all.begin(), all.end(), section), all.end()) << section;
}

TEST(ShowText, ATrainReadsAsItsSequencesAndPauses) {
    Settings settings = progdef().settings;
    SequenceTrain& train = settings.trains[1];
    train.seq[1] = kSeqRelay;
    // A parameter other than 0 adds a pause after the sequence: slot 1 reads "Relais + pause n°2",
    // while slot 3 with 0 reads "Appel" alone.
    train.param[1] = 2;
    train.seq[2] = kNoSequence;  // an empty slot inside the train
    train.param[2] = kNoSequence;
    train.seq[3] = kSeqCall;
    train.param[3] = 0;
    const std::string text = utf8Text(settingsText(settingFields(settings)));
    EXPECT_NE(text.find("  Appel standard               Relais + pause n°2 + (vide) + Appel\n"),
              std::string::npos)
        << text;
}

// ------------------------------------------------------------------ diff

TEST(Diff, AFileWithItselfPrintsNothingAtAll) {
    ScratchFolder folder;
    const std::string a = folder.copy(cli_test::kProgdef, "A.KT3");
    const std::string b = folder.copy(cli_test::kProgdef, "B.KT3");
    // The same path twice, then two files with the same content: neither may print even a summary.
    for (const auto& [first, second] : {std::pair{a, a}, std::pair{a, b}}) {
        CapturedOutput output;
        EXPECT_EQ(runDiffCommand({first, second}, output), batch_exit::kSuccess);
        EXPECT_EQ(output.standardOutput(), "");
        EXPECT_EQ(output.standardError(), "");
    }
}

TEST(Diff, SettingsComeFirstWithBothValuesThenTheBytesNoSettingCovers) {
    ScratchFolder folder;
    const std::string a = folder.copy(cli_test::kProgdef, "A.KT3");
    Configuration changed = progdef();
    changed.settings.channels[3].txFine = 375;
    changed.settings.rogerBeep = true;
    // The file is written from the image, so without this step the two changed settings would
    // never reach B.KT3.
    encodeImage(changed.settings, changed.image);
    changed.image.setByte(0xB5F0, 42);  // untouched by any setting
    const std::string b = folder.write("B.KT3", configFileText(changed.image));
    CapturedOutput output;
    // Differences found give the failure code, so a script can test for them without reading the
    // output.
    EXPECT_EQ(runDiffCommand({a, b}, output), batch_exit::kFailure);
    // The line is the one in the .KT3 file: 0xB5F0 - 0xAE00 = 2032, plus 1 as lines count from 1.
    // The bytes changed by the two settings are not listed again.
    EXPECT_EQ(output.standardOutput(),
              "canal 3, émission : 450,1250 / 450,1375\n"
              "Rogerbip : non / oui\n"
              "octet 0xB5F0 (ligne 2033) : 0 / 42\n");
    EXPECT_EQ(output.standardError(), "kt3prog diff : " + a + " et " + b +
                                          " diffèrent : 2 réglages, 1 octet hors réglages\n");
}

TEST(Diff, WhatTheDecodingLosesStillShowsAsBytes) {
    const Configuration base = progdef();
    EepromImage image = base.image;
    // 450,1255 MHz on the image: the settings keep 100 Hz, the 5 shows only
    // in the byte.
    const std::size_t fine = image_map::channelAddress(1) + image_map::kTxFine;
    image.setWord(fine, static_cast<std::uint16_t>(image.word(fine) + 5));
    const ConfigurationDifferences differences = compareConfigurations(base, fromImage(image));
    EXPECT_TRUE(differences.settings.empty());
    // An ASSERT, as the next line reads the first element.
    ASSERT_EQ(differences.bytes.size(), 1U);
    EXPECT_TRUE(differences.bytes[0].starts_with("octet 0xB71D ")) << differences.bytes[0];
}

TEST(Diff, AChannelDefinedOnOneSideIsSaidByItsSettingsAlone) {
    const Configuration base = progdef();
    Configuration more = base;
    more.settings.channels[20] = base.settings.channels[2];
    encodeImage(more.settings, more.image);
    const ConfigurationDifferences differences = compareConfigurations(base, fromImage(more.image));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(differences.bytes.empty()) << differences.bytes.front();
    EXPECT_FALSE(differences.settings.empty());
    // The highest channel may be named too, since 20 lies above the former 6.
    for (const std::string& line : differences.settings)
        EXPECT_TRUE(line.starts_with("canal 20, ") || line.starts_with("Canal le plus haut"))
            << line;
}

// Whatever bit of the image changes, diff says something: no setting hides
// a byte and no byte is lost between the settings and the dump.
TEST(Diff, NoChangedBitGoesUnsaid) {
    const Configuration base = progdef();
    // Every fifth byte, each with another bit: all the areas of the image.
    for (std::size_t offset = 0; offset < kImageSize; offset += 5) {
        const std::size_t address = kImageFirstAddress + offset;
        // 5 and 8 have no common factor, so the bits go 0, 5, 2, 7, 4, 1, 6, 3 and all eight are
        // met every 40 bytes.
        const unsigned bit = offset % 8;
        // A fresh copy each time, so that one bit alone differs from the base and an earlier
        // change can't answer for a silent one.
        EepromImage image = base.image;
        image.setBit(address, bit, !image.bit(address, bit));
        EXPECT_FALSE(compareConfigurations(base, fromImage(image)).none())
            << std::hex << address << " bit " << bit;
    }
}

}  // namespace
}  // namespace kt3
