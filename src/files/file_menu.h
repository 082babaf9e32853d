#pragma once
// The "Fichier" pull-down: loading and saving .KT3 files on the drive the
// user picks, and printing.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "files/drives.h"
#include "model/eeprom_image.h"
#include "model/settings.h"
#include "ui/framed_window.h"
#include "ui/menu_window.h"
#include "ui/ui.h"

namespace kt3 {

// The help topic of the drive choice.
inline constexpr std::string_view kDriveHelp = "*DIRECTORY";

// What the file operations work on: the program's own records, lent for
// the time of the menu.
struct FileMenuContext {
    Ui& ui;
    EepromImage& image;
    Settings& settings;
    DriveState& drives;
    std::string& currentFileName;      // CP437, as the row-24 window shows it
    FramedWindow* titleWindow;         // the row-24 window; none: nothing shown
    std::filesystem::path helpFolder;  // where aide.hlp is
    // Prints the configuration report once the image is encoded. Empty:
    // "Impression" encodes and prints nothing.
    std::function<void()> printReport;
};

enum FileMenuItem { kLoadItem = 1, kSaveItem, kPrintItem };

// The MenuHandler of the "Fichier" pull-down; fileMenu is that pull-down,
// open while the handler runs (the drive choice opens beside its current
// item). Always false: the pull-down stays open.
bool fileMenuHandler(FileMenuContext& files, MenuWindow& fileMenu, int item);

// The drive choice: chosenDrive := "0", then the one drive present without
// asking, or a pull-down of the drives present two columns right of and two
// rows below the current item of fileMenu. True when a drive was chosen.
bool chooseDrive(FileMenuContext& files, MenuWindow& fileMenu);

// "Chargement" and "Sauvegarde" once the drive is chosen.
void loadConfiguration(FileMenuContext& files);
void saveConfiguration(FileMenuContext& files);

}  // namespace kt3
