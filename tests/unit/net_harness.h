// Test harness of the network tests: several "machines" in one process,
// an injectable clock, an in-memory cable between two machines' line
// slots, and a packet writer that builds wire lines independently of the
// engine.
//
// Each machine owns its engine (NetState) and its serial unit (ComDriver),
// which the engine reaches through one pointer each; the game globals of
// the input exchange (input table, seed, frame count, quit) are swapped in
// and out by Use(). Only one machine runs at a time, in one thread.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/GXvar.h"
#include "game/gx_input.h"
#include "game/gxnet.h"
#include "game/ibmcom.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "tests/support/tempdir.h"

namespace nettest {

// ---- clock ----

// Game time under the test's control; with a step, every event pump moves
// it on, so waits of 30 seconds finish in milliseconds.
class FakeClock {
 public:
  explicit FakeClock(double start = 100.0, double stepPerPump = 0) : now_(start), step_(stepPerPump) {
    platform::SetTimeSource([this] { return now_; });
    hook_ = platform::AddPumpHook([this] {
      if (gate_ && !gate_()) return;
      now_ += step_;
    });
  }
  ~FakeClock() {
    platform::RemovePumpHook(hook_);
    platform::SetTimeSource(nullptr);
  }
  double now() const { return now_; }
  void Advance(double s) { now_ += s; }
  void SetStep(double s) { step_ = s; }
  // Time moves only while gate() says so (e.g. while the line is quiet).
  void SetGate(std::function<bool()> g) { gate_ = std::move(g); }

 private:
  double now_;
  double step_;
  int hook_ = 0;
  std::function<bool()> gate_;
};

// ---- machines ----

struct Machine;
inline Machine*& CurrentMachine() {
  static Machine* m = nullptr;
  return m;
}

struct Machine {
  gx::NetState net;
  gx::ComDriver* com = gx::NewComDriver();
  std::function<bool(int)> keys;
  // The input exchange's game globals of this machine.
  gx::Arr<gx::Arr<gx::Byte, 0, 20>, 0, 16> input{};
  gx::Arr<gx::Arr<gx::Byte, 1, 20>, 0, 2> keyDef{};
  gx::Longint logicalSeed = 69, frameCount = 0, desyncFrame = -1;
  bool quit = false;
  gx::Byte theKey = 0;
  gx::gxinitype ini{};

  Machine() = default;
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void Save() {
    input = gx::Input;
    keyDef = gx::InputKeyDef;
    logicalSeed = gx::LogicalSeed;
    frameCount = gx::FrameCount;
    desyncFrame = gx::DesyncFrame;
    quit = gx::quit;
    theKey = gx::TheKey;
    ini = gx::gxini;
  }
  void Load() {
    gx::Input = input;
    gx::InputKeyDef = keyDef;
    gx::LogicalSeed = logicalSeed;
    gx::FrameCount = frameCount;
    gx::DesyncFrame = desyncFrame;
    gx::quit = quit;
    gx::TheKey = theKey;
    gx::gxini = ini;
  }
};

inline void InstallHooks() {
  gx::InputKeyHeld = [](int scan) {
    Machine* m = CurrentMachine();
    return m && m->keys && m->keys(scan);
  };
}

// Makes m the running machine.
inline void Use(Machine& m) {
  Machine*& cur = CurrentMachine();
  if (cur == &m) return;
  if (cur) cur->Save();
  cur = &m;
  m.Load();
  gx::SelectNetEngine(&m.net);
  gx::SelectComDriver(m.com);
  InstallHooks();
}

inline Machine::~Machine() {
  if (CurrentMachine() == this) {
    CurrentMachine() = nullptr;
    gx::SelectNetEngine(nullptr);
    gx::SelectComDriver(nullptr);
  }
  gx::DeleteComDriver(com);
}

// The lines of a machine's chat ring, oldest first (while the ring has not
// gone round).
inline std::vector<std::string> ChatOf(const Machine& m) {
  std::vector<std::string> v;
  for (int i = 0; i < m.net.chatWrite; ++i) v.push_back(m.net.ChatBuffer[i].str());
  return v;
}

inline bool InChat(const Machine& m, const std::string& line) {
  auto v = ChatOf(m);
  return std::find(v.begin(), v.end(), line) != v.end();
}

// Starts a machine's network as the program does: settings, input table,
// network start.
inline void Start(Machine& m, const std::string& name, int netLog = 0) {
  Use(m);
  gx::gxini = gx::gxinitype{};
  gx::gxini.NetworkName = name;
  gx::gxini.NetLog = static_cast<gx::Integer>(netLog);
  gx::gxini.ConsoleControl = 1;
  gx::InitializeInput();
  gx::GxnetInitialization();
  gx::StartNet();
  gx::LogicalSeed = 69;
  gx::FrameCount = 0;
  gx::DesyncFrame = -1;
  gx::quit = false;
}

// ---- in-memory cable ----

// The slot the in-memory cable is plugged into: the one a machine's line to
// the others (a null-modem cable) takes.
constexpr int kLineSlot = gx::NetSerial;

// A null-modem cable in memory with two ends: every byte one attached
// machine sends on its line slot reaches the machine at the other end,
// unless the filter drops it. A machine may be attached alone; its bytes
// are then only recorded.
class MemLine {
  // Shared by the cable and its two ends, which the machines' slots own.
  struct Cable {
    gx::NetState* owner[2] = {nullptr, nullptr};
    std::deque<gx::Byte> inbox[2];
    long sent[2] = {0, 0};
    std::function<bool(gx::NetState*, long, gx::Byte)> drop;
    std::map<gx::NetState*, std::vector<gx::Byte>> out;
  };
  class End final : public gx::NetTransport {
   public:
    End(std::shared_ptr<Cable> c, int end) : c_(std::move(c)), end_(end) {}
    bool Open(std::string&) override { return true; }
    void Put(gx::Byte b) override {
      Cable& c = *c_;
      int peer = 1 - end_;
      if (c.owner[peer]) {
        long n = c.sent[end_]++;
        if (!(c.drop && c.drop(c.owner[end_], n, b))) c.inbox[peer].push_back(b);
      }
      c.out[c.owner[end_]].push_back(b);
    }
    int Get() override {
      auto& q = c_->inbox[end_];
      if (q.empty()) return -1;
      int b = q.front();
      q.pop_front();
      return b;
    }

