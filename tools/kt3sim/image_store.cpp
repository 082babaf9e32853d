/*
 * Moves the EEPROM image between memory and its text file, and remembers in seen_ the stamp of the
 * file as last loaded or saved. reloadIfChanged compares a new stamp with seen_ and calls load
 * only when they differ. In load and save an empty optional means success, and a text says what
 * failed.
 */
#include "kt3sim/image_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "files/config_file.h"
#include "files/config_numbers.h"
#include "platform/file_io.h"

namespace kt3::sim {

namespace fs = std::filesystem;

ImageStore::Stamp ImageStore::currentStamp() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return {false, errno};
    return {true,
            0,
            static_cast<std::uint64_t>(st.st_ino),
            static_cast<std::int64_t>(st.st_size),
            static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

std::optional<std::string> ImageStore::load(EepromImage& image) {
    // Taken before the reading: if someone writes the file meanwhile, seen_ holds the older stamp
    // and the next reloadIfChanged reads again.
    const Stamp stamp = currentStamp();
    if (!stamp.exists) {
        if (stamp.error != ENOENT) return "impossible de lire " + path_.string();
        image.fill(0xFF);
        seen_ = stamp;
        return std::nullopt;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) return "impossible de lire " + path_.string();
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return "impossible de lire " + path_.string();
    EepromImage fresh;
    // Numbers the file lacks keep this FFh.
    fresh.fill(0xFF);
    const ConfigNumbersResult result = readConfigNumbers(text, fresh, MissingNumbers::keepPrevious);
    if (!result.ok())
        return path_.string() + " : la ligne " + std::to_string(result.badLine) +
               " n'est pas un nombre";
    image = fresh;
    seen_ = stamp;
    return std::nullopt;
}

ImageStore::Reload ImageStore::reloadIfChanged(EepromImage& image) {
    if (currentStamp() == seen_) return {};
    // A file that went away is no erased set: the set keeps what it holds.
    if (!currentStamp().exists) return {};
    // A failed load leaves seen_ alone, so the next call tries again.
    std::optional<std::string> error = load(image);
    return {!error, std::move(error)};
}

std::optional<std::string> ImageStore::save(const EepromImage& image) {
    if (!replaceFileAtomically(path_.string(), configFileText(image)))
        return "impossible d'écrire " + path_.string() + " : " + std::strerror(errno);
    // Without this the store would take its own save for someone else's change.
    seen_ = currentStamp();
    return std::nullopt;
}

}  // namespace kt3::sim
