// Vessel classes: the record each class routine builds, its names, the
// order of Mass and loadout, and the payload groups.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "game/gx_random.h"
#include "tests/unit/catalogue_fixture.h"

namespace {

using namespace gx;
using cattest::CatalogueTest;
using cattest::kAllTypes;

// What a class routine must leave in the record for one type and variant. Some fields stand for
// several in the record: battery is compared with Battery, BatteryMax and Power, and turn with
// Turn, LVT, RVT and both of their maxima.
struct ClassCase {
  int type, variant;
  const char* className;
  int vClass, image, size, ePoints;
  Longint mass;
  int armor;
  Longint battery;
  int reactor, thrust, brake, turn;
  int thrustDrain, brakeDrain, shieldDrain, absorbDrain;
  int maxShield, shieldLevel, rearming, docking;
  bool turrets;
  int shieldFront;  // ShieldDeviation[0]
  // The number before the colon is the thruster group, and each a/r pair is one flame's angle and
  // distance. An empty text means that all four groups have no flames.
  const char* thrusters;  // "g: a/r a/r; g: ..."
};

// The rows are filled by position, so a field added to ClassCase needs a value at the same place
// in each row. Class names are compared exactly, odd spacing included: the two Morvik Fly rows
// differ only in variant and in the "(A)" against "()" of the name.
const ClassCase kClasses[] = {
    {Flea, 0, "IN-16C(A) Flea", 392, 77, 15, 80, 5000, 30, 2500, 10, 55, 40, 24, 10, 10, 50, 150, 0, 0, 0, 0, false, 0,
     "1: 172/12 212/12"},
    {Hornet, 2, "IN-18C(D) Hornet", 392, 82, 20, 90, 15000, 30, 2500, 38, 38, 50, 8, 20, 10, 50, 100, 1, 1, 0, 0, false,
     0, "1: 180/18 204/18"},
    {Graxor, 9, "GX-1A() Graxor", 136, 70, 20, 200, 20000, 50, 5000, 38, 27, 10, 16, 10, 10, 50, 100, 4, 1, 0, 0, false,
     0, "1: 180/12 204/12"},
    {SuperGraxor, 0, "GX-1C (A) Super Graxor", 392, 78, 20, 1250, 20000, 100, 5000, 53, 33, 30, 16, 10, 10, 50, 75, 4, 1,
     0, 0, false, 0, "1: 180/12 204/12 128/14 256/14"},
    {Wyvern, 0, "SF-10C(A) Wyvern", 392, 80, 28, 175, 25000, 75, 6000, 38, 31, 30, 24, 10, 10, 50, 100, 4, 1, 0, 0, false,
     0, "1: 124/14 260/14; 2: 68/14 316/14; 3: 88/18; 4: 296/18"},
    {Shrike, 3, "SF-16D (D) Shrike", 136, 125, 20, 100, 20000, 50, 5000, 30, 24, 10, 16, 10, 10, 50, 100, 1, 1, 0, 0,
     false, 0, "1: 192/14"},
    {MorvikFly, 0, "IN-10D(A) Morvik Fly", 136, 85, 15, 75, 10000, 25, 2500, 25, 35, 15, 16, 10, 10, 75, 150, 0, 0, 0, 0,
     false, 0, "1: 176/12 208/12"},
    {MorvikFly, 2, "IN-10D() Morvik Fly", 136, 85, 15, 75, 10000, 25, 2500, 25, 35, 15, 16, 10, 10, 75, 150, 0, 0, 0, 0,
     false, 0, "1: 176/12 208/12"},
    {Mosquito, 0, "IN-12A Mosquito", 392, 77, 15, 70, 10000, 25, 2500, 10, 45, 40, 24, 10, 10, 50, 100, 0, 0, 0, 0, true,
     0, "1: 172/12 212/12"},
    {Typhoon, 0, "HB-86R Typhoon", 144, 83, 50, 500, 60000, 150, 10000, 100, 16, 4, 6, 20, 20, 120, 125, 2, 1, 0, 0,
     false, 0, "1: 175/22 209/22 165/26 219/26"},
    {Devastator, 0, "HB-3C Devastator", 144, 105, 50, 500, 60000, 150, 10000, 100, 14, 4, 6, 20, 20, 120, 125, 2, 1, 0, 0,
     false, 0, ""},
    {Skiff, 0, "Skiff", 8, 77, 15, 10, 5000, 10, 500, 15, 35, 15, 16, 15, 15, 100, 250, 0, 0, 0, 0, false, 0, ""},
    {Jumpgate, 0, "Jumpgate", 512, 75, 100, 10000, 1000000000, 32767, 50000, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, false,
     0, ""},
    {Frigate, 0, "Frigate", 160, 75, 50, 1500, 2000000, 250, 75000, 400, 10, 2, 2, 100, 100, 100, 250, 1, 1, RearmSelf, 0,
     true, 140, ""},
    {Racker, 0, "Racker", 32, 75, 40, 750, 1000000, 100, 8000, 200, 11, 2, 4, 100, 100, 100, 150, 1, 1, RearmFighters, 6,
     false, 140, ""},
    {Carrier, 0, "Carrier", 1056, 81, 100, 7000, 10000000, 2500, 250000, 1000, 10, 2, 1, 500, 500, 500, 500, 1, 1,
     RearmFighters, 24, true, 160, ""},
    {Dreadnaught, 0, "Dreadnaught", 160, 81, 100, 10000, 10000000, 2500, 750000, 1000, 10, 2, 1, 500, 500, 500, 800, 1, 1,
     RearmSelf, 0, true, 160, ""},
    {Liner, 0, "Passenger Liner", 32, 76, 70, 2500, 3000000, 400, 30000, 400, 9, 2, 1, 200, 200, 300, 500, 1, 1, 0, 0,
     false, 140, ""},
    {Starbase, 0, "Star Base", 192, 81, 120, 8000, 1000000000, 5000, 2000000, 1500, 0, 0, 0, 0, 0, 750, 750, 1, 1,
     RearmFighters, 72, true, 0, ""},
    {SpaceStation, 0, "Space Station", 192, 79, 50, 2000, 1000000000, 2500, 100000, 500, 0, 0, 0, 0, 0, 500, 500, 1, 1,
     RearmFighters, 24, true, 0, ""},
};

// Builds each row's class and compares the record field by field. The checks are EXPECTs under a
// trace of the class name, so one run reports all the wrong fields of all the classes.
TEST_F(CatalogueTest, ClassRoutinesBuildTheirRecords) {
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.className);
    VesselRec& v = Build(static_cast<Integer>(c.type), static_cast<Integer>(c.variant));
    EXPECT_EQ(v.vtype, c.type);
    EXPECT_EQ(v.ClassName.str(), c.className);
    EXPECT_EQ(v.vClass, c.vClass);
    EXPECT_EQ(v.Image, c.image);
    EXPECT_EQ(v.Size, c.size);
    EXPECT_EQ(v.ePoints, c.ePoints);
    EXPECT_EQ(v.Mass, c.mass);
    EXPECT_EQ(v.Armor, c.armor);
    // A new vessel is undamaged: armor, reactor, thrust, brake and turn each start equal to their
    // maximum.
    EXPECT_EQ(v.ArmorMax, c.armor);
    EXPECT_EQ(v.Battery, c.battery);
    EXPECT_EQ(v.BatteryMax, c.battery);
    EXPECT_EQ(v.Power, c.battery);
    EXPECT_EQ(v.Reactor, c.reactor);
    EXPECT_EQ(v.ReactorMax, c.reactor);
    EXPECT_EQ(v.Thrust, c.thrust);
    EXPECT_EQ(v.ThrustMax, c.thrust);
    EXPECT_EQ(v.Brake, c.brake);
    EXPECT_EQ(v.BrakeMax, c.brake);
    EXPECT_EQ(v.Turn, c.turn);
    EXPECT_EQ(v.LVT, c.turn);
    EXPECT_EQ(v.RVT, c.turn);
    EXPECT_EQ(v.LVTmax, c.turn);
    EXPECT_EQ(v.RVTmax, c.turn);
    EXPECT_EQ(v.ThrustDrain, c.thrustDrain);
    EXPECT_EQ(v.BrakeDrain, c.brakeDrain);
    EXPECT_EQ(v.ShieldDrain, c.shieldDrain);
    EXPECT_EQ(v.AbsorbDrain, c.absorbDrain);
    EXPECT_EQ(v.MaxShield, c.maxShield);
    EXPECT_EQ(v.ShieldLevel, c.shieldLevel);
    EXPECT_EQ(v.RearmingCapability, c.rearming);
    EXPECT_EQ(v.DockingCapacityMax, c.docking);
    EXPECT_EQ(v.Turrets, c.turrets);
    // Only the two ends of the outline are compared here, and they must agree;
    // ShieldOutlineIsMirrored checks the points between them for two classes.
    EXPECT_EQ(v.ShieldDeviation[0], c.shieldFront);
    EXPECT_EQ(v.ShieldDeviation[15], c.shieldFront);
    // Common state of every new vessel.
    EXPECT_TRUE(v.Active);
    EXPECT_TRUE(v.InPhase);
    EXPECT_FALSE(v.Cloaked);
    EXPECT_FALSE(v.Booster);
    EXPECT_EQ(v.Level, 1);
    EXPECT_EQ(v.Color, xWhite);
    EXPECT_EQ(v.d, 384);

