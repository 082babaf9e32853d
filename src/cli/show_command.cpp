/*
 * Reads one configuration and prints its settings as JSON or as text, both from the same field
 * list; a failed read prints no settings.
 */
#include "cli/batch_commands.h"
#include "cli/command_files.h"
#include "cli/exit_codes.h"
#include "cli/json_text.h"
#include "cli/settings_fields.h"
#include "cli/settings_text.h"

namespace kt3 {

int runShowCommand(const ShowArgs& args, CommandOutput& output) {
    const auto configuration = readConfiguration("show", args.file, output);
    if (!configuration) return batch_exit::kFailure;
    const std::vector<SettingField> fields = settingFields(configuration->settings);
    // Only the reading text goes through utf8Text, its fields being CP437.
    output.out(args.json ? jsonDocument(fields) : utf8Text(settingsText(fields)));
    return batch_exit::kSuccess;
}

}  // namespace kt3
