// Hits, kills, docking and rearming against values worked out by hand from
// the game's rules; the expected random draws come from stepping the
// generator by hand (seed := seed * 134775813 + 1, Random(n) = seed * n
// div 2^32). Debris is switched off so that only this module draws.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_global.h"
#include "game/gxvessel.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace gx;

// The tests share global tables and one random seed. A test that runs several cases calls
// ClearRecords before each one and then enters its vessels again.
class DamageTest : public gxtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Slots are numbered from 1, so 0 selects no vessel; InitializeGeneralRecords would leave this
    // at 1.
    ScreenVessel = 0;
    DetailDebris = false;
  }

  // Returns a reference into the shared vessel table. Its values last only until the next
  // ClearRecords, so cases fetch their vessels again after clearing. Tests that need a weak or
  // dead hull overwrite Armor afterwards.
  VesselRec& Ship(int slot, int side, Word cls = VCsmall | VCarmed) {
    VesselRec& v = gxtest::EnterVessel(slot, side, cls);
    v.control = Robot1;
    v.Size = 20;
    v.ArmorMax = 100;
    v.Armor = 30000;  // far above any Random(ArmorMax): no system damage
    v.ShortID = "B1";
    v.ClassName = "Hornet";
    return v;
  }
  // An existing payload in the slot is reused and only its type changes, so mounting twice loses
  // no allocation. NumberOfWeapons rises to the highest slot mounted and never falls, and the
  // vessel record keeps the payload.
  PayloadRec& Mount(VesselRec& v, int slot, int type = 3) {
    if (!v.Payload[slot]) v.Payload[slot] = new PayloadRec{};
    if (slot > v.NumberOfWeapons) v.NumberOfWeapons = static_cast<Byte>(slot);
    v.Payload[slot]->PayloadType = static_cast<Byte>(type);
    return *v.Payload[slot];
  }
};

using Three = std::array<long, 3>;
// Converts three counters to one common type, so that fields of different widths compare with the
// same expected array. The argument needs at least three elements.
template <class A>
Three Of(const A& a) {
  return {static_cast<long>(a[0]), static_cast<long>(a[1]), static_cast<long>(a[2])};
}

