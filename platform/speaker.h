// The PC speaker: a square-wave tone until it is switched off. Headless runs
// record every tone with its length so that tests can check them.
#pragma once

#include <vector>

namespace platform {

void SpeakerSound(int hz);
void SpeakerNoSound();

struct SpeakerTone {
  int hz;          // 0 for silence
  double seconds;  // how long it sounded (by the clock of platform/clock.h)
};
// Tones since the last clear (headless and real alike).
std::vector<SpeakerTone> SpeakerLog();
void SpeakerClearLog();

}  // namespace platform
