// The firing routines through the per-frame pass: gates, ammunition,
// energy, bursts and delays, the devices made, and the logical seed that
// each routine's draws must leave.
#include <cmath>

#include "tests/unit/gxdevice_fixture.h"

namespace {

using namespace gx;
using weapons_test::Lcg;

class FireTest : public weapons_test::WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    VesselRec& l = Ship(1, 1000, 2000, 1);
    l.dx = 5;
    l.dy = -3;
    l.od = 390;
    // The sensors release every lock at the start of the pass and take it
    // again: vessel 1 tracks vessel 2, 4000 ahead, at the full lock level,
    // so its light scan (frame 100, 1 mod 6 <> 100 mod 6) re-takes the lock
    // at the cost of one Random(50), the level staying at its cap of 200.
    l.TrackingLock = 2;
    l.LockLevel = 200;
    Ship(2, 5000, 2000, 2);
  }
  VesselRec& L() { return *Vessel[1]; }
  // The stream after the sensors' draw that keeps the lock.
  static Lcg Sensed() {
    Lcg m(kSeed);
    m.Skip(1);
    return m;
  }
  // Nothing tracked: the light scan stops at once, no lock and no draw.
  static void NoLock(VesselRec& v) {
    v.TrackingLock = 0;
    v.LockLevel = 0;
  }
};

constexpr int kAny = -99999;

struct FireCase {
  const char* name;
  int type;
  int devices;  // devices made
  int draws;    // logical draws of one shot
  int image, control, range, damage, blast, knock, turn, thrust, color, target;
  int dx, dy;  // velocity of the first device (kAny: depends on draws)
  int armor, size, mass;  // transient vessel, armor 0 for none
  int ammo, power;  // after the shot
};

// Launcher at (1000, 2000) moving (5, -3), heading 384, od 390, locked on
// vessel 2; payload: Range 40, Damage 60, Blast 1, Knock 500, Image 91,
// Velocity 100 without spread, Turn 7, Thrust 9, Drain 10, ten rounds.
const FireCase kCases[] = {
    {"HeatSeeker", HeatSeeker, 1, 1, 2, HeatSeeker, 40, 60, 3, 1000, 32, 45, xLightRed, 2, 35, -3, 1, 10, 500, 9, 1000},
    {"Grax", Grax, 1, 0, 3, HeatSeeker, 150, 200, 3, 20000, 3, 30, xYellow, 2, 5, -3, 1, 15, 500, 9, 1000},
    {"SWAT", SWAT, 1, 0, 4, SWAT, 40, 60, 3, 2000, 19, 42, xYellow, 2, 5, -3, 1, 10, 500, 9, 1000},
    {"Scatterpack", Scatterpack, 1, 1, 6, Scatterpack, 40, 60, 2, 200, 76, 70, xLightMagenta, 2, kAny, kAny, 0, 0, 0, 9, 1000},
    {"Streaker", Streaker, 1, 1, 7, Streaker, 40, 60, 2, 1000, 38, 35, xYellow, 2, 55, -3, 0, 0, 0, 9, 1000},
    {"FlackCannon", FlackCannon, 10, 20, SmallShot, 0, 5, 10, 1, 300, 0, 0, 0, 0, kAny, kAny, 0, 0, 0, 9, 1000},
    {"Rocket", Rocket, 1, 1, 25, Accel, 40, 60, 2, 600, 0, 80, xLightRed, 0, kAny, kAny, 1, 10, 500, 9, 1000},
    {"Grenade", Grenade, 1, 3, MediumShot, Grenade, kAny, 25, 2, 800, 0, 0, 0, 0, kAny, kAny, 0, 0, 0, 9, 1000},
    {"SkunkBomb", SkunkBomb, 1, 0, 4, SkunkBomb, 72, 10, 2, 0, 2, 30, xYellow, 2, 5, -3, 1, 15, 500, 9, 1000},
    {"EFlux", EFlux, 1, 0, 2, HeatSeeker, 75, 75, 2, 3000, 12, 35, xYellow, 2, 80, -3, 15, 10, 500, 9, 990},
    {"AutoCannon", AutoCannon, 1, 1, 91, 0, 40, 60, 1, 500, 0, 0, 0, 0, 100, 0, 0, 0, 0, 9, 1000},
    {"BoltTurret", BoltTurret, 1, 2, SmallShot, 0, 40, 60, 2, 1000, 0, 0, 0, 0, 100, 0, 0, 0, 0, 10, 990},
    {"Weapon", Weapon, 1, 2, 91, 0, 40, 60, 1, 500, 7, 9, 0, 0, 105, -3, 1, 10, 500, 9, 990},
    {"Mine", Mine, 1, 1, 25, Decel, 250, 50, 2, 2500, 0, 80, xLightRed, 0, kAny, kAny, 50, 50, 3000, 9, 1000},
    {"HeavyEflux", HeavyEflux, 1, 0, 3, SWAT, 200, 250, 3, 20000, 4, 30, xYellow, 2, 55, -3, 30, 15, 500, 9, 990},
};

