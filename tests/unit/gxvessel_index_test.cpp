// The vessel index of the payload step is an acceleration only: battles run
// with it must be the battles run with the plain searches, frame for frame,
// and at the end of every payload step the index must still equal the
// vessel records (a write that does not tell the index shows up here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_global.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"
#include "tests/runner/battle_state.h"

namespace {

using namespace gx;

class VesselIndexTest : public ::testing::Test {
 protected:
  void SetUp() override { gxrun::StartHeadlessGame(); }
  void TearDown() override {
    UseVesselIndex = true;
    GXvarRelease();
  }
};

void Launch(Longint seed) {
  for (int i = 1; i <= VesselIndex; ++i)
    if (Vessel[i]->control == Player) Vessel[i]->control = Robot1;
  ScreenVessel = 1;
  CountMissionUnits();
  FrameCount = 0;
  RandSeed = LogicalSeed = seed;
  GraphicSeed = 6969;
  ConditionGreen = 0;
}

// Every class of vessel in every variant it has, both sides packed closely
// together, so that cloaks, jumps, boosters, repulsors, drones, missiles,
// lasers and turrets all act within the first frames.
void EveryClassBattle() {
  ClearRecords();
  std::vector<Integer> classes;
  for (int code = 1; code < 256; ++code)
    if (RunClassRoutine(1, static_cast<Integer>(code), 0)) classes.push_back(static_cast<Integer>(code));
  ClearRecords();
  // The names drawn for the vessels come from one seed, whatever ran before.
  RandSeed = 69;
  int n = 0;
  for (const Integer code : classes)
    for (Integer variant = 0; variant < 3 && n < 600; ++variant)
      for (int side = 1; side <= 2; ++side, ++n) {
        const Longint x = (n % 20) * 220 - 2200 + (side == 2 ? 110 : 0);
        const Longint y = (n / 20) * 220 - 3000;
        AddVessel(-1, code, variant, static_cast<Integer>(n % 8), x, y, side == 1 ? 384 : 576,
                  static_cast<Integer>(side), 0);
      }
}

// The fields the index copies, as the records hold them.
bool IndexAgrees(std::string& why) {
  for (int i = 1; i <= VesselIndex; ++i) {
    const VesselRec& r = *Vessel[i];
    const VesselIndexEntry& e = TargetIndex[i];
    const Byte flags = static_cast<Byte>((r.Active ? kIndexActive : 0) | (r.Cloaked ? kIndexCloaked : 0) |
                                         (r.vtype == Jumpgate ? kIndexJumpgate : 0));
    if (e.vessel != i || e.x != r.x || e.y != r.y || e.aimX != static_cast<std::int64_t>(r.x) + r.dx ||
        e.aimY != static_cast<std::int64_t>(r.y) + r.dy || e.Side != r.Side || e.vClass != r.vClass ||
        e.flags != flags) {
      why = "vessel " + std::to_string(i);
      return false;
    }
  }
  // The sorted lists: each of a side's enemies in one of them (or loose),
  // in the group of its class, the keys in order, the copies as above.
  for (Byte side = 1; side <= 2; ++side) {
    const SortedEnemies* list = TargetIndex.Enemies(side);
    if (!list) continue;
    std::vector<int> seen(static_cast<std::size_t>(VesselIndex) + 1, 0);
    std::vector<bool> loose(static_cast<std::size_t>(VesselIndex) + 1, false);
    for (const Integer v : TargetIndex.Loose())
      if (v <= VesselIndex) loose[static_cast<std::size_t>(v)] = true;
    for (const SortedGroup& group : list->groups) {
      if (!std::is_sorted(group.key.begin(), group.key.end())) {
        why = "the keys of class " + std::to_string(group.vClass) + " out of order";
        return false;
      }
      for (std::size_t i = 0; i < group.key.size(); ++i) {
        const int v = group.vessel[i];
        if (v <= VesselIndex && loose[static_cast<std::size_t>(v)]) {
          // It left the lists: a search passes over its place.
          if (group.flags[i] != 0) {
            why = "loose vessel " + std::to_string(v) + " still live in the lists";
            return false;
          }
          continue;
        }
        const VesselIndexEntry& e = TargetIndex[v];
        if (v > VesselIndex || e.Side == side || e.vClass != group.vClass || group.x[i] != e.x ||
            group.y[i] != e.y || group.fx[i] != static_cast<double>(e.aimX) ||
            group.fy[i] != static_cast<double>(e.aimY) || group.px[i] != static_cast<double>(e.x) ||
            group.py[i] != static_cast<double>(e.y) || group.flags[i] != e.flags || group.side[i] != e.Side) {
          why = "vessel " + std::to_string(v) + " in the lists of side " + std::to_string(side);
          return false;
        }
        // Its next y within the drift of its key, the drift kept small.
        const std::int64_t off = e.aimY > group.key[i] ? e.aimY - group.key[i] : group.key[i] - e.aimY;
        if (off > TargetIndex.Drift() || TargetIndex.Drift() > VesselIndex_::kMostDrift) {
          why = "vessel " + std::to_string(v) + " " + std::to_string(off) + " from its key, the drift " +
                std::to_string(TargetIndex.Drift());
          return false;
        }
        // Its next position within the group's box and its run's: a search
        // passes over a box that lies outside the turret's arc.
        auto holds = [&](const SortedGroup::Box& b) {
          const double x = static_cast<double>(e.aimX), y = static_cast<double>(e.aimY);
          return b.minX <= x && x <= b.maxX && b.minY <= y && y <= b.maxY;
        };
        if (i / SortedGroup::kChunk >= group.chunk.size() || !holds(group.chunk[i / SortedGroup::kChunk]) ||
            !holds(group.bounds)) {
          why = "vessel " + std::to_string(v) + " outside the boxes of class " + std::to_string(group.vClass);
          return false;
        }
        ++seen[static_cast<std::size_t>(v)];
      }
      if (group.fx.size() != group.key.size() + kScreenPad || group.py.size() != group.key.size() + kScreenPad) {
        why = "the screen's copies of class " + std::to_string(group.vClass) + " without their spare entries";
        return false;
      }
    }
    for (int v = 1; v <= VesselIndex; ++v) {
      const int want = loose[static_cast<std::size_t>(v)] || TargetIndex[v].Side == side ? 0 : 1;
      if (seen[static_cast<std::size_t>(v)] != want) {
        why = "vessel " + std::to_string(v) + " listed " + std::to_string(seen[static_cast<std::size_t>(v)]) +
              " times for side " + std::to_string(side);
        return false;
      }
    }
  }
  return true;
}

// The logical frame step by step, checking the index after the payload step.
void CheckedFrame() {
  RandSeed = LogicalSeed;
  ControlVessels();
  ControlDevices();
  ControlObjects();
  ControlPayloads();
  std::string why;
  ASSERT_TRUE(IndexAgrees(why)) << "frame " << FrameCount << ": " << why;
  MoveVessels();
  MoveDevices();
  MoveObjects();
  ControlGlobal();
  FrameCount = FrameCount + 1;
  LogicalSeed = RandSeed;
}

std::vector<std::uint64_t> Fly(void (*make)(), Longint seed, int frames, bool indexed) {
  UseVesselIndex = indexed;
  make();
  Launch(seed);
  std::vector<std::uint64_t> hashes;
  for (int f = 0; f < frames; ++f) {
    if (indexed) {
      CheckedFrame();
      if (::testing::Test::HasFatalFailure()) return hashes;
    } else {
      RandSeed = LogicalSeed;
      LogicalFrame();
    }
    hashes.push_back(gxrun::LogicalStateHash());
  }
  return hashes;
}

void FirstDiff(const std::vector<std::uint64_t>& a, const std::vector<std::uint64_t>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t f = 0; f < a.size(); ++f) ASSERT_EQ(a[f], b[f]) << "first difference in frame " << f;
}

