#pragma once
// The C runtime's signal.h, with what the shared code names of the POSIX
// signal interface: the sigaction record and call, and the numbers of the
// signals Windows does not have. The C runtime knows SIGINT, SIGTERM,
// SIGABRT, SIGFPE, SIGILL, SIGSEGV and SIGBREAK; it refuses the others
// (SIG_ERR, errno EINVAL), which changes nothing.
#include <errno.h>
#include_next <signal.h>

// The console window closing (and the session ending) is the Win32 side's
// hang-up: the exit codes say 128 + SIGHUP for it, as on the POSIX side.
inline constexpr int SIGHUP = 1;
// No pipe raises a signal on Windows (a write to a closed pipe fails), and
// there is no file size limit.
inline constexpr int SIGPIPE = 13;
inline constexpr int SIGXFSZ = 25;

struct sigaction {
    void (*sa_handler)(int);
    unsigned long sa_mask;
    int sa_flags;
};

// sigaction() on the C runtime's signal(): the handler alone (no mask, no
// flags). The handler in place is read by setting it again.
inline int sigaction(int signal, const struct sigaction* action, struct sigaction* previous) {
    void (*const wanted)(int) = action != nullptr ? action->sa_handler : SIG_DFL;
    void (*const before)(int) = ::signal(signal, wanted);
    if (before == SIG_ERR) {
        errno = EINVAL;
        return -1;
    }
    if (action == nullptr) ::signal(signal, before);
    if (previous != nullptr) *previous = {before, 0, 0};
    return 0;
}