TEST_F(FireTest, EachLaunchingTypeMakesItsDevice) {
  for (const FireCase& c : kCases) {
    SCOPED_TRACE(c.name);
    SetUp();
    PayloadRec& p = Mount(L(), 1, c.type);
    Due(p);
    ControlPayloads();
    Lcg m = Sensed();
    m.Skip(c.draws);
    EXPECT_EQ(RandSeed, m.seed());
    EXPECT_EQ(L().Lock, 2);
    ASSERT_EQ(ActiveDevices(), c.devices);
    EXPECT_EQ(p.Ammo, c.ammo);
    EXPECT_EQ(L().Power, c.power);
    EXPECT_EQ(p.LastActivated, FrameCount);
    EXPECT_EQ(p.ShotsFired, c.devices);
    EXPECT_EQ(p.Position, 0);  // MaxPosition 0: always the first point
    const DeviceRec& d = *Device[1];
    EXPECT_TRUE(d.Active);
    EXPECT_EQ(d.LaunchingVessel, 1);
    EXPECT_EQ(d.LaunchingPayload, 1);
    EXPECT_EQ(d.Mileage, 0);
    EXPECT_EQ(d.Image, c.image);
    EXPECT_EQ(d.control, c.control);
    if (c.range != kAny) {
      EXPECT_EQ(d.Range, c.range);
    }
    EXPECT_EQ(d.Damage, c.damage);
    EXPECT_EQ(d.Blast, c.blast);
    EXPECT_EQ(d.Knock, c.knock);
    EXPECT_EQ(d.Turn, c.turn);
    EXPECT_EQ(d.Thrust, c.thrust);
    EXPECT_EQ(d.Color, c.color);
    EXPECT_EQ(d.target, c.target);
    if (c.dx != kAny) {
      EXPECT_EQ(d.dx, c.dx);
      EXPECT_EQ(d.dy, c.dy);
    }
    if (c.type != Scatterpack) {
      EXPECT_EQ(d.x, 1010);  // launch point 10 units ahead
      EXPECT_EQ(d.y, 2000);
      EXPECT_EQ(d.ox, d.x);
    }
    if (c.armor == 0) {
      EXPECT_EQ(d.VesselLink, 0);
      EXPECT_EQ(VesselIndex, 2);
    } else {
      ASSERT_EQ(d.VesselLink, 3);
      const VesselRec& t = *Vessel[3];
      EXPECT_TRUE(t.Active);
      EXPECT_EQ(t.DeviceLink, 1);
      EXPECT_EQ(t.Armor, c.armor);
      EXPECT_EQ(t.ArmorMax, c.armor);
      EXPECT_EQ(t.Size, c.size);
      EXPECT_EQ(t.Mass, c.mass);
      EXPECT_EQ(t.ImmuneTo, 1);
      EXPECT_EQ(t.Side, 1);
      EXPECT_TRUE(t.Ejected);
      EXPECT_EQ(t.vClass, VClmissile);
      EXPECT_EQ(t.x, d.x);
      EXPECT_EQ(t.dx, d.dx);
      EXPECT_EQ(VesselIndex, 3);
      EXPECT_EQ(TrueVesselIndex, 2);
    }
  }
}

