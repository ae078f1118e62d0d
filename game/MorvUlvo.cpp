#include "game/MorvUlvo.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/events.h"

namespace gx {

Longint TickCounter = 0;
std::function<void()> MixerTickWork;

namespace {
// The timer's ticks come from the monotonic clock: tick n falls at
// n / kUlvoTickRate seconds after the install, so a clock second is a
// second of the monotonic clock.
bool g_installed = false;
double g_base = 0;
int g_pumpHook = 0;
Single g_last = 0;

// Runs MixerTick for every tick that has fallen due; after a long stall
// the ticks beyond a few dozen are counted without running the mixer.
void ServiceTicks() {
  if (!g_installed) return;
  double elapsed = platform::MonotonicSeconds() - g_base;
  long long due = static_cast<long long>(std::floor(elapsed * static_cast<double>(kUlvoTickRate)));
  int run = 0;
  while (TickCounter < due) {
    if (++run > 64) {
      TickCounter = static_cast<Longint>(due);
      break;
    }
    MixerTick();
  }
}
}  // namespace

void MixerTick() {
  TickCounter = ToLongint(static_cast<long long>(TickCounter) + 1);
  if (MixerTickWork) MixerTickWork();
}

Single GetUlvoTime() {
  if (!g_installed) return static_cast<Single>(TickCounter / kUlvoTickRate);
  ServiceTicks();
  double elapsed = platform::MonotonicSeconds() - g_base;
  // The timer chip's countdown: 65535 just after a tick, near 0 just
  // before the next one.
  double frac = elapsed * static_cast<double>(kUlvoTickRate) - TickCounter;
  if (frac < 0) frac = 0;
  if (frac > 1) frac = 1;
  long count = 65535 - std::lround(frac * 65535);
  Real t = (TickCounter + (65535 - count) / Real(65535)) / kUlvoTickRate;
  Single r = static_cast<Single>(t);
  if (r < g_last) r = g_last;
  g_last = r;
  return r;
}

void InstallSoundInterrupts() {
  TickCounter = 0;
  g_base = platform::MonotonicSeconds();
  g_last = 0;
  g_installed = true;
  if (!g_pumpHook) g_pumpHook = platform::AddPumpHook(ServiceTicks);
}

void RestoreSoundInterrupts() {
  ServiceTicks();
  g_installed = false;
  if (g_pumpHook) platform::RemovePumpHook(g_pumpHook);
  g_pumpHook = 0;
}

void DetectVirtualTimer() {}
bool VirtualTimerPresent() { return false; }

}  // namespace gx
