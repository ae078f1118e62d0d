// Global control of a frame and the scoring after a battle, against values
// worked out by hand; random draws by stepping the generator from seed 69
// (seed := seed * 134775813 + 1, Random(n) = seed * n div 2^32).
#include <gtest/gtest.h>

#include <cstdint>

#include "game/GXdraw.h"
#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_global.h"
#include "game/gxvessel.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace gx;

class GlobalTest : public gxtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ScreenVessel = 0;
    ConditionGreen = 0;
    RedAlert = 0;
    LastBitch = -100;
  }

  VesselRec& Ship(int slot, int side, Word cls = VCsmall | VCarmed) {
    VesselRec& v = gxtest::EnterVessel(slot, side, cls);
    v.vtype = Hornet;
    v.Armor = v.ArmorMax = 100;
    return v;
  }
};

TEST_F(GlobalTest, ArrivalsAndDeparturesOnEveryFourthFrame) {
  VesselRec& late = Ship(1, 1);
  late.ETA = 100;
  VesselRec& leaving = Ship(2, 1);
  leaving.Disengaged = true;
  leaving.WarpActive = true;
  leaving.WarpLevel = 600;
  VesselRec& lost = Ship(3, 1);  // destroyed in the first frames: ETA 0
  PreHandleETAs();
  lost.Active = false;
  leaving.ETA = 101;  // sent away by a jumpgate: window 102..113, first check at 104
  EXPECT_FALSE(late.Active);
  for (FrameCount = 0; FrameCount <= 103; ++FrameCount) HandleETAs();
  EXPECT_FALSE(late.Active) << "no arrival at frames 100..103";
  EXPECT_TRUE(leaving.Active);
  FrameCount = 104;
  HandleETAs();
  EXPECT_TRUE(late.Active);
  EXPECT_EQ(late.ETA, 0);
  EXPECT_FALSE(leaving.Active);
  EXPECT_FALSE(leaving.WarpActive);
  EXPECT_EQ(leaving.WarpLevel, 0);
  EXPECT_EQ(leaving.ETA, 0);
  EXPECT_FALSE(lost.Active);
  EXPECT_EQ(Seed(), 69u) << "small arrivals draw nothing";
}

TEST_F(GlobalTest, ALargeVesselWarpsIn) {
  struct Case {
    Integer d;
    Longint x, y;
  } cases[] = {{384, 2000 - 11000, 3000}, {480, 2000, 3000 - 11000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    ClearRecords();
    RandSeed = 69;
    VesselRec& v = Ship(1, 1, VClarge | VCarmed);
    v.x = 2000;
    v.y = 3000;
    v.d = c.d;
    v.ETA = 100;
    v.Active = false;
    FrameCount = 104;
    HandleETAs();
    // n = Random(24) + Random(24) + 12 = 3 + 6 + 12 = 21; set back by
    // 21 * 500 + 500 along the heading, due at frame 104 + 21.
    EXPECT_TRUE(v.Active);
    EXPECT_EQ(v.ETA, 125);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.ox, c.x);
    EXPECT_EQ(v.oy, c.y);
    EXPECT_EQ(v.WarpLevel, 1000);
    EXPECT_TRUE(v.WarpActive);
    EXPECT_EQ(Seed(), 1196184259u);
    // Active from then on: the window of its new ETA leaves it alone.
    for (FrameCount = 105; FrameCount <= 140; ++FrameCount) HandleETAs();
    EXPECT_TRUE(v.Active);
  }
}

