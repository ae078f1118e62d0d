// Vessel control and movement, frame by frame, against values worked out by
// hand from the game's rules (Round halves to even, Trunc towards zero, the
// angle tables in 384ths).
#include <gtest/gtest.h>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gxvessel.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace gx;

class VesselControlTest : public gxtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Input.Fill({});
  }

  // A player's vessel at rest at the origin, heading 384 (+x), row 1.
  VesselRec& Ship(int slot = 1) {
    VesselRec& v = *Vessel[slot];
    v.Active = true;
    v.vtype = Hornet;
    v.control = Player;
    v.ControlParam = 1;
    v.d = v.od = 384;
    v.Thrust = 200;
    v.RVT = 10;
    v.LVT = 10;
    v.Brake = 20;
    v.ThrustDrain = 5;
    v.BrakeDrain = 3;
    v.Power = 1000;
    v.Thrusters[1] = 4;
    v.Side = 1;
    if (slot > VesselIndex) VesselIndex = static_cast<Integer>(slot);
    return v;
  }
  PayloadRec& Mount(VesselRec& v, int slot, int act, int type = 3) {
    v.Payload[slot] = new PayloadRec{};
    if (slot > v.NumberOfWeapons) v.NumberOfWeapons = static_cast<Byte>(slot);
    v.Payload[slot]->PrimaryActivation = static_cast<Byte>(act);
    v.Payload[slot]->PayloadType = static_cast<Byte>(type);
    return *v.Payload[slot];
  }
  void Hold(int index, int value = 63, int row = 1) { Input[row][index] = static_cast<Byte>(value); }
  // The vessel part of one logical frame.
  void Frame() {
    ControlVessels();
    MoveVessels();
    ++FrameCount;
  }
};

TEST_F(VesselControlTest, ThrustThenDragFrameByFrame) {
  VesselRec& v = Ship();
  Hold(1);
  // Thrust 200 at input 63 adds 200 * 63/252 = 50 along the heading, the sum
  // is multiplied by 0.9 and rounded; drag 0.97 follows and moves the ship.
  struct Step {
    Longint dxAfterControl, dx, x, power;
  } steps[] = {
      {45, 44, 44, 995},     // Round(50 * 0.9) = 45; Round(43.65) = 44
      {85, 82, 126, 990},    // Round(94 * 0.9 = 84.6); Round(82.45)
      {119, 115, 241, 985},  // Round(132 * 0.9 = 118.8); Round(115.43)
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(FrameCount);
    ControlVessels();
    EXPECT_EQ(v.dx, s.dxAfterControl);
    EXPECT_EQ(v.dy, 0);
    MoveVessels();
    ++FrameCount;
    EXPECT_EQ(v.dx, s.dx);
    EXPECT_EQ(v.x, s.x);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.Power, s.power);
  }
  // Heading of the velocity (119, 0) after the third push: the zero
  // component counts as 1, and the arc tangent of 96 div 119 = 0 gives 384.
  EXPECT_EQ(v.VesselHeading, 384);
}

TEST_F(VesselControlTest, FlameLengthFlickersWithOneDraw) {
  VesselRec& v = Ship();
  ControlVessels();
  EXPECT_EQ(v.Thruster, 0);
  EXPECT_EQ(RandSeed, 69) << "no draw without a flame";
  Hold(1);
  ControlVessels();
  // (63 * 200) div (4 * 75) = 42, then 42 - 2 + Random(5); from seed 69 the
  // draw is 0 and the seed becomes 69 * 134775813 + 1 mod 2^32.
  EXPECT_EQ(v.Thruster, 40);
  EXPECT_EQ(static_cast<std::uint32_t>(RandSeed), 709596506u);
}