TEST_F(FireTest, DrawsGoWhereTheOrderSays) {
  {
    // Grenade: speed Random(50), heading Random, then Range 4 + Random(4).
    PayloadRec& p = Mount(L(), 1, Grenade);
    Due(p);
    ControlPayloads();
    Lcg m = Sensed();
    const long double speed = 50 + m.Random(50);
    const long double r = m.Real();
    const long long g = 384 - 8 + gx::Round(r * 16);
    EXPECT_EQ(Device[1]->Range, 4 + static_cast<int>(m.Random(4)));
    EXPECT_EQ(Device[1]->dx, gx::Round(5 + speed * vCos[g]));
    EXPECT_EQ(Device[1]->dy, gx::Round(-3 + speed * vSin[g]));
    EXPECT_EQ(Device[1]->od, 390);
  }
  SetUp();
  {
    // Flak: ten pellets, Random(50) then Random each, heading v -24..+24.
    PayloadRec& p = Mount(L(), 1, FlackCannon);
    Due(p);
    ControlPayloads();
    Lcg m = Sensed();
    for (int k = 1; k <= 10; ++k) {
      SCOPED_TRACE(k);
      const long double speed = 50 + m.Random(50);
      const long long h = 384 - 24 + gx::Round(m.Real() * 48);
      EXPECT_EQ(Device[k]->dx, gx::Round(5 + speed * vCos[h]));
      EXPECT_EQ(Device[k]->dy, gx::Round(-3 + speed * vSin[h]));
      EXPECT_EQ(Device[k]->x, 1010);
    }
    EXPECT_EQ(p.Ammo, 9);  // one round for the ten pellets
    EXPECT_EQ(ActiveObjects(Flash), 10);
  }
}

TEST_F(FireTest, GatesRefuseWithoutDrawing) {
  struct Gate {
    const char* name;
    int type;
    void (*setup)(VesselRec&, PayloadRec&);
    bool fires;
    int paid = 0;  // drain paid although the shot is refused
  };
  const Gate gates[] = {
      {"inactive weapons: heat seeker", HeatSeeker, [](VesselRec& v, PayloadRec&) { v.WeaponsInactive = true; }, false},
      {"inactive weapons: weapon", Weapon, [](VesselRec& v, PayloadRec&) { v.WeaponsInactive = true; }, false},
      {"inactive weapons: laser", Laser, [](VesselRec& v, PayloadRec&) { v.WeaponsInactive = true; }, false},
      {"inactive weapons: mine", Mine, [](VesselRec& v, PayloadRec&) { v.WeaponsInactive = true; }, false},
      {"no lock: grax", Grax, [](VesselRec& v, PayloadRec&) { NoLock(v); }, false},
      {"no lock: swat", SWAT, [](VesselRec& v, PayloadRec&) { NoLock(v); }, false},
      {"no lock: skunk bomb", SkunkBomb, [](VesselRec& v, PayloadRec&) { NoLock(v); }, false},
      {"no lock: scatter pack", Scatterpack, [](VesselRec& v, PayloadRec&) { NoLock(v); }, false},
      {"no lock: streaker fires", Streaker, [](VesselRec& v, PayloadRec&) { NoLock(v); }, true},
      {"no lock: heat seeker", HeatSeeker, [](VesselRec& v, PayloadRec&) { NoLock(v); }, false},
      {"turret target stands in for the lock", HeatSeeker,
       [](VesselRec& v, PayloadRec& p) { NoLock(v); p.TurretTarget = 2; }, true},
      {"turret without target", HeatSeeker, [](VesselRec&, PayloadRec& p) { p.TurretControl = 1; }, false},
      {"no lock: flux", EFlux, [](VesselRec& v, PayloadRec&) { NoLock(v); }, false},
      {"no power: flux", EFlux, [](VesselRec& v, PayloadRec&) { v.Power = 9; }, false},
      {"no power: bolt turret", BoltTurret, [](VesselRec& v, PayloadRec&) { v.Power = 9; }, false},
      {"no power: weapon", Weapon, [](VesselRec& v, PayloadRec&) { v.Power = 9; }, false},
      {"empty: weapon pays first", Weapon, [](VesselRec&, PayloadRec& p) { p.Ammo = 0; }, false, 10},
      {"empty: auto cannon", AutoCannon, [](VesselRec&, PayloadRec& p) { p.Ammo = 0; }, false},
      {"empty: grenade", Grenade, [](VesselRec&, PayloadRec& p) { p.Ammo = 0; }, false},
      {"empty: bolt turret needs no rounds", BoltTurret, [](VesselRec&, PayloadRec& p) { p.Ammo = 0; }, true},
      {"empty: mine", Mine, [](VesselRec&, PayloadRec& p) { p.Ammo = 0; }, false},
      {"repeat delay not passed", Weapon, [](VesselRec&, PayloadRec& p) { p.LastActivated = 95; p.RepeatDelay = 5; },
       false},
      {"repeat delay just passed", Weapon, [](VesselRec&, PayloadRec& p) { p.LastActivated = 94; p.RepeatDelay = 5; },
       true},
      {"burst of zero", Weapon, [](VesselRec&, PayloadRec& p) { p.MaxDuration = 0; }, false},
  };
  for (const Gate& g : gates) {
    SCOPED_TRACE(g.name);
    SetUp();
    PayloadRec& p = Mount(L(), 1, g.type);
    g.setup(L(), p);
    const Longint ammo = p.Ammo, power = L().Power, last = p.LastActivated;
    const bool tracking = L().TrackingLock != 0;
    Due(p);
    ControlPayloads();
    EXPECT_EQ(ActiveDevices() > 0, g.fires);
    if (!g.fires) {
      // Only the sensors drew, and only while they track the target.
      EXPECT_EQ(RandSeed, tracking ? Sensed().seed() : kSeed);
      EXPECT_EQ(p.Ammo, ammo);
      EXPECT_EQ(L().Power, power - g.paid);
      EXPECT_EQ(p.LastActivated, last);
      EXPECT_EQ(ActiveObjects(Laser), 0);
    }
  }
}

