#include "platform/soundblaster.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

#include "platform/audio_internal.h"
#include "platform/clock.h"
#include "platform/environment.h"

namespace platform::sb {
namespace {

// Conventional memory: DOS and its drivers hold the first 45 KB, programs
// get paragraphs from there up to 640 KB. The array reaches past 1 MB by a
// segment's 64 KB, as real-mode addresses do.
constexpr std::uint32_t kFirstFreeParagraph = 0x0B2E;
constexpr std::uint32_t kEndParagraph = 0xA000;
constexpr std::size_t kMemoryBytes = 0x100000 + 0x10000;

struct DmaChannel {
  std::uint16_t baseAddress = 0, baseCount = 0;
  std::uint16_t address = 0, count = 0;
  std::uint8_t page = 0;
  std::uint8_t mode = 0;
  bool masked = true;
};

struct Machine {
  std::vector<std::uint8_t> memory = std::vector<std::uint8_t>(kMemoryBytes, 0);
  std::uint32_t nextParagraph = kFirstFreeParagraph;
  InterruptHandler vectors[256] = {};
  // 8237: channels 0..3 of the first controller and its byte flip-flop.
  DmaChannel dma[4];
  bool flipFlop = false;
  // 8259 pair: masks and the lines in service.
  std::uint8_t mask[2] = {0xB8, 0xFF};
  std::uint8_t inService[2] = {0, 0};
  // DSP.
  Resources res;
  bool resetLatched = false;
  bool dataReady = false;
  std::uint8_t data = 0xFF;
  int command = -1;
  int argsWanted = 0;
  std::uint8_t args[2] = {0, 0};
  int argCount = 0;
  int timeConstant = 166;
  bool speaker = false;
  std::uint16_t blockSize = 0x7FF;  // the high-speed block length - 1 (48h)
  std::uint32_t blockLeft = 0;      // bytes of the running block
  bool started = false;             // output has run since the last reset
  bool device = false;              // an audio device takes what the card plays
  bool irqPending = false;
  // Mixer.
  std::uint8_t mixerIndex = 0;
  std::uint8_t mixer[256] = {};
  // Output.
  double tickFraction = 0;
  std::uint64_t played = 0;
  // What the card played for the audio device, which takes it at its own
  // pace; it starts taking once a lead of kDeviceLead samples has built up.
  std::deque<std::uint8_t> toDevice;
  bool deviceTaking = false;
  double lastTick = -1;
  bool mixingAtTick = false;
  double lastWarning = -10;
  bool keep = false;
  std::vector<std::uint8_t> kept;
  std::FILE* wav = nullptr;
  std::uint32_t wavBytes = 0;
  bool wavFromEnv = false;
};

// The audio device's buffer: it takes the card's samples once two ticks'
// worth wait (its periods and the ticks come at their own times). For a
// device slower than the clock, silence the card played is left out while
// more than three ticks' worth wait; beyond six ticks' worth (after a
// stall of the ticks) the oldest samples go. A reset of the DSP empties it.
constexpr std::size_t kDeviceLead = 1221;
constexpr std::size_t kDeviceMost = 1832;
constexpr std::size_t kDeviceLimit = 3663;

std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}

void ResetMixer(Machine& m) {
  for (auto& r : m.mixer) r = 0;
  m.mixer[0x22] = 0x99;  // master
  m.mixer[0x04] = 0x99;  // voice (DAC)
  m.mixer[0x28] = 0x99;  // CD
  m.mixer[0x3C] = 0x1F;  // output switches: line, CD and microphone on
}

Resources ReadBlaster() {
  Resources r;
  std::string b = GetEnv("BLASTER");
  for (std::size_t i = 0; i < b.size();) {
    while (i < b.size() && b[i] == ' ') ++i;
    if (i >= b.size()) break;
    char key = static_cast<char>(b[i] & ~0x20);
    std::size_t j = i + 1;
    while (j < b.size() && b[j] != ' ') ++j;
    std::string v = b.substr(i + 1, j - i - 1);
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, key == 'A' ? 16 : 10);
    if (!v.empty() && end && *end == 0) {
      if (key == 'A' && n > 0 && n < 0x10000) r.port = static_cast<int>(n);
      if (key == 'I' && n >= 0 && n < 16) r.irq = static_cast<int>(n);
      if (key == 'D' && n >= 0 && n < 4) r.dma = static_cast<int>(n);
    }
    i = j;
  }
  return r;
}

