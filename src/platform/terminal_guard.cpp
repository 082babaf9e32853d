#include "platform/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/emergency_restore.h"
#include "platform/signal_wakeup.h"

namespace kt3 {

namespace {

constexpr std::array<int, 3> kExitSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::array<struct sigaction, kExitSignals.size() + kFatalSignals.size()> previousActions{};
std::terminate_handler previousTerminate = nullptr;
stack_t previousStack{};
// A stack overflow leaves no room on the stack for the handler.
alignas(16) std::array<char, 64 * 1024> handlerStack{};

void onExitSignal(int signal) {
    if (signal_wakeup::requestExit(signal)) return;
    emergency::restoreTerminal();
    ::_exit(128 + signal);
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
    emergency::restoreTerminal();
    emergency::writeError("kt3prog : erreur fatale (signal ");
    writeSignalNumber(signal);
    emergency::writeError(")\n");
    // SA_RESETHAND has put the default action back: raised again, the signal
    // ends the process as it would have without us.
    ::raise(signal);
}

[[noreturn]] void onTerminate() {
    emergency::restoreTerminal();
    std::string text = "kt3prog : erreur d'exécution";
    if (const std::exception_ptr fault = std::current_exception()) {
        try {
            std::rethrow_exception(fault);
        } catch (const std::exception& e) {
            text += std::string(" (") + e.what() + ")";
        } catch (...) {
        }
    }
    text += "\n";
    emergency::writeError(text);
    ::signal(SIGABRT, SIG_DFL);  // already said; no second message
    std::abort();
}

void restoreAtExit() {
    emergency::restoreScreen();
}

void catchSignal(int signal, void (*handler)(int), int flags, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    ::sigemptyset(&action.sa_mask);
    // The exit signals wait for each other, so that a second one finds the
    // first one's request recorded.
    for (const int s : kExitSignals) ::sigaddset(&action.sa_mask, s);
    action.sa_flags = flags;
    ::sigaction(signal, &action, &previous);
}

}  // namespace

TerminalGuard::TerminalGuard() {
    emergency::rememberStartupModes(STDIN_FILENO);
    signal_wakeup::install();

    stack_t stack{};
    stack.ss_sp = handlerStack.data();
    stack.ss_size = handlerStack.size();
    ::sigaltstack(&stack, &previousStack);

    std::size_t i = 0;
    for (const int s : kExitSignals) catchSignal(s, onExitSignal, SA_RESTART, previousActions[i++]);
    for (const int s : kFatalSignals)
        catchSignal(s, onFatalSignal, SA_RESETHAND | SA_ONSTACK, previousActions[i++]);
    previousTerminate = std::set_terminate(onTerminate);

    static const bool registered = std::atexit(restoreAtExit) == 0;
    (void)registered;
}

TerminalGuard::~TerminalGuard() {
    std::set_terminate(previousTerminate);
    std::size_t i = 0;
    for (const int s : kExitSignals) ::sigaction(s, &previousActions[i++], nullptr);
    for (const int s : kFatalSignals) ::sigaction(s, &previousActions[i++], nullptr);
    ::sigaltstack(&previousStack, nullptr);
}

}  // namespace kt3
