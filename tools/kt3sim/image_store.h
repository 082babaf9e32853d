#pragma once
// The set's EEPROM kept in a .KT3 file: read at start, written back after
// programming, and read again before a reading when someone else has changed
// the file in between (as if the set had been programmed elsewhere).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "model/eeprom_image.h"

namespace kt3::sim {

class ImageStore {
  public:
    explicit ImageStore(std::filesystem::path path) : path_(std::move(path)) {}

    // Reads the file into `image`. A missing file gives an erased EEPROM:
    // every byte FFh, as a new chip reads. A short file leaves the bytes after
    // its last number erased. Returns an error text (French) when the file
    // exists but cannot be read or holds a line that is no number; the image
    // is then unchanged.
    std::optional<std::string> load(EepromImage& image);

    // Reloads when the file differs from what load or save last saw (another
    // program wrote it). A file that cannot be read leaves the image as it
    // was, and says why.
    struct Reload {
        bool replaced = false;
        std::optional<std::string> error;
    };
    Reload reloadIfChanged(EepromImage& image);

    // Writes the 2560 lines (decimal, CR LF) to a temporary file beside the
    // target, flushes it to the disk and renames it over the target: the file
    // is always either the old image or the new one, never a part.
    std::optional<std::string> save(const EepromImage& image);

    const std::filesystem::path& path() const { return path_; }

  private:
    // What tells one version of the file from another: a rename gives a new
    // inode, an edit in place a new time or size.
    struct Stamp {
        bool exists = false;
        int error = 0;  // errno of the failed stat when it does not exist
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp currentStamp() const;

    std::filesystem::path path_;
    Stamp seen_;
};

}  // namespace kt3::sim
