// The computer pilots, sensors, turrets and the line-of-fire test, frame by
// frame against values worked out by hand: bearings from the angle tables
// (a target at (1000, 1000) bears 480 - ArcTan[96] = 432), random draws by
// stepping the generator by hand from seed 69 (seed := seed * 134775813 + 1,
// Random(n) = seed * n div 2^32; Random(0) advances the seed and gives 0).
#include <gtest/gtest.h>

#include <cstdint>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gxvessel.h"
#include "platform/exitchain.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace gx;

class RobotTest : public gxtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ScreenVessel = 0;
  }

  VesselRec& Ship(int slot, int side, Longint x = 0, Longint y = 0, Word cls = VCsmall | VCarmed) {
    VesselRec& v = gxtest::EnterVessel(slot, side, cls);
    v.vtype = Hornet;
    v.control = Robot1;
    v.x = x;
    v.y = y;
    v.Armor = v.ArmorMax = 100;
    return v;
  }
  PayloadRec& Gun(VesselRec& v, int slot, int act) {
    if (!v.Payload[slot]) v.Payload[slot] = new PayloadRec{};
    if (slot > v.NumberOfWeapons) v.NumberOfWeapons = static_cast<Byte>(slot);
    PayloadRec& p = *v.Payload[slot];
    p.PrimaryActivation = static_cast<Byte>(act);
    p.PayloadType = 3;
    p.Ammo = p.AmmoMax = 10;
    return p;
  }
  // A pilot at the origin chasing a still target at (1000, 1000): bearing
  // 432, the last bearing 432 as well, no thrust so nothing moves.
  VesselRec& Chaser() {
    VesselRec& v = Ship(1, 1);
    Ship(2, 2, 1000, 1000).VesselHeading = 384;
    v.Command = CommandAttack;
    v.Target = 2;
    v.TargetDistance = 400;
    v.d = 400;
    v.LastTargetAngle = 432;
    v.AIreacttime = 2;
    v.AIaccuracy = 0;
    v.AIaggression = 0;
    v.AIthrust = 40;
    v.RVT = v.LVT = 10;
    v.Turn = 8;
    return v;
  }
};

TEST_F(RobotTest, CommandChoice) {
  struct Case {
    const char* name;
    Word cls;
    bool enemy, enemyIsGate, lowPower, gate, docked, carrier;
    Longint seed;
    int command;
    Longint wx, wy;
  } cases[] = {
      {"enemy in the battle", VCsmall | VCarmed, true, false, false, false, false, false, 69, CommandAttack, 0, 0},
      {"only an enemy gate", VCmedium | VCarmed, true, true, false, false, false, false, 69, CommandFormation, 0, 0},
      {"low power", VCsmall | VCarmed, true, false, true, false, false, false, 69, CommandEvade, 0, 0},
      // Random(100) = 16 < 60: hold the own position.
      {"unarmed holds", VCmedium, false, false, false, false, false, false, 69, CommandWaypoint, 70, 80},
      // Random(100) = 78 from this seed: no new orders.
      {"unarmed drifts", VCmedium, false, false, false, false, false, false, 240783633, CommandFormation, 0, 0},
      {"unarmed to the gate", VCmedium, false, false, false, true, false, false, 240783633, CommandWaypoint, 5000,
       -300},
      // The carrier's position + 10 x its velocity.
      {"small to a carrier", VCsmall | VCarmed, false, false, false, false, false, true, 69, CommandWaypoint, 2030,
       1980},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    RandSeed = c.seed;
    VesselRec& v = Ship(1, 1, 70, 80, c.cls);
    v.BatteryMax = 1000;
    v.Power = c.lowPower ? 249 : 250;
    if (c.enemy) {
      VesselRec& e = Ship(2, 2, 9000, 0);
      if (c.enemyIsGate) e.vtype = Jumpgate;
    }
    if (c.gate) Ship(3, 0, 5000, -300).vtype = Jumpgate;
    if (c.carrier) {
      VesselRec& k = Ship(4, 1, 2000, 2000, VClarge | VCdockfighters);
      k.DockingCapacityMax = 4;
      k.dx = 3;
      k.dy = -2;
    }
    ChooseRobotCommand(1);
    EXPECT_EQ(v.Command, c.command);
    if (c.command == CommandWaypoint) {
      EXPECT_EQ(v.WaypointX, c.wx);
      EXPECT_EQ(v.WaypointY, c.wy);
    }
  }
}

