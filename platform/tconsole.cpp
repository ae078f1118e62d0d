#include "platform/tconsole.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "platform/environment.h"
#include "platform/events.h"

namespace platform {
namespace {

std::optional<std::string> g_script;
std::size_t g_scriptPos = 0;
bool g_ended = false;  // standard input has reached its end

// Puts a terminal into unechoed byte-at-a-time reading while alive.
class RawMode {
 public:
  RawMode() {
    if (!::isatty(0) || ::tcgetattr(0, &old_) != 0) return;
    termios raw = old_;
    // Ctrl-C is a key like the others while a key is awaited (byte 3), so
    // the terminal is never left unechoed by a signal.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    active_ = ::tcsetattr(0, TCSANOW, &raw) == 0;
  }
  ~RawMode() {
    if (active_) ::tcsetattr(0, TCSANOW, &old_);
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  termios old_{};
  bool active_ = false;
};

bool InputReady(int timeoutMs) {
  pollfd p{0, POLLIN, 0};
  int r = ::poll(&p, 1, timeoutMs);
  return r > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// One byte of standard input; kEndOfInput at its end.
int ReadByte() {
  if (g_ended) return kEndOfInput;
  unsigned char c;
  for (;;) {
    ssize_t n = ::read(0, &c, 1);
    if (n == 1) return c;
    if (n < 0 && errno == EINTR) continue;
    g_ended = true;
    return kEndOfInput;
  }
}

int ScriptByte() {
  if (g_scriptPos >= g_script->size()) return kEndOfInput;
  return static_cast<unsigned char>((*g_script)[g_scriptPos++]);
}

}  // namespace

bool ConsoleKeyAvailable() {
  PumpEvents();
  if (g_script) return g_scriptPos < g_script->size();
  if (g_ended) return false;
  RawMode raw;
  return InputReady(0);
}

int ConsoleGetKey() {
  std::fflush(stdout);
  if (g_script) {
    PumpEvents();
    return ScriptByte();
  }
  if (g_ended) return kEndOfInput;
  RawMode raw;
  // Keep the event pump going while the user thinks.
  while (!InputReady(50)) PumpEvents();
  return ReadByte();
}

void ConsoleFlushKeys() {
  if (g_script) return;
  if (::isatty(0)) ::tcflush(0, TCIFLUSH);
}

bool ConsoleReadLine(std::string& line, std::size_t maxLength) {
  std::fflush(stdout);
  line.clear();
  bool any = false;
  for (;;) {
    int c;
    if (g_script) {
      c = ScriptByte();
    } else {
      while (!g_ended && !InputReady(50)) PumpEvents();
      c = ReadByte();
    }
    if (c == kEndOfInput) return any;
    any = true;
    if (c == '\n') return true;
    if (c != '\r' && line.size() < maxLength) line.push_back(static_cast<char>(c));
  }
}

void ConsoleClearScreen() {
  if (Headless() || !::isatty(1)) return;
  std::fputs("\x1b[2J\x1b[H", stdout);
  std::fflush(stdout);
}

void ConsoleSetScript(std::string_view keys) {
  g_script = std::string(keys);
  g_scriptPos = 0;
}

void ConsoleClearScript() {
  g_script.reset();
  g_scriptPos = 0;
}

}  // namespace platform
