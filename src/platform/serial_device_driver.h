#pragma once
// The calls of the serial driver that sending and the modem lines depend
// on, apart from the rest of the device: each kind of adapter answers them
// in its own way (a cdc-acm adapter reports whole write buffers as still
// queued, a pseudo-terminal has no modem lines), and a test puts in a driver
// that behaves as a given adapter does. The defaults are the kernel's.
#include <sys/types.h>

#include <cstddef>

namespace kt3 {

class SerialDriver {
  public:
    virtual ~SerialDriver() = default;

    // write(): bytes taken, or -1 with errno.
    virtual ssize_t write(int fd, const void* bytes, std::size_t size);
    // TIOCOUTQ: what the driver says it still holds for the line, which may
    // be far more than was written. 0, or -1 with errno.
    virtual int outputQueued(int fd, int& count);
    // tcdrain(): returns when the driver says the bytes have left. Where the
    // driver waits for its transmitter to be empty (a UART, most USB
    // adapters) that is the last stop bit; where it only waits for the
    // adapter to take them (cdc-acm) it is well before. It has no time
    // limit: it may not return at all while an adapter has stopped sending.
    virtual int drainOutput(int fd);
    // TIOCMGET, TIOCMBIS or TIOCMBIC on `lines` (TIOCM_RTS, TIOCM_DTR):
    // 0, or -1 with errno (ENOTTY, EINVAL or EOPNOTSUPP: the device has no
    // modem lines).
    virtual int modemLines(int fd, unsigned long request, int& lines);
};

}  // namespace kt3
