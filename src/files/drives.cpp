#include "files/drives.h"

#include "platform/directory.h"

namespace kt3 {

void detectDrives(DriveState& drives) {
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
    return drives.folderC;
}

}  // namespace kt3
