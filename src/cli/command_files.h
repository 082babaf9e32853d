#pragma once
// The files of the batch commands: a configuration read as "Chargement"
// reads it, a result written where -o says, a configuration saved as
// "Sauvegarde" saves it. Each says on the standard error why it failed.
#include <optional>
#include <string>
#include <string_view>

#include "cli/command_output.h"
#include "model/eeprom_image.h"
#include "model/settings.h"
#include "platform/file_io.h"

namespace kt3 {

// A configuration file's image and the settings decoded from it.
struct Configuration {
    EepromImage image;
    Settings settings;
};

// Why a file could not be read, in a few French words.
std::string_view readProblem(FileReadStatus status);

// What a file shorter than the image is good for.
enum class ShortFile {
    readAsZero,  // to be read: the rest of the image is 0, with a warning
    refused,     // to be rewritten: saving it would pass those zeros for its own bytes
    notSent,     // to be programmed: the set would get those zeros as its own bytes
};

// Reads the .KT3 file at path. A file without a single number, a line
// that holds no number, a file that cannot be read, or a short one that is
// refused, is refused with the reason ("kt3prog COMMAND : ..."), and
// nothing is returned.
std::optional<Configuration> readConfiguration(std::string_view command, const std::string& path,
                                               CommandOutput& output,
                                               ShortFile shortFile = ShortFile::readAsZero);

// Writes the configuration's image to path as the program saves it: a
// complete new file or the old one untouched. False (with the reason)
// when that failed.
bool saveConfiguration(std::string_view command, const std::string& path, const EepromImage& image,
                       CommandOutput& output);

// The result of a command: on the standard output when path is empty or
// "-", otherwise into that file, replaced whole or not at all. A path that
// names the configuration the result was made from (`source`, by any name
// or link) is refused: `-o` mistyped must not turn a .KT3 file into a CSV.
// False (with the reason) when it could not be written.
bool writeResult(std::string_view command, const std::optional<std::string>& path,
                 std::string_view bytes, const std::string& source, CommandOutput& output);

// CP437 text as UTF-8 for a terminal or a text file: each character as the
// screen shows it, but the line feeds and form feeds kept as what they
// are and the carriage returns of DOS line ends dropped.
std::string utf8Text(std::string_view cp437);

// A file's name without its folders, in CP437, as the title line and the
// report show the name of a configuration.
std::string displayedFileName(const std::string& path);

}  // namespace kt3
