// Between the sound sources of the platform (the PC speaker, the card, the
// virtual disc) and the audio output that mixes them
// (platform/backend_sdl_audio.cpp). Nothing outside platform/ includes it.
#pragma once

#include <cstdint>

namespace platform::backend {

// Opens the audio device once; its callback pulls the card and the disc
// from then on. False headless or when there is no device.
bool AudioStart();
// The speaker's square wave (0: off); opens the device when needed.
void Tone(int hz);

}  // namespace platform::backend

namespace platform::detail {

// Called on the audio thread. The next n samples the card played (8-bit
// unsigned, silence 80h while it is idle or the device has taken all it
// played) and the card's rate.
void CardPull(std::uint8_t* out, int n, int& rate);
// The gains the card's mixer gives its digital output and the CD input
// (master times voice, master times CD), 0..1.
float CardGain();
float DiscGain();
// The disc's next frames as float samples interleaved by channel; returns
// the frames given (0 when the disc is not playing) and their layout.
int DiscPull(float* out, int frames, int& channels, int& rate);

}  // namespace platform::detail
