// Lock-step battles of separate processes over pseudo-terminal serial
// lines through a relay that drops, corrupts and delays bytes. Each machine
// is a forked process running the real input exchange; the parent is the
// line (a cable for two, a hub like a game server for three) and the clock.
//
// The machines' clock is shared memory that the parent moves on in steps of
// 0.25 s, but only while the line is quiet and every machine has pumped
// since the last step: a stalled battle reaches its resend times within
// milliseconds, and a machine the system has not scheduled cannot make the
// others give up.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exitchain.h"
#include "tests/support/nullmodem.h"
#include "tests/support/tempdir.h"
#include "game/ibmcom.h"
#include "tests/unit/net_harness.h"

namespace {

constexpr int kMaxMachines = 4;

struct Result {
  long frames = 0;
  unsigned long long hash = 0;
  long desync = 0;
  long lost = 0, bad = 0;
  int quit = 0;
};

struct Shared {
  std::atomic<double> now;
  std::atomic<long> pumps[kMaxMachines];
  // Bytes each machine has written to and read from its line.
  std::atomic<long> sent[kMaxMachines], received[kMaxMachines];
  std::atomic<int> ready[kMaxMachines];
  std::atomic<int> done[kMaxMachines];
  std::atomic<int> stop;
  Result result[kMaxMachines];
};

void PumpFor(double seconds) {
  double until = platform::MonotonicSeconds() + seconds;
  while (platform::MonotonicSeconds() < until) {
    gx::GXFPPserviceNet();
    platform::PumpEvents();
  }
}

bool AllSet(const std::atomic<int>* flags, int n) {
  for (int i = 0; i < n; ++i)
    if (!flags[i].load()) return false;
  return true;
}

// One machine's whole life: contact, launch, battle, then staying on the
// line so that the others can still get resends of its last packets.
int Machine(Shared* sh, int k, int machines, const std::string& device, int frames, int frameAdvance) {
  platform::SetTimeSource([sh] { return sh->now.load(); });
  platform::AddPumpHook([sh, k] {
    const auto& c = gx::Net->Connection[2];
    sh->sent[k] = c.bytesSent - gx::Com_TxCount();
    sh->received[k] = c.bytesReceived + gx::Com_RxCount();
    sh->pumps[k].fetch_add(1);
    sched_yield();
  });
  const char* names[] = {"ALPHA", "BRAVO", "CHARLIE", "DELTA"};
  ::setenv("GX_COM1", device.c_str(), 1);
  gx::gxini = gx::gxinitype{};
  gx::gxini.NetworkName = names[k];
  gx::gxini.NetworkModemPort = 1;
  gx::gxini.NetworkModemSpeed = 115200;
  gx::gxini.ConsoleControl = 1;
  gx::InitializeInput();
  gx::GxnetInitialization();
  gx::StartNet();
  gx::OpenConnection(gx::NetSerial);
  if (!gx::Net->Connection[2].active) return 3;
  gx::InputKeyHeld = [k](int scan) { return nettest::Held(k, gx::FrameCount, scan); };

  while (gx::GXFPPhosts() < machines) {
    gx::SendPing(2, "", gx::PingStamp());
    PumpFor(0.5);
  }
  for (bool all = false; !all;) {
    gx::GXFPPsetvar("READY", "1");
    PumpFor(1.0);
    all = true;
    for (int i = 1; i <= gx::GXFPPhosts(); ++i)
      all = all && gx::GetHostVar(static_cast<gx::Integer>(i), "READY") == "1";
  }
  for (int i = 0; i < machines; ++i) gx::GXFPPlockgamehost(names[i]);
  sh->ready[k] = 1;
  while (!AllSet(sh->ready, machines)) PumpFor(0.25);

  gx::Net->GameRunning = true;
  gx::LogicalSeed = 69;
  gx::FrameCount = 0;
  gx::DesyncFrame = -1;
  gx::quit = false;
  gx::AdvanceFrames(static_cast<gx::Integer>(frameAdvance));
  unsigned long long hash = nettest::kStandInHashStart;
  Result& r = sh->result[k];
  for (int f = 0; f < frames && !gx::quit; ++f) {
    gx::NetTransmit();
    gx::RecvInputs();
    if (gx::quit) break;
    nettest::StandInStep(hash);
    r.frames = gx::FrameCount;
  }
  r.hash = hash;
  r.desync = gx::DesyncFrame;
  r.quit = gx::quit ? 1 : 0;
  r.lost = gx::Net->Connection[2].lostPackets;
  r.bad = gx::Net->Connection[2].badPacketsReceived;
  sh->done[k] = 1;
  double lastResend = platform::MonotonicSeconds();
  while (!sh->stop.load()) {
    gx::GXFPPserviceNet();
    platform::PumpEvents();
    if (platform::MonotonicSeconds() - lastResend > gx::ResendToleranceTime) {
      gx::ResendPackets(2);
      lastResend = platform::MonotonicSeconds();
    }
  }
  return 0;
}

void RunBattle(int machines, int frames, int frameAdvance, const gxtest::LineFaults& faults) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  Shared* sh = new (mem) Shared();
  sh->now = 100.0;
  gxtest::Relay relay(machines, 12345);
  std::vector<pid_t> kids;
  for (int k = 0; k < machines; ++k) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int code = 2;
      try {
        code = Machine(sh, k, machines, relay.SlavePath(k), frames, frameAdvance);
      } catch (...) {
      }
      ::_exit(code);
    }
    kids.push_back(pid);
  }
  long snapshot[kMaxMachines] = {};
  int quietRounds = 0;
  bool faultsOn = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  bool timedOut = false;
  bool died = false;
  while (!AllSet(sh->done, machines) && !died) {
    for (pid_t p : kids) {
      int st = 0;
      if (::waitpid(p, &st, WNOHANG) == p) {
        died = true;  // a machine ended before its battle did
        ADD_FAILURE() << "machine process ended early, status " << st;
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      timedOut = true;
      break;
    }
    if (!faultsOn && AllSet(sh->ready, machines)) {
      relay.SetFaults(faults);
      faultsOn = true;
    }
    int moved = relay.Pump();
    if (moved > 0 || relay.Holding()) {
      quietRounds = 0;
      ::usleep(50);
      continue;
    }
    ::usleep(500);
    if (++quietRounds < 4) continue;
    // Time moves only when no byte is on its way anywhere: every byte a
    // machine wrote has reached the relay, every byte the relay passed on
    // has been read, and every machine has pumped since.
    bool quiet = true;
    for (int k = 0; k < machines; ++k)
      quiet = quiet && sh->pumps[k].load() >= snapshot[k] + 2 && sh->sent[k].load() == relay.readFrom[k] &&
              sh->received[k].load() == relay.writtenTo[k];
    if (!quiet) continue;
    for (int k = 0; k < machines; ++k) snapshot[k] = sh->pumps[k].load();
    sh->now = sh->now.load() + 0.25;
    quietRounds = 0;
  }
  sh->stop = 1;
  if (timedOut || died) {
    for (pid_t p : kids) ::kill(p, SIGKILL);
  }
  // The relay keeps passing bytes on while the machines end, so that none
  // waits on a line nobody reads any more; one that has not ended after
  // 20 s is killed.
  std::vector<int> statuses(kids.size(), 0);
  std::vector<bool> ended(kids.size(), false);
  const auto endBy = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (std::size_t left = kids.size(); left > 0;) {
    for (std::size_t k = 0; k < kids.size(); ++k) {
      if (ended[k] || ::waitpid(kids[k], &statuses[k], WNOHANG) != kids[k]) continue;
      ended[k] = true;
      --left;
    }
    if (left == 0) break;
    if (std::chrono::steady_clock::now() > endBy) {
      for (std::size_t k = 0; k < kids.size(); ++k) {
        if (!ended[k]) ::kill(kids[k], SIGKILL);
      }
    }
    relay.Pump();
    ::usleep(500);
  }
  if (!timedOut && !died) {
    for (int status : statuses) EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ASSERT_FALSE(timedOut);
  ASSERT_FALSE(died);
  long lost = 0, bad = 0;
  for (int k = 0; k < machines; ++k) {
    const Result& r = sh->result[k];
    SCOPED_TRACE("machine " + std::to_string(k));
    EXPECT_EQ(r.quit, 0);
    EXPECT_EQ(r.frames, frames);
    EXPECT_EQ(r.desync, -1);
    EXPECT_EQ(r.hash, sh->result[0].hash);
    lost += r.lost;
    bad += r.bad;
  }
  // The line really was bad, and the battle went on.
  EXPECT_GT(relay.dropped, 0);
  EXPECT_GT(relay.corrupted, 0);
  EXPECT_GT(bad, 0);
  EXPECT_GT(lost + bad, 0);
  sh->~Shared();
  ::munmap(mem, sizeof(Shared));
}

TEST(NetLockStep, TwoProcessesOverABadCableStayInStep) {
  RunBattle(2, 3000, 2, gxtest::LineFaults{1.0 / 4000, 1.0 / 4000, 2});
}

TEST(NetLockStep, ThreeProcessesThroughABadHubStayInStep) {
  RunBattle(3, 2000, 3, gxtest::LineFaults{1.0 / 5000, 1.0 / 5000, 2});
}

}  // namespace