// Damage passes through the shield, then the absorber, then the hull, and each layer hands on what
// it could not pay for. In "collapse then absorber" the shield's 1000 power buys 10 of 50 points
// at 100 each, the absorber's 2000 of room takes 20 more, and the last 20 reach the hull: 30000 -
// 20 = 29980.
TEST_F(DamageTest, ShieldAbsorberAndHullTakeTheirShares) {
  struct Case {
    const char* name;
    Integer shield;
    Longint power;
    Integer absorbDrain;
    Longint absorberAmmo, absorberMax;  // max 0: no absorber
    Integer armor, damage;
    int attackerSide;
    // True when the shot was aimed at the vessel it hit.
    bool designated;
    Longint powerAfter;
    Integer armorAfter;
    // Element 0 counts enemy hits on the designated target, element 1 all enemy hits and element 2
    // friendly hits. An aimed enemy shot of 30 points therefore gives {30, 30, 0}, while an aimed
    // friendly one gives only {0, 0, 30}. A collapsing shield is credited with the points it took
    // but not with a hit.
    Three shieldDamage, shieldHits, internalDamage, internalHits;
    Longint absorberAfter;
  } cases[] = {
      {"shield absorbs", 1, 10000, 100, 0, 0, 30000, 50, 2, false, 5000, 30000, {0, 50, 0}, {0, 1, 0}, {}, {}, 0},
      {"shield collapses", 1, 1000, 100, 0, 0, 30000, 50, 2, false, 0, 29960, {0, 10, 0}, {}, {0, 40, 0},
       {0, 1, 0}, 0},
      {"negative power takes nothing", 1, -500, 100, 0, 0, 30000, 50, 2, false, 0, 29950, {}, {},
       {0, 50, 0}, {0, 1, 0}, 0},
      {"absorber stores", 0, 0, 10, 900, 1000, 30000, 5, 2, false, 0, 30000, {}, {}, {}, {}, 950},
      // Room 95 takes 95 div 10 = 9 points and the absorber is full.
      {"absorber overflows", 0, 0, 10, 905, 1000, 30000, 20, 2, false, 0, 29989, {}, {}, {0, 11, 0}, {0, 1, 0},
       1000},
      {"collapse then absorber", 1, 1000, 100, 0, 2000, 30000, 50, 2, false, 0, 29980, {0, 10, 0}, {},
       {0, 20, 0}, {0, 1, 0}, 2000},
      {"aimed enemy shot", 0, 0, 10, 0, 0, 30000, 30, 2, true, 0, 29970, {}, {}, {30, 30, 0}, {1, 1, 0}, 0},
      {"aimed friendly shot", 0, 0, 10, 0, 0, 30000, 30, 1, true, 0, 29970, {}, {}, {0, 0, 30}, {0, 0, 1}, 0},
      {"jumpgate hull", 0, 0, 10, 0, 0, 32767, 30, 2, false, 0, 32767, {}, {}, {0, 30, 0}, {0, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    VesselRec& t = Ship(1, 1);
    VesselRec& a = Ship(2, c.attackerSide);
    PayloadRec& gun = Mount(a, 1);
    t.ShieldLevel = c.shield;
    t.Power = c.power;
    t.BatteryMax = 20000;
    t.AbsorbDrain = c.absorbDrain;
    t.Armor = c.armor;
    // With Armor and ArmorMax both at 32767 the hull loses nothing, yet the 30 points are still
    // credited to the attacker.
    if (c.armor == 32767) t.ArmorMax = 32767;
    if (c.absorberMax) {
      PayloadRec& ab = Mount(t, 1, Absorber);
      ab.Ammo = c.absorberAmmo;
      ab.AmmoMax = c.absorberMax;
    }
    // The arguments are the victim, the points, the attacker, its payload slot, the designated
    // target and the angle of the hit. Passing 3 as the designated target names a vessel other
    // than the victim, which makes the hit a stray one.
    DamageVessel(1, c.damage, 2, 1, c.designated ? 1 : 3, 384);
    EXPECT_EQ(t.Power, c.powerAfter);
    EXPECT_EQ(t.Armor, c.armorAfter);
    EXPECT_EQ(Of(t.ShieldDamage), c.shieldDamage);
    EXPECT_EQ(Of(t.ShieldHits), c.shieldHits);
    EXPECT_EQ(Of(t.InternalDamage), c.internalDamage);
    EXPECT_EQ(Of(t.InternalHits), c.internalHits);
    // The payload that dealt the hit is credited alike.
    EXPECT_EQ(Of(gun.ShieldDamage), c.shieldDamage);
    EXPECT_EQ(Of(gun.InternalHits), c.internalHits);
    if (c.absorberMax) {
      EXPECT_EQ(t.Payload[1]->Ammo, c.absorberAfter);
    }
    // A collapse also puts out the ring and its timer, so no flare outlives the shield. A shield
    // that holds sets the timer to 5.
    if (c.shield && c.powerAfter == 0) {
      EXPECT_EQ(t.ShieldTimer, 0);
      for (Byte f : t.ShieldFlare) EXPECT_EQ(f, 0);
    }
    if (c.shield && c.powerAfter > 0) {
      EXPECT_EQ(t.ShieldTimer, 5);
    }
  }
}

TEST_F(DamageTest, ACreditToAMissingPayloadSlotCountsForTheTargetOnly) {
  VesselRec& t = Ship(1, 1);
  Ship(2, 2);  // a drone's owner without payload slot 3
  // Payload slot 3 of vessel 2 is null here, so the credit has to be skipped without reading it,
  // while the victim's own counters and armor change as usual.
  DamageVessel(1, 5, 2, 3, 0, 384);
  EXPECT_EQ(t.Armor, 29995);
  EXPECT_EQ(Of(t.InternalDamage), (Three{0, 5, 0}));
}

// The sector comes from the angle of the hit relative to the vessel's heading, and the brightness
// from how full the battery is. Brightness falls by one for each sector to either side. On a small
// vessel the direct neighbours keep the full value before the fall begins.
TEST_F(DamageTest, ShieldRingFlaresAroundTheHit) {
  struct Case {
    const char* name;
    Word cls;
    Integer d, angle;
    Longint power, batteryMax;
    std::array<int, 16> want;
  } cases[] = {
      // ((384 - 384 + 192 + 768) mod 384) * 15 / 384 = 7.5 rounds to 8;
      // strength Round(10000 * 12 / 20000) = 6.
      {"large, sector 8", VClarge, 384, 384, 10000, 20000, {0, 0, 0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 0, 0}},
      {"small holds one more", VCsmall, 384, 384, 10000, 20000, {0, 0, 1, 2, 3, 4, 5, 6, 6, 6, 5, 4, 3, 2, 1, 0}},
      // 64 * 15 / 384 = 2.5 rounds to 2; strength 1.
      {"half to even", VClarge, 512, 384, 1000, 12000, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // 26 * 15 / 384 = 1.02: sector 1; strength 3 wraps past 0 to 15.
      {"wraps", VCsmall, 384, 218, 3000, 12000, {3, 3, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
      // No battery: the strength is held at 1.
      {"no battery", VClarge, 384, 384, 500, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    VesselRec& t = Ship(1, 1, c.cls);
    Ship(2, 2);
    t.d = c.d;
    t.ShieldLevel = 1;
    t.Power = c.power;
    t.BatteryMax = c.batteryMax;
    // One point at a drain of 1 costs a single unit of power, too little to move the strengths
    // worked out above: 9999 * 12 / 20000 still rounds to 6.
    t.AbsorbDrain = 1;
    DamageVessel(1, 1, 2, 0, 0, c.angle);
    for (int s = 0; s < 16; ++s) EXPECT_EQ(t.ShieldFlare[s], c.want[s]) << "sector " << s;
  }
  // A brighter sector is never dimmed.
  ClearRecords();
  VesselRec& t = Ship(1, 1, VClarge);
  Ship(2, 2);
  t.ShieldLevel = 1;
  t.Power = 10000;
  t.BatteryMax = 20000;
  t.AbsorbDrain = 1;
  // The hit peaks at 6 in sector 8 and would give 5 on both sides. Sector 7 already holds 8 and
  // keeps it, while the empty sector 9 takes the 5.
  t.ShieldFlare[7] = 8;
  DamageVessel(1, 1, 2, 0, 0, 384);
  EXPECT_EQ(t.ShieldFlare[7], 8);
  EXPECT_EQ(t.ShieldFlare[9], 5);
}

// A damaged hull: r := Random(ArmorMax); when r > Armor the hull takes
// ((r - Armor) * 10) div ArmorMax + 1 rolls of system damage.
TEST_F(DamageTest, SystemDamageRollsFromTheSeed) {
  // Armor is entered 100 too high because the hit of 100 comes off before the roll, which leaves
  // exactly the armor passed in. Each system starts at its maximum, and every roll takes a
  // percentage of that maximum: battery rolls of 14, 16 and 23 leave 47 percent of 5000, or 2350.
  auto setup = [&](Integer armor, Integer armorMax, int weapons) -> VesselRec& {
    ClearRecords();
    VesselRec& t = Ship(1, 1);
    Ship(2, 2);
    t.Armor = static_cast<Integer>(armor + 100);
    t.ArmorMax = armorMax;
    t.Thrust = t.ThrustMax = 200;
    t.Brake = t.BrakeMax = 40;
    t.LVT = t.LVTmax = 10;
    t.RVT = t.RVTmax = 10;
    t.Reactor = t.ReactorMax = 50;
    t.Battery = t.BatteryMax = 5000;
    for (int k = 1; k <= weapons; ++k) Mount(t, k);
    return t;
  };
  {
    // Seed 69: r = 165 > 100, one roll: Random(100) = 27 (thrust),
    // Random(50) = 21: 200 - 200 * 21 div 100 = 158.
    VesselRec& t = setup(100, 1000, 3);
    // The seed is set after the setup, so nothing drawn while entering the vessels can shift the
    // sequence.
    RandSeed = 69;
    DamageVessel(1, 100, 2, 0, 0, 384);
    EXPECT_EQ(t.Armor, 100);
    EXPECT_EQ(t.Thrust, 158);
    // The final seed pins down the number of draws as well as their results: one for r, one for
    // the system and one for the percentage. An extra or missing draw would show here even if the
    // thrust came out right.
    EXPECT_EQ(Seed(), 1833052624u);
  }
  {
    // Seed 60: r = 882, 8 rolls: payload 2, brake 19 and 90 (stops at 0),
    // battery 14 and 16, thrust 14, payload 1, battery 23.
    VesselRec& t = setup(100, 1000, 3);
    RandSeed = 60;
    DamageVessel(1, 100, 2, 0, 0, 384);
    EXPECT_EQ(t.Thrust, 172);
    EXPECT_EQ(t.Brake, 0);
    EXPECT_EQ(t.Battery, 2350);
    EXPECT_EQ(t.Reactor, 50);
    EXPECT_TRUE(t.Payload[1]->Damaged);
    EXPECT_TRUE(t.Payload[2]->Damaged);
    EXPECT_FALSE(t.Payload[3]->Damaged);
    EXPECT_EQ(Seed(), 4099936733u);
  }
  {
    // A large hull: seed 13 gives r = 4079 over Armor 500 of 10000;
    // (3579 * 10) would turn negative in 16 bits, and the count is taken in
    // 32: 4 rolls (a payload roll without payloads draws nothing more),
    // thrust 5 and 44, brake 8.
    VesselRec& t = setup(500, 10000, 0);
    RandSeed = 13;
    DamageVessel(1, 100, 2, 0, 0, 384);
    EXPECT_EQ(t.Thrust, 102);
    EXPECT_EQ(t.Brake, 37);
    EXPECT_EQ(Seed(), 3854961125u);
  }
}

// The draws come in a fixed order: blown apart or not, the killer's chatter, the victim's last
// words, the debris count, then the spin and the two drift values. Leaving one out shifts every
// later value, which is why the drift differs between the cases.
TEST_F(DamageTest, KillCreditChatterAndWreck) {
  struct Case {
    const char* name;
    int killerSide;
    Word victimClass;
    Integer killer, weapon;
    int kills, friendlyKills;
    Integer killedByWeapon;
    Integer dd;
    Longint dx, dy;
    std::uint32_t seed;
  } cases[] = {
      // Random(50) = 8 (not blown at Armor 0); Random(100) = 27 < 50, then
      // Random(22) = 9; last words Random(100) = 5 < 75, Random(5) = 3;
      // Random(8) = 2 debris; wreck Random(96) - 48, Random(20) - 10 twice.
      {"enemy fighter", 2, VCsmall | VCarmed, 2, 1, 1, 0, 1, -1, 3, -9, 254612370u},
      // Random(3) = 0 for the friendly line, the rest as above.
      {"friendly fire", 1, VCsmall | VCarmed, 2, 1, 0, 1, 1, -18, -1, 3, 2930692893u},
      // Random(2) = 0; last words Random(100) = 42; Random(8) = 0; Random(12)
      // - 6, Random(10) - 5 twice.
      {"capital ship", 2, VClarge | VCarmed, 2, 1, 1, 0, 1, 3, -2, -1, 2116906348u},
      // No killer: no chatter, no credit.
      {"no killer", 2, VCsmall | VCarmed, 0, 1, 0, 0, 0, 27, -4, -1, 2116906348u},
      // A weapon slot the killer lacks is not recorded.
      {"missing weapon slot", 2, VCsmall | VCarmed, 2, 3, 1, 0, 0, -1, 3, -9, 254612370u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    // Every case restarts from the same seed, so the hand-worked draws do not depend on the cases
    // before it.
    RandSeed = 69;
    FrameCount = 77;
    VesselRec& v = Ship(1, 1, c.victimClass);
    VesselRec& k = Ship(2, c.killerSide);
    Mount(k, 1);
    // Armor of exactly 0 can never exceed Random(50), so the vessel always stays behind as a
    // wreck.
    v.Armor = 0;
    Mount(v, 1);
    v.Thrust = 100;
    v.Power = 500;
    KillVessel(1, c.killer, c.weapon);
    EXPECT_EQ(v.control, wreck);
    EXPECT_TRUE(v.Active);
    EXPECT_EQ(v.Thrust, 0);
    EXPECT_EQ(v.Power, 0);
    EXPECT_TRUE(v.Payload[1]->Damaged);
    EXPECT_EQ(k.Kills, c.kills);
    EXPECT_EQ(k.FriendlyKills, c.friendlyKills);
    EXPECT_EQ(v.KilledBy, c.killer);
    // The time of death is recorded only along with a killer; without one it stays 0.
    EXPECT_EQ(v.TimeOfDeath, c.killer ? 77 : 0);
    EXPECT_EQ(v.KilledByWeapon, c.killedByWeapon);
    EXPECT_EQ(v.dd, c.dd);
    EXPECT_EQ(v.dx, c.dx);
    EXPECT_EQ(v.dy, c.dy);
    // "capital ship" and "no killer" end on the same seed because both take seven draws, though
    // they spend them differently. "missing weapon slot" ends like "enemy fighter", so an
    // unrecorded weapon costs no draw.
    EXPECT_EQ(Seed(), c.seed);
  }
}

TEST_F(DamageTest, OverkillBlowsTheVesselApart) {
  VesselRec& v = Ship(1, 1);
  Ship(2, 2);
  v.Armor = -60;  // |-60| beats any Random(50)
  KillVessel(1, 2, 0);
  EXPECT_FALSE(v.Active);
  EXPECT_EQ(v.Armor, 0);
  EXPECT_NE(v.control, wreck);
  // Random(50), the chatter (27, then 9), no last words, Random(8), then
  // one blast point (Size 20 div 16) of two draws.
  EXPECT_EQ(Seed(), 1362351791u);
  // A wreck is killed only once.
  const std::uint32_t before = Seed();
  v.control = wreck;
  KillVessel(1, 2, 0);
  EXPECT_EQ(Seed(), before);
}

TEST_F(DamageTest, FightersDieWithTheirCarrierAndNeverArriveAgain) {
  VesselRec& carrier = Ship(1, 1, VClarge | VCdockfighters);
  VesselRec& fighter = Ship(2, 1);
  Ship(3, 2);
  Mount(fighter, 1);
  // The fighter itself is never hit; its link to the carrier alone brings it down.
  fighter.DockedTo = 1;
  fighter.Power = 300;
  carrier.Armor = 0;
  KillVessel(1, 3, 0);
  EXPECT_FALSE(fighter.Active);
  EXPECT_EQ(fighter.Armor, 0);
  EXPECT_EQ(fighter.ETA, 0);
  EXPECT_EQ(fighter.Power, 0);
  EXPECT_TRUE(fighter.Payload[1]->Damaged);
  // A vessel with ETA 0 is in the arrival window at frames 4, 8 and 12;
  // only vessels still waiting arrive.
  for (FrameCount = 0; FrameCount <= 16; ++FrameCount) HandleETAs();
  EXPECT_FALSE(fighter.Active);
}

TEST_F(DamageTest, TransientVesselEndsItsDeviceAndLeavesNoWreck) {
  Ship(1, 1);
  Ship(2, 2);
  VesselRec& drone = Ship(3, 1);
  // Slots up to TrueVesselIndex belong to the scenario and later ones are transient. It is set
  // after the vessels are entered, so that entering them cannot change it.
  TrueVesselIndex = 2;  // vessel 3 is transient
  drone.DeviceLink = 5;
  Device[5]->Range = 40;
  Device[5]->Mileage = 3;
  drone.Armor = 0;
  KillVessel(3, 2, 0);
  // Mileage jumps from 3 to the full Range of 40, which puts the linked device at the end of its
  // run.
  EXPECT_EQ(Device[5]->Mileage, 40);
  EXPECT_NE(drone.control, wreck);
  EXPECT_EQ(Vessel[2]->Kills, 0) << "a transient vessel gives no credit";
}

TEST_F(DamageTest, KillWreckShrinksTheTransientRange) {
  Ship(1, 1);
  Ship(2, 1);
  Ship(3, 1);
  Ship(4, 1);
  TrueVesselIndex = 1;
  Vessel[3]->Active = false;
  // Removing the top vessel pulls the index down past slot 3 as well, since that one is already
  // inactive. It stops at vessel 2, which is still active.
  KillWreck(4);
  EXPECT_EQ(VesselIndex, 2);
  KillWreck(1);
  EXPECT_EQ(VesselIndex, 2) << "the scenario range never shrinks";
}

TEST_F(DamageTest, DockingOnTheCarriersFrame) {
  // Gives each case a fresh carrier in slot 12 with room for one vessel, so a docking in one case
  // cannot fill the place needed in the next.
  auto setup = [&] {
    ClearRecords();
    VesselRec& c = Ship(12, 1, VClarge | VCdockfighters);
    c.RearmingCapability = RearmFighters;
    c.DockingCapacityMax = 1;
    c.x = 1000;
    return &c;
  };
  struct Case {
    const char* name;
    Longint frame;
    int side;
    Longint dx;
    Integer thruster;
    Word cls;
    bool docks;
  } cases[] = {
      {"on its frame", 24, 1, 99, 0, VCsmall, true},
      {"not its frame", 25, 1, 99, 0, VCsmall, false},
      {"100 units is too far", 24, 1, 100, 0, VCsmall, false},
      {"other side", 24, 2, 0, 0, VCsmall, false},
      {"thrusting", 24, 1, 0, 4, VCsmall, false},
      {"not small", 24, 1, 0, 0, VCmedium, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VesselRec* carrier = setup();
    VesselRec& s = Ship(3, c.side, c.cls);
    s.x = carrier->x - c.dx;
    // Each axis is compared on its own: 99 across and 99 down is about 140 units in a straight
    // line and still docks, while 100 on one axis does not.
    s.y = -99;
    s.Thruster = c.thruster;
    FrameCount = c.frame;
    DockVessels();
    EXPECT_EQ(s.DockedTo, c.docks ? 12 : 0);
    EXPECT_EQ(carrier->DockingCapacityUsed, c.docks ? 1 : 0);
  }
  // Two waiting by a carrier with one place: the lower-numbered docks.
  VesselRec* carrier = setup();
  VesselRec& a = Ship(3, 1);
  VesselRec& b = Ship(5, 1);
  a.x = b.x = carrier->x;
  // Frame 0 is the carrier's turn too, so only the single place decides between the two.
  FrameCount = 0;
  DockVessels();
  EXPECT_EQ(a.DockedTo, 12);
  EXPECT_EQ(b.DockedTo, 0);
}

// A launch needs at least six frames since the carrier's last one. Counting from frame 0, the
// three vessels leave at 6, 12 and 18.
TEST_F(DamageTest, ACarrierLaunchesOneVesselEverySixFrames) {
  VesselRec& c = Ship(1, 1, VClarge | VCdockfighters);
  c.DockingCapacityUsed = 3;
  c.LastUndockingFrame = 0;
  for (int i = 2; i <= 4; ++i) {
    Ship(i, 1).DockedTo = 1;
    Vessel[i]->Rearming = true;
  }
  std::vector<Longint> launched;
  for (FrameCount = 0; FrameCount < 30; ++FrameCount)
    for (int i = 2; i <= 4; ++i) {
      if (Vessel[i]->DockedTo == 0) continue;
      // All docked vessels ask on every frame. The first to leave renews the carrier's launch
      // frame, which turns down the others asking in the same frame.
      UndockVessel(static_cast<Integer>(i));
      if (Vessel[i]->DockedTo == 0) {
        launched.push_back(FrameCount);
        EXPECT_FALSE(Vessel[i]->Rearming);
        EXPECT_EQ(Vessel[i]->ThrustSetting, 63);
      }
    }
  EXPECT_EQ(launched, (std::vector<Longint>{6, 12, 18}));
  EXPECT_EQ(c.DockingCapacityUsed, 0);
  // No launch during a jump.
  VesselRec& f = Ship(5, 1);
  f.DockedTo = 1;
  // The count stands at frame 30 and the last launch was at 18, so the interval has long passed
  // and only the warp level can hold the vessel back.
  c.WarpLevel = 100;
  UndockVessel(5);
  EXPECT_EQ(f.DockedTo, 1);
}

// RearmPoints carries the fraction of a round between calls. At a rate of 100 the third call
// reaches 300, which gives one round and leaves 44; the sixth reaches 344 and leaves 88. Once the
// ammunition is full the points stay where they are.
TEST_F(DamageTest, RearmingInTwoHundredFiftySixthsOfARound) {
  Ship(1, 1, VClarge | VCdockfighters);
  VesselRec& f = Ship(2, 1);
  f.DockedTo = 1;
  f.Battery = 700;
  f.Power = 10;
  PayloadRec& gun = Mount(f, 1);
  gun.Ammo = 8;
  gun.AmmoMax = 10;
  gun.RearmRate = 100;
  VesselRec& self = Ship(3, 1, VClarge);
  // This vessel is docked nowhere and restocks its own weapons.
  self.RearmingCapability = RearmSelf;
  self.Power = 5;
  self.Battery = 900;
  PayloadRec& big = Mount(self, 1);
  big.AmmoMax = 1;
  // A rate above 256 yields a whole round in the first call, and the later calls must not push the
  // count past the maximum of 1.
  big.RearmRate = 300;
  struct Step {
    Longint ammo;
    Integer points;
  } steps[] = {{8, 100}, {8, 200}, {9, 44}, {9, 144}, {9, 244}, {10, 88}, {10, 88}};
  for (const auto& s : steps) {
    Rearmvessels();
    EXPECT_EQ(gun.Ammo, s.ammo);
    EXPECT_EQ(gun.RearmPoints, s.points);
  }
  EXPECT_TRUE(f.Rearming);
  EXPECT_EQ(f.Power, 700) << "a docked small vessel regains its power";
  EXPECT_EQ(big.Ammo, 1) << "limited to AmmoMax";
  EXPECT_EQ(self.Power, 5) << "only small vessels take power this way";
}

TEST_F(DamageTest, NearestCarrierIsTheFirstWithRoomOfAnySide) {
  // 0 means that no carrier was found; it is never a vessel's slot.
  EXPECT_EQ(NearestCarrier(), 0);
  VesselRec& full = Ship(2, 1, VClarge | VCdockfighters);
  full.DockingCapacityMax = 2;
  full.DockingCapacityUsed = 2;
  VesselRec& enemy = Ship(4, 2, VClarge | VCdockfighters);
  enemy.DockingCapacityMax = 2;
  VesselRec& own = Ship(6, 1, VClarge | VCdockfighters);
  own.DockingCapacityMax = 2;
  // The search goes by slot number: 2 is full, so 4 is taken although it is on the other side, and
  // 6 is reached only once 4 is inactive.
  EXPECT_EQ(NearestCarrier(), 4);
  enemy.Active = false;
  EXPECT_EQ(NearestCarrier(), 6);
}

// Only a positive ETA means a vessel is still to come, so vessel 2 is switched off until it
// arrives, while 0 and negative values count as already present.
TEST_F(DamageTest, LateArrivalsLeaveBeforeTheFirstFrame) {
  Ship(1, 1).ETA = 0;
  Ship(2, 1).ETA = 100;
  Ship(3, 1).ETA = -5;
  PreHandleETAs();
  EXPECT_TRUE(Vessel[1]->Active);
  EXPECT_FALSE(Vessel[2]->Active);
  EXPECT_TRUE(Vessel[3]->Active);
}

}  // namespace
