// The cost of one logical frame (control, payloads, movement and global
// control of every vessel, device and object) for battles of 10, 100 and
// 1000 vessels. Each result carries the microseconds per frame and the share
// of the 78.125 ms frame period it takes.
//
// Run: build/bench/frame_bench (the counters print with SI prefixes:
// pct_of_78ms=43.4m is 0.0434 percent).
#include <benchmark/benchmark.h>

#include <chrono>

#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "tests/runner/battle_state.h"

namespace {

void LogicalFrameCost(benchmark::State& state) {
  static bool started = false;
  if (!started) {
    gxrun::StartHeadlessGame();
    started = true;
  }
  const int vessels = static_cast<int>(state.range(0));
  gxrun::MakeBattle(vessels);
  double seconds = 0;
  long frames = 0;
  for (auto _ : state) {
    // A battle runs on from where it stands; every 2000 frames it is set up
    // again so that the fleets stay together.
    if (frames % 2000 == 1999) {
      state.PauseTiming();
      gxrun::MakeBattle(vessels);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    gx::RandSeed = gx::LogicalSeed;
    gx::LogicalFrame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frames;
  }
  const double us = frames ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["us_per_frame"] = us;
  state.counters["pct_of_78ms"] = us / 78125.0 * 100.0;
  state.counters["vessels"] = vessels;
}

BENCHMARK(LogicalFrameCost)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
