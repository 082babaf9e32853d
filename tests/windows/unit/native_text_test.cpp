// Accented names between the program's UTF-8 and the system's UTF-16: a
// file the program writes by its name is the file Windows and
// std::filesystem know by the same characters, and back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "platform/file_io.h"
#include "platform/native_text.h"

using namespace kt3;
namespace fs = std::filesystem;

namespace {

// A folder of its own, named in UTF-16 so that no conversion under test
// builds it, and its name in the program's form.
class Win32NamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        do {
            root = fs::temp_directory_path() / (L"kt3_noms_" + std::to_wstring(random()));
        } while (!fs::create_directory(root));
        fs::create_directory(root / L"H\u00e9l\u00e8ne");
        folder = root.generic_string() + "/H\u00e9l\u00e8ne";
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path root;
    std::string folder;
};

TEST_F(Win32NamesTest, AFileWrittenByItsNameIsFoundByItsCharacters) {
    struct Case {
        std::string name;
        std::wstring wide;
    };
    const Case cases[] = {
        {"\u00e9t\u00e9.KT3", L"\u00e9t\u00e9.KT3"},
        // Outside the ANSI code page: argv and getenv give "?" for it.
        {"\u0141\u00f3d\u017a.KT3", L"\u0141\u00f3d\u017a.KT3"},
    };
    for (const Case& c : cases) {
        const std::string path = joinPath(folder, c.name);
        ASSERT_TRUE(replaceFileAtomically(path, "1\r\n")) << path;
        const fs::path wide = root / L"H\u00e9l\u00e8ne" / c.wide;

        WIN32_FIND_DATAW found{};
        const HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
        ASSERT_NE(search, INVALID_HANDLE_VALUE) << path;
        ::FindClose(search);
        EXPECT_EQ(std::wstring(found.cFileName), c.wide);

        std::error_code ec;
        EXPECT_TRUE(fs::equivalent(pathFromUtf8(path), wide, ec)) << path << ": " << ec.message();
        EXPECT_EQ(pathToUtf8(wide.filename()), c.name);
        EXPECT_EQ(pathToUtf8(pathFromUtf8(path)), path);
    }

    // Listed by std::filesystem, each name opens with the program's file
    // functions.
    std::vector<std::string> listed;
    for (const fs::directory_entry& e : fs::directory_iterator(pathFromUtf8(folder))) {
        listed.push_back(pathToUtf8(e.path().filename()));
        EXPECT_EQ(readFileContents(joinPath(folder, listed.back()), 10).bytes, "1\r\n")
            << listed.back();
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"\u00e9t\u00e9.KT3", "\u0141\u00f3d\u017a.KT3"}));
}

// Faulty text never throws (libstdc++'s own conversions do), and the
// faulty name reaches the file the program's file functions made of it.
TEST_F(Win32NamesTest, FaultyTextIsReplacedAsTheFileFunctionsReplaceIt) {
    const std::string faulty = joinPath(folder, "a\xff.KT3");
    ASSERT_TRUE(replaceFileAtomically(faulty, "1\r\n"));
    fs::path path;
    ASSERT_NO_THROW(path = pathFromUtf8(faulty));
    std::error_code ec;
    EXPECT_TRUE(fs::is_regular_file(path, ec)) << ec.message();
    std::string text;
    ASSERT_NO_THROW(text = pathToUtf8(fs::path(L"a\xd800.KT3"))) << "half a surrogate pair";
    EXPECT_EQ(text, "a\uFFFD.KT3");
}

TEST(Win32Environment, AValueComesInUtf8) {
    ASSERT_EQ(::_wputenv(L"KT3_NOMS=C:\\\u0141\u00f3d\u017a\\H\u00e9l\u00e8ne"), 0);
    EXPECT_EQ(environmentValue("KT3_NOMS"), "C:\\\u0141\u00f3d\u017a\\H\u00e9l\u00e8ne");
    ASSERT_EQ(::_wputenv(L"KT3_NOMS="), 0);
    EXPECT_EQ(environmentValue("KT3_NOMS"), "");
}

}  // namespace
