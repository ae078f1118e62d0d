// The hit test of MoveDevices through the vessel grid, and the remembered
// slot searches, against plain loops written here: the same hits, kills,
// knocks, draws, objects and devices, frame by frame in generated battles,
// and in the cases that matter (ties by index, vessels that move, end or
// grow large while the grid is in use, a battle spread far apart).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "game/GXdraw.h"
#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_global.h"
#include "game/gx_random.h"
#include "game/gxcheck.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "tests/runner/battle_state.h"
#include "tests/unit/gxdevice_fixture.h"
#include "platform/exitchain.h"

namespace {

using namespace gx;

// The pass as a plain loop over every vessel for every device.
void ReferenceMoveDevices() {
  while (DeviceIndex > 0 && !Device[DeviceIndex]->Active) --DeviceIndex;
  const int last = DeviceIndex;
  for (int i = 1; i <= last; ++i) {
    DeviceRec& k = *Device[i];
    if (!k.Active) continue;
    k.x = ToLongint(static_cast<long long>(k.x) + k.dx);
    k.y = ToLongint(static_cast<long long>(k.y) + k.dy);
    k.Mileage = ToInteger(k.Mileage + 1);
    if (k.Mileage >= k.Range) {
      k.Active = false;
      EraseDevice(static_cast<Integer>(i));
      EndDeviceVessel(static_cast<Integer>(i));
    }
    if (DetailTrails && (k.Image == 2 || k.Image == 4 || k.Image == 6 || (k.Image == 25 && k.Mileage > 8)))
      MakeTrail(k.ox, k.oy, -(k.dx / 2), -(k.dy / 2));
    const int vlast = VesselIndex;
    const Byte launcherSide = ValidVessel(k.LaunchingVessel) ? Vessel[k.LaunchingVessel]->Side : 0;
    for (int j = 1; j <= vlast && k.Active; ++j) {
      const VesselRec& v = *Vessel[j];
      if (k.control == Decel && launcherSide == v.Side) continue;
      const long long s = v.Size == 0 ? 10 : v.Size;
      if (!v.Active || !v.InPhase) continue;
      if (j == k.VesselLink || v.DockedTo != 0 || v.ImmuneTo == k.LaunchingVessel) continue;
      if (j == k.LaunchingVessel && k.Mileage <= 10) continue;
      if (Abs(static_cast<long long>(v.x) - k.x) >= Abs(k.dx) + s) continue;
      if (Abs(static_cast<long long>(v.y) - k.y) >= Abs(k.dy) + s) continue;
      long long n = Abs(k.dx / s);
      const long long ny = Abs(k.dy / s);
      if (ny > n) n = ny;
      const long long p = n > 1 ? n : 1;
      for (long long m = 0; m <= n && k.Active; ++m) {
        const long long px = k.x - (static_cast<long long>(k.dx) * m) / p;
        const long long py = k.y - (static_cast<long long>(k.dy) * m) / p;
        const long long qx = v.x - (static_cast<long long>(v.dx) * m) / p;
        const long long qy = v.y - (static_cast<long long>(v.dy) * m) / p;
        if (Abs(qx - px) < s && Abs(qy - py) < s) DeviceHit(i, j);
      }
    }
    if (k.VesselLink != 0 && ValidVessel(k.VesselLink)) {
      VesselRec& tv = *Vessel[k.VesselLink];
      tv.x = k.x;
      tv.y = k.y;
      tv.ox = k.ox;
      tv.oy = k.oy;
      tv.dx = k.dx;
      tv.dy = k.dy;
    }
  }
}

// Everything the pass can change, to run it twice from the same state.
struct Snapshot {
  std::vector<VesselRec> vessels;
  std::vector<std::vector<PayloadRec>> payloads;
  std::vector<DeviceRec> devices;
  std::vector<ObjectRec> objects;
  Integer vesselIndex = 0, deviceIndex = 0, objectsIndex = 0;
  Longint seed = 0;
  Arr<Longint, 1, 2> carnage{}, victory{};
  Arr<Arr<Arr<Integer, 0, 1>, 0, 3>, 0, 2> units{};
  Integer knockDX = 0, knockDY = 0;
  Boolean knocked = false;

