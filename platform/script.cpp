// GX_KEYS: a file of timed input events for headless runs (the format is
// described in README.md, "Testing: headless runs and GX_KEYS").
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/exitchain.h"
#include "platform/input_internal.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"

namespace platform::detail {
namespace {

enum class Kind { KeyStroke, Down, Up, Mouse, Joy, Fast, Close };

// For mouse and joy, a and b are the two numbers and c the buttons, with -1 for unchanged; fast
// keeps 1 or 0 in a. Down and Up hold exactly one key, since ScriptFeed reads just keys[0] for
// them.
struct Event {
  double at;
  Kind kind;
  std::vector<std::pair<int, bool>> keys;  // set-1 codes with their extension
  int a = 0, b = 0, c = 0;
};

// Event times are seconds counted from base, the clock reading when the script was loaded. The
// events stay in file order and are not sorted by time.
struct Script {
  bool loaded = false;
  double base = 0;
  std::deque<Event> events;
  int joyButtons = 0;
};
Script& S() {
  static Script s;
  return s;
}

[[noreturn]] void Fail(const std::string& file, int line, const std::string& what) {
  std::fprintf(stderr, "GX_KEYS %s line %d: %s\n", file.c_str(), line, what.c_str());
  std::fflush(stderr);
  Halt(kExitFailure);
}

bool ParseInt(const std::string& s, int& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  long r = std::strtol(s.c_str(), &end, 0);
  if (*end || r < -1000000 || r > 1000000) return false;
  v = static_cast<int>(r);
  return true;
}

// "Ctrl+ScrollLock": the modifiers pressed in order, then the key.
bool ParseCombo(const std::string& word, std::vector<std::pair<int, bool>>& keys) {
  std::size_t start = 0;
  while (true) {
    // In "Ctrl++" the first search stops at 4 and gives "Ctrl"; from start 5 the plus found is the
    // start itself, the search from 6 finds nothing, and the last part is "+".
    std::size_t plus = word.find('+', start);
    // A lone "+" (or one at the end) is the key itself.
    if (plus == start) plus = word.find('+', start + 1);
    std::string part = word.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
    int code;
    bool ext;
    if (part.size() == 1) {
      bool shift;
      if (!KeyForChar(part[0], code, shift)) return false;
      if (shift) keys.push_back({0x2A, false});
      keys.push_back({code, false});
    } else {
      if (!KeyByName(part, code, ext)) return false;
      keys.push_back({code, ext});
    }
    if (plus == std::string::npos) return true;
    start = plus + 1;
    if (start >= word.size()) return false;
  }
}

void Load() {
  Script& s = S();
  // Set before the early return, so a run without GX_KEYS does not look for it again at every
  // call.
  s.loaded = true;
  s.base = MonotonicSeconds();
  std::string file = GetEnv("GX_KEYS");
  if (file.empty()) return;
  std::ifstream in(file);
  if (!in) Fail(file, 0, "cannot open the file");
  std::string line;
  int n = 0;
  double t = 0;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t p = line.find_first_not_of(" \t");
    if (p == std::string::npos || line[p] == '#') continue;
    std::istringstream ws(line.substr(p));
    std::string word;
    ws >> word;
    if (word[0] == '@' || word[0] == '+') {
      char* end = nullptr;
      double v = std::strtod(word.c_str() + 1, &end);
      // The negated comparison also refuses NaN, and the size test catches a lone "@", where
      // strtod has nothing to read and *end is already 0.
      if (*end || !(v >= 0) || v > 1e6 || word.size() == 1) Fail(file, n, "bad time '" + word + "'");
      // "@2" and then "+0.5" give 2 and 2.5; a line without a time keeps the last one.
      t = word[0] == '@' ? v : t + v;
      if (!(ws >> word)) Fail(file, n, "a time without a command");
    }
    Event e{t, Kind::KeyStroke, {}, 0, 0, 0};
    std::vector<std::string> args;
    std::string a;
    while (ws >> a) args.push_back(a);
    if (word == "key" || word == "down" || word == "up") {
      if (args.empty()) Fail(file, n, "'" + word + "' needs a key name");
      e.kind = word == "key" ? Kind::KeyStroke : word == "down" ? Kind::Down : Kind::Up;
      for (auto& k : args) {
        Event one = e;
        if (!ParseCombo(k, one.keys)) Fail(file, n, "unknown key '" + k + "'");
        // A character that needs Shift becomes two keys and is refused here, as ScriptFeed would
        // otherwise press the Shift alone.
        if (e.kind != Kind::KeyStroke && one.keys.size() != 1) Fail(file, n, "'" + word + "' takes single keys");
        s.events.push_back(one);
      }
      continue;
    }
    if (word == "type") {
      // The text is cut from the raw line because args has lost its blanks. One blank after the
      // word is dropped, so "type" followed by two blanks and "hi" types a blank, "h" and "i",
      // each as its own event.
      std::size_t q = line.find("type", p) + 4;
      if (q < line.size() && line[q] == ' ') ++q;
      for (char c : line.substr(q)) {
        Event one = e;
        int code;
        bool shift;
        if (!KeyForChar(c, code, shift)) Fail(file, n, std::string("no key types '") + c + "'");
        if (shift) one.keys.push_back({0x2A, false});
        one.keys.push_back({code, false});
        s.events.push_back(one);
      }
      continue;
    }
    if (word == "mouse" || word == "joy") {
      e.kind = word == "mouse" ? Kind::Mouse : Kind::Joy;
      if (args.size() < 2 || args.size() > 3 || !ParseInt(args[0], e.a) || !ParseInt(args[1], e.b) ||
          (args.size() == 3 && !ParseInt(args[2], e.c)))
        Fail(file, n, "'" + word + "' takes two numbers and optional buttons");
      if (args.size() == 2) e.c = -1;  // buttons unchanged
      s.events.push_back(e);
      continue;
    }
    if (word == "fast") {
      if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) Fail(file, n, "'fast' takes on or off");
      e.kind = Kind::Fast;
      e.a = args[0] == "on";
      s.events.push_back(e);
      continue;
    }
    if (word == "close") {
      e.kind = Kind::Close;
      s.events.push_back(e);
      continue;
    }
    Fail(file, n, "unknown command '" + word + "'");
  }
}

}  // namespace

