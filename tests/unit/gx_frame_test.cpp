// Frame pacing, sub-frame interpolation, the camera and the automatic zoom.
#include <gtest/gtest.h>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/gx_frame.h"
#include "game/gx_start.h"
#include "game/xmkey.h"
#include "platform/clock.h"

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

// ---------------------------------------------------------------------------
// Pacing on a clock of our own: every reading moves it on by 0.1 ms, so a
// busy wait ends; Spend moves it on by the time a frame's work takes.

class PacingTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    now_ = 1.0;
    reads_ = 0;
    platform::SetTimeSource([this] {
      ++reads_;
      now_ += 0.0001;
      return now_;
    });
    InstallSoundInterrupts();
    Key.Fill(false);
  }
  void TearDown() override {
    RestoreSoundInterrupts();
    platform::SetTimeSource(nullptr);
    FrameTest::TearDown();
  }
  void Spend(double seconds) { now_ += seconds; }
  double now_ = 0;
  long reads_ = 0;
};

TEST_F(PacingTest, FrameEndRevisesTheEstimate) {
  struct Case {
    int n, estimate;
    double used;
    bool fastKey;
    int want;
  } cases[] = {
      {1, 1, 0.020, false, 2},  // 0.058 left > P / 1.5 = 0.052: one more
      {1, 1, 0.030, false, 1},  // 0.048 left: not enough
      {2, 2, 0.090, false, 1},  // late: n - 1
      {2, 1, 0.010, false, 1},  // early, but the estimate is already below n
      {5, 5, 0.000, false, 6},  // 6 is refused later, when it is taken over
      {3, 3, 0.090, true, 1},   // A held: 1, late or not
      {3, 3, 0.000, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << "/" << c.estimate << " used " << c.used);
    Subframes = static_cast<Integer>(c.n);
    EstimatedSubFrames = static_cast<Integer>(c.estimate);
    Key[30] = c.fastKey;
    StartTime();
    const Single start = LastUlvoTime;
    Spend(c.used);
    StopTime();
    EXPECT_EQ(EstimatedSubFrames, c.want);
    const Real end = static_cast<Real>(GetUlvoTime());
    if (!c.fastKey) {
      EXPECT_GE(end, start + FramePeriod) << "waits for the frame's end";
    } else if (c.used == 0) {
      EXPECT_LT(end, start + FramePeriod / 2) << "no wait while A is held";
    }
  }
}

TEST_F(PacingTest, SubFramesWaitForTheirShareOfTheFrame) {
  Subframes = 3;
  EstimatedSubFrames = 3;
  StartTime();
  const Single start = LastUlvoTime;
  Spend(0.010);
  StopSubTime(1);  // early by 0.016 < P / 4.5 = 0.0174: no rise
  EXPECT_EQ(EstimatedSubFrames, 3);
  EXPECT_GE(static_cast<Real>(GetUlvoTime()), start + FramePeriod / 3);
  Spend(0.040);
  Key[30] = true;  // the fast key has no effect on sub-frames
  StopSubTime(2);  // late: 2
  EXPECT_EQ(EstimatedSubFrames, 2);
  const long reads = reads_;
  StopSubTime(3);  // the last sub-frame is the frame's own end
  EXPECT_EQ(reads_, reads) << "the last sub-frame reads no clock";
}

TEST_F(PacingTest, AutomaticSubFramesClimbByOneAndStayWithinOneToFive) {
  gxini.Subframes = 0;
  Subframes = 1;  // the launch's start for the automatic setting
  EstimatedSubFrames = 0;
  // A fast machine, then one slow frame, then a held A key.
  struct Step {
    double used;
    bool fastKey;
    int subframes;
  } steps[] = {{0, false, 1}, {0, false, 2}, {0, false, 3},     {0, false, 4}, {0, false, 5},
               {0, false, 5}, {0.1, false, 4}, {0, false, 5}, {0, true, 1},  {0, false, 2}};
  int frame = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(frame++);
    Key[30] = s.fastKey;
    StartTime();
    Spend(s.used);
    StopTime();
    AdoptSubframeEstimate();
    EXPECT_EQ(Subframes, s.subframes);
    EXPECT_EQ(EstimatedSubFrames, s.subframes);
  }
}

