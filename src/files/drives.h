#pragma once
// The drives a configuration is loaded from or saved to. C: is the file
// system of the program's current directory and is always there; A: and B:
// stand for folders named on the command line (--drive-a, --drive-b) or in
// the environment (KT3_DRIVE_A, KT3_DRIVE_B), and exist only when named or,
// on a machine with drive letters (Windows), when it has those drives.
#include <string>
#include <string_view>
#include <vector>

namespace kt3 {

// What chosenDrive holds after the choice was left with Esc.
inline constexpr std::string_view kNoDrive = "0";

struct DriveState {
    // The folders given for A: and B: ("" when none), and C:'s current
    // directory (the program's at start). Set before detectDrives.
    std::string folderA;
    std::string folderB;
    std::string folderC;

    bool floppyPresent = false;    // A: was given
    bool twoFloppies = false;      // B: was given (with or without A:)
    bool hardDiskPresent = false;  // C:, the current directory's file system
    // "A:", "B:" or "C:" after the drive choice; "0" after Esc.
    std::string chosenDrive{kNoDrive};
};

// Sets the three drive flags from the folders given; folderC defaults to
// the current directory. Relative folders are made absolute here, against
// the directory the program started in.
void detectDrives(DriveState& drives);

// The drives present, in the order A:, B:, C:.
std::vector<std::string> presentDrives(const DriveState& drives);

// The current directory of a drive ("A:", "B:", anything else is C:), as an
// absolute path.
std::string driveDirectory(const DriveState& drives, std::string_view drive);

}  // namespace kt3
