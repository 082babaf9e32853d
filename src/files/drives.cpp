/*
 * Maps the letters A:, B: and C: to folders. detectDrives must run first: it completes the folders
 * and derives from them the flags that presentDrives lists; driveDirectory reads the folders
 * alone.
 */
#include "files/drives.h"

#include "platform/directory.h"
#include "platform/drive_letters.h"

namespace kt3 {

void detectDrives(DriveState& drives) {
    // Where the machine has drive letters, its own A: and B: are the floppy
    // drives the detection looks for.
    if (drives.folderA.empty()) drives.folderA = machineDriveFolder('A');
    if (drives.folderB.empty()) drives.folderB = machineDriveFolder('B');
    // An empty folder must stay empty, since the flags below take it as the sign that the drive is
    // absent.
    if (!drives.folderA.empty()) drives.folderA = fullPath(drives.folderA);
    if (!drives.folderB.empty()) drives.folderB = fullPath(drives.folderB);
    drives.folderC = fullPath(drives.folderC);
    drives.floppyPresent = !drives.folderA.empty();
    drives.twoFloppies = !drives.folderB.empty();
    drives.hardDiskPresent = true;
}

std::vector<std::string> presentDrives(const DriveState& drives) {
    std::vector<std::string> names;
    if (drives.floppyPresent) names.emplace_back("A:");
    if (drives.twoFloppies) names.emplace_back("B:");
    if (drives.hardDiskPresent) names.emplace_back("C:");
    return names;
}

std::string driveDirectory(const DriveState& drives, std::string_view drive) {
    if (drive == "A:") return drives.folderA;
    if (drive == "B:") return drives.folderB;
    // C: is the fallback, so kNoDrive also lands here; callers check for it beforehand.
    return drives.folderC;
}

}  // namespace kt3
