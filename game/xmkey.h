// The keyboard unit: during a battle its own keyboard handler keeps the
// table of keys held down, so that the input step can read any number of
// keys at once; menus and text screens use the BIOS keyboard.
#pragma once

#include "game/gxtypes.h"

namespace gx {

// True while the key with this scan code (make code without its release
// bit) is held down; written only by KeyboardInterrupt.
extern Arr<Boolean, 0, 127> Key;

// Unit initialisation: saves the keyboard handler found (the BIOS's),
// installs KeyboardInterrupt, chains KeyboardExitProc and clears Key.
void InitXmkey();
// Clears Key and installs KeyboardInterrupt (the start of a battle).
void MultiKeyboard();
// Puts the saved handler back (the BIOS keyboard).
void NormalKeyboard();
// The handler: one scan byte from the keyboard.
void KeyboardInterrupt(Byte scan);
// Exit procedure: unchains itself and puts the BIOS keyboard back.
void KeyboardExitProc();

}  // namespace gx
