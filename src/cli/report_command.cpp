/*
 * Reads a configuration file, encodes its settings into the image, then writes the report made
 * from both, giving kFailure when the read or the write fails.
 */
#include "cli/batch_commands.h"
#include "cli/command_files.h"
#include "cli/exit_codes.h"
#include "model/image_codec.h"
#include "report/report_text.h"

namespace kt3 {

int runReportCommand(const ReportArgs& args, CommandOutput& output) {
    auto configuration = readConfiguration("report", args.file, output);
    if (!configuration) return batch_exit::kFailure;
    // As "Impression" does: the report is made from the image encoded now.
    encodeImage(configuration->settings, configuration->image);
    const std::string report = configurationReport(configuration->image, configuration->settings,
                                                   displayedFileName(args.file), args.serialNumber);
    // With cp437 set the report goes out with its own bytes; otherwise utf8Text() converts it
    // first.
    return writeResult("report", args.output, args.cp437 ? report : utf8Text(report), args.file,
                       output)
               ? batch_exit::kSuccess
               : batch_exit::kFailure;
}

}  // namespace kt3
