/*
 * Times the current tone and logs it once a new tone or a stop ends it; the back end sounds it
 * unless headless.
 */
#include "platform/speaker.h"

#include "platform/clock.h"
#include "platform/environment.h"
#include "platform/audio_internal.h"

namespace platform {
namespace {
std::vector<SpeakerTone> g_log;
int g_hz = 0;
double g_since = 0;
bool g_on = false;

void Close() {
  if (g_on) g_log.push_back(SpeakerTone{g_hz, MonotonicSeconds() - g_since});
  g_on = false;
}
}  // namespace

void SpeakerSound(int hz) {
  Close();
  g_hz = hz;
  g_since = MonotonicSeconds();
  g_on = true;
  if (!Headless()) backend::Tone(hz);
}

void SpeakerNoSound() {
  Close();
  if (!Headless()) backend::Tone(0);
}

// A tone still sounding is not in the list yet; Close adds it.
std::vector<SpeakerTone> SpeakerLog() { return g_log; }
void SpeakerClearLog() { g_log.clear(); }

}  // namespace platform
