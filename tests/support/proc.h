// Runs a real program of the system the way a user would: its own argument
// vector, a working folder, extra environment, optional standard input, and
// a time limit after which it is killed (a hang is a failure, not a stuck
// test run).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace gxtest {

struct ProcResult {
  int exitCode = -1;       // exit status, or -1 when killed by a signal
  int signal = 0;          // signal that ended it, 0 when it exited
  bool timedOut = false;
  std::string out;         // standard output
  std::string err;         // standard error
};

struct ProcOptions {
  std::string cwd;
  std::map<std::string, std::string> env;  // added to the environment
  std::string input;                       // written to standard input, then closed
  int timeoutMs = 60000;
  bool headless = true;                    // sets GX_HEADLESS=1
};

ProcResult RunProc(const std::string& program, const std::vector<std::string>& args,
                   const ProcOptions& opt);

// Path of a program built into the run folder ("GXMAIN").
std::string ProgramPath(const std::string& name);

}  // namespace gxtest
