/*
 * Each default hands its arguments to one system or library call and returns the result with errno
 * untouched, so an override can replace that call alone.
 */
#include "platform/serial_device_driver.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace kt3 {

ssize_t SerialDriver::write(int fd, const void* bytes, std::size_t size) {
    return ::write(fd, bytes, size);
}

int SerialDriver::outputQueued(int fd, int& count) {
    return ::ioctl(fd, TIOCOUTQ, &count);
}

int SerialDriver::drainOutput(int fd) {
    return ::tcdrain(fd);
}

int SerialDriver::modemLines(int fd, unsigned long request, int& lines) {
    return ::ioctl(fd, request, &lines);
}

}  // namespace kt3
