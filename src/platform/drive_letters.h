#pragma once
// The drive letters of the machine, where it has them (Windows): what stands
// for the DOS drives A: and B: when the command line names no folder for
// them. The POSIX side has no drive letters.
#include <string>

namespace kt3 {

// The current folder of the machine's drive `letter` ('A' to 'Z'), in the
// form fullPath() gives; "" when the machine has no such drive.
std::string machineDriveFolder(char letter);

}  // namespace kt3
