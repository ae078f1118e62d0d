// The cost of one logical frame with the device and object tables full:
// 2000 devices (plain shots, heat seekers, mines, grenades) and 2000
// objects (debris, trails, blasts) in a battle of 100 or 1000 vessels.
// The tables are filled again every 32 frames, so that hits and expiry do
// not empty them; the counters give the average of devices still active.
//
// Run: build/bench/weapons_bench
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gxdevice.h"
#include "tests/runner/battle_state.h"

namespace {

using namespace gx;

void FillTables(int vessels) {
  for (int k = 1; k <= MaxDevices; ++k) {
    DeviceRec& d = *Device[k];
    d = DeviceRec{};
    const VesselRec& from = *Vessel[1 + (k * 7) % vessels];
    d.Active = true;
    d.x = d.ox = from.x + (k % 13) * 20;
    d.y = d.oy = from.y - (k % 11) * 20;
    d.d = d.od = static_cast<Integer>(384 + (k * 37) % 384);
    d.dx = static_cast<Longint>(vCos[d.d] * 60);
    d.dy = static_cast<Longint>(vSin[d.d] * 60);
    d.Range = 400;
    d.Damage = 10;
    d.Blast = 1 + k % 4;
    d.Knock = 300;
    d.Image = static_cast<Byte>(k % 3 == 0 ? 2 : SmallShot);
    d.LaunchingVessel = static_cast<Integer>(1 + (k * 7) % vessels);
    d.LaunchingPayload = 1;
    switch (k % 4) {
      case 0: d.control = HeatSeeker; break;
      case 1: d.control = 0; break;
      case 2: d.control = Decel; break;
      default: d.control = Grenade; d.Range = 200; break;
    }
    d.Turn = 30;
    d.Thrust = 40;
    d.target = static_cast<Integer>(1 + (k * 13) % vessels);
  }
  DeviceIndex = MaxDevices;
  for (int i = 1; i <= MaxObjects; ++i) {
    ObjectRec& o = *Objects[i];
    o = ObjectRec{};
    o.Active = true;
    o.Image = static_cast<Byte>(i % 2 ? Debris : Blast2);
    o.dx = i % 40 - 20;
    o.dy = i % 30 - 15;
    o.dd = static_cast<Integer>(i % 5 - 2);
    o.Range = 30000;
  }
  ObjectsIndex = MaxObjects;
}

void FullTablesFrameCost(benchmark::State& state) {
  static bool started = false;
  if (!started) {
    gxrun::StartHeadlessGame();
    started = true;
  }
  const int vessels = static_cast<int>(state.range(0));
  gxrun::MakeBattle(vessels);
  FillTables(vessels);
  double seconds = 0, active = 0;
  long frames = 0;
  for (auto _ : state) {
    if (frames % 32 == 31) {
      state.PauseTiming();
      gxrun::MakeBattle(vessels);
      FillTables(vessels);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    RandSeed = LogicalSeed;
    LogicalFrame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    int n = 0;
    for (int k = 1; k <= DeviceIndex; ++k) n += Device[k]->Active ? 1 : 0;
    active += n;
    ++frames;
  }
  const double us = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["us_per_frame"] = us;
  state.counters["pct_of_78ms"] = us / 78125.0 * 100.0;
  state.counters["devices_active"] = frames ? active / static_cast<double>(frames) : 0;
  state.counters["vessels"] = vessels;
}

BENCHMARK(FullTablesFrameCost)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
