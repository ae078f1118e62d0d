/*
 * Turns key presses into the scan bytes of a PC keyboard, and those bytes into BIOS key entries
 * that a program reads. KeyboardKeyEvent makes the bytes and KeyboardScanByte hands them to the
 * installed handler or, without one, to BiosKeyboardHandler, which tracks the modifiers and lets
 * Translate queue the key for BiosTakeKey and ReadKey. While a handler is installed, scan bytes
 * reach the queue only if that handler passes them on or pushes keys itself. One State holds the
 * handler, queue, flags and half-read sequences, so the bytes of a sequence must arrive in order.
 */
#include "platform/keyboard.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/input_internal.h"
#include "platform/video.h"

namespace platform {
namespace {

// What the BIOS makes of a key of the main block: the ASCII code without and
// with Shift (0 = an extended key, reported as 0 and the scan code).
struct KeyChars {
  char normal;
  char shifted;
};
// Indexed by set-1 code 0..0x39.
const KeyChars kMainBlock[0x3A] = {
    {0, 0},       {27, 27},     {'1', '!'},   {'2', '@'},   {'3', '#'},   {'4', '$'},   {'5', '%'},
    {'6', '^'},   {'7', '&'},   {'8', '*'},   {'9', '('},   {'0', ')'},   {'-', '_'},   {'=', '+'},
    {8, 8},       {9, 0},       {'q', 'Q'},   {'w', 'W'},   {'e', 'E'},   {'r', 'R'},   {'t', 'T'},
    {'y', 'Y'},   {'u', 'U'},   {'i', 'I'},   {'o', 'O'},   {'p', 'P'},   {'[', '{'},   {']', '}'},
    {13, 13},     {0, 0},       {'a', 'A'},   {'s', 'S'},   {'d', 'D'},   {'f', 'F'},   {'g', 'G'},
    {'h', 'H'},   {'j', 'J'},   {'k', 'K'},   {'l', 'L'},   {';', ':'},   {'\'', '"'},  {'`', '~'},
    {0, 0},       {'\\', '|'},  {'z', 'Z'},   {'x', 'X'},   {'c', 'C'},   {'v', 'V'},   {'b', 'B'},
    {'n', 'N'},   {'m', 'M'},   {',', '<'},   {'.', '>'},   {'/', '?'},   {0, 0},       {'*', '*'},
    {0, 0},       {' ', ' '}};

// The code alone does not identify a key: 0x47 is KP7 when plain and Home when extended.
struct Named {
  const char* name;
  int code;
  bool extended;
};
const Named kNames[] = {
    {"Esc", 0x01, false},        {"Escape", 0x01, false},    {"Backspace", 0x0E, false},
    {"Tab", 0x0F, false},        {"Enter", 0x1C, false},     {"Return", 0x1C, false},
    {"Ctrl", 0x1D, false},       {"LCtrl", 0x1D, false},     {"RCtrl", 0x1D, true},
    {"Shift", 0x2A, false},      {"LShift", 0x2A, false},    {"RShift", 0x36, false},
    {"Alt", 0x38, false},        {"LAlt", 0x38, false},      {"RAlt", 0x38, true},
    {"Space", 0x39, false},      {"CapsLock", 0x3A, false},  {"NumLock", 0x45, false},
    {"ScrollLock", 0x46, false}, {"KP7", 0x47, false},       {"KP8", 0x48, false},
    {"KP9", 0x49, false},        {"KPMinus", 0x4A, false},   {"KP4", 0x4B, false},
    {"KP5", 0x4C, false},        {"KP6", 0x4D, false},       {"KPPlus", 0x4E, false},
    {"KP1", 0x4F, false},        {"KP2", 0x50, false},       {"KP3", 0x51, false},
    {"KP0", 0x52, false},        {"KPPeriod", 0x53, false},  {"KPStar", 0x37, false},
    {"KPSlash", 0x35, true},     {"KPEnter", 0x1C, true},    {"Home", 0x47, true},
    {"Up", 0x48, true},          {"PgUp", 0x49, true},       {"Left", 0x4B, true},
    {"Right", 0x4D, true},       {"End", 0x4F, true},        {"Down", 0x50, true},
    {"PgDn", 0x51, true},        {"Ins", 0x52, true},        {"Insert", 0x52, true},
    {"Del", 0x53, true},         {"Delete", 0x53, true},     {"F11", 0x57, false},
    {"F12", 0x58, false},        {"Pause", 0x45, true},      {"Minus", 0x0C, false},
    {"Equals", 0x0D, false},     {"Apostrophe", 0x28, false}, {"Quote", 0x28, false},
    {"Comma", 0x33, false},      {"Period", 0x34, false},    {"Slash", 0x35, false},
    {"Backslash", 0x2B, false},  {"Semicolon", 0x27, false}, {"Grave", 0x29, false},
    {"LBracket", 0x1A, false},   {"RBracket", 0x1B, false},
};

struct State {
  KeyboardHandler handler;
  // Ring of entries with the scan code in the high byte and the ASCII code in the low one; head is
  // the oldest entry, and the next free slot is head + count modulo 16.
  std::uint16_t queue[16] = {};
  int head = 0, count = 0;
  // Bits: 0x01 right Shift, 0x02 left Shift, 0x04 Ctrl, 0x08 Alt, 0x10 Scroll Lock, 0x20 Num Lock,
  // 0x40 Caps Lock, 0x80 Insert.
  std::uint8_t flags = 0;
  bool prefixE0 = false;
  // Bytes of a Pause sequence still to be swallowed.
  int skipPause = 0;
  bool held[128] = {};  // held keys of the BIOS handler (lock keys toggle once)
  int pendingScan = -1;  // second half of an extended key for ReadKey
};
State& S() {
  static State s;
  return s;
}

bool EqualNoCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The BIOS's translation of a make code into a queue entry.
void Translate(int code, bool extended) {
  State& s = S();
  bool shift = s.flags & 0x03, ctrl = s.flags & 0x04, alt = s.flags & 0x08;
  bool caps = s.flags & 0x40;
  auto ext = [&](int scan) { BiosPushKey(0, static_cast<std::uint8_t>(scan)); };
  if (extended) {
    // Extended codes not listed here queue nothing; without this, extended 0x37 would type the
    // keypad's star.
    switch (code) {
      case 0x1C: BiosPushKey(ctrl ? 10 : 13, 0x1C); return;   // keypad Enter
      case 0x35: BiosPushKey('/', 0x35); return;              // keypad slash
      case 0x47: case 0x48: case 0x49: case 0x4B: case 0x4D:
      case 0x4F: case 0x50: case 0x51: case 0x52: case 0x53: break;  // grey keys as the keypad's
      default: return;
    }
  }
  if (code >= 0x3B && code <= 0x44) {  // F1..F10
    int i = code - 0x3B;
    // Alt wins over Ctrl and Ctrl over Shift. For F3, i is 2: plain 0x3D, Shift 0x56, Ctrl 0x60,
    // Alt 0x6A.
    ext(alt ? 0x68 + i : ctrl ? 0x5E + i : shift ? 0x54 + i : code);
    return;
  }
  if (code == 0x57 || code == 0x58) {  // F11, F12
    int i = code - 0x57;
    ext(alt ? 0x8B + i : ctrl ? 0x89 + i : shift ? 0x87 + i : 0x85 + i);
    return;
  }
  if (code >= 0x47 && code <= 0x53) {  // keypad and navigation keys
    // Minus and plus type their character whatever the modifiers and Num Lock say, so they leave
    // before the digit test; their places in kDigits just keep the index aligned.
    if (code == 0x4A) { BiosPushKey('-', code); return; }
    if (code == 0x4E) { BiosPushKey('+', code); return; }
    // The keypad types digits while Num Lock is on (Shift reverses it);
    // the grey keys always navigate.
    static const char kDigits[] = "789-456+1230.";
    bool numLock = (s.flags & 0x20) != 0;
    // Both sides are bool, so the comparison is an exclusive or: Num Lock alone or Shift alone
    // gives digits, both together navigate. Code 0x48 then picks kDigits[1], an '8'.
    if (!extended && !ctrl && !alt && numLock != shift) {
      BiosPushKey(static_cast<std::uint8_t>(kDigits[code - 0x47]), code);
      return;
    }
    // The keypad's 5 has no navigation meaning, so without a digit to type it queues nothing.
    if (code == 0x4C) return;
    if (ctrl) {
      switch (code) {
        case 0x47: ext(0x77); return;
        case 0x49: ext(0x84); return;
        case 0x4B: ext(0x73); return;
        case 0x4D: ext(0x74); return;
        case 0x4F: ext(0x75); return;
        case 0x51: ext(0x76); return;
        // Ctrl with the remaining keys, such as Up, reports the plain scan code below.
        default: break;
      }
    }
    ext(code);
    return;
  }
  if (code >= static_cast<int>(sizeof kMainBlock / sizeof kMainBlock[0])) return;
  KeyChars kc = kMainBlock[code];
  if (kc.normal == 0 && code != 0x0F) return;  // shift, ctrl, alt
  bool letter = std::isalpha(static_cast<unsigned char>(kc.normal));
  if (alt) {
    // Alt keys carry no ASCII code. The top row is renumbered, so Alt+1 (code 0x02) becomes 0x78
    // and Alt+'=' (0x0D) becomes 0x83; letters keep their scan code, and other keys queue nothing.
    if (letter || (code >= 0x02 && code <= 0x0D)) ext(code >= 0x02 && code <= 0x0D ? 0x76 + code : code);
    return;
  }
  if (ctrl) {
    // Ctrl+C gives 'c' - 'a' + 1 = 3. Besides letters, Enter, Backspace and Esc have a Ctrl form;
    // the rest queue nothing.
    if (letter) BiosPushKey(static_cast<std::uint8_t>(kc.normal - 'a' + 1), code);
    else if (code == 0x1C) BiosPushKey(10, code);
    else if (code == 0x0E) BiosPushKey(127, code);
    else if (code == 0x01) BiosPushKey(27, code);
    return;
  }
  if (code == 0x0F && shift) { ext(0x0F); return; }
  bool up = shift;
  // Caps Lock reverses Shift for letters alone, so Caps Lock with Shift+A types 'a' while Shift+1
  // still types '!'.
  if (letter && caps) up = !up;
  BiosPushKey(static_cast<std::uint8_t>(up ? kc.shifted : kc.normal), code);
}

}  // namespace

// Returns the previous handler so that a caller can put it back later; an empty one hands the
// bytes to BiosKeyboardHandler again.
KeyboardHandler SetKeyboardHandler(KeyboardHandler handler) {
  KeyboardHandler old = std::move(S().handler);
  S().handler = std::move(handler);
  return old;
}

bool KeyboardHandlerInstalled() { return static_cast<bool>(S().handler); }

void KeyboardScanByte(int scanByte) {
  if (scanByte < 0 || scanByte > 255) return;
  auto b = static_cast<std::uint8_t>(scanByte);
  if (S().handler) {
    KeyboardHandler h = S().handler;  // the handler may replace itself
    h(b);
  } else {
    BiosKeyboardHandler(b);
  }
}

void KeyboardKeyEvent(int code, bool extended, bool down) {
  // Bit 7 of a scan byte marks a release, so a code has to fit in the lower seven bits and 0 is no
  // key.
  if (code < 1 || code > 127) return;
  if (extended && code == 0x45) {  // Pause: one sequence on press, nothing on release
    if (down)
      for (int b : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) KeyboardScanByte(b);
    return;
  }
  // The prefix goes out before press and release alike: Up sends E0 48 when pressed and E0 C8 when
  // released.
  if (extended) KeyboardScanByte(0xE0);
  KeyboardScanByte(down ? code : code | 0x80);
}

void BiosKeyboardHandler(std::uint8_t b) {
  State& s = S();
  // This test must come before the one for 0xE1. Pause sends a second 0xE1 in the middle of its
  // sequence, which would restart the count and swallow the keys that follow. Skipping all five
  // bytes also keeps its 0x1D and 0x45 from acting as Ctrl and Num Lock.
  if (s.skipPause > 0) {
    --s.skipPause;
    return;
  }
  if (b == 0xE1) {
    s.skipPause = 5;
    return;
  }
  if (b == 0xE0) {
    s.prefixE0 = true;
    return;
  }
  bool extended = s.prefixE0;
  // A prefix holds for one byte, so it is cleared before any of the returns below.
  s.prefixE0 = false;
  int code = b & 0x7F;
  bool down = !(b & 0x80);
  if (extended && (code == 0x2A || code == 0x36)) return;  // the controller's fake shifts
  // A key held down repeats its make code. The previous state lets the lock keys and Insert toggle
  // on the first one and ignore the repeats, while ordinary keys go to Translate every time.
  bool wasHeld = s.held[code];
  s.held[code] = down;
  auto setFlag = [&](std::uint8_t bit, bool on) { s.flags = on ? (s.flags | bit) : (s.flags & ~bit); };
  switch (code) {
    case 0x2A: setFlag(0x02, down); return;
    case 0x36: setFlag(0x01, down); return;
    case 0x1D: setFlag(0x04, down); return;
    case 0x38: setFlag(0x08, down); return;
    case 0x46: if (down && !wasHeld) s.flags ^= 0x10; return;
    case 0x45: if (down && !wasHeld) s.flags ^= 0x20; return;
    case 0x3A: if (down && !wasHeld) s.flags ^= 0x40; return;
    default: break;
  }
  // Releases matter to the modifiers and to held, which are done by now; they never queue a key.
  if (!down) return;
  // Unlike the lock keys, Insert flips its flag and is still translated into a queue entry.
  if (code == 0x52 && !(s.flags & 0x0C) && !wasHeld) s.flags ^= 0x80;
  Translate(code, extended);
}

bool BiosKeyAvailable() { return S().count > 0; }
int BiosQueueLength() { return S().count; }

// An empty queue gives 0; BiosKeyAvailable tells beforehand whether there is a key to take.
std::uint16_t BiosTakeKey() {
  State& s = S();
  if (s.count == 0) return 0;
  std::uint16_t k = s.queue[s.head];
  s.head = (s.head + 1) % 16;
  --s.count;
  return k;
}

void BiosFlushKeys() {
  S().count = 0;
  // Without this, the next ReadKey would return the scan code of an extended key whose first half
  // was read before the flush.
  S().pendingScan = -1;
}

// Adds an entry behind the newest one, so 'a' is stored as 0x1E61. With head 14 and three keys
// queued it lands in slot 1. A full queue keeps its old keys and refuses the new one; Translate
// ignores that result, so the key is lost.
bool BiosPushKey(std::uint8_t ascii, std::uint8_t scan) {
  State& s = S();
  if (s.count >= 15) return false;  // the BIOS buffer holds 15 keys
  s.queue[(s.head + s.count) % 16] = static_cast<std::uint16_t>(scan << 8 | ascii);
  ++s.count;
  return true;
}

// Keys come from the window: a key wait opens it when nothing has yet.
static void NeedDisplay() {
  if (!Headless() && !DisplayIsOpen()) DisplayOpen();
}

bool KeyPressed() {
  NeedDisplay();
  PumpEvents();
  // The second half of an extended key counts as a key, so a loop that reads while KeyPressed is
  // true also collects its scan code.
  return S().pendingScan >= 0 || BiosKeyAvailable();
}

bool KeyInputCanArrive() { return detail::InputCanArrive(); }

// Waits for a key and returns its ASCII code. An extended key takes two calls: Up returns 0 and
// then 0x48, the second without waiting or touching the queue.
int ReadKey() {
  NeedDisplay();
  State& s = S();
  if (s.pendingScan >= 0) {
    int v = s.pendingScan;
    s.pendingScan = -1;
    return v;
  }
  while (!BiosKeyAvailable()) {
    PumpEvents();
    // Must be checked before InputCanArrive: the pump may just have queued the last scripted key,
    // and the program would otherwise stop with that key unread.
    if (BiosKeyAvailable()) break;
    if (!detail::InputCanArrive()) {
      std::fprintf(stderr, "GX_KEYS: the program waits for a key and no more input is scripted\n");
      Halt(kExitFailure);
    }
    IdleWait();
  }
  std::uint16_t k = BiosTakeKey();
  std::uint8_t ascii = k & 0xFF, scan = k >> 8;
  if (ascii == 0) {
    s.pendingScan = scan;
    return 0;
  }
  return ascii;
}

std::uint8_t BiosShiftFlags() { return S().flags; }

// Accepts a single character, a name from kNames in any case, F1 to F10, or a hexadecimal code
// from 1 to 127. When it returns false, code is not set.
bool KeyByName(std::string_view name, int& code, bool& extended) {
  extended = false;
  if (name.size() == 1) {
    bool shift;
    // Shift is dropped here, so "A" and "a" name the same key, and "!" names the key of 1.
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    return KeyForChar(c, code, shift);
  }
  for (const Named& n : kNames)
    if (EqualNoCaseAscii(name, n.name)) {
      code = n.code;
      extended = n.extended;
      return true;
    }
  if ((name[0] == 'F' || name[0] == 'f') && name.size() <= 3) {
    int n = std::atoi(std::string(name.substr(1)).c_str());
    if (n >= 1 && n <= 10) {
      // F10 gives 0x3A + 10 = 0x44. F11 and F12 do not follow on from there and are found in
      // kNames above.
      code = 0x3A + n;
      return true;
    }
  }
  std::string_view hex = name;
  if (hex.size() > 1 && (hex[0] == 'E' || hex[0] == 'e') && hex[1] == '0' && hex.size() > 3 &&
      (hex[2] == 'x' || hex[2] == 'X')) {
    extended = true;
    // The 0 of E0 doubles as the 0 of 0x: "E0x48" loses its E, and the remaining "0x48" is parsed
    // as usual with extended set, which is Up.
    hex.remove_prefix(1);
  }
  if (hex.size() > 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) {
    char* end = nullptr;
    std::string h(hex.substr(2));
    long v = std::strtol(h.c_str(), &end, 16);
    // Requiring the parse to stop at the terminator rejects trailing characters, as in "0x1G".
    if (end && *end == 0 && v >= 1 && v <= 127) {
      code = static_cast<int>(v);
      return true;
    }
  }
  return false;
}

// Searches kMainBlock backwards, from character to key: '%' gives code 0x06 with shift true. Apart
// from the line ends, control characters find no key, because the c >= 32 tests also keep the
// table's zero entries from matching.
bool KeyForChar(char c, int& code, bool& shift) {
  if (c == '\n' || c == '\r') {
    code = 0x1C;
    shift = false;
    return true;
  }
  for (int i = 1; i < static_cast<int>(sizeof kMainBlock / sizeof kMainBlock[0]); ++i) {
    if (i == 0x37) continue;  // keypad star: the main block's Shift+8 types it
    if (kMainBlock[i].normal == c && c >= 32) {
      code = i;
      shift = false;
      return true;
    }
    if (kMainBlock[i].shifted == c && c >= 32) {
      code = i;
      shift = true;
      return true;
    }
  }
  return false;
}

// Maps an SDL scancode to the code and extended pair that KeyboardKeyEvent takes. SDL numbers
// letters alphabetically, so they need a table of their own: 4 is A and becomes 0x1E. Unknown
// scancodes return false and leave code alone.
bool KeyFromSdlScancode(int sc, int& code, bool& extended) {
  static const std::uint8_t kLetters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                            0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                            0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  extended = false;
  if (sc >= 4 && sc <= 29) { code = kLetters[sc - 4]; return true; }
  // SDL puts 0 after 9, as the keyboard row does, so one offset serves all ten: 39 becomes 0x0B.
  if (sc >= 30 && sc <= 39) { code = 0x02 + (sc - 30); return true; }  // 1..9, 0
  if (sc >= 58 && sc <= 67) { code = 0x3B + (sc - 58); return true; }  // F1..F10
  struct M { int sdl, code; bool ext; };
  static const M kMap[] = {
      {40, 0x1C, false}, {41, 0x01, false}, {42, 0x0E, false}, {43, 0x0F, false}, {44, 0x39, false},
      {45, 0x0C, false}, {46, 0x0D, false}, {47, 0x1A, false}, {48, 0x1B, false}, {49, 0x2B, false},
      {50, 0x2B, false}, {51, 0x27, false}, {52, 0x28, false}, {53, 0x29, false}, {54, 0x33, false},
      {55, 0x34, false}, {56, 0x35, false}, {57, 0x3A, false}, {68, 0x57, false}, {69, 0x58, false},
      {70, 0x37, true},  {71, 0x46, false}, {72, 0x45, true},  {73, 0x52, true},  {74, 0x47, true},
      {75, 0x49, true},  {76, 0x53, true},  {77, 0x4F, true},  {78, 0x51, true},  {79, 0x4D, true},
      {80, 0x4B, true},  {81, 0x50, true},  {82, 0x48, true},  {83, 0x45, false}, {84, 0x35, true},
      {85, 0x37, false}, {86, 0x4A, false}, {87, 0x4E, false}, {88, 0x1C, true},  {89, 0x4F, false},
      {90, 0x50, false}, {91, 0x51, false}, {92, 0x4B, false}, {93, 0x4C, false}, {94, 0x4D, false},
      {95, 0x47, false}, {96, 0x48, false}, {97, 0x49, false}, {98, 0x52, false}, {99, 0x53, false},
      {100, 0x56, false}, {101, 0x5D, true}, {224, 0x1D, false}, {225, 0x2A, false}, {226, 0x38, false},
      {227, 0x5B, true}, {228, 0x1D, true},  {229, 0x36, false}, {230, 0x38, true},  {231, 0x5C, true},
  };
  for (const M& m : kMap)
    if (m.sdl == sc) {
      code = m.code;
      extended = m.ext;
      return true;
    }
  return false;
}

void KeyboardReset() {
  State& s = S();
  // Drops the installed handler too, along with queued keys, lock states and any half-read
  // sequence, so a program that wants its handler must set it again.
  s = State{};
}

}  // namespace platform
