/*
 * Starts a program in a child process joined to the caller by three pipes, then feeds its input
 * and drains both outputs from a single poll loop. The loop ends when both output streams close or
 * the deadline passes, and only then is the child reaped and its status sorted into exit code or
 * signal. Serving all three pipes together matters: a child blocked on a full output pipe would
 * stop reading its input.
 */
#include "tests/support/proc.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace gxtest {

std::string ProgramPath(const std::string& name) { return std::string(GX_RUN_DIR) + "/" + name; }

ProcResult RunProc(const std::string& program, const std::vector<std::string>& args,
                   const ProcOptions& opt) {
  ProcResult r;
  int inPipe[2], outPipe[2], errPipe[2];
  // With no pipes the result keeps its defaults: exit code -1, no signal, no output.
  if (pipe(inPipe) || pipe(outPipe) || pipe(errPipe)) return r;

  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    std::string key = s.substr(0, s.find('='));
    // An inherited variable that is about to be set is left out here, so the child sees one value
    // for it and not two.
    if (opt.env.count(key) || (opt.headless && key == "GX_HEADLESS")) continue;
    envs.push_back(s);
  }
  if (opt.headless) envs.push_back("GX_HEADLESS=1");
  for (auto& [k, v] : opt.env) envs.push_back(k + "=" + v);
  std::vector<char*> envp;
  // These pointers lead into the strings of envs, which must not grow or change from here to
  // execve.
  for (auto& s : envs) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> argvS;
  argvS.push_back(program);
  for (auto& a : args) argvS.push_back(a);
  std::vector<char*> argv;
  for (auto& s : argvS) argv.push_back(s.data());
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    // The child leads its own process group, so the kill(-pid) at the deadline also reaches
    // programs it started.
    setpgid(0, 0);
    if (!opt.cwd.empty() && chdir(opt.cwd.c_str()) != 0) _exit(127);
    execve(program.c_str(), argv.data(), envp.data());
    // _exit skips the exit handlers and stream buffers copied from the parent.
    _exit(127);
  }
  // While the parent held these write ends open, its reads would never meet the end of the output.
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  // Writing to a child that has closed its input then fails with an error instead of ending the
  // test process.
  signal(SIGPIPE, SIG_IGN);

  // Feed standard input, then close it so a program waiting for keys sees
  // the end of input.
  std::size_t written = 0;
  fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(opt.timeoutMs);
  bool inOpen = true, outOpen = true, errOpen = true;
  if (opt.input.empty()) {
    close(inPipe[1]);
    inOpen = false;
  }
  while (outOpen || errOpen) {
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) {
      r.timedOut = true;
      kill(-pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int n = 0;
    int io = -1, oo = -1, eo = -1;
    if (inOpen) { fds[n] = {inPipe[1], POLLOUT, 0}; io = n++; }
    if (outOpen) { fds[n] = {outPipe[0], POLLIN, 0}; oo = n++; }
    if (errOpen) { fds[n] = {errPipe[0], POLLIN, 0}; eo = n++; }
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
    // An interrupted poll starts the loop again, which checks the deadline first.
    if (poll(fds, n, ms > 100 ? 100 : ms) < 0) continue;
    char buf[65536];
    if (io >= 0 && (fds[io].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t w = write(inPipe[1], opt.input.data() + written, opt.input.size() - written);
      if (w > 0) written += static_cast<std::size_t>(w);
      if (w < 0 || written >= opt.input.size()) {
        close(inPipe[1]);
        inOpen = false;
      }
    }
    if (oo >= 0 && (fds[oo].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t k = read(outPipe[0], buf, sizeof buf);
      if (k > 0) r.out.append(buf, static_cast<std::size_t>(k));
      else { close(outPipe[0]); outOpen = false; }
    }
    if (eo >= 0 && (fds[eo].revents & (POLLIN | POLLHUP | POLLERR))) {
      ssize_t k = read(errPipe[0], buf, sizeof buf);
      if (k > 0) r.err.append(buf, static_cast<std::size_t>(k));
      else { close(errPipe[0]); errOpen = false; }
    }
  }
  if (inOpen) close(inPipe[1]);
  if (outOpen) close(outPipe[0]);
  if (errOpen) close(errPipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  else if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

}  // namespace gxtest