void ScriptLoad() {
  if (!S().loaded) Load();
}

// Events that are not yet due count as pending. The first call loads the script and so starts its
// clock.
bool ScriptPending() {
  ScriptLoad();
  return !S().events.empty();
}

void ScriptFeed() {
  ScriptLoad();
  Script& s = S();
  while (!s.events.empty()) {
    Event& e = s.events.front();
    // Looks at the front event alone: while that is not due, it holds back those behind it, even
    // ones with an earlier time.
    if (MonotonicSeconds() - s.base < e.at) return;
    switch (e.kind) {
      case Kind::KeyStroke:
        // A keystroke waits until the program has taken the keys typed
        // before it, so the BIOS queue never overflows.
        if (BiosQueueLength() > 0) return;
        for (auto& k : e.keys) KeyboardKeyEvent(k.first, k.second, true);
        // Released in reverse order, so that modifiers stay down around the key they belong to.
        for (auto it = e.keys.rbegin(); it != e.keys.rend(); ++it) KeyboardKeyEvent(it->first, it->second, false);
        break;
      case Kind::Down:
      case Kind::Up:
        KeyboardKeyEvent(e.keys[0].first, e.keys[0].second, e.kind == Kind::Down);
        break;
      case Kind::Mouse:
        MouseInjectMotion(e.a, e.b);
        if (e.c >= 0) MouseInjectButtons(e.c);
        break;
      case Kind::Joy: {
        // JoystickInject takes the buttons with every position, so the last ones given are kept:
        // after "joy 0 0 1", "joy 50 0" still passes 1.
        if (e.c >= 0) s.joyButtons = e.c;
        JoystickInject(e.a, e.b, s.joyButtons);
        break;
      }
      case Kind::Fast:
        SetFastWaits(e.a != 0);
        break;
      case Kind::Close:
        RequestHalt(kExitNormal);
        break;
    }
    s.events.pop_front();
  }
}

// Clears loaded as well, so the next call reads GX_KEYS again and starts a new clock.
void ScriptReset() { S() = Script{}; }

}  // namespace platform::detail
