// The title unit: retrace-synchronised palette writes, the 17-step fades
// and the title screen as the start-up shows it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/GXTTLE.h"
#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/video.h"
#include "tests/unit/graphics_fixture.h"

namespace {

using namespace gx;

// Records the DAC at every event pump: a fade's 5 ms wait after each step
// pumps once when waits are fast, so the records are the fade's steps.
class Fades : public gxtest::GraphicsTest {
 protected:
  std::vector<std::vector<std::uint8_t>> steps_;
  std::vector<bool> blanked_;
  int hook_ = -1;
  void SetUp() override {
    GraphicsTest::SetUp();
    StartGraph(2);
    platform::SetFastWaits(true);
    hook_ = platform::AddPumpHook([this] {
      steps_.push_back(gxtest::Dac());
      blanked_.push_back(platform::VideoBlanked());
    });
  }
  void TearDown() override {
    platform::RemovePumpHook(hook_);
    platform::SetFastWaits(false);
    GraphicsTest::TearDown();
  }
  // A palette of all 256 registers whose components run through 0..63.
  static std::array<std::uint8_t, 768> Ramp() {
    std::array<std::uint8_t, 768> p;
    for (int i = 0; i < 768; ++i) p[i] = static_cast<std::uint8_t>((i * 5) % 64);
    return p;
  }
};

TEST_F(Fades, FadeOutStepsToBlackAfterEachRetraceThenBlanks) {
  const auto p = Ramp();
  platform::DacWrite(0, 256, p.data());
  const long presents = platform::VideoPresentCount();
  FadeOut();
  ASSERT_EQ(steps_.size(), 17u);
  EXPECT_EQ(platform::VideoPresentCount() - presents, 17);  // one retrace wait per step
  EXPECT_EQ(steps_[0], std::vector<std::uint8_t>(p.begin(), p.end()));
  EXPECT_EQ(steps_[16], std::vector<std::uint8_t>(768, 0));
  // Step 8 is p - (8 p) div 16.
  for (int i = 0; i < 768; ++i) ASSERT_EQ(steps_[8][i], p[i] - (p[i] / 2)) << i;
  EXPECT_EQ(p[51], 63);
  EXPECT_EQ(steps_[8][51], 32);
  EXPECT_TRUE(platform::VideoBlanked());
  for (bool b : blanked_) EXPECT_FALSE(b);  // blanked only at the end
}

TEST_F(Fades, FadeInBringsUpThePaletteLoadedBehindTheBlankedScreen) {
  ScreenOff();
  const auto p = Ramp();
  platform::DacWrite(0, 256, p.data());
  FadeIn();
  ASSERT_EQ(steps_.size(), 17u);
  EXPECT_EQ(steps_[0], std::vector<std::uint8_t>(768, 0));
  for (int i = 0; i < 768; ++i) ASSERT_EQ(steps_[8][i], p[i] / 2) << i;  // (8 p) div 16
  EXPECT_EQ(steps_[16], std::vector<std::uint8_t>(p.begin(), p.end()));  // exactly the palette
  EXPECT_EQ(steps_[8][51], 31);  // 63 at the half-way step
  for (bool b : blanked_) EXPECT_FALSE(b);  // unblanked before the first step
}

TEST_F(Fades, AFadeInRightAfterAFadeOutStaysBlack) {
  const auto p = Ramp();
  platform::DacWrite(0, 256, p.data());
  FadeOut();
  steps_.clear();
  FadeIn();
  ASSERT_EQ(steps_.size(), 17u);
  for (const auto& s : steps_) EXPECT_EQ(s, std::vector<std::uint8_t>(768, 0));
  EXPECT_FALSE(platform::VideoBlanked());
}

TEST_F(Fades, ReadPaletteAndWritePaletteTakeAll256Registers) {
  const auto p = Ramp();
  FadeBufferType w;
  std::copy(p.begin(), p.end(), w.begin());
  const long presents = platform::VideoPresentCount();
  WritePalette(w);
  EXPECT_EQ(platform::VideoPresentCount() - presents, 1);
  ReadPalette(1);
  EXPECT_EQ(FadeWork, w);
  ReadPalette(0);
  EXPECT_EQ(FadePalette, w);
}

// The title as the program body shows it: the picture set up behind the
// blanked screen, faded in, held, faded out.
TEST_F(Fades, TheTitleScreen) {
  dir_.CopyFromRun({"GXTITLE.PCX"});
  DoTitleScreen();
  EXPECT_EQ(CurrentVideoResolution, 2);
  EXPECT_TRUE(platform::VideoBlanked());
  EXPECT_TRUE(steps_.empty());  // nothing waits before the fade
  // The frame buffer as the title shows it.
  gxtest::SavePicture("title");
  EXPECT_EQ(gxtest::Fnv(gxtest::Screen()), 0x1f0fa53bbbf2f0ceull);
  const auto palette = gxtest::Dac();
  ScreenOff();
  FadeIn();
  EXPECT_FALSE(platform::VideoBlanked());
  EXPECT_EQ(gxtest::Dac(), palette);
  InitPerformanceIndex();
  FadeOut();
  ScreenOn();
  EXPECT_EQ(gxtest::Dac(), std::vector<std::uint8_t>(768, 0));
  EXPECT_FALSE(platform::VideoBlanked());
  EXPECT_EQ(gxtest::Fnv(palette), 0xaecc9a17de4a7273ull);  // the title's palette as loaded
}

}  // namespace