TEST_F(VesselControlTest, TurningWrapsInsideTheHeadingBand) {
  struct Case {
    Integer d;
    int input, value;
    Integer want;
  } cases[] = {
      {760, 4, 63, 386},  // 770 -> 386
      {390, 3, 63, 764},  // 380 -> 764
      {500, 4, 32, 505},  // Round(10 * 32 / 63 = 5.08)
      {500, 3, 50, 492},  // Round(7.94)
      {767, 4, 6, 384},   // Round(0.95) = 1: 768 -> 384
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    VesselRec& v = Ship();
    v.d = c.d;
    Input.Fill({});
    Hold(c.input, c.value);
    ControlVessels();
    EXPECT_EQ(v.d, c.want);
  }
}

TEST_F(VesselControlTest, BrakeTruncatesTowardsZeroAndUsesPower) {
  struct Case {
    int value;
    Longint dx, dy;
  } cases[] = {
      {63, 80, -45},  // f = 0.8: 80.8 -> 80, -45.6 -> -45
      {32, 90, -51},  // f = 1 - 20 * (32/63) / 100 = 0.89841: 90.74, -51.21
  };
  for (const auto& c : cases) {
    VesselRec& v = Ship();
    v.dx = 101;
    v.dy = -57;
    v.Power = 1000;
    Input.Fill({});
    Hold(2, c.value);
    ControlVessels();
    EXPECT_EQ(v.dx, c.dx);
    EXPECT_EQ(v.dy, c.dy);
    EXPECT_EQ(v.Power, 997);
  }
  // (80, -45): arc tangent of (-45 * 96) div 80 = -54 is -31, so 353 + 384;
  // |sin 737| > 0.45 gives |Trunc(-45 / sin 737)| = 92.
  VesselRec& v = Ship();
  v.dx = 101;
  v.dy = -57;
  Input.Fill({});
  Hold(2, 63);
  ControlVessels();
  EXPECT_EQ(v.VesselHeading, 737);
  EXPECT_EQ(v.VesselVelocity, 92);
}

TEST_F(VesselControlTest, NoPowerNoThrustNoBrake) {
  VesselRec& v = Ship();
  v.Power = 5;  // ThrustDrain 5 is not below it
  v.BrakeDrain = 5;
  v.dx = 100;
  Hold(1);
  Hold(2);
  ControlVessels();
  EXPECT_EQ(v.dx, 100);
  EXPECT_EQ(v.Power, 5);
}

TEST_F(VesselControlTest, ComputerKindsWithoutControlKeepTheirCourse) {
  for (int kind : {Modem, Robot2, 0, 200}) {
    SCOPED_TRACE(kind);
    VesselRec& v = Ship();
    v.control = static_cast<Byte>(kind);
    v.dx = 45;
    v.dy = -17;
    v.d = 500;
    v.x = v.y = 0;
    PayloadRec& p = Mount(v, 1, 1);
    p.A1 = -50;
    Hold(1);
    Hold(4);
    Hold(5);
    Frame();
    EXPECT_EQ(v.d, 500);
    EXPECT_EQ(v.dx, 44);   // Round(43.65)
    EXPECT_EQ(v.dy, -16);  // Round(-16.49)
    EXPECT_EQ(v.x, 44);
    EXPECT_EQ(p.A1, -50) << "never fires";
    ClearVesselRecord(v);
  }
}

TEST_F(VesselControlTest, DragRoundsHalvesAndSmallSpeeds) {
  struct Case {
    Longint dx, want;
  } cases[] = {{1, 1}, {-1, -1}, {16, 16}, {17, 16}, {-45, -44}, {1000, 970}, {0, 0}};
  for (const auto& c : cases) {
    VesselRec& v = Ship();
    v.control = Modem;
    v.x = 0;
    v.dx = c.dx;
    MoveVessels();
    EXPECT_EQ(v.dx, c.want) << c.dx;
    EXPECT_EQ(v.x, c.want);
  }
}

