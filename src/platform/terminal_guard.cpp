#include "platform/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "platform/emergency_restore.h"
#include "platform/signal_wakeup.h"

namespace kt3 {

namespace {

constexpr std::array<int, 3> kExitSignals = {SIGINT, SIGTERM, SIGHUP};
// Faults of the program itself: said on the standard error.
constexpr std::array<int, 7> kFaultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL,
                                              SIGABRT, SIGSYS, SIGTRAP};
// The rest of those whose default action ends the process (the real-time
// signals join them at run time: their range is not a constant).
constexpr std::array<int, 11> kEndingSignals = {SIGQUIT, SIGUSR1, SIGUSR2,   SIGALRM,
                                                SIGPIPE, SIGXCPU, SIGVTALRM, SIGPROF,
                                                SIGIO,   SIGPWR,  SIGSTKFLT};

std::array<struct sigaction, NSIG> previousActions{};
std::array<bool, NSIG> replaced{};
std::terminate_handler previousTerminate = nullptr;
stack_t previousStack{};
// A stack overflow leaves no room on the stack for the handler.
alignas(16) std::array<char, 64 * 1024> handlerStack{};

// The program ends here and now, whatever it was doing: a save under way
// leaves no temporary file.
void endingNow() noexcept {
    emergency::removeUnfinishedFile();
    emergency::restoreTerminal();
}

void onExitSignal(int signal) {
    if (signal_wakeup::requestExit(signal)) return;
    endingNow();
    ::_exit(128 + signal);
}

// SA_RESETHAND has put the default action back, and the signal waits until
// the handler returns: then it ends the process as it would have without us.
void onEndingSignal(int signal) {
    endingNow();
    ::raise(signal);
}

// Ctrl-Z: the terminal goes back to the shell, then the process stops as it
// would have without us. Once it goes on, the waiting code takes the
// terminal again: after the SIGCONT that ended the stop, or at once when
// there was none to make (started by a terminal emulator or tmux with no
// shell between, the process group is one that nobody could continue, and
// the kernel drops its stops).
void onStop(int signal) {
    const int savedErrno = errno;
    emergency::suspendScreen();
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    struct sigaction ours {};
    ::sigaction(signal, &byDefault, &ours);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    sigset_t before;
    ::sigprocmask(SIG_UNBLOCK, &only, &before);
    ::raise(signal);  // stopped here until SIGCONT
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(signal, &ours, nullptr);
    signal_wakeup::noteContinued();
    errno = savedErrno;
}

void writeSignalNumber(int signal) noexcept {
    std::array<char, 4> digits{};
    std::size_t n = 0;
    do {
        digits[digits.size() - 1 - n++] = static_cast<char>('0' + signal % 10);
        signal /= 10;
    } while (signal > 0 && n < digits.size());
    emergency::writeError({digits.data() + digits.size() - n, n});
}

void onFatalSignal(int signal) {
    endingNow();
    emergency::writeError("kt3prog : erreur fatale (signal ");
    writeSignalNumber(signal);
    emergency::writeError(")\n");
    // As for onEndingSignal; a fault raised by an instruction comes again
    // when the handler returns to it, now with the default action.
    ::raise(signal);
}

[[noreturn]] void onTerminate() {
    endingNow();
    emergency::writeError(uncaughtExceptionNotice());
    ::signal(SIGABRT, SIG_DFL);  // already said; no second message
    std::abort();
}

void restoreAtExit() {
    emergency::restoreSerialDevices();
    emergency::restoreScreen();
}

// The handlers of the asynchronous signals wait for each other, so that a
// second one finds the first one's request recorded, or its restore done.
sigset_t asynchronousSignals() {
    sigset_t set;
    ::sigemptyset(&set);
    for (const int s : kExitSignals) ::sigaddset(&set, s);
    for (const int s : kEndingSignals) ::sigaddset(&set, s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) ::sigaddset(&set, s);
    ::sigaddset(&set, SIGTSTP);
    return set;
}

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void replaceAction(int signal, void (*handler)(int), int flags) {
    if (signal <= 0 || signal >= NSIG) return;
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_mask = asynchronousSignals();
    action.sa_flags = flags;
    const auto at = static_cast<std::size_t>(signal);
    if (::sigaction(signal, &action, replaced[at] ? nullptr : &previousActions[at]) == 0)
        replaced[at] = true;
}

}  // namespace

TerminalGuard::TerminalGuard() {
    emergency::rememberStartupModes(STDIN_FILENO);
    signal_wakeup::install();

    stack_t stack{};
    stack.ss_sp = handlerStack.data();
    stack.ss_size = handlerStack.size();
    ::sigaltstack(&stack, &previousStack);

    for (const int s : kExitSignals) replaceAction(s, onExitSignal, SA_RESTART);
    for (const int s : kFaultSignals) replaceAction(s, onFatalSignal, SA_RESETHAND | SA_ONSTACK);
    for (const int s : kEndingSignals) replaceAction(s, onEndingSignal, SA_RESETHAND | SA_RESTART);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
        replaceAction(s, onEndingSignal, SA_RESETHAND | SA_RESTART);
    // Before curses starts, which would otherwise take Ctrl-Z for itself and
    // set the terminal modes again from the background after SIGCONT. Ctrl-Z
    // ignored by whoever started the program stays ignored: nobody there
    // would continue a stopped program.
    if (!ignoredAtStart(SIGTSTP)) replaceAction(SIGTSTP, onStop, SA_RESTART);
    replaceAction(SIGXFSZ, SIG_IGN, 0);
    previousTerminate = std::set_terminate(onTerminate);

    static const bool registered = std::atexit(restoreAtExit) == 0;
    (void)registered;
}

TerminalGuard::~TerminalGuard() {
    std::set_terminate(previousTerminate);
    for (std::size_t s = 0; s < replaced.size(); ++s) {
        if (!replaced[s]) continue;
        ::sigaction(static_cast<int>(s), &previousActions[s], nullptr);
        replaced[s] = false;
    }
    ::sigaltstack(&previousStack, nullptr);
}

}  // namespace kt3
