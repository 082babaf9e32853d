// The shipped aide.hlp against the program's own menu tables: every keyword
// a menu can ask for has its topic, and every topic fits the help window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "files/help_file.h"
#include "platform/cp437.h"
#include "shell/menu_catalogue.h"

using namespace kt3;

namespace {

std::string shippedHelpFile() {
    std::ifstream in(std::string(KT3_SOURCE_DIR) + "/data/aide.hlp", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file's lines without their CR LF; a line without its CR is a fault.
std::vector<std::string> dosLines(const std::string& text, std::vector<int>& linesWithoutCr) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (line.empty() || line.back() != '\r')
            linesWithoutCr.push_back(static_cast<int>(lines.size()) + 1);
        else
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

TEST(HelpCoverage, EveryMenuKeywordHasATopicThatFitsTheWindow) {
    const std::string text = shippedHelpFile();
    ASSERT_FALSE(text.empty()) << "data/aide.hlp missing";
    std::vector<int> withoutCr;
    const std::vector<std::string> lines = dosLines(text, withoutCr);
    EXPECT_TRUE(withoutCr.empty()) << "first line without CR LF: " << withoutCr.front();

    const std::vector<std::string_view> keywords = everyHelpKeyword();
    EXPECT_GT(keywords.size(), 150u);
    for (std::string_view keyword : keywords) {
        const std::string shown = cp437ToUtf8(keyword);
        auto at = std::find(lines.begin(), lines.end(), keyword);
        if (at == lines.end()) {
            ADD_FAILURE() << "no topic " << shown;
            continue;
        }
        int count = 0;
        for (auto line = at + 1; line != lines.end() && !line->empty(); ++line) {
            ++count;
            EXPECT_LE(line->size(), kHelpLineWidth)
                << shown << ": line " << count << " too wide: " << cp437ToUtf8(*line);
        }
        EXPECT_GE(count, 1) << shown << " has no text";
        EXPECT_LE(count, static_cast<int>(kHelpMaxLines)) << shown << " has too many lines";
        // What the program itself reads for it.
        const auto topic = findHelpTopic(text, keyword);
        ASSERT_TRUE(topic.has_value()) << shown;
        EXPECT_EQ(static_cast<int>(topic->size()), count) << shown;
    }
}

TEST(HelpCoverage, ItemsWithoutATopicStayWithoutOne) {
    // "Sonneries", the rings' items 2-9 and "Suppression canal" have no help:
    // their tables say so with an empty keyword, never with a made-up one.
    std::set<std::string> withoutHelp;
    for (std::span<const MenuEntry> table : everyMenuTable())
        for (const MenuEntry& entry : table)
            if (entry.help.empty()) withoutHelp.insert(cp437ToUtf8(entry.text));
    const std::set<std::string> expected{
        "Sonneries",         "Appel individuel",        "Appel de groupe",
        "Appel général",     "Réception d'un état",     "Sonnerie d'appui touche",
        "Sonnerie d'erreur", "Sonnerie d'acheminement", "Sonnerie d'avertissement",
        "Suppression canal",
    };
    EXPECT_EQ(withoutHelp, expected);
}