TEST_F(VesselControlTest, WarpOutAccelerationHoldAndLockedControls) {
  VesselRec& v = Ship();
  v.Power = 1000;
  AnnounceJump(1);
  ASSERT_TRUE(v.WarpActive);
  Hold(4);  // turning right is honoured until the level reaches 500
  struct Step {
    Integer levelAfter;
    Integer d;
    bool locked;
  } steps[] = {
      {100, 394, false}, {200, 404, false}, {300, 414, false}, {400, 424, false},
      {500, 434, false}, {600, 434, true},  {700, 434, true},  {800, 434, true},
      {900, 434, true},  {1000, 434, true}, {1000, 434, true},
  };
  int frame = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(frame++);
    ControlVessels();
    EXPECT_EQ(v.WarpLevel, s.levelAfter);
    EXPECT_EQ(v.d, s.d);
    EXPECT_EQ(v.ControlsInactive, s.locked);
    EXPECT_EQ(v.WeaponsInactive, s.locked);
    EXPECT_EQ(v.InPhase, !s.locked);
    MoveVessels();
    ++FrameCount;
  }
  // Eleven frames of 10 power each.
  EXPECT_EQ(v.Power, 1000 - 11 * 10);
}

TEST_F(VesselControlTest, WarpVelocityAlongTheHeading) {
  VesselRec& v = Ship();
  v.Power = 1000;
  AnnounceJump(1);
  // Levels at entry 0..400 leave the ship at rest; at 500 the speed is 0,
  // then 100, 200, 300, 400, 500 along +x, each cut by drag before moving.
  Longint xs[] = {0, 0, 0, 0, 0, 0, 97, 291, 582, 970, 1455, 1940};
  for (Longint x : xs) {
    Frame();
    EXPECT_EQ(v.x, x) << "frame " << FrameCount;
    EXPECT_EQ(v.y, 0);
  }
}

TEST_F(VesselControlTest, WarpEndsWhenPowerRunsOut) {
  VesselRec& v = Ship();
  v.Power = 35;
  AnnounceJump(1);
  Integer levels[] = {100, 200, 300, 300, 200, 100, 0, 0};
  Longint power[] = {25, 15, 5, 0, 0, 0, 0, 0};
  for (int k = 0; k < 8; ++k) {
    Frame();
    EXPECT_EQ(v.WarpLevel, levels[k]) << k;
    EXPECT_EQ(v.Power, power[k]) << k;
  }
  EXPECT_FALSE(v.WarpActive);
}

TEST_F(VesselControlTest, ArrivalByWarpSlowsToAStopAtItsFrame) {
  VesselRec& v = Ship();
  v.WarpLevel = 1000;
  v.WarpActive = true;
  v.ETA = 2;
  v.Power = 100000;
  // Frames 0 and 1 fly in at 500 a frame; at frame 2 the jump ends and the
  // level falls by 100 a frame.
  Integer levels[] = {1000, 1000, 900, 800, 700, 600, 500, 400};
  Longint dxs[] = {485, 485, 485, 388, 291, 194, 97, 0};
  for (int k = 0; k < 8; ++k) {
    Frame();
    EXPECT_EQ(v.WarpLevel, levels[k]) << k;
    EXPECT_EQ(v.dx, dxs[k]) << k;
  }
}

TEST_F(VesselControlTest, HeadingAndSpeedFromTheVelocity) {
  struct Case {
    Longint dx, dy;
    Integer heading, speed;
  } cases[] = {
      {0, 0, 384, 0},     {45, 0, 385, 45},   {0, 45, 479, 45},     {-45, 0, 575, 45},
      {0, -45, 673, 45},  {80, -45, 737, 92}, {30, 40, 441, 49},    {-300, -400, 633, 498},
      {1, 1, 432, 1},     {70000, 0, 384, 4464},  // only the low 16 bits count
  };
  VesselRec& v = Ship();
  for (const auto& c : cases) {
    v.dx = c.dx;
    v.dy = c.dy;
    UpdateHeadingVelocity(1);
    EXPECT_EQ(v.VesselHeading, c.heading) << c.dx << "," << c.dy;
    EXPECT_EQ(v.VesselVelocity, c.speed) << c.dx << "," << c.dy;
  }
}

