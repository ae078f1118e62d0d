// The cost of one timer tick's mixing with every one of the 257 voices
// busy (half at full level, half scaled): each voice adds its next 666
// bytes into the ring. The result carries the microseconds per tick and the
// share of the 1/18.2 s tick it takes.
//
// Run from build/run (the start-up growl is read there):
//   cd build/run && ../bench/mixer_bench
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <vector>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "platform/clock.h"

namespace {

void FillVoices(gx::Integer sound) {
  for (int i = 0; i < gx::MaxVoices; ++i) {
    if (i % 2) gx::Growl(sound, 0);
    else gx::Grumble(sound, 50);
  }
}

void MixerTickCost(benchmark::State& state) {
  static bool started = [] {
    ::setenv("GX_HEADLESS", "1", 1);
    platform::SetFastWaits(true);
    gx::InitializeMorvikUlvo(true, gx::SB, gx::MaxVoices, 0x220, 5, 1);
    // A loud noise of five seconds, loaded as the next instrument.
    gx::InstrumentRec& in = gx::InstrumentTable[1];
    in.Data.resize(55555);
    for (std::size_t i = 0; i < in.Data.size(); ++i) in.Data[i] = static_cast<std::uint8_t>((i * 7919) >> 3);
    in.Length = static_cast<gx::Longint>(in.Data.size());
    in.Loaded = true;
    return true;
  }();
  (void)started;
  FillVoices(1);
  double seconds = 0;
  long ticks = 0;
  for (auto _ : state) {
    if (gx::VoiceTable[0].Done + gx::MixPerTick >= gx::VoiceTable[0].Length) {
      state.PauseTiming();
      FillVoices(1);
      state.ResumeTiming();
    }
    const auto t0 = std::chrono::steady_clock::now();
    gx::MixerTick();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++ticks;
  }
  int busy = 0;
  for (int i = 0; i < gx::MaxVoices; ++i) busy += gx::VoiceTable[i].Active;
  const double us = ticks ? seconds * 1e6 / static_cast<double>(ticks) : 0;
  state.counters["us_per_tick"] = us;
  state.counters["pct_of_tick"] = us / (1e6 / static_cast<double>(gx::kUlvoTickRate)) * 100.0;
  state.counters["voices"] = busy;
}

BENCHMARK(MixerTickCost)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