TEST_F(PacingTest, FixedSubFramesNeverChange) {
  gxini.Subframes = 3;
  Subframes = 3;
  EstimatedSubFrames = 3;
  for (double used : {0.0, 0.2, 0.0}) {
    StartTime();
    Spend(used);
    StopTime();
    AdoptSubframeEstimate();
    EXPECT_EQ(Subframes, 3);
  }
}

// ---------------------------------------------------------------------------
// Camera

class CameraTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Key.Fill(false);
    Input.Fill({});
    WidthX = 479;
    WidthY = 300;
    ScreenVessel = 1;
    Subframes = 1;
    VesselRec& v = AddAt(1, 1000, 2000, 1);
    v.dx = 50;
    v.dy = -200;
    v.ControlParam = 1;
    wmauto = false;
    wm = 1;
    FrameCount = 50;
    LastZoomFrame = 0;
  }
};

TEST_F(CameraTest, LeadsAheadOfTheVesselByAtMostAThird) {
  AdjustWindow();
  // lx = 100; ly = -400 kept to -(300 div 3); half widths 239 and 150 at zoom 1.
  EXPECT_EQ(wx, 1000 - 478 + 100);
  EXPECT_EQ(wy, 2000 - 300 - 100);
  EXPECT_EQ(owm, 1);
  // A zoom step: one sub-frame places the window at the new zoom at once,
  // several place it at the old one (the last sub-frame shifts it).
  Key[74] = true;
  AdjustWindow();
  EXPECT_EQ(wm, 2);
  EXPECT_EQ(wx, 1000 - 956 + 100);
  Subframes = 3;
  AdjustWindow();
  EXPECT_EQ(wm, 3);
  EXPECT_EQ(wx, 1000 - 956 + 100) << "placed at the zoom of the frame before";
}

TEST_F(CameraTest, ManualZoomKeysStayWithinZeroToThree) {
  struct Case {
    Longint wm;
    int key;
    Longint want;
    bool autoAfter;
  } cases[] = {{3, 74, 3, false}, {0, 78, 0, false}, {2, 78, 1, false}, {1, 28, 1, true}};
  for (const auto& c : cases) {
    Key.Fill(false);
    wmauto = false;
    wm = c.wm;
    Key[c.key] = true;
    AdjustWindow();
    EXPECT_EQ(wm, c.want) << c.key;
    EXPECT_EQ(wmauto, c.autoAfter) << c.key;
  }
}

TEST_F(CameraTest, AutomaticZoomMovesOneStepAtMostEveryFourFrames) {
  wmauto = true;
  wm = 0;
  AddAt(2, 2000, 2000, 2);  // 1000 away: 1000 * 19 / 7 / 300 = 9, at most 3
  struct Step {
    Longint frame, wm;
  } steps[] = {{10, 1}, {11, 1}, {13, 1}, {14, 2}, {18, 3}, {30, 3}};
  for (const auto& s : steps) {
    FrameCount = s.frame;
    AdjustWindow();
    EXPECT_EQ(wm, s.wm) << s.frame;
  }
  EXPECT_EQ(LastZoomFrame, 18);
  // Nobody within 5000 of any side: zoom 0, one step at a time.
  Vessel[2]->x = 9000;
  FrameCount = 40;
  AdjustWindow();
  EXPECT_EQ(wm, 2);
  // A zoom key leaves the automatic zoom, but this frame still zooms.
  Key[78] = true;
  FrameCount = 50;
  AdjustWindow();
  EXPECT_FALSE(wmauto);
  EXPECT_EQ(wm, 1);
}

TEST_F(CameraTest, AfterDeathThePlayerPansWithTheInputRow) {
  VesselRec& v = *Vessel[1];
  v.Active = false;
  v.TimeOfDeath = 100;
  wx = 0;
  wy = 0;
  wm = 0;
  Input[1][1] = 10;
  Input[1][4] = 63;
  FrameCount = 124;
  AdjustWindow();
  EXPECT_EQ(wx, 0) << "still within 24 frames of the death";
  FrameCount = 125;
  AdjustWindow();
  EXPECT_EQ(wx, 63);
  EXPECT_EQ(wy, -10);
  Key[74] = true;  // zoom out, keeping the centre
  AdjustWindow();
  EXPECT_EQ(wm, 1);
  EXPECT_EQ(wx, 63 + 63 + 239 - 478);
  EXPECT_EQ(wy, -20 + 150 - 300);
}

}  // namespace
