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
#include "game/gxcheck.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"
#include "game/gxvessel_index_lists.h"
#include "platform/exitchain.h"
#include "tests/runner/battle_state.h"
#include "tests/unit/game_fixture.h"

namespace {

using namespace gx;

class VesselIndexTest : public ::testing::Test {
 protected:
  // The payload step checks the index after every vessel's turn.
  void SetUp() override {
    gxrun::StartHeadlessGame();
    CheckFastPaths = true;
  }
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

// The fields the index copies, as the records hold them, and the sorted
// lists as the index's own check finds them.
bool IndexAgrees(std::string& why) {
  for (int i = 1; i <= VesselIndex; ++i) {
    const VesselRec& r = *Vessel[i];
    const VesselView& e = TargetIndex[i];
    if (e.x != r.x || e.y != r.y || e.nextX != static_cast<std::int64_t>(r.x) + r.dx ||
        e.nextY != static_cast<std::int64_t>(r.y) + r.dy || e.Side != r.Side || e.vClass != r.vClass ||
        e.Active() != r.Active || e.Cloaked() != r.Cloaked || e.Jumpgate() != (r.vtype == Jumpgate)) {
      why = "vessel " + std::to_string(i);
      return false;
    }
  }
  why = TargetIndex.ListsDisagree();
  return why.empty();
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
         VesselChanged(2);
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
    OpenVesselIndex();
    c.act();
    std::string why;
    EXPECT_TRUE(IndexAgrees(why)) << why;
    EXPECT_NO_THROW(CloseVesselIndex());
  }
}

// Searches that keep the first of equally near vessels keep vessel 2 of two
// enemies 1000 units ahead of vessel 1, 5 to either side of its heading,
// with or without the index, though the index meets vessel 3 first: it is
// the last scan's target, the turret's last pick, the lower key beside the
// beam.
TEST_F(VesselIndexTest, TiesGoToTheLowerNumberWhateverTheIndexOffersFirst) {
  auto ship = [](int slot, int side, Longint x, Longint y) {
    VesselRec& v = gxtest::EnterVessel(slot, side, VCsmall | VCarmed);
    v.vtype = Hornet;
    v.x = x;
    v.y = y;
    v.Size = 20;
    v.Armor = v.ArmorMax = 100;
    v.Mass = 1000;
  };
  auto payload = [](int type) -> PayloadRec& {
    VesselRec& v = *Vessel[1];
    if (!v.Payload[1]) v.Payload[1] = new PayloadRec{};
    v.NumberOfWeapons = 1;
    PayloadRec& p = *v.Payload[1];
    p.PayloadType = static_cast<Byte>(type);
    p.TurretArc = 96;
    p.TargetPriorities[0] = VCsmall;
    p.AIreacttime = 1;
    p.EffectiveRange = 5000;
    p.Velocity = 2000;
    p.Duration = 1;
    p.Damage = 10;
    return p;
  };
  struct Case {
    const char* search;
    Integer (*run)();
  };
  const Case cases[] = {
      {"full scan",
       [] {
         Vessel[1]->Target = 3;
         FrameCount = 1;  // vessel 1's full scan
         SensorScan(1);
         return Vessel[1]->Target;
       }},
      {"lock candidate",
       [] {
         FrameCount = 1;
         SensorScan(1);
         return Vessel[1]->TrackingLock;
       }},
      {"turret",
       [] {
         Vessel[2]->Active = false;
         VesselChanged(2);
         TurretFullAuto(1, 1);
         Vessel[2]->Active = true;
         VesselChanged(2);
         TurretFullAuto(1, 1);
         return Vessel[1]->Payload[1]->TurretTarget;
       }},
      {"laser",
       [] {
         ActivateLaser(1, 1);
         return static_cast<Integer>(Vessel[2]->Armor < 100 ? 2 : Vessel[3]->Armor < 100 ? 3 : 0);
       }},
  };
  for (const Case& c : cases)
    for (const bool indexed : {true, false}) {
      SCOPED_TRACE(testing::Message() << c.search << (indexed ? " with the index" : " walking every vessel"));
      ClearRecords();
      ship(1, 1, 0, 0);
      ship(2, 2, 1000, 5);
      ship(3, 2, 1000, -5);
      payload(c.search == std::string("laser") ? Laser : HeatSeeker);
      ScreenVessel = 0;
      UseVesselIndex = indexed;
      OpenVesselIndex();
      EXPECT_EQ(c.run(), 2);
      CloseVesselIndex();
    }
}

// A write of any copied field without its notice stops a checked build at
// the next check, naming the vessel; the notice puts it right.
TEST_F(VesselIndexTest, AWriteWithoutItsNoticeHaltsACheckedBuild) {
  struct Case {
    const char* field;
    void (*write)(VesselRec&);
  };
  const Case cases[] = {
      {"x", [](VesselRec& r) { r.x += 1; }},
      {"y", [](VesselRec& r) { r.y -= 1; }},
      {"dx", [](VesselRec& r) { r.dx += 3; }},
      {"dy", [](VesselRec& r) { r.dy -= 3; }},
      {"Side", [](VesselRec& r) { r.Side = static_cast<Byte>(3 - r.Side); }},
      {"vClass", [](VesselRec& r) { r.vClass = static_cast<Word>(r.vClass ^ VClarge); }},
      {"vtype", [](VesselRec& r) { r.vtype = Jumpgate; }},
      {"Active", [](VesselRec& r) { r.Active = false; }},
      {"Cloaked", [](VesselRec& r) { r.Cloaked = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    gxrun::MakeBattle(20);
    Launch(69);
    OpenVesselIndex();
    ASSERT_NO_THROW(CheckVesselIndex());
    c.write(*Vessel[7]);
    ErrText = "";
    EXPECT_THROW(CheckVesselIndex(), platform::HaltRequest);
    EXPECT_NE(ErrText.str().find("vessel 7 "), std::string::npos) << ErrText.str();
    VesselChanged(7);
    EXPECT_NO_THROW(CloseVesselIndex());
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