TEST_F(FireTest, OfTheLockedMissilesOnlyTheSkunkBombBreaksTheLock) {
  for (const int type : {Grax, SWAT, SkunkBomb}) {
    SCOPED_TRACE(type);
    SetUp();
    Due(Mount(L(), 1, type));
    ControlPayloads();
    ASSERT_EQ(ActiveDevices(), 1);
    EXPECT_EQ(L().LockLevel, type == SkunkBomb ? 0 : 200);
  }
}

TEST_F(FireTest, FluxPaysOnlyOnceItHasATarget) {
  PayloadRec& p = Mount(L(), 1, EFlux);
  NoLock(L());
  Due(p);
  ControlPayloads();
  EXPECT_EQ(L().Power, 1000);
  EXPECT_EQ(ActiveDevices(), 0);
}

TEST_F(FireTest, BurstsFireEveryRepeatDelayPlusOneFrames) {
  struct Burst {
    int repeat, duration;
    std::vector<int> frames;  // frames (from the activation) with a shot
  };
  const Burst bursts[] = {{0, 3, {0, 1, 2}}, {2, 3, {0, 3, 6}}, {1, 1, {0}}};
  for (const Burst& b : bursts) {
    SCOPED_TRACE(b.repeat);
    SetUp();
    PayloadRec& p = Mount(L(), 1, AutoCannon);
    p.RepeatDelay = static_cast<Integer>(b.repeat);
    p.MaxDuration = static_cast<Integer>(b.duration);
    Due(p);
    std::vector<int> shots;
    for (int f = 0; f < 10; ++f) {
      const int before = p.ShotsFired;
      ControlPayloads();
      if (p.ShotsFired != before) shots.push_back(f);
      ++FrameCount;
    }
    EXPECT_EQ(shots, b.frames);
    EXPECT_EQ(p.Duration, 0);
  }
}

TEST_F(FireTest, ActivationInsideTheRepeatDelayIsLost) {
  PayloadRec& p = Mount(L(), 1, Weapon);
  p.RepeatDelay = 10;
  p.LastActivated = 95;
  Due(p);
  for (int f = 0; f < 12; ++f) {
    ControlPayloads();
    ++FrameCount;
  }
  EXPECT_EQ(p.ShotsFired, 0);
}

TEST_F(FireTest, RandomZeroStillAdvancesTheStream) {
  PayloadRec& p = Mount(L(), 1, Weapon);
  p.Velocityvar = 0;
  Due(p);
  ControlPayloads();
  Lcg m = Sensed();
  m.Skip(2);  // Random(0), then the spread
  EXPECT_EQ(RandSeed, m.seed());
}

