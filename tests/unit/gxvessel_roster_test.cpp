// The roster: building, deleting and preparing the vessels of a scenario.
#include <gtest/gtest.h>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxvessel.h"

namespace {

using namespace gx;

// Drives the vessel table through its global functions and reads the results back from the shared
// globals: the vessel slots, their counts, the mission lists and the unit tallies. Because that
// state is global, the fixture sets it up before a test and releases it afterwards. A test
// typically fills slots from 1 upwards, overwrites the fields it cares about directly in the
// records, calls one function and checks what it left behind.
class Roster : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeModules();
    InitializeGeneralRecords();
  }
  void TearDown() override { GXvarRelease(); }
  // n computer vessels of side 1 at the origin.
  static void Fill(int n) {
    // Needs an empty roster, since slot -1 asks for the next free one and the first must come back
    // as 1. A failed assertion here leaves only Fill; the calling test runs on.
    for (int i = 0; i < n; ++i) ASSERT_EQ(AddVessel(-1, 0, 0, 4, 0, 0, 0, 1, 0), i + 1);
  }
};

TEST_F(Roster, AddVesselBuildsTheRecordForItsSide) {
  ASSERT_EQ(AddVessel(-1, 0, 3, 5, 100, -200, 100, 2, -7), 1);
  EXPECT_EQ(VesselIndex, 1);
  EXPECT_EQ(TrueVesselIndex, 1);
  const VesselRec& r = *Vessel[1];
  EXPECT_EQ(r.d, 576);  // side 2 faces -x
  // od keeps the given 100 as 384 + 100 = 484, while d is turned to 384 + 192, half of the
  // 384-unit circle.
  EXPECT_EQ(r.od, 484);
  EXPECT_EQ(r.Image, 256);
  EXPECT_EQ(r.Paint, 253);
  EXPECT_EQ(r.Color, 253);
  EXPECT_EQ(r.RadarColor, 253);
  EXPECT_EQ(r.x, 100);
  EXPECT_EQ(r.oy, -200);
  EXPECT_EQ(r.ETA, -7);
  EXPECT_EQ(r.Variant, 3);
  EXPECT_EQ(r.AIlevel, 5);
  EXPECT_EQ(r.AIaccuracy, 24);
  EXPECT_EQ(r.Command, 1);
  EXPECT_EQ(r.control, Robot1);
  EXPECT_TRUE(r.Active);

  Vessel[2]->Payload[4] = new PayloadRec{};  // left over in the slot
  Vessel[2]->Armor = 99;
  ASSERT_EQ(AddVessel(2, 0, 0, 4, 0, 0, -1, 1, 0), 2);
  EXPECT_EQ(VesselIndex, 1);  // an own slot leaves the counts
  EXPECT_EQ(Vessel[2]->Payload[4], nullptr);
  EXPECT_EQ(Vessel[2]->Armor, 0);
  // 384 plus the given -1: the sum is not wrapped back into 384..767.
  EXPECT_EQ(Vessel[2]->d, 383);
  EXPECT_EQ(Vessel[2]->Paint, 247);
  EXPECT_EQ(Vessel[2]->RadarColor, 250);
  // Sides outside 1..2 belong to no side.
  ASSERT_EQ(AddVessel(3, 0, 0, 4, 0, 0, 0, 9, 0), 3);
  EXPECT_EQ(Vessel[3]->Side, 0);
  EXPECT_EQ(Vessel[3]->Image, 0);
  // No slot outside the table.
  EXPECT_EQ(AddVessel(0, 0, 0, 4, 0, 0, 0, 1, 0), 0);
  // Slots count from 1, so a result of 0 can stand for "no vessel added".
  EXPECT_EQ(AddVessel(1001, 0, 0, 4, 0, 0, 0, 1, 0), 0);
}

