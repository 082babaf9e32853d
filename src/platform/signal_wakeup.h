#pragma once
// How signals reach the code that waits (for keys, or for time to pass). A
// handler only records what happened and writes a byte into a pipe; the
// waiting code polls the pipe's read end beside what it waits for, wakes,
// and acts in its own time: a window change or a return from a stop is
// looked at, an exit request becomes ProgramExit, so the stack unwinds and
// the terminal is given back the ordinary way.
#include <functional>

namespace kt3::signal_wakeup {

// Creates the pipe and catches SIGWINCH and SIGCONT; once per process, later
// calls do nothing. Must come before curses starts, which otherwise takes
// SIGWINCH.
void install();

// The pipe's read end (-1 before install()), and its emptying after a wake.
int wakeFd();
void drain();

// Wakes the waiting code; the handlers and the exit requests use it.
// Async-signal-safe.
void wake() noexcept;

// True once after each window change.
bool takeWindowChange();

// True once after each return from a stop (SIGCONT), and after each
// noteContinued(). A Windows program is never stopped and continued by its
// console: there only noteContinued() asks for the terminal to be taken again.
bool takeContinued();

// For the stop handler once it goes on: the terminal is to be taken again,
// whether a SIGCONT ended a stop or no stop took place at all (the kernel
// drops the stops of a process group that no shell could continue).
// Async-signal-safe.
void noteContinued() noexcept;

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

// What a wait that is not the terminal's own does when the pipe wakes it:
// the terminal that is up sets it (to look at the window and redraw), an
// empty function clears it.
void setAttendant(std::function<void()> attendant);

// True while an attendant is set: only then do such waits wake on signals.
bool attended();

// For such a wait, once the pipe's read end is readable: empties the pipe,
// throws ProgramExit(128 + signal) for a pending exit request, and lets the
// attendant act on the rest.
void attend();

}  // namespace kt3::signal_wakeup
