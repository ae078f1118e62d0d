// The graphics base: entering modes, the font choice, the gamma-corrected
// palette, and a graphics start that fails.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "platform/graph.h"
#include "platform/video.h"
#include "tests/unit/graphics_fixture.h"

namespace {

using namespace gx;
namespace bgi = platform::bgi;

using Screens = gxtest::GraphicsTest;

TEST_F(Screens, TheFirstGraphicsStartSavesTheDriversPalette) {
  EXPECT_EQ(CurrentVideoResolution, -2);
  StartGraph(2);
  EXPECT_EQ(CurrentVideoResolution, 2);
  EXPECT_EQ(bgi::GetMaxX(), 639);
  EXPECT_EQ(bgi::GetMaxY(), 479);
  EXPECT_EQ(Font, -1);
  EXPECT_EQ(FontSize, -1);
  // The default palette is the DAC as the mode set left it, registers
  // 0..254; it is not all black.
  auto dac = gxtest::Dac();
  EXPECT_TRUE(std::equal(dac.begin(), dac.begin() + 765, DefaultColorBuffer->begin()));
  EXPECT_NE(std::count(dac.begin(), dac.begin() + 765, 0), 765);

  StartGraph(-1);
  EXPECT_EQ(CurrentVideoResolution, -1);
  EXPECT_FALSE(platform::VideoInGraphics());
  StartGraph(0);
  EXPECT_EQ(CurrentVideoResolution, 0);
  EXPECT_EQ(bgi::GetMaxX(), 319);
  EXPECT_EQ(bgi::GetMaxY(), 199);
}

TEST_F(Screens, TheModeInUseIsClearedNotEnteredAgain) {
  StartGraph(2);
  SetFont(2, 4);
  // What a screen leaves behind: pixels, a small viewport, a shaken display
  // start, attribute registers that a mode set would reset.
  bgi::SetColor(200);
  bgi::Bar(0, 0, 639, 479);
  bgi::SetViewPort(10, 10, 20, 20, false);
  platform::VideoSetDisplayStart(3, 5);
  std::array<std::uint8_t, 17> ega{};
  ega.fill(7);
  platform::EgaSetPalette(ega.data());
  (*DefaultColorBuffer)[3] = 16;  // colour 1's red
  gxini.Gamma = 0.5;

  StartGraph(2);
  for (std::uint8_t v : gxtest::Screen()) ASSERT_EQ(v, 0);
  bgi::ViewPortType vp;
  bgi::GetViewSettings(vp);
  EXPECT_EQ(vp.x1, 0);
  EXPECT_EQ(vp.y1, 0);
  EXPECT_EQ(vp.x2, 639);
  EXPECT_EQ(vp.y2, 479);
  EXPECT_TRUE(vp.clip);
  int dx = -1, dy = -1;
  platform::VideoGetDisplayStart(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  // The default palette came back through the gamma correction.
  EXPECT_EQ(gxtest::Dac()[3], 32);
  // No mode set: the attribute registers and the font choice stay.
  std::array<std::uint8_t, 17> now{};
  platform::EgaGetPalette(now.data());
  EXPECT_EQ(now, ega);
  EXPECT_EQ(Font, 2);
  EXPECT_EQ(FontSize, 4);
}

TEST_F(Screens, TheFontIsSetOnlyWhenItChangesAndAlwaysAfterAModeChange) {
  StartGraph(2);
  bgi::TextSettingsType ts;
  SetFont(2, 4);
  bgi::GetTextSettings(ts);
  EXPECT_EQ(ts.font, 2);
  EXPECT_EQ(ts.charSize, 4);
  // Something else sets the kernel's style behind the unit's back: the same
  // choice again does not call the kernel.
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  SetFont(2, 4);
  bgi::GetTextSettings(ts);
  EXPECT_EQ(ts.font, bgi::DefaultFont);
  SetFont(2, 5);
  bgi::GetTextSettings(ts);
  EXPECT_EQ(ts.charSize, 5);
  // After a mode change the same choice takes effect.
  StartGraph(-1);
  StartGraph(2);
  bgi::SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  SetFont(2, 5);
  bgi::GetTextSettings(ts);
  EXPECT_EQ(ts.font, 2);
  EXPECT_EQ(ts.charSize, 5);
  EXPECT_EQ(ts.direction, bgi::HorizDir);
}

TEST_F(Screens, ThePaletteIsLoadedThroughTheGamma) {
  StartGraph(2);
  // Every component value 0..63 in turn, and 8-bit values past the DAC's
  // range.
  ColorBufferType pal{};
  for (int i = 0; i < 768; ++i) pal[i] = static_cast<Byte>(i % 64);
  pal[700] = 100;
  pal[701] = 255;
  const ColorBufferType before = pal;
  struct Case {
    Real gamma;
    std::uint64_t dump;  // FNV-1a of the 768 DAC bytes after loading (0: not pinned)
  } cases[] = {{0.5, 0xd6b4b8cc4f55ccd4ull}, {1.0, 0}, {1.5, 0x1b114d430e813505ull}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.gamma));
    std::array<std::uint8_t, 3> marker = {1, 2, 3};
    platform::DacWrite(255, 1, marker.data());
    gxini.Gamma = c.gamma;
    InitPalette(pal);
    EXPECT_EQ(pal, before);  // the palette itself stays as it was
    const auto dac = gxtest::Dac();
    EXPECT_EQ(dac[0], 0);  // colour 0 is black: its components were 0, 1, 2
    EXPECT_EQ(dac[1], 0);
    EXPECT_EQ(dac[2], 0);
    EXPECT_EQ(dac[63], 63);  // 63 stays 63 at every gamma
    EXPECT_EQ(dac[64], 0);
    EXPECT_EQ(dac[700], 63);  // limited to the DAC's range
    EXPECT_EQ(dac[701], 63);
    EXPECT_EQ(dac[765], 1);  // register 255 untouched
    EXPECT_EQ(dac[767], 3);
    if (c.gamma == 1) {
      for (int i = 3; i < 765; ++i) {
        if (i == 700 || i == 701) continue;
        ASSERT_EQ(dac[i], pal[i]) << i;
      }
    } else if (c.gamma == 0.5) {
      EXPECT_EQ(dac[16], 32);  // sqrt(16 / 63) * 63 = 31.75
      EXPECT_GT(dac[10], 10);  // dark colours become lighter
    } else {
      EXPECT_LT(dac[10], 10);  // and darker above 1
    }
    if (c.dump) {
      EXPECT_EQ(gxtest::Fnv(dac), c.dump);
    }
  }
}

TEST_F(Screens, AGraphicsStartThatFailsEndsTheProgram) {
  EXPECT_EQ(gxtest::HaltCode([] { StartGraph(7); }), ErrGeneral);
  EXPECT_EQ(ErrText.str(), "Graphics mode 7 could not be started (graphics error -10).");
  // In a running mode as well.
  StartGraph(2);
  EXPECT_EQ(gxtest::HaltCode([] { StartGraph(9); }), ErrGeneral);
  EXPECT_EQ(CurrentVideoResolution, 2);
}

}  // namespace
