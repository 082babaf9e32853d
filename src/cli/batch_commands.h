#pragma once
// The batch commands that work on files and on the machine, each with its
// arguments as the command line gave them. Every one returns its exit code
// (exit_codes.h) and says why it refused or failed on the standard error;
// none needs a terminal.
//
// The commands that talk to the set are in link_commands.h.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_output.h"
#include "platform/serial_discovery.h"

namespace kt3 {

// show FICHIER.KT3 [--json]
struct ShowArgs {
    std::string file;
    bool json = false;
};
int runShowCommand(const ShowArgs& args, CommandOutput& output);

// check FICHIER.KT3 [--all]
struct CheckArgs {
    std::string file;
    bool all = false;  // every failing rule, not only the first
};
int runCheckCommand(const CheckArgs& args, CommandOutput& output);

// diff A.KT3 B.KT3
struct DiffArgs {
    std::string first;
    std::string second;
};
int runDiffCommand(const DiffArgs& args, CommandOutput& output);

// channels export FICHIER.KT3 [-o PLAN.csv]
struct ChannelsExportArgs {
    std::string file;
    std::optional<std::string> output;  // empty or "-": the standard output
};
int runChannelsExportCommand(const ChannelsExportArgs& args, CommandOutput& output);

// channels import FICHIER.KT3 PLAN.csv
struct ChannelsImportArgs {
    std::string file;  // rewritten in place
    std::string plan;
};
int runChannelsImportCommand(const ChannelsImportArgs& args, CommandOutput& output);

// report FICHIER.KT3 [-o SORTIE] [--serial N] [--cp437]
struct ReportArgs {
    std::string file;
    std::optional<std::string> output;
    std::string serialNumber;  // six digits, or empty for none
    bool cp437 = false;        // the printer's bytes instead of UTF-8
};
int runReportCommand(const ReportArgs& args, CommandOutput& output);

// ports
struct PortsArgs {
    SerialRoots roots;
    // The devices named for COM1 and COM2 (KT3_COM1, KT3_COM2), empty when none.
    std::array<std::string, 2> named;
};
int runPortsCommand(const PortsArgs& args, CommandOutput& output);

// init [DOSSIER]
struct InitArgs {
    std::string folder = ".";
    // Where the shipped files are looked for, in order (shippedDataFolders).
    std::vector<std::filesystem::path> dataFolders;
};
int runInitCommand(const InitArgs& args, CommandOutput& output);

// The folders that may hold the shipped PROGDEF.KT3 and aide.hlp, most
// likely first: beside the executable, the installed data folder (found
// from the executable, then as it was configured), and the source tree's
// data folder for a program run from its build folder.
std::vector<std::filesystem::path> shippedDataFolders();

}  // namespace kt3
