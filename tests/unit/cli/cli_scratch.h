/*
 * Gives each test a uniquely named temporary folder that is removed with its object, helpers that
 * move whole files in and out as bytes, and a default configuration read afresh on each call.
 */
#pragma once
// What the batch command tests share: a scratch folder of their own and the
// shipped default configuration.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "cli/command_files.h"
#include "cli/command_output.h"

namespace kt3::cli_test {

namespace fs = std::filesystem;

inline const std::string kProgdef = KT3_SOURCE_DIR "/data/PROGDEF.KT3";

class ScratchFolder {
  public:
    ScratchFolder()
        : path_(fs::temp_directory_path() / ("kt3-cli-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~ScratchFolder() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        // Binary mode keeps CR LF as written. The temporary stream closes at the end of this
        // statement, so the file is complete when its path is returned.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
        return file(name);
    }
    std::string read(const std::string& name) const { return readBytes(file(name)); }
    std::string copy(const std::string& from, const std::string& name) const {
        fs::copy_file(from, path_ / name, fs::copy_options::overwrite_existing);
        return file(name);
    }

    static std::string readBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    fs::path path_;
};

// The shipped PROGDEF.KT3, read as the commands read a file.
inline Configuration progdef() {
    CapturedOutput output;
    return *readConfiguration("test", kProgdef, output);
}

}  // namespace kt3::cli_test