TEST_F(VesselControlTest, VectorBearingAndCrudeLength) {
  struct Case {
    Longint a, b;
    Integer angle;
    Longint length;
  } cases[] = {
      {1000, 0, 384, 1000},   // sin 384 = 0: the length is |a|
      {1000, 20, 385, 1222},  // near the axis: Round(20 / sin 385)
      {0, 0, 432, 1},         {-1000, 0, 192, 1000}, {0, -500, 288, 500},
      {300, 400, 441, 498},   {-300, -400, 249, 498}, {2000000000, 1, 384, 2000000000},
  };
  for (const auto& c : cases) {
    Integer angle = 0;
    EXPECT_EQ(CalculateVector(c.a, c.b, angle), c.length) << c.a << "," << c.b;
    EXPECT_EQ(angle, c.angle) << c.a << "," << c.b;
  }
}

// The lower bound by which the target searches reject candidates must never
// exceed the length CalculateVector gives: it relies on |sin| <= 1 in the
// table, on i / (96 sin(arctan slot i)) staying above 5/8 in every slot
// near the axis, and on 2^24 / (smallest nonzero sine) fitting Round.
TEST_F(VesselControlTest, LengthLowerBoundNeverExceedsTheLength) {
  Real smallest = 1;
  for (int h = 0; h <= 1151; ++h) {
    const Real s = vSin[h] < 0 ? -vSin[h] : vSin[h];
    ASSERT_LE(s, 1.0L) << h;
    if (s != 0 && s < smallest) smallest = s;
  }
  EXPECT_LT(static_cast<Real>(1 << 24) / smallest, 2147483647.0L);

  auto check = [](long long a, long long b) {
    if (a < INT32_MIN || a > INT32_MAX || b < INT32_MIN || b > INT32_MAX) return;
    const Longint la = static_cast<Longint>(a), lb = static_cast<Longint>(b);
    Integer angle = 0;
    const Longint length = CalculateVector(la, lb, angle);
    // 0 says nothing (the length may wrap out there); any other bound holds.
    const Longint bound = VectorLengthAtLeast(la, lb);
    if (bound != 0) {
      ASSERT_LE(bound, length) << a << "," << b;
    }
    ASSERT_EQ(VectorBearing(la, lb), angle) << a << "," << b;
    ASSERT_EQ(VectorLength(la, lb, angle), length) << a << "," << b;
  };
  struct Case {
    Longint a, b, bound;
  } cases[] = {
      {0, 0, 1},                  {0, 10000, 10000},          {1, -9999, 9999},
      {-1, 16777216, 16777216},   {16777216, 1, 10485760},    {-16777216, -16777216, 16777216},
      {1, 16777217, 0},           {16777217, 1, 0},           {INT32_MIN, 5, 0},
      {5, INT32_MIN, 0},          {2000000000, 1, 0},         {96000, 1000, 60000},
      {-96000, 1000, 60000},      {96000, -1000, 60000},      {8, 1, 5},
      {10000, 10000, 10000},      {-300, -400, 400},          {1000, 20, 625},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VectorLengthAtLeast(c.a, c.b), c.bound) << c.a << "," << c.b;
    check(c.a, c.b);
  }
  // Every slot of the arc tangent table at its tightest (96 b / a just at
  // the slot's edge and just past it), the diagonals and both axes, in all
  // four quadrants, small to the largest bounded values.
  for (const long long k : {1LL, 2LL, 7LL, 105LL, 1000LL, 174762LL})
    for (long long i = 0; i <= 100; ++i)
      for (long long d = -1; d <= 1; ++d)
        for (const int sa : {1, -1})
          for (const int sb : {1, -1}) {
            check(sa * 96 * k, sb * (i * k + d));
            check(sa * (i * k + d), sb * 96 * k);
            check(sa * (96 * k + d), sb * (96 * k));
          }
}

