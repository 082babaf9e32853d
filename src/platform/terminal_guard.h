#pragma once
// Gives the terminal back on every way out that bypasses the ordinary end.
//
// main() makes one before anything touches the terminal and keeps it to the
// end:
// - SIGINT, SIGTERM, SIGHUP while a CursesTerminal is up end its wait for a
//   key with ProgramExit(128 + signal), so main() restores and exits as
//   usual; a second signal, or one while no terminal waits, restores the
//   terminal from the handler and ends the process with the same code;
// - SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT restore the terminal, say so on
//   the standard error and let the signal end the process;
// - an exception that nothing catches restores the terminal and names the
//   fault on the standard error before the process aborts;
// - exit() with the screen still up restores it.
namespace kt3 {

class TerminalGuard {
  public:
    TerminalGuard();
    ~TerminalGuard();  // puts the previous handlers back
    TerminalGuard(const TerminalGuard&) = delete;
    TerminalGuard& operator=(const TerminalGuard&) = delete;
};

}  // namespace kt3