TEST_F(VesselIndexTest, BattlesOfEveryClassFlyAsWithThePlainSearches) {
  for (const Longint seed : {69, 1234567}) {
    SCOPED_TRACE(seed);
    const auto plain = Fly(EveryClassBattle, seed, 700, false);
    const auto indexed = Fly(EveryClassBattle, seed, 700, true);
    ASSERT_NO_FATAL_FAILURE(FirstDiff(plain, indexed));
  }
}

TEST_F(VesselIndexTest, GeneratedBattlesFlyAsWithThePlainSearches) {
  struct Sized {
    void (*make)();
    Longint seed;
    int frames;
  };
  // The first frames of the largest battle are its busiest: every vessel
  // alive, the fleets closing.
  const Sized cases[] = {{[] { gxrun::MakeBattle(40); }, 69, 400},
                         {[] { gxrun::MakeBattle(300); }, 69, 400},
                         {[] { gxrun::MakeBattle(1000); }, 4242, 120}};
  for (const Sized& c : cases) {
    const auto plain = Fly(c.make, c.seed, c.frames, false);
    const auto indexed = Fly(c.make, c.seed, c.frames, true);
    ASSERT_NO_FATAL_FAILURE(FirstDiff(plain, indexed));
  }
}

// Far out the searches leave the sorted lists (their length bounds need
// differences below 2^24) and walk every vessel: still the same battle.
TEST_F(VesselIndexTest, BattlesFarOutFlyAsWithThePlainSearches) {
  auto farOut = [] {
    gxrun::MakeBattle(120);
    for (int i = 1; i <= VesselIndex; ++i) {
      Vessel[i]->x = Vessel[i]->x + (i % 3 == 0 ? 2000000000 : 0);
      Vessel[i]->y = Vessel[i]->y - (i % 5 == 0 ? 2000000000 : 0);
    }
  };
  const auto plain = Fly(farOut, 77, 300, false);
  const auto indexed = Fly(farOut, 77, 300, true);
  ASSERT_NO_FATAL_FAILURE(FirstDiff(plain, indexed));
}

