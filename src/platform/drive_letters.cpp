#include "platform/drive_letters.h"

namespace kt3 {

// A POSIX file system has one root and no drive letters: A: and B: are the
// folders the command line names, C: the current folder.
std::string machineDriveFolder(char) {
    return {};
}

}  // namespace kt3
