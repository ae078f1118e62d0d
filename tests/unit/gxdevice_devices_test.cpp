// Devices in flight: homing by kind, the swept hit test, expiry,
// fragments, grenade bursts and knock-back.
#include <cmath>

#include "tests/unit/gxdevice_fixture.h"

namespace {

using namespace gx;
using weapons_test::Lcg;

class DeviceTest : public weapons_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    Ship(1, -50000, -50000, 1);  // the launcher, far away
    PayloadRec& p = Mount(*Vessel[1], 1, HeatSeeker);
    (void)p;
  }
  // A device of the kind at the origin heading 384, at rest.
  DeviceRec& Dev(int k, int control, Integer target = 2) {
    DeviceRec& d = *Device[k];
    d = DeviceRec{};
    d.Active = true;
    d.control = static_cast<Byte>(control);
    d.d = d.od = 384;
    d.Turn = 32;
    d.Thrust = 40;
    d.Range = 100;
    d.target = target;
    d.LaunchingVessel = 1;
    d.LaunchingPayload = 1;
    if (k > DeviceIndex) DeviceIndex = static_cast<Integer>(k);
    return d;
  }
  static Longint ThrustDx(int thrust, int d, Longint dx = 0) {
    return gx::Trunc((dx + (thrust / 4) * vCos[d]) * 0.9L);
  }
};

TEST_F(DeviceTest, HeatSeekerTurnGrowsWithTheSquareOfTheErrorUpToItsLimit) {
  struct Turn {
    Longint tx, ty;
    int expected;
  };
  const int small = vArcTan[6];  // the bearing of (960, 60) off the nose
  const Turn turns[] = {
      {1000, 1000, 384 + 32},                                  // 48 off: (48 div 4) * 48 > 32
      {960, 60, 384 + (small / 4) * small},                    // a few units off: gentle
      {960, -60, 384 + 384 - (small / 4) * small},             // the other way, wrapped into the band
  };
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.ty);
    SetUp();
    Ship(2, t.tx, t.ty, 2);
    DeviceRec& d = Dev(1, HeatSeeker);
    ControlDevices();
    EXPECT_EQ(d.d, t.expected);
    EXPECT_EQ(d.dx, ThrustDx(40, t.expected));
    EXPECT_EQ(Vessel[2]->Targeted, 1);
    EXPECT_FALSE(Vessel[2]->Evasive);
    EXPECT_EQ(RandSeed, kSeed);
  }
}

