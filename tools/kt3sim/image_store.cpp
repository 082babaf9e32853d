#include "kt3sim/image_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "files/config_numbers.h"

namespace kt3::sim {

namespace fs = std::filesystem;

std::string imageFileText(const EepromImage& image) {
    std::string text;
    text.reserve(kImageSize * 5);
    for (std::uint8_t b : image.bytes()) {
        text += std::to_string(b);
        text += "\r\n";
    }
    return text;
}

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
    std::optional<std::string> error = load(image);
    return {!error, std::move(error)};
}

std::optional<std::string> ImageStore::save(const EepromImage& image) {
    const std::string text = imageFileText(image);
    fs::path temp = path_;
    temp += ".tmp" + std::to_string(::getpid());
    const auto failure = [&](const char* what) {
        const std::string reason = std::strerror(errno);
        ::unlink(temp.c_str());
        return std::optional<std::string>(std::string(what) + " " + path_.string() + " : " +
                                          reason);
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return failure("impossible d'écrire");
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return failure("impossible d'écrire");
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        return failure("impossible d'écrire");
    }
    if (::close(fd) != 0) return failure("impossible d'écrire");
    if (::rename(temp.c_str(), path_.c_str()) != 0) return failure("impossible de remplacer");
    seen_ = currentStamp();
    return std::nullopt;
}

}  // namespace kt3::sim
