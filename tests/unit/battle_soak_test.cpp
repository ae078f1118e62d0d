// Whole battles flown by the computer on both sides, frame after frame on
// the logical step alone: the first battle of the data set and a generated
// battle of hundreds of vessels. They must run without a fault for tens of
// thousands of frames, keep every vessel's state within its rules, and come
// out the same every time they are run from the same start.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_global.h"
#include "game/gxgxb.h"
#include "game/gxvessel.h"
#include "tests/runner/battle_state.h"
#include "tests/support/tempdir.h"

namespace {

using namespace gx;

// The launch steps that matter to the logical state, every vessel flown by
// the computer.
void Launch() {
  for (int i = 1; i <= VesselIndex; ++i)
    if (Vessel[i]->control == Player) Vessel[i]->control = Robot1;
  ScreenVessel = 1;
  PreDockVessels();
  PreHandleETAs();
  CountMissionUnits();
  FrameCount = 0;
  RandSeed = LogicalSeed = 69;
  GraphicSeed = 6969;
  ConditionGreen = 0;
}

void Frame() {
  RandSeed = LogicalSeed;
  LogicalFrame();
}

// What every frame must leave true of every vessel.
void CheckVessels() {
  for (int i = 1; i <= VesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    if (!v.Active) continue;
    SCOPED_TRACE(i);
    if (v.control == Robot1 && v.DockedTo == 0) {
      ASSERT_GE(v.d, 384);
      ASSERT_LE(v.d, 768);
    }
    ASSERT_GE(v.Locked, 0);
    ASSERT_GE(v.ThrustSetting, 0);
    ASSERT_LE(v.ThrustSetting, 63);
    ASSERT_GE(v.LockLevel, 0);
    ASSERT_LE(v.LockLevel, 200);
    if (v.DockedTo != 0) {
      ASSERT_LE(Vessel[v.DockedTo]->DockingCapacityUsed, Vessel[v.DockedTo]->DockingCapacityMax);
    }
  }
}

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override { gxrun::StartHeadlessGame(); }
  void TearDown() override { GXvarRelease(); }
};

TEST_F(BattleTest, TheFirstBattleRunsAndRepeats) {
  gxtest::TempDir dir;
  dir.CopyFromRun({"DEFAULT.GXB"});
  gxtest::ChangeDir cd(dir.path());
  auto run = [&](std::vector<std::uint64_t>& hashes) {
    ASSERT_EQ(GXBload(""), 0);
    ASSERT_GE(TrueVesselIndex, 21);
    Launch();
    ASSERT_FALSE(Vessel[21]->Active) << "the dreadnaught jumps in later";
    for (int f = 0; f < 4000; ++f) {
      Frame();
      ASSERT_NO_FATAL_FAILURE(CheckVessels()) << "frame " << f;
      if (FrameCount == 905) {
        // ETA 900: it arrives at frame 904 and warps in.
        EXPECT_TRUE(Vessel[21]->Active);
        EXPECT_TRUE(Vessel[21]->WarpActive);
      }
      if (f % 500 == 499) hashes.push_back(gxrun::LogicalStateHash());
    }
  };
  std::vector<std::uint64_t> first, second;
  run(first);
  run(second);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.size(), 8u);
}

TEST_F(BattleTest, AGeneratedBattleRepeatsFrameForFrame) {
  auto run = [] {
    gxrun::MakeBattle(400);
    Launch();
    std::vector<std::uint64_t> hashes;
    for (int f = 0; f < 3000; ++f) {
      Frame();
      if (f % 100 == 99) hashes.push_back(gxrun::LogicalStateHash());
    }
    return hashes;
  };
  const auto first = run();
  EXPECT_EQ(run(), first);
}

TEST_F(BattleTest, SoakOfTwentyThousandFrames) {
  gxrun::MakeBattle(300);
  Launch();
  for (int f = 0; f < 20000; ++f) {
    Frame();
    if (f % 50 == 0) {
      ASSERT_NO_FATAL_FAILURE(CheckVessels()) << "frame " << f;
    }
  }
  EXPECT_EQ(FrameCount, 20000);
}

// What one station views (its screen vessel, whose sensors make markers and
// whose alert and announcements speak) never changes the battle: a station
// viewing a blue vessel and one viewing a red one hold the same logical
// state. RedAlert and ConditionGreen are this station's own and
// are left out of the comparison.
TEST_F(BattleTest, WhatAStationViewsLeavesTheBattleAlone) {
  auto run = [](Integer screen) {
    gxrun::MakeBattle(200);
    Launch();
    ScreenVessel = screen;
    std::vector<std::uint64_t> hashes;
    for (int f = 0; f < 400; ++f) {
      RandSeed = GraphicSeed;
      UpdateConsole();
      GraphicSeed = RandSeed;
      Frame();
      // The sensors, as the payload step runs them, so that the pilots and
      // the screen vessel have targets and the alert sounds.
      RandSeed = LogicalSeed;
      for (int v = 1; v <= VesselIndex; ++v) SensorScan(static_cast<Integer>(v));
      LogicalSeed = RandSeed;
      const Longint alert = RedAlert, green = ConditionGreen;
      RedAlert = ConditionGreen = 0;
      hashes.push_back(gxrun::LogicalStateHash());
      RedAlert = alert;
      ConditionGreen = green;
    }
    return hashes;
  };
  const auto blue = run(1);
  EXPECT_NE(RedAlert, 0) << "the alert ran";
  EXPECT_EQ(run(2), blue);
}

}  // namespace
