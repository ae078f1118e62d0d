// The keyboard: SDL keys to set-1 codes, the BIOS queue of the menus, the
// battle's key-down table and Ctrl + Scroll Lock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/xmkey.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/keyboard.h"

namespace {

class Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    unsetenv("GX_KEYS");
    platform::KeyboardReset();
    platform::ResetExitChain();
  }
  static void Press(int code, bool ext = false) { platform::KeyboardKeyEvent(code, ext, true); }
  static void Release(int code, bool ext = false) { platform::KeyboardKeyEvent(code, ext, false); }
  static void Tap(int code, bool ext = false) {
    Press(code, ext);
    Release(code, ext);
  }
};

TEST_F(Keyboard, SdlScancodesMapToSetOneCodes) {
  // SDL scan codes are the USB HID usage numbers.
  struct Case {
    int sdl, code;
    bool ext;
  } cases[] = {
      {4, 0x1E, false},    // A
      {29, 0x2C, false},   // Z
      {30, 0x02, false},   // 1
      {39, 0x0B, false},   // 0
      {40, 0x1C, false},   // Return
      {41, 0x01, false},   // Escape
      {44, 0x39, false},   // Space
      {52, 0x28, false},   // apostrophe (opens the chat line)
      {58, 0x3B, false},   // F1
      {67, 0x44, false},   // F10
      {69, 0x58, false},   // F12
      {71, 0x46, false},   // Scroll Lock
      {82, 0x48, true},    // grey Up
      {81, 0x50, true},    // grey Down
      {96, 0x48, false},   // keypad 8
      {88, 0x1C, true},    // keypad Enter
      {224, 0x1D, false},  // left Ctrl
      {228, 0x1D, true},   // right Ctrl
      {229, 0x36, false},  // right Shift
      {230, 0x38, true},   // right Alt
  };
  for (const Case& c : cases) {
    int code = 0;
    bool ext = false;
    ASSERT_TRUE(platform::KeyFromSdlScancode(c.sdl, code, ext)) << c.sdl;
    EXPECT_EQ(code, c.code) << c.sdl;
    EXPECT_EQ(ext, c.ext) << c.sdl;
  }
  // Keys the PC keyboard does not have are not mapped.
  for (int sdl : {0, 1, 104, 127, 200, 300, -5, 100000}) {
    int code;
    bool ext;
    EXPECT_FALSE(platform::KeyFromSdlScancode(sdl, code, ext)) << sdl;
  }
}

TEST_F(Keyboard, BiosQueueGetsAsciiAndExtendedCodes) {
  struct Case {
    std::vector<int> hold;  // modifiers held (set-1 codes)
    int code;
    bool ext;
    std::vector<int> read;  // what ReadKey returns, in order
  } cases[] = {
      {{}, 0x1E, false, {'a'}},
      {{0x2A}, 0x1E, false, {'A'}},
      {{0x36}, 0x03, false, {'@'}},
      {{}, 0x1C, false, {13}},
      {{}, 0x01, false, {27}},
      {{}, 0x0E, false, {8}},
      {{}, 0x28, false, {'\''}},
      {{0x2A}, 0x28, false, {'"'}},
      {{}, 0x48, true, {0, 72}},   // grey Up
      {{}, 0x50, false, {0, 80}},  // keypad Down
      {{}, 0x44, false, {0, 68}},  // F10
      {{0x1D}, 0x20, false, {4}},  // Ctrl+D
      {{0x38}, 0x2D, false, {0, 0x2D}},  // Alt+X
      {{}, 0x1C, true, {13}},      // keypad Enter
      {{0x45}, 0x48, false, {'8'}},     // keypad 8 with Num Lock on
      {{0x45}, 0x48, true, {0, 72}},    // grey Up with Num Lock on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    platform::KeyboardReset();
    for (int m : c.hold) Press(m);
    Tap(c.code, c.ext);
    for (int m : c.hold) Release(m);
    for (int v : c.read) EXPECT_EQ(platform::ReadKey(), v);
    EXPECT_FALSE(platform::KeyPressed());
  }
}

