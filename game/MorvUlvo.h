// The sound unit: the game clock, the timer tick, the digital sound system
// and its Sound Blaster output.
//
// Sounds are 8-bit Creative Voice Files loaded as numbered instruments. A
// software mixer adds every playing voice into one ring of 8096 unsigned
// 8-bit samples (silence 80h) that the card plays over and over through an
// auto-initialised DMA channel at 11,111 samples a second. The mixer runs in
// the timer tick (18.2 a second), writing up to 666 bytes of each voice a
// little ahead of the card's play position (the card plays about 610 a
// tick) and silencing what the card has played. Growl starts a sound at
// full level with a priority; Grumble at a level 0..63, replacing the
// oldest voice when all are busy.
//
// The clock: GetUlvoTime, seconds as a single-precision real from the tick
// count and the fraction of the tick in progress. The tick handler is
// installed by the sound system's start in every case, sound on or off,
// because the clock depends on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/gxtypes.h"

namespace gx {

// ---- the clock and the timer tick ----

// Ticks since the handlers were last installed (0 at every install); only
// MixerTick increments it.
extern Longint TickCounter;
// The whole number of ticks a second.
constexpr Longint TicksPerSecond = 18;
// The tick rate the clock divides by.
constexpr Real kUlvoTickRate = 18.20416667L;

// Seconds as the game measures them; never goes backwards between installs.
Single GetUlvoTime();
// Installs the tick handler (TickCounter := 0, the clock starts at 0 s) and,
// once the sound system has chosen the card's interrupt, the card's handler
// on it with its line unmasked.
void InstallSoundInterrupts();
// Puts back the controller masks and both vectors; the clock stands still
// until the next install.
void RestoreSoundInterrupts();
// Looks for the Windows virtual timer, which exists only in a Windows DOS
// box; here there is none, so nothing is printed and the ticks are used.
void DetectVirtualTimer();
bool VirtualTimerPresent();
// The tick handler: one tick of the 18.2 Hz timer; with sound on it runs
// the mixer.
void MixerTick();

// ---- settings of the unit ----

extern Boolean SoundEnable;
extern Integer SoundDriver;  // SB 0 (high-speed output), SBalt 1 (single-cycle)
extern Word SBport;
extern Integer SBIRQ;
extern Boolean SBIRQslave;    // SBIRQ > 7
extern Integer SBinterrupt;   // the line's vector, -1 for a line outside 0..15
extern Integer SBDMA;
extern Integer VoiceCount;    // slots in use, 0..MaxVoices

// ---- instruments ----

struct InstrumentRec {
  Boolean Loaded = false;
  std::vector<std::uint8_t> Data;  // unsigned 8-bit samples, silence 80h
  Longint Length = 0;
};
constexpr int MaxInstruments = 100;
extern Arr<InstrumentRec, 0, MaxInstruments - 1> InstrumentTable;
// Number of the last loaded instrument (0 after the start: instrument 0 is
// always GROWL2.VOC, the start-up growl).
extern Integer InstrumentIndex;
constexpr const char* GrowlFile = "GROWL2.VOC";
constexpr Integer GrowlInstrument = 0;
// Samples silenced at each end of a sound against clicks.
constexpr int DeclickSamples = 17;

// Decodes a Creative Voice File: the samples of its sound blocks (types 1
// and 9 after their two header bytes, 2 and 10 whole) up to the end block
// or the end of the file, with DeclickSamples at each end set to 80h.
// False when the file does not begin with the voice file's signature.
bool DecodeVOC(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& samples);
// Loads a voice file as the next instrument. A file that cannot be opened
// or is not a voice file ends the program with exit code 1003: "Sound file
// NAME not found!". Past the table's last entry nothing more is loaded.
void LoadVOC(std::string_view name);

// ---- voices ----

struct VoiceRec {
  Boolean Active = false;
  Integer Priority = 0;
  Boolean Finished = false;
  const std::uint8_t* Data = nullptr;
  Longint Length = 0;
  Longint Done = 0;       // samples mixed so far
  Longint Volume = 0;     // 256 for Growl, the level for Grumble; low byte a signed factor
  Integer Next = -1;      // the next older voice, -1 at the oldest
  Word MixType = 0;       // 1 add at full level, 2 add scaled by Volume
  Longint RingPos = -1;   // where the next samples go, -1 until first mixed
};
constexpr int MaxVoices = 257;
extern Arr<VoiceRec, 0, MaxVoices - 1> VoiceTable;
// The newest playing voice, -1 when none.
extern Integer VoiceListHead;

// ---- the ring ----

constexpr int RingSize = 8096;
// Bytes of each voice mixed a tick, and where a new voice starts ahead of
// the play position.
constexpr int MixPerTick = 666;
constexpr int MixLead = 64;
// The ring's bytes (inside the DOS block of the DMA controller).
extern std::uint8_t* DMARing;
// The card's play position at this tick and at the last one.
extern Word PlayPos, LastPos;
// Where a DOS block of 64 KB at segment s puts the ring so that it never
// crosses a 64 KB page: its offset in the block, its page and its offset
// in the page.
struct RingPlace {
  std::uint32_t blockOffset;
  std::uint8_t page;
  std::uint16_t offset;
};
RingPlace PlaceRing(std::uint16_t segment);
// The play position from the DMA channel's count: 8094 - count, the
// count 8095 (just reloaded) giving the ring's last byte.
Word PlayPositionFromCount(Word count);

// ---- the sound system ----

// Starts the unit at program start: the settings, the voice table, the
// ring (and GROWL2.VOC as instrument 0, played as the start-up growl), the
// card with sound on, the tick handler in every case.
void InitializeMorvikUlvo(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma);
// Restarts the unit with new settings: every voice stops, the ring is
// silenced, the card starts again with sound on.
void ReInitMorvikUlvo(Boolean soundOn, Integer driver, Integer voices, Word port, Integer irq, Integer dma);
// Plays an instrument at full level; the priority decides which voice gives
// way when every voice is busy.
void Growl(Integer instrument, Integer priority);
// Plays an instrument at a level 0..63, replacing the oldest voice when
// every voice is busy.
void Grumble(Integer instrument, Integer level);
void RemoveVoice(Integer slot);
// The voice that gives way to a new one of the priority, -1 when none.
Integer VoiceToSteal(Integer priority);
// Sets the card's mixer volumes from the settings and the levels of sound
// effects and voices (SFXlevel, VoiceLevel).
void SetSoundVolumes();
// The mixer's work of one tick (MixerTick runs it with sound on).
void MixVoices();
// Called as each voice is about to be mixed from its RingPos, with its
// slot (tests watch the mixer and interrupt it here).
extern std::function<void(Integer slot)> MixerVoiceHook;

// ---- the Sound Blaster (the card behind platform/soundblaster.h) ----

void WriteDSP(Byte value);
// Resets the DSP; a card that does not answer AAh ends the program with
// exit code 1003.
void ResetDSP();
// Reset, speaker on, 11,111 samples a second.
void PrepareDSP();
// Takes the DOS block, places and silences the ring, loads and plays the
// start-up growl; no DOS memory ends the program with exit code 1002.
void AllocateDMARing();
void StartOutputSB();
void StartOutputSBalt();
// The card's interrupt handlers of the two drivers.
void SBInterruptHighSpeed();
void SBInterruptSingle();
// The card's play position, read from the DMA channel.
Word ReadPlayPosition();
// Halts the output: DSP D0h, the channel masked, the speaker off.
void HaltSB();
// Writes a register of the card's mixer (3Ch output switches, 22h master,
// 04h voice, 28h CD; a volume register holds the left volume in its high
// nibble and the right in its low one).
void SetMixerRegister(Byte reg, Byte value);

}  // namespace gx
