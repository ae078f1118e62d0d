// A Sound Blaster Pro of our own, with the parts of the PC it works with:
// the DSP behind the card's ports (reset, commands, data), the mixer's
// volume registers, the 8237 DMA controller's channels 0..3, the masks and
// end-of-interrupt commands of the two 8259 interrupt controllers, the
// interrupt vectors of the card's line, and the conventional memory below
// 1 MB that the DMA controller reads. The game programs it through its
// ports as it would the card.
//
// The card plays what the DMA controller hands it at its DSP rate, a timer
// tick's worth at every tick of the game's clock. With a window system the
// samples go on to the audio output (SDL, which converts them to what the
// device takes), through a buffer that lets the device take them at its
// own pace; headless they go to a sink that keeps them for tests and writes
// them to the WAV file named by GX_SOUND_WAV. The card sits at the port,
// interrupt and DMA channel that the BLASTER variable names (A220 I5 D1
// without it); at any other port nothing answers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::sb {

// I/O port access: the card (base + 4 .. base + 0Eh), the DMA controller
// (00h..07h, 0Ah, 0Bh, 0Ch, the page registers 81h..83h, 87h) and the
// interrupt controllers (20h, 21h, A0h, A1h). Other ports read FFh.
void Out(std::uint16_t port, std::uint8_t value);
std::uint8_t In(std::uint16_t port);

// Takes a block of conventional memory at a paragraph boundary: its
// real-mode segment and the program's pointer to its bytes. False when the
// memory below 640 KB is used up. Blocks are never given back.
bool DosAlloc(std::uint32_t bytes, std::uint16_t& segment, std::uint8_t*& data);

// The interrupt vectors. A handler runs where the card plays, in the timer
// tick, and may only touch ports.
using InterruptHandler = void (*)();
InterruptHandler GetVector(int vector);
void SetVector(int vector, InterruptHandler handler);

// Stands for disabling interrupts: while one is alive, the card's
// interrupt and the audio output wait. Nests.
class InterruptsOff {
 public:
  InterruptsOff();
  ~InterruptsOff();
  InterruptsOff(const InterruptsOff&) = delete;
  InterruptsOff& operator=(const InterruptsOff&) = delete;
};

// The rate of the timer ticks the headless card counts time by (the game
// clock's own rate).
constexpr double kTimerTicksPerSecond = 18.20416667;

// One tick of the PC timer: the card plays a tick's worth of its samples.
// With the audio output, when more than two ticks' time passes between two
// ticks while voices are mixed, one line "Sound: the mixer fell behind the
// card ..." goes to the error stream (at most one a second).
void TimerTick(bool mixing);

// Where the card sits (the BLASTER variable, read once).
struct Resources {
  int port = 0x220;
  int irq = 5;
  int dma = 1;
};
Resources CardResources();

// Samples per second the DSP plays at (from its time constant).
int CardRate();

// Tests and tools: keep every sample the headless card plays (on), take
// what was kept, or write it to a WAV file (8-bit unsigned mono at the
// card's rate); StopWav finishes the file.
void KeepPlayed(bool on);
std::vector<std::uint8_t> TakePlayed();
// Samples the card has played since the machine started.
std::uint64_t PlayedCount();
bool StartWav(const std::string& path);
void StopWav();

// A fresh machine: card, controllers, vectors and memory as at power-on.
void ResetMachine();

}  // namespace platform::sb
