// The golden battles written for one rule each really show it: fighters
// jump through hyperspace and drones launch in the jump battle; fighters
// dock on their carrier during the fight, rearm aboard and fly out again in
// the carrier battle. A battle that no longer shows its rule pins nothing of
// it. Each is fought in-process, as its golden stream was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "game/GXvar.h"
#include "tests/golden/golden_battles.h"
#include "tests/runner/runner.h"
#include "tests/support/tempdir.h"

namespace {

using namespace gx;

// What happened in a battle, counted at the start of every frame against the
// frame before.
struct Events {
  int jumps = 0;    // hyperspace jumps of vessels that carry the drive
  int drones = 0;   // drone vessels launched
  int docks = 0;    // vessels taken aboard after the battle began
  int rearms = 0;   // rounds those vessels gained while aboard
  int undocks = 0;  // docked vessels launched again
};

Events Fight(const golden::Battle& battle) {
  gxtest::TempDir dir;
  gxrun::RunOptions opt;
  opt.scenario = dir.File(golden::PutScenario(battle, dir));
  opt.frames = battle.frames;
  opt.every = battle.every;
  opt.keys = battle.keys.at(0);
  gxtest::ChangeDir cd(dir.path());

  Events ev;
  std::map<int, Integer> dockedTo;                   // vessel -> carrier
  std::map<std::pair<int, int>, Longint> ammo;       // (vessel, slot) -> rounds
  std::map<int, std::pair<Longint, Longint>> where;  // vessel -> position
  std::set<int> docked;                              // vessels that docked in the battle
  std::set<int> drones;                              // slots holding a drone
  opt.onFrame = [&] {
    const bool later = FrameCount > 0;
    std::set<int> nowDrones;
    for (int i = 1; i <= VesselIndex; ++i) {
      const VesselRec& v = *Vessel[i];
      if (i > TrueVesselIndex) {
        if (v.Active && v.control == Drone) {
          nowDrones.insert(i);
          if (!drones.count(i)) ++ev.drones;
        }
        continue;
      }
      Integer& was = dockedTo[i];
      if (later && was == 0 && v.DockedTo != 0) {
        ++ev.docks;
        docked.insert(i);
      }
      if (later && was != 0 && v.DockedTo == 0 && v.Active) ++ev.undocks;
      was = v.DockedTo;
      bool drive = false;
      for (int k = 1; k <= v.NumberOfWeapons; ++k) {
        const PayloadRec* p = v.Payload[k];
        if (!p) continue;
        drive = drive || p->PayloadType == HyperSpace;
        Longint& before = ammo[{i, k}];
        if (later && v.DockedTo != 0 && docked.count(i) && p->Ammo > before) ev.rearms += p->Ammo - before;
        before = p->Ammo;
      }
      // A jump moves a vessel up to 2000 units on each axis at once, far
      // beyond what its velocity carries it in a frame.
      auto& [px, py] = where[i];
      if (later && drive && v.Active &&
          std::abs(v.x - px) + std::abs(v.y - py) > std::abs(v.dx) + std::abs(v.dy) + 200)
        ++ev.jumps;
      px = v.x;
      py = v.y;
    }
    drones = std::move(nowDrones);
  };
  std::ostringstream out;
  std::string error;
  EXPECT_EQ(gxrun::RunStation(opt, out, error), 0) << error;
  return ev;
}

TEST(GoldenScenario, FightersJumpAndDronesLaunch) {
  const Events ev = Fight(golden::Find("jumps"));
  EXPECT_GE(ev.jumps, 3);
  EXPECT_GE(ev.drones, 3);
}

TEST(GoldenScenario, FightersDockRearmAndFlyOutAgain) {
  const Events ev = Fight(golden::Find("carriers"));
  EXPECT_GE(ev.docks, 4);
  EXPECT_GE(ev.rearms, 20);
  EXPECT_GE(ev.undocks, 4);
}

}  // namespace
