/*
 * Brings the program up in a fixed order, runs the main menu and winds down. runStartup loads the
 * default configuration and the options, prepares the serial port, decodes the image and shows the
 * introduction. A missing or unreadable file does not stop it at once: noteMissing sets a flag and
 * queues a message, the flag keeps the menu from opening, and finishProgram later prints the queue
 * and turns the flag into the exit code. exitHook belongs between the two, so that this text
 * reaches the restored terminal.
 */
#include "shell/startup.h"

#include <cstdio>
#include <string>

#include "files/default_image.h"
#include "files/drives.h"
#include "files/file_dialogs.h"
#include "files/help.h"
#include "files/help_file.h"
#include "files/options_file.h"
#include "link/consistency_checks.h"
#include "link/serial_port.h"
#include "model/image_codec.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/native_text.h"
#include "platform/printer.h"
#include "platform/process_info.h"
#include "platform/program_exit.h"
#include "shell/main_menu.h"
#include "ui/screen.h"

namespace kt3 {

namespace {

constexpr std::string_view kDefaultFileName = kDefaultConfigurationName;

std::string folderText(const Program& program) {
    return pathToUtf8(program.workDir);
}

// `exists` picks the wording: true reports an unreadable file, false a file not found, with the
// hint about `kt3prog init` added.
void noteMissing(Program& program, std::string_view file, bool exists) {
    program.defaultFileMissing = true;
    program.startupProblems.push_back(
        "kt3prog : fichier " + std::string(file) + (exists ? " illisible" : " introuvable") +
        " dans le dossier " + folderText(program) + " ; le programme s'arrête." +
        // A missing file is most often a folder never prepared: the shipped
        // files are one command away.
        (exists ? "" : " « kt3prog init » y copie les fichiers livrés."));
}

void loadDefaultConfiguration(Program& program) {
    const DefaultImageResult result =
        loadDefaultImage(program.workDir, program.image, program.settings);
    switch (result.status) {
        case DefaultImageStatus::loaded:
            return;
        case DefaultImageStatus::fileMissing: {
            // The error_code overload does not throw; if the check itself fails it returns false
            // and the file is reported as not found.
            std::error_code ec;
            noteMissing(program, kDefaultFileName, std::filesystem::exists(result.path, ec));
            return;
        }
        case DefaultImageStatus::unreadable:
            noteMissing(program, kDefaultFileName, true);
            return;
        // Bad content ends the start-up by exception, whereas a missing or unreadable file returns
        // and lets the remaining steps run.
        case DefaultImageStatus::badLine:
            throw ProgramExit(exit_code::kIoError,
                              "kt3prog : erreur de lecture dans " +
                                  pathToUtf8(program.workDir / kDefaultFileName) + ", ligne " +
                                  std::to_string(result.badLine) +
                                  " : ce n'est pas un nombre ; le programme s'arrête.");
        case DefaultImageStatus::readError:
            throw ProgramExit(exit_code::kIoError,
                              "kt3prog : erreur de lecture dans " +
                                  pathToUtf8(program.workDir / kDefaultFileName) +
                                  " ; le programme s'arrête.");
    }
}

// After the set has been read the configuration comes from no file: the
// title line shows no name.
void forgetFileName(Program& program) {
    program.currentFileName.clear();
    showFileName(program.ui, program.titleWindow.get(), program.currentFileName);
}

void runMenuWithTitle(Program& program) {
    Ui& ui = program.ui;
    // The window must exist before the main menu runs, because forgetFileName redraws the name in
    // it when the link reports a configuration read.
    program.titleWindow =
        std::make_unique<FramedWindow>(ui, Rect::row(1, 14, 24), WindowStyle::plain({15, 0}));
    showFileName(ui, program.titleWindow.get(), program.currentFileName);
    showCursor(ui);
    runMainMenu(program);
    showCursor(ui);
    program.titleWindow.reset();
}

}  // namespace

void runStartup(Program& program) {
    Ui& ui = program.ui;
    saveCursorShape(ui);
    restoreScreenMode(ui);
    program.drives.folderC = pathToUtf8(program.workDir);
    detectDrives(program.drives);
    program.defaultFileMissing = false;
    program.currentFileName = std::string(kDefaultFileName);
    // Comes after the flag is cleared, as the load may set it.
    loadDefaultConfiguration(program);
    program.printer = printerDestination(program.printerName, processSearchPath());
    program.settings.standardCallLayout = 0;
    program.settings.telephoneInterfacePreset = false;
    // The port is initialised with comPort, so the options that work on it are loaded first.
    loadOptions(program.workDir, ui, program.comPort);
    initSerial(program.link.serialPort, program.comPort);
    // Both hooks keep a reference to program, so it must stay at the same address while the link
    // can call them.
    program.link.configurationRead = [&program] { forgetFileName(program); };
    program.link.consistencyChecks = [&program] {
        return checkConfiguration(program.ui, program.settings);
    };
    program.memoryAtStart = freeMemoryBytes();
    if (isMonochrome(ui)) applyMonochromeColours(ui);
    decodeImage(program.image, program.settings);
    hideCursor(ui);

    if (!helpFileReadable(program.workDir)) {
        std::error_code ec;
        noteMissing(program, kHelpFileName,
                    std::filesystem::exists(program.workDir / kHelpFileName, ec));
    } else {
        showHelpTopic(ui, program.workDir, kIntroductionTopic);
    }

    // Tested only after both files have been tried, so one start can report both.
    if (!program.defaultFileMissing) runMenuWithTitle(program);
}

void exitHook(Program& program) {
    closePort(program.link.serialPort);
    program.ui.terminal.restore();
}

int finishProgram(Program& program) {
    for (const std::string& line : program.startupProblems) writeText(stderr, line + "\n");
    if (program.memoryReport) {
        writeText(stdout, std::to_string(program.memoryAtStart) + "\n" +
                              std::to_string(freeMemoryBytes()) +
                              "\nappuyez sur une touche S.V.P\n");
        // The prompt has to be pushed out before the wait, or it could sit in the buffer while the
        // program waits for a key.
        std::fflush(stdout);
        waitForKeyOnConsole();
    }
    return program.defaultFileMissing ? exit_code::kMissingFile : 0;
}

}  // namespace kt3
