/*
 * Looks topics up with findHelpTopic, first in small texts built here and then in the shipped help
 * file. A topic starts after the line holding its key and comes back as a list of lines, or as no
 * value when the key isn't found.
 */
#include "files/help_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/cp437.h"

using namespace kt3;

namespace {
// *A appears twice and its first text holds a line of two blanks, which must not end the topic as
// an empty line does.
const std::string kFile =
    "preamble\r\n*A\r\nfirst\r\n  \r\nlast of A\r\n\r\n*B\r\n\r\n*A\r\nsecond A\r\n"
    "*LONG\r\n" +
    std::string(60, 'x') + "\r\n";
}

TEST(HelpFile, TopicRunsToTheFirstEmptyLineAndBlankLinesAreText) {
    auto a = findHelpTopic(kFile, "*A");
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, (std::vector<std::string>{"first", "  ", "last of A"}));  // first occurrence
    auto b = findHelpTopic(kFile, "*B");
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->empty());
    EXPECT_FALSE(findHelpTopic(kFile, "*a"));  // case-sensitive
    EXPECT_FALSE(findHelpTopic(kFile, "*C"));
}

TEST(HelpFile, LinesAreCutTo45AndTopicsTo15) {
    auto l = findHelpTopic(kFile, "*LONG");
    ASSERT_TRUE(l);
    ASSERT_EQ(l->size(), 1u);
    EXPECT_EQ((*l)[0], std::string(45, 'x'));

    std::string many = "*M\n";
    for (int i = 0; i < 20; ++i) many += "line " + std::to_string(i) + "\n";
    auto m = findHelpTopic(many, "*M");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->size(), 15u);
    EXPECT_EQ(m->back(), "line 14");
}

TEST(HelpFile, AcceptsUtf8AndCp437Alike) {
    auto utf8 = findHelpTopic("*E\nEntrée\n", "*E");
    // The literal is split after \x82 because the e that follows is a hexadecimal digit and would
    // be taken into the escape.
    auto dos = findHelpTopic(
        "*E\r\nEntr\x82"
        "e\r\n",
        "*E");
    ASSERT_TRUE(utf8 && dos);
    EXPECT_EQ(*utf8, *dos);
    EXPECT_EQ((*dos)[0], std::string("Entrée"_cp));
}

TEST(HelpFile, ShippedFileHasTheIntroductionAndTheBarTopics) {
    std::ifstream in(KT3_SOURCE_DIR "/data/aide.hlp", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    for (const char* key :
         {"*PRELIMINAIRE", "*PERSO", "*FICHIER", "*EEPROM", "*OPTIONS", "*SORTIE"}) {
        auto topic = findHelpTopic(text.str(), key);
        ASSERT_TRUE(topic) << key;
        EXPECT_FALSE(topic->empty()) << key;
    }
    // Only the first line end is checked: the first LF must come right after the first CR.
    EXPECT_EQ(text.str().find('\n'), text.str().find("\r\n") + 1);  // DOS line ends
}
