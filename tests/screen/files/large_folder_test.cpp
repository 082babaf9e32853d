// A folder of more entries than 16 bits can count: the file picker opens
// the file it highlights, and the folders still follow all the files.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "screen/ui/picker_fixture.h"
#include "ui/file_picker.h"

namespace kt3::test {
namespace {

constexpr int kLeft = 10, kTop = 5;

// Entry k (1-based) of a page as shown, and whether it is the highlighted
// one (list pair 2: yellow on magenta).
std::string cell(const CellGrid& s, int k) {
    const int column = kLeft + 14 * ((k - 1) % 4);
    return shotText(s, kTop + (k - 1) / 4, column, column + 13);
}
bool highlighted(const CellGrid& s, int k) {
    return shotAttr(s, kLeft + 14 * ((k - 1) % 4), kTop + (k - 1) / 4) == 0x5E;
}

class LargeFolderTest : public RecordingUiTest {
  protected:
    ScratchFolder dir;
};

TEST_F(LargeFolderTest, BeyondSixtyFiveThousandEntriesTheHighlightedFileIsOpened) {
    constexpr int kFiles = 70000;
    for (int i = 1; i <= kFiles; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "F%05d.KT3", i);
        const int fd = ::open((dir / name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0) << name;
        ::close(fd);
    }
    dir.folder("SUB");
    // 70 002 entries: the files, SUB/ and the parent. End, then back to the
    // last file.
    term.press({keys::End, keys::Left, keys::Left, keys::Enter});
    FilePicker picker(ui);
    std::string result;
    picker.run(kLeft, kTop, "*.KT3", dir.path(), result);
    EXPECT_EQ(result, "F70000.KT3");

    // The last page starts at entry 69 961: the 40th cell is the last file.
    const CellGrid& atEnd = shot(1);
    EXPECT_EQ(cell(atEnd, 1), " F69961.KT3   ");
    EXPECT_EQ(cell(atEnd, 40), " F70000.KT3   ");
    EXPECT_EQ(cell(atEnd, 41), " SUB/         ");
    EXPECT_EQ(cell(atEnd, 42), "  ../         ");
    EXPECT_TRUE(highlighted(atEnd, 42));
    const CellGrid& opened = shot(3);
    EXPECT_TRUE(highlighted(opened, 40));
    EXPECT_FALSE(highlighted(opened, 41));
}

}  // namespace
}  // namespace kt3::test
