#pragma once
// kt3sim's command line: where the set is reached, where its EEPROM lives,
// how fast its wire is and which faults it shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kt3::sim {

// The order of the records the set sends when it is read.
enum class RecordOrder { ascending, descending, shuffled };

// What the set answers to the program's "S9FIN".
enum class EndAnswer { positive, negative, none };

struct SimOptions {
    std::string device;     // a serial device to open; empty with --pty
    bool pty = false;       // create a pseudo-terminal and print its path
    std::string imagePath;  // the .KT3 file that holds the set's EEPROM
    unsigned baud = 0;      // 0: no wire time; otherwise bit/s of 8N1
    std::string logPath;    // every line received, empty: none
    bool quiet = false;     // no event lines on stderr

    // Faults.
    bool nook = false;         // every received record answered "S0NOOK"
    bool silent = false;       // never answers
    bool connectOnly = false;  // answers the connection line and nothing else
    unsigned badChecksum = 0;  // the N-th record sent has a wrong checksum; 0 none
    unsigned skipRecord = 0;   // the N-th record of a reading is left out; 0 none
    unsigned shortRecord = 0;  // the N-th record of a reading loses a character; 0 none
    EndAnswer endAnswer = EndAnswer::positive;  // to "S9FIN"
    bool garbage = false;                       // noise bytes and junk lines among its lines
    std::optional<unsigned> unplugAfter;        // hangs up after N records
    RecordOrder order = RecordOrder::ascending;
    std::uint32_t seed = 1;  // for --order shuffle and --garbage
};

struct ParsedOptions {
    std::optional<SimOptions> options;  // nothing: see `error` (or help asked)
    std::string error;                  // empty with --help
};

ParsedOptions parseSimOptions(const std::vector<std::string>& args);

// The help text printed by --help and after a wrong command line.
const char* simUsage();

}  // namespace kt3::sim
