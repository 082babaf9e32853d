#pragma once
// The random soak saves files wherever the keys lead the file dialogs, and
// their directory picker climbs to the parent of every folder: run loose,
// it would leave configurations all over the machine. The folder of the run
// is made the root of the file system for as long as this object lives
// (chroot; in a user namespace of its own when the process may not do it
// itself), then the real root comes back: a sanitizer's last checks need
// /proc again. Only a single-threaded process can enter a user namespace:
// start threads afterwards.
#include <filesystem>
#include <string>

namespace kt3::soak {

class ConfinedRoot {
  public:
    // Throws std::runtime_error, saying why, when the folder cannot be made
    // the root.
    explicit ConfinedRoot(const std::filesystem::path& folder);
    ~ConfinedRoot();
    ConfinedRoot(const ConfinedRoot&) = delete;
    ConfinedRoot& operator=(const ConfinedRoot&) = delete;

    // "chroot" or "chroot in a user namespace".
    const std::string& how() const { return how_; }

  private:
    void leave();

    int realRoot_ = -1;
    int startDirectory_ = -1;
    std::string how_;
};

}  // namespace kt3::soak
