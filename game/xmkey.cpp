#include "game/xmkey.h"

#include "game/GXvar.h"
#include "platform/exitchain.h"
#include "platform/keyboard.h"

namespace gx {

Arr<Boolean, 0, 127> Key;

namespace {
platform::KeyboardHandler SavedKeyboardVector;
int g_exitProc = 0;

constexpr Byte kCtrl = 0x1D;
constexpr Byte kScrollLock = 0x46;
}  // namespace

void KeyboardInterrupt(Byte scan) {
  // A make code marks its key down, a release (bit 7) marks it up. The
  // prefixes E0h and E1h of the extended keys therefore count as releases
  // of 60h and 61h, and an extended key sets the entry of its base code
  // (grey arrows act as the keypad's, right Ctrl as Ctrl).
  Byte code = scan & 0x7F;
  Key[code] = (scan & 0x80) == 0;
  if (code == kScrollLock && Key[kCtrl]) {
    // Ctrl + Scroll Lock ends the program with code 0; the halt is carried
    // out by the main loop's event pump, and the exit procedures run as at
    // any other end.
    platform::RequestHalt(ExitNormal);
  }
}

void MultiKeyboard() {
  Key.Fill(false);
  platform::SetKeyboardHandler([](std::uint8_t b) { KeyboardInterrupt(b); });
}

void NormalKeyboard() { platform::SetKeyboardHandler(SavedKeyboardVector); }

void KeyboardExitProc() {
  if (g_exitProc) platform::RemoveExitProc(g_exitProc);
  g_exitProc = 0;
  NormalKeyboard();
}

void InitXmkey() {
  SavedKeyboardVector = platform::SetKeyboardHandler(nullptr);
  platform::SetKeyboardHandler([](std::uint8_t b) { KeyboardInterrupt(b); });
  g_exitProc = platform::AddExitProc([] {
    g_exitProc = 0;  // the chain has already taken this procedure off
    KeyboardExitProc();
  }, "xmkey");
  Key.Fill(false);
}

}  // namespace gx
