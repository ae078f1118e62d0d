// Objects, the screen shake and the star field: the slot rule, the makers
// and their draws, spin and drift, the display start sequence of a knock,
// and stars that stay exactly one pixel on the screen.
#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "platform/graph.h"
#include "platform/video.h"
#include "tests/unit/gxdevice_fixture.h"

namespace {

using namespace gx;
using weapons_test::Lcg;
namespace bgi = platform::bgi;

class ObjectTest : public weapons_test::WeaponsTest {};

TEST_F(ObjectTest, SlotRuleTakesTheFirstFreeAndOverwritesObjectOneWhenFull) {
  MakeBlast1(0, 0, false);
  MakeBlast1(0, 0, false);
  MakeBlast1(0, 0, false);
  // Freeing the middle slot leaves ObjectsIndex at 3, so the target must land in slot 2 without
  // raising the index.
  Objects[2]->Active = false;
  MakeTarget(5, 6, 7, 8);
  EXPECT_EQ(Objects[2]->Image, Target);
  EXPECT_EQ(ObjectsIndex, 3);
  // Marking every slot active by hand makes the table full without running a maker for each one.
  // The next maker then has to reuse slot 1 and leave the index alone.
  for (int i = 1; i <= MaxObjects; ++i) Objects[i]->Active = true;
  ObjectsIndex = MaxObjects;
  MakeTarget(1, 2, 3, 4);
  EXPECT_EQ(ObjectsIndex, MaxObjects);
  EXPECT_EQ(Objects[1]->x, 1);
  EXPECT_EQ(Objects[1]->Image, Target);
}

TEST_F(ObjectTest, DebrisDrawsFiveTimesInOrderAndDriftDecaysToSixteen) {
  MakeDebris(100, 200);
  // The generator is replayed from the same seed, and each expectation below takes one draw. They
  // must stay in the maker's order: dx, dy, dd, Range, Color. Equal seeds at the end show that
  // nothing more was drawn.
  Lcg m(kSeed);
  const ObjectRec& o = *Objects[1];
  EXPECT_EQ(o.dx, static_cast<int>(m.Random(50)) - 25);
  EXPECT_EQ(o.dy, static_cast<int>(m.Random(50)) - 25);
  EXPECT_EQ(o.dd, static_cast<int>(m.Random(96)) - 47);
  EXPECT_EQ(o.Range, static_cast<int>(m.Random(20)) + 1);
  EXPECT_EQ(o.Color, m.Random(50) <= 25 ? xLightGray : xWhite);
  EXPECT_EQ(RandSeed, m.seed());

  ObjectRec& p = *Objects[1];
  // Fixed values replace the random drift. The decay comes before the step, so a dx of 24 moves
  // the object 23 first, and from 16 on it no longer shrinks.
  p.dx = 24;
  p.dy = 0;
  p.Range = 100;
  const int drift[] = {23, 22, 21, 20, 19, 18, 17, 16, 16, 16};
  for (int want : drift) {
    const Longint x = p.x;
    MoveObjects();
    EXPECT_EQ(p.x - x, want);
  }
  EXPECT_EQ(p.Mileage, 10);
}

TEST_F(ObjectTest, SpinWrapsOnceIntoTheBand) {
  MakeBlast2(0, 0, false);
  const ObjectRec& b = *Objects[1];
  EXPECT_EQ(b.d, 0);
  ControlObjects();
  // The values fit a step of -16 with 384 added at most once a call: 0 - 16 + 384 = 368, still
  // below the band, then 368 - 16 + 384 = 736.
  EXPECT_EQ(b.d, 368);
  ControlObjects();
  EXPECT_EQ(b.d, 736);

  // A shockwave whose spin draw gives 0 keeps d 0.
  Longint seed = 1;
  // Looks for a seed whose first Random(48) is 24, the draw that gives no spin. RandSeed has to be
  // set right before the maker so that this is the draw it gets.
  for (;; ++seed) {
    Lcg m(seed);
    if (m.Random(48) == 24) break;
  }
  RandSeed = seed;
  MakeShockwave(0, 0, 30);
  const ObjectRec& s = *Objects[2];
  EXPECT_EQ(s.dd, 0);
  EXPECT_EQ(s.Rate, 30);
  EXPECT_EQ(s.Range, 10);
  ControlObjects();
  // Without spin the wrap is skipped too, otherwise d would become 384.
  EXPECT_EQ(s.d, 0);
}

TEST_F(ObjectTest, MakersAndTheirFields) {
  VesselRec& v = Ship(1, 1000, 2000);
  v.dx = 3;
  v.dy = -3;
  MakeHeading(1);
  // The motion (3, -3) is about 4.2 long, yet gets no arrow, while (4, 0) does, so the limit is
  // not on the vector's length.
  EXPECT_EQ(ObjectsIndex, 0);  // too slow for an arrow
  v.dx = 4;
  v.dy = 0;
  v.VesselHeading = 390;
  MakeHeading(1);
  ASSERT_EQ(ObjectsIndex, 1);
  // With dx 4 the arrow stands three steps ahead of the vessel (1000 + 12) and its old position
  // two (1000 + 8).
  EXPECT_EQ(Objects[1]->x, 1012);
  EXPECT_EQ(Objects[1]->ox, 1008);
  EXPECT_EQ(Objects[1]->d, 390);
  EXPECT_EQ(Objects[1]->Range, 1);
  MakeFlash(10, 20, 400, 1);
  // One step of vessel 1 behind the given point: 10 - 4.
  EXPECT_EQ(Objects[2]->ox, 6);
  EXPECT_EQ(Objects[2]->od, 400);
  EXPECT_EQ(Objects[2]->Image, Flash);
  MakeFriendlyTrack(1);
  EXPECT_EQ(Objects[3]->ox, 1004);
  EXPECT_EQ(Objects[3]->Color, xLightBlue);
  MakeBlast4(0, 0);
  EXPECT_EQ(Objects[4]->Image, Blast3);
  EXPECT_EQ(RandSeed, kSeed);  // markers and blasts draw nothing
}

TEST_F(ObjectTest, WarpStreaks) {
  struct Warp {
    int level, spread, offset;
  };
  const Warp warps[] = {{100, 208, 0}, {300, 176, 2}, {600, 128, 4}, {700, 128, 5}, {800, 128, 6}, {1000, 160, 7}};
  for (const Warp& w : warps) {
    SCOPED_TRACE(w.level);
    // Starts each level afresh, so that the two streaks always take slots 1 and 2.
    SetUp();
    VesselRec& v = Ship(1, 1000, 2000);
    v.dx = 40;
    v.WarpLevel = static_cast<Integer>(w.level);
    MakeWarpTrail(1);
    ASSERT_EQ(ObjectsIndex, 2);
    const ObjectRec& a = *Objects[1];
    const ObjectRec& b = *Objects[2];
    EXPECT_EQ(a.ox, 1090);  // 10 beyond two frames ahead
    // The start is one step ahead (1000 + 40), moved by offset along an angle spread units either
    // side of 384, where 384 units make a full turn. Level 300: 176 units are 165 degrees, so x is
    // 1040 - 1.93, rounded to 1038.
    EXPECT_EQ(a.x, gx::Round(1040 + w.offset * vCos[384 - w.spread]));
    EXPECT_EQ(a.y, gx::Round(2000 + w.offset * vSin[384 - w.spread]));
    EXPECT_EQ(b.y, gx::Round(2000 + w.offset * vSin[384 + w.spread]));
    EXPECT_EQ(a.Image, Laser);
    EXPECT_EQ(a.Range, 3);
    if (w.level == 100) {
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
    }
  }
}

TEST_F(ObjectTest, ScreenShakeSequenceOfAKnock) {
  setenv("GX_HEADLESS", "1", 1);
  ScreenKnocked = true;
  ScreenKnockDX = 30;
  // One display start row for each call. The last is 0 while the shake is still on, so row 0 alone
  // does not mean it has ended; the call after it clears the flag.
  const int lines[] = {60, 60, 12, 36, 44, 16, 18, 30, 16, 8, 20, 14, 2, 12, 12, 4, 4, 6, 4, 0};
  for (int want : lines) {
    HandleScreenKnock();
    int x = -1, y = -1;
    platform::VideoGetDisplayStart(x, y);
    EXPECT_EQ(y, want);
    EXPECT_TRUE(ScreenKnocked);
  }
  HandleScreenKnock();
  int x = -1, y = -1;
  platform::VideoGetDisplayStart(x, y);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(ScreenKnocked);
  EXPECT_EQ(ScreenKnockX, 0);
}

// Checks the star field from two sides: Shown gathers the pixels the star records claim, Lit those
// really set on the screen. Nothing else is drawn here, so the two sets must be equal after
// DoStars.
class StarTest : public weapons_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    setenv("GX_HEADLESS", "1", 1);
    bgi::InitGraph(bgi::kMode640x480);
    bgi::SetViewPort(0, 0, 479, 479, true);
    wx = owx = 0;
    wy = owy = 0;
    wm = 3;  // zoomed out: about 31 x 31 blocks per plane
    SubFrameCount = 0;
  }
  static int Stars(int plane) {
    int n = 0;
    for (auto& col : StarPlane[plane]->Star)
      for (auto& s : col) n += s.StarType != 0 ? 1 : 0;
    return n;
  }
  // The pixels of the stars that say they are on the screen.
  static std::set<std::pair<int, int>> Shown() {
    // A set counts stars that share a pixel once, as the screen does. Positions outside the 480 x
    // 480 viewport are left out because they are clipped.
    std::set<std::pair<int, int>> shown;
    for (int p = 0; p < 4; ++p)
      for (auto& col : StarPlane[p]->Star)
        for (auto& s : col)
          if (s.OnScreen != 0 && s.ox >= 0 && s.ox < 480 && s.oy >= 0 && s.oy < 480) shown.insert({s.ox, s.oy});
    return shown;
  }
  static std::set<std::pair<int, int>> Lit() {
    std::set<std::pair<int, int>> lit;
    const std::uint8_t* p = platform::VideoPixels();
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 480; ++x)
        if (p[y * platform::VideoWidth() + x] != 0) lit.insert({x, y});
    return lit;
  }
};