TEST_F(FireTest, WeaponSpreadVelocityRecoilAndTransientVesselByDamage) {
  PayloadRec& p = Mount(L(), 1, Weapon);
  p.Velocityvar = 20;
  p.Anglevar = 10;
  p.Recoil = 4;
  p.TurretAngle = 96;
  Due(p);
  ControlPayloads();
  Lcg m = Sensed();
  const long long speed = 100 - 10 + m.Random(20);
  const long long h = StoredHeading(384 + 96 - 5 + gx::Round(m.Real() * 10) + 384);
  const DeviceRec& d = *Device[1];
  EXPECT_EQ(d.d, h);
  EXPECT_EQ(d.dx, gx::Round(5 + speed * vCos[h]));
  EXPECT_EQ(d.dy, gx::Round(-3 + speed * vSin[h]));
  // The launch point turns with the turret: 10 units along +y.
  EXPECT_EQ(d.x, 1000);
  EXPECT_EQ(d.y, 2010);
  EXPECT_EQ(L().dx, 5 - gx::Round(4 * vCos[h]));
  EXPECT_EQ(L().dy, -3 - gx::Round(4 * vSin[h]));
  EXPECT_EQ(d.VesselLink, 3);

  for (int damage : {50, 51}) {
    SetUp();
    PayloadRec& q = Mount(L(), 1, Weapon);
    q.Damage = static_cast<Integer>(damage);
    Due(q);
    ControlPayloads();
    EXPECT_EQ(Device[1]->VesselLink != 0, damage > 50) << damage;
  }
}

TEST_F(FireTest, RecoilOfAllSlotsIsGatheredAndAppliedOnce) {
  for (int slot : {1, 2}) {
    PayloadRec& p = Mount(L(), slot, Weapon);
    p.Recoil = 3;
    Due(p);
  }
  L().RecoilX = 99;  // last frame's: cleared first
  ControlPayloads();
  EXPECT_EQ(L().RecoilX, -6);
  EXPECT_EQ(L().dx, 5 - 6);
  ++FrameCount;
  ControlPayloads();  // nothing due: no recoil
  EXPECT_EQ(L().RecoilX, 0);
  EXPECT_EQ(L().dx, -1);
}

TEST_F(FireTest, LaunchPointsCycle) {
  PayloadRec& p = Mount(L(), 1, AutoCannon);
  p.MaxPosition = 4;
  for (int k = 0; k <= 4; ++k) {
    p.posangle[k] = static_cast<Integer>(96 * k);
    p.posdist[k] = static_cast<Integer>(k == 4 ? 20 : 10);
  }
  // The fifth point (MaxPosition 4) is followed by the first again.
  const Longint xs[] = {1010, 1000, 990, 1000, 1020, 1010};
  const Longint ys[] = {2000, 2010, 2000, 1990, 2000, 2000};
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    Due(p);
    ControlPayloads();
    EXPECT_EQ(Device[k + 1]->x, xs[k]);
    EXPECT_EQ(Device[k + 1]->y, ys[k]);
    ++FrameCount;
  }
  EXPECT_EQ(p.Position, 1);
}

TEST_F(FireTest, ScatterpackFiresPerRoundAndNeverAtTransientVessels) {
  PayloadRec& p = Mount(L(), 1, Scatterpack);
  p.MaxDuration = 3;
  p.Ammo = 2;
  Due(p);
  ControlPayloads();
  EXPECT_EQ(ActiveDevices(), 2);
  EXPECT_EQ(p.Ammo, 0);
  Lcg m = Sensed();
  const long long b = 384 - 96 + m.Random(192);
  EXPECT_EQ(Device[1]->x, gx::Round(1000 + 20 * vCos[b]));
  EXPECT_EQ(Device[1]->dx, gx::Round(5 + 20 * vCos[b]));
  m.Skip(1);
  EXPECT_EQ(RandSeed, m.seed());

  // A lock on a transient vessel (a missile's, 2000 ahead): the light scan
  // keeps it, and the scatter pack will not fire at it.
  SetUp();
  Ship(3, 3000, 2000, 2);
  TrueVesselIndex = 2;  // vessel 3 is a missile's
  PayloadRec& q = Mount(L(), 1, Scatterpack);
  L().TrackingLock = 3;
  q.MaxDuration = 3;
  Due(q);
  ControlPayloads();
  EXPECT_EQ(L().Lock, 3);
  EXPECT_EQ(ActiveDevices(), 0);
  EXPECT_EQ(q.Ammo, 10);
}

