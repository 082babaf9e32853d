#pragma once
// The batch commands that talk to the set: `program`, `read` and `verify`,
// the exchanges of the "EEPROM" menu (the connection, then the exchange)
// without the full screen. The command line has been read already (the
// options, their checks and the --help texts are in command_table.cpp);
// these functions get its values and do the work.
//
// What every one of them does:
// - Messages go through `output` (command_output.h), in French: the one
//   line that says why a command refused or failed through
//   output.error("program", "..."), which writes "kt3prog program : ...";
//   results (a summary once done) through output.out.
// - Exit code (exit_codes.h): batch_exit::kSuccess when the exchange went
//   through, batch_exit::kFailure for everything else (the set did not
//   answer within the timeout, it refused a record, the port could not be
//   opened or disappeared, the configuration breaks a rule, a file cannot
//   be read or written, Ctrl-C). Usage errors (exit 2) never reach here.
// - Progress on the standard error, as the 160 records go: when
//   output.errIsTerminal(), one bar redrawn in place (its text ended by
//   "\r", a final "\n" once done) with the records done of 160, the time
//   gone and the time left; otherwise plain lines ended by "\n" (a few,
//   not one per record), so that a log stays readable.
// - Ctrl-C aborts as Esc does in the menu: the set is left as an aborted
//   exchange leaves it, nothing half-written stays on the disk, and the
//   exit code is kFailure. (The batch path of main() installs no signal
//   handling of its own; platform/signal_wakeup.h is the program's way to
//   turn a signal into something a wait notices.) SIGTERM and SIGHUP do
//   the same. One of the three that whoever started the program had it
//   ignore (nohup, a script's job in the background) stays ignored, and a
//   standard error whose reader has gone does not end an exchange.
// - `port` is the device to use. The command line fills it from --port,
//   else from KT3_COM1 as the full-screen program does; it is empty when
//   neither is given, and the link then finds the first serial device as
//   for COM1 (SerialPort::devicePaths = {port, ""} with portIndex 0 does
//   exactly that: devicePathFor finds it). No OPTIONS.3KT is read.
// - timeoutSeconds (1..3600, default 30): how long the connection calls
//   the set before it fails with a message (the menu waits for Esc
//   instead).
//
// Helpers to reuse: readConfiguration and saveConfiguration
// (command_files.h: the file read as "Chargement" reads it, the image
// saved as "Sauvegarde" saves it, each with its own error line),
// firstFailingRule (model/consistency_rules.h) and failingRuleText
// (configuration_checks.h: the rule as `check` prints it).
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/command_output.h"

namespace kt3 {

inline constexpr int kDefaultLinkTimeoutSeconds = 30;
inline constexpr int kLongestLinkTimeoutSeconds = 3600;

// program FICHIER.KT3 [--port DEV] [--verify] [--timeout S]
//
// Reads FICHIER.KT3, runs the consistency rules and refuses a
// configuration that breaks one (the rule's two lines on the standard
// error, then the error line; nothing is sent). Otherwise encodes the
// image as "Programmation" does and programs the set; with `verify`, reads
// the set back afterwards and compares it with the image sent, failing
// when they differ.
struct ProgramCommandArgs {
    std::string file;
    std::string port;
    bool verify = false;
    int timeoutSeconds = kDefaultLinkTimeoutSeconds;
};
int runProgramCommand(const ProgramCommandArgs& args, CommandOutput& output);

// read SORTIE.KT3 [--port DEV] [--timeout S]
//
// Reads the set's configuration into SORTIE.KT3, which is written only
// once the whole image has arrived, and then as a complete new file
// (saveConfiguration): an interrupted reading, an unplugged adapter or
// Ctrl-C leave no file, and an existing file untouched.
struct ReadCommandArgs {
    std::string output;
    std::string port;
    int timeoutSeconds = kDefaultLinkTimeoutSeconds;
};
int runReadCommand(const ReadCommandArgs& args, CommandOutput& output);

// verify FICHIER.KT3 [--port DEV] [--timeout S]
//
// Reads the set back and compares it with FICHIER.KT3 encoded as
// "Vérification" encodes the configuration: success when they are the
// same, failure (saying so) when they differ.
struct VerifyCommandArgs {
    std::string file;
    std::string port;
    int timeoutSeconds = kDefaultLinkTimeoutSeconds;
};
int runVerifyCommand(const VerifyCommandArgs& args, CommandOutput& output);

// Where an exchange stands, as its progress on the standard error shows it.
struct LinkProgress {
    std::string_view exchange;  // "programmation", "lecture", "vérification"
    int recordsDone = 0;        // of kImageRecords
    std::int64_t elapsedMs = 0;
};

// The bar a terminal redraws in place (without the "\r" that ends it), of
// the same width from the first record to the last:
//   programmation [########------------]  64/160  temps  0:03, reste  0:05
std::string progressBar(const LinkProgress& progress);

// The plain line a log gets (with its "\n") every quarter of the image,
// empty for the records in between:
//   programmation : 40/160 enregistrements, temps 0:02, reste 0:06
std::string progressLine(const LinkProgress& progress);

}  // namespace kt3
