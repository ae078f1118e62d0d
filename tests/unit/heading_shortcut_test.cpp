// Work the pilots and devices leave out because nothing reads it.
// VectorHeading and the computer pilot's bearing skip the length: they must
// give exactly what CalculateVector gives (its angle, and for the pilot's
// bearing its length too when asked), for every kind of vector: the axes,
// the edges of every arc tangent slot, huge and wrapping values. And the
// pilot skips the heading update of the warp step where its flight updates
// them again: what the vessel's heading and velocity held before can then
// never show in the result.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx_start.h"
#include "game/gxdevice.h"
#include "game/gxvessel.h"
#include "game/gxvessel_robot.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace gx;

class HeadingShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeModules();
    BuildTrigTables();
  }
  void TearDown() override { GXvarRelease(); }

  // Compares both shortcuts with CalculateVector for the vector (a, b),
  // reached from a vessel at (fx, fy) to the point (fx + a, fy + b) with
  // the 32-bit wrap the pilot's subtraction has.
  static void Check(long long a, long long b, Longint fx = 0, Longint fy = 0) {
    if (a < INT32_MIN || a > INT32_MAX || b < INT32_MIN || b > INT32_MAX) return;
    const Longint la = static_cast<Longint>(a), lb = static_cast<Longint>(b);
    Integer angle = 0;
    const Longint length = CalculateVector(la, lb, angle);
    ASSERT_EQ(VectorHeading(la, lb), angle) << a << "," << b;

    VesselRec from;
    from.x = fx;
    from.y = fy;
    const Longint tx = ToLongint(static_cast<long long>(fx) + la);
    const Longint ty = ToLongint(static_cast<long long>(fy) + lb);
    Longint got = -1;
    ASSERT_EQ(robot::Bearing(from, tx, ty, &got), angle) << a << "," << b << " from " << fx << "," << fy;
    ASSERT_EQ(got, length) << a << "," << b << " from " << fx << "," << fy;
    ASSERT_EQ(robot::Bearing(from, tx, ty, nullptr), angle) << a << "," << b << " from " << fx << "," << fy;
  }
};

