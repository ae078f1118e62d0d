// The SDL back end on SDL's off-screen video driver: the picture through
// the DAC scaled with its aspect kept, blanking, keys from SDL events and
// the window closed by the user.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/console.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "platform/input_internal.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/video.h"

namespace {

class Sdl : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("GX_HEADLESS");
    unsetenv("GX_KEYS");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The software renderer needs no EGL; the system's EGL driver loaded
    // by the off-screen driver keeps memory the leak checker reports.
    setenv("SDL_VIDEO_EGL_DRIVER", "no-egl.so", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::ResetExitChain();
  }
  struct Pic {
    std::vector<std::uint8_t> rgb;
    int w = 0, h = 0;
    const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
  };
  static Pic Shown() {
    Pic p;
    EXPECT_TRUE(platform::backend::ReadBack(p.rgb, p.w, p.h));
    return p;
  }
};

TEST_F(Sdl, PresenterScalesWithAspectKeptAndBlanksToBlack) {
  int code = platform::RunProgram([&] {
    ASSERT_TRUE(platform::VideoSetMode(640, 400));
    ASSERT_TRUE(platform::backend::IsOpen());
    std::uint8_t* px = platform::VideoPixels();
    for (int i = 0; i < 640 * 400; ++i) px[i] = 9;
    std::uint8_t c[3] = {63, 33, 2};
    platform::DacWrite(9, 1, c);
    platform::VideoWaitRetrace();
    Pic p = Shown();
    // The window has the screen's 4:3 aspect, at most twice 640 x 480.
    ASSERT_LE(p.w, 1280);
    ASSERT_GE(p.w, 640);
    ASSERT_EQ(p.w * 3, p.h * 4);
    // 640 x 400 in a 4:3 window: the full width and 5/8 of it in height in
    // the middle, black bars above and below.
    const int shown = p.w * 5 / 8, bar = (p.h - shown) / 2;
    EXPECT_EQ(p.at(p.w / 2, bar / 2)[0], 0);
    EXPECT_EQ(p.at(p.w / 2, p.h - bar / 2)[0], 0);
    const std::uint8_t* mid = p.at(p.w / 2, p.h / 2);
    EXPECT_EQ(mid[0], 255);
    EXPECT_EQ(mid[1], (33 << 2) | (33 >> 4));
    EXPECT_EQ(mid[2], 8);
    EXPECT_EQ(p.at(0, bar + 1)[0], 255);
    platform::VideoBlank(true);
    platform::VideoWaitRetrace();
    p = Shown();
    EXPECT_EQ(p.at(p.w / 2, p.h / 2)[0], 0);
    EXPECT_EQ(p.at(p.w / 2, p.h / 2)[1], 0);
    // The speaker plays on the audio output and is logged as headless.
    platform::SpeakerSound(440);
    platform::SpeakerNoSound();
    EXPECT_EQ(platform::SpeakerLog().size(), 1u);
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(platform::backend::IsOpen());  // the exit chain closed the window
}

TEST_F(Sdl, KeyEventsReachTheBiosQueue) {
  int code = platform::RunProgram([&] {
    platform::VideoSetTextMode();
    platform::backend::SimulateKey(225, true);  // left Shift
    platform::backend::SimulateKey(11, true);   // H
    platform::backend::SimulateKey(11, false);
    platform::backend::SimulateKey(225, false);
    platform::backend::SimulateKey(82, true);   // grey Up
    platform::backend::SimulateKey(104, true);  // F13: no such PC key, ignored
    platform::PumpEvents();
    EXPECT_EQ(platform::ReadKey(), 'H');
    EXPECT_EQ(platform::ReadKey(), 0);
    EXPECT_EQ(platform::ReadKey(), 72);
    EXPECT_FALSE(platform::KeyPressed());
  });
  EXPECT_EQ(code, 0);
}

TEST_F(Sdl, ClosingTheWindowEndsTheProgramThroughTheExitChain) {
  bool chainRan = false;
  int pumps = 0;
  int code = platform::RunProgram([&] {
    platform::AddExitProc([&] { chainRan = true; });
    platform::VideoSetTextMode();
    platform::ConsoleWriteLn("Press a key");
    platform::backend::SimulateClose();
    // A program waiting for a key ends there.
    for (;;) {
      ++pumps;
      platform::ReadKey();
    }
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(chainRan);
  EXPECT_EQ(pumps, 1);
}

}  // namespace
