// Two stations of one battle under heavy fire: every vessel fires every
// weapon it can, some jump through hyperspace, and the device table runs
// full. The stations differ only in what they show (screen vessel, graphic
// stream, star field drawn between the frames); their logical state must
// stay identical frame by frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "platform/graph.h"
#include "tests/runner/battle_state.h"

namespace {

using namespace gx;

struct StationRun {
  std::vector<std::uint64_t> hashes;
  long shots = 0;
  int jumps = 0;
  int peakDevices = 0;
};

// The same inputs on every station: locks on an enemy, every activation
// requested, a hyperspace jump of some vessels every 40 frames.
void Orders(int frame) {
  for (int v = 1; v <= TrueVesselIndex; ++v) {
    VesselRec& r = *Vessel[v];
    if (!r.Active) continue;
    const int enemy = v % 2 ? v + 1 : v - 1;
    if (enemy >= 1 && enemy <= TrueVesselIndex && Vessel[enemy]->Active) r.Lock = static_cast<Integer>(enemy);
    RequestActivation(static_cast<Integer>(v), 1);
    RequestActivation(static_cast<Integer>(v), 2);
    RequestActivation(static_cast<Integer>(v), 20);
    if (frame % 40 == v % 40) RequestTypeActivation(static_cast<Integer>(v), HyperSpace);
  }
}

StationRun Station(int vessels, int frames, Integer screen, Longint graphicSeed) {
  gxrun::MakeBattle(vessels);
  // Every fifth vessel carries a hyperspace drive in a free slot.
  for (int v = 1; v <= TrueVesselIndex; v += 5) {
    VesselRec& r = *Vessel[v];
    if (r.NumberOfWeapons >= MaxPayload) continue;
    const int slot = r.NumberOfWeapons + 1;
    r.Payload[slot] = new PayloadRec{};
    r.NumberOfWeapons = static_cast<Byte>(slot);
    PayloadRec& p = *r.Payload[slot];
    p.PayloadType = HyperSpace;
    p.Drain = 1;
    p.LastActivated = -1000;
  }
  ScreenVessel = screen;
  GraphicSeed = graphicSeed;
  StationRun run;
  for (int f = 0; f < frames; ++f) {
    // This station's display between the frames, on its own stream.
    RandSeed = GraphicSeed;
    DoStars();
    Random(100);
    GraphicSeed = RandSeed;
    RandSeed = LogicalSeed;
    Orders(f);
    LogicalFrame();
    if (DeviceIndex > run.peakDevices) run.peakDevices = DeviceIndex;
    run.hashes.push_back(gxrun::LogicalStateHash());
  }
  for (int v = 1; v <= TrueVesselIndex; ++v)
    for (int k = 1; k <= Vessel[v]->NumberOfWeapons; ++k)
      if (PayloadRec* p = Vessel[v]->Payload[k]) {
        run.shots += p->ShotsFired;
        if (p->PayloadType == HyperSpace && p->LastActivated > 0) ++run.jumps;
      }
  return run;
}

class LockStep : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GX_HEADLESS", "1", 1);
    gxrun::StartHeadlessGame();
    platform::bgi::InitGraph(platform::bgi::kMode640x480);
    platform::bgi::SetViewPort(0, 0, 479, 479, true);
  }
};

TEST_F(LockStep, StationsShowingDifferentVesselsStayIdentical) {
  const StationRun a = Station(120, 1500, 1, 6969);
  StarScape();
  const StationRun b = Station(120, 1500, 2, 12345);
  ASSERT_EQ(a.hashes.size(), b.hashes.size());
  for (std::size_t f = 0; f < a.hashes.size(); ++f) ASSERT_EQ(a.hashes[f], b.hashes[f]) << "frame " << f;
  EXPECT_GT(a.shots, 1000);
  EXPECT_GT(a.peakDevices, 500);
}

TEST_F(LockStep, FullVesselTableUnderFire) {
  const StationRun a = Station(MaxVessels, 60, 1, 1);
  const StationRun b = Station(MaxVessels, 60, 3, 2);
  EXPECT_EQ(a.hashes, b.hashes);
  EXPECT_EQ(VesselIndex, MaxVessels);
  EXPECT_GT(a.shots, 100);
}

}  // namespace
