#pragma once
// Where the simulated set is plugged in: a serial device opened by its path,
// or a pseudo-terminal it creates itself for the program to open as its COM
// port. Raw 9600 bit/s 8N1 either way.
#include <string>

namespace kt3::sim {

class SimPort {
  public:
    // Both throw std::runtime_error with a French message.
    static SimPort openDevice(const std::string& path);
    static SimPort openPseudoTerminal();

    SimPort(SimPort&& other) noexcept;
    SimPort& operator=(SimPort&&) = delete;
    ~SimPort();

    // Non-blocking, for poll, read and write; -1 once hung up.
    int fd() const { return fd_; }
    // The path the program opens: the device, or the pseudo-terminal's slave.
    const std::string& path() const { return path_; }

    // Pulls the plug: for a pseudo-terminal the program's side then reads
    // end of file or EIO and its device path goes away.
    void hangUp();

  private:
    SimPort(int fd, int heldSlave, std::string path);

    int fd_ = -1;
    // A pseudo-terminal's slave kept open by the set itself, so that the
    // master does not read EIO while the program has the port closed (it
    // reopens the port before every line) or before it has started.
    int heldSlave_ = -1;
    std::string path_;
};

}  // namespace kt3::sim