TEST_F(StarTest, StarScapeDrawsInOrderAndFillsThePlanes) {
  StarScape();
  Lcg m(kSeed);
  int count[4] = {};
  // Each of the 4096 blocks of a plane takes one draw and holds a star with a chance of 5 - p
  // percent: about 205 in plane 0 and 82 in plane 3.
  for (int p = 0; p < 4; ++p)
    for (int b = 0; b < 64 * 64; ++b)
      if (m.Random(100) < static_cast<std::uint32_t>(5 - p)) {
        // A placed star uses three more draws. Another number would shift all later blocks and the
        // final seed.
        m.Skip(3);
        ++count[p];
      }
  EXPECT_EQ(RandSeed, m.seed());
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Stars(p), count[p]);
  EXPECT_NEAR(count[0], 205, 45);
  EXPECT_NEAR(count[3], 82, 30);
  EXPECT_EQ(StarPlane[0]->CenterX, 1073741823);
  WipeStarScape();
  EXPECT_EQ(Stars(0) + Stars(3), 0);
}

TEST_F(StarTest, EveryStarStaysExactlyOnePixel) {
  StarScape();
  DoStars();
  const auto first = Lit();
  // Guards against an empty screen, on which the comparisons below would pass without proving
  // anything.
  EXPECT_GT(first.size(), 20u);
  // Still camera: every star erased and redrawn at the same pixel.
  SubFrameCount = 1;
  DoStars();
  EXPECT_EQ(Lit(), first);
  EXPECT_EQ(Lit(), Shown());
  // Moving camera: the stars move; none stays behind where it was.
  const Longint seed = RandSeed;
  for (int f = 2; f < 40; ++f) {
    SubFrameCount = f;
    // The old camera is saved before the new one moves, so DoStars sees both ends of the step.
    owx = wx;
    owy = wy;
    wx += 370;
    wy -= 110;
    DoStars();
    // A star not erased at its old pixel would be lit without a record claiming it.
    EXPECT_EQ(Lit(), Shown()) << f;
  }
  EXPECT_NE(Lit(), first);
  EXPECT_EQ(RandSeed, seed);  // drawing draws nothing
  if (const char* dir = std::getenv("GX_PICTURES")) platform::VideoSavePng(std::string(dir) + "/stars.png");
}

}  // namespace
