#pragma once
// How signals reach the code that waits for keys. A handler only records
// what happened and writes a byte into a pipe; the waiting code polls the
// pipe's read end beside the keyboard, wakes, and acts in its own time:
// a window change is looked at, an exit request becomes ProgramExit, so the
// stack unwinds and the terminal is given back the ordinary way.
namespace kt3::signal_wakeup {

// Creates the pipe and catches SIGWINCH; once per process, later calls do
// nothing. Must come before curses starts, which otherwise takes SIGWINCH.
void install();

// The pipe's read end (-1 before install()), and its emptying after a wake.
int wakeFd();
void drain();

// True once after each window change.
bool takeWindowChange();

// While a terminal waits for keys it honours exit requests; otherwise (and
// for a second request) the signal handler ends the process itself.
void honourExitRequests(bool on);

// From the handler: records `signal` as the exit request and wakes the
// waiting code. False when requests are not honoured or one is already
// pending. Async-signal-safe.
bool requestExit(int signal) noexcept;

// The signal of the pending exit request, 0 when there is none. It stays
// pending: every later wait ends the same way.
int pendingExit();

}  // namespace kt3::signal_wakeup