TEST_F(FireTest, PointDefencePicksTheNearestUnclaimedThreat) {
  // Two missiles homing on vessel 1 (through their transient vessels 3 and
  // 4) and one on vessel 2; the nearest of the first two is taken.
  for (int k = 1; k <= 3; ++k) {
    DeviceRec& d = *Device[k];
    d.Active = true;
    d.target = static_cast<Integer>(k == 3 ? 2 : 1);
    d.Range = 100;
    VesselRec& t = Ship(2 + k, k == 1 ? 1400 : 1300, 2100, 2);
    t.DeviceLink = static_cast<Integer>(k);
    d.VesselLink = static_cast<Integer>(2 + k);
  }
  DeviceIndex = 3;
  TrueVesselIndex = 2;
  PayloadRec& p = Mount(L(), 1, PDS);
  Due(p);
  ControlPayloads();
  ASSERT_EQ(Device[4]->Active, true);
  EXPECT_EQ(Device[4]->target, 4);
  EXPECT_EQ(Device[4]->control, Karat);
  EXPECT_EQ(Vessel[4]->Targeted, 1);
  EXPECT_EQ(Vessel[3]->Targeted, 0);
  EXPECT_EQ(Device[4]->d, StoredHeading(VectorHeading(1300 - 1010, 100)));
  EXPECT_EQ(L().LockLevel, 0);  // the lock the sensors kept is given up
  EXPECT_EQ(RandSeed, Sensed().seed());

  // Nothing incoming: the burst step and LastActivated are still used.
  SetUp();
  PayloadRec& q = Mount(L(), 1, PDS);
  q.MaxDuration = 2;
  Due(q);
  ControlPayloads();
  EXPECT_EQ(ActiveDevices(), 0);
  EXPECT_EQ(q.LastActivated, FrameCount);
  EXPECT_EQ(q.Duration, 1);
  EXPECT_EQ(q.Ammo, 10);
}

TEST_F(FireTest, DroneIsATransientVesselAndNeedsRoom) {
  PayloadRec& p = Mount(L(), 1, Drone);
  L().Side = 2;
  Due(p);
  ControlPayloads();
  ASSERT_EQ(VesselIndex, 3);
  const VesselRec& r = *Vessel[3];
  EXPECT_TRUE(r.Active);
  EXPECT_EQ(r.control, Drone);
  EXPECT_EQ(r.Image, 333);
  EXPECT_EQ(r.x, 1010);
  EXPECT_EQ(r.dx, 15);
  EXPECT_EQ(r.Target, 1);
  EXPECT_EQ(r.ControlParam, 1);
  EXPECT_EQ(r.ImmuneTo, 1);
  EXPECT_EQ(r.Mass, 5000);
  EXPECT_EQ(r.Armor, 50);
  EXPECT_EQ(r.Size, 50);
  EXPECT_EQ(r.Side, 2);
  EXPECT_EQ(p.Ammo, 9);
  EXPECT_EQ(p.LastActivated, -100);  // a drone does not set it
  EXPECT_EQ(ActiveDevices(), 0);

  // A scenario of 1000 vessels: no drone, nothing spent.
  SetUp();
  for (int i = 3; i <= MaxVessels; ++i) Ship(i, 100000 + i * 100, 0, 2);
  PayloadRec& q = Mount(L(), 1, Drone);
  Due(q);
  ControlPayloads();
  EXPECT_EQ(VesselIndex, MaxVessels);
  EXPECT_EQ(q.Ammo, 10);
  EXPECT_EQ(Vessel[MaxVessels]->control, 0);
}

TEST_F(FireTest, FullVesselTableFiresMissilesWithoutTransientVessel) {
  for (int i = 3; i <= MaxVessels; ++i) Ship(i, 100000 + i * 100, 0, 2);
  PayloadRec& p = Mount(L(), 1, HeatSeeker);
  Due(p);
  ControlPayloads();
  ASSERT_TRUE(Device[1]->Active);
  EXPECT_EQ(Device[1]->VesselLink, 0);
  EXPECT_EQ(VesselIndex, MaxVessels);
  EXPECT_EQ(Vessel[MaxVessels]->DeviceLink, 0);
}