  void Take() {
    vessels.clear();
    payloads.clear();
    for (int j = 1; j <= MaxVessels; ++j) {
      vessels.push_back(*Vessel[j]);
      payloads.emplace_back();
      for (int k = 1; k <= MaxPayload; ++k)
        if (Vessel[j]->Payload[k]) payloads.back().push_back(*Vessel[j]->Payload[k]);
    }
    devices.clear();
    for (int i = 1; i <= MaxDevices; ++i) devices.push_back(*Device[i]);
    objects.clear();
    for (int i = 1; i <= MaxObjects; ++i) objects.push_back(*Objects[i]);
    vesselIndex = VesselIndex;
    deviceIndex = DeviceIndex;
    objectsIndex = ObjectsIndex;
    seed = RandSeed;
    carnage = CarnagePoints;
    victory = VictoryPoints;
    units = BattleUnits;
    knockDX = ScreenKnockDX;
    knockDY = ScreenKnockDY;
    knocked = ScreenKnocked;
  }
  void Restore() const {
    for (int j = 1; j <= MaxVessels; ++j) {
      *Vessel[j] = vessels[static_cast<std::size_t>(j - 1)];  // the same payload records
      std::size_t n = 0;
      for (int k = 1; k <= MaxPayload; ++k)
        if (Vessel[j]->Payload[k]) *Vessel[j]->Payload[k] = payloads[static_cast<std::size_t>(j - 1)][n++];
    }
    for (int i = 1; i <= MaxDevices; ++i) *Device[i] = devices[static_cast<std::size_t>(i - 1)];
    for (int i = 1; i <= MaxObjects; ++i) *Objects[i] = objects[static_cast<std::size_t>(i - 1)];
    VesselIndex = vesselIndex;
    DeviceIndex = deviceIndex;
    ObjectsIndex = objectsIndex;
    RandSeed = seed;
    CarnagePoints = carnage;
    VictoryPoints = victory;
    BattleUnits = units;
    ScreenKnockDX = knockDX;
    ScreenKnockDY = knockDY;
    ScreenKnocked = knocked;
  }
};

bool SameObject(const ObjectRec& a, const ObjectRec& b) {
  return a.x == b.x && a.y == b.y && a.ox == b.ox && a.oy == b.oy && a.dx == b.dx && a.dy == b.dy && a.d == b.d &&
         a.od == b.od && a.dd == b.dd && a.Image == b.Image && a.Range == b.Range && a.Mileage == b.Mileage &&
         a.Active == b.Active && a.Rate == b.Rate && a.Size == b.Size && a.Color == b.Color;
}

// What the pass left: the logical state's hash, the seed, the screen knock
// and the object table (visual, but its slots must match too).
struct Outcome {
  std::uint64_t hash = 0;
  Longint seed = 0;
  Integer knockDX = 0, knockDY = 0, objectsIndex = 0;
  std::vector<ObjectRec> objects;
  static Outcome Now() {
    Outcome o;
    o.hash = gxrun::LogicalStateHash();
    o.seed = RandSeed;
    o.knockDX = ScreenKnockDX;
    o.knockDY = ScreenKnockDY;
    o.objectsIndex = ObjectsIndex;
    for (int i = 1; i <= ObjectsIndex; ++i) o.objects.push_back(*Objects[i]);
    return o;
  }
};

// Runs the reference and the real pass from the same state and checks that
// they leave the same; the real pass's state stays. Returns the number of
// devices that ended in a hit.
int CheckPassAgainstReference(const std::string& where) {
  Snapshot before;
  before.Take();
  ReferenceMoveDevices();
  const Outcome want = Outcome::Now();
  before.Restore();
  int alive = 0;
  for (int i = 1; i <= DeviceIndex; ++i) alive += Device[i]->Active ? 1 : 0;
  MoveDevices();
  const Outcome got = Outcome::Now();
  EXPECT_EQ(got.hash, want.hash) << where;
  EXPECT_EQ(got.seed, want.seed) << where;
  EXPECT_EQ(got.knockDX, want.knockDX) << where;
  EXPECT_EQ(got.knockDY, want.knockDY) << where;
  EXPECT_EQ(got.objectsIndex, want.objectsIndex) << where;
  if (got.objects.size() == want.objects.size()) {
    for (std::size_t i = 0; i < got.objects.size(); ++i)
      if (!SameObject(got.objects[i], want.objects[i])) {
        ADD_FAILURE() << where << ": object " << i + 1 << " differs";
        break;
      }
  }
  int left = 0;
  for (int i = 1; i <= DeviceIndex; ++i) left += Device[i]->Active ? 1 : 0;
  return alive - left;
}

// ---------------------------------------------------------------------------
// Generated battles

class HitGridBattle : public ::testing::Test {
 protected:
  void SetUp() override { gxrun::StartHeadlessGame(); }
  void TearDown() override { GXvarRelease(); }
};

// Ends the objects that have run their range, as the drawing does between
// the frames, so that the object table keeps freeing slots low and high.
void DrawingEndsObjects() {
  for (int i = 1; i <= ObjectsIndex; ++i)
    if (Objects[i]->Active && Objects[i]->Mileage >= Objects[i]->Range) Objects[i]->Active = false;
}

TEST_F(HitGridBattle, EveryFrameHitsAsThePlainLoop) {
  struct Case {
    int vessels, frames;
    Longint seed;
    bool drawing;
  };
  const Case cases[] = {{40, 300, 69, true}, {160, 250, 1234, false}, {300, 160, -77, true}};
  for (const Case& c : cases) {
    gxrun::MakeBattle(c.vessels);
    Vessel[1]->control = Robot1;
    ScreenVessel = 1;  // knocks of the screen vessel shake the screen
    RandSeed = LogicalSeed = c.seed;
    int hits = 0;
    for (int f = 0; f < c.frames; ++f) {
      if (c.drawing) DrawingEndsObjects();
      RandSeed = LogicalSeed;
      ControlVessels();
      ControlDevices();
      ControlObjects();
      ControlPayloads();
      MoveVessels();
      hits += CheckPassAgainstReference("vessels " + std::to_string(c.vessels) + " frame " + std::to_string(f));
      if (HasFailure()) return;
      MoveObjects();
      ControlGlobal();
      FrameCount = ToLongint(static_cast<long long>(FrameCount) + 1);
      LogicalSeed = RandSeed;
    }
    EXPECT_GT(hits, c.vessels) << "the battle must really fight";
  }
}

// The whole logical step with the object searches remembered (as the frame
// may run it) takes the same object slots as the plain searches, while the
// drawing frees slots between the frames.
TEST_F(HitGridBattle, RememberedObjectSearchesTakeTheSameSlotsOverWholeFrames) {
  auto run = [](bool scoped) {
    gxrun::MakeBattle(120);
    Vessel[1]->control = Robot1;
    std::vector<std::uint64_t> out;
    for (int f = 0; f < 200; ++f) {
      DrawingEndsObjects();
      RandSeed = LogicalSeed;
      if (scoped) {
        const ObjectSlotScope scope;
        LogicalFrame();
      } else {
        LogicalFrame();
      }
      std::uint64_t h = 1469598103934665603ull;
      for (int i = 1; i <= ObjectsIndex; ++i) {
        const ObjectRec& o = *Objects[i];
        const long long fields[] = {o.x, o.y, o.ox, o.oy, o.dx, o.dy, o.d, o.Image, o.Range, o.Mileage, o.Active};
        for (long long v : fields) h = (h ^ static_cast<std::uint64_t>(v)) * 1099511628211ull;
      }
      out.push_back(h ^ gxrun::LogicalStateHash());
    }
    return out;
  };
  const auto plain = run(false);
  const auto scoped = run(true);
  ASSERT_EQ(plain.size(), scoped.size());
  for (std::size_t f = 0; f < plain.size(); ++f) ASSERT_EQ(plain[f], scoped[f]) << "frame " << f;
}

// ---------------------------------------------------------------------------
// Cases made by hand

class HitGridCase : public weapons_test::WeaponsTest {
 protected:
  DeviceRec& Shot(int slot, Longint x, Longint y, Longint dx, Longint dy, int launcher = 0) {
    DeviceRec& d = *Device[slot];
    d = DeviceRec{};
    d.Active = true;
    d.x = d.ox = x;
    d.y = d.oy = y;
    d.dx = dx;
    d.dy = dy;
    d.Range = 50;
    d.Damage = 10;
    d.Knock = 100;
    d.Blast = 1;
    d.LaunchingVessel = static_cast<Integer>(launcher);
    if (slot > DeviceIndex) DeviceIndex = static_cast<Integer>(slot);
    return d;
  }
};

TEST_F(HitGridCase, TheLowestIndexIsHitWhateverItsCell) {
  // Vessel 7 lies up and left of the path's end, in a cell the grid lists
  // first, vessel 2 down and right in the next; both are within reach.
  Ship(7, 1015, 1015, 2);
  Ship(2, 1030, 1030, 2);
  for (int j = 3; j <= 6; ++j) Ship(j, 5000 + 500 * j, 0, 2);
  Ship(1, -5000, 0, 1);
  Shot(1, 820, 1020, 200, 0, 1);
  const int armor2 = Vessel[2]->Armor, armor7 = Vessel[7]->Armor;
  EXPECT_EQ(CheckPassAgainstReference("tie"), 1);
  EXPECT_LT(Vessel[2]->Armor, armor2);
  EXPECT_EQ(Vessel[7]->Armor, armor7);
}

TEST_F(HitGridCase, AVesselTiedToADeviceIsHitWhereItWasMovedInThePass) {
  Ship(1, -5000, 0, 1);
  Ship(2, 5000, 5000, 2);
  // Device 1 carries transient vessel 3 from far away into the path of
  // device 2; vessel 4 stands where vessel 3 was before the pass.
  VesselRec& t = Ship(3, 9000, 9000, 2);
  TrueVesselIndex = 2;
  DeviceRec& carrier = Shot(1, 0, 0, 10, 0, 2);
  carrier.VesselLink = 3;
  t.DeviceLink = 1;
  Ship(4, 9000, 9000, 2);
  TrueVesselIndex = 2;
  VesselIndex = 4;
  Vessel[4]->Size = 20;
  Shot(2, -100, 0, 100, 0, 1);  // ends at (0, 0), next to (10, 0)
  const int armor4 = Vessel[4]->Armor;
  EXPECT_EQ(CheckPassAgainstReference("moved"), 1);
  EXPECT_FALSE(Device[2]->Active);
  EXPECT_LT(Vessel[3]->Armor, 100);
  EXPECT_EQ(Vessel[4]->Armor, armor4);
}

TEST_F(HitGridCase, AVesselKilledInThePassIsNotHitAgainAndTheLargeAreSeen) {
  Ship(1, -5000, 0, 1);
  VesselRec& victim = Ship(2, 1000, 0, 2);
  victim.Armor = 1;
  victim.Mass = 1000;
  // A capital ship larger than any grid cell, its centre far from the path.
  VesselRec& huge = Ship(3, 1000, 700, 2);
  huge.Size = 900;
  Shot(1, 950, 0, 50, 0, 1);
  Shot(2, 960, 0, 50, 0, 1);
  Shot(3, 1850, 200, 0, 400, 1);  // fast, into the huge ship's edge
  CheckPassAgainstReference("killed");
  EXPECT_FALSE(Device[1]->Active);
  EXPECT_FALSE(Device[3]->Active) << "the huge ship must be hit";
}

TEST_F(HitGridCase, VesselsSpreadAcrossTheWholeRangeStillMeetTheirShots) {
  Ship(1, -2000000000, -2000000000, 1);
  Ship(2, 2000000000, 2000000000, 2);
  Ship(3, 0, 0, 2);
  Ship(4, -2000000000, 2000000000, 2);
  Shot(1, 1999999950, 2000000000, 40, 0, 1);
  Shot(2, -2000000030, 1999999990, 20, 0, 3);
  Shot(3, -30, 0, 20, 0, 1);
  Shot(4, 2147480000, 2000000000, 10, 0, 1);  // beside the grid's last row
  Shot(5, 0, -2147480000, 0, -10, 1);          // below its first
  EXPECT_EQ(CheckPassAgainstReference("spread"), 3);
}

// The remembered device search gives the slots of the plain one while the
// device unit frees and overwrites slots, and forgets when a scope closes.
TEST_F(HitGridCase, RememberedDeviceSearchTakesThePlainSlots) {
  auto plain = [] {
    int i = 1;
    while (i <= DeviceIndex && i <= MaxDevices && Device[i]->Active) ++i;
    return i > MaxDevices ? freedevice() : i;
  };
  weapons_test::Lcg rng(99);
  {
    const DeviceSlotScope scope;
    for (int n = 0; n < 6000; ++n) {
      const int r = static_cast<int>(rng.Random(10));
      if (r < 2 && DeviceIndex > 0) {
        // The device unit ends a device and says so.
        const int k = 1 + static_cast<int>(rng.Random(static_cast<std::uint32_t>(DeviceIndex)));
        Device[k]->Active = false;
        DeviceSlotFreed(static_cast<Integer>(k));
      } else {
        const int want = plain();
        const Integer got = TakeDeviceSlot();
        ASSERT_EQ(got, want) << "take " << n;
        // Now and then a slot taken stays free (its maker gave up).
        Device[got]->Active = r != 8;
        Device[got]->Range = 30000;
      }
      if (r == 9) MoveDevices();  // trims the index from the top
    }
  }
  // Outside a scope a device ended behind the unit's back is found again.
  for (int i = 1; i <= 10; ++i) Device[i]->Active = true;
  if (DeviceIndex < 10) DeviceIndex = 10;
  Device[5]->Active = false;
  EXPECT_EQ(TakeDeviceSlot(), 5);
}

// A device ended inside a scope without telling the search stops a checked
// build at the next take that would miss its slot.
TEST_F(HitGridCase, ASlotFreedBehindTheRememberedSearchHaltsACheckedBuild) {
  CheckFastPaths = true;
  const DeviceSlotScope scope;
  for (int n = 0; n < 6; ++n) Device[TakeDeviceSlot()]->Active = true;
  Device[3]->Active = false;
  DeviceSlotFreed(3);
  ASSERT_EQ(TakeDeviceSlot(), 3);
  Device[3]->Active = true;
  Device[2]->Active = false;  // not told
  EXPECT_THROW(TakeDeviceSlot(), platform::HaltRequest);
  EXPECT_NE(ErrText.str().find("device slot 7 remembered, slot 2 free"), std::string::npos) << ErrText.str();
}

TEST_F(HitGridCase, RememberedObjectSearchOverwritesObjectOneAndForgetsACleanSlate) {
  const ObjectSlotScope scope;
  for (int i = 1; i <= MaxObjects; ++i) {
    ASSERT_EQ(TakeObjectSlot(), i);
    Objects[i]->Active = true;
  }
  MakeTarget(1, 2, 3, 4);
  MakeTarget(5, 6, 7, 8);
  EXPECT_EQ(Objects[1]->x, 5) << "object 1 is overwritten every time";
  EXPECT_EQ(ObjectsIndex, MaxObjects);
  ClearRecords();
  MakeTarget(9, 9, 9, 9);
  EXPECT_EQ(ObjectsIndex, 1);
  EXPECT_EQ(Objects[1]->x, 9);
}

// The drift of objects uses a table for small speeds: every speed, at the
// table's edges and beyond, drifts as Round(v * 0.97) does.
TEST_F(HitGridCase, ObjectDriftMatchesTheRoundedProductAtEverySpeed) {
  std::vector<Longint> speeds;
  for (Longint v = -1100; v <= 1100; ++v) speeds.push_back(v);
  for (Longint v : {-2147483647 - 1, -2147483647, -70000, -4097, 4097, 70000, 2147483647}) speeds.push_back(v);
  std::size_t n = 0;
  while (n < speeds.size()) {
    ClearRecords();
    int count = 0;
    for (; n < speeds.size() && count < MaxObjects; ++n, ++count) {
      ObjectRec& o = *Objects[TakeObjectSlot()];
      o.Active = true;
      o.Range = 100;
      o.dx = speeds[n];
      o.dy = speeds[speeds.size() - 1 - n];
    }
    MoveObjects();
    for (int i = 1; i <= count; ++i) {
      const std::size_t at = n - static_cast<std::size_t>(count) + static_cast<std::size_t>(i - 1);
      const Longint v = speeds[at], w = speeds[speeds.size() - 1 - at];
      ASSERT_EQ(Objects[i]->dx, Round(static_cast<Real>(v) * 0.97L)) << v;
      ASSERT_EQ(Objects[i]->dy, Round(static_cast<Real>(w) * 0.97L)) << w;
      ASSERT_EQ(Objects[i]->x, Objects[i]->dx);
      ASSERT_EQ(Objects[i]->Mileage, 1);
    }
  }
}

}  // namespace