Machine& M() {
  static Machine* m = [] {
    auto* p = new Machine;
    p->res = ReadBlaster();
    ResetMixer(*p);
    return p;
  }();
  return *m;
}

int VectorOf(int irq) { return irq < 8 ? 8 + irq : 0x70 + irq - 8; }

// The card raises its line: the handler runs when the line and, for the
// second controller, the cascade line are unmasked and the line is not
// already in service.
void RaiseIrq(Machine& m) {
  const int irq = m.res.irq;
  const int ctl = irq < 8 ? 0 : 1;
  const int bit = irq & 7;
  if (m.mask[ctl] & (1 << bit)) return;
  if (ctl == 1 && (m.mask[0] & 0x04)) return;
  if (m.inService[ctl] & (1 << bit)) return;
  InterruptHandler h = m.vectors[VectorOf(irq)];
  if (!h) return;
  m.inService[ctl] |= static_cast<std::uint8_t>(1 << bit);
  if (ctl == 1) m.inService[0] |= 0x04;
  h();
}

// A non-specific end of interrupt clears the line in service of highest
// priority (lowest number).
void EndOfInterrupt(Machine& m, int ctl) {
  for (int b = 0; b < 8; ++b)
    if (m.inService[ctl] & (1 << b)) {
      m.inService[ctl] &= static_cast<std::uint8_t>(~(1 << b));
      return;
    }
}

std::uint16_t WriteHalf(Machine& m, std::uint16_t reg, std::uint8_t v) {
  std::uint16_t r = m.flipFlop ? static_cast<std::uint16_t>((reg & 0x00FF) | (v << 8))
                               : static_cast<std::uint16_t>((reg & 0xFF00) | v);
  m.flipFlop = !m.flipFlop;
  return r;
}

std::uint8_t ReadHalf(Machine& m, std::uint16_t reg) {
  std::uint8_t r = m.flipFlop ? static_cast<std::uint8_t>(reg >> 8) : static_cast<std::uint8_t>(reg & 0xFF);
  m.flipFlop = !m.flipFlop;
  return r;
}

void DspReset(Machine& m) {
  m.command = -1;
  m.argCount = 0;
  m.argsWanted = 0;
  m.speaker = false;
  m.blockLeft = 0;
  m.irqPending = false;
  m.timeConstant = 166;
  m.blockSize = 0x7FF;
  m.dataReady = true;
  m.data = 0xAA;
  m.toDevice.clear();
  m.deviceTaking = false;
}

// Runs a DSP command once its argument bytes have come; returns true when
// the card starts playing a block.
bool DspCommand(Machine& m) {
  const std::uint16_t len = static_cast<std::uint16_t>(m.args[0] | (m.args[1] << 8));
  switch (m.command) {
    case 0xD1: m.speaker = true; break;
    case 0xD3: m.speaker = false; break;
    case 0xD0: m.blockLeft = 0; break;   // halt: the running block ends without an interrupt
    case 0x40: m.timeConstant = m.args[0]; break;
    case 0x48: m.blockSize = len; break;
    case 0x91:
      m.blockLeft = static_cast<std::uint32_t>(m.blockSize) + 1;
      m.started = true;
      return true;
    case 0x14:
      m.blockLeft = static_cast<std::uint32_t>(len) + 1;
      m.started = true;
      return true;
    case 0xE1:  // version: 3.02, a Sound Blaster Pro
      m.dataReady = true;
      m.data = 3;
      break;
    default: break;
  }
  return false;
}

int ArgsOf(int command) {
  switch (command) {
    case 0x40: return 1;
    case 0x48:
    case 0x14: return 2;
    default: return 0;
  }
}