TEST_F(Roster, AddVesselStopsAtTheLastSlot) {
  Fill(MaxVessels);
  EXPECT_EQ(AddVessel(-1, 0, 0, 4, 0, 0, 0, 1, 0), 0);
  EXPECT_EQ(VesselIndex, MaxVessels);
}

TEST_F(Roster, AIlevelTableAndTurretShift) {
  // Levels below 0 take the row of level 0 and levels above 7 the row of level 7, which the cases
  // -3 and 9 pin down.
  struct Case {
    int level;
    AIlevelRow row;
  } cases[] = {{-3, {12, 0, 0, 40}}, {0, {12, 0, 0, 40}},    {1, {10, 96, 15, 40}}, {2, {8, 96, 25, 80}},
               {3, {6, 64, 50, 100}}, {4, {4, 48, 85, 120}}, {5, {3, 24, 95, 140}}, {6, {2, 12, 95, 150}},
               {7, {1, 0, 100, 160}}, {9, {1, 0, 100, 160}}};
  for (const auto& c : cases) {
    AIlevelRow r = AIlevelValues(c.level);
    EXPECT_EQ(r.reacttime, c.row.reacttime) << c.level;
    EXPECT_EQ(r.accuracy, c.row.accuracy) << c.level;
    EXPECT_EQ(r.aggression, c.row.aggression) << c.level;
    EXPECT_EQ(r.thrust, c.row.thrust) << c.level;
  }
  Fill(1);
  VesselRec& v = *Vessel[1];
  SetAIlevel(1, 9);
  EXPECT_EQ(v.AIlevel, 9);  // kept as given, values of level 7
  EXPECT_EQ(v.AIreacttime, 1);
  EXPECT_EQ(v.AIthrust, 160);

  // A turret reacts as if its pilot were some levels higher, depending on the vessel type. At
  // level 2 a Hornet's turret keeps 8, a Morvik's gets the 6 of level 3, and a Sniper's the 2 of
  // level 6. At level 6 the Sniper's shift of four passes the end of the table and stops at level
  // 7, giving 1.
  struct Shift {
    Integer vtype;
    int level;
    Integer reacttime;
  } shifts[] = {{Hornet, 2, 8}, {Morvik, 2, 6}, {Hunter, 2, 4}, {Mosquito, 2, 3}, {Sniper, 2, 2}, {Sniper, 6, 1}};
  // Two weapons are counted but only the first has a record, so SetAIlevel has to step over a null
  // pointer within the count.
  v.NumberOfWeapons = 2;
  v.Payload[1] = new PayloadRec{};  // slot 2 mounts nothing
  for (const auto& s : shifts) {
    v.vtype = s.vtype;
    SetAIlevel(1, static_cast<Integer>(s.level));
    EXPECT_EQ(v.AIreacttime, AIlevelValues(s.level).reacttime);
    EXPECT_EQ(v.Payload[1]->AIreacttime, s.reacttime) << s.vtype;
  }
}

