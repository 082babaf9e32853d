#include "platform/console_speaker.h"

#include <linux/kd.h>
#include <sys/ioctl.h>

namespace kt3 {

namespace {

// The frequency of the PC's timer chip, whose divisor sets the pitch.
constexpr int kTimerHz = 1193180;

}  // namespace

ConsoleSpeaker::ConsoleSpeaker(int fd) {
    // Only a virtual console knows its keyboard type.
    char type = 0;
    if (::ioctl(fd, KDGKBTYPE, &type) == 0) fd_ = fd;
}

ConsoleSpeaker::~ConsoleSpeaker() {
    tone(0);
}

void ConsoleSpeaker::tone(int hz) {
    if (fd_ < 0) return;
    if (hz <= 0 || hz >= kTimerHz) {
        if (sounding_) ::ioctl(fd_, KIOCSOUND, 0);
        sounding_ = false;
        return;
    }
    // Best effort: a console we may not drive stays silent.
    sounding_ = ::ioctl(fd_, KIOCSOUND, kTimerHz / hz) == 0;
}

}  // namespace kt3
