// The exit-procedure chain of the DOS programs. Modules register procedures
// that restore what they installed (keyboard handler, serial port, sound,
// screen); a halt runs them newest first and ends the process with the low
// eight bits of its code.
//
// A halt is carried out by unwinding to RunProgram, which then runs the
// chain on the main thread. Code running in an event callback or on another
// thread never halts itself: it calls RequestHalt, and the main loop's next
// event pump (PollHaltRequest) turns the request into a halt.
#pragma once

#include <functional>
#include <string>

namespace platform {

using ExitProc = std::function<void()>;

// Thrown by Halt; caught by RunProgram (and by tests that call Halt paths).
struct HaltRequest {
  int code;
};

// Registers an exit procedure; procedures run newest first. Returns a handle
// that RemoveExitProc takes (a module that uninstalls itself early).
int AddExitProc(ExitProc proc, std::string name = {});
void RemoveExitProc(int handle);

// The exit codes of the platform layers' own ends: a normal end (the window
// closed, the GX_KEYS script's close) and a run that cannot go on (no
// display, a faulty GX_KEYS script, a wait for a key the script never
// gives).
constexpr int kExitNormal = 0;
constexpr int kExitFailure = 1;

// Ends the program with the given exit code: unwinds to RunProgram, which
// runs the exit chain. Inside an exit procedure a halt only changes the exit
// code; the chain goes on with the next procedure.
[[noreturn]] void Halt(int code);

// The code of the halt in progress (0 while the program runs normally).
int ExitCode();

// Marks a halt for the main loop; safe from any thread or callback.
void RequestHalt(int code);
// Called by the main loop's event pump: halts when a request is pending.
void PollHaltRequest();
bool HaltRequested();

// Runs the program body; returns the process exit status (code & 0xFF).
// The body ending normally is a halt with code 0.
int RunProgram(const std::function<void()>& body);

// Drops every registered procedure and pending request (tests).
void ResetExitChain();

}  // namespace platform
