/*
 * Copies the shipped configuration and help file into a folder the user names, and builds the list
 * of folders where they may be found. Both sources are located before anything is created, so a
 * missing one leaves the disk as it was. A file already in the target folder is kept and still
 * counts as success, so running the command again completes a partial copy.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "cli/batch_commands.h"
#include "cli/exit_codes.h"
#include "files/default_image.h"
#include "files/help_file.h"
#include "platform/native_text.h"
#include "platform/process_info.h"

namespace kt3 {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInit = "init";
constexpr std::array<std::string_view, 2> kShippedFiles{kDefaultConfigurationName, kHelpFileName};

std::optional<fs::path> shippedFile(std::string_view name, const std::vector<fs::path>& folders) {
    std::error_code ec;
    // The order of the folders is their priority, and each file is looked up on its own, so the
    // two may come from different folders. A folder that cannot be examined counts as not holding
    // the file.
    for (const fs::path& folder : folders)
        if (fs::is_regular_file(folder / name, ec)) return folder / name;
    return std::nullopt;
}

std::string folderList(const std::vector<fs::path>& folders) {
    std::string text;
    for (const fs::path& folder : folders) text += (text.empty() ? "" : ", ") + pathToUtf8(folder);
    return text.empty() ? "nulle part" : text;
}

}  // namespace

std::vector<fs::path> shippedDataFolders() {
    std::vector<fs::path> folders;
    const auto add = [&folders](const fs::path& folder) {
        std::error_code ec;
        // Resolving links and ".." lets one folder reached by two spellings be listed once; a path
        // that cannot be resolved is kept as given.
        const fs::path normal = fs::weakly_canonical(folder, ec);
        const fs::path& chosen = ec ? folder : normal;
        if (std::find(folders.begin(), folders.end(), chosen) == folders.end())
            folders.push_back(chosen);
    };
    const fs::path executable = executablePath();
    if (!executable.empty()) {
        const fs::path beside = executable.parent_path();
        add(beside);
        // Run from the folder it was built in: the source tree's data.
        std::error_code ec;
        const fs::path build = fs::weakly_canonical(KT3_BUILD_DIR, ec);
        // With a build folder /b, /b/bin gives "bin" and /b itself gives ".", both inside;
        // /usr/bin gives "../usr/bin", outside. An empty result means no relative path exists.
        const auto relative = beside.lexically_relative(build);
        if (!ec && !relative.empty() && *relative.begin() != "..") add(KT3_SOURCE_DATADIR);
        add(beside / KT3_DATADIR_FROM_BINDIR);
    }
    add(KT3_INSTALL_DATADIR);
    return folders;
}

int runInitCommand(const InitArgs& args, CommandOutput& output) {
    std::array<fs::path, kShippedFiles.size()> sources;
    for (std::size_t i = 0; i < kShippedFiles.size(); ++i) {
        const auto found = shippedFile(kShippedFiles[i], args.dataFolders);
        if (!found) {
            output.error(kInit, std::string(kShippedFiles[i]) +
                                    " livré avec le programme introuvable (cherché dans : " +
                                    folderList(args.dataFolders) + ")");
            return batch_exit::kFailure;
        }
        sources[i] = *found;
    }
    const fs::path folder = pathFromUtf8(args.folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        output.error(kInit, args.folder + " : dossier impossible à créer");
        return batch_exit::kFailure;
    }
    std::string report;
    for (std::size_t i = 0; i < kShippedFiles.size(); ++i) {
        const fs::path target = folder / kShippedFiles[i];
        const std::string name(kShippedFiles[i]);
        // Never over an existing file, even one that appears meanwhile: the
        // copy creates its file exclusively.
        const bool present = fs::exists(fs::symlink_status(target, ec));
        // A dangling link counts as present too, because symlink_status does not follow it.
        if (present || (!fs::copy_file(sources[i], target, fs::copy_options::none, ec) &&
                        ec == std::errc::file_exists)) {
            report += name + " déjà présent dans " + args.folder + ", gardé tel quel\n";
            continue;
        }
        // Here ec is the copy's own result: copy_file clears whatever symlink_status left for a
        // missing target.
        if (ec) {
            // Whatever the failed copy left is ours: a half file must not
            // pass for the shipped one.
            std::error_code ignored;
            fs::remove(target, ignored);
            // The files handled before the failure are still reported, since they stay in the
            // folder.
            output.out(report);
            output.error(
                kInit, pathToUtf8(target) + " : copie impossible (droits d'accès, disque plein ?)");
            return batch_exit::kFailure;
        }
        report += name + " copié dans " + args.folder + "\n";
    }
    output.out(report);
    return batch_exit::kSuccess;
}

}  // namespace kt3
