// The PC keyboard: every key press and release arrives as the bytes of the
// keyboard's scan code set 1 (make code, make | 80h on release, E0h / E1h
// before the extended keys) and is handed to the installed keyboard handler,
// the place of the keyboard interrupt. The default handler is the BIOS's:
// it keeps the shift flags and a queue of typed keys (ASCII code and scan
// code, 0 and the scan code for the extended keys) that menus read. A game
// module may install its own handler for a battle; the queue then receives
// nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform {

using KeyboardHandler = std::function<void(std::uint8_t scanByte)>;

// Installs a handler for the scan bytes (nullptr puts the BIOS handler
// back); returns the handler installed before (empty for the BIOS's).
KeyboardHandler SetKeyboardHandler(KeyboardHandler handler);
bool KeyboardHandlerInstalled();

// Hands one scan byte (0..255) to the installed handler, as the keyboard
// controller would; other values are ignored.
void KeyboardScanByte(int scanByte);
// A key of the keyboard pressed or released: its set-1 code (1..127) with
// the E0h prefix when extended. Pause (code 45h with extended) sends its
// six-byte press sequence and nothing on release.
void KeyboardKeyEvent(int code, bool extended, bool down);

// The BIOS handler itself (also reachable while another one is installed).
void BiosKeyboardHandler(std::uint8_t scanByte);

// BIOS key queue: 16-bit entries, high byte the scan code, low byte the
// ASCII code (0 for an extended key). Holds 15 keys; more are dropped.
bool BiosKeyAvailable();
// Takes the oldest key; 0 when none is waiting.
std::uint16_t BiosTakeKey();
int BiosQueueLength();
void BiosFlushKeys();
// Puts a key in the queue (ASCII and scan code); false when full.
bool BiosPushKey(std::uint8_t ascii, std::uint8_t scan);

// The console's key reading on top of the queue: KeyPressed pumps the
// events once and tells whether a key waits; ReadKey waits for a key
// (pumping) and returns its ASCII code, or 0 for an extended key, whose
// scan code the next ReadKey returns.
bool KeyPressed();
// False when no key can ever arrive again (a headless run whose key script
// is used up): a program polling KeyPressed would then wait for ever.
bool KeyInputCanArrive();
int ReadKey();

// The BIOS keyboard-flags byte (bit 0 right Shift, 1 left Shift, 2 Ctrl,
// 3 Alt, 4 Scroll Lock on, 5 Num Lock on, 6 Caps Lock on, 7 Insert on).
std::uint8_t BiosShiftFlags();

// Key names of GX_KEYS scripts ("Esc", "A", "Up", "F10", "RCtrl",
// "ScrollLock", or a code "0x1D" / "E0x1D"): the set-1 code and whether it is
// extended. False for an unknown name.
bool KeyByName(std::string_view name, int& code, bool& extended);
// The key (and whether Shift is needed) that types an ASCII character on a
// US keyboard; false for characters no key types.
bool KeyForChar(char c, int& code, bool& shift);
// Set-1 code and extension of an SDL scan code value (the USB HID usage
// number); false for keys the PC keyboard does not have.
bool KeyFromSdlScancode(int sdlScancode, int& code, bool& extended);

// Clears the queue, the flags and the pending extended code, and puts the
// BIOS handler back (tests).
void KeyboardReset();

}  // namespace platform
