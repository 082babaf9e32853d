/*
 * Runs the two channel commands. Export reads a configuration and writes its channels as CSV;
 * import reads a configuration and a plan, puts the plan into the settings and saves the
 * configuration over the same file. Import saves only after both files have been read and
 * accepted, which is why its earlier errors can say the configuration was not modified.
 */
#include "cli/batch_commands.h"
#include "cli/channel_plan_csv.h"
#include "cli/command_files.h"
#include "cli/exit_codes.h"
#include "model/image_codec.h"
#include "platform/file_io.h"

namespace kt3 {

namespace {

constexpr std::string_view kExport = "channels export";
constexpr std::string_view kImport = "channels import";

// 199 rows of a few dozen characters; far more is no channel plan.
constexpr std::size_t kLargestPlan = 1024 * 1024;

}  // namespace

int runChannelsExportCommand(const ChannelsExportArgs& args, CommandOutput& output) {
    const auto configuration = readConfiguration(kExport, args.file, output);
    if (!configuration) return batch_exit::kFailure;
    // args.file is passed as the source so that writeResult refuses to put the CSV in its place.
    return writeResult(kExport, args.output, channelPlanCsv(configuration->settings), args.file,
                       output)
               ? batch_exit::kSuccess
               : batch_exit::kFailure;
}

int runChannelsImportCommand(const ChannelsImportArgs& args, CommandOutput& output) {
    auto configuration = readConfiguration(kImport, args.file, output, ShortFile::refused);
    if (!configuration) return batch_exit::kFailure;
    const FileContents plan = readFileContents(args.plan, kLargestPlan);
    if (plan.status != FileReadStatus::ok) {
        output.error(kImport, args.plan + " : " + std::string(readProblem(plan.status)) + " ; " +
                                  args.file + " n'a pas été modifié");
        return batch_exit::kFailure;
    }
    // The frequency limits come from this configuration, so it has to be loaded before the plan.
    const ChannelPlanReading reading = readChannelPlanCsv(plan.bytes, configuration->settings);
    if (!reading.ok()) {
        output.error(kImport, args.plan + ", ligne " + std::to_string(reading.badLine) + " : " +
                                  reading.problem + " ; " + args.file + " n'a pas été modifié");
        return batch_exit::kFailure;
    }
    applyChannelPlan(configuration->settings, reading.rows);
    // The image is what gets saved, so the changed settings must be encoded into it first.
    encodeImage(configuration->settings, configuration->image);
    if (!saveConfiguration(kImport, args.file, configuration->image, output))
        return batch_exit::kFailure;
    const std::size_t count = reading.rows.size();
    output.out(args.file + " : " + std::to_string(count) +
               (count > 1 ? " canaux importés de " : " canal importé de ") + args.plan + "\n");
    return batch_exit::kSuccess;
}

}  // namespace kt3
