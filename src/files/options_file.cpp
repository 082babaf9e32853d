/*
 * Turns the colour records and the port number into lines of decimal text and back. Writing and
 * reading walk the same table of field pointers, so a line number means the same field in both
 * directions. At start-up the values in force are copied, the file's numbers are laid over them
 * and the result is put back, so a field that was not read keeps its value. Saving builds the
 * whole text before the file is replaced.
 */
#include "files/options_file.h"

#include <array>

#include "files/config_numbers.h"
#include "platform/file_io.h"
#include "platform/native_text.h"

namespace kt3 {

namespace {

// The file is a few dozen bytes; anything larger is not an options file.
constexpr std::size_t kLargestOptionsFile = 64 * 1024;

// Lines 1 to 23, in the file's order.
std::array<std::uint8_t*, kOptionNumbers> fieldsOf(Options& o) {
    return {
        &o.menuColours.normal.background,
        &o.menuColours.normal.foreground,
        &o.menuColours.selected.background,
        &o.menuColours.selected.foreground,
        &o.menuColours.firstLetter.background,
        &o.menuColours.firstLetter.foreground,
        &o.choiceColours.normal.background,
        &o.choiceColours.normal.foreground,
        &o.choiceColours.selected.background,
        &o.choiceColours.selected.foreground,
        &o.choiceColours.firstLetter.background,
        &o.choiceColours.firstLetter.foreground,
        &o.statusColours.normal.background,
        &o.statusColours.normal.foreground,
        &o.statusColours.highlighted.background,
        &o.statusColours.highlighted.foreground,
        &o.listColours.normal.background,
        &o.listColours.normal.foreground,
        &o.listColours.selected.background,
        &o.listColours.selected.foreground,
        &o.alertColours.background,
        &o.alertColours.foreground,
        &o.comPort,
    };
}

std::string pathIn(const std::filesystem::path& folder) {
    return pathToUtf8(folder / kOptionsFileName);
}

}  // namespace

Options currentOptions(const Ui& ui, std::uint8_t comPort) {
    return Options{ui.menuColours, ui.choiceColours, ui.statusColours,
                   ui.listColours, ui.alertColours,  comPort};
}

void applyOptions(const Options& options, Ui& ui, std::uint8_t& comPort) {
    ui.menuColours = options.menuColours;
    ui.choiceColours = options.choiceColours;
    ui.statusColours = options.statusColours;
    ui.listColours = options.listColours;
    ui.alertColours = options.alertColours;
    comPort = options.comPort;
}

std::string optionsFileText(const Options& options) {
    // fieldsOf gives writable pointers, so it needs an Options that is not const; the pointers are
    // good only while copy lives.
    Options copy = options;
    std::string text;
    for (const std::uint8_t* field : fieldsOf(copy)) {
        // The byte is promoted to int here, so 12 is written as the two digits "12" and not as a
        // character.
        text += std::to_string(*field);
        text += "\r\n";
    }
    text += "0\r\n";  // the handshake flag
    return text;
}

void readOptionsText(std::string_view text, Options& options) {
    std::array<std::uint8_t, kOptionNumbers> numbers{};
    const ConfigNumbersResult read = readNumbers(text, numbers);
    // A bad line keeps what was there from it on; the end of the text
    // gives 0.
    const std::size_t last = read.ok() ? kOptionNumbers : read.numbersRead;
    const auto fields = fieldsOf(options);
    // With last at 2, for example, only the background and foreground of menuColours.normal
    // change.
    for (std::size_t i = 0; i < last; ++i) *fields[i] = numbers[i];
}

void loadOptionsFile(const std::filesystem::path& folder, Options& options) {
    const FileContents contents = readFileContents(pathIn(folder), kLargestOptionsFile);
    if (contents.status == FileReadStatus::ok) readOptionsText(contents.bytes, options);
}

bool saveOptionsFile(const std::filesystem::path& folder, const Options& options) {
    return replaceFileAtomically(pathIn(folder), optionsFileText(options));
}

void loadOptions(const std::filesystem::path& folder, Ui& ui, std::uint8_t& comPort) {
    Options options = currentOptions(ui, comPort);
    // Must stand between the other two calls: options already holds the present values, which are
    // applied again unchanged when no file can be read.
    loadOptionsFile(folder, options);
    applyOptions(options, ui, comPort);
}

}  // namespace kt3