TEST_F(Roster, DifficultyShiftsComputerPilotsAndScalesPlayers) {
  struct Case {
    int userLevel;
    // The user level is added and the sum held to 1..7: 4 + 5 gives 7, and 4 - 4 gives 1. User
    // level -5 is the exception and puts all three at 0.
    int ai0, ai4, ai7;          // a computer vessel of level 0, 4, 7 becomes
    // Factors run from a half at level 5 to double at -4; at -5 damage alone is quadrupled. Halves
    // round to the even number: three quarters of 30 is 22.5 and becomes 22, of 10 is 7.5 and
    // becomes 8.
    int armor, battery, damage;  // a player with 30, 2500, 10 gets
  } cases[] = {
      {5, 5, 7, 7, 15, 1250, 5},   {4, 4, 7, 7, 22, 1875, 8},   {3, 3, 7, 7, 27, 2250, 9},
      {2, 2, 6, 7, 30, 2500, 10},  {0, 1, 4, 7, 30, 2500, 10},  {-2, 1, 2, 5, 30, 2500, 10},
      {-3, 1, 1, 4, 45, 3750, 15}, {-4, 1, 1, 3, 60, 5000, 20}, {-5, 0, 0, 0, 60, 5000, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.userLevel);
    // SetUserLevel scales the records in place, so a case must start from fresh ones; Fill also
    // relies on slot 1 being free again.
    ClearRecords();
    Fill(4);
    VesselRec& p = *Vessel[1];
    p.ArmorMax = 30;
    p.BatteryMax = 2500;
    p.Payload[7] = new PayloadRec{};
    p.Payload[7]->Damage = 10;
    SetAIlevel(2, 0);
    SetAIlevel(3, 4);
    SetAIlevel(4, 7);
    SetUserLevel(static_cast<Integer>(c.userLevel));
    EXPECT_EQ(UserLevel, c.userLevel);
    EXPECT_EQ(Vessel[2]->AIlevel, c.ai0);
    EXPECT_EQ(Vessel[3]->AIlevel, c.ai4);
    EXPECT_EQ(Vessel[4]->AIlevel, c.ai7);
    EXPECT_EQ(Vessel[4]->AIreacttime, AIlevelValues(c.ai7).reacttime);
    EXPECT_EQ(p.AIlevel, 4);  // the player's vessel keeps its level
    EXPECT_EQ(p.ArmorMax, c.armor);
    EXPECT_EQ(p.BatteryMax, c.battery);
    EXPECT_EQ(p.Payload[7]->Damage, c.damage);
    // The test set only the maxima, so this shows that scaling also brings the current values up
    // to the new maximum. From -2 to 2 nothing is scaled and they are left unchecked.
    if (c.userLevel >= 3 || c.userLevel <= -3) {
      EXPECT_EQ(p.Armor, c.armor);
      EXPECT_EQ(p.Battery, c.battery);
      EXPECT_EQ(p.Power, c.battery);
    }
  }
}

TEST_F(Roster, DifficultyKeepsArmourInItsField) {
  Fill(3);
  Vessel[1]->ArmorMax = 20000;
  Vessel[2]->ArmorMax = 32767;  // indestructible
  Vessel[3]->ArmorMax = 100;
  Vessel[1]->BatteryMax = 2000000000;
  SetUserLevel(-4, 3);  // three players
  // Doubling gives 40000, too much for the field. The cap is 32766 and not 32767, because that
  // value would make the vessel indestructible.
  EXPECT_EQ(Vessel[1]->ArmorMax, 32766);
  EXPECT_EQ(Vessel[1]->BatteryMax, 2147483647);
  EXPECT_EQ(Vessel[2]->ArmorMax, 32767);
  EXPECT_EQ(Vessel[3]->ArmorMax, 200);
  EXPECT_EQ(Vessel[3]->AIlevel, 4);  // a player, not shifted
  // Level 5 halves armour, which would turn the 32767 mark into an ordinary value if it were
  // scaled.
  SetUserLevel(5, 3);
  EXPECT_EQ(Vessel[2]->ArmorMax, 32767);
}

TEST_F(Roster, SetETAMovesTheDockedVesselsAlong) {
  Fill(4);
  Vessel[2]->DockedTo = 1;
  Vessel[4]->DockedTo = 1;
  Vessel[3]->DockedTo = 2;
  SetETA(1, -100);
  EXPECT_EQ(Vessel[1]->ETA, -100);
  EXPECT_EQ(Vessel[2]->ETA, -100);
  // Vessel 3 is docked to vessel 2, not to 1: the change reaches direct dockers only and does not
  // follow the chain.
  EXPECT_EQ(Vessel[3]->ETA, 0);
  EXPECT_EQ(Vessel[4]->ETA, -100);
}