// Every write of a copied field that the payload step can make, made while
// the index is open, leaves the index equal to the records.
TEST_F(VesselIndexTest, EveryWriteDuringThePayloadStepReachesTheIndex) {
  struct Case {
    const char* name;
    void (*act)();
  };
  // Vessel 1 acts on itself or on vessel 2, 100 units away.
  const Case cases[] = {
      {"jump", [] { ActivateHyperSpace(1, 1); }},
      {"booster", [] { ActivateBooster(1, 1); }},
      {"cloak", [] { ActivateCloak(1, 1); }},
      {"repulsor", [] { ActivateRepulsor(1, 1); }},
      {"drone", [] { ActivateDrone(1, 1); }},
      {"missile", [] { ActivateHeatSeeker(1, 1); }},
      {"kill", [] { KillVessel(2, 1, 1); }},
      {"kill a large vessel", [] {
         Vessel[2]->vClass = VClarge;
         TargetIndex.Refresh(2);
         KillVessel(2, 1, 1);
       }},
      {"destroy", [] {
         Vessel[2]->Armor = -30000;
         KillVessel(2, 1, 1);
       }},
      {"knock", [] {
         const Integer k = TakeDeviceSlot();
         Device[k]->Active = true;
         Device[k]->dx = 40;
         KnockVessel(2, k, 100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gxrun::MakeBattle(20);
    Launch(69);
    VesselRec& v = *Vessel[1];
    Vessel[2]->x = v.x + 100;
    Vessel[2]->y = v.y;
    Vessel[3]->Lock = 0;
    v.Lock = 2;
    v.Power = 30000;
    PayloadRec& p = *v.Payload[1];
    p.Ammo = 10;
    p.AmmoMax = 10;
    p.Duration = 5;
    p.Drain = 1;
    TargetIndex.Open();
    c.act();
    std::string why;
    EXPECT_TRUE(IndexAgrees(why)) << why;
    TargetIndex.Close();
  }
}

// The table of places answers every key search as the binary searches do:
// keys packed and spread, repeated, a lone one far out, and searches before,
// between, on and beyond them.
TEST(SortedGroupPlaces, KeySearchesMatchTheBinarySearches) {
  std::mt19937_64 rng(1221);
  const std::vector<std::vector<std::int64_t>> fixed = {
      {5}, {7, 7, 7}, {-3, 0, 0, 4}, {-4194304, 10, 11, 12, 4194304}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
  std::vector<std::vector<std::int64_t>> cases = fixed;
  for (int n : {2, 40, 500}) {
    std::vector<std::int64_t> keys;
    for (int i = 0; i < n; ++i) keys.push_back(static_cast<std::int64_t>(rng() % 60001) - 30000);
    if (n == 500) keys.push_back(8388000);  // one far out stretches the table
    std::sort(keys.begin(), keys.end());
    cases.push_back(keys);
  }
  for (const auto& keys : cases) {
    SortedGroup group;
    group.key = keys;
    group.MakePlaces();
    std::vector<std::int64_t> probes;
    for (const std::int64_t k : keys) probes.insert(probes.end(), {k - 1, k, k + 1});
    for (int i = 0; i < 2000; ++i) probes.push_back(static_cast<std::int64_t>(rng() % 16777217) - 8388608);
    for (const std::int64_t y : probes) {
      SCOPED_TRACE(testing::Message() << "y " << y << " of " << keys.size() << " keys");
      EXPECT_EQ(group.FirstAtLeast(y),
                static_cast<std::size_t>(std::lower_bound(keys.begin(), keys.end(), y) - keys.begin()));
      EXPECT_EQ(group.FirstAbove(y),
                static_cast<std::size_t>(std::upper_bound(keys.begin(), keys.end(), y) - keys.begin()));
    }
  }
}

}  // namespace