TEST_F(FireTest, OverwrittenSlotsLetGoOfTheirPartners) {
  // Every device busy; device 2000 drags transient vessel 3.
  for (int k = 1; k <= MaxDevices; ++k) {
    Device[k]->Active = true;
    Device[k]->Range = 100;
  }
  DeviceIndex = MaxDevices;
  TrueVesselIndex = 2;
  VesselRec& old = Ship(3, 0, 0, 2);
  TrueVesselIndex = 2;
  old.DeviceLink = MaxDevices;
  Device[MaxDevices]->VesselLink = 3;
  PayloadRec& p = Mount(L(), 1, AutoCannon);
  Due(p);
  ControlPayloads();
  EXPECT_EQ(Device[MaxDevices]->Image, 91);  // the new shot
  EXPECT_EQ(Device[MaxDevices]->VesselLink, 0);
  EXPECT_FALSE(Vessel[3]->Active);
  EXPECT_EQ(VesselIndex, 2);

  // Every transient slot busy: slot TrueVesselIndex + 1 is retaken and its
  // old device ends.
  SetUp();
  for (int i = 3; i <= MaxVessels; ++i) {
    VesselRec& t = Ship(i, 100000 + i * 100, 0, 2);
    t.DeviceLink = static_cast<Integer>(i);
    Device[i]->Active = true;
    Device[i]->Range = 100;
    Device[i]->VesselLink = static_cast<Integer>(i);
  }
  TrueVesselIndex = 2;
  DeviceIndex = MaxVessels;
  PayloadRec& q = Mount(L(), 1, Rocket);
  Due(q);
  ControlPayloads();
  EXPECT_FALSE(Device[3]->Active);
  EXPECT_EQ(Device[3]->VesselLink, 0);
  ASSERT_TRUE(Device[1]->Active);
  EXPECT_EQ(Device[1]->VesselLink, 3);
  EXPECT_EQ(Vessel[3]->DeviceLink, 1);
}

TEST_F(FireTest, LaserHitsTheNearestAlongTheBeam) {
  PayloadRec& p = Mount(L(), 1, Laser);
  p.Velocity = 1000;
  p.posdist[0] = 0;
  Ship(2, 1600, 2005, 2);        // on the beam, 600 out
  Ship(3, 1300, 2000, 2);        // nearer
  Ship(4, 1500, 2000 + 1001, 2); // far to the side, huge
  Vessel[4]->Size = 5000;
  Ship(5, 1000, 2000, 2);        // on the origin: along = 0
  Due(p);
  ControlPayloads();
  EXPECT_EQ(L().Power, 990);
  ASSERT_EQ(ActiveObjects(Laser), 1);
  int found = 0;
  for (int i = 1; i <= ObjectsIndex; ++i)
    if (Objects[i]->Image == Laser) {
      found = i;
      break;
    }
  const ObjectRec& o = *Objects[found];
  EXPECT_EQ(o.ox, 1300);  // ends at the nearest vessel hit
  EXPECT_EQ(o.oy, 2000);
  EXPECT_EQ(o.x, 1005);
  EXPECT_EQ(o.y, 1997);
  EXPECT_EQ(o.Range, 2);
  EXPECT_EQ(ActiveObjects(Blast2), 1);
  // The hit is dealt in full to the nearest vessel alone and credited to the
  // laser as an enemy hit on no designated target.
  EXPECT_EQ(Vessel[3]->Armor, 40);
  EXPECT_EQ(Vessel[3]->InternalDamage[1], 60);
  EXPECT_EQ(Vessel[3]->InternalHits[1], 1);
  EXPECT_EQ(Vessel[3]->InternalDamage[0], 0);
  EXPECT_EQ(p.InternalDamage[1], 60);
  EXPECT_EQ(Vessel[2]->Armor, 100);
  EXPECT_EQ(Vessel[4]->Armor, 100);
  EXPECT_EQ(Vessel[5]->Armor, 100);
  // The beam itself draws nothing; the pass draws, in vessel order: vessel
  // 1's lock, then the hit's system damage roll Random(ArmorMax), which
  // lies above the 40 left and so gives ((48 - 40) * 10) div 100 + 1 = 1
  // system roll, 64: the reactor, Random(25); then vessel 4's full scan
  // (4 = 100 mod 6), which sees no enemy ahead and so adds Random(50) to
  // its lock level.
  Lcg m = Sensed();
  ASSERT_EQ(m.Random(100), 48u);
  ASSERT_EQ(m.Random(100), 64u);
  m.Skip(2);
  EXPECT_EQ(RandSeed, m.seed());

  SetUp();
  PayloadRec& q = Mount(L(), 1, Laser);
  q.Velocity = 1000;
  q.posdist[0] = 0;
  Vessel[2]->x = 9000;
  Due(q);
  ControlPayloads();
  int k = 1;
  while (k <= ObjectsIndex && Objects[k]->Image != Laser) ++k;
  ASSERT_LE(k, ObjectsIndex);
  EXPECT_EQ(Objects[k]->ox, 2000);  // full reach
  EXPECT_EQ(ActiveObjects(Blast2), 0);
}