    // Thruster groups.
    int expected[5] = {0, 0, 0, 0, 0};
    // Splits the text at semicolons into groups, then each group at blanks into flames. The
    // Typhoon's "1: 175/22 209/22 165/26 219/26" makes flame 3 of group 1 angle 165 at distance
    // 26, and expected[1] = 4.
    std::istringstream groups(c.thrusters);
    std::string group;
    while (std::getline(groups, group, ';')) {
      std::istringstream in(group);
      int g = 0;
      char colon = 0;
      in >> g >> colon;
      std::string flame;
      int j = 0;
      while (in >> flame) {
        // Flames count from 1 in the record, so j is raised before it is used as an index.
        ++j;
        const auto slash = flame.find('/');
        EXPECT_EQ(v.thrusterAngle[g][j], std::stoi(flame.substr(0, slash))) << "group " << g << " flame " << j;
        EXPECT_EQ(v.thrusterDist[g][j], std::stoi(flame.substr(slash + 1))) << "group " << g << " flame " << j;
      }
      expected[g] = j;
    }
    // A group the text does not name keeps expected 0, so a class that gains an unlisted thruster
    // group fails here.
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(v.Thrusters[g], expected[g]) << "group " << g;
  }
}

// Point i equals point 15 - i: 55 stands at 1 and 14, 25 at 2 and 13. The Typhoon is the opposite
// case, a class whose outline is zero all round.
TEST_F(CatalogueTest, ShieldOutlineIsMirrored) {
  Build(Frigate, 0);
  const int want[16] = {140, 55, 25, 20, 30, 40, 50, 40, 40, 50, 40, 30, 20, 25, 55, 140};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(V().ShieldDeviation[i], want[i]) << i;
  Build(Typhoon, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(V().ShieldDeviation[i], 0) << i;
}

// The fields get nonzero values after the clearing, so the zeros found later can only come from
// the class routine. Both the heading d and od must return to 384.
TEST_F(CatalogueTest, ClassRoutineResetsPlaceAndMotion) {
  ClearVesselRecord(V());
  V().x = 100;
  V().y = 200;
  V().dx = 5;
  V().ox = 7;
  V().d = 500;
  ASSERT_TRUE(RunClassRoutine(1, Hornet, 0));
  EXPECT_EQ(V().x, 0);
  EXPECT_EQ(V().y, 0);
  EXPECT_EQ(V().dx, 0);
  EXPECT_EQ(V().ox, 0);
  EXPECT_EQ(V().d, 384);
  EXPECT_EQ(V().od, 384);
}

// Side and control are set beforehand to show that the routine overrides them. The control field
// ends up holding the type code Jumpgate itself, so code that tests control must expect that value
// as well as the pilots' ones.
TEST_F(CatalogueTest, JumpgateBelongsToNoSide) {
  ClearVesselRecord(V());
  V().Side = 2;
  V().control = Robot1;
  ASSERT_TRUE(RunClassRoutine(1, Jumpgate, 0));
  EXPECT_EQ(V().Side, 0);
  EXPECT_EQ(V().control, Jumpgate);
  EXPECT_EQ(V().Armor, 32767);
  EXPECT_EQ(V().NumberOfWeapons, 0);
}

// The codes cover zero, a negative number, the 16-bit maximum and some values between that belong
// to no class. Armor = 7 is a marker: if it survives, with vtype 0 and no first payload, the
// routine returned false before touching the record.
TEST_F(CatalogueTest, UnknownTypeCodeDoesNothing) {
  for (int code : {0, 16, 18, 69, 88, 104, 127, -1, 32767}) {
    ClearVesselRecord(V());
    V().Armor = 7;
    EXPECT_FALSE(RunClassRoutine(1, static_cast<Integer>(code), 0)) << code;
    EXPECT_EQ(V().Armor, 7);
    EXPECT_EQ(V().vtype, 0);
    EXPECT_EQ(V().Payload[1], nullptr);
    EXPECT_FALSE(IsVesselType(static_cast<Integer>(code)));
  }
  for (int type : kAllTypes) EXPECT_TRUE(IsVesselType(static_cast<Integer>(type))) << type;
  // Here the type is valid and the vessel number is not, so a false result alone does not tell
  // which of the two was refused.
  EXPECT_FALSE(RunClassRoutine(2, Graxor, 0));  // no record allocated there
}

// Recoil is taken from the Mass the record has when the loadout runs: the
// classes that set Mass first feel their guns, the others do not.
TEST_F(CatalogueTest, RecoilFollowsTheOrderOfMassAndLoadout) {
  // The slot is the weapon whose recoil is read, counted from 1.
  struct Row {
    int type, variant, slot, recoil;
  };
  // The division drops the remainder: 250000 div 60000 gives 4, and 15000 div 20000 gives 0. A
  // zero in this table therefore has three possible causes: Mass set too late, a gun too weak for
  // the hull, or a weapon without recoil.
  const Row rows[] = {
      {Flea, 0, 2, 10},         // 50000 div 5000
      {Shrike, 3, 1, 2},        // 50000 div 20000
      {Hornet, 2, 1, 0},        // Mass set after the loadout
      {Graxor, 0, 1, 1},        // 25000 div 20000
      {SuperGraxor, 0, 3, 12},  // 250000 div 20000
      {FireBlossum, 0, 1, 1},   // 75000 div 40000
      {Archer, 0, 1, 0},        // 15000 div 20000
      {Wyvern, 2, 1, 0},        // lasers have no recoil
      {Starfighter, 0, 2, 2},   // 25000 div 10000
      {Devastator, 0, 2, 4},    // 250000 div 60000
  };
  for (const Row& r : rows) {
    Build(static_cast<Integer>(r.type), static_cast<Integer>(r.variant));
    EXPECT_EQ(Slot(r.slot).Recoil, r.recoil) << "type " << r.type << " variant " << r.variant;
  }
}

// The classes that set Mass after their loadout fire without recoil in
// every variant.
TEST_F(CatalogueTest, ClassesWithMassAfterTheLoadoutHaveNoRecoil) {
  // This set has to follow the class routines: a class whose Mass moves before or after its
  // loadout moves in or out of it.
  const std::set<int> massFirst = {Jumpgate, Graxor,      Flea,     FireBlossum, Archer,  SuperGraxor, Wyvern, MorvikFly,
                                   Devastator, Starfighter, Executor, Sniper,    Mosquito, Shrike,     Hunter};
  int withRecoil = 0;
  for (int type : kAllTypes) {
    // MaxVariant is part of the record, so variant 0 is built first just to read it. The value is
    // copied because the builds in the loop below replace the record.
    Build(static_cast<Integer>(type), 0);
    const int maxVariant = V().MaxVariant;
    for (int variant = 0; variant <= maxVariant; ++variant) {
      Build(static_cast<Integer>(type), static_cast<Integer>(variant));
      for (int s = 1; s <= V().NumberOfWeapons; ++s) {
        if (massFirst.count(type)) {
          // Classes in the set are only counted, since a single slot of theirs may rightly have no
          // recoil.
          withRecoil += Slot(s).Recoil > 0 ? 1 : 0;
        } else {
          EXPECT_EQ(Slot(s).Recoil, 0) << "type " << type << " variant " << variant << " slot " << s;
        }
      }
    }
  }
  // Without this check the test would also pass if recoil were zero everywhere.
  EXPECT_GT(withRecoil, 0);
}

// With a single name in each topic the draw can have only one outcome, so the expected names are
// fixed. The four carrier classes share one topic. Prefix and name together are cut at 16
// characters: "CVE " leaves room for 12 letters, "Constellatio", and "CV " for 13,
// "Constellation".
TEST_F(CatalogueTest, NamedShipsDrawOneNameFromTheirTopic) {
  LoadNames(
      "[Frigates]\r\nHood\r\n"
      "[Destroyers]\r\nKidd\r\n"
      "[Cruisers]\r\nIndianapolis\r\n"
      "[Dreadnaughts]\r\nYamato\r\n"
      "[Carriers]\r\nConstellationsss\r\n");
  struct Row {
    int type;
    const char* name;
  };
  const Row rows[] = {
      {Frigate, "FF Hood"},           {Destroyer, "DD Kidd"},          {Cruiser, "CA Indianapolis"},
      {Dreadnaught, "DN Yamato"},     {EscortCarrier, "CVE Constellatio"}, {LightCarrier, "CVL Constellatio"},
      {StrikeCarrier, "CVS Constellatio"}, {Carrier, "CV Constellation"},
  };
  for (const Row& r : rows) {
    Build(static_cast<Integer>(r.type), 0);
    EXPECT_EQ(V().VesselName.str(), r.name);
    EXPECT_EQ(GetVesselName(1), r.name);
    EXPECT_EQ(GetClassName(1), V().ClassName.str());
  }
}

// The prefix stays when there is no name to draw, both when the text lacks the topic and when no
// text is given.
TEST_F(CatalogueTest, NamedShipWithoutItsTopicIsUnknown) {
  LoadNames("[Cruisers]\r\nIndianapolis\r\n");
  Build(Frigate, 0);
  EXPECT_EQ(V().VesselName.str(), "FF Unknown");
  LoadNames(nullptr);
  Build(Carrier, 0);
  EXPECT_EQ(V().VesselName.str(), "CV Unknown");
}

// Only a named ship draws, and exactly once; every other class leaves the
// generator alone.
TEST_F(CatalogueTest, OnlyNamedShipsDrawFromTheGenerator) {
  LoadNames("[Frigates]\r\nA\r\nB\r\n[Destroyers]\r\nC\r\n[Cruisers]\r\nD\r\n[Dreadnaughts]\r\nE\r\n[Carriers]\r\nF\r\n");
  const std::set<int> named = {Frigate, Destroyer, Cruiser, Dreadnaught, EscortCarrier, LightCarrier, StrikeCarrier,
                               Carrier};
  // Makes the reference: the seed that exactly one draw leaves behind when started from 12345. The
  // frigates have two names and the other topics one, yet all are held to this seed, so a topic
  // with a single name must still spend its draw.
  RandSeed = 12345;
  Random(2);
  const Longint afterOne = RandSeed;
  for (int type : kAllTypes) {
    // Seeded again for each type, so that a draw by one class cannot hide in the result of the
    // next.
    RandSeed = 12345;
    Build(static_cast<Integer>(type), 0);
    EXPECT_EQ(RandSeed, named.count(type) ? afterOne : 12345) << "type " << type;
    EXPECT_EQ(V().VesselName.empty(), named.count(type) == 0) << "type " << type;
  }
}

// Group counts the runs of equal names from 0, GroupPos is the place within the run from 0, and
// GroupTotal is the length of the run. Building a vessel is followed here by an explicit
// NumberPayloadGroups call before any of the three is read.
TEST_F(CatalogueTest, PayloadGroupsFollowEqualNamesInConsecutiveSlots) {
  Build(Frigate, 0);
  NumberPayloadGroups(1);
  // PSC | PDPB x4 | Heat Seeker x2
  const int group[] = {0, 0, 1, 1, 1, 1, 2, 2};
  // Slots count from 1, so element 0 of the three arrays is filler. Slot 5 reads group 1, position
  // 2 of 4: the third of the four PDPB.
  const int pos[] = {0, 0, 0, 1, 2, 3, 0, 1};
  const int total[] = {0, 1, 4, 4, 4, 4, 2, 2};
  for (int s = 1; s <= 7; ++s) {
    EXPECT_EQ(Slot(s).Group, group[s]) << s;
    EXPECT_EQ(Slot(s).GroupPos, pos[s]) << s;
    EXPECT_EQ(Slot(s).GroupTotal, total[s]) << s;
  }

  Build(Starbase, 0);
  NumberPayloadGroups(1);
  // Slots 1 to 8 form the first run and 9 to 24 the second, so slot 24 stands at position 24 - 9 =
  // 15 of 16.
  EXPECT_EQ(Slot(8).Group, 0);
  EXPECT_EQ(Slot(8).GroupPos, 7);
  EXPECT_EQ(Slot(8).GroupTotal, 8);
  EXPECT_EQ(Slot(24).Group, 1);
  EXPECT_EQ(Slot(24).GroupPos, 15);
  EXPECT_EQ(Slot(24).GroupTotal, 16);

  // Equal names that are not adjacent form separate groups.
  ClearVesselRecord(V());
  // Laser, cannon, laser: the third slot has the name of the first but opens group 2, because only
  // the slot just before it counts.
  for (int s = 1; s <= 3; ++s) MountPayload(1, static_cast<Integer>(s), 0, 0, 0);
  FitLaser(1, 1, 0, 1);
  FitGatlingCannon(1, 2, 1, 1);
  FitLaser(1, 3, 0, 1);
  NumberPayloadGroups(1);
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(Slot(s).Group, s - 1);
    EXPECT_EQ(Slot(s).GroupPos, 0);
    EXPECT_EQ(Slot(s).GroupTotal, 1);
  }
}

// Slot 2 stays empty between two equal lasers. The gap ends the run, so slot 3 opens a group of
// its own, and the empty slot uses up no group number: slot 3 gets 1, not 2.
TEST_F(CatalogueTest, PayloadGroupsSkipSlotsWithoutARecord) {
  ClearVesselRecord(V());
  MountPayload(1, 1, 0, 0, 0);
  MountPayload(1, 3, 0, 0, 0);
  FitLaser(1, 1, 0, 1);
  FitLaser(1, 3, 0, 1);
  NumberPayloadGroups(1);
  EXPECT_EQ(Slot(1).Group, 0);
  EXPECT_EQ(Slot(3).Group, 1);
  EXPECT_EQ(Slot(3).GroupTotal, 1);
}

}  // namespace
