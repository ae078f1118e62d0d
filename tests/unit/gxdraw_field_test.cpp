// The battle field: what each vessel, device and object looks like, which
// of them are redrawn, the overview's mapping, and the rule under it all:
// erasing what was drawn and drawing anew leaves nothing behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "game/GXdraw.h"
#include "game/GXdraw_field.h"
#include "game/MorvMous.h"
#include "game/gxdevice.h"
#include "game/mvsprite.h"
#include "platform/graph.h"
#include "tests/unit/gxdraw_fixture.h"

namespace {

using namespace gx;
namespace bgi = platform::bgi;
using gxtest::Dot;
using gxtest::Extent;

using FieldTest = gxtest::DrawTest;
using SpriteFieldTest = gxtest::SpriteTest;

TEST(RotationFrame, HeadingsTakeTheNearestOfTwentyFourFramesTiesToEven) {
  struct Case {
    int heading, frame;
  } cases[] = {{0, 0}, {376, 0}, {8, 0}, {9, 23}, {24, 22}, {16, 23}, {40, 22}, {200, 12}, {384 + 9, 23}, {767, 0}};
  for (const Case& c : cases) EXPECT_EQ(field::RotationFrame(c.heading), c.frame) << c.heading;
}

TEST_F(SpriteFieldTest, ASpriteVesselIsTheBlockOfItsHeadingAndZoomCentredOnItsPoint) {
  // A cruiser is a sprite too when the capital ships are bitmapped (the
  // setting kept for the tests after this one).
  struct Keep {
    bool was = gxini.BitCaps;
    ~Keep() { gxini.BitCaps = was; }
  } keep;
  gxini.BitCaps = true;
  struct Case {
    int type, heading, zoom, frame;
  } cases[] = {{Hornet, 0, 0, 0}, {Hornet, 24, 1, 22}, {Hornet, 200, 2, 12}, {Hornet, 9, 3, 23}, {Cruiser, 200, 1, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 1000 + c.heading);
    ClearRecords();
    bgi::ClearDevice();
    wm = owm = c.zoom;
    VesselRec& v = Place(c.type, 200 << c.zoom, 150 << c.zoom, c.heading);
    v.Thruster = 0;
    v.Turrets = false;
    SubFrame();
    const std::vector<Dot> drawn = FieldDots();
    ASSERT_FALSE(drawn.empty());
    bgi::ClearDevice();
    const ImageBufferB& s = *(*ImageB)[(*ImageSet)[c.type] + c.zoom * 24 + c.frame];
    vsPutImage(static_cast<Integer>(200 - s.CenterX), static_cast<Integer>(150 - s.CenterY),
               static_cast<Integer>(200 - s.CenterX + s.SizeX), static_cast<Integer>(150 - s.CenterY + s.SizeY), s.Data);
    EXPECT_EQ(drawn, FieldDots());
  }
}

TEST_F(FieldTest, DartsShrinkWithTheZoomStep) {
  // Heading 0 (along +x): the nose points lie at the outer radius 7.5
  // degrees either side, the rear points at the inner radius at 120, 180
  // and 240 degrees.
  struct Case {
    int type, zoom;
    Extent extent;  // round the vessel's pixel
  } cases[] = {
      {Frigate, 3, {-6, -5, 10, 5}},     // radii 80 and 48: 10 and 6 pixels
      {Frigate, 0, {-48, -42, 79, 42}},  // 79.3 and 10.4 for the nose
      {Destroyer, 1, {-36, -31, 59, 31}},
      {Dreadnaught, 2, {-36, -31, 59, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type * 10 + c.zoom);
    ClearRecords();
    bgi::ClearDevice();
    wm = owm = c.zoom;
    VesselRec& v = Place(c.type, 200 << c.zoom, 200 << c.zoom);
    v.Turrets = false;
    SubFrame();
    const Extent e = ExtentOf(FieldDots());
    EXPECT_EQ(e, (Extent{200 + c.extent.x1, 200 + c.extent.y1, 200 + c.extent.x2, 200 + c.extent.y2}));
    EXPECT_EQ(Pixel(200 + c.extent.x2, 199), xWhite);  // the nose, in the vessel's Color
  }
}

TEST_F(FieldTest, TurretsAndTheEjectedPilotTakeTheirShapes) {
  // Heading 0 (along +x), zoom 0, the turret mounted on the hull's centre
  // and turned by a quarter turn (down the screen) or not at all; the dart
  // in a colour of its own, so that the turret's white pixels stand apart.
  struct Case {
    const char* what;
    Integer turretImage, turretAngle;
    Extent extent;  // of the white pixels round the vessel's pixel
  } cases[] = {
      // barrel tip 10 along the turret's angle, the body a diamond of radius 3
      {"small square", SmallTurret, 0, {-3, -3, 10, 3}},
      {"small square turned", SmallTurret, dpi2, {-3, -3, 3, 10}},
      {"large square", LargeTurret, 0, {-6, -6, 20, 6}},
      // points 10 out at 60 degrees either side, the rear 3 out at 120 and
      // 240 degrees
      {"wedge", MissleTurret, 0, {-2, -9, 5, 9}},
      // head 4 forward, hips 2 back, legs 6 out at 150 and 210 degrees,
      // arms 4 out at 30 degrees either side
      {"ejected pilot", 0, 0, {-5, -3, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearRecords();
    bgi::ClearDevice();
    VesselRec& v = Place(Frigate, 200, 200);
    v.d = v.od = v0;
    v.Color = 99;
    if (c.turretImage == 0) {
      v.Image = Eject;
    } else {
      ASSERT_NE(v.Payload[1], nullptr);
      v.Turrets = true;
      v.NumberOfWeapons = 1;
      PayloadRec& p = *v.Payload[1];
      p.TurretControl = FullAuto;
      p.TurretImage = c.turretImage;
      p.TurretAngle = c.turretAngle;
      p.posdist[0] = 0;
    }
    SubFrame();
    std::vector<Dot> white;
    for (const Dot& d : FieldDots())
      if (d.colour == xWhite) white.push_back(d);
    ASSERT_FALSE(white.empty());
    EXPECT_EQ(ExtentOf(white), (Extent{200 + c.extent.x1, 200 + c.extent.y1, 200 + c.extent.x2, 200 + c.extent.y2}));
    if (c.turretImage != 0) {
      EXPECT_EQ(v.Payload[1]->oTurretAngle, c.turretAngle);
    }
    // Moved on, the shape drawn last is erased with it.
    v.x += 100;
    SubFrame();
    for (const Dot& d : FieldDots()) ASSERT_GE(d.x, 250) << d.x << "," << d.y;
  }
}

TEST_F(FieldTest, OnlyWhatLayInTheLastViewWithItsMarginIsRedrawn) {
  // Each thing was last drawn just left of the last view (which starts at
  // world x 0) and is now at (100, 100).
  struct Case {
    const char* what;
    Longint offset;
    bool redrawn;
  } cases[] = {{"vessel", -300, true}, {"vessel", -301, false}, {"device", -50, true},  {"device", -51, false},
               {"object", -500, true}, {"object", -501, false}, {"laser", -100000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.offset));
    ClearRecords();
    bgi::ClearDevice();
    const std::string what = c.what;
    if (what == "vessel") {
      VesselRec& v = Place(Frigate, 100, 100);
      v.ox = c.offset;
      v.Turrets = false;
    } else if (what == "device") {
      DeviceRec& d = *Device[1];
      DeviceIndex = 1;
      d.Active = true;
      d.Image = LargeShot;
      d.x = d.y = d.oy = 100;
      d.ox = c.offset;
    } else {
      ObjectRec& o = *Objects[1];
      ObjectsIndex = 1;
      o.Active = true;
      o.Image = static_cast<Byte>(what == "laser" ? Laser : Trail);
      o.Range = 10;
      o.Color = xWhite;
      o.x = o.y = o.oy = 100;
      o.ox = c.offset;
    }
    SubFrame();
    EXPECT_EQ(!FieldDots().empty(), c.redrawn);
  }
}

TEST_F(SpriteFieldTest, ACloakedVesselVanishesWhileThePlayersOwnBlinksOnOddFrames) {
  VesselRec& own = Place(Hornet, 100, 100);
  VesselRec& other = Place(Hornet, 300, 300);
  ScreenVessel = 1;
  own.Cloaked = other.Cloaked = true;
  own.Thruster = other.Thruster = 0;
  for (Longint frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    FrameCount = frame;
    SubFrame();
    EXPECT_EQ(Pixel(100, 100) != 0, frame % 2 == 1);
    EXPECT_EQ(Pixel(300, 300), 0);
  }
  // Uncloaked, it shows again.
  other.Cloaked = false;
  SubFrame();
  EXPECT_NE(Pixel(300, 300), 0);
}

TEST_F(FieldTest, TheShieldRingShowsEachPointsFlareAndIsErasedWhenItDies) {
  // A fighter with the round shield; without image sets its ring is all
  // that is drawn.
  VesselRec& v = Place(Hornet, 200, 200);
  v.Thruster = 0;
  // No flare: no ring, and the ring is not taken as drawn.
  SubFrame();
  EXPECT_FALSE(v.ShieldFlaring);
  EXPECT_TRUE(FieldDots().empty());
  // Point 3 flares: the segment from point 2 to point 3 shows it, thick.
  v.ShieldFlare[3] = 4;
  SubFrame();
  EXPECT_TRUE(v.ShieldFlaring);
  const std::vector<Dot> dots = FieldDots();
  ASSERT_FALSE(dots.empty());
  // Points 2 and 3 lie 51 and 76 units round from the heading, at 1.25
  // times the hull's radius; the black segment after it covers its end.
  const Real g = Round(v.Size * 1.25L);
  const int x2 = 200 + Round(g * vCos[51]), y2 = 200 + Round(g * vSin[51]);
  const int x3 = 200 + Round(g * vCos[76]), y3 = 200 + Round(g * vSin[76]);
  EXPECT_GE(dots.size(), 20u);
  for (const Dot& d : dots) {
    ASSERT_EQ(d.colour, xShieldColor[4]);
    ASSERT_TRUE(d.x >= x3 - 1 && d.x <= x2 + 1 && d.y >= y2 - 1 && d.y <= y3 + 1) << d.x << "," << d.y;
  }
  // The flare dies down: the ring drawn last is erased, the flag cleared.
  v.ShieldFlare[3] = 0;
  SubFrame();
  EXPECT_FALSE(v.ShieldFlaring);
  EXPECT_TRUE(FieldDots().empty());
}

TEST_F(FieldTest, FlamesWhoseAnglesPassTheTablesAreDrawnAsTheSameAngleFolded) {
  // The side thrusters of heading 767 burn at 767 + 288, whose base points
  // lie another 256 beyond: past the tables' 1151.
  auto flames = [&](int heading) {
    ClearRecords();
    bgi::ClearDevice();
    // No image sets are loaded: the flames alone are drawn.
    VesselRec& v = Place(Wyvern, 200, 200);
    v.d = v.od = static_cast<Integer>(heading);
    v.SideThruster = 20;
    v.Thruster = 30;
    SubFrame();
    return FieldDots();
  };
  const std::vector<Dot> folded = flames(767), plain = flames(383);
  EXPECT_FALSE(folded.empty());
  EXPECT_EQ(folded, plain);
}

TEST_F(FieldTest, ShotsAreSquaresOfTheirWorldSize) {
  struct Case {
    Byte image;
    int zoom;
    Longint x;
    int width;  // pixels across
  } cases[] = {
      {SmallShot, 0, 200, 3},  {SmallShot, 2, 800, 2}, {SmallShot, 2, 802, 1}, {MediumShot, 0, 200, 7},
      {LargeShot, 0, 200, 17}, {LargeShot, 3, 1600, 3}, {LargeShot, 3, 1605, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.image) + " zoom " + std::to_string(c.zoom) + " at " + std::to_string(c.x));
    ClearRecords();
    bgi::ClearDevice();
    wm = owm = c.zoom;
    DeviceRec& d = *Device[1];
    DeviceIndex = 1;
    d.Active = true;
    d.Image = c.image;
    d.x = d.ox = d.y = d.oy = c.x;
    SubFrame();
    const Extent e = ExtentOf(FieldDots());
    EXPECT_EQ(e.x2 - e.x1 + 1, c.width);
    EXPECT_EQ(e.y2 - e.y1 + 1, c.width);
    EXPECT_EQ(Pixel(e.x1, e.y1), xYellow);
    // Erased for good: nothing is left, and its colour is 0.
    d.Color = xYellow;
    EraseDevice(1);
    EXPECT_TRUE(FieldDots().empty());
    EXPECT_EQ(d.Color, 0);
  }
}

TEST_F(FieldTest, AShockwaveGrowsAndStepsDownTheShieldColoursToBlack) {
  ObjectRec& o = *Objects[1];
  ObjectsIndex = 1;
  o.Active = true;
  o.Image = Shockwave;
  o.x = o.ox = o.y = o.oy = 200;
  o.Color = 8;
  o.Rate = 3;
  o.Range = 100;
  for (int step = 1; step <= 9; ++step) {
    SCOPED_TRACE(step);
    SubFrame();
    EXPECT_EQ(o.Size, 3 * step);
    const std::vector<Dot> dots = FieldDots();
    if (step <= 7) {
      ASSERT_FALSE(dots.empty());
      for (const Dot& d : dots) ASSERT_EQ(d.colour, xShieldColor[8 - step]);
      // The ring of 16 points round the centre, not turned with the heading.
      EXPECT_EQ(ExtentOf(dots), (Extent{200 - 3 * step, 200 - 3 * step, 200 + 3 * step, 200 + 3 * step}));
    } else {
      EXPECT_TRUE(dots.empty());
    }
  }
}

TEST_F(FieldTest, AnObjectThatHasRunItsRangeIsErasedInThatSubFrameAndNotDrawn) {
  ObjectRec& o = *Objects[1];
  ObjectsIndex = 1;
  o.Active = true;
  o.Image = Debris;
  o.Color = xWhite;
  o.x = o.ox = o.y = o.oy = 200;
  o.d = o.od = v0;
  o.Range = 2;
  o.Mileage = 1;
  SubFrame();
  EXPECT_FALSE(FieldDots().empty());
  o.Mileage = 2;
  o.x += 30;
  SubFrame();
  EXPECT_FALSE(o.Active);
  EXPECT_TRUE(FieldDots().empty());
}

TEST_F(FieldTest, RecordsWithOddValuesDrawNothingOutsideTheField) {
  // Fields a damaged scenario or a slip elsewhere could leave: images past
  // the image tables, thruster and turret counts, kinds and flares past
  // their tables, lengths past the 16-bit screen, a camera past its zoom
  // steps. Nothing may be read outside a table (checked builds stop) and
  // nothing drawn outside the field.
  platform::bgi::SetViewPort(0, 0, 639, 479, true);
  platform::bgi::SetFillStyle(platform::bgi::SolidFill, 99);
  platform::bgi::Bar(479, 0, 639, 479);
  platform::bgi::SetViewPort(FieldX1, FieldY1, Fieldx2, Fieldy2, true);
  const std::vector<std::uint8_t> before = gxtest::Screen();
  for (int image : {5000, -7, 582, 1024, 331}) {
    VesselRec& v = Place(Wyvern, 300, 300, 100);
    v.Image = static_cast<Integer>(image);
    v.Thrusters[1] = 99;
    v.Thrusters[4] = -3;
    v.Thruster = 32000;
    v.SideThruster = -32000;
    v.thrusterDist[1][1] = 30000;
    v.Turrets = true;
    v.NumberOfWeapons = 200;
    v.ShieldFlare.Fill(200);
    v.ShieldDeviation.Fill(30000);
    v.Size = 65535;
    v.Cloaked = image == 331;
    if (v.Payload[1]) {
      v.Payload[1]->TurretControl = FullAuto;
      v.Payload[1]->TurretImage = 9;
      v.Payload[1]->posdist[0] = 32000;
      v.Payload[1]->TurretAngle = -32000;
    }
  }
  for (int k = 1; k <= 3; ++k) {
    DeviceRec& d = *Device[k];
    d.Active = true;
    d.Image = static_cast<Byte>(k == 1 ? 255 : k == 2 ? HeatSeeker : LargeShot);
    d.ScreenImage = 32000;
    d.x = d.ox = d.y = d.oy = 250 * k;
    d.d = -500;
  }
  DeviceIndex = 3;
  for (int k = 1; k <= 4; ++k) {
    ObjectRec& o = *Objects[k];
    o.Active = true;
    o.Image = static_cast<Byte>(k == 1 ? 200 : k == 2 ? Shockwave : k == 3 ? Blast1 : Laser);
    o.Color = 77;
    o.Size = 32000;
    o.Rate = 32000;
    o.Range = 1000;
    o.x = o.ox = o.y = o.oy = 120 * k;
    o.d = o.od = 30000;
  }
  ObjectsIndex = 4;
  for (Longint zoom : {Longint(9), Longint(-4), Longint(2)}) {
    wm = zoom;
    SubFrame();
  }
  wx = owx = 2147483000;
  SubFrame();
  for (int i = 1; i <= VesselIndex; ++i) EraseVessel(static_cast<Integer>(i));
  for (int k = 1; k <= 3; ++k) EraseDevice(static_cast<Integer>(k));
  for (int k = 1; k <= 4; ++k) EraseObject(static_cast<Integer>(k));
  const std::vector<std::uint8_t> after = gxtest::Screen();
  for (int y = 0; y < 480; ++y)
    for (int x = 479; x < 640; ++x) ASSERT_EQ(after[y * 640 + x], before[y * 640 + x]) << x << "," << y;
}

TEST_F(SpriteFieldTest, ErasingThenDrawingLeavesOnlyTheStarsOnceEverythingHasGone) {
  // Sprite fighters with flames and shield flares, darts with turrets,
  // shots, missiles, debris, blasts, trails, markers and a shockwave fly
  // out of the view in every direction while the camera pans and zooms
  // out; one vessel docks, one device ends and one object runs its range
  // in view. Then the field holds only stars.
  ScreenVessel = 1;
  const int types[] = {Hornet, Wyvern, Frigate, Typhoon, Destroyer, Mosquito};
  for (int i = 0; i < 12; ++i) {
    VesselRec& v = Place(types[i % 6], 120 + 20 * i, 140 + 15 * i, 32 * i, 1 + i % 2);
    v.dx = (i % 2 ? 1 : -1) * (14 + i);
    v.dy = (i % 3 ? -1 : 1) * (12 + i);
    v.Thruster = static_cast<Integer>(10 + i);
    v.SideThruster = static_cast<Integer>(i % 3 ? -8 : 8);
    if (i % 3 == 0) v.ShieldFlare.Fill(static_cast<Byte>(1 + i % 8));
  }
  for (int k = 1; k <= 12; ++k) {
    DeviceRec& d = *Device[k];
    d.Active = true;
    d.Image = static_cast<Byte>(k % 3 == 0 ? HeatSeeker : k % 3 == 1 ? SmallShot : LargeShot);
    d.x = d.ox = 100 + 25 * k;
    d.y = d.oy = 300 - 10 * k;
    d.d = d.od = static_cast<Integer>(v0 + 30 * k);
    d.dx = (k % 2 ? -1 : 1) * (15 + k);
    d.dy = (k % 3 ? 1 : -1) * (13 + k);
  }
  DeviceIndex = 12;
  const Byte kinds[] = {Debris, Blast1, Blast3, Trail, Bracket, Target, Track, Karat, Flash, Shockwave, Star, Blast2};
  for (int k = 1; k <= 12; ++k) {
    ObjectRec& o = *Objects[k];
    o.Active = true;
    o.Image = kinds[k - 1];
    o.x = o.ox = 90 + 28 * k;
    o.y = o.oy = 100 + 22 * k;
    o.d = o.od = v0;
    o.dd = -16;
    o.dx = (k % 2 ? 1 : -1) * (16 + k);
    o.dy = (k % 4 < 2 ? 1 : -1) * (12 + k);
    o.Range = 1000;
    o.Color = static_cast<Byte>(o.Image == Shockwave ? 8 : xLightGray);
    o.Rate = 2;
  }
  ObjectsIndex = 12;
  StarScape();
  for (int sub = 0; sub < 200; ++sub) {
    // The simulation's part: everything moves on, the camera follows at
    // its own pace and zooms out half-way.
    FrameCount = sub;
    for (int i = 1; i <= VesselIndex; ++i) {
      VesselRec& v = *Vessel[i];
      v.x += v.dx;
      v.y += v.dy;
      v.d = StoredHeading(v.d + 5);
      for (int k = 1; k <= v.NumberOfWeapons; ++k)
        if (v.Payload[k]) v.Payload[k]->TurretAngle = static_cast<Integer>((sub * 7 + k * 40) % 384);
    }
    for (int k = 1; k <= DeviceIndex; ++k) {
      Device[k]->x += Device[k]->dx;
      Device[k]->y += Device[k]->dy;
    }
    for (int k = 1; k <= ObjectsIndex; ++k) {
      ObjectRec& o = *Objects[k];
      o.x += o.dx;
      o.y += o.dy;
      o.d = StoredHeading(o.d + o.dd);
    }
    wx += 2;
    wy -= 1;
    if (sub == 60) wm = 1;
    DoStars();
    SubFrame();
    // The logical step after the drawing (the camera unchanged).
    if (sub == 5) {
      EraseVessel(1);
      Vessel[1]->DockedTo = 4;
      Device[5]->Active = false;
      EraseDevice(5);
      Objects[4]->Mileage = Objects[4]->Range;
    }
  }
  // Every pixel left on the field is a star where the star field drew one.
  std::set<std::pair<int, int>> stars;
  for (int p = 0; p <= 3; ++p)
    for (const auto& column : StarPlane[p]->Star)
      for (const StarType& star : column)
        if (static_cast<std::uint32_t>(star.OnScreen) & 0x80000000u) stars.insert({star.ox, star.oy});
  ASSERT_FALSE(stars.empty());
  for (const Dot& d : FieldDots()) {
    ASSERT_TRUE(stars.count({d.x, d.y})) << "left at " << d.x << "," << d.y << " in colour " << d.colour;
    ASSERT_TRUE(d.colour == xDarkGray || d.colour == xLightGray || d.colour == xWhite) << d.colour;
  }
}

TEST_F(FieldTest, TheOverviewShowsEveryVesselAtAHundredWorldUnitsToThePixel) {
  MouseX = 460;  // the cursor out of the way
  MouseY = 460;
  VesselRec& blue = Place(Hornet, 0, 0);
  VesselRec& red = Place(Hornet, -150, 250, 0, 2);
  VesselRec& frigate = Place(Frigate, 9000, -4000, 0, 2);
  frigate.d = frigate.od = v0 + dpi2;  // down the screen
  VesselRec& cloaked = Place(Hornet, 20000, 20000);
  cloaked.Cloaked = true;
  red.Active = false;
  TacticalUpdateDisplay();
  // The small marker's arrowhead passes through its point.
  EXPECT_EQ(Pixel(225, 225), xLightBlue);
  std::vector<Dot> big;
  for (const Dot& d : FieldDots())
    if (d.x >= 300 && d.x <= 330 && d.y >= 170 && d.y <= 200) big.push_back(d);
  // A capital ship's dart: the nose 10 pixels below its point, the rear 6
  // above and to the sides.
  EXPECT_EQ(ExtentOf(big), (Extent{315 - 5, 185 - 6, 315 + 5, 185 + 10}));
  for (const Dot& d : big) EXPECT_EQ(d.colour, xLightRed);
  // A cloaked vessel is not shown, yet it is taken as drawn where it is.
  EXPECT_EQ(Pixel(425, 425), 0);
  EXPECT_EQ(cloaked.ox, 20000);
  // Moved on: the marker drawn last is erased.
  red.Active = true;
  blue.x = 5000;
  cloaked.x = 100;
  TacticalUpdateDisplay();
  EXPECT_EQ(Pixel(224, 227), xLightRed);
  EXPECT_EQ(Pixel(275, 225), xLightBlue);
  for (const Dot& d : FieldDots())
    if (std::abs(d.x - 225) <= 6 && std::abs(d.y - 225) <= 6) {
      EXPECT_NE(d.colour, xLightBlue) << d.x << "," << d.y;
    }
  EXPECT_EQ(cloaked.ox, 100);
  // Switching clears the field, not the panels, and toggles the view.
  platform::bgi::SetViewPort(0, 0, 639, 479, true);
  platform::bgi::PutPixel(600, 300, 99);
  platform::bgi::SetViewPort(FieldX1, FieldY1, Fieldx2, Fieldy2, true);
  SwitchTacticalDisplay();
  EXPECT_TRUE(TacticalDisplay);
  EXPECT_TRUE(FieldDots().empty());
  EXPECT_EQ(Pixel(600, 300), 99);
}

}  // namespace
