// The audio output of the real back end: one SDL audio device whose
// callback mixes the PC speaker's square wave, the Sound Blaster's samples
// (8-bit unsigned mono at the DSP's rate, 11,111 a second) and the virtual
// disc's tracks. SDL converts the card's and the disc's samples to what the
// device takes; the card's mixer registers set their gains.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/environment.h"
#include "platform/exitchain.h"

namespace platform::backend {
namespace {

struct Output {
  SDL_AudioDeviceID device = 0;
  bool tried = false;
  SDL_AudioSpec have{};
  // Converters from the card's and the disc's layouts to the device's.
  SDL_AudioStream* card = nullptr;
  int cardRate = 0;
  SDL_AudioStream* disc = nullptr;
  int discRate = 0, discChannels = 0;
  std::vector<float> mix, part;
  std::vector<std::uint8_t> cardBytes;
  std::vector<float> discFrames;
  double phase = 0;
};
Output& O() {
  static Output o;
  return o;
}
std::atomic<int> g_hz{0};

// Adds what a converter gives (up to the device buffer) times the gain.
void AddStream(Output& o, SDL_AudioStream* s, float gain, int bytes) {
  o.part.assign(static_cast<std::size_t>(bytes / 4), 0.0f);
  int got = SDL_AudioStreamGet(s, o.part.data(), bytes);
  for (int i = 0; i < got / 4; ++i) o.mix[static_cast<std::size_t>(i)] += gain * o.part[static_cast<std::size_t>(i)];
}

void PullCard(Output& o, int bytes) {
  // What the card has played, taken in small steps.
  constexpr int kStep = 64;
  o.cardBytes.resize(kStep);
  while (SDL_AudioStreamAvailable(o.card) < bytes) {
    int rate = 0;
    detail::CardPull(o.cardBytes.data(), kStep, rate);
    if (rate != o.cardRate) {
      SDL_FreeAudioStream(o.card);
      o.card = SDL_NewAudioStream(AUDIO_U8, 1, rate, AUDIO_F32SYS, o.have.channels, o.have.freq);
      o.cardRate = rate;
      if (!o.card) return;
    }
    if (SDL_AudioStreamPut(o.card, o.cardBytes.data(), kStep) != 0) return;
  }
  AddStream(o, o.card, detail::CardGain(), bytes);
}

void PullDisc(Output& o, int bytes) {
  constexpr int kFrames = 512;
  while (!o.disc || SDL_AudioStreamAvailable(o.disc) < bytes) {
    int channels = 0, rate = 0;
    o.discFrames.resize(static_cast<std::size_t>(kFrames) * 8);
    int n = detail::DiscPull(o.discFrames.data(), kFrames, channels, rate);
    if (n <= 0) break;
    if (!o.disc || channels != o.discChannels || rate != o.discRate) {
      if (o.disc) SDL_FreeAudioStream(o.disc);
      o.disc = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                  o.have.channels, o.have.freq);
      o.discChannels = channels;
      o.discRate = rate;
      if (!o.disc) return;
    }
    SDL_AudioStreamPut(o.disc, o.discFrames.data(), n * channels * 4);
  }
  if (o.disc) AddStream(o, o.disc, detail::DiscGain(), bytes);
}

void Callback(void*, Uint8* stream, int len) {
  Output& o = O();
  o.mix.assign(static_cast<std::size_t>(len / 4), 0.0f);
  if (o.card) PullCard(o, len);
  PullDisc(o, len);
  const int hz = g_hz.load();
  const int channels = o.have.channels;
  if (hz > 0) {
    for (std::size_t i = 0; i < o.mix.size(); i += static_cast<std::size_t>(channels)) {
      o.phase += static_cast<double>(hz) / o.have.freq;
      if (o.phase >= 1) o.phase -= static_cast<int>(o.phase);
      for (int c = 0; c < channels; ++c) o.mix[i + static_cast<std::size_t>(c)] += o.phase < 0.5 ? 0.09f : -0.09f;
    }
  }
  auto* out = reinterpret_cast<float*>(stream);
  for (std::size_t i = 0; i < o.mix.size(); ++i) out[i] = std::clamp(o.mix[i], -1.0f, 1.0f);
}

void Close() {
  Output& o = O();
  if (o.device && SDL_WasInit(SDL_INIT_AUDIO)) SDL_CloseAudioDevice(o.device);
  o.device = 0;
  if (o.card) SDL_FreeAudioStream(o.card);
  if (o.disc) SDL_FreeAudioStream(o.disc);
  o.card = o.disc = nullptr;
}

bool Open() {
  Output& o = O();
  if (o.device) return true;
  if (o.tried || Headless()) return false;
  o.tried = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;  // no sound device: everything stays silent
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;
  want.callback = Callback;
  o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &o.have,
                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (!o.device) return false;
  o.cardRate = 11111;
  o.card = SDL_NewAudioStream(AUDIO_U8, 1, o.cardRate, AUDIO_F32SYS, o.have.channels, o.have.freq);
  AddExitProc(Close, "audio");
  // From here the callback runs; it takes the card's lock inside the
  // device's, so the card's lock is never held while waiting for the
  // device (only this first start does, before the callback may run).
  SDL_PauseAudioDevice(o.device, 0);
  return true;
}

}  // namespace

bool AudioStart() { return Open(); }

void Tone(int hz) {
  g_hz.store(hz);
  if (hz > 0) Open();
}

}  // namespace platform::backend
