#include "kt3sim/sim_port.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kt3::sim {

namespace {

std::runtime_error failure(const std::string& what) {
    return std::runtime_error(what + " : " + std::strerror(errno));
}

// Raw bytes at 9600 bit/s, 8 data bits, no parity, 1 stop bit, no echo, no
// flow control, no modem lines.
void makeRaw(int fd) {
    termios t{};
    if (::tcgetattr(fd, &t) != 0) return;  // not a terminal (a pipe or FIFO): bytes as they are
    ::cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS | CSIZE);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, B9600);
    ::cfsetospeed(&t, B9600);
    ::tcsetattr(fd, TCSANOW, &t);
}

}  // namespace

SimPort::SimPort(int fd, int heldSlave, std::string path)
    : fd_(fd), heldSlave_(heldSlave), path_(std::move(path)) {}

SimPort::SimPort(SimPort&& other) noexcept
    : fd_(other.fd_), heldSlave_(other.heldSlave_), path_(std::move(other.path_)) {
    other.fd_ = -1;
    other.heldSlave_ = -1;
}

SimPort::~SimPort() {
    hangUp();
}

SimPort SimPort::openDevice(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw failure("impossible d'ouvrir " + path);
    makeRaw(fd);
    ::tcflush(fd, TCIOFLUSH);
    return SimPort(fd, -1, path);
}

SimPort SimPort::openPseudoTerminal() {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) throw failure("impossible de créer un pseudo-terminal");
    std::array<char, 128> name{};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name.data(), name.size()) != 0) {
        const std::runtime_error error = failure("pseudo-terminal inutilisable");
        ::close(master);
        throw error;
    }
    const int slave = ::open(name.data(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave < 0) {
        const std::runtime_error error = failure(std::string("impossible d'ouvrir ") + name.data());
        ::close(master);
        throw error;
    }
    // Until the program sets its own modes, the slave must not echo the
    // set's answers back to it nor turn CR into LF.
    makeRaw(slave);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    return SimPort(master, slave, name.data());
}

void SimPort::hangUp() {
    if (fd_ >= 0) ::close(fd_);
    if (heldSlave_ >= 0) ::close(heldSlave_);
    fd_ = -1;
    heldSlave_ = -1;
}

}  // namespace kt3::sim