TEST_F(VesselControlTest, RequestsKeepCoolDownDamageAndCloak) {
  VesselRec& v = Ship();
  PayloadRec& gun = Mount(v, 1, 1);
  PayloadRec& broken = Mount(v, 2, 1);
  PayloadRec& other = Mount(v, 3, 2);
  gun.CoolDownDelay = 5;
  gun.FireDelay = 2;
  gun.A1 = 10;
  broken.Damaged = true;
  broken.A1 = 0;
  FrameCount = 12;  // two frames after the shot: 15 < 12 is false
  RequestActivation(1, 1);
  EXPECT_EQ(gun.A1, 10);
  FrameCount = 16;
  RequestActivation(1, 1);
  EXPECT_EQ(gun.A1, 18);
  EXPECT_EQ(broken.A1, 0);
  EXPECT_EQ(other.A1, 0);
  RequestActivation(1, 257);  // compared as a byte: activation 1
  EXPECT_EQ(gun.A1, 18);
  FrameCount = 40;
  RequestActivation(1, 257);
  EXPECT_EQ(gun.A1, 42);

  EXPECT_EQ(FindActivationPayload(1, 1), 1);
  EXPECT_EQ(FindActivationPayload(1, 2), 3);
  EXPECT_EQ(FindActivationPayload(1, 9), 0);
  v.Active = false;
  EXPECT_EQ(FindActivationPayload(1, 2), 0);
  FrameCount = 100;
  RequestActivation(1, 2);
  EXPECT_EQ(other.A1, 0) << "an inactive vessel requests nothing";
}

TEST_F(VesselControlTest, FiringTheCloakKeepsItFiringAnythingElseUncloaks) {
  VesselRec& v = Ship();
  Mount(v, 1, 9, Cloak);
  Mount(v, 2, 1);
  v.Paint = 247;
  v.Color = 0;
  v.Cloaked = true;
  FrameCount = 50;
  RequestActivation(1, 9);
  EXPECT_TRUE(v.Cloaked);
  EXPECT_EQ(v.Payload[1]->A1, 50);
  RequestActivation(1, 1);
  EXPECT_FALSE(v.Cloaked);
  EXPECT_EQ(v.Color, 247);
  // The type request uncloaks as soon as any usable non-cloak payload is met.
  v.Cloaked = true;
  RequestTypeActivation(1, Cloak);
  EXPECT_FALSE(v.Cloaked);
}

TEST_F(VesselControlTest, FireInputsRequestTheirActivations) {
  struct Case {
    Integer vtype;
    int input;
    bool fires;
  } cases[] = {
      {Hornet, 5, true},    {Hornet, 6, true},     {Hornet, 9, true}, {Hornet, 20, true},
      {Wyvern, 6, false},   {Wyvern, 20, true},    {Executor, 6, false}, {Executor, 9, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vtype << " input " << c.input);
    VesselRec& v = Ship();
    v.vtype = c.vtype;
    int act = c.input == 5 ? 1 : c.input == 6 ? 2 : c.input;
    PayloadRec& p = Mount(v, 1, act);
    p.A1 = -100;
    p.FireDelay = 1;
    Input.Fill({});
    Hold(c.input);
    ControlVessels();
    EXPECT_EQ(p.A1, c.fires ? FrameCount + 1 : -100);
    ClearVesselRecord(v);
  }
}

