// aide.hlp, whatever it holds (CP437, UTF-8 or neither), searched for a
// keyword and shown as F1 shows it. The input's first line is the keyword,
// the rest the file.
// - A topic found has at most 15 lines of at most 45 characters, none of
//   them empty and none holding a line end.
// - The help window opens, waits for its key and gives the screen back as
//   it found it.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/help.h"
#include "files/help_file.h"
#include "fuzz_support.h"
#include "platform/clock.h"
#include "platform/headless_terminal.h"
#include "ui/screen.h"
#include "ui/ui.h"

namespace {

using kt3::fuzz::check;

// One folder for the whole run, holding the aide.hlp of the input at hand.
const std::filesystem::path& helpFolder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kt3-help-fuzz.XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void writeHelpFile(std::string_view text) {
    std::ofstream out(helpFolder() / kt3::kHelpFileName, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    check(out.good(), "aide.hlp not written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kt3::fuzz::Input input(data, size);
    const std::string_view keyword = input.upTo('\n');
    const std::string_view file = input.rest();

    if (const auto topic = kt3::findHelpTopic(file, keyword)) {
        check(topic->size() <= kt3::kHelpMaxLines, "a topic longer than 15 lines");
        for (const std::string& line : *topic) {
            check(!line.empty(), "an empty line inside a topic");
            check(line.size() <= kt3::kHelpLineWidth, "a line wider than 45 characters");
            check(line.find('\n') == std::string::npos, "a line end inside a line");
        }
    }

    writeHelpFile(file);
    kt3::VirtualClock clock;
    kt3::HeadlessTerminal terminal(clock);
    kt3::Ui ui(terminal, clock);
    kt3::writeText(ui, "menu sous l'aide");
    const kt3::CellGrid before = ui.cells;
    terminal.press(kt3::keys::Esc);
    kt3::showHelpTopic(ui, helpFolder(), keyword);
    check(terminal.scriptDone(), "the help window did not wait for its key");
    check(ui.cells == before, "the help window did not give the screen back");
    return 0;
}
