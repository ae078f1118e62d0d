#include "platform/exitchain.h"

#include <atomic>
#include <new>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

struct Entry {
  int handle;
  ExitProc proc;
  std::string name;
};

std::vector<Entry>& Chain() {
  static std::vector<Entry> chain;
  return chain;
}
int g_next_handle = 1;
int g_exit_code = 0;
bool g_in_chain = false;
std::atomic<int> g_requested{-1};

// Runs every registered procedure newest first. Each one is taken off the
// chain before it runs, so a procedure that halts again does not run twice.
void RunChain() {
  g_in_chain = true;
  auto& chain = Chain();
  while (!chain.empty()) {
    Entry e = std::move(chain.back());
    chain.pop_back();
    try {
      if (e.proc) e.proc();
    } catch (const HaltRequest& h) {
      g_exit_code = h.code;
    }
  }
  g_in_chain = false;
}

}  // namespace

int AddExitProc(ExitProc proc, std::string name) {
  int h = g_next_handle++;
  Chain().push_back(Entry{h, std::move(proc), std::move(name)});
  return h;
}

void RemoveExitProc(int handle) {
  auto& chain = Chain();
  for (auto it = chain.begin(); it != chain.end(); ++it) {
    if (it->handle == handle) {
      chain.erase(it);
      return;
    }
  }
}

void Halt(int code) {
  g_exit_code = code;
  throw HaltRequest{code};
}

int ExitCode() { return g_exit_code; }

void RequestHalt(int code) {
  int expected = -1;
  g_requested.compare_exchange_strong(expected, code);
}

bool HaltRequested() { return g_requested.load() >= 0; }

void PollHaltRequest() {
  if (g_in_chain) return;
  int code = g_requested.exchange(-1);
  if (code >= 0) Halt(code);
}

int RunProgram(const std::function<void()>& body) {
  g_exit_code = 0;
  try {
    body();
    g_exit_code = 0;
  } catch (const HaltRequest& h) {
    g_exit_code = h.code;
  } catch (const std::bad_alloc&) {
    // The heap ran out: the run time's heap-overflow error.
    g_exit_code = 203;
  }
  RunChain();
  std::fflush(stdout);
  std::fflush(stderr);
  return g_exit_code & 0xFF;
}

void ResetExitChain() {
  Chain().clear();
  g_exit_code = 0;
  g_requested.store(-1);
  g_in_chain = false;
}

}  // namespace platform
