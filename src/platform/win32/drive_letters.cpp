#include "platform/drive_letters.h"

#include <windows.h>

#include "platform/directory.h"

namespace kt3 {

// A drive the system has a letter for, whether or not a disk is in it: an
// empty floppy drive is there, and its drive test says "not ready", as on
// DOS. Its current folder costs no disk access to name.
std::string machineDriveFolder(char letter) {
    if (letter < 'A' || letter > 'Z') return {};
    if ((::GetLogicalDrives() & (1u << (letter - 'A'))) == 0) return {};
    return fullPath(std::string(1, letter) + ":");
}

}  // namespace kt3
