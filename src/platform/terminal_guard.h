#pragma once
// Gives the terminal back on every way out that bypasses the ordinary end,
// and takes the job control signals in hand.
//
// main() makes one before anything touches the terminal and keeps it to the
// end:
// - SIGINT, SIGTERM, SIGHUP while a CursesTerminal is up end its waits (for
//   a key, and the clock's) with ProgramExit(128 + signal), so main()
//   restores and exits as usual; a second signal, or one while no terminal
//   waits, restores the terminal from the handler (finishing a restore under
//   way) and ends the process with the same code;
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP restore the
//   terminal, say so on the standard error and let the signal end the
//   process;
// - every other signal whose default action ends the process (SIGQUIT,
//   SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, the real-time ones, ...)
//   restores the terminal and ends it by the same signal, as it would have;
// - SIGXFSZ is ignored: a file grown past the size limit fails its write
//   with EFBIG, which the saving reports, instead of ending the program;
// - SIGTSTP (Ctrl-Z) gives the terminal back before the program stops; on
//   SIGCONT, or at once when no stop took place, the terminal takes it
//   again (see CursesTerminal); ignored when the program starts, it stays
//   ignored;
// - an exception that nothing catches restores the terminal and names the
//   fault on the standard error before the process aborts;
// - exit() with the screen still up restores it.
// Every restore gives the serial devices their modes back too, and none
// touches the terminal modes from the background.
#include <string>

namespace kt3 {

// What the terminate handler says on the standard error, the exception being
// handled named when it is a std::exception; one line, its end included.
std::string uncaughtExceptionNotice();

class TerminalGuard {
  public:
    TerminalGuard();
    ~TerminalGuard();  // puts the previous handlers back
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;
};

}  // namespace kt3
