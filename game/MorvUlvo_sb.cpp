// The Sound Blaster output of the sound unit: the DSP, the DMA ring in DOS
// memory repeated by the DMA controller by itself, the card's interrupt
// that re-issues each block, and the play position the mixer works ahead of.
#include <cstring>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/exitchain.h"
#include "platform/soundblaster.h"

namespace gx {

std::uint8_t* DMARing = nullptr;

namespace {
namespace sb = platform::sb;

// Card ports relative to SBport.
constexpr Word kMixerRegister = 0x04, kMixerData = 0x05, kDspReset = 0x06, kDspRead = 0x0A,
               kDspWrite = 0x0C, kDspStatus = 0x0E;
// DMA controller: mask, mode and flip-flop registers, and the page
// register of each channel.
constexpr Word kDmaMask = 0x0A, kDmaMode = 0x0B, kDmaFlipFlop = 0x0C;
constexpr Word kDmaPage[4] = {0x87, 0x83, 0x81, 0x82};
// Single transfer, auto-initialise, memory to the device (plus the channel).
constexpr Byte kDmaModePlay = 0x58;
// The count register holds one less than the bytes of the ring.
constexpr Word kRingCount = RingSize - 1;
// A wait on the DSP's status bits gives up after this many reads: with no
// card at the port they would never change.
constexpr int kDspWaitReads = 100000;

RingPlace g_place{};

bool ValidChannel() { return SBDMA >= 0 && SBDMA <= 3; }
}  // namespace

RingPlace PlaceRing(std::uint16_t segment) {
  const std::uint8_t page = static_cast<std::uint8_t>(segment / 4096);
  const std::uint16_t offset = static_cast<std::uint16_t>((segment % 4096) * 16);
  // The ring of 8096 bytes fits behind any offset up to 8000h; behind a
  // larger one it would cross into the next page, so it starts there.
  if (offset <= 0x8000) return RingPlace{0, page, offset};
  return RingPlace{0x10000u - offset, static_cast<std::uint8_t>(page + 1), 0};
}

Word PlayPositionFromCount(Word count) {
  int pos = (RingSize - 2) - static_cast<int>(count);
  pos %= RingSize;
  if (pos < 0) pos += RingSize;
  return static_cast<Word>(pos);
}

void WriteDSP(Byte value) {
  for (int i = 0; i < kDspWaitReads && (sb::In(static_cast<Word>(SBport + kDspWrite)) & 0x80); ++i) {
  }
  sb::Out(static_cast<Word>(SBport + kDspWrite), value);
}

void ResetDSP() {
  sb::Out(static_cast<Word>(SBport + kDspReset), 1);
  platform::Delay(50);
  sb::Out(static_cast<Word>(SBport + kDspReset), 0);
  platform::Delay(50);
  bool ready = false;
  for (int i = 0; i < kDspWaitReads && !ready; ++i) ready = (sb::In(static_cast<Word>(SBport + kDspStatus)) & 0x80) != 0;
  if (!ready || sb::In(static_cast<Word>(SBport + kDspRead)) != 0xAA) {
    platform::ConsoleWriteLn("MorvikUlvo: Unable to initialize sound card.  DSP reset error!");
    platform::Halt(ErrSound);
  }
}

void PrepareDSP() {
  ResetDSP();
  WriteDSP(0xD1);  // speaker on
  WriteDSP(0x40);  // time constant 166: 1,000,000 / (256 - 166) = 11,111 samples a second
  WriteDSP(0xA6);
}

void AllocateDMARing() {
  std::uint16_t segment = 0;
  std::uint8_t* block = nullptr;
  if (!sb::DosAlloc(0x10000, segment, block)) {
    platform::ConsoleWriteLn();
    platform::ConsoleWriteLn("Unable to allocate Digital Sound DMA buffer");
    platform::Halt(ErrMemory);
  }
  g_place = PlaceRing(segment);
  DMARing = block + g_place.blockOffset;
  std::memset(DMARing, 0x80, RingSize);
  // The start-up growl is instrument 0, loaded with sound on and off.
  InstrumentIndex = -1;
  LoadVOC(GrowlFile);
  Growl(GrowlInstrument, 0);
}

namespace {
void ProgramDma() {
  if (!ValidChannel()) return;  // no 8-bit channel: the card gets no samples
  const Word c = static_cast<Word>(SBDMA);
  sb::Out(kDmaMask, static_cast<Byte>(c + 4));
  sb::Out(kDmaFlipFlop, 0);
  sb::Out(kDmaMode, static_cast<Byte>(kDmaModePlay + c));
  sb::Out(static_cast<Word>(c * 2), static_cast<Byte>(g_place.offset & 0xFF));
  sb::Out(static_cast<Word>(c * 2), static_cast<Byte>(g_place.offset >> 8));
  sb::Out(kDmaPage[c], g_place.page);
  sb::Out(static_cast<Word>(c * 2 + 1), static_cast<Byte>(kRingCount & 0xFF));
  sb::Out(static_cast<Word>(c * 2 + 1), static_cast<Byte>(kRingCount >> 8));
  sb::Out(kDmaMask, static_cast<Byte>(c));
}

void BlockLength() {
  WriteDSP(static_cast<Byte>(kRingCount & 0xFF));
  WriteDSP(static_cast<Byte>(kRingCount >> 8));
}

void EndOfInterrupt() {
  if (SBIRQslave) sb::Out(0xA0, 0x20);
  sb::Out(0x20, 0x20);
}
}  // namespace

// Both drivers play the whole ring as one block; the card's interrupt at
// its end starts the next, while the DMA controller repeats the ring.
void StartOutputSB() {
  sb::InterruptsOff off;
  ProgramDma();
  WriteDSP(0x48);  // block size
  BlockLength();
  WriteDSP(0x91);  // high-speed 8-bit output of one block
  PlayPos = LastPos = 0;
}

void StartOutputSBalt() {
  sb::InterruptsOff off;
  ProgramDma();
  WriteDSP(0x14);  // 8-bit output of one block
  BlockLength();
  PlayPos = LastPos = 0;
}

void SBInterruptHighSpeed() {
  sb::In(static_cast<Word>(SBport + kDspStatus));  // acknowledges the card's interrupt
  WriteDSP(0x91);
  EndOfInterrupt();
}

void SBInterruptSingle() {
  sb::In(static_cast<Word>(SBport + kDspStatus));
  WriteDSP(0x14);
  BlockLength();
  EndOfInterrupt();
}

Word ReadPlayPosition() {
  if (!ValidChannel()) return 0;
  sb::Out(kDmaFlipFlop, 0);
  const Word port = static_cast<Word>(SBDMA * 2 + 1);
  const Byte lo = sb::In(port);
  const Byte hi = sb::In(port);
  return PlayPositionFromCount(static_cast<Word>(lo | (hi << 8)));
}

void HaltSB() {
  WriteDSP(0xD0);  // halt the DMA output
  if (ValidChannel()) sb::Out(kDmaMask, static_cast<Byte>(SBDMA + 4));
  WriteDSP(0xD3);  // speaker off
}

void SetMixerRegister(Byte reg, Byte value) {
  sb::Out(static_cast<Word>(SBport + kMixerRegister), reg);
  sb::Out(static_cast<Word>(SBport + kMixerData), value);
}

}  // namespace gx
