/*
 * Opens a terminal pair of a chosen size and holds both descriptors until destruction. Typed bytes
 * go in through the master, and drain and readUntil take output from that same master, so what one
 * has consumed the other no longer sees. The slave stays open here as well, which keeps modes()
 * usable after a child process using it has ended.
 */
#pragma once
// A pseudo-terminal for the backend's tests and benchmarks: the program side
// (slave) is handed to the terminal, the test reads what it wrote from the
// other side (master) and types into it.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kt3::testutil {

class PseudoTerminal {
  public:
    // Only the master is made non-blocking; the slave still blocks, as a program expects of its
    // terminal.
    explicit PseudoTerminal(int columns = 80, int rows = 25) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0)
            throw std::runtime_error("openpty");
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    ~PseudoTerminal() {
        if (master_ >= 0) ::close(master_);
        ::close(slave_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int slave() const { return slave_; }
    int master() const { return master_; }

    // The kernel sends SIGWINCH only to the terminal's foreground process group; a process merely
    // holding the slave open has to be signalled separately.
    void resize(int columns, int rows) {
        winsize ws{};
        ws.ws_col = static_cast<unsigned short>(columns);
        ws.ws_row = static_cast<unsigned short>(rows);
        ::ioctl(master_, TIOCSWINSZ, &ws);
    }

    // A partial write throws too, though the bytes already accepted have gone in.
    void type(std::string_view bytes) {
        if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("write to pseudo-terminal");
    }

    // The -1 keeps the destructor from closing the descriptor twice, and poll ignores it, so a
    // later drain returns empty after quietMs.
    void closeMaster() {
        ::close(master_);
        master_ = -1;
    }

    // Everything written so far: reads until nothing more comes for quietMs
    // (the kernel hands bytes across a pseudo-terminal asynchronously).
    std::string drain(int quietMs = 60) {
        std::string out;
        for (;;) {
            pollfd pfd{master_, POLLIN, 0};
            // The wait restarts after each chunk: with 60 ms, output at 0, 50 and 100 ms is all
            // collected, and the return comes near 160.
            if (::poll(&pfd, 1, quietMs) <= 0) return out;
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) return out;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }

    // Reads until `needle` has come (true) or timeoutMs has passed.
    bool readUntil(std::string_view needle, std::string& out, int timeoutMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The whole of `out` is searched, so a needle split over two reads is found, and one
        // already there succeeds without reading.
        while (out.find(needle) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  end - std::chrono::steady_clock::now())
                                  .count();
            if (left <= 0) return false;
            pollfd pfd{master_, POLLIN, 0};
            // A timeout or an interrupted poll goes back to the deadline check, which alone
            // decides when to give up.
            if (::poll(&pfd, 1, static_cast<int>(left)) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    termios modes() const {
        termios t{};
        ::tcgetattr(slave_, &t);
        return t;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
};

// Compares field by field, since padding bytes may differ. The explicit NCCS length matters:
// control characters can be zero.
inline bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag &&
           std::string_view(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
               std::string_view(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

}  // namespace kt3::testutil
