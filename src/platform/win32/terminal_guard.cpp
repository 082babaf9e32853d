#include "platform/terminal_guard.h"

#include <windows.h>

#include <csignal>
#include <cstdlib>
#include <exception>

#include "platform/emergency_restore.h"
#include "platform/signal_wakeup.h"

namespace kt3 {

namespace {

// What the console's events stand for, as the POSIX side numbers its
// signals, so that the exit codes are the same (130 for Ctrl-C, 129 when
// the terminal goes away).
constexpr int kInterrupt = SIGINT;
constexpr int kBreak = SIGBREAK;  // the C runtime's number for Ctrl-Break
constexpr int kHangUp = SIGHUP;   // the console window closing, log-off, shut-down

LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
std::terminate_handler previousTerminate = nullptr;
void (*previousAbort)(int) = SIG_DFL;
UINT previousOutputCodePage = 0;

void writeHex(unsigned long value) noexcept {
    char digits[10] = {'0', 'x'};
    for (int i = 0; i < 8; ++i) digits[9 - i] = "0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
    emergency::writeError({digits, sizeof digits});
}

void giveBackCodePage() noexcept {
    if (previousOutputCodePage != 0) ::SetConsoleOutputCP(previousOutputCodePage);
}

// Runs on a thread the system starts for the event, beside the program's.
BOOL WINAPI onControl(DWORD event) {
    int signal = kHangUp;
    if (event == CTRL_C_EVENT) signal = kInterrupt;
    if (event == CTRL_BREAK_EVENT) signal = kBreak;
    // A wait for a key ends with ProgramExit and the program gives the
    // console back the ordinary way. A closing window does not wait for
    // that: the system ends the process once this handler returns.
    if (signal != kHangUp && signal_wakeup::requestExit(signal)) return TRUE;
    emergency::restoreTerminal();
    giveBackCodePage();
    ::_exit(128 + signal);
}

LONG WINAPI onFatalException(EXCEPTION_POINTERS* info) {
    emergency::restoreTerminal();
    emergency::writeError("kt3prog : erreur fatale (exception ");
    writeHex(info != nullptr && info->ExceptionRecord != nullptr
                 ? info->ExceptionRecord->ExceptionCode
                 : 0);
    emergency::writeError(")\n");
    giveBackCodePage();
    // The system ends the process as it would have without us.
    return EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int) {
    emergency::restoreTerminal();
    emergency::writeError("kt3prog : erreur fatale (abandon)\n");
    giveBackCodePage();
}

[[noreturn]] void onTerminate() {
    emergency::restoreTerminal();
    emergency::writeError(uncaughtExceptionNotice());
    giveBackCodePage();
    std::signal(SIGABRT, SIG_DFL);  // already said; no second message
    std::abort();
}

void restoreAtExit() {
    emergency::restoreScreen();
    giveBackCodePage();
}

}  // namespace

TerminalGuard::TerminalGuard() {
    emergency::rememberStartupModes(0);
    signal_wakeup::install();
    // The program's messages on the standard error are UTF-8, as on Linux;
    // the console shows them right in its UTF-8 code page, and gets its own
    // back on the way out.
    previousOutputCodePage = ::GetConsoleOutputCP();
    if (previousOutputCodePage != 0 && previousOutputCodePage != CP_UTF8)
        ::SetConsoleOutputCP(CP_UTF8);
    else
        previousOutputCodePage = 0;

    ::SetConsoleCtrlHandler(onControl, TRUE);
    previousFilter = ::SetUnhandledExceptionFilter(onFatalException);
    previousAbort = std::signal(SIGABRT, onAbort);
    previousTerminate = std::set_terminate(onTerminate);

    static const bool registered = std::atexit(restoreAtExit) == 0;
    (void)registered;
}

TerminalGuard::~TerminalGuard() {
    std::set_terminate(previousTerminate);
    std::signal(SIGABRT, previousAbort == SIG_ERR ? SIG_DFL : previousAbort);
    ::SetUnhandledExceptionFilter(previousFilter);
    ::SetConsoleCtrlHandler(onControl, FALSE);
    giveBackCodePage();
    previousOutputCodePage = 0;
}

}  // namespace kt3
