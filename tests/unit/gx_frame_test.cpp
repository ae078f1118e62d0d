// Sub-frame interpolation and the automatic zoom.
#include <gtest/gtest.h>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx.h"
#include "game/gx_frame.h"

namespace {

using namespace gx;

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeModules();
    InitializeGeneralRecords();
    ClearRecords();
    WidthX = 479;
    WidthY = 479;
  }
  void TearDown() override { GXvarRelease(); }
  VesselRec& AddAt(int slot, Longint x, Longint y, int side) {
    VesselRec& v = *Vessel[slot];
    v.x = v.ox = x;
    v.y = v.oy = y;
    v.d = v.od = 384;
    v.Side = static_cast<Byte>(side);
    v.Active = true;
    if (slot > VesselIndex) VesselIndex = static_cast<Integer>(slot);
    return v;
  }
};

TEST_F(FrameTest, HeadingsTakeTheShortWayRound) {
  struct Case {
    Integer from, to;
    Integer mid;  // pose 2 of 4
  } cases[] = {
      {760, 390, 767 + 0},  // 760 -> 774 (= 390 + 384): halfway 767
      {390, 760, 767},      // 774 (= 390 + 384) -> 760: backwards through 384
      {400, 440, 420},
      {440, 400, 420},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    VesselRec& v = AddAt(1, 0, 0, 1);
    v.od = c.from;
    v.d = c.to;
    SubframesStart();
    ReadySubframe(2, 4);
    EXPECT_EQ(v.d, c.mid);
    SubframesStop();
    EXPECT_EQ(v.d, c.to);
  }
}

TEST_F(FrameTest, PositionsAndCameraMoveInEqualSteps) {
  VesselRec& v = AddAt(1, 0, 0, 1);
  v.ox = 100;
  v.oy = -100;
  v.x = 400;
  v.y = -400;
  owx = 0;
  owy = 0;
  owm = 1;
  wx = 300;
  wy = 30;
  wm = 2;
  SubframesStart();
  ReadySubframe(1, 3);
  EXPECT_EQ(v.x, 200);
  EXPECT_EQ(v.y, -200);
  EXPECT_EQ(wx, 100);
  EXPECT_EQ(wy, 10);
  EXPECT_EQ(wm, 1);
  ReadySubframe(3, 3);
  EXPECT_EQ(v.x, 400);
  EXPECT_EQ(wm, 2);
  // The last pose keeps the window centred across the zoom change.
  EXPECT_EQ(wx, 300 + (239 << 1) - (239 << 2));
  SubframesStop();
  EXPECT_EQ(v.x, 400);
  EXPECT_EQ(v.y, -400);
}

TEST_F(FrameTest, LaserBeamsKeepTheirTruePose) {
  ObjectsIndex = 1;
  ObjectRec& o = *Objects[1];
  o.Image = Laser;
  o.ox = 0;
  o.x = 90;
  o.d = o.od = 400;
  SubframesStart();
  ReadySubframe(1, 3);
  EXPECT_EQ(o.x, 90);
}

TEST_F(FrameTest, AutoZoomFollowsTheNearestVessel) {
  ScreenVessel = 1;
  AddAt(1, 0, 0, 1);
  EXPECT_EQ(AutoZoom(1), 100);  // nobody else: no vessel close enough
  AddAt(2, 100, 0, 2);          // 100 * 19 / 7 / 479 = 0
  EXPECT_EQ(AutoZoom(1), 0);
  Vessel[2]->x = 1000;          // 5.6 -> at most 3
  EXPECT_EQ(AutoZoom(1), 3);
  AddAt(3, 0, -300, 2);         // near 300 gives 1, and far 300 gives 1 as well
  EXPECT_EQ(AutoZoom(1), 1);
  EXPECT_EQ(AutoZoom(2), 100);  // only vessels of another side count
  EXPECT_EQ(AutoZoom(-1), 1);
  Vessel[3]->Active = false;
  Vessel[2]->x = 6000;
  EXPECT_EQ(AutoZoom(-1), 100);
}

}  // namespace
