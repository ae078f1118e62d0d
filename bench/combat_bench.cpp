// The cost of the computer pilots in a battle of 10, 100 or 1000 vessels,
// every vessel (vessel 1 too) flown by the computer: the logical step of a
// frame (control, movement, global control), and the sensor pass of every
// vessel (the full scan on every 6th frame per vessel, the light scan on the
// others) that the payload step runs in each frame.
//
// Run: build/bench/combat_bench
// build/bench/combat_bench --hash prints the state hash of each battle every
// 100 frames instead, so that a faster pilot can be shown to fly alike;
// --phases [N ...] [--plain] [--frames F] prints the mean cost of each step of
// the logical frame in battles of N vessels (10, 100 and 1000 by default;
// --plain: with the target searches walking the vessel records instead of the
// index; F frames of each battle, 2000 by default).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

void Setup(int vessels) {
  static bool started = false;
  if (!started) {
    gxrun::StartHeadlessGame();
    started = true;
  }
  gxrun::MakeBattle(vessels);
  gx::Vessel[1]->control = gx::Robot1;
  gx::ScreenVessel = 0;
}

template <class Step>
void Measure(benchmark::State& state, Step step) {
  const int vessels = static_cast<int>(state.range(0));
  Setup(vessels);
  double seconds = 0;
  long frames = 0;
  for (auto _ : state) {
    // The fleets close in and fight; every 2000 frames they are set up
    // again so that the battle stays a battle.
    if (frames % 2000 == 1999) {
      state.PauseTiming();
      Setup(vessels);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["vessels"] = vessels;
}

void PilotsLogicalFrame(benchmark::State& state) {
  Measure(state, [] {
    gx::RandSeed = gx::LogicalSeed;
    gx::LogicalFrame();
  });
}

void SensorPass(benchmark::State& state) {
  Measure(state, [] {
    gx::RandSeed = gx::LogicalSeed;
    // As in the payload step, the sensors search the vessel index.
    gx::OpenVesselIndex();
    for (int v = 1; v <= gx::VesselIndex; ++v) gx::SensorScan(static_cast<gx::Integer>(v));
    gx::CloseVesselIndex();
    gx::LogicalSeed = gx::RandSeed;
    gx::FrameCount = gx::FrameCount + 1;
  });
}

BENCHMARK(PilotsLogicalFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SensorPass)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The battles of the benchmarks, 2000 frames each, hashed every 100 frames.
void PrintHashes() {
  for (const int vessels : {10, 100, 1000}) {
    Setup(vessels);
    for (int f = 0; f < 2000; ++f) {
      gx::RandSeed = gx::LogicalSeed;
      gx::LogicalFrame();
      if (f % 100 == 99)
        std::printf("vessels %d frame %d hash %016llx\n", vessels, f + 1,
                    static_cast<unsigned long long>(gxrun::LogicalStateHash()));
    }
  }
}

// The mean cost of each step of LogicalFrame in the first 100 frames of each
// battle (every vessel still alive) and over all its frames (2000 unless
// --frames says otherwise), and the cost of the busiest frame.
void PrintPhases(const std::vector<int>& sizes, int frames) {
  using Clock = std::chrono::steady_clock;
  struct Phase {
    const char* name;
    void (*run)();
  };
  static const Phase phases[] = {{"ControlVessels", gx::ControlVessels}, {"ControlDevices", gx::ControlDevices},
                                 {"ControlObjects", gx::ControlObjects}, {"ControlPayloads", gx::ControlPayloads},
                                 {"MoveVessels", gx::MoveVessels},       {"MoveDevices", gx::MoveDevices},
                                 {"MoveObjects", gx::MoveObjects},       {"ControlGlobal", gx::ControlGlobal}};
  constexpr int kPhases = sizeof phases / sizeof phases[0];
  for (const int vessels : sizes) {
    Setup(vessels);
    double seconds[kPhases] = {}, early[kPhases] = {};
    const int all = frames, early100 = std::min(100, frames);
    double busiest = 0;
    int busiestFrame = 0, overMs = 0;
    for (int f = 0; f < all; ++f) {
      gx::RandSeed = gx::LogicalSeed;
      // As in LogicalFrame, which opens this scope around its steps.
      const gx::ObjectSlotScope objectSlots;
      double frame = 0;
      for (int p = 0; p < kPhases; ++p) {
        const auto t0 = Clock::now();
        phases[p].run();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        seconds[p] += s;
        frame += s;
        if (f < early100) early[p] += s;
      }
      if (frame > busiest) {
        busiest = frame;
        busiestFrame = f + 1;
      }
      overMs += frame > 1e-3;
      gx::FrameCount = gx::FrameCount + 1;
      gx::LogicalSeed = gx::RandSeed;
    }
    double total = 0, totalEarly = 0;
    for (int p = 0; p < kPhases; ++p) {
      total += seconds[p];
      totalEarly += early[p];
    }
    std::printf("vessels %d: us per frame   first %d   all %d\n", vessels, early100, all);
    std::printf("  %-16s %9.1f %9.1f\n", "LogicalFrame", totalEarly * 1e6 / early100, total * 1e6 / all);
    for (int p = 0; p < kPhases; ++p)
      std::printf("  %-16s %9.1f %9.1f\n", phases[p].name, early[p] * 1e6 / early100, seconds[p] * 1e6 / all);
    std::printf("  busiest frame %d: %.1f us; %d of %d frames over 1 ms\n", busiestFrame, busiest * 1e6, overMs, all);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--hash") == 0) {
    PrintHashes();
    return 0;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--phases") == 0) {
    std::vector<int> sizes;
    int frames = 2000;
    for (int a = 2; a < argc; ++a) {
      if (std::strcmp(argv[a], "--plain") == 0) gx::UseVesselIndex = false;
      else if (std::strcmp(argv[a], "--frames") == 0 && a + 1 < argc) frames = std::atoi(argv[++a]);
      else if (std::atoi(argv[a]) > 0) sizes.push_back(std::atoi(argv[a]));
    }
    if (sizes.empty()) sizes = {10, 100, 1000};
    if (frames < 1) {
      std::fprintf(stderr, "combat_bench: --frames needs a count of at least 1\n");
      return 1;
    }
    PrintPhases(sizes, frames);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
