/*
 * Reads, checks and writes the files of the batch commands. Each failure is reported through
 * output.error under the command's name, and the caller just gets nullopt or false to turn into an
 * exit code. The settings and the image of a configuration are filled together by one load, so
 * they start out in agreement.
 */
#include "cli/command_files.h"

#include <array>
#include <filesystem>

#include "files/config_file.h"
#include "platform/cp437.h"
#include "platform/file_io.h"
#include "platform/native_text.h"

namespace kt3 {

namespace {

// A configuration is about 10 KB; a file far larger is something else, and
// is not read whole.
constexpr std::size_t kLargestConfiguration = 1024 * 1024;

struct ReadFailure {
    FileReadStatus status;
    std::string_view reason;
};
constexpr std::array kReadFailures{
    ReadFailure{FileReadStatus::missing, "fichier introuvable"},
    ReadFailure{FileReadStatus::notAFile, "ce n'est pas un fichier"},
    ReadFailure{FileReadStatus::tooLarge, "trop grand pour être une configuration"},
    ReadFailure{FileReadStatus::unreadable, "lecture impossible (droits d'accès ?)"},
};

}  // namespace

// A status without an entry in the table still gets a general reason.
std::string_view readProblem(FileReadStatus status) {
    for (const ReadFailure& failure : kReadFailures)
        if (failure.status == status) return failure.reason;
    return "lecture impossible";
}

std::optional<Configuration> readConfiguration(std::string_view command, const std::string& path,
                                               CommandOutput& output, ShortFile shortFile) {
    const FileContents contents = readFileContents(path, kLargestConfiguration);
    if (contents.status != FileReadStatus::ok) {
        output.error(command, path + " : " + std::string(readProblem(contents.status)));
        return std::nullopt;
    }
    Configuration configuration;
    // Missing numbers are let through here as zeros; whether that is acceptable is decided below
    // from the count and shortFile.
    const ConfigNumbersResult numbers = loadConfigText(
        contents.bytes, configuration.image, configuration.settings, MissingNumbers::readAsZero);
    if (!numbers.ok()) {
        output.error(command, path + ", ligne " + std::to_string(numbers.badLine) +
                                  " : ce n'est pas un nombre");
        return std::nullopt;
    }
    // Must come before the test for a short file: with ShortFile::readAsZero, a file without any
    // number would otherwise pass, after a warning, as a configuration full of zeros.
    if (numbers.numbersRead == 0) {
        output.error(command, path + " : aucun nombre, ce n'est pas une configuration");
        return std::nullopt;
    }
    if (numbers.numbersRead < kImageSize) {
        const std::string shortBy = path + " ne contient que " +
                                    std::to_string(numbers.numbersRead) + " nombres sur " +
                                    std::to_string(kImageSize);
        if (shortFile == ShortFile::refused) {
            output.error(command, shortBy + ", un fichier incomplet n'est pas réécrit ; " + path +
                                      " n'a pas été modifié");
            return std::nullopt;
        }
        if (shortFile == ShortFile::notSent) {
            output.error(command, shortBy +
                                      ", un fichier incomplet n'est pas programmé ; "
                                      "rien n'a été envoyé au poste");
            return std::nullopt;
        }
        // Only ShortFile::readAsZero gets this far. This is a warning, not a refusal: the
        // configuration is still returned.
        output.error(command, "attention : " + shortBy + ", les autres valent 0");
    }
    return configuration;
}

bool saveConfiguration(std::string_view command, const std::string& path, const EepromImage& image,
                       CommandOutput& output) {
    if (saveConfigFile(path, image)) return true;
    // The message relies on saveConfigFile replacing the file whole or leaving the old one alone.
    output.error(command, path + " : écriture impossible, le fichier est resté tel qu'il était");
    return false;
}

bool writeResult(std::string_view command, const std::optional<std::string>& path,
                 std::string_view bytes, const std::string& source, CommandOutput& output) {
    if (!path || path->empty() || *path == "-") {
        output.out(bytes);
        return true;
    }
    std::error_code ec;
    // Compares the files themselves, not the spelling of their paths, so a link or a relative path
    // to the source is caught. When the target does not exist yet, the call reports that through
    // ec instead of throwing and returns false, and the writing goes ahead.
    if (std::filesystem::equivalent(pathFromUtf8(*path), pathFromUtf8(source), ec)) {
        output.error(command, *path + " : c'est la configuration lue, elle n'est pas remplacée");
        return false;
    }
    if (replaceFileAtomically(*path, bytes)) return true;
    output.error(command, *path + " : écriture impossible");
    return false;
}

std::string utf8Text(std::string_view cp437) {
    return cp437TextToUtf8(cp437);
}

std::string displayedFileName(const std::string& path) {
    // The path is UTF-8 and goes through the native path type to find its last component; only
    // that part is converted to CP437.
    return utf8ToCp437(pathToUtf8(pathFromUtf8(path).filename()));
}

}  // namespace kt3
