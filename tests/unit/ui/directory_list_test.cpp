// Directory reading: patterns, sorting, the parent entry, real names.
#include "ui/directory_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace kt3 {
namespace {

// Gives each test a new, empty directory of its own, so the expected lists can name every entry
// exactly.
class DirectoryListTest : public ::testing::Test {
  protected:
    std::string root;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/kt3_directory_list_XXXXXX";
        root = ::mkdtemp(pattern);
        // The helpers below append a name directly to root, so it has to end with the slash.
        root += "/";
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the broken link of the
    // first test goes away with the rest.
    void TearDown() override { std::filesystem::remove_all(root); }

    void file(const std::string& name) { std::ofstream(root + name) << "x"; }
    void folder(const std::string& name) { ::mkdir((root + name).c_str(), 0755); }

    // Positions run from 1 to entryCount() inclusive.
    static std::vector<std::string> texts(const DirectoryList& list) {
        std::vector<std::string> all;
        for (std::size_t i = 1; i <= list.entryCount(); ++i) all.push_back(list.textAt(i));
        return all;
    }
};

TEST_F(DirectoryListTest, FilesSortedThenDirectoriesThenTheParent) {
    // The names are created out of order, so a sorted result cannot come from the order of
    // creation.
    for (const char* name : {"B.KT3", "A.KT3", "NOTES.TXT", "README", "AB.KT3"}) file(name);
    for (const char* name : {"Y", "X", "OLD.DIR"}) folder(name);
    ::symlink("/nonexistent/target", (root + "BROKEN.KT3").c_str());
    const DirectoryList list("*.KT3", root, false);
    // The pattern filters files only: OLD.DIR stays although it does not match. BROKEN.KT3 matches
    // but is left out, its target not existing. "A.KT3" comes before "AB.KT3" because the dot is a
    // lower byte than 'B'.
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A.KT3", "AB.KT3", "B.KT3", "OLD.DIR/", "X/",
                                                     "Y/", "\xFF../"}));
    EXPECT_EQ(list.cursorIndex(), 0u);
    // Three files and three directories put the parent at position 7. Names come back without the
    // slash or the \xFF that the shown text carries.
    EXPECT_EQ(list.nameAt(7), "..");
    EXPECT_EQ(list.nameAt(5), "X");
}

TEST_F(DirectoryListTest, DirectoriesOnlyAreSortedTooWithTheParentLast) {
    file("A.KT3");
    for (const char* name : {"M", "C", "T", "configs.2024"}) folder(name);
    const DirectoryList list("", root, true);
    // Capitals sort before small letters, which puts "configs.2024/" after "T/".
    EXPECT_EQ(texts(list),
              (std::vector<std::string>{"C/", "M/", "T/", "configs.2024/", "\xFF../"}));
}

TEST_F(DirectoryListTest, EveryDirectoryHiddenNamesNoneAndAnyCaseOfThePattern) {
    for (const char* name : {"b.kt3", "A.KT3", "c.Kt3", ".cache.kt3", "NOTE.TXT"}) file(name);
    for (const char* name : {"configs.2024", ".git", "SUB"}) folder(name);
    const DirectoryList list("*.kt3", root, false);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"A.KT3", "b.kt3", "c.Kt3", "SUB/",
                                                     "configs.2024/", "\xFF../"}));
}

TEST_F(DirectoryListTest, NamesShownInCp437AndOpenedByTheirRealName) {
    file("Réglé.KT3");   // both letters exist in CP437
    file("日本.KT3");    // these do not
    file("Bell\a.KT3");  // a control byte would ring instead of showing
    folder("UN-DOSSIER-AU-NOM-LONG");
    DirectoryList list("*.KT3", root, false);
    std::vector<std::pair<std::string, std::string>> shownAndReal;
    // This walk goes by the cursor, unlike texts(), which is why the list is not const here.
    for (list.resetList(); !list.onSentinel(); list.nextEntry())
        shownAndReal.emplace_back(list.currentText(), list.currentName());
    EXPECT_EQ(shownAndReal, (std::vector<std::pair<std::string, std::string>>{
                                {"??.KT3", "日本.KT3"},
                                {"Bell?.KT3", "Bell\a.KT3"},
                                {"R\x82gl\x82.KT3", "Réglé.KT3"},
                                {"UN-DOSSIER-~/", "UN-DOSSIER-AU-NOM-LONG"},
                                {"\xFF../", ".."},
                            }));
}

TEST_F(DirectoryListTest, UnreadableDirectoryGivesAnEmptyList) {
    // Even the parent entry is absent when the directory cannot be read.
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
    // The cases to keep in mind: "*." takes names without an extension and also "..", "*.*" takes
    // "NOEXT" although it has no dot, and '?' before the dot may stand for no character, so
    // "A?.KT3" takes "A.KT3" but not "ABC.KT3". The extension is what follows the last dot, and
    // case is ignored on both sides.
    const Case cases[] = {
        {"PROGDEF.KT3", "*.KT3", true}, {"PROGDEF.KT", "*.KT3", false},
        {"A.KT3.BAK", "*.KT3", false},  {"DATA", "*.", true},
        {"DATA.OLD", "*.", false},      {"..", "*.", true},
        {"A.B", "*.*", true},           {"NOEXT", "*.*", true},
        {"AB.KT3", "A?.KT3", true},     {"A.KT3", "A?.KT3", true},
        {"ABC.KT3", "A?.KT3", false},   {"X.KT3", "A*.KT3", false},
        {"prog.kt3", "*.KT3", true},    {"NOEXT", "*", true},
        {"a.kt3", "A?.KT3", true},      {"Data.Old", "data.*", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesPattern(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace kt3
