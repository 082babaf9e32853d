#pragma once
// The PC speaker as the Linux console offers it: a tone of a given pitch
// started and stopped by ioctl on the console. Elsewhere (terminal
// emulators, ssh) there is no speaker and a tone does nothing.
namespace kt3 {

class ConsoleSpeaker {
  public:
    // The speaker of the console on fd, when fd is a virtual console.
    explicit ConsoleSpeaker(int fd);
    ~ConsoleSpeaker();  // stops the tone
    ConsoleSpeaker(const ConsoleSpeaker&) = delete;
    ConsoleSpeaker& operator=(const ConsoleSpeaker&) = delete;

    // The console's descriptor, -1 when there is no speaker.
    int fd() const { return fd_; }

    // A tone of hz; 0 stops it.
    void tone(int hz);

  private:
    int fd_ = -1;
    bool sounding_ = false;
};

}  // namespace kt3
