// GX_KEYS scripts of headless runs: timed keys, held keys, mouse, joystick,
// fast waits, closing, and the errors of a bad script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/xmkey.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/input_internal.h"
#include "platform/joystick.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/speaker.h"
#include "tests/support/tempdir.h"

namespace {

// Gives each test an empty exit chain and a script file of its own. Use has to come before
// RunProgram, since GX_KEYS is looked up when the program runs.
class Script : public ::testing::Test {
 protected:
  gxtest::TempDir dir;
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    platform::ResetExitChain();
  }
  void Use(const std::string& text) {
    dir.Write("keys.txt", text);
    setenv("GX_KEYS", dir.File("keys.txt").c_str(), 1);
  }
};

TEST_F(Script, TypedKeysWaitForTheProgramAndFastWaitsPassTime) {
  Use("# the title, then the menu\n"
      "fast on\n"
      "@2 key Enter\n"
      "type Hi!\n"
      "+0.5 key Down Esc F10\n");
  std::string got;
  int code = platform::RunProgram([&] {
    double t0 = platform::MonotonicSeconds();
    EXPECT_EQ(platform::ReadKey(), 13);
    EXPECT_GE(platform::MonotonicSeconds() - t0, 2.0);
    // The fast waits of the script skip the sleeping, but the clock must still advance: 2 s for
    // Enter and 3 s here make the 5 s checked below.
    platform::Delay(3000);  // returns at once, the clock moves on 3 s
    EXPECT_GE(platform::MonotonicSeconds() - t0, 5.0);
    for (int i = 0; i < 3; ++i) got.push_back(static_cast<char>(platform::ReadKey()));
    // Keys without a character take two reads, 0 and then the scan code: 80 for Down, 68 for F10.
    // Esc has a character and takes one.
    EXPECT_EQ(platform::ReadKey(), 0);
    EXPECT_EQ(platform::ReadKey(), 80);
    EXPECT_EQ(platform::ReadKey(), 27);
    EXPECT_EQ(platform::ReadKey(), 0);
    EXPECT_EQ(platform::ReadKey(), 68);
    // The script is used up: a further wait for a key would never end.
    platform::ReadKey();
    ADD_FAILURE() << "ReadKey returned";
  });
  EXPECT_EQ(got, "Hi!");
  EXPECT_EQ(code, 1);
}

TEST_F(Script, HeldKeysMouseAndJoystickForABattle) {
  Use("fast on\n"
      "down a\n"
      "down Up\n"
      "+1 up a\n"
      "mouse 10 -4 1\n"
      "joy 0 400 2\n"
      "+1 close\n");
  bool heldA = false, releasedA = false;
  int code = platform::RunProgram([&] {
    gx::InitXmkey();
    gx::MultiKeyboard();
    for (;;) {
      platform::Delay(100);
      if (gx::Key[0x1E]) heldA = true;
      // The mouse and joystick lines carry no time of their own and follow the release of a at
      // once. Their values are therefore in place when the release is first seen, while Up, 0x48,
      // is still held.
      if (heldA && !gx::Key[0x1E] && !releasedA) {
        releasedA = true;
        EXPECT_TRUE(gx::Key[0x48]);
        int x, y, b, dx, dy;
        platform::MouseDriverState(x, y, b);
        platform::MouseDriverMotion(dx, dy);
        EXPECT_EQ(b, 1);
        EXPECT_EQ(dx, 10);
        EXPECT_EQ(dy, -4);
        EXPECT_TRUE(platform::JoystickPresent());
        platform::JoystickReadAxes(x, y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 400);
        // Buttons occupy the upper four bits and a pressed one reads as 0. Mask 2 is the second
        // button, so 0xF0 loses 0x20 and becomes 0xD0.
        EXPECT_EQ(platform::JoystickReadSwitches(), 0xD0);
      }
    }
  });
  EXPECT_EQ(code, 0);  // "close" ends the program like a closed window
  EXPECT_TRUE(heldA);
  EXPECT_TRUE(releasedA);
}

TEST_F(Script, CtrlScrollLockFromAScriptEndsTheBattle) {
  Use("key Ctrl+ScrollLock\n");
  int code = platform::RunProgram([&] {
    gx::InitXmkey();
    gx::MultiKeyboard();
    // The bound lets the test fail instead of hanging when the key does not end the program.
    for (int i = 0; i < 1000; ++i) platform::PumpEvents();
    ADD_FAILURE() << "still running";
  });
  EXPECT_EQ(code, 0);
}

TEST_F(Script, BadScriptsEndWithTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"key Enter\nkey Frobnicate\n", "line 2: unknown key 'Frobnicate'"},
      {"@x key Enter\n", "bad time '@x'"},
      {"+1\n", "a time without a command"},
      {"mouse 1\n", "'mouse' takes two numbers"},
      {"fast maybe\n", "'fast' takes on or off"},
      {"jump 3\n", "unknown command 'jump'"},
      {"down Ctrl+A\n", "'down' takes single keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The script reader keeps its state between programs, so it is reset for the new file to be
    // read.
    platform::detail::ScriptReset();
    platform::ResetExitChain();
    Use(c.text);
    testing::internal::CaptureStderr();
    int code = platform::RunProgram([] { platform::PumpEvents(); });
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
  platform::detail::ScriptReset();
  setenv("GX_KEYS", dir.File("missing.txt").c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform::RunProgram([] { platform::PumpEvents(); }), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot open"), std::string::npos);
}

TEST_F(Script, HeadlessSpeakerRecordsTonesWithTheirLengths) {
  double now = 0;
  platform::SetTimeSource([&] { return now; });
  platform::SpeakerClearLog();
  platform::SpeakerSound(256);
  now = 0.5;
  // A new tone ends the one before it, so 256 Hz is logged with 0.5 s.
  platform::SpeakerSound(100);
  now = 0.51;
  platform::SpeakerNoSound();
  // With the speaker already silent this adds no entry, and the log stays at two.
  platform::SpeakerNoSound();
  auto log = platform::SpeakerLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].hz, 256);
  EXPECT_DOUBLE_EQ(log[0].seconds, 0.5);
  EXPECT_EQ(log[1].hz, 100);
  EXPECT_NEAR(log[1].seconds, 0.01, 1e-9);
  // The time source refers to the local variable now, so it must be removed before the test
  // returns.
  platform::SetTimeSource(nullptr);
}

}  // namespace