TEST_F(HeadingShortcutTest, EdgesOfTheTablesAndExtremes) {
  // Zero components, the axes, the largest and most negative values, and
  // lengths beyond Round's range (the length half gives 0x80000000 there).
  const Longint edges[] = {0, 1, -1, 2, -2, 95, 96, 97, -96, 1000, -1000, 16777216, -16777217,
                           2000000000, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (const Longint a : edges)
    for (const Longint b : edges) Check(a, b);
  // Every slot of the arc tangent table just below, at and past its edge,
  // in all four quadrants, from small to large scales.
  for (const long long k : {1LL, 2LL, 7LL, 105LL, 1000LL, 174762LL})
    for (long long i = 0; i <= 100; ++i)
      for (long long d = -1; d <= 1; ++d)
        for (const int sa : {1, -1})
          for (const int sb : {1, -1}) {
            Check(sa * 96 * k, sb * (i * k + d));
            Check(sa * (i * k + d), sb * 96 * k);
          }
}

TEST_F(HeadingShortcutTest, RandomVectorsFromWrappingPositions) {
  // Battle-sized and field-sized vectors from vessels anywhere, including
  // positions where the pilot's subtraction wraps around 32 bits.
  std::mt19937 gen(20261221);
  std::uniform_int_distribution<Longint> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<Longint> near(-6000, 6000);
  for (int n = 0; n < 20000; ++n) {
    const Longint fx = any(gen), fy = any(gen);
    Check(near(gen), near(gen), fx, fy);
    Check(any(gen), any(gen), fx, fy);
  }
}

// One pilot's frame from a given state of its own heading and velocity
// (the fields the warp step recomputes); everything else starts alike.
struct PilotCase {
  const char* name;
  Byte command;
  int target;     // the vessel it targets (1 is itself)
  int warpLevel;  // 500 and more: the warp takes the controls
};

class PilotHeadingTest : public ::testing::TestWithParam<PilotCase> {
 protected:
  void SetUp() override {
    InitializeModules();
    InitializeGeneralRecords();
    BuildTrigTables();
  }
  void TearDown() override { GXvarRelease(); }

  static VesselRec& Ship(int slot, int side, Longint x, Longint y) {
    VesselRec& v = gxtest::EnterVessel(slot, side, VCsmall | VCarmed);
    v.vtype = Hornet;
    v.control = Robot1;
    v.x = x;
    v.y = y;
    v.d = 400;
    v.dx = 30;
    v.dy = -20;
    v.Armor = v.ArmorMax = 100;
    v.Thrust = 200;
    v.Power = v.Battery = v.BatteryMax = 1000;
    v.RVT = v.LVT = 10;
    v.Turn = 8;
    return v;
  }

  // Flies vessel 1 for one frame with its own heading and velocity set to
  // (heading, velocity) beforehand; returns what the frame left.
  static std::string Fly(const PilotCase& c, Integer heading, Integer velocity) {
    ClearRecords();
    FrameCount = 1;
    RandSeed = 69;
    ScreenVessel = 0;
    VesselRec& v = Ship(1, 1, 0, 0);
    VesselRec& t = Ship(2, 2, 1000, 1000);
    t.VesselHeading = 500;
    t.VesselVelocity = 40;
    v.Command = c.command;
    v.Target = static_cast<Integer>(c.target);
    v.TargetDistance = 400;
    v.LastTargetAngle = 432;
    v.AIreacttime = 1;  // re-aims every frame: the lead of the target counts
    v.AIaccuracy = 5;
    v.AIaggression = 50;
    v.AIthrust = 40;
    v.ThrustSetting = 30;
    v.WaypointX = 2000;
    v.WaypointY = -700;
    v.WarpLevel = static_cast<Integer>(c.warpLevel);
    // Vessel 1 flies in its own slot, so near that it takes over its own
    // (the leader's) heading and speed.
    Formation[1]->Position[1] = {192, 10};
    v.VesselHeading = heading;
    v.VesselVelocity = velocity;
    ControlRobot(1);
    return std::to_string(v.d) + " " + std::to_string(v.dx) + " " + std::to_string(v.dy) + " " +
           std::to_string(v.VesselHeading) + " " + std::to_string(v.VesselVelocity) + " " +
           std::to_string(v.TargetDelta) + " " + std::to_string(v.LastTargetAngle) + " " +
           std::to_string(v.ThrustSetting) + " " + std::to_string(v.MissDelta) + " " +
           std::to_string(v.TargetDistance) + " " + std::to_string(RandSeed);
  }
};

TEST_P(PilotHeadingTest, TheOldHeadingNeverShows) {
  const PilotCase& c = GetParam();
  // The heading and velocity the warp step gives for dx 30, dy -20: what
  // the fields hold when the last frame left them current.
  ClearRecords();
  Vessel[1]->dx = 30;
  Vessel[1]->dy = -20;
  UpdateHeadingVelocity(1);
  const Integer h = Vessel[1]->VesselHeading, s = Vessel[1]->VesselVelocity;
  const std::string current = Fly(c, h, s);
  EXPECT_EQ(Fly(c, 700, 250), current);
  EXPECT_EQ(Fly(c, 384, 0), current);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PilotHeadingTest,
    ::testing::Values(PilotCase{"attack", CommandAttack, 2, 0}, PilotCase{"attack_itself", CommandAttack, 1, 0},
                      PilotCase{"attack_in_warp", CommandAttack, 2, 600}, PilotCase{"evade", CommandEvade, 2, 0},
                      PilotCase{"waypoint", CommandWaypoint, 0, 0},
                      PilotCase{"own_formation_leader", CommandFormation, 0, 0},
                      PilotCase{"activate_command", CommandActivate, 2, 0}),
    [](const ::testing::TestParamInfo<PilotCase>& info) { return std::string(info.param.name); });

}  // namespace
