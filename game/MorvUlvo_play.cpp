// The voices and the mixer of the sound unit, its volumes, and its start,
// restart and end.
#include <algorithm>
#include <string>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/exitchain.h"
#include "platform/soundblaster.h"

namespace gx {

Arr<VoiceRec, 0, MaxVoices - 1> VoiceTable;
Integer VoiceListHead = -1;
Word PlayPos = 0, LastPos = 0;
std::function<void(Integer slot)> MixerVoiceHook;

namespace {
namespace sb = platform::sb;

// The mixer has run since the output started: from then on whatever the
// card played since the last tick is silenced (0 is a position like any
// other, not a mark of "not yet").
bool g_mixedSinceStart = false;
// A tick that comes while the mixer runs only asks for another pass.
bool g_mixing = false;
bool g_tickWhileMixing = false;
int g_exitProc = 0;

bool Busy(int slot) { return VoiceTable[slot].Active; }

bool InstrumentPlayable(Integer instrument) {
  return SoundEnable && instrument >= 0 && instrument < MaxInstruments && InstrumentTable[instrument].Loaded;
}

void StartVoice(int slot, Integer instrument, Integer priority, Word mixType, Longint volume) {
  const InstrumentRec& in = InstrumentTable[instrument];
  VoiceRec& v = VoiceTable[slot];
  v = VoiceRec{};
  v.Active = true;
  v.Priority = priority;
  v.MixType = mixType;
  v.Data = in.Data.data();
  v.Length = in.Length;
  v.Done = 0;
  v.RingPos = -1;
  v.Volume = volume;
  v.Next = VoiceListHead;
  VoiceListHead = static_cast<Integer>(slot);
}

// Adds n samples of a voice into the ring at m: at full level (MixType 1)
// or scaled by the low byte of Volume as a signed factor over 256, each
// sum held within 0..255.
void MixInto(VoiceRec& v, int m, int n) {
  if (v.Done + n >= v.Length) n = v.Length - v.Done;
  if (n < 0) n = 0;
  const bool scaled = v.MixType == 2;
  const int f = static_cast<std::int8_t>(v.Volume & 0xFF);
  const std::uint8_t* x = v.Data + v.Done;
  std::uint8_t* y = DMARing + m;
  for (int i = 0; i < n; ++i) {
    int s = x[i];
    if (scaled) s = (((s - 128) * f) >> 8) + 128;
    y[i] = static_cast<std::uint8_t>(std::clamp(y[i] + s - 128, 0, 255));
  }
  v.Done += n;
  if (v.Done >= v.Length) v.Finished = true;
}

void FillSilence(int from, int to) {
  if (to > from) std::fill(DMARing + from, DMARing + to, 0x80);
}

// One pass of the mixer: silence what the card played since the last
// tick, then each voice, newest first, up to MixPerTick bytes beyond where
// it was written last, never at or past the byte the card plays next.
void MixPass() {
  sb::InterruptsOff off;
  const Longint tick = TickCounter;
  PlayPos = ReadPlayPosition();
  if (g_mixedSinceStart && PlayPos != LastPos) {
    if (PlayPos > LastPos) {
      FillSilence(LastPos, PlayPos);
    } else {
      FillSilence(LastPos, RingSize);
      FillSilence(0, PlayPos);
    }
  }
  g_mixedSinceStart = true;
  Integer slot = VoiceListHead;
  // Each voice once: a broken list never loops.
  for (int walked = 0; walked < VoiceCount; ++walked) {
    if (slot < 0 || slot >= VoiceCount || !VoiceTable[slot].Active) break;
    if (TickCounter != tick) break;  // a newer tick has begun: it mixes the rest
    VoiceRec& v = VoiceTable[slot];
    const Integer next = v.Next;
    if (v.RingPos == -1) v.RingPos = (PlayPos + MixLead) % RingSize;
    int m = static_cast<int>(v.RingPos);
    if (MixerVoiceHook) MixerVoiceHook(slot);
    const int first = std::min(MixPerTick, RingSize - m);
    const int pieces[2][2] = {{m, first}, {0, MixPerTick - first}};
    for (const auto& p : pieces) {
      if (v.Finished || p[1] <= 0) break;
      m = p[0];
      int len = p[1];
      const bool caught = m <= PlayPos && PlayPos <= m + len;
      if (caught) len = std::max(0, PlayPos - m - 1);
      MixInto(v, m, len);
      v.RingPos = (m + len) % RingSize;
      if (caught) break;  // the rest of this tick's bytes would reach the card
    }
    if (v.Finished) RemoveVoice(slot);
    slot = next;
  }
  LastPos = PlayPos;
}

void TakeSettings(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma) {
  SoundEnable = soundOn;
  SoundDriver = driver;
  SBport = port;
  SBIRQ = irq;
  SBIRQslave = irq > 7;
  if (irq >= 0 && irq <= 7) SBinterrupt = static_cast<Integer>(8 + irq);
  else if (irq >= 8 && irq <= 15) SBinterrupt = static_cast<Integer>(0x70 + irq - 8);
  else SBinterrupt = -1;
  SBDMA = dma;
  VoiceCount = static_cast<Integer>(std::clamp<int>(voices, 0, MaxVoices));
}

void ClearVoices() {
  VoiceListHead = -1;
  for (int i = 0; i < MaxVoices; ++i) VoiceTable[i] = VoiceRec{};
}

void StartOutput() {
  g_mixedSinceStart = false;
  if (SoundDriver == SBalt) StartOutputSBalt();
  else StartOutputSB();
}

void UlvoExitProc() {
  HaltSB();
  RestoreSoundInterrupts();
  g_exitProc = 0;
}
}  // namespace

void MixVoices() {
  if (!DMARing) return;
  if (g_mixing) {
    g_tickWhileMixing = true;
    return;
  }
  g_mixing = true;
  do {
    g_tickWhileMixing = false;
    MixPass();
  } while (g_tickWhileMixing);
  g_mixing = false;
}

void RemoveVoice(Integer slot) {
  if (slot < 0 || slot >= MaxVoices || !VoiceTable[slot].Active) return;
  if (slot == VoiceListHead) {
    VoiceListHead = VoiceTable[slot].Next;
  } else {
    for (int i = 0; i < MaxVoices; ++i)
      if (VoiceTable[i].Active && VoiceTable[i].Next == slot) {
        VoiceTable[i].Next = VoiceTable[slot].Next;
        break;
      }
  }
  VoiceTable[slot] = VoiceRec{};
}

Integer VoiceToSteal(Integer priority) {
  Integer best = -1;
  Integer slot = VoiceListHead;
  for (int walked = 0; walked < VoiceCount && slot >= 0 && slot < VoiceCount && Busy(slot); ++walked) {
    const Integer p = VoiceTable[slot].Priority;
    // The lowest priority not above the new one; the older voice wins a tie.
    if (p <= priority && (best < 0 || p <= VoiceTable[best].Priority)) best = slot;
    slot = VoiceTable[slot].Next;
  }
  return best;
}

void Growl(Integer instrument, Integer priority) {
  if (!InstrumentPlayable(instrument)) return;
  sb::InterruptsOff off;
  int slot = -1;
  for (int i = 0; i < VoiceCount && slot < 0; ++i)
    if (!Busy(i)) slot = i;
  if (slot < 0) {
    slot = VoiceToSteal(priority);
    if (slot < 0) return;  // every playing voice matters more
    RemoveVoice(static_cast<Integer>(slot));
  }
  StartVoice(slot, instrument, priority, 1, 256);
}

void Grumble(Integer instrument, Integer level) {
  if (!InstrumentPlayable(instrument) || VoiceCount <= 0) return;
  sb::InterruptsOff off;
  int slot = -1, oldest = -1;
  for (int i = 0; i < VoiceCount && slot < 0; ++i) {
    if (!Busy(i)) slot = i;
    else if (VoiceTable[i].Next == -1) oldest = i;
  }
  if (slot < 0) {
    slot = oldest >= 0 ? oldest : 0;
    RemoveVoice(static_cast<Integer>(slot));
  }
  StartVoice(slot, instrument, 0, 2, level);
}

void SetSoundVolumes() {
  const Integer master = gxini.MasterVolume, sfx = gxini.SFXvolume, voice = gxini.VoiceVolume,
                cd = gxini.CDvolume;
  platform::ConsoleWriteLn("Master Volume " + std::to_string(master) + " SFXvolume " + std::to_string(sfx) +
                           " VoiceVolume " + std::to_string(voice) + " CDvolume " + std::to_string(cd));
  auto reg = [](Integer v) { return static_cast<Byte>((v & 0x0F) * 17); };  // left and right alike
  SetMixerRegister(0x3C, 0x1E);
  SetMixerRegister(0x22, reg(master));
  Integer louder;
  if (sfx > voice && sfx > 0) {
    SFXlevel = 63;
    VoiceLevel = static_cast<Integer>(Div(voice * 63, sfx));
    platform::ConsoleWriteLn("Voice Level " + std::to_string(VoiceLevel));
    louder = sfx;
  } else if (sfx <= voice && voice > 0) {
    VoiceLevel = 63;
    SFXlevel = static_cast<Integer>(Div(sfx * 63, voice));
    louder = voice;
  } else {
    // Neither volume is above 0: no ratio to keep, both kinds at full
    // level (the card's voice volume makes them as quiet as asked).
    SFXlevel = VoiceLevel = 63;
    louder = std::max(sfx, voice);
  }
  SetMixerRegister(0x04, reg(louder));
  SetMixerRegister(0x28, reg(cd));
}

void InitializeMorvikUlvo(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma) {
  platform::ConsoleWriteLn("MorvikUlvo digital sound system");
  TakeSettings(soundOn, driver, voices, port, irq, dma);
  ClearVoices();
  InstrumentIndex = 0;
  for (int i = 0; i < MaxInstruments; ++i) InstrumentTable[i] = InstrumentRec{};
  if (!g_exitProc) g_exitProc = platform::AddExitProc(UlvoExitProc, "sound");
  AllocateDMARing();
  if (SoundEnable) {
    PrepareDSP();
    InstallSoundInterrupts();
    StartOutput();
    SetSoundVolumes();
    platform::ConsoleWriteLn("Sound is enabled.");
  } else {
    InstallSoundInterrupts();
    platform::ConsoleWriteLn("Sound is disabled.");
  }
  DetectVirtualTimer();
}

void ReInitMorvikUlvo(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma) {
  if (SoundEnable) ResetDSP();
  platform::Delay(100);
  sb::InterruptsOff off;
  TakeSettings(soundOn, driver, voices, port, irq, dma);
  ClearVoices();
  if (SoundEnable) {
    if (DMARing) std::fill(DMARing, DMARing + RingSize, 0x80);
    RestoreSoundInterrupts();
    PrepareDSP();
    InstallSoundInterrupts();
    StartOutput();
    SetSoundVolumes();
  } else {
    InstallSoundInterrupts();
  }
}

}  // namespace gx
