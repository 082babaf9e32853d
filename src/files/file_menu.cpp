/*
 * Carries out the items of the file menu. The settings are what the user edits and the image is
 * their byte form: saving and printing encode the settings into the image first, loading fills
 * both from the file. chooseDrive leaves its answer in drives.chosenDrive, which loading and
 * saving then read, so it must come before them. The current file name changes only after a load
 * or save has succeeded.
 */
#include "files/file_menu.h"

#include <optional>
#include <vector>

#include "files/config_file.h"
#include "files/file_dialogs.h"
#include "files/help.h"
#include "model/image_codec.h"
#include "platform/cp437.h"
#include "platform/directory.h"
#include "platform/file_io.h"
#include "ui/directory_list.h"
#include "ui/directory_picker.h"
#include "ui/file_picker.h"
#include "ui/status_line.h"
#include "ui/vertical_menus.h"

namespace kt3 {

namespace {

constexpr std::string_view kLoadPattern = "*.kt3";
constexpr int kDriveMenuColumns = 2;
constexpr int kDriveMenuRows = 2;
constexpr std::string_view kPrinting = "impression en cours"_cp;
constexpr std::string_view kSaving = "Sauvegarde en cours"_cp;

void print(FileMenuContext& files) {
    StatusLine status(files.ui, kPrinting);
    // Brings the image up to date with the latest edits before the report is made.
    encodeImage(files.settings, files.image);
    // The callback may be empty, and calling an empty std::function throws.
    if (files.printReport) files.printReport();
}

}  // namespace

bool chooseDrive(FileMenuContext& files, MenuWindow& fileMenu) {
    DriveState& drives = files.drives;
    // Cleared first, so that leaving the menu with Esc reads as no drive and not as the previous
    // choice.
    drives.chosenDrive = std::string(kNoDrive);
    const std::vector<std::string> names = presentDrives(drives);
    // A single drive leaves nothing to choose, so no menu opens.
    if (names.size() == 1) {
        drives.chosenDrive = names.front();
    } else if (names.size() > 1) {
        // The list opens two columns right of and two rows below the current menu item: an item at
        // column 10, row 3 puts it at 12, 5.
        int column = 0;
        int row = 0;
        fileMenu.itemPosition(column, row);
        PullDownMenu menu(files.ui);
        runPullDown(
            menu, column + kDriveMenuColumns, row + kDriveMenuRows, names,
            [&](int item) {
                // Items count from 1 and follow the drives present, not the letters: with A: and
                // C: alone, item 2 is names[1], "C:".
                drives.chosenDrive = names[static_cast<std::size_t>(item - 1)];
                return true;
            },
            [&](int) { showHelpTopic(files.ui, files.helpFolder, kDriveHelp); },
            files.ui.menuColours);
    }
    return drives.chosenDrive != kNoDrive;
}

void loadConfiguration(FileMenuContext& files) {
    Ui& ui = files.ui;
    std::string directory = driveDirectory(files.drives, files.drives.chosenDrive);
    // The drive test: a folder that cannot be listed is a drive without a
    // disk. Write access is no part of it: a write-protected stick, a
    // read-only share or a snapshot loads, and no probe file is ever left.
    if (!directoryListable(directory)) {
        showDriveNotReady(ui);
        return;
    }
    const std::string name = chooseFile(ui, kLoadPattern, directory);
    if (name.empty()) return;

    const ConfigLoadResult result =
        loadConfigFile(joinPath(directory, name), files.image, files.settings);
    if (!result.ok()) {
        // badLine is 0 when the file itself could not be read, which selects the other wording.
        // The old configuration is still in place, so its name stays on screen.
        showUnreadableFile(ui, result.badLine);
        return;
    }
    files.currentFileName = shownName(name, kShownFileNameLength);
    showFileName(ui, files.titleWindow, files.currentFileName);
}

void saveConfiguration(FileMenuContext& files) {
    Ui& ui = files.ui;
    // Done before the questions, so the image matches the settings even when the save is then
    // abandoned.
    encodeImage(files.settings, files.image);
    const std::string directory =
        chooseDirectory(ui, driveDirectory(files.drives, files.drives.chosenDrive));
    const std::string name = askSaveName(ui, directory);
    if (name.empty()) return;

    const std::string fileName = name + std::string(kConfigExtension);
    // The load lists names in any case of letters, so a file of this name
    // in another case is this configuration too: asked about, and replaced
    // under its own name rather than doubled.
    const std::optional<std::string> existing = existingNameAnyCase(directory, fileName);
    if (existing && !askReplace(ui)) return;
    // With "radio.kt3" on the disk and RADIO typed, the file written is "radio.kt3".
    const std::string path = joinPath(directory, existing.value_or(fileName));

    bool saved = false;
    {
        // The inner scope takes the status line away before an alert can open.
        StatusLine status(ui, kSaving);
        saved = saveConfigFile(path, files.image);
    }
    if (!saved) {
        showDriveNotReady(ui);
        return;
    }
    // The typed name is shown, even when an existing file in another case was the one replaced.
    files.currentFileName = fileName;
    showFileName(ui, files.titleWindow, files.currentFileName);
}

bool fileMenuHandler(FileMenuContext& files, MenuWindow& fileMenu, int item) {
    switch (item) {
        case kLoadItem:
            // A choice left with Esc skips the action and simply returns to the menu handler.
            if (chooseDrive(files, fileMenu)) loadConfiguration(files);
            break;
        case kSaveItem:
            if (chooseDrive(files, fileMenu)) saveConfiguration(files);
            break;
        case kPrintItem:
            print(files);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace kt3
