#pragma once
// OPTIONS.3KT: the screen colours and the serial port, 24 lines of one
// decimal number each (CR LF), read at start-up and saved on request.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "ui/colours.h"
#include "ui/ui.h"

namespace kt3 {

inline constexpr std::string_view kOptionsFileName = "OPTIONS.3KT";

// What the file holds, built with the program's own defaults.
struct Options {
    MenuColours menuColours = kDefaultMenuColours;
    MenuColours choiceColours = kDefaultChoiceColours;
    StatusColours statusColours = kDefaultStatusColours;
    ListColours listColours = kDefaultListColours;
    ColourPair alertColours = kDefaultAlertColours;
    std::uint8_t comPort = 0;  // 0 COM1, anything else COM2
    friend bool operator==(const Options&, const Options&) = default;
};

// The numbers read back: lines 1 to 23. Line 24 (the handshake flag, which
// nothing uses) is always written 0 and never read.
inline constexpr std::size_t kOptionNumbers = 23;

// The options in force: the Ui's colour records and the port.
Options currentOptions(const Ui& ui, std::uint8_t comPort);
void applyOptions(const Options& options, Ui& ui, std::uint8_t& comPort);

// The 24 lines of the file.
std::string optionsFileText(const Options& options);

// Reads the numbers of a file's text over options, in the order of the
// file: a text ending before its 23rd number gives 0 for the rest; a line
// that holds no number ends the reading, the values from it on keeping what
// options held.
void readOptionsText(std::string_view text, Options& options);

// The file of the folder read over options; a missing or unreadable file
// leaves them as they are, silently.
void loadOptionsFile(const std::filesystem::path& folder, Options& options);
// Replaces the folder's file by a complete new one; false when it could not
// be written (the old file, if any, untouched).
bool saveOptionsFile(const std::filesystem::path& folder, const Options& options);

// At start-up: the file's options, when there is one, over the defaults
// already in the Ui and the port.
void loadOptions(const std::filesystem::path& folder, Ui& ui, std::uint8_t& comPort);

}  // namespace kt3
