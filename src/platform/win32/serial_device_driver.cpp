#include "platform/serial_device_driver.h"

#include <cerrno>

namespace kt3 {

// The kernel calls a test's adapter stands for are the POSIX side's
// (write(), TIOCOUTQ, tcdrain(), the TIOCM lines); the Win32 device drives
// its COM port through the port's handle and never calls these.
ssize_t SerialDriver::write(int, const void*, std::size_t) {
    errno = ENOSYS;
    return -1;
}

int SerialDriver::outputQueued(int, int& count) {
    count = 0;
    errno = ENOSYS;
    return -1;
}

int SerialDriver::drainOutput(int) {
    errno = ENOSYS;
    return -1;
}

int SerialDriver::modemLines(int, unsigned long, int&) {
    errno = ENOSYS;
    return -1;
}

}  // namespace kt3