bool DspWrite(Machine& m, std::uint8_t v) {
  if (m.command < 0) {
    m.command = v;
    m.argsWanted = ArgsOf(v);
    m.argCount = 0;
  } else {
    m.args[m.argCount++] = v;
  }
  if (m.argCount < m.argsWanted) return false;
  bool start = DspCommand(m);
  m.command = -1;
  return start;
}

// One byte from the DMA controller for the card, or -1 when the channel
// does not deliver (masked, or not set to read memory).
int DmaTake(Machine& m) {
  DmaChannel& c = m.dma[m.res.dma];
  if (c.masked || (c.mode & 0x0C) != 0x08) return -1;
  std::uint32_t phys = (static_cast<std::uint32_t>(c.page) << 16) | c.address;
  int byte = phys < m.memory.size() ? m.memory[phys] : 0xFF;
  c.address = static_cast<std::uint16_t>(c.address + 1);
  if (c.count == 0) {
    // Terminal count: auto-initialise reloads address and count, a
    // single transfer masks the channel.
    if (c.mode & 0x10) {
      c.address = c.baseAddress;
      c.count = c.baseCount;
    } else {
      c.count = 0xFFFF;
      c.masked = true;
    }
  } else {
    c.count = static_cast<std::uint16_t>(c.count - 1);
  }
  return byte;
}

void WavSizes(Machine& m) {
  if (!m.wav) return;
  auto put32 = [&](long at, std::uint32_t v) {
    std::fseek(m.wav, at, SEEK_SET);
    unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                          static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, m.wav);
  };
  put32(4, 36 + m.wavBytes);
  put32(40, m.wavBytes);
  std::fseek(m.wav, 0, SEEK_END);
  std::fflush(m.wav);
}

// The card plays n samples: each running block takes its bytes from the
// DMA controller and raises the card's interrupt at its end; an idle card
// or a muted speaker gives silence.
void Play(Machine& m, std::uint8_t* out, int n) {
  for (int i = 0; i < n; ++i) {
    int s = -1;
    if (m.blockLeft > 0) {
      s = DmaTake(m);
      if (s >= 0 && --m.blockLeft == 0) {
        m.irqPending = true;
        RaiseIrq(m);
      }
    }
    out[i] = (s >= 0 && m.speaker) ? static_cast<std::uint8_t>(s) : 0x80;
  }
  m.played += static_cast<std::uint64_t>(n);
}

void Sink(Machine& m, const std::uint8_t* s, int n) {
  if (m.keep) m.kept.insert(m.kept.end(), s, s + n);
  if (m.wav && n > 0) {
    std::fwrite(s, 1, static_cast<std::size_t>(n), m.wav);
    m.wavBytes += static_cast<std::uint32_t>(n);
    WavSizes(m);
  }
}

float NibbleGain(int v) { return v == 0 ? 0.0f : static_cast<float>(std::pow(10.0, -2.0 * (15 - v) / 20.0)); }
float RegisterGain(std::uint8_t r) { return (NibbleGain(r >> 4) + NibbleGain(r & 0x0F)) / 2; }

void OpenWavFromEnv(Machine& m) {
  if (m.wavFromEnv) return;
  m.wavFromEnv = true;
  std::string path = GetEnv("GX_SOUND_WAV");
  if (!path.empty() && Headless()) StartWav(path);
}

}  // namespace

