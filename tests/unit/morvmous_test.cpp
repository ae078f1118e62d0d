// The mouse unit: the driver's motion and ranges, and the software cursor
// with its saved background at the edges of the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/MorvMous.h"
#include "platform/graph.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {

namespace bgi = platform::bgi;

class Mouse : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    bgi::InitGraph(bgi::kMode640x480);
    // A patterned screen, so a wrong restore shows.
    std::uint8_t* p = platform::VideoPixels();
    for (int i = 0; i < 640 * 480; ++i) p[i] = static_cast<std::uint8_t>(1 + (i % 640 + i / 640) % 97);
    gx::InitMorvMous();
    gx::ResetMouse();
    gx::RegisterSVGAmouseicon(0, 0, nullptr);
  }
  static std::vector<std::uint8_t> Screen() {
    const std::uint8_t* p = platform::VideoPixels();
    return std::vector<std::uint8_t>(p, p + 640 * 480);
  }
  static void Move(int dx, int dy) {
    platform::MouseInjectMotion(dx, dy);
    gx::updatemouseSVGA();
  }
};

TEST_F(Mouse, DriverCountsMickeysAndClampsToItsRanges) {
  int x, y, b;
  platform::MouseDriverReset();
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
  platform::MouseDriverSetRangeX(64, 0);  // bounds in any order
  platform::MouseDriverSetRangeY(0, 48);
  platform::MouseInjectMotion(-100, 30);
  platform::MouseInjectMotion(5, 40000);
  platform::MouseInjectButtons(5);
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 48);
  EXPECT_EQ(b, 5);
  int dx, dy;
  platform::MouseDriverMotion(dx, dy);
  EXPECT_EQ(dx, -95);
  EXPECT_EQ(dy, static_cast<std::int16_t>(40030));  // 16-bit counters wrap
  platform::MouseDriverMotion(dx, dy);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
}

// A click that goes down and up between two looks of the program is seen
// held at the next look, once; a button still held stays seen.
TEST_F(Mouse, AQuickClickBetweenTwoLooksIsSeenOnce) {
  int x, y, b;
  platform::MouseDriverReset();
  platform::MouseInjectButtons(1);
  platform::MouseInjectButtons(0);
  platform::MouseInjectButtons(4);
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(b, 5);
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(b, 4);
  platform::MouseInjectButtons(0);
  platform::MouseDriverState(x, y, b);
  EXPECT_EQ(b, 0);
}

TEST_F(Mouse, CursorStaysInsideTheScreenLimits) {
  EXPECT_EQ(gx::MouseX, 320);
  EXPECT_EQ(gx::MouseY, 240);
  Move(5000, 5000);
  EXPECT_EQ(gx::MouseX, 588);
  EXPECT_EQ(gx::MouseY, 479);
  Move(-7000, -9000);
  EXPECT_EQ(gx::MouseX, 0);
  EXPECT_EQ(gx::MouseY, 0);
  platform::MouseInjectButtons(2);
  Move(0, 0);  // no motion: nothing changes but the buttons
  gx::Integer x, y;
  gx::Word b;
  gx::ReadMouseSVGA(x, y, b);
  EXPECT_EQ(b, 2);
}

TEST_F(Mouse, CursorNearTheEdgesPutsTheScreenBack) {
  const auto before = Screen();
  gx::showmouseSVGA();
  EXPECT_EQ(bgi::GetPixel(325, 245), 129);  // inside the arrow
  EXPECT_EQ(bgi::GetPixel(320, 240), 112);  // its tip, on the outline
  // Along the bottom edge, into the bottom right corner, with a hot spot
  // that puts the corner left of and above the screen.
  Move(0, 230);
  EXPECT_EQ(gx::MouseY, 470);
  Move(400, 9);
  EXPECT_EQ(gx::MouseX, 588);
  EXPECT_EQ(gx::MouseY, 479);
  if (const char* d = std::getenv("GX_PICTURES")) platform::VideoSavePng(std::string(d) + "/cursor_corner.png");
  gx::RegisterSVGAmouseicon(10, 10, nullptr);
  Move(-9999, -9999);
  Move(3, 2);
  gx::hidemouseSVGA();
  EXPECT_EQ(Screen(), before);
  // A second hide and a show right after a hide put back nothing old.
  gx::hidemouseSVGA();
  EXPECT_EQ(Screen(), before);
  bgi::SetFillStyle(bgi::SolidFill, 3);
  bgi::Bar(0, 0, 639, 479);  // the owner redraws its screen
  const auto redrawn = Screen();
  gx::showmouseSVGA();
  gx::hidemouseSVGA();
  EXPECT_EQ(Screen(), redrawn);
}

}  // namespace
