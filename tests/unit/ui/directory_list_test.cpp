// Directory reading: patterns, sorting, the parent entry, real names.
#include "ui/directory_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace kt3 {
namespace {

class DirectoryListTest : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        char pattern[] = "/tmp/kt3_directory_list_XXXXXX";
        root = ::mkdtemp(pattern);
        root += "/";
    }
    void TearDown() override { std::system(("rm -rf '" + root + "'").c_str()); }

    void file(const std::string& name) { std::ofstream(root + name) << "x"; }
    void folder(const std::string& name) { ::mkdir((root + name).c_str(), 0755); }

    static std::vector<std::string> texts(const DirectoryList& list) {
        std::vector<std::string> all;
        for (std::size_t i = 1; i <= list.entryCount(); ++i) all.push_back(list.textAt(i));
        return all;
    }
};

TEST_F(DirectoryListTest, FilesSortedThenDirectoriesThenTheParent) {
    for (const char* name : {"B.KT3", "A.KT3", "NOTES.TXT", "README", "AB.KT3"}) file(name);
    for (const char* name : {"Y", "X", "OLD.DIR"}) folder(name);
    ::symlink("/nonexistent/target", (root + "BROKEN.KT3").c_str());
    const DirectoryList list("*.KT3", root, false);
    EXPECT_EQ(texts(list),
              (std::vector<std::string>{"A.KT3", "AB.KT3", "B.KT3", "X/", "Y/", "\xFF../"}));
    EXPECT_EQ(list.cursorIndex(), 0u);
    EXPECT_EQ(list.nameAt(6), "..");
    EXPECT_EQ(list.nameAt(4), "X");
}

TEST_F(DirectoryListTest, DirectoriesOnlyKeepTheOrderOfTheSearch) {
    file("A.KT3");
    for (const char* name : {"M", "C", "T"}) folder(name);
    const DirectoryList list("", root, true);
    std::vector<std::string> expected;
    for (const DirectoryEntryInfo& e : readDirectory(root)) {
        if (e.kind != EntryKind::directory || e.name == ".") continue;
        expected.push_back(e.name == ".." ? "\xFF../" : e.name + "/");
    }
    EXPECT_EQ(texts(list), expected);
    EXPECT_EQ(list.entryCount(), 4u);
}

TEST_F(DirectoryListTest, LongNamesAreShortenedOnScreenButKeepTheirRealName) {
    file("UNE-CONFIGURATION-LONGUE.KT3");
    DirectoryList list("*.KT3", root, false);
    EXPECT_EQ(list.currentText(), "UNE-CONFIGURA");
    EXPECT_EQ(list.currentName(), "UNE-CONFIGURATION-LONGUE.KT3");
    EXPECT_FALSE(list.currentIsDirectory());
    list.nextEntry();
    EXPECT_TRUE(list.currentIsDirectory());  // the parent
    list.nextEntry();
    EXPECT_EQ(list.currentName(), "");
}

TEST_F(DirectoryListTest, UnreadableDirectoryGivesAnEmptyList) {
    const DirectoryList list("*.KT3", root + "missing/", false);
    EXPECT_EQ(list.entryCount(), 0u);
    EXPECT_EQ(list.currentText(), "");
}

TEST(DirectoryPattern, DosStyleMatching) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"PROGDEF.KT3", "*.KT3", true}, {"PROGDEF.KT", "*.KT3", false},
        {"A.KT3.BAK", "*.KT3", false},  {"DATA", "*.", true},
        {"DATA.OLD", "*.", false},      {"..", "*.", true},
        {"A.B", "*.*", true},           {"NOEXT", "*.*", true},
        {"AB.KT3", "A?.KT3", true},     {"A.KT3", "A?.KT3", true},
        {"ABC.KT3", "A?.KT3", false},   {"X.KT3", "A*.KT3", false},
        {"prog.kt3", "*.KT3", false},   {"NOEXT", "*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace kt3