   private:
    std::shared_ptr<Cable> c_;
    int end_;
  };
  std::shared_ptr<Cable> cable_ = std::make_shared<Cable>();

 public:
  // Plugs the next free end into the machine's line slot and opens it.
  void Attach(Machine& m) {
    Use(m);
    int end = cable_->owner[0] ? 1 : 0;
    cable_->owner[end] = &m.net;
    gx::OpenConnection(kLineSlot, std::make_unique<End>(cable_, end));
  }

  // Filter: (sending engine, index of the byte among those it sent to the
  // other end, byte) -> drop it.
  std::function<bool(gx::NetState*, long, gx::Byte)>& drop = cable_->drop;
  std::map<gx::NetState*, std::vector<gx::Byte>>& out = cable_->out;  // everything each engine sent
};

// ---- packets built by the test ----

inline gx::Byte E(int v) { return static_cast<gx::Byte>((v & 63) + 32); }

// Appends S1, S2, N and the carriage return to a line's bytes.
inline std::string Checked(std::string body) {
  int s1 = 0, s2 = 0, n = 0;
  for (unsigned char c : body) {
    s1 += c;
    s2 += (c ^ s2);
    n += 1;
    s1 &= 0xFFFF;
    s2 &= 0xFFFF;
  }
  body += static_cast<char>(E(s1 % 64));
  body += static_cast<char>(E(s2 % 64));
  body += static_cast<char>(E(n % 64));
  body += '\r';
  return body;
}

inline std::string FrameLine(int number, int host, const std::vector<int>& values) {
  std::string b;
  b += static_cast<char>(E(number));
  b += static_cast<char>(E(host));
  for (int v : values) b += static_cast<char>(E(v));
  return Checked(b);
}

inline std::string SystemLine(int number, const std::string& from, const std::string& to, int command,
                              const std::string& payload) {
  std::string b;
  b += static_cast<char>(E(number));
  b += static_cast<char>(E(0));
  b += static_cast<char>(E(static_cast<int>(from.size())));
  b += from;
  b += static_cast<char>(E(static_cast<int>(to.size())));
  b += to;
  b += static_cast<char>(E(command));
  b += payload;
  return Checked(b);
}

inline std::string VarField(const std::string& name) { return std::string(1, static_cast<char>(E(static_cast<int>(name.size())))) + name; }

inline void Feed(int slot, const std::string& line) {
  for (unsigned char c : line) gx::ParseByte(slot, c);
}

// Pumps the running machine a number of times.
inline void Pump(int times = 1) {
  for (int i = 0; i < times; ++i) {
    gx::GXFPPserviceNet();
    platform::PumpEvents();
  }
}

// ---- lock-step battles of stand-ins ----

// Keys a machine holds in a frame: a pattern of the default map's keys that
// differs per machine (salt) and frame.
inline bool Held(int salt, long frame, int scan) {
  static const int keys[] = {72, 80, 75, 77, 57, 56, 17, 29};
  if (std::find(std::begin(keys), std::end(keys), scan) == std::end(keys)) return false;
  unsigned h = static_cast<unsigned>(salt * 7919 + frame * 104729 + scan * 31);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h % 4 == 0;
}

constexpr unsigned long long kStandInHashStart = 1469598103934665603ULL;

// One logical step of a stand-in simulation: the seed moves with every game
// host's inputs, so drifting inputs show as drifting seeds, and hash takes
// in the inputs of the frame.
inline void StandInStep(unsigned long long& hash) {
  for (int i = 1; i <= gx::GXFPPgamehosts(); ++i)
    for (int k = 1; k <= 20; ++k) {
      hash = (hash ^ gx::Input[i][k]) * 1099511628211ULL;
      gx::LogicalSeed = static_cast<gx::Longint>(static_cast<std::uint32_t>(gx::LogicalSeed) * 134775813u + 1u +
                                                 gx::Input[i][k] * static_cast<unsigned>(i * 21 + k));
    }
  ++gx::FrameCount;
}

// ---- fixtures ----

// A network test in a scratch folder of its own (NET.LOG and the files
// that are sent land there).
class ScratchDirTest : public ::testing::Test {
 protected:
  gxtest::TempDir dir;
  std::unique_ptr<gxtest::ChangeDir> cd = std::make_unique<gxtest::ChangeDir>(dir.path());
};

// One machine of its own, on a clock that moves a millisecond at every pump.
class OneMachineTest : public ScratchDirTest {
 protected:
  FakeClock clock{100, 0.001};
  Machine m;
};

}  // namespace nettest