void Out(std::uint16_t port, std::uint8_t v) {
  bool start = false;
  {
    std::lock_guard<std::recursive_mutex> g(Lock());
    Machine& m = M();
    const int base = m.res.port;
    if (port < 8) {
      DmaChannel& c = m.dma[port >> 1];
      if (port & 1) c.baseCount = c.count = WriteHalf(m, c.count, v);
      else c.baseAddress = c.address = WriteHalf(m, c.address, v);
    } else if (port == 0x0A) {
      m.dma[v & 3].masked = (v & 0x04) != 0;
    } else if (port == 0x0B) {
      m.dma[v & 3].mode = v;
    } else if (port == 0x0C) {
      m.flipFlop = false;
    } else if (port == 0x87 || port == 0x83 || port == 0x81 || port == 0x82) {
      const int ch = port == 0x87 ? 0 : port == 0x83 ? 1 : port == 0x81 ? 2 : 3;
      m.dma[ch].page = v;
    } else if (port == 0x20 || port == 0xA0) {
      if (v == 0x20) EndOfInterrupt(m, port == 0x20 ? 0 : 1);
    } else if (port == 0x21 || port == 0xA1) {
      m.mask[port == 0x21 ? 0 : 1] = v;
    } else if (port == base + 4) {
      m.mixerIndex = v;
    } else if (port == base + 5) {
      if (m.mixerIndex == 0) ResetMixer(m);
      else m.mixer[m.mixerIndex] = v;
    } else if (port == base + 6) {
      if (v & 1) m.resetLatched = true;
      else if (m.resetLatched) {
        m.resetLatched = false;
        DspReset(m);
      }
    } else if (port == base + 0x0C) {
      start = DspWrite(m, v);
      if (start) OpenWavFromEnv(m);
    }
  }
  if (start && !Headless()) {
    // The card plays by the timer ticks with or without an audio device;
    // with one, what it plays goes on to the device.
    const bool device = backend::AudioStart();
    std::lock_guard<std::recursive_mutex> g(Lock());
    M().device = device;
  }
}

std::uint8_t In(std::uint16_t port) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Machine& m = M();
  const int base = m.res.port;
  if (port < 8) {
    DmaChannel& c = m.dma[port >> 1];
    return ReadHalf(m, (port & 1) ? c.count : c.address);
  }
  if (port == 0x21 || port == 0xA1) return m.mask[port == 0x21 ? 0 : 1];
  if (port == base + 5) return m.mixer[m.mixerIndex];
  if (port == base + 0x0A) {
    std::uint8_t d = m.data;
    m.dataReady = false;
    return d;
  }
  if (port == base + 0x0C) return 0x7F;  // bit 7 clear: ready for a command
  if (port == base + 0x0E) {
    m.irqPending = false;  // reading the status acknowledges the interrupt
    return m.dataReady ? 0xFF : 0x7F;
  }
  return 0xFF;
}

bool DosAlloc(std::uint32_t bytes, std::uint16_t& segment, std::uint8_t*& data) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Machine& m = M();
  const std::uint32_t paragraphs = (bytes + 15) / 16;
  if (bytes == 0 || paragraphs > kEndParagraph - m.nextParagraph) return false;
  segment = static_cast<std::uint16_t>(m.nextParagraph);
  data = &m.memory[static_cast<std::size_t>(m.nextParagraph) * 16];
  m.nextParagraph += paragraphs;
  return true;
}

InterruptHandler GetVector(int vector) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  return vector >= 0 && vector < 256 ? M().vectors[vector] : nullptr;
}

void SetVector(int vector, InterruptHandler handler) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  if (vector >= 0 && vector < 256) M().vectors[vector] = handler;
}

InterruptsOff::InterruptsOff() { Lock().lock(); }
InterruptsOff::~InterruptsOff() { Lock().unlock(); }

void TimerTick(bool mixing) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Machine& m = M();
  if (!m.started) return;
  // The card plays a tick's worth at every tick, as the DMA controller
  // moves on at the card's rate between two timer interrupts: the mixer,
  // which works ahead of the play position from tick to tick, always finds
  // the card where a tick's worth of playing took it.
  const double perTick = CardRate() / kTimerTicksPerSecond;
  m.tickFraction += perTick;
  int n = static_cast<int>(m.tickFraction);
  m.tickFraction -= n;
  std::vector<std::uint8_t> s(static_cast<std::size_t>(n));
  Play(m, s.data(), n);
  Sink(m, s.data(), n);
  if (!m.device) return;
  auto& q = m.toDevice;
  const bool silent = std::all_of(s.begin(), s.end(), [](std::uint8_t x) { return x == 0x80; });
  q.insert(q.end(), s.begin(), s.end());
  if (silent && q.size() > kDeviceMost) q.resize(std::max(kDeviceMost, q.size() - s.size()));
  if (q.size() > kDeviceLimit) q.erase(q.begin(), q.begin() + static_cast<long>(q.size() - kDeviceLimit));
  // Ticks come from the event pumps; a long wait between two of them while
  // voices play leaves the device without samples.
  const double now = MonotonicSeconds();
  if (m.mixingAtTick && m.lastTick >= 0 && now - m.lastTick > 2 / kTimerTicksPerSecond &&
      now - m.lastWarning >= 1.0) {
    m.lastWarning = now;
    std::fprintf(stderr, "Sound: the mixer fell behind the card (%.0f ms between two ticks)\n",
                 1000.0 * (now - m.lastTick));
  }
  m.lastTick = now;
  m.mixingAtTick = mixing;
}

