#pragma once
// The program's state: the toolkit, the image and the settings, the files'
// folder and what the start-up found. main() owns the one Program; every
// test builds its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editors/editor_state.h"
#include "files/drives.h"
#include "link/link_state.h"
#include "model/eeprom_image.h"
#include "model/settings.h"
#include "platform/printer.h"
#include "ui/framed_window.h"
#include "ui/ui.h"

namespace kt3 {

struct Program {
    Program(Terminal& terminal, Clock& clock, std::filesystem::path folder);

    Ui ui;
    EepromImage image;
    Settings settings;
    // What the editors remember between two visits of their menus.
    EditorState editorState;

    // Where PROGDEF.KT3, aide.hlp and OPTIONS.3KT are looked for: the
    // current directory at start.
    std::filesystem::path workDir;
    // The configuration file in use, CP437, as the title window shows it.
    std::string currentFileName;
    // The drives of the "Fichier" menu: the folders standing for A: and B:
    // come from the command line, detectDrives does the rest.
    DriveState drives;

    bool defaultFileMissing = false;
    // Why the program ends without its menu, one UTF-8 line each for stderr.
    std::vector<std::string> startupProblems;

    bool memoryReport = false;  // "memoire" on the command line
    std::uint64_t memoryAtStart = 0;

    // The file-name window on row 24 while the menu bar runs.
    std::unique_ptr<FramedWindow> titleWindow;

    // The printer as the command line or the environment named it (""
    // for the default), and the destination the start-up bound the report
    // to; nothing is opened before a report is printed.
    std::string printerName;
    PrinterDestination printer;

    // The serial port chosen in the options: 0 COM1, 1 COM2.
    std::uint8_t comPort = 0;
    // The serial port, its rings and the link flags.
    LinkState link;
};

// Options of the command line.
struct CommandLine {
    bool memoryReport = false;
    // Serial devices standing for COM1 and COM2 (--com1 DEV, --com2 DEV, or
    // KT3_COM1 / KT3_COM2); empty: found by the serial layer.
    std::string com1Device;
    std::string com2Device;
    // Folders standing for the drives A: and B: (--drive-a DIR, --drive-b
    // DIR, or KT3_DRIVE_A / KT3_DRIVE_B); empty: no such drive.
    std::string driveA;
    std::string driveB;
    // Where the report goes (--printer DEST or KT3_PRINTER): a file or
    // device, "lp:" or "lp:QUEUE"; empty: the default.
    std::string printer;
};

// The first parameter "memoire" (exactly, lower case) asks for the memory
// report. The options above take their value from the next parameter or
// after "="; the command line wins over the environment. Anything else is
// ignored, as the program always did.
CommandLine parseCommandLine(int argc, const char* const* argv);
// The same with the environment given (name -> value, empty when unset).
CommandLine parseCommandLine(int argc, const char* const* argv,
                             std::string (*environment)(const char* name));

}  // namespace kt3
