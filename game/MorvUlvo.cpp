// The game clock and the timer tick of the sound unit, with the settings of
// the unit and the interrupt vectors and masks the tick and the card use.
#include "game/MorvUlvo.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/soundblaster.h"

namespace gx {

Longint TickCounter = 0;

Boolean SoundEnable = false;
Integer SoundDriver = 0;
Word SBport = 0x220;
Integer SBIRQ = 5;
Boolean SBIRQslave = false;
Integer SBinterrupt = -1;
Integer SBDMA = 1;
Integer VoiceCount = 0;

namespace {
// The timer's ticks come from the monotonic clock: tick n falls at
// n / kUlvoTickRate seconds after the install, so a clock second is a
// second of the monotonic clock.
bool g_installed = false;
double g_base = 0;
int g_pumpHook = 0;
Single g_last = 0;

// The vectors and interrupt-controller masks found before the first
// install, put back at the end.
platform::sb::InterruptHandler g_savedCardVector = nullptr;
Integer g_savedCardInterrupt = -1;
Byte g_savedMask[2] = {0, 0};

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

platform::sb::InterruptHandler CardHandler() {
  return SoundDriver == 1 ? SBInterruptSingle : SBInterruptHighSpeed;
}
}  // namespace

void MixerTick() {
  TickCounter = ToLongint(static_cast<long long>(TickCounter) + 1);
  // The card plays on by the timer (headless it is clocked by these
  // ticks); then the mixer works ahead of where it plays.
  platform::sb::TimerTick(SoundEnable && VoiceListHead != -1);
  if (SoundEnable) MixVoices();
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
  platform::sb::InterruptsOff off;
  TickCounter = 0;
  g_base = platform::MonotonicSeconds();
  g_last = 0;
  g_installed = true;
  if (!g_pumpHook) g_pumpHook = platform::AddPumpHook(ServiceTicks);
  if (SBinterrupt < 0) return;  // no card line chosen
  if (!g_savedCardVector) {
    g_savedCardVector = platform::sb::GetVector(SBinterrupt);
    g_savedCardInterrupt = SBinterrupt;
  }
  platform::sb::SetVector(SBinterrupt, CardHandler());
  if (g_savedMask[0] == 0) {
    g_savedMask[0] = platform::sb::In(0x21);
    g_savedMask[1] = platform::sb::In(0xA1);
  }
  if (SBIRQ < 8) {
    platform::sb::Out(0x21, static_cast<Byte>(platform::sb::In(0x21) & ~(1 << SBIRQ)));
  } else {
    platform::sb::Out(0xA1, static_cast<Byte>(platform::sb::In(0xA1) & ~(1 << (SBIRQ - 8))));
    platform::sb::Out(0x21, static_cast<Byte>(platform::sb::In(0x21) & ~0x04));  // the cascade line
  }
}

void RestoreSoundInterrupts() {
  platform::sb::InterruptsOff off;
  ServiceTicks();
  g_installed = false;
  if (g_pumpHook) platform::RemovePumpHook(g_pumpHook);
  g_pumpHook = 0;
  if (g_savedMask[0] != 0) {
    platform::sb::Out(0x21, g_savedMask[0]);
    platform::sb::Out(0xA1, g_savedMask[1]);
  }
  if (SBinterrupt >= 0) platform::sb::SetVector(SBinterrupt, g_savedCardVector);
  if (g_savedCardInterrupt >= 0 && g_savedCardInterrupt != SBinterrupt)
    platform::sb::SetVector(g_savedCardInterrupt, g_savedCardVector);
}

void DetectVirtualTimer() {}
bool VirtualTimerPresent() { return false; }

}  // namespace gx
