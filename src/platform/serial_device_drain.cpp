#include "platform/serial_device_drain.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace kt3 {

std::int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// What the caller and the draining thread share. The thread holds it too,
// so that a thread left hanging in the driver outlives the device.
struct BoundedDrain::Shared {
    explicit Shared(std::shared_ptr<SerialDriver> d)
        : driver(std::move(d)), doneFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Shared() {
        if (doneFd >= 0) ::close(doneFd);
    }

    std::shared_ptr<SerialDriver> driver;
    std::mutex mutex;
    std::condition_variable asked;
    std::thread thread;
    int requestFd = -1;  // a drain asked for and not taken yet
    bool busy = false;   // asked for and not returned
    bool stop = false;
    int error = 0;  // of the drain that returned last
    int doneFd;     // counts the drains that returned: the caller polls it

    void serve() {
        std::unique_lock lock(mutex);
        for (;;) {
            asked.wait(lock, [&] { return stop || requestFd >= 0; });
            if (stop) return;
            const int fd = requestFd;
            requestFd = -1;
            lock.unlock();
            int result = 0;
            while ((result = driver->drainOutput(fd)) != 0 && errno == EINTR) {
            }
            const int failure = result == 0 ? 0 : errno;
            lock.lock();
            error = failure;
            busy = false;
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(doneFd, &one, sizeof one);
        }
    }

    void takeDoneCount() {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t n = ::read(doneFd, &count, sizeof count);
    }
};

BoundedDrain::BoundedDrain(std::shared_ptr<SerialDriver> driver)
    : shared_(std::make_shared<Shared>(std::move(driver))) {}

BoundedDrain::~BoundedDrain() {
    bool hangs = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stop = true;
        hangs = shared_->busy;
    }
    shared_->asked.notify_one();
    if (!shared_->thread.joinable()) return;
    if (hangs)
        shared_->thread.detach();
    else
        shared_->thread.join();
}

void BoundedDrain::start() {
    // Signals are the main thread's: its handlers and its poll() must see
    // them, never this thread sitting in the driver.
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    std::shared_ptr<Shared> shared = shared_;
    shared_->thread = std::thread([shared] { shared->serve(); });
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool BoundedDrain::hanging() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->busy;
}

BoundedDrain::Result BoundedDrain::drainBy(int fd, std::int64_t deadlineMicros) {
    Shared& s = *shared_;
    if (s.doneFd < 0) return {};
    {
        std::lock_guard lock(s.mutex);
        if (s.busy) return {};
        if (!s.thread.joinable()) start();
        s.takeDoneCount();  // a drain that returned after its deadline
        s.busy = true;
        s.requestFd = fd;
    }
    s.asked.notify_one();
    for (;;) {
        {
            std::lock_guard lock(s.mutex);
            if (!s.busy) {
                s.takeDoneCount();
                return {true, s.error};
            }
        }
        const std::int64_t left = deadlineMicros - steadyMicros();
        if (left <= 0) return {};
        pollfd pfd{s.doneFd, POLLIN, 0};
        const timespec timeout{static_cast<time_t>(left / 1'000'000),
                               static_cast<long>(left % 1'000'000 * 1000)};
        ::ppoll(&pfd, 1, &timeout, nullptr);
    }
}

}  // namespace kt3
