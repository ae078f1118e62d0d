// Running the system's other programs as the DOS programs ran them: a DOS
// program name ("GRXRND.EXE", "GRXSCN.EXE") names the program of the same
// name in the current directory, found regardless of case and without the
// extension; the command tail is split at blanks into the argument vector
// (no command interpreter ever sees it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path of the program a DOS program name stands for, or empty when
// there is none.
std::string ProgramForDosName(std::string_view dosName);

// Splits a DOS command tail at blanks.
std::vector<std::string> SplitCommandTail(std::string_view tail);

// Runs the program with the command tail and waits for it. Returns its exit
// code, or -1 when it could not be started.
int ExecDosProgram(std::string_view dosName, std::string_view commandTail);

// Runs the system's command interpreter (/bin/sh, without arguments, on
// this program's terminal) and waits for it to end. Returns its exit code,
// or -1 when it could not be started.
int RunCommandInterpreter();

}  // namespace platform