TEST_F(RobotTest, ADockedPilotLaunchesToAttack) {
  VesselRec& c = Ship(1, 1, 0, 0, VClarge | VCdockfighters);
  c.DockingCapacityUsed = 1;
  VesselRec& v = Ship(2, 1);
  v.DockedTo = 1;
  Ship(3, 2, 5000, 0);
  FrameCount = 10;
  ChooseRobotCommand(2);
  EXPECT_EQ(v.Command, CommandAttack);
  EXPECT_EQ(v.DockedTo, 0);
  EXPECT_EQ(v.ThrustSetting, 63);
}

TEST_F(RobotTest, AttackTurnsByTheReAimedDeltaFrameByFrame) {
  VesselRec& v = Chaser();
  // Re-aims on odd frames (1 mod 2): TargetDelta := (432 - w) div 2, turns
  // at most RVT 10. Each frame draws Random(100) and Random(16); re-aims
  // draw Random(0) twice; within 16 of the bearing the aggression roll
  // Random(100) is drawn too.
  struct Step {
    Integer d, delta;
    std::uint32_t seed;
  } steps[] = {
      {400, 0, 1196184259u},  {410, 16, 1362351791u}, {420, 16, 2930692893u},
      {426, 6, 945930254u},   {432, 6, 1496701685u},  {432, 0, 3461308358u},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(FrameCount);
    ControlRobot(1);
    EXPECT_EQ(v.d, s.d);
    EXPECT_EQ(v.TargetDelta, s.delta);
    EXPECT_EQ(v.LastTargetAngle, 432);
    EXPECT_EQ(Seed(), s.seed);
    ++FrameCount;
  }
}

TEST_F(RobotTest, AnAggressivePilotFiresWhenLinedUp) {
  VesselRec& v = Chaser();
  v.d = 432;
  v.AIaggression = 100;
  PayloadRec& gun = Gun(v, 1, 1);
  gun.FireDelay = 3;
  // Frame 0 rolls B = 1 (nothing); frame 1 B = 21: activation 1 within the
  // default range 500; frame 3 B = 24 finds the gun still waiting, and its
  // Random(100) = 3 < 5 gives the throttle Random(40) = 17.
  ControlRobot(1);
  EXPECT_EQ(gun.A1, 0);
  FrameCount = 1;
  ControlRobot(1);
  EXPECT_EQ(gun.A1, 4);
  FrameCount = 2;
  ControlRobot(1);
  FrameCount = 3;
  ControlRobot(1);
  EXPECT_EQ(gun.A1, 4);
  EXPECT_EQ(v.ThrustSetting, 17);
  EXPECT_EQ(Seed(), 3461308358u);
}