TEST_F(DeviceTest, TargetBehindCloakedOrMissing) {
  struct Case {
    const char* name;
    int control;
    bool cloaked;
    bool turns;
    bool draws;
  };
  const Case cases[] = {
      {"heat seeker gives up", HeatSeeker, false, false, false},
      {"swat keeps turning", SWAT, false, true, false},
      {"scatter pack wanders", Scatterpack, false, true, true},
      {"heat seeker, cloaked target", HeatSeeker, true, false, false},
      {"swat, cloaked target", SWAT, true, false, false},
      {"point defence ignores the cloak", Karat, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    VesselRec& t = Ship(2, -1000, 0, 2);  // dead astern
    t.Cloaked = c.cloaked;
    DeviceRec& d = Dev(1, c.control);
    ControlDevices();
    EXPECT_EQ(d.d != 384, c.turns);
    EXPECT_EQ(RandSeed != kSeed, c.draws);
    // Under thrust in every case: straight on when it gave up.
    if (!c.turns) {
      EXPECT_EQ(d.dx, ThrustDx(40, 384));
    }
  }
  // No target: a heat seeker does nothing at all, not even thrust.
  SetUp();
  DeviceRec& d = Dev(1, HeatSeeker, 0);
  ControlDevices();
  EXPECT_EQ(d.dx, 0);
}

TEST_F(DeviceTest, EvasionOnCloseApproachButNotForPointDefence) {
  for (int control : {HeatSeeker, SWAT, Karat}) {
    SCOPED_TRACE(control);
    SetUp();
    Ship(2, 30, 0, 2);
    Dev(1, control);
    ControlDevices();
    EXPECT_EQ(Vessel[2]->Evasive, control != Karat);
  }
}

TEST_F(DeviceTest, FarTargetNearTheAxisGivesADefinedDistance) {
  // The bearing lies one unit off the axis, where the sine is 0.016: the
  // distance estimate would not fit 32 bits.
  EXPECT_EQ(AbsQuotient(41000000, vSin[385]), 0x7FFFFFFF);
  EXPECT_EQ(AbsQuotient(-10, 0.5L), 20);
  EXPECT_EQ(AbsQuotient(10, 0), 0x7FFFFFFF);
  for (int control : {HeatSeeker, SWAT, Scatterpack, Streaker, SkunkBomb}) {
    SCOPED_TRACE(control);
    SetUp();
    VesselRec& l = *Vessel[1];
    l.LockLevel = 100;
    l.TrackingLock = 2;
    Ship(2, 2000000000, 41000000, 2);
    DeviceRec& d = Dev(1, control);
    ControlDevices();
    EXPECT_FALSE(Vessel[2]->Evasive);
    EXPECT_EQ(d.Mileage, 0);  // a skunk bomb does not think it is near
    EXPECT_GE(d.d, 384);
    EXPECT_LT(d.d, 768);
  }
}

TEST_F(DeviceTest, StreakerFollowsTheLaunchersTrackingLock) {
  Ship(2, 1000, 1000, 2);
  Ship(3, 400, -120, 2);  // near: no jitter
  VesselRec& l = *Vessel[1];
  l.TrackingLock = 3;
  l.LockLevel = 99;  // too weak: nothing at all
  DeviceRec& d = Dev(1, Streaker);
  ControlDevices();
  EXPECT_EQ(d.d, 384);
  EXPECT_EQ(d.dx, 0);
  l.LockLevel = 100;
  ControlDevices();
  EXPECT_EQ(d.d, 768 - 32);  // towards vessel 3, not its own target 2
  EXPECT_EQ(Vessel[3]->Targeted, 1);
  EXPECT_EQ(Vessel[2]->Targeted, 0);
  EXPECT_NE(RandSeed, kSeed);  // the jitter draw, also for J = 0
}

TEST_F(DeviceTest, RocketCoastsEightFramesThenAccelerates) {
  DeviceRec& d = Dev(1, Accel, 0);
  d.Thrust = 80;
  for (int m = 0; m <= 8; ++m) {
    d.Mileage = static_cast<Integer>(m);
    ControlDevices();
    EXPECT_EQ(d.dx, 0) << m;
  }
  d.Mileage = 9;
  ControlDevices();
  EXPECT_EQ(d.dx, 18);  // Trunc(20 * 0.9)
  for (int i = 0; i < 200; ++i) ControlDevices();
  EXPECT_NEAR(d.dx, 180, 10);  // tends to 9 * (Thrust div 4)
  // A mine coasts to a halt.
  DeviceRec& m = Dev(2, Decel, 0);
  m.dx = 100;
  ControlDecel(2);
  EXPECT_EQ(m.dx, 90);
}

TEST_F(DeviceTest, SweptHitCatchesAFastShotBetweenTwoFrames) {
  VesselRec& v = Ship(2, 0, 0, 2);
  v.Size = 10;
  DeviceRec& d = Dev(1, 0, 0);
  d.x = -150;  // 150 short of the vessel before the move, 150 past it after
  d.dx = 300;
  d.Blast = 1;
  d.Knock = 1000;
  MoveDevices();
  EXPECT_FALSE(d.Active);
  EXPECT_EQ(ActiveObjects(Blast1), 1);
  EXPECT_EQ(v.dx, 1500);  // knock: 5 * 1000 / 1000 * 300

  // The same shot with the vessel 11 units off its line flies past.
  SetUp();
  VesselRec& w = Ship(2, 0, 11, 2);
  w.Size = 10;
  DeviceRec& e = Dev(1, 0, 0);
  e.x = -450;
  e.dx = 300;
  MoveDevices();
  EXPECT_TRUE(e.Active);
  EXPECT_EQ(w.dx, 0);
}

TEST_F(DeviceTest, HitTestSkips) {
  struct Case {
    const char* name;
    void (*setup)(VesselRec& target, DeviceRec& d);
    bool hits;
  };
  const Case cases[] = {
      {"plain hit", [](VesselRec&, DeviceRec&) {}, true},
      {"size 0 counts as 10: 9 off", [](VesselRec& t, DeviceRec& d) { t.Size = 0; d.y = 9; }, true},
      {"size 0 counts as 10: 10 off", [](VesselRec& t, DeviceRec& d) { t.Size = 0; d.y = 10; }, false},
      {"out of phase", [](VesselRec& t, DeviceRec&) { t.InPhase = false; }, false},
      {"docked", [](VesselRec& t, DeviceRec&) { t.DockedTo = 1; }, false},
      {"immune", [](VesselRec& t, DeviceRec&) { t.ImmuneTo = 1; }, false},
      {"mine spares its side", [](VesselRec& t, DeviceRec& d) { t.Side = 1; d.control = Decel; }, false},
      {"mine hits the other side", [](VesselRec&, DeviceRec& d) { d.control = Decel; }, true},
      {"own launcher, 10th frame", [](VesselRec&, DeviceRec& d) { d.LaunchingVessel = 2; d.Mileage = 9; }, false},
      {"own launcher, 11th frame", [](VesselRec&, DeviceRec& d) { d.LaunchingVessel = 2; d.Mileage = 10; }, true},
      {"own transient vessel", [](VesselRec&, DeviceRec& d) { d.VesselLink = 2; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    VesselRec& t = Ship(2, 0, 0, 2);
    t.Size = 20;
    DeviceRec& d = Dev(1, 0, 0);
    c.setup(t, d);
    MoveDevices();
    EXPECT_EQ(!d.Active, c.hits);
  }
}

TEST_F(DeviceTest, ExpiryEndsTheDeviceAndItsTransientVessel) {
  Ship(2, 100000, 0, 2);
  DeviceRec& d = Dev(1, 0, 0);
  d.Range = 3;
  d.dx = 7;
  VesselRec& t = Ship(3, 0, 0, 1);
  t.DeviceLink = 1;
  d.VesselLink = 3;
  TrueVesselIndex = 2;
  for (int f = 1; f <= 2; ++f) MoveDevices();
  EXPECT_TRUE(d.Active);
  EXPECT_EQ(t.x, 14);  // dragged along
  MoveDevices();
  EXPECT_FALSE(d.Active);
  EXPECT_FALSE(t.Active);
  EXPECT_EQ(VesselIndex, 2);
  EXPECT_EQ(DeviceIndex, 1);
  MoveDevices();
  EXPECT_EQ(DeviceIndex, 0);
}

TEST_F(DeviceTest, TrailsBehindMissiles) {
  Ship(2, 100000, 0, 2);
  DeviceRec& d = Dev(1, 0, 0);
  d.Image = 2;
  d.dx = 30;
  d.dy = -9;
  DeviceRec& r = Dev(2, 0, 0);
  r.Image = 25;  // a rocket: only after its 8th frame
  MoveDevices();
  ASSERT_EQ(ActiveObjects(Trail), 1);
  const ObjectRec& o = *Objects[1];
  EXPECT_EQ(o.dx, -15);
  EXPECT_EQ(o.dy, 4);  // -(-9 div 2), towards zero
  Lcg m(kSeed);
  m.Skip(1);
  EXPECT_EQ(RandSeed, m.seed());
}

TEST_F(DeviceTest, FragmentDrawsInOrder) {
  MakeFragment(1, 1, 500, 600);
  Lcg m(kSeed);
  const int h = static_cast<int>(m.Random(384));
  const int s1 = static_cast<int>(m.Random(150));
  const int s2 = static_cast<int>(m.Random(150));
  const int range = static_cast<int>(m.Random(10));
  const int s = s1 + s2 - 150;
  const DeviceRec& d = *Device[1];
  EXPECT_EQ(d.d, h);
  EXPECT_EQ(d.dx, gx::Round(s * vCos[h]));
  EXPECT_EQ(d.dy, gx::Round(s * vSin[h]));
  EXPECT_EQ(d.Range, range);
  EXPECT_EQ(d.x, 500);
  EXPECT_EQ(d.control, Grenade);
  EXPECT_EQ(d.Image, MediumShot);
  EXPECT_EQ(d.Damage, 35);
  EXPECT_EQ(d.Blast, 3);
  EXPECT_EQ(d.Knock, 2000);
  EXPECT_EQ(RandSeed, m.seed());
}

TEST_F(DeviceTest, SkunkBombBurstsIntoFiftyFragmentsNearItsTarget) {
  Ship(2, 90, 0, 2);
  DeviceRec& d = Dev(1, SkunkBomb);
  d.Range = 72;
  ControlDevices();
  EXPECT_EQ(DeviceIndex, 51);
  EXPECT_EQ(d.Mileage, 73);
  Lcg m(kSeed);
  m.Skip(200);  // the fragments were not controlled in this pass
  EXPECT_EQ(RandSeed, m.seed());
  MoveDevices();
  EXPECT_FALSE(d.Active);
}

TEST_F(DeviceTest, LeadAngleAheadOfAMovingTarget) {
  for (int speed : {0, 15}) {
    SCOPED_TRACE(speed);
    SetUp();
    VesselRec& t = Ship(2, 1000, 0, 2);
    t.VesselHeading = 480;  // crossing downwards
    t.VesselVelocity = static_cast<Integer>(speed);
    DeviceRec& d = Dev(1, HeatSeeker);
    d.dx = 30;
    d.dy = 1;
    ControlDevices();
    // Own speed from the direction of flight (30, 1); the target lies dead
    // ahead, so without a lead there is nothing to turn.
    const Real own = std::fabs(1 / vSin[VectorHeading(30, 1)]);
    EXPECT_EQ(d.DeviceVelocity, gx::Round(own));
    const long long lead = gx::Round(96.0L * speed / d.DeviceVelocity);
    const int a = vArcSin[lead];
    const int turn = (a / 4) * a < 32 ? (a / 4) * a : 32;
    EXPECT_EQ(d.d, 384 + turn);
    if (speed != 0) {
      EXPECT_GT(d.d, 384);
    }
  }
}

TEST_F(DeviceTest, FragmentsAboveTheBombAreControlledInTheSamePass) {
  for (int bombSlot : {1, 60}) {
    SCOPED_TRACE(bombSlot);
    SetUp();
    // The target lies within the bomb's bursting distance of 100 but outside
    // the fragments' blast box of 2 * 35, so no burst hits it and the stream
    // holds the fragments' own draws only.
    Ship(2, 80, 0, 2);
    DeviceRec& other = Dev(bombSlot == 1 ? 60 : 1, 0, 0);
    other.x = 900000;
    DeviceRec& bomb = Dev(bombSlot, SkunkBomb);
    bomb.Range = 72;
    ControlDevices();
    Lcg m(kSeed);
    int bursts = 0;
    for (int n = 0; n < 50; ++n) {
      m.Skip(3);
      if (m.Random(10) <= 1) ++bursts;  // Range 0 or 1: bursts at once
    }
    EXPECT_EQ(RandSeed, m.seed());
    // Slots 2..51 lie above the bomb in slot 1 and within the pass; below
    // the bomb in slot 60 they are left for the next frame.
    EXPECT_EQ(ActiveObjects(Blast3), bombSlot == 1 ? bursts : 0);
    EXPECT_EQ(Vessel[2]->Armor, 100);
  }
}

TEST_F(DeviceTest, GrenadeBurstsInItsLastFrameAndHurtsEveryoneInItsBox) {
  VesselRec& near = Ship(2, 40, 0, 2);
  VesselRec& own = *Vessel[1];
  own.x = -20;
  own.y = 0;
  Ship(3, 70, 0, 2);  // 50 from the burst: outside 2 * 25
  DeviceRec& d = Dev(1, Grenade, 0);
  d.Range = 4;
  d.Damage = 25;
  d.Blast = 2;
  d.Knock = 800;
  d.dx = 10;
  d.x = -10;
  // Made in frame 0; MoveDevices of that frame counts its first frame.
  int burstFrame = -1;
  MoveDevices();
  for (int f = 1; f <= 5 && burstFrame < 0; ++f) {
    ControlDevices();
    if (ActiveObjects(Blast2) > 0) burstFrame = f;
    MoveDevices();
  }
  EXPECT_EQ(burstFrame, 3);
  EXPECT_FALSE(d.Active);
  EXPECT_EQ(near.dx, 40);  // 5 * 800 / 1000 * 10
  EXPECT_EQ(own.dx, 40);
  EXPECT_EQ(Vessel[3]->dx, 0);
}

TEST_F(DeviceTest, KnockOfTheScreenVesselStartsTheShake) {
  VesselRec& v = Ship(2, 0, 0, 2);
  v.Mass = 4000;
  DeviceRec& d = Dev(1, 0, 0);
  d.dx = 30;
  d.dy = -10;
  ScreenVessel = 2;
  KnockVessel(2, 1, 2000);  // f = 2.5
  EXPECT_EQ(v.dx, 75);
  EXPECT_EQ(v.dy, -25);
  EXPECT_TRUE(ScreenKnocked);
  EXPECT_EQ(ScreenKnockDX, -75);
  EXPECT_EQ(ScreenKnockDY, 25);
  ScreenVessel = 1;
  ScreenKnocked = false;
  KnockVessel(2, 1, 2000);
  EXPECT_FALSE(ScreenKnocked);
}

}  // namespace

namespace {

// Records with any values at all (headings far outside the band, indices
// outside the tables, huge speeds): every step stays within its tables.
TEST_F(DeviceTest, AnyFieldValuesStayWithinTheTables) {
  std::uint32_t r = 12345;
  auto next = [&r] {
    r = r * 1103515245u + 12345u;
    return static_cast<std::int32_t>(r);
  };
  for (int i = 2; i <= 40; ++i) {
    VesselRec& v = Ship(i, next() % 3000, next() % 3000, 1 + (i & 1));
    v.dx = next();
    v.Size = static_cast<Word>(next());
    v.Lock = static_cast<Integer>(next());
    v.TrackingLock = static_cast<Integer>(next());
    v.LockLevel = static_cast<Integer>(next());
    v.d = static_cast<Integer>(next());
    v.VesselHeading = static_cast<Integer>(next());
    v.VesselVelocity = static_cast<Integer>(next());
    const int types[] = {HeatSeeker, Grax, SWAT, Scatterpack, Streaker, Repulsor, FlackCannon, Laser,
                         Rocket, Cloak, HyperSpace, PDS, Grenade, SkunkBomb, EFlux, AutoCannon,
                         WarpPhase, BoltTurret, Weapon, Drone, Mine, HeavyEflux, Booster};
    PayloadRec& p = Mount(v, 1, types[i % 23]);
    p.Position = static_cast<Integer>(next());
    p.posangle[0] = static_cast<Integer>(next());
    p.posdist[0] = static_cast<Integer>(next());
    p.TurretAngle = static_cast<Integer>(next());
    p.Anglevar = static_cast<Integer>(next());
    p.Velocity = static_cast<Integer>(next());
    p.Velocityvar = static_cast<Integer>(next());
    p.Control = static_cast<Integer>(next());
    p.Recoil = static_cast<Integer>(next());
    p.MaxDuration = 3;
  }
  for (int k = 1; k <= 300; ++k) {
    DeviceRec& d = Dev(k, static_cast<Byte>(next()), static_cast<Integer>(next()));
    d.x = next() % 5000;
    d.y = next() % 5000;
    d.dx = next();
    d.dy = next() % 1000;
    d.d = static_cast<Integer>(next());
    d.Range = static_cast<Integer>(next() & 63);
    d.VesselLink = static_cast<Integer>(next());
    d.LaunchingVessel = static_cast<Integer>(next());
    d.LaunchingPayload = static_cast<Integer>(next());
    d.Thrust = static_cast<Integer>(next());
    d.Turn = static_cast<Integer>(next());
    d.Blast = static_cast<Integer>(next() & 7);
  }
  for (int f = 0; f < 20; ++f) {
    for (int i = 2; i <= 40; ++i) Vessel[i]->Payload[1]->A1 = FrameCount;
    ControlDevices();
    ControlObjects();
    ControlPayloads();
    MoveDevices();
    MoveObjects();
    ++FrameCount;
  }
  EXPECT_LE(DeviceIndex, MaxDevices);
  EXPECT_LE(VesselIndex, MaxVessels);
}

}  // namespace
