/*
 * Finds a program for a DOS program name and runs it to its end. ExecDosProgram turns the name
 * into a checked path and the command tail into arguments; it and RunCommandInterpreter both go
 * through SpawnAndWait, which blocks until the child ends. Nothing is kept between calls, so their
 * order does not matter.
 */
#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosfile.h"

extern char** environ;

namespace platform {

std::string ProgramForDosName(std::string_view dosName) {
  std::string name(dosName);
  for (char& c : name)
    if (c == '\\') c = '/';
  std::size_t slash = name.rfind('/');
  std::size_t dot = name.rfind('.');
  // A dot starts an extension only after the last slash: in "../GRX" the slash is at 2 and the dot
  // at 1, so the name stays whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
    std::string ext = UpperAscii(name.substr(dot));
    if (ext == ".EXE" || ext == ".COM" || ext == ".BAT") name.erase(dot);
  }
  std::string path = ResolvePath(name);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  if (::access(path.c_str(), X_OK) != 0) return {};
  if (path.find('/') == std::string::npos) path = "./" + path;
  return path;
}

std::vector<std::string> SplitCommandTail(std::string_view tail) {
  std::vector<std::string> args;
  std::string cur;
  for (char c : tail) {
    if (c == ' ' || c == '\t') {
      if (!cur.empty()) args.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) args.push_back(cur);
  return args;
}

namespace {

// Starts the program with its argument vector and waits for it.
int SpawnAndWait(std::string path, std::vector<std::string> args) {
  std::vector<char*> argv;
  // The pointers lead into path and args, which must outlive the spawn call.
  argv.push_back(path.data());
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by a signal has no exit code and gives -1 too.
  return -1;
}

}  // namespace

int ExecDosProgram(std::string_view dosName, std::string_view commandTail) {
  std::string path = ProgramForDosName(dosName);
  if (path.empty()) return -1;
  return SpawnAndWait(path, SplitCommandTail(commandTail));
}

int RunCommandInterpreter() { return SpawnAndWait("/bin/sh", {}); }

}  // namespace platform
