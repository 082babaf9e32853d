#pragma once
// Ends the program with an exit code. The toolkit throws it for its
// programming errors (200 coordinates, 210 status texts, 211 menu positions,
// 220 list positions), the start-up for fatal file errors; main() restores
// the terminal, writes `message` on stderr when there is one, and exits.
#include <string>
#include <utility>

namespace kt3 {

struct ProgramExit {
    int code = 0;
    std::string message;  // UTF-8, for stderr; empty for the silent stops

    explicit ProgramExit(int exitCode, std::string text = {})
        : code(exitCode), message(std::move(text)) {}
};

namespace exit_code {
inline constexpr int kCoordinates = 200;
inline constexpr int kStatusText = 210;
inline constexpr int kMenuPosition = 211;
inline constexpr int kListPosition = 220;
inline constexpr int kMissingFile = 1;
inline constexpr int kIoError = 106;
}  // namespace exit_code

}  // namespace kt3
