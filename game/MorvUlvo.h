// The game clock of the sound unit: GetUlvoTime, seconds as a single-
// precision real, from the timer-tick count and the fraction of the tick in
// progress. The tick handler MixerTick is installed by the sound system's
// start in every case (the clock depends on it); the sound mixer's own
// per-tick work joins it later.
#pragma once

#include <functional>

#include "game/gxtypes.h"

namespace gx {

// Ticks since the handlers were last installed (0 at every install); only
// MixerTick increments it.
extern Longint TickCounter;
// The whole number of ticks a second.
constexpr Longint TicksPerSecond = 18;
// The tick rate the clock divides by.
constexpr Real kUlvoTickRate = 18.20416667L;

// Seconds as the game measures them; never goes backwards between installs.
Single GetUlvoTime();
// Installs the tick handler: TickCounter := 0, the clock starts at 0 s.
void InstallSoundInterrupts();
// Removes the tick handler; the clock stands still until the next install.
void RestoreSoundInterrupts();
// Looks for the Windows virtual timer, which exists only in a Windows DOS
// box; here there is none, so nothing is printed and the ticks are used.
void DetectVirtualTimer();
bool VirtualTimerPresent();
// The tick handler: one tick of the 18.2 Hz timer.
void MixerTick();
// The sound mixer's work for one tick (empty until the sound system sets it).
extern std::function<void()> MixerTickWork;

}  // namespace gx