TEST_F(Roster, CountMissionUnitsBySideSizeAndArmament) {
  struct V {
    int side, vclass, armor, vtype;
  } vessels[] = {
      {1, VCfighter, 10, Hornet},   {1, VCfighter, 10, Hornet},  {1, VCsmall, 10, Transport},
      {2, VCcapital, 10, Cruiser},  {2, VCbase, 10, Starbase},   {2, VCmedium, 10, Frigate},
      {2, VCfighter, 0, Hornet},    {1, VClarge, 10, Jumpgate},  {0, VCfighter, 5, Flea},
      {7, VCfighter, 5, Flea},
  };
  for (const auto& s : vessels) {
    Integer i = AddVessel(-1, 0, 0, 4, 0, 0, 0, 1, 0);
    Vessel[i]->Side = static_cast<Byte>(s.side);  // as another module may leave it
    Vessel[i]->vClass = static_cast<Word>(s.vclass);
    Vessel[i]->Armor = static_cast<Integer>(s.armor);
    Vessel[i]->vtype = static_cast<Integer>(s.vtype);
  }
  Vessel[4]->Active = false;  // not yet arrived: still counted
  // A leftover count, to show that the table is cleared before counting.
  BattleUnits[1][3][1] = 9;
  CountMissionUnits();
  EXPECT_EQ(BattleUnits[1][0][1], 2);
  // The small transport shares size row 0 with the fighters; the last index separates armed (1)
  // from unarmed (0).
  EXPECT_EQ(BattleUnits[1][0][0], 1);
  EXPECT_EQ(BattleUnits[1][3][1], 0);
  EXPECT_EQ(BattleUnits[2][2][1], 1);
  EXPECT_EQ(BattleUnits[2][3][1], 1);
  EXPECT_EQ(BattleUnits[2][1][0], 1);
  EXPECT_EQ(BattleUnits[2][0][1], 0);  // destroyed
  EXPECT_EQ(BattleUnits[1][2][0], 0);  // jumpgates are not counted
  EXPECT_EQ(BattleUnits[0][0][1], 1);
  int total = 0;
  for (auto& side : BattleUnits)
    for (auto& size : side)
      for (int n : size) total += n;
  // Ten vessels less the destroyed one, the jumpgate and the one of side 7.
  EXPECT_EQ(total, 7);  // side 7 has no row
}

TEST_F(Roster, PreDockFillsTheFirstCarrierThatCovers) {
  Fill(8);
  for (int c : {1, 2}) {
    Vessel[c]->RearmingCapability = RearmFighters;
    Vessel[c]->DockingCapacityMax = 2;
    Vessel[c]->vClass = VCcarrier;
    Vessel[c]->DockingCapacityUsed = 2;  // stale counts are reset
  }
  for (int f = 3; f <= 7; ++f) {
    Vessel[f]->vClass = VCfighter;
    // The carriers sit at the origin and x and y are tested separately: 499 on both axes still
    // docks, although the straight distance is about 706.
    Vessel[f]->x = 499;
    Vessel[f]->y = -499;
    Vessel[f]->DockedTo = 8;  // stale link
  }
  Vessel[8]->vClass = VCfighter;
  Vessel[8]->x = 500;  // just outside the square
  PreDockVessels();
  EXPECT_EQ(Vessel[3]->DockedTo, 1);
  EXPECT_EQ(Vessel[4]->DockedTo, 1);
  EXPECT_EQ(Vessel[5]->DockedTo, 2);
  EXPECT_EQ(Vessel[6]->DockedTo, 2);
  EXPECT_EQ(Vessel[7]->DockedTo, 0);
  EXPECT_EQ(Vessel[8]->DockedTo, 0);
  EXPECT_EQ(Vessel[1]->DockingCapacityUsed, 2);
  EXPECT_EQ(Vessel[2]->DockingCapacityUsed, 2);

  // Other sides, inactive vessels and big ships stay out.
  Vessel[3]->Side = 2;
  Vessel[4]->Active = false;
  Vessel[5]->vClass = VCcapital;
  Vessel[2]->Active = false;
  PreDockVessels();
  EXPECT_EQ(Vessel[3]->DockedTo, 0);
  EXPECT_EQ(Vessel[4]->DockedTo, 0);
  EXPECT_EQ(Vessel[5]->DockedTo, 0);
  // With vessels 3 to 5 out, both places on carrier 1 are free again, so 6 moves over from carrier
  // 2 and 7 finds a berth.
  EXPECT_EQ(Vessel[6]->DockedTo, 1);
  EXPECT_EQ(Vessel[7]->DockedTo, 1);
}