TEST_F(RobotTest, EachAiLevelReAimsWithItsOwnSpread) {
  // Frame 1 is a re-aim frame at every reaction time; the bearing is 32
  // right of the nose; e := Random(acc) + Random(acc) - acc from seed 69;
  // TargetDelta := (32 + e * 32 div 100) div reacttime.
  struct Case {
    int level;
    Integer react, accuracy, aggression, thrust;
    Integer delta;
  } cases[] = {
      {0, 12, 0, 0, 40, 2},   {1, 10, 96, 15, 40, 1},  {2, 8, 96, 25, 80, 1},  {3, 6, 64, 50, 100, 3},
      {4, 4, 48, 85, 120, 6}, {5, 3, 24, 95, 140, 9},  {6, 2, 12, 95, 150, 15}, {7, 1, 0, 100, 160, 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    ClearRecords();
    RandSeed = 69;
    FrameCount = 1;
    VesselRec& v = Chaser();
    v.RVT = 100;
    SetAIlevel(1, static_cast<Integer>(c.level));
    EXPECT_EQ(v.AIreacttime, c.react);
    EXPECT_EQ(v.AIaccuracy, c.accuracy);
    EXPECT_EQ(v.AIaggression, c.aggression);
    EXPECT_EQ(v.AIthrust, c.thrust);
    ControlRobot(1);
    EXPECT_EQ(v.TargetDelta, c.delta);
    EXPECT_EQ(v.d, 400 + c.delta);
  }
}

TEST_F(RobotTest, EvadeTurnsAwayAndRedrawsItsMiss) {
  VesselRec& v = Chaser();
  v.Command = CommandEvade;
  v.TargetDistance = 1000;
  // m = 432 + 0 + 192 = 624, brought nearer to 400: 240; turn by Turn 8.
  // Random(2) = 0 draws MissDelta = Random(96) = 26; Random(100) = 42 keeps
  // the throttle.
  ControlRobot(1);
  EXPECT_EQ(v.d, 392);
  EXPECT_EQ(v.MissDelta, 26);
  EXPECT_EQ(v.ThrustSetting, 0);
  EXPECT_EQ(Seed(), 1833052624u);
}

TEST_F(RobotTest, WaypointStopsTheThrottleWithinAHundredUnits) {
  struct Case {
    Longint wx;
    Integer throttle;
  } cases[] = {{99, 0}, {100, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wx);
    ClearRecords();
    RandSeed = 69;  // Random(100) = 16: no new throttle
    VesselRec& v = Ship(1, 1);
    v.Command = CommandWaypoint;
    v.ThrustSetting = 30;
    v.WaypointX = c.wx;
    v.WaypointY = 0;
    ControlRobot(1);
    EXPECT_EQ(v.ThrustSetting, c.throttle);
  }
}

TEST_F(RobotTest, FormationFlight) {
  struct Case {
    const char* name;
    int slot;
    Longint x, dx;
    Longint wantDx, wantDistance;
    Integer thruster;
  } cases[] = {
      // The slot (Direction 192, Distance 100 at heading 384) is 100 behind
      // the leader; 500 behind it the wanted speed 0 + 2000 * 500 / 2000 is
      // cut to what thrust gives: Round((0 + 200 div 4) * 0.9) = 45.
      {"catching up", 5, -600, 0, 45, 500, 15},
      // 50 ahead of the slot (a bearing of 191, length 61): the slot just
      // behind is not chased; the follower coasts, Trunc(20 * 0.9) = 18.
      {"slot behind", 5, -50, 20, 18, 61, 0},
      // Vessels past the 256 slots of the table reuse them (300 -> 44).
      {"beyond the table", 300, -600, 0, 45, 500, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    VesselRec& lead = Ship(1, 1);
    lead.VesselHeading = 384;
    Formation[1]->Position[c.slot & 255] = {192, 100};
    VesselRec& v = Ship(c.slot, 1, c.x, 0);
    v.Command = CommandFormation;
    v.Thrust = 200;
    v.Turn = 8;
    v.dx = c.dx;
    ControlRobot(static_cast<Integer>(c.slot));
    EXPECT_EQ(v.dx, c.wantDx);
    EXPECT_EQ(v.dy, 0);
    EXPECT_EQ(v.TargetDistance, c.wantDistance);
    EXPECT_EQ(v.Thruster, c.thruster);
    EXPECT_EQ(v.d, 384);
  }
  // While the leader jumps, the followers report 5001.
  Vessel[1]->WarpActive = true;
  ControlRobot(300);
  EXPECT_EQ(Vessel[300]->TargetDistance, 5001);
}

TEST_F(RobotTest, SensorLockBuildsOverFrames) {
  VesselRec& v = Ship(1, 1);
  VesselRec& e = Ship(2, 2, 1000, 0);
  // Frame 1 is vessel 1's full scan: the enemy dead ahead becomes target and
  // candidate; the lock then grows by Random(50) a frame: 8, 13, 21, 2, 39,
  // 15 (full scan at frame 7), 24: 122 at frame 8.
  struct Step {
    Integer level, lock, locked;
  } steps[] = {{0, 0, 0}, {8, 0, 0}, {21, 0, 0}, {42, 0, 0}, {44, 0, 0}, {83, 0, 0}, {98, 0, 0}, {122, 2, 1},
               {156, 2, 1}};
  for (FrameCount = 1; FrameCount <= 9; ++FrameCount) {
    SCOPED_TRACE(FrameCount);
    SensorScan(1);
    const Step& s = steps[FrameCount - 1];
    EXPECT_EQ(v.LockLevel, s.level);
    EXPECT_EQ(v.Lock, s.lock);
    EXPECT_EQ(e.Locked, s.locked);
    EXPECT_EQ(v.Target, 2);
    EXPECT_EQ(v.TargetDistance, 1000);
  }
  // Out of the cone (bearing 480, a quarter turn off the nose) the lock is
  // gone at the next scan.
  e.x = 0;
  e.y = 1000;
  SensorScan(1);
  EXPECT_EQ(v.LockLevel, 0);
  EXPECT_EQ(v.Lock, 0);
  EXPECT_EQ(e.Locked, 0);
  EXPECT_EQ(v.TrackingLock, 0);
  // With no enemy left the blue side turns to vessel 1: (300, 400) from it
  // bears 480 - ArcTan[72] = 441, and 400 / sin 441 gives 498.
  e.Active = false;
  Ship(3, 1, 300, 400);
  FrameCount = 3;
  SensorScan(3);
  EXPECT_EQ(Vessel[3]->Target, 1);
  EXPECT_EQ(Vessel[3]->TargetDistance, 498);
}

TEST_F(RobotTest, LineOfFireIsKeptClearOfFriends) {
  struct Case {
    const char* name;
    Longint fx, fy;
    int friendSide;
    Integer proximity, corridor;
    Longint ammo;
    bool clear;
  } cases[] = {
      {"no friend near", 0, 0, 0, 0, 0, 10, true},
      {"friend in the line", 500, 50, 1, 0, 0, 10, false},
      {"friend beside it", 500, 150, 1, 0, 0, 10, true},
      {"friend behind", -500, 50, 1, 0, 0, 10, true},
      {"friend beyond the target", 1500, 0, 1, 0, 0, 10, true},
      {"enemy in the line", 500, 0, 2, 0, 0, 10, true},
      // A rocket's proximity is tested on each axis alone.
      {"rocket, friend near on x only", 100, 5000, 1, 150, 0, 10, false},
      {"wide corridor", 500, 150, 1, 0, 200, 10, false},
      {"gun not ready", 0, 0, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    VesselRec& v = Ship(1, 1);
    PayloadRec& gun = Gun(v, 1, 1);
    gun.SafeProximity = c.proximity;
    gun.SafeCooridor = c.corridor;
    gun.Ammo = c.ammo;
    if (c.friendSide) Ship(2, c.friendSide, c.fx, c.fy);
    EXPECT_EQ(CheckShot(1, 1, 0, 1000), c.clear);
  }
  // A turret pointing down the +y axis (96 right of the hull) is blocked by
  // a friend 50 across its line.
  ClearRecords();
  VesselRec& v = Ship(1, 1);
  PayloadRec& turret = Gun(v, 2, 0);
  turret.TurretAngle = 96;
  Ship(2, 1, 50, 500);
  EXPECT_FALSE(CheckShot(1, 0, 2, 1000));
  Vessel[2]->x = 150;
  EXPECT_TRUE(CheckShot(1, 0, 2, 1000));
}

TEST_F(RobotTest, TurretSlewsInsideItsArc) {
  struct Case {
    const char* name;
    Integer angle, centre, arc, turn, want;
    Integer after, err;
  } cases[] = {
      {"steps by its turn", 384, 0, 96, 10, 404, 394, 10},
      {"reaches a near aim", 384, 0, 96, 10, 390, 390, 0},
      {"stops at the arc", 475, 0, 96, 10, 520, 480, 35},
      {"stops at the low end across the seam", 680, 0, 96, 10, 600, 672, 70},
      {"arc inside the band", 620, 192, 48, 10, 700, 624, 70},
      {"the short way across the seam", 390, 0, 96, 10, 760, 764, 4},
      // Arc 577..575 around the seam: clamped only beyond 576.
      {"wide arc", 570, 0, 191, 10, 590, 580, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClearRecords();
    PayloadRec& p = Gun(Ship(1, 1), 1, 0);
    p.TurretAngle = c.angle;
    p.TurretCenter = c.centre;
    p.TurretArc = c.arc;
    p.Turn = c.turn;
    EXPECT_EQ(SlewTurret(1, 1, c.want), c.err);
    EXPECT_EQ(p.TurretAngle, c.after);
  }
}

TEST_F(RobotTest, AutomaticTurretAimsAndFires) {
  VesselRec& v = Ship(1, 1);
  v.AIaggression = 100;
  PayloadRec& p = Gun(v, 1, 0);
  p.TurretAngle = 384;
  p.TurretArc = 96;
  p.Turn = 10;
  p.EffectiveRange = 2000;
  p.AIreacttime = 1;
  p.FireDelay = 2;
  p.Velocity = 0;  // a beam: no lead
  p.TargetPriorities[0] = VCsmall;
  VesselRec& t = Ship(2, 2, 1000, 100);
  t.VesselVelocity = 30;
  FrameCount = 5;
  // Bearing ArcTan[9] + 384 = 390, 1020 away. Random(5) = 0 redraws the
  // miss: floor((Random(0) + Random(0) - 0) / 8) = 0; h = 390 - 384 = 6;
  // re-aim: 2 * 6 - 0 = 12, taken as 396 near the turret; delta 12; the
  // turret slews 10 (2 to go) and fires with Random(100) < 100.
  TurretFullAuto(1, 1);
  EXPECT_EQ(p.TurretTarget, 2);
  EXPECT_EQ(p.MissDelta, 0);
  EXPECT_EQ(p.TargetDelta, 12);
  EXPECT_EQ(p.LastTargetAngle, 6);
  EXPECT_EQ(p.TurretAngle, 394);
  EXPECT_EQ(p.A1, 7);
  // Random(5), four Random(0), Random(100): six steps from seed 69.
  EXPECT_EQ(Seed(), 1362351791u);

  // A player's keyed turret only aims.
  p.A1 = 0;
  p.PrimaryActivation = 1;
  v.control = Player;
  TurretFullAuto(1, 1);
  EXPECT_EQ(p.A1, 0);

  // A vessel matching none of the priority masks is never chosen.
  p.TargetPriorities[0] = VClarge;
  TurretFullAuto(1, 1);
  EXPECT_EQ(p.TurretTarget, 0);
}

TEST_F(RobotTest, TurretWithoutReactionTimeStopsTheProgram) {
  PayloadRec& p = Gun(Ship(1, 1), 1, 0);
  p.AIreacttime = 0;
  try {
    TurretFullAuto(1, 1);
    FAIL() << "no halt";
  } catch (const platform::HaltRequest& h) {
    EXPECT_EQ(h.code, 5784);
  }
}

}  // namespace

namespace {

// Whatever a record holds (a scenario from another station, a vessel in an
// odd state), the pilots, sensors, turrets and hits stay inside their tables.
TEST_F(RobotTest, OddRecordsStayInsideTheTables) {
  std::uint32_t s = 12345;
  auto next = [&s](int lo, int hi) {
    s = s * 1103515245u + 12345u;
    return lo + static_cast<int>((s >> 8) % static_cast<std::uint32_t>(hi - lo + 1));
  };
  for (int round = 0; round < 200; ++round) {
    ClearRecords();
    // Slots past the 256 of the formation table as well.
    const Integer slots[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 290, 300};
    for (Integer i : slots) {
      VesselRec& v = Ship(i, next(0, 2), next(-30000, 30000), next(-30000, 30000),
                          static_cast<Word>(next(0, 65535)));
      v.d = static_cast<Integer>(next(384, 768));
      v.dx = next(-500, 500);
      v.dy = next(-500, 500);
      v.Command = static_cast<Byte>(next(0, 5));
      v.Target = slots[next(0, 11)];
      v.TargetDistance = next(0, 20000);
      v.LastTargetAngle = static_cast<Integer>(next(-2000, 2000));
      v.TargetDelta = static_cast<Integer>(next(-500, 500));
      v.AIreacttime = static_cast<Integer>(next(0, 12));
      v.AIaccuracy = static_cast<Integer>(next(0, 96));
      v.AIaggression = static_cast<Integer>(next(0, 100));
      v.AIthrust = static_cast<Integer>(next(0, 200));
      v.Thrust = static_cast<Integer>(next(0, 400));
      v.Turn = static_cast<Integer>(next(0, 40));
      v.RVT = v.LVT = static_cast<Integer>(next(0, 40));
      v.Lock = next(0, 1) ? slots[next(0, 11)] : 0;
      v.TrackingLock = next(0, 1) ? slots[next(0, 11)] : 0;
      v.Armor = static_cast<Integer>(next(-200, 200));
      v.ArmorMax = static_cast<Integer>(next(0, 5000));
      v.ShieldLevel = static_cast<Integer>(next(0, 1));
      v.Power = next(-1000, 10000);
      v.BatteryMax = next(0, 10000);
      v.AbsorbDrain = static_cast<Integer>(next(0, 50));
      v.Size = static_cast<Word>(next(0, 300));
      PayloadRec& p = Gun(v, 1, next(0, 2));
      p.TurretAngle = static_cast<Integer>(next(-800, 800));
      p.TurretCenter = static_cast<Integer>(next(-400, 400));
      p.TurretArc = static_cast<Integer>(next(0, 200));
      p.Turn = static_cast<Integer>(next(0, 30));
      p.AIreacttime = static_cast<Integer>(next(1, 6));
      p.AIaccuracy = static_cast<Integer>(next(0, 64));
      p.Velocity = static_cast<Integer>(next(0, 100));
      p.EffectiveRange = static_cast<Integer>(next(0, 5000));
      p.TargetPriorities[next(0, 3)] = static_cast<Word>(next(0, 65535));
      p.posangle[0] = static_cast<Integer>(next(0, 383));
      p.posdist[0] = static_cast<Integer>(next(0, 100));
      p.LastTargetAngle = static_cast<Integer>(next(-2000, 2000));
      if (next(0, 3) == 0) p.PayloadType = Absorber;
      Formation[1]->Position[i & 255] = {static_cast<Integer>(next(-400, 400)), static_cast<Integer>(next(0, 500))};
    }
    for (FrameCount = 0; FrameCount < 12; ++FrameCount)
      for (Integer i : slots) {
        if (!Vessel[i]->Active) continue;
        if ((i & 7) == (FrameCount & 7)) ChooseRobotCommand(i);
        ControlRobot(i);
        SensorScan(i);
        TurretFullAuto(i, 1);
        const Integer hit = slots[next(0, 11)];
        DamageVessel(hit, static_cast<Integer>(next(0, 300)), i, 1, slots[next(0, 11)],
                     static_cast<Integer>(next(0, 767)));
        if (Vessel[hit]->Armor < 1) KillVessel(hit, slots[next(0, 11)], 1);
      }
  }
  SUCCEED();
}

}  // namespace
