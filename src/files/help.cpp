#include "files/help.h"

#include <optional>
#include <string>
#include <vector>

#include "files/help_file.h"
#include "platform/cp437.h"
#include "platform/file_io.h"
#include "platform/native_text.h"
#include "ui/framed_window.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "ui/status_line.h"

namespace kt3 {

namespace {

constexpr int kHelpLeft = 20;
constexpr int kHelpRight = 64;
constexpr int kHelpTop = 8;

// Help texts are a few kilobytes; the bound only keeps a wrong file from
// filling the memory.
constexpr std::size_t kLargestHelpFile = 16 * 1024 * 1024;

std::optional<std::string> readHelpFile(const std::filesystem::path& folder) {
    FileContents contents = readFileContents(pathToUtf8(folder / kHelpFileName), kLargestHelpFile);
    if (contents.status != FileReadStatus::ok) return std::nullopt;
    return std::move(contents.bytes);
}

}  // namespace

bool helpFileReadable(const std::filesystem::path& folder) {
    return readHelpFile(folder).has_value();
}

void showHelpTopic(Ui& ui, const std::filesystem::path& folder, std::string_view keyword) {
    StatusLine status(ui, "Chargement de l'aide"_cp);
    const auto text = readHelpFile(folder);
    if (!text) return;
    std::vector<std::string> lines;
    if (auto topic = findHelpTopic(*text, keyword)) lines = std::move(*topic);
    if (lines.empty()) lines.push_back(std::string("Pas d'aide sur ce sujet."_cp));
    status.setText("Appuyez sur une touche"_cp);

    const int n = static_cast<int>(lines.size());
    FramedWindow window(ui, Rect{kHelpLeft, kHelpTop, kHelpRight, kHelpTop + n - 1},
                        WindowStyle::information);
    window.setTopTitle("AIDE");
    // One column and one row more than the interior, so that a full-width
    // last line does not scroll the window.
    setViewport(ui, kHelpLeft, kHelpTop, kHelpRight + 1, kHelpTop + n);
    for (int i = 0; i < n; ++i) {
        moveCursor(ui, 1, i + 1);
        writeText(ui, lines[static_cast<std::size_t>(i)]);
    }
    window.selectWindow();
    readKey(ui);
    flushKeyboard(ui);
}

}  // namespace kt3