TEST_F(VesselControlTest, StrafeModelSideAndReverseThrust) {
  VesselRec& v = Ship();
  v.vtype = Wyvern;
  v.Power = 0;  // side thrust needs no power
  Hold(6);
  Hold(4);
  ControlVessels();
  // 200 * 63/283.5 along 384 + 96 (+y), times 0.9: Round(40.0).
  EXPECT_EQ(v.dx, 0);
  EXPECT_EQ(v.dy, 40);
  EXPECT_EQ(v.d, 384) << "no turn in strafe mode";
  EXPECT_EQ(v.Power, -5);
  EXPECT_EQ(v.SideThruster, 42);

  VesselRec& w = Ship(2);
  w.vtype = Porcupine;
  w.ControlParam = 2;
  Hold(2, 63, 2);
  ControlVessels();
  // Reverse: 200 * 63/267.75 along 192 (-x), times 0.9: Round(-42.35).
  EXPECT_EQ(w.dx, -42);
  EXPECT_EQ(w.Power, 995);
  // The flame of -42 flickers by Random(5) - 2 like any other.
  EXPECT_GE(w.Thruster, -44);
  EXPECT_LE(w.Thruster, -40);
}

TEST_F(VesselControlTest, ExecutorSlewsItsTurretsWithTheModeKey) {
  VesselRec& v = Ship();
  v.vtype = Executor;
  PayloadRec& t1 = Mount(v, 1, 1);
  PayloadRec& t2 = Mount(v, 2, 1);
  t1.TurretAngle = 370;
  t2.TurretAngle = 0;
  Hold(6);
  Hold(4);
  ControlVessels();
  EXPECT_EQ(t1.TurretAngle, 10);  // 394 -> 10
  EXPECT_EQ(t2.TurretAngle, 24);
  EXPECT_EQ(v.d, 384);
  Input.Fill({});
  Hold(6);
  Hold(3, 32);  // Round(32/63 * 24 = 12.19)
  ControlVessels();
  EXPECT_EQ(t1.TurretAngle, 382);  // -2 -> 382
  EXPECT_EQ(t2.TurretAngle, 12);
}

TEST_F(VesselControlTest, DockedVesselRidesWithItsCarrier) {
  VesselRec& c = Ship(1);
  c.control = Modem;
  c.x = 500;
  c.y = -200;
  c.dx = 30;
  c.dy = -4;
  c.d = 600;
  VesselRec& f = Ship(2);
  f.DockedTo = 1;
  f.ControlParam = 2;
  Hold(1, 63, 2);
  ControlVessels();
  EXPECT_EQ(f.x, 500);
  EXPECT_EQ(f.y, -200);
  EXPECT_EQ(f.dx, 30);
  EXPECT_EQ(f.dy, -4);
  EXPECT_EQ(f.d, 600);
}

TEST_F(VesselControlTest, DroneHeadsForItsOwnerOrCirclesIt) {
  struct Case {
    int slot;
    Longint ownerX;
    Integer d;
  } cases[] = {
      {3, 1000, 384},  // far: bearing 384, no turn
      {3, 50, 394},    // crude length 61 < 100: bearing 385 + 96, turn 10
      {4, 50, 758},    // even index: 385 - 96 = 289 below 384: 374 -> 758
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    ClearRecords();
    VesselRec& owner = Ship(1);
    owner.control = Modem;
    owner.x = c.ownerX;
    VesselRec& d = Ship(c.slot);
    d.control = Drone;
    d.ControlParam = 1;
    d.Turn = 10;
    d.Thrust = 40;
    FrameCount = 1;  // not the drone's attack turn
    ControlVessels();
    EXPECT_EQ(d.d, c.d);
  }
  // Thrust div 4 = 10 along 758 (-10 units), times 0.9, truncated:
  // 10 * 0.98664 * 0.9 = 8.88 and 10 * -0.16289 * 0.9 = -1.47.
  EXPECT_EQ(Vessel[4]->dx, 8);
  EXPECT_EQ(Vessel[4]->dy, -1);
}