Resources CardResources() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  return M().res;
}

int CardRate() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  int tc = M().timeConstant;
  return 1000000 / (256 - tc);
}

void KeepPlayed(bool on) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  M().keep = on;
}

std::vector<std::uint8_t> TakePlayed() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  std::vector<std::uint8_t> out;
  out.swap(M().kept);
  return out;
}

std::uint64_t PlayedCount() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  return M().played;
}

bool StartWav(const std::string& path) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Machine& m = M();
  StopWav();
  m.wav = std::fopen(path.c_str(), "wb");
  if (!m.wav) return false;
  const std::uint32_t rate = static_cast<std::uint32_t>(CardRate());
  unsigned char h[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                         1, 0, 1, 0};  // PCM, one channel
  for (int i = 0; i < 4; ++i) {
    h[24 + i] = static_cast<unsigned char>(rate >> (8 * i));  // samples a second
    h[28 + i] = static_cast<unsigned char>(rate >> (8 * i));  // bytes a second
  }
  h[32] = 1;  // bytes a frame
  h[34] = 8;  // bits a sample
  h[36] = 'd', h[37] = 'a', h[38] = 't', h[39] = 'a';
  std::fwrite(h, 1, sizeof h, m.wav);
  m.wavBytes = 0;
  WavSizes(m);
  return true;
}

void StopWav() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Machine& m = M();
  if (!m.wav) return;
  WavSizes(m);
  std::fclose(m.wav);
  m.wav = nullptr;
}

void ResetMachine() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  StopWav();
  Machine& m = M();
  m = Machine{};
  m.res = ReadBlaster();
  ResetMixer(m);
}

}  // namespace platform::sb

namespace platform::detail {

void CardPull(std::uint8_t* out, int n, int& rate) {
  std::lock_guard<std::recursive_mutex> g(sb::Lock());
  sb::Machine& m = sb::M();
  rate = sb::CardRate();
  auto& q = m.toDevice;
  if (!m.deviceTaking && q.size() >= sb::kDeviceLead) m.deviceTaking = true;
  const std::size_t k = m.deviceTaking ? std::min(q.size(), static_cast<std::size_t>(n)) : 0;
  std::copy(q.begin(), q.begin() + static_cast<long>(k), out);
  q.erase(q.begin(), q.begin() + static_cast<long>(k));
  // Run dry (the ticks were late, or the device takes faster than the
  // clock): silence until the lead has built up again.
  if (k < static_cast<std::size_t>(n)) {
    std::fill(out + k, out + n, 0x80);
    m.deviceTaking = false;
  }
}

float CardGain() {
  std::lock_guard<std::recursive_mutex> g(sb::Lock());
  sb::Machine& m = sb::M();
  return sb::RegisterGain(m.mixer[0x22]) * sb::RegisterGain(m.mixer[0x04]);
}

float DiscGain() {
  std::lock_guard<std::recursive_mutex> g(sb::Lock());
  sb::Machine& m = sb::M();
  if ((m.mixer[0x3C] & 0x06) == 0) return 0;  // the CD input is switched off
  return sb::RegisterGain(m.mixer[0x22]) * sb::RegisterGain(m.mixer[0x28]);
}

}  // namespace platform::detail