TEST_F(Roster, DeleteVesselMovesTheOthersDownAndRenumbersTheirSlots) {
  Fill(5);
  // A distinct x marks the vessels, so a moved record can be recognised in its new slot.
  for (int i = 1; i <= 5; ++i) Vessel[i]->x = i * 10;
  PayloadRec* p4 = new PayloadRec{};
  Vessel[4]->Payload[1] = p4;
  Vessel[3]->Payload[2] = new PayloadRec{};  // released with its vessel
  Vessel[1]->DockingCapacityUsed = 2;
  Vessel[2]->DockedTo = 3;
  Vessel[3]->DockedTo = 1;
  Vessel[5]->DockedTo = 1;
  Vessel[1]->DockedTo = 4;
  MissionIndex = 1;
  MissionRec& m = *Mission[1];
  m.TargetUnit[1] = 5;
  m.TargetUnit[2] = 3;
  m.TargetUnit[3] = 1;
  m.Target[1] = 3;
  m.Target[2] = 4;
  m.Target[3] = 2;
  m.Target[4] = 3;

  DeleteVessel(3);
  EXPECT_EQ(VesselIndex, 4);
  EXPECT_EQ(TrueVesselIndex, 4);
  EXPECT_EQ(Vessel[3]->x, 40);
  EXPECT_EQ(Vessel[4]->x, 50);
  // The same pointer moves down with its vessel; the vacated slot must then hold null, or two
  // slots would own one record.
  EXPECT_EQ(Vessel[3]->Payload[1], p4);
  EXPECT_EQ(Vessel[5]->x, 0);  // cleared, no payload records
  for (auto* p : Vessel[5]->Payload) EXPECT_EQ(p, nullptr);
  EXPECT_EQ(Vessel[2]->DockedTo, 0);  // its carrier is gone
  EXPECT_EQ(Vessel[4]->DockedTo, 1);
  EXPECT_EQ(Vessel[1]->DockedTo, 3);  // followed vessel 4 to slot 3
  // Vessel 3 was docked here, so its place is given back.
  EXPECT_EQ(Vessel[1]->DockingCapacityUsed, 1);
  EXPECT_EQ(m.TargetUnit[1], 4);
  // The deleted number is taken out and the list closes up: 5, 3, 1 becomes 4, 1, 0. In Target
  // both entries of 3 go, and 3, 4, 2, 3 begins 3, 2, 0.
  EXPECT_EQ(m.TargetUnit[2], 1);
  EXPECT_EQ(m.TargetUnit[3], 0);
  EXPECT_EQ(m.Target[1], 3);
  EXPECT_EQ(m.Target[2], 2);
  EXPECT_EQ(m.Target[3], 0);

  DeleteVessel(9);  // nothing there
  DeleteVessel(0);
  EXPECT_EQ(VesselIndex, 4);
  // Counting down keeps i the last occupied slot, so it stays valid as the roster shrinks.
  for (int i = 4; i >= 1; --i) DeleteVessel(static_cast<Integer>(i));
  EXPECT_EQ(VesselIndex, 0);
  EXPECT_EQ(m.TargetUnit[1], 0);
  // Deleting empties slots but keeps their records allocated, so code may dereference an unused
  // slot.
  for (int i = 1; i <= MaxVessels; ++i) ASSERT_NE(Vessel[i], nullptr);
}

}  // namespace