TEST_F(GlobalTest, BatteriesRechargeWithTheAbsorbersStore) {
  struct Case {
    const char* name;
    Longint power, powerLow, battery;
    Integer reactor;
    Longint stored;  // -1: no absorber
    Longint powerAfter, powerLowAfter, storedAfter;
  } cases[] = {
      {"reactor step", 2000, 2000, 2500, 38, -1, 2038, 2000, -1},
      {"capped to the battery", 2490, 2490, 2500, 38, -1, 2500, 2500, -1},
      {"low mark follows", 1500, 2000, 2500, 38, -1, 1538, 1500, -1},
      // After the reactor Power is Battery - 10: the absorber gives
      // min(100, 10 + 25) = 35, and the cap takes the excess.
      {"absorber allowance", 2452, 2452, 2500, 38, 500, 2500, 2500, 465},
      {"absorber gives at most 100", 1000, 1000, 2500, 38, 500, 1138, 1000, 400},
      {"empty absorber", 1000, 1000, 2500, 38, 0, 1038, 1000, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    VesselRec& v = Ship(1, 1);
    v.Power = c.power;
    v.PowerLow = c.powerLow;
    v.Battery = v.BatteryMax = c.battery;
    v.Reactor = v.ReactorMax = c.reactor;
    if (c.stored >= 0) {
      v.Payload[1] = new PayloadRec{};
      v.NumberOfWeapons = 1;
      v.Payload[1]->PayloadType = Absorber;
      v.Payload[1]->Ammo = c.stored;
    }
    RechargeBatteries();
    EXPECT_EQ(v.Power, c.powerAfter);
    EXPECT_EQ(v.PowerLow, c.powerLowAfter);
    if (c.stored >= 0) {
      EXPECT_EQ(v.Payload[1]->Ammo, c.storedAfter);
    }
  }
}

TEST_F(GlobalTest, ShieldVoicesOfTheScreenVessel) {
  VesselRec& v = Ship(1, 1);
  ScreenVessel = 1;
  v.Battery = v.BatteryMax = 2500;
  v.Reactor = v.ReactorMax = 38;
  v.Power = v.PowerLow = 1240;  // rises through half (1250)
  FrameCount = 30;
  RechargeBatteries();
  EXPECT_EQ(LastBitch, 30);
  v.Power = 1300;
  FrameCount = 60;
  RechargeBatteries();
  EXPECT_EQ(LastBitch, 30) << "no voice away from the marks";
}

TEST_F(GlobalTest, DockingAndRearmingInOneGlobalStep) {
  VesselRec& c = Ship(12, 1, VClarge | VCdockfighters);
  c.RearmingCapability = RearmFighters;
  c.DockingCapacityMax = 2;
  VesselRec& f = Ship(3, 1);
  f.Battery = 800;
  f.Power = 100;
  FrameCount = 24;
  ControlGlobal();
  EXPECT_EQ(f.DockedTo, 12);
  EXPECT_TRUE(f.Rearming) << "rearming follows docking in the same frame";
  EXPECT_EQ(f.Power, 800);
}

TEST_F(GlobalTest, VictoryAnnouncementsAtTheirFrames) {
  // No enemy in the battle: frame 0 stores ConditionGreen 0 (still "not
  // yet"), frame 1 stores 1; the lines follow at frames 25 and 43.
  Ship(1, 1);
  ScreenVessel = 1;
  CountMissionUnits();
  Ship(4, 1, VClarge | VCdockfighters).DockingCapacityMax = 2;
  std::vector<std::pair<Longint, RadioLine>> spoken;
  for (FrameCount = 0; FrameCount <= 60; ++FrameCount) {
    const std::uint32_t before = Seed();
    DoVictory();
    EXPECT_EQ(Seed(), before) << "announcements leave the stream alone";
    const RadioLine line = VictoryLine();
    RandSeed = static_cast<Longint>(before);
    if (line.voice != 0) spoken.push_back({FrameCount, line});
  }
  EXPECT_EQ(ConditionGreen, 1);
  ASSERT_EQ(spoken.size(), 2u);
  // From seed 69 Random(3) = 0 and Random(2) = 0.
  EXPECT_EQ(spoken[0].first, 25);
  EXPECT_EQ(spoken[0].second.voice, 46);
  EXPECT_EQ(spoken[0].second.text, "Zone secured!");
  EXPECT_EQ(spoken[1].first, 43);
  EXPECT_EQ(spoken[1].second.voice, 49);
  EXPECT_EQ(spoken[1].second.text, "Return to carrier");
}

TEST_F(GlobalTest, EnemiesYetToArriveKeepTheZoneOpen) {
  Ship(1, 1);
  ScreenVessel = 1;
  VesselRec& e = Ship(2, 2);
  e.ETA = 500;
  PreHandleETAs();
  CountMissionUnits();
  for (FrameCount = 0; FrameCount <= 50; ++FrameCount) {
    DoVictory();
    EXPECT_EQ(VictoryLine().voice, 0);
  }
  EXPECT_EQ(ConditionGreen, 0);
  // Once the enemy is lost the zone is cleared at the next frame and the
  // "Return to base" line (no carrier) follows 42 frames later.
  e.Armor = 0;
  MissionUnitRemove(2);
  DoVictory();
  EXPECT_EQ(ConditionGreen, 51);
  FrameCount = 93;
  EXPECT_EQ(VictoryLine().text, "Return to base");
}

TEST_F(GlobalTest, RedAlertStartsNextFrameAndSpeaksOnTime) {
  VesselRec& s = Ship(1, 1);
  ScreenVessel = 1;
  Ship(2, 2);
  s.Target = 2;
  s.TargetDistance = 6000;
  FrameCount = 10;
  Doklaxon();
  EXPECT_EQ(RedAlert, 0) << "too far for an alert";
  s.TargetDistance = 4999;
  Doklaxon();
  EXPECT_EQ(RedAlert, 11);
  struct Step {
    Longint frame;
    Integer voice;
    const char* text;
  } steps[] = {{22, 0, ""}, {23, 28, "I've got blips!"}, {46, 30, "Lets go get em!"}, {61, 27, "Talihoo!"}};
  for (const auto& st : steps) {
    SCOPED_TRACE(st.frame);
    FrameCount = st.frame;
    const std::uint32_t before = Seed();
    Doklaxon();
    EXPECT_EQ(Seed(), before);
    const RadioLine line = RedAlertLine();
    EXPECT_EQ(line.voice, st.voice);
    EXPECT_EQ(line.text, st.text);
    RandSeed = static_cast<Longint>(before);
  }
  s.DockedTo = 5;
  FrameCount = 23;
  EXPECT_EQ(RedAlertLine().text, "Scramble! Scramble! Scramble!");
  s.vClass = VClarge | VCarmed;
  EXPECT_EQ(RedAlertLine().voice, 34);
  FrameCount = 46;
  EXPECT_EQ(RedAlertLine().voice, 0) << "capital ships speak once";
  // A target of the own side ends the alert.
  Vessel[2]->Side = 1;
  Doklaxon();
  EXPECT_EQ(RedAlert, 0);
  s.Target = 0;
  RedAlert = 7;
  Doklaxon();
  EXPECT_EQ(RedAlert, 0);
}

TEST_F(GlobalTest, Scoring) {
  for (int i = 1; i <= 6; ++i) Ship(i, i <= 4 ? 2 : 1).ePoints = static_cast<Integer>(10 * i);
  // A destroy mission of side 1 against vessels 1..4, three of them lost.
  MissionIndex = 3;
  MissionRec& destroy = *Mission[1];
  destroy.mType = mDestroy;
  for (int i = 1; i <= 4; ++i) destroy.Target[i] = static_cast<Integer>(i);
  destroy.MaxMissionPoints = 100;
  destroy.MaxBlockPoints = 60;
  destroy.MissionSide = 1;
  destroy.BlockSide = 2;
  Vessel[1]->Armor = 0;
  Vessel[2]->Armor = -40;  // a wreck still burning
  Vessel[3]->Armor = 0;
  // A disengage mission of side 2 for vessel 5, which got away.
  MissionRec& escape = *Mission[2];
  escape.mType = mDisengage;
  escape.Target[1] = 5;
  escape.MaxMissionPoints = 50;
  escape.MaxBlockPoints = 30;
  escape.MissionSide = 2;
  escape.BlockSide = 1;
  Vessel[5]->Disengaged = true;
  // A mission without targets scores nothing.
  MissionRec& empty = *Mission[3];
  empty.mType = mDestroy;
  empty.MaxMissionPoints = 80;
  empty.MaxBlockPoints = 80;
  empty.MissionSide = 1;
  empty.BlockSide = 2;

  CalcVictoryPoints();
  EXPECT_EQ(destroy.MissionPoints, 75);
  EXPECT_EQ(destroy.BlockPoints, 15);
  EXPECT_EQ(escape.MissionPoints, 50);
  EXPECT_EQ(escape.BlockPoints, 0);
  EXPECT_EQ(empty.MissionPoints, 0);
  EXPECT_EQ(empty.BlockPoints, 0);
  // Carnage counts armour exactly 0: vessels 1 and 3 of side 2 for side 1.
  EXPECT_EQ(CarnagePoints[1], 40);
  EXPECT_EQ(CarnagePoints[2], 0);
  EXPECT_EQ(VictoryPoints[1], 40 + 75 + 0 + 0);
  EXPECT_EQ(VictoryPoints[2], 0 + 15 + 50 + 0);
  // Round halves to even: 1 of 8 at 4 points is 0.5 -> 0; 3 of 8 is 1.5 -> 2.
  for (int i = 5; i <= 8; ++i) destroy.Target[i] = static_cast<Integer>(6);
  destroy.MaxMissionPoints = 4;
  destroy.MaxBlockPoints = 4;
  for (int i = 1; i <= 6; ++i) Vessel[i]->Armor = 100;
  Vessel[1]->Armor = 0;
  CalcMission();
  EXPECT_EQ(destroy.MissionPoints, 0);
  EXPECT_EQ(destroy.BlockPoints, 4);  // 7/8 * 4 = 3.5 -> 4
  Vessel[2]->Armor = 0;
  Vessel[3]->Armor = 0;
  CalcMission();
  EXPECT_EQ(destroy.MissionPoints, 2);  // 1.5 -> 2
  EXPECT_EQ(destroy.BlockPoints, 2);    // 2.5 -> 2
}

}  // namespace