TEST_F(FireTest, CloakTogglesAndKeepsItselfUp) {
  PayloadRec& p = Mount(L(), 1, Cloak);
  p.Drain = 300;
  Due(p);
  ControlPayloads();
  EXPECT_TRUE(L().Cloaked);
  EXPECT_EQ(L().Power, 700);
  EXPECT_EQ(p.LastActivated, FrameCount);
  ++FrameCount;
  ControlPayloads();  // stays up: pays again
  EXPECT_TRUE(L().Cloaked);
  EXPECT_EQ(L().Power, 400);
  ++FrameCount;
  ControlPayloads();
  EXPECT_EQ(L().Power, 100);
  ++FrameCount;
  ControlPayloads();  // cannot pay: drops
  EXPECT_FALSE(L().Cloaked);
  EXPECT_EQ(L().Power, 100);
}

TEST_F(FireTest, HyperspaceJumpsOnTheLogicalStreamAndRebuildsStarsOnTheGraphicOne) {
  for (int screen : {0, 1}) {
    SCOPED_TRACE(screen);
    SetUp();
    ScreenVessel = static_cast<Integer>(screen);
    PayloadRec& p = Mount(L(), 1, HyperSpace);
    Due(p);
    ControlPayloads();
    Lcg m = Sensed();
    const long long jx = m.Random(2000);
    const long long jy = m.Random(2000);
    EXPECT_EQ(L().x, 1000 - 2000 + 2 * jx);
    EXPECT_EQ(L().y, 2000 - 2000 + 2 * jy);
    EXPECT_EQ(RandSeed, m.seed());
    EXPECT_EQ(L().Power, 990);
    if (screen == 1) {
      EXPECT_NE(GraphicSeed, 777);
    } else {
      EXPECT_EQ(GraphicSeed, 777);
    }
  }
}

TEST_F(FireTest, WarpPhaseBoosterAndRepulsor) {
  {
    PayloadRec& p = Mount(L(), 1, WarpPhase);
    L().WeaponsInactive = false;
    Due(p);
    ControlPayloads();
    EXPECT_FALSE(L().InPhase);
    EXPECT_TRUE(L().WeaponsInactive);
    EXPECT_EQ(L().Power, 990);
  }
  SetUp();
  {
    PayloadRec& p = Mount(L(), 1, Booster);
    L().WeaponsInactive = true;  // no gate on the booster
    L().Thrusters[1] = 4;
    Due(p);
    ControlPayloads();
    EXPECT_EQ(L().dx, 105);  // 5 + 200 * 0.5
    EXPECT_EQ(L().Thruster, 2 * ((200 * 63) / (4 * 75)));
    EXPECT_EQ(p.Ammo, 9);
  }
  SetUp();
  {
    PayloadRec& p = Mount(L(), 1, Repulsor);
    Ship(2, 1100, 2000, 2);  // 100 ahead
    Ship(3, 900, 2000, 2).Mass = 1000000000;  // too heavy to be pushed
    Device[1]->Active = true;
    Device[1]->Range = 100;
    Device[1]->x = 1000;
    Device[1]->y = 2050;
    DeviceIndex = 1;
    FrameCount = 101;  // 101 mod 4 = 1 mod 4: a shockwave
    Due(p);
    ControlPayloads();
    EXPECT_EQ(Vessel[2]->dx, 500);  // 50,000,000 div (100 * 1000), pushed away
    EXPECT_EQ(Vessel[2]->dy, 0);
    EXPECT_EQ(Device[1]->dy, 100);  // 5000 div 50
    EXPECT_EQ(Vessel[3]->dx, 0);
    EXPECT_EQ(ActiveObjects(Shockwave), 1);
    Lcg m = Sensed();  // vessel 2, 100 ahead, keeps the lock
    m.Skip(1);         // the shockwave's draw
    EXPECT_EQ(RandSeed, m.seed());
  }
}

}  // namespace
