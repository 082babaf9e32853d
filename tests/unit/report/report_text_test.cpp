// The report's bytes: a crafted configuration printed against the page the
// printer received, and the forms that depend on single values.
#include "report/report_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/image_codec.h"
#include "model/image_map.h"
#include "platform/cp437.h"

namespace kt3 {
namespace {

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A .KT3 file as the program writes it: one decimal number per line.
EepromImage readConfiguration(const std::string& path) {
    EepromImage image;
    std::ifstream in(path);
    int value = 0;
    std::size_t address = kImageFirstAddress;
    while (address <= kImageLastAddress && in >> value)
        image.setByte(address++, static_cast<std::uint8_t>(value));
    EXPECT_EQ(address, kImageLastAddress + 1) << path;
    return image;
}

std::vector<std::string> linesOf(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < report.size()) {
        const std::size_t end = report.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(report.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(report.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

struct Printed {
    EepromImage image;
    Settings settings;
    std::string report(std::string_view serial = "") const {
        return configurationReport(image, settings, "ESSAI.KT3", serial);
    }
    std::vector<std::string> lines(std::string_view serial = "") const {
        return linesOf(report(serial));
    }
};

// The configuration a technician would print: the shipped one with channels
// 1 to 6 and 16 to 18 reworked for every form of page 3 (both frequencies,
// only one of them, none, fine parts of 0, 50, 500 and 9990, MHz of one,
// two and three digits), band code 2 in channel 3's receive fine part, and
// an access code of its own.
TEST(ConfigurationReport, CraftedConfigurationPrintsAsTheGoldenPages) {
    Printed p;
    p.image = readConfiguration(KT3_FIXTURES "/report/RAPPORT.KT3");
    decodeImage(p.image, p.settings);
    encodeImage(p.settings, p.image);  // as "Impression" does first
    const std::string report = configurationReport(p.image, p.settings, "RAPPORT.KT3", "123456");
    const std::string golden = readBytes(KT3_FIXTURES "/report/RAPPORT.PRN");
    ASSERT_FALSE(golden.empty());
    if (report == golden) return;
    const std::vector<std::string> got = linesOf(report);
    const std::vector<std::string> want = linesOf(golden);
    for (std::size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const std::string g = i < got.size() ? got[i] : "<missing>";
        const std::string w = i < want.size() ? want[i] : "<missing>";
        ASSERT_EQ(cp437ToUtf8(g) + "|", cp437ToUtf8(w) + "|") << "line " << i + 1;
    }
    FAIL() << "same lines, different bytes";
}

TEST(ConfigurationReport, ModelLineFollowsTheBandCode) {
    const struct {
        std::uint8_t code;
        std::string_view model;
    } cases[] = {{0, "KT  40-3"}, {1, "KT  80-3"}, {2, "KT 160-3"},  {3, "KT 450-3"},
                 {4, "KT XXX-3"}, {7, "KT XXX-3"}, {255, "KT XXX-3"}};
    for (const auto& c : cases) {
        Printed p;
        p.image.setByte(0xB736, c.code);
        EXPECT_EQ(cp437ToUtf8(p.lines()[2]),
                  "               ║    poste : " + std::string(c.model) + "     ║")
            << int(c.code);
    }
}

TEST(ConfigurationReport, SerialLineOnlyWithASerialNumber) {
    Printed p;
    const std::vector<std::string> with = p.lines("004217");
    EXPECT_EQ(cp437ToUtf8(with[0]), "                 fichier :  ESSAI.KT3");
    EXPECT_EQ(cp437ToUtf8(with[3]), "               ║    série n°: 004217     ║");
    EXPECT_EQ(cp437ToUtf8(with[4]), "               ╚═════════════════════════╝");

    const std::vector<std::string> without = p.lines();
    EXPECT_EQ(without.size() + 1, with.size());
    EXPECT_EQ(cp437ToUtf8(without[3]), "               ╚═════════════════════════╝");
}

TEST(ConfigurationReport, FrequencyForms) {
    const struct {
        std::uint16_t coarse, fine;
        int width;
        std::string_view text;
    } cases[] = {
        {4501, 1250, 3, "450,11250"}, {4501, 0, 3, "450,10"},      {4501, 50, 3, "450,10050"},
        {4501, 500, 0, "450,10500"},  {405, 1000, 3, " 40,51000"}, {405, 1000, 0, "40,51000"},
        {9, 7, 3, "  0,90007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frequencyText(c.coarse, c.fine, c.width), c.text) << c.coarse << " " << c.fine;
}

// A display that was never decoded holds codes outside the symbol table,
// and an access code can hold any byte: neither may break the boxes.
TEST(ConfigurationReport, UnprintableCellsKeepTheBoxesShape) {
    Printed p;  // displays all 0, image all 0
    const std::string access =
        "12\r\n\f\x1B"
        "7\x7F";
    for (std::size_t k = 0; k < access.size(); ++k)
        p.image.setByte(image_map::kAccessCode + k, static_cast<std::uint8_t>(access[k]));
    const std::vector<std::string> lines = p.lines();
    EXPECT_EQ(cp437ToUtf8(lines[7]),
              "AFFICHAGE   │  │  │  │  │  │  │  │  │  │  │  │  │  │  │  │  │");
    const auto code = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("CODE D'ACCES");
    });
    ASSERT_NE(code, lines.end());
    EXPECT_EQ(cp437ToUtf8(*code), "CODE D'ACCES A LA PERSO │1 │2 │? │? │? │? │7 │? │");
}

TEST(ConfigurationReport, ThreePagesEachEndedByAFormFeedLine) {
    Printed p;
    const std::vector<std::string> lines = p.lines();
    std::vector<std::size_t> pageEnds;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == "\f") pageEnds.push_back(i);
    ASSERT_EQ(pageEnds.size(), 3u);
    EXPECT_EQ(pageEnds.back(), lines.size() - 1);
    EXPECT_EQ(lines[pageEnds[1] + 2], "             RX en Mhz           TX en Mhz");
    // An image of zeros: every channel has both frequencies, 0,00.
    EXPECT_EQ(lines[pageEnds[1] + 3], "Canal  1      0,00    0,00    ");
}

}  // namespace
}  // namespace kt3