TEST_F(VesselControlTest, DroneStrikesTheFirstEnemyInReach) {
  VesselRec& owner = Ship(1);
  owner.control = Modem;
  owner.x = 5000;
  VesselRec& d = Ship(2);
  d.control = Drone;
  d.ControlParam = 1;
  VesselRec& far = Ship(3);
  far.control = Modem;
  far.Side = 2;
  far.x = 200;  // not strictly within 200
  VesselRec& near = Ship(4);
  near.control = Modem;
  near.Side = 2;
  near.x = -150;
  near.y = 199;
  // Real hulls, so that the drone's 5 points wound and do not destroy.
  for (VesselRec* e : {&far, &near}) e->Armor = e->ArmorMax = 100;
  FrameCount = 2;  // drone 2's turn
  ControlVessels();
  EXPECT_EQ(near.Armor, 95);
  EXPECT_EQ(near.InternalDamage[1], 5);
  EXPECT_EQ(far.Armor, 100);
  ASSERT_EQ(ObjectsIndex, 1);
  const ObjectRec& beam = *Objects[1];
  EXPECT_TRUE(beam.Active);
  EXPECT_EQ(beam.Image, Laser);
  EXPECT_EQ(beam.Range, 2);
  EXPECT_EQ(beam.ox, -150);
  EXPECT_EQ(beam.oy, 199);
  FrameCount = 3;
  ControlVessels();
  EXPECT_EQ(ObjectsIndex, 1) << "only every 4th frame";
  EXPECT_EQ(near.Armor, 95);
}

TEST_F(VesselControlTest, JumpgateSpinsActivatesAndSendsVesselsAway) {
  VesselRec& g = Ship(8);
  g.control = Jumpgate;
  g.d = 400;
  VesselRec& v = Ship(1);
  v.control = Modem;
  v.x = 499;
  FrameCount = 8;  // gate 8's check: 8 and 7 = 0
  ControlVessels();
  EXPECT_EQ(g.d, 591);  // (400 + 191 + 384) mod 384 + 384
  EXPECT_EQ(g.Command, CommandActivate);
  EXPECT_FALSE(v.Disengaged);
  v.x = 74;
  FrameCount = 9;
  ControlVessels();
  EXPECT_TRUE(v.Disengaged);
  EXPECT_TRUE(v.WarpActive);
  EXPECT_EQ(v.ETA, 45);
  v.x = 501;
  FrameCount = 16;
  ControlVessels();
  EXPECT_EQ(g.Command, 0);
}

TEST_F(VesselControlTest, WreckSpinsAndDecaysWithItsDraws) {
  VesselRec& v = Ship();
  v.control = wreck;
  v.d = 760;
  v.dd = 20;
  v.ArmorMax = 160;
  v.Armor = 0;
  v.Size = 20;
  ControlVessels();
  EXPECT_EQ(v.d, 396);  // 780 -> 396
  // From seed 69: Random(10) = 1, so Armor 0 - 1 - 1.
  EXPECT_EQ(v.Armor, -2);
  v.d = 390;
  v.dd = -30;
  ControlVessels();
  EXPECT_EQ(v.d, 744);
}

TEST_F(VesselControlTest, ShieldFlaresFadeOnOddFrames) {
  VesselRec& v = Ship();
  v.ShieldFlare[0] = 2;
  v.ShieldFlare[15] = 1;
  FrameCount = 2;
  ControlVessels();
  EXPECT_EQ(v.ShieldFlare[0], 2);
  FrameCount = 3;
  ControlVessels();
  EXPECT_EQ(v.ShieldFlare[0], 1);
  EXPECT_EQ(v.ShieldFlare[15], 0);
  FrameCount = 5;
  ControlVessels();
  EXPECT_EQ(v.ShieldFlare[15], 0);
}

TEST_F(VesselControlTest, VoiceComplaintAtMostEveryTwelveFrames) {
  LastBitch = -100;
  struct Step {
    Longint frame, last;
  } steps[] = {{0, 0}, {11, 0}, {12, 12}, {20, 12}, {30, 30}};
  for (const auto& s : steps) {
    FrameCount = s.frame;
    bitch(58);
    EXPECT_EQ(LastBitch, s.last) << s.frame;
  }
}

}  // namespace
