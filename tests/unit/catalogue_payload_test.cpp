// Payload types and mounts: the values a type puts into a slot, the derived
// reach and recoil, and the mount rules.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/catalogue_fixture.h"

namespace {

using namespace gx;
using cattest::CatalogueTest;

// A payload slot as the type tables give it, worked out by hand.
struct Expected {
  // The rows of kCases fill these fields by position, so a field added, removed or moved here
  // needs the same change in every row. Neighbouring ints would otherwise take each other's values
  // and still compile.
  PayloadKind kind;
  // What n does depends on the type: Scatter Pack with 6 expects 36 rounds, Mines with 50 expects
  // 50, and Nie Device with 7 expects a fixed 1000.
  int n;
  // Given to the vessel before the fit, because a gun's Recoil is worked out from it.
  Longint mass;
  const char* name;
  int type;
  // Kept apart because a slot need not start full: the Absorber starts at 0 of 5000.
  Longint ammo, ammoMax;
  int drain, fireDelay, repeatDelay, coolDown, maxDuration, rearmRate, sound, image;
  // For the guns effectiveRange is a product, as in 13 x 110 = 1430 for the Gauss Cannon. Guided
  // and rocket types have their own figure: the Heat Seeker expects 1100, not 30 x 55 = 1650.
  int velocity, velocityvar, anglevar, range, effectiveRange, control, turn, damage, blast, knock, recoil,
      turretImage;
  Word tp0, tp1, tp2;
  int safeCooridor, safeProximity;
};

// All sixteen bits set, the largest value a 16-bit word holds.
constexpr Word kAll = 65535;

// Two kinds appear twice to show one input at work. The Gatling Cannon's recoil falls from 1 to 0
// when the mass grows from 20000 to 5000000, since the division drops the fraction. The Rocket
// Cluster holds 10 rounds for each n, so 4000 gives 40000, which wraps in 16 bits to 40000 - 65536
// = -25536. The rows with mass 0 are all types that expect no recoil.
const Expected kCases[] = {
    // Guns: reach is Range x Velocity, recoil K div Mass.
    {PayloadKind::GatlingCannon, 1, 20000, "Gatling Cannon", 116, 200, 200, 0, 0, 0, 0, 4, 512, 1, 28,
     75, 50, 8, 10, 750, 0, 0, 10, 1, 350, 1, 0, 0, 0, 0, 0, 0},
    {PayloadKind::GatlingCannon, 1, 5000000, "Gatling Cannon", 116, 200, 200, 0, 0, 0, 0, 4, 512, 1, 28,
     75, 50, 8, 10, 750, 0, 0, 10, 1, 350, 0, 0, 0, 0, 0, 0, 0},
    {PayloadKind::Autocannon, 2, 10000, "Autocannon", 111, 400, 400, 0, 0, 1, 0, 2, 512, 13, 28,
     75, 0, 2, 5, 375, 0, 16, 5, 1, 200, 1, 0, kAll, 0, 0, 0, 0},
    {PayloadKind::ImpactCannon350mm, 1, 60000, "350mm Impact Cannon", 116, 25, 25, 0, 0, 20, 0, 1, 50, 14, 211,
     70, 0, 0, 25, 1750, 0, 0, 100, 3, 5000, 4, 0, 0, 0, 0, 0, 0},
    {PayloadKind::GaussCannon, 1, 7500, "Gauss Cannon", 116, 200, 200, 0, 0, 2, 0, 2, 200, 6, 28,
     110, 0, 0, 13, 1430, 0, 0, 12, 1, 350, 2, 0, 0, 0, 0, 0, 0},
    {PayloadKind::FlackCannon, 1, 5000, "Flack Cannon", 23, 30, 30, 0, 0, 10, 0, 1, 100, 0, 0,
     75, 0, 0, 5, 375, 0, 0, 100, 0, 0, 10, 0, 0, 0, 0, 0, 0},
    // No recoil constant: Recoil stays 0 whatever the mass.
    {PayloadKind::RailCannon, 1, 20, "Rail Cannon", 111, 200, 200, 0, 0, 8, 0, 1, 100, 19, 28,
     250, 0, 0, 20, 5000, 0, 25, 20, 2, 300, 0, 0, kAll, 0, 0, 0, 0},
    {PayloadKind::PDPB, 0, 20, "PDPB", 114, 32767, 32767, 100, 0, 1, 0, 1, 0, 18, 28,
     60, 10, 16, 15, 900, 115, 8, 15, 2, 100, 0, SmallTurret, kAll, 96, 30, 0, 0},
    {PayloadKind::NieDevice, 7, 20, "Nie Device", 116, 1000, 1000, 0, 0, 12, 0, 1, 0, 20, 28,
     0, 0, 0, 0, 2000, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    // Ammunition rules: n times a base, n itself, fixed, and the 16-bit rockets.
    {PayloadKind::RocketCluster, 0, 20000, "Rocket Cluster", 25, 0, 0, 0, 0, 0, 0, 10, 50, 0, 0,
     100, 0, 0, 30, 2500, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 150, 150},
    {PayloadKind::RocketCluster, 4000, 20000, "Rocket Cluster", 25, -25536, -25536, 0, 0, 0, 0, 10, 50, 0, 0,
     100, 0, 0, 30, 2500, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 150, 150},
    {PayloadKind::ScatterPack, 6, 20000, "Scatter Pack", 6, 36, 36, 0, 0, 1, 0, 6, 50, 0, 0,
     100, 0, 0, 30, 1500, 0, 0, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {PayloadKind::Mines, 50, 30000, "Mines", 119, 50, 50, 0, 0, 0, 0, 2, 50, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {PayloadKind::HeatSeeker, 8, 0, "Heat Seeker", 2, 8, 8, 0, 0, 10, 0, 1, 25, 0, 0,
     55, 0, 0, 30, 1100, 0, 4, 40, 0, 0, 0, MissleTurret, kAll, 0, 0, 0, 0},
    {PayloadKind::EFluxTorpedo, 16, 0, "E-Flux Torpedo", 101, 16, 16, 500, 0, 10, 0, 1, 20, 73, 0,
     50, 0, 0, 75, 6000, 0, 3, 75, 0, 0, 0, MissleTurret, 8, 96, 16, 0, 0},
    {PayloadKind::HeavyEFluxTorpedo, 24, 0, "Heavy E-Flux Torpedo", 127, 24, 24, 2500, 0, 100, 0, 1, 10, 73, 0,
     50, 0, 0, 150, 11000, 0, 1, 250, 0, 0, 0, MissleTurret, 0, 16, 96, 400, 0},
    // The particle stream cannon's name is cut to 20 characters.
    {PayloadKind::ParticleStreamCannon, 0, 0, "Particle Stream Cann", 24, 32767, 32767, 1000, 6, 0, 24, 12, 0, 0, 0,
     1800, 0, 0, 1, 1800, 0, 3, 10, 0, 0, 0, LargeTurret, kAll, 16, 96, 200, 0},
    // Equipment: no flight values.
    {PayloadKind::Absorber, 3, 0, "Absorber", 18, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {PayloadKind::Cloak, 3, 0, "Cloak", 26, 0, 0, 21, 0, 24, 0, 0, 0, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {PayloadKind::Booster, 3, 20000, "Booster", 254, 36, 36, 0, 0, 0, 0, 12, 128, 0, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// Every row goes through slot 2 of vessel 1 in the same order: clear, set the mass, mount, fit,
// compare.
TEST_F(CatalogueTest, PayloadTypesFillTheirTableValues) {
  for (const Expected& e : kCases) {
    // Mounting a slot again keeps its record, so without this clear a value left by the row before
    // could hide a field that the fit no longer sets.
    ClearVesselRecord(V());
    V().Mass = e.mass;
    // The mount has to come first, because a fit on an unmounted slot does nothing.
    MountPayload(1, 2, 0, 0, 0);
    // The 9 is the activation checked below. No row uses 9 as its n, so mixed-up arguments would
    // show.
    FitPayload(1, 2, e.kind, static_cast<Integer>(e.n), 9);
    const PayloadRec& p = Slot(2);
    // Adds the row to each failure message below; n and mass are needed because a name can occur
    // twice.
    SCOPED_TRACE(std::string(e.name) + " n=" + std::to_string(e.n) + " mass=" + std::to_string(e.mass));
    EXPECT_EQ(p.Name.str(), e.name);
    EXPECT_EQ(p.PayloadType, e.type);
    EXPECT_EQ(p.PrimaryActivation, 9);
    EXPECT_EQ(p.Ammo, e.ammo);
    EXPECT_EQ(p.AmmoMax, e.ammoMax);
    EXPECT_EQ(p.Drain, e.drain);
    EXPECT_EQ(p.FireDelay, e.fireDelay);
    EXPECT_EQ(p.RepeatDelay, e.repeatDelay);
    EXPECT_EQ(p.CoolDownDelay, e.coolDown);
    EXPECT_EQ(p.MaxDuration, e.maxDuration);
    EXPECT_EQ(p.RearmRate, e.rearmRate);
    EXPECT_EQ(p.Sound, e.sound);
    EXPECT_EQ(p.Image, e.image);
    EXPECT_EQ(p.Velocity, e.velocity);
    EXPECT_EQ(p.Velocityvar, e.velocityvar);
    EXPECT_EQ(p.Anglevar, e.anglevar);
    EXPECT_EQ(p.Range, e.range);
    EXPECT_EQ(p.EffectiveRange, e.effectiveRange);
    EXPECT_EQ(p.Control, e.control);
    EXPECT_EQ(p.Turn, e.turn);
    EXPECT_EQ(p.Damage, e.damage);
    EXPECT_EQ(p.Blast, e.blast);
    EXPECT_EQ(p.Knock, e.knock);
    EXPECT_EQ(p.Recoil, e.recoil);
    EXPECT_EQ(p.TurretImage, e.turretImage);
    EXPECT_EQ(p.TargetPriorities[0], e.tp0);
    EXPECT_EQ(p.TargetPriorities[1], e.tp1);
    EXPECT_EQ(p.TargetPriorities[2], e.tp2);
    // The table has columns for three priorities only; the fourth must be 0 for every type.
    EXPECT_EQ(p.TargetPriorities[3], 0);
    EXPECT_EQ(p.SafeCooridor, e.safeCooridor);
    EXPECT_EQ(p.SafeProximity, e.safeProximity);
    // One payload is fitted, yet 2 is expected: the field holds the highest fitted slot, not a
    // count.
    EXPECT_EQ(V().NumberOfWeapons, 2);
  }
}

// Each of the 34 routines fills its own type.
TEST_F(CatalogueTest, EveryTypeRoutineFitsItsType) {
  using Fit = void (*)(Integer, Integer, Integer, Integer);
  struct Row {
    Fit fit;
    const char* name;
    // Not unique: 116 and 111, for example, are shared by several guns, so the name is what tells
    // those routines apart.
    int type;
  };
  const Row rows[] = {
      {FitNieDevice, "Nie Device", 116},        {FitGatlingCannon, "Gatling Cannon", 116},
      {FitAutocannon, "Autocannon", 111},       {FitChainGun, "Chain Gun", 111},
      {FitGrenade, "Grenade", 92},              {FitImpactCannon, "Impact Cannon", 116},
      {Fit350mmImpactCannon, "350mm Impact Cannon", 116}, {FitRailCannon, "Rail Cannon", 111},
      {FitGaussCannon, "Gauss Cannon", 116},    {FitMassDriver, "Mass Driver", 116},
      {FitFlackCannon, "Flack Cannon", 23},     {FitBoltCannon, "Bolt Cannon", 116},
      {FitPDPB, "PDPB", 114},                   {FitRocketCluster, "Rocket Cluster", 25},
      {FitMines, "Mines", 119},                 {FitLaser, "Laser", 24},
      {FitParticleStreamCannon, "Particle Stream Cann", 24}, {FitHeavyPSC, "Heavy PSC", 24},
      {FitBooster, "Booster", 254},             {FitWarpPhase, "WarpPhase", 113},
      {FitAbsorber, "Absorber", 18},            {FitCloak, "Cloak", 26},
      {FitHyperSpace, "HyperSpace", 27},        {FitRepulsor, "Repulsor", 17},
      {FitHeatSeeker, "Heat Seeker", 2},        {FitPDSMissle, "PDS Missle", 62},
      {FitStreaker, "Streaker", 7},             {FitSWATMissle, "SWAT Missle", 4},
      {FitDrone, "Drone", 118},                 {FitSkunkBomb, "SMTN Skunk Bomb", 100},
      {FitEFluxTorpedo, "E-Flux Torpedo", 101}, {FitHeavyEFluxTorpedo, "Heavy E-Flux Torpedo", 127},
      {FitGraxMissile, "Grax Missile", 3},      {FitScatterPack, "Scatter Pack", 6},
  };
  // A new payload kind stops the build until it gets a row here. Only the number of rows is
  // checked, not that they differ.
  static_assert(sizeof(rows) / sizeof(rows[0]) == NumPayloadKinds);
  int slot = 0;
  for (const Row& r : rows) {
    ++slot;
    // Slots run out before the 34 rows do, as slot 31 is already outside the table. The vessel is
    // then cleared and filling starts again at slot 1.
    if (slot > MaxPayload) {
      ClearVesselRecord(V());
      slot = 1;
    }
    MountPayload(1, static_cast<Integer>(slot), 0, 0, 0);
    // n is 1 and the activation 2, so a routine that swapped them would fail the last check.
    r.fit(1, static_cast<Integer>(slot), 1, 2);
    EXPECT_EQ(Slot(slot).Name.str(), r.name);
    EXPECT_EQ(Slot(slot).PayloadType, r.type) << r.name;
    EXPECT_EQ(Slot(slot).PrimaryActivation, 2) << r.name;
  }
}

TEST_F(CatalogueTest, NumberOfWeaponsOnlyRises) {
  // Set by hand between the two slots used below: fitting slot 3 must leave 5 alone, fitting slot
  // 7 must raise it to 7.
  V().NumberOfWeapons = 5;
  MountPayload(1, 3, 0, 0, 0);
  FitLaser(1, 3, 0, 1);
  EXPECT_EQ(V().NumberOfWeapons, 5);
  MountPayload(1, 7, 0, 0, 0);
  FitLaser(1, 7, 0, 1);
  EXPECT_EQ(V().NumberOfWeapons, 7);
}

TEST_F(CatalogueTest, FittingAnUnmountedSlotDoesNothing) {
  FitGatlingCannon(1, 4, 1, 1);
  EXPECT_EQ(V().Payload[4], nullptr);
  EXPECT_EQ(V().NumberOfWeapons, 0);
}

TEST_F(CatalogueTest, MountKeepsTheHighestPositionAndTheSlotsValues) {
  MountPayload(1, 1, 4, 96, 20);
  // The lower position comes second, so code that simply stored the latest position would leave 2
  // instead of 4.
  MountPayload(1, 1, 2, -96, 15);
  // This reference is held across the later mount, so that its address can show the record was not
  // replaced.
  PayloadRec& p = Slot(1);
  EXPECT_EQ(p.MaxPosition, 4);
  EXPECT_EQ(p.posangle[2], -96);
  EXPECT_EQ(p.posdist[2], 15);
  EXPECT_EQ(p.posangle[4], 96);
  EXPECT_EQ(p.posdist[4], 20);

  FitGatlingCannon(1, 1, 1, 1);
  // Differs from the 200 rounds the fit gives for n = 1, so a mount that reset or refilled the
  // slot would be noticed.
  p.Ammo = 17;
  MountPayload(1, 1, 0, 10, 5);  // mounting again keeps the record
  EXPECT_EQ(V().Payload[1], &p);
  EXPECT_EQ(p.Ammo, 17);
  EXPECT_EQ(p.Name.str(), "Gatling Cannon");
  EXPECT_EQ(p.MaxPosition, 4);
  EXPECT_EQ(p.posangle[0], 10);
}

TEST_F(CatalogueTest, TurretStartsAtTheMiddleOfItsArc) {
  MountTurret(1, 3, 0, 64, 18, 480, 86, FullAuto);
  const PayloadRec& p = Slot(3);
  EXPECT_EQ(p.posangle[0], 64);
  EXPECT_EQ(p.posdist[0], 18);
  EXPECT_EQ(p.TurretCenter, 480);
  // The mount call takes a centre and an arc but no starting angle; the angle is expected to copy
  // the centre.
  EXPECT_EQ(p.TurretAngle, 480);
  EXPECT_EQ(p.TurretArc, 86);
  EXPECT_EQ(p.TurretControl, FullAuto);
  EXPECT_EQ(p.MaxPosition, 0);
}

TEST_F(CatalogueTest, MountsOutsideTheTablesAreIgnored) {
  MountPayload(1, 0, 0, 1, 1);
  MountPayload(1, 31, 0, 1, 1);
  MountTurret(1, -1, 0, 1, 1, 384, 96, FullAuto);
  MountPayload(2000, 1, 0, 1, 1);  // no such vessel
  // Looks through the valid slots to see that none of the refused calls landed in one of them.
  for (int s = 1; s <= MaxPayload; ++s) EXPECT_EQ(V().Payload[s], nullptr);
  // Here the slot is valid and only the position is not: the record is still made, but no position
  // is stored and MaxPosition stays 0.
  MountPayload(1, 1, 10, 5, 5);  // positions are 0..9
  EXPECT_EQ(Slot(1).MaxPosition, 0);
  for (int i = 0; i <= 9; ++i) EXPECT_EQ(Slot(1).posangle[i], 0);
}

}  // namespace