TEST_F(Keyboard, QueueHoldsFifteenKeysAndModifiersAloneTypeNothing) {
  for (int i = 0; i < 20; ++i) Tap(0x1E);
  EXPECT_EQ(platform::BiosQueueLength(), 15);
  platform::BiosFlushKeys();
  for (int m : {0x2A, 0x36, 0x1D, 0x38, 0x3A, 0x45, 0x46}) Tap(m);
  EXPECT_FALSE(platform::KeyPressed());
  // Caps Lock toggled once, Num Lock and Scroll Lock too.
  EXPECT_EQ(platform::BiosShiftFlags() & 0x70, 0x70);
  Press(0x1D);
  EXPECT_TRUE(platform::BiosShiftFlags() & 0x04);
}

TEST_F(Keyboard, BattleTableFollowsHeldKeysAndTheQueueGetsNothing) {
  gx::InitXmkey();
  gx::NormalKeyboard();
  gx::MultiKeyboard();
  Press(0x1E);
  Press(0x48, true);  // grey Up sets the keypad's entry
  Press(0x1D, true);  // right Ctrl sets Ctrl
  EXPECT_TRUE(gx::Key[0x1E]);
  EXPECT_TRUE(gx::Key[0x48]);
  EXPECT_TRUE(gx::Key[0x1D]);
  // The E0 prefix counts as the release of 60h.
  gx::Key[0x60] = true;
  Press(0x4B, true);
  EXPECT_FALSE(gx::Key[0x60]);
  Release(0x1E);
  EXPECT_FALSE(gx::Key[0x1E]);
  EXPECT_TRUE(gx::Key[0x48]);
  EXPECT_FALSE(platform::KeyPressed());
  // Raw bytes of every value land inside the table; values outside a byte
  // are ignored.
  for (int b = 0; b < 256; ++b)
    if ((b & 0x7F) != 0x46) platform::KeyboardScanByte(b);
  platform::KeyboardScanByte(-1);
  platform::KeyboardScanByte(256);
  platform::KeyboardKeyEvent(0, false, true);
  platform::KeyboardKeyEvent(200, true, true);
  // Back to the BIOS keyboard after the battle.
  gx::NormalKeyboard();
  Tap(0x1E);
  EXPECT_EQ(platform::ReadKey(), 'a');
}

TEST_F(Keyboard, ScrollLockAloneOnlySetsItsEntry) {
  gx::InitXmkey();
  gx::MultiKeyboard();
  Press(0x46);
  EXPECT_TRUE(gx::Key[0x46]);
  EXPECT_FALSE(platform::HaltRequested());
}

TEST_F(Keyboard, CtrlScrollLockEndsTheProgramWithZeroThroughTheExitChain) {
  for (bool right : {false, true}) {
    SCOPED_TRACE(right);
    platform::ResetExitChain();
    platform::KeyboardReset();
    bool chainRan = false, biosBack = false;
    int frames = 0;
    int code = platform::RunProgram([&] {
      platform::AddExitProc([&] {
        chainRan = true;
        biosBack = !platform::KeyboardHandlerInstalled();
      });
      gx::InitXmkey();
      platform::AddExitProc([] { gx::NormalKeyboard(); });  // the program's own exit procedure
      gx::MultiKeyboard();
      Press(0x1D, right);
      Press(0x46);
      // The main loop goes on until its next event pump.
      for (;;) {
        ++frames;
        platform::PumpEvents();
      }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(chainRan);
    EXPECT_TRUE(biosBack);
  }
}

TEST_F(Keyboard, KeyNamesOfScripts) {
  struct Case {
    const char* name;
    int code;
    bool ext;
  } cases[] = {{"Esc", 0x01, false},  {"a", 0x1E, false},        {"A", 0x1E, false},
               {"F10", 0x44, false},  {"f1", 0x3B, false},       {"Up", 0x48, true},
               {"RCtrl", 0x1D, true}, {"ScrollLock", 0x46, false}, {"0x2C", 0x2C, false},
               {"E0x1D", 0x1D, true}, {"Enter", 0x1C, false},    {"'", 0x28, false}};
  for (const Case& c : cases) {
    int code;
    bool ext;
    ASSERT_TRUE(platform::KeyByName(c.name, code, ext)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(ext, c.ext) << c.name;
  }
  int code;
  bool ext;
  for (const char* bad : {"", "Foo", "F13", "0x80", "0x0", "0xZZ", "E0"}) EXPECT_FALSE(platform::KeyByName(bad, code, ext)) << bad;
}

}  // namespace
