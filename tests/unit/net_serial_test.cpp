// The serial unit on pseudo-terminals, and two machines in one process in
// lock-step over a pty null-modem cable.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/exitchain.h"
#include "platform/speaker.h"
#include "tests/support/nullmodem.h"
#include "tests/support/tempdir.h"
#include "tests/unit/net_harness.h"

namespace {

using namespace nettest;
using gx::Integer;

// Reads what the master end of a pty has received, waiting up to ms.
std::string ReadMaster(int fd, std::size_t want, int ms = 2000) {
  std::string got;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The deadline is checked only between reads, so it relies on a read that returns at once when
  // nothing waits. Servicing the port on each turn lets queued bytes leave during the wait.
  while (got.size() < want && std::chrono::steady_clock::now() < until) {
    gx::Com_Service();
    char buf[4096];
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    else ::usleep(200);
  }
  return got;
}

TEST(NetSerial, InstallSettingsAndRings) {
  gxtest::PtyEnd pty = gxtest::OpenPtyEnd();
  ::setenv("GX_COM1", pty.slavePath.c_str(), 1);
  ::setenv("GX_COM2", "/nonexistent/ttyX", 1);
  Integer e = -1;
  // Error 1 is a port number that is not accepted, 2 a device that cannot be opened, 3 an install
  // while a port is already installed.
  for (int port : {0, 5}) {
    gx::Com_Install(port, e);
    EXPECT_EQ(e, 1) << port;
  }
  gx::Com_Install(2, e);
  EXPECT_EQ(e, 2);
  EXPECT_NE(gx::Com_ErrorText().find("/nonexistent/ttyX"), std::string::npos);
  EXPECT_FALSE(gx::Com_Installed());
  EXPECT_EQ(gx::Com_Rx(), -1);

  gx::Com_Install(1, e);
  ASSERT_EQ(e, 0);
  gx::Com_Install(1, e);
  EXPECT_EQ(e, 3);
  // In the UART's modem control register 0x0A is RTS (bit 1) and OUT2 (bit 3); raising DTR adds
  // bit 0, giving 0x0B.
  EXPECT_EQ(gx::Com_ModemControl() & 0x0A, 0x0A);
  gx::Com_Raise_DTR();
  EXPECT_EQ(gx::Com_ModemControl() & 0x0B, 0x0B);
  gx::Com_Set_Speed(9600);
  EXPECT_EQ(gx::Com_Divisor(), 12);
  // The divisor is 115200 / speed, so 9600 gives 12. Speed 1 would need 115200, more than a 16-bit
  // divisor holds; 57600 is the divisor for speed 2.
  gx::Com_Set_Speed(1);
  EXPECT_EQ(gx::Com_Divisor(), 57600);
  struct P {
    gx::Com_Parity p;
    int stop;
    int lcr;
  };
  // Line control bits 0-1 set the word length, bit 2 the second stop bit, bits 3-5 the parity.
  // With parity the word has 7 bits: 0x1A is 2 (7 bits) + 8 (parity on) + 0x10 (even). Without it
  // 0x03 is 8 bits, and a second stop bit adds 4.
  for (P c : {P{gx::Com_none, 1, 0x03}, P{gx::Com_even, 1, 0x1A}, P{gx::Com_odd, 1, 0x0A},
              P{gx::Com_zero, 1, 0x3A}, P{gx::Com_one, 1, 0x2A}, P{gx::Com_none, 2, 0x07}}) {
    gx::Com_Set_Parity(c.p, c.stop);
    EXPECT_EQ(gx::Com_LineControl(), c.lcr);
  }
  gx::Com_Set_Parity(gx::Com_none, 1);

  // Sending: the bytes leave on the line.
  gx::Com_Tx_string("at\r");
  EXPECT_EQ(ReadMaster(pty.master, 3), "at\r");
  EXPECT_TRUE(gx::Com_Tx_Empty());

  // Receiving: 5000 bytes arrive, the ring keeps 4096, the rest is dropped.
  EXPECT_EQ(gx::Com_Rx(), -1);
  std::string data(5000, 'x');
  for (int i = 0; i < 5000; ++i) data[i] = static_cast<char>('A' + i % 26);
  std::size_t written = 0;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (written < data.size() && std::chrono::steady_clock::now() < until) {
    // The line may take part of a chunk or nothing, so only the bytes taken are counted.
    ssize_t w = ::write(pty.master, data.data() + written, std::min<std::size_t>(512, data.size() - written));
    if (w > 0) written += static_cast<std::size_t>(w);
    for (int k = 0; k < 20; ++k) {
      gx::Com_Service();
      ::usleep(100);
    }
  }
  for (int k = 0; k < 200 && gx::Com_RxCount() < 4096; ++k) {
    gx::Com_Service();
    ::usleep(500);
  }
  ASSERT_EQ(written, data.size());
  EXPECT_EQ(gx::Com_RxCount(), 4096);
  // Reading the start of the pattern first shows that the oldest bytes were kept: the 904 that did
  // not fit were the newest.
  EXPECT_EQ(gx::Com_Rx(), 'A');
  EXPECT_EQ(gx::Com_Rx(), 'B');
  gx::Com_Flush_Rx();
  EXPECT_TRUE(gx::Com_Rx_Empty());
  gx::Com_Deinstall();
  EXPECT_FALSE(gx::Com_Installed());
  gxtest::ClosePtyEnd(pty);
}

TEST(NetSerial, ASerialSlotThatCannotOpenIsReportedAndStaysClosed) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  Machine m;
  Start(m, "ALPHA");
  ::setenv("GX_COM3", "/nonexistent/ttyY", 1);
  gx::gxini.NetworkModemPort = 3;
  testing::internal::CaptureStdout();
  gx::OpenConnection(gx::NetSerial);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("ERROR!  Cannot open serial port COM3"), std::string::npos) << out;
  EXPECT_FALSE(gx::Net->Connection[2].active);
  gx::gxini.NetworkModemPort = 0;
  testing::internal::CaptureStdout();
  // A device that cannot be opened is only reported, but port 0 in the configuration halts the
  // program after its message.
  EXPECT_THROW(gx::OpenConnection(gx::NetSerial), platform::HaltRequest);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("ERROR!  No modem device in configuration!"),
            std::string::npos);
}

// The hash of one stand-in step's inputs.
unsigned long long StepAndHash() {
  unsigned long long h = kStandInHashStart;
  StandInStep(h);
  return h;
}

TEST(NetSerial, TwoMachinesOverAPtyCableStayInStepAndADesyncIsCaughtOnce) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  gxtest::Relay relay(2);
  int hook = platform::AddPumpHook([&] { relay.Pump(); });
  ::setenv("GX_COM1", relay.SlavePath(0).c_str(), 1);
  ::setenv("GX_COM2", relay.SlavePath(1).c_str(), 1);
  Machine a, b;
  Machine* ms[2] = {&a, &b};
  const char* names[2] = {"ALPHA", "BRAVO"};
  for (int i = 0; i < 2; ++i) {
    Start(*ms[i], names[i]);
    gx::gxini.NetworkModemPort = static_cast<Integer>(i + 1);
    gx::gxini.NetworkModemSpeed = 115200;
    gx::OpenConnection(gx::NetSerial);
    ASSERT_TRUE(gx::Net->Connection[2].active);
    // The closure outlives this turn of the loop, so it holds its own copy of the index.
    int salt = i;
    ms[i]->keys = [salt](int scan) { return Held(salt, gx::FrameCount, scan); };
  }
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (bool both = false; !both && std::chrono::steady_clock::now() < until;) {
    // Contact counts only when both machines know two hosts in the same round; otherwise both ping
    // again.
    both = true;
    for (Machine* m : ms) {
      Use(*m);
      gx::SendPing(2, "", gx::PingStamp());
      Pump(20);
      both = both && gx::GXFPPhosts() == 2;
    }
  }
  for (Machine* m : ms) {
    Use(*m);
    ASSERT_EQ(gx::GXFPPhosts(), 2);
    gx::GXFPPlockgamehost("ALPHA");
    gx::GXFPPlockgamehost("BRAVO");
    gx::Net->GameRunning = true;
  }
  platform::SpeakerClearLog();
  const int frames = 600;
  std::vector<unsigned long long> hashes[2];
  for (int f = 0; f < frames; ++f) {
    if (f == 500) {
      Use(b);
      gx::LogicalSeed ^= 1;  // BRAVO's battle drifts
    }
    // Both transmit before either receives. They share one thread, so a machine waiting in
    // RecvInputs for a packet not yet sent would keep the other from sending it, until the wait
    // timed out and set quit.
    for (Machine* m : ms) {
      Use(*m);
      gx::NetTransmit();
    }
    for (int i = 0; i < 2; ++i) {
      Use(*ms[i]);
      gx::RecvInputs();
      ASSERT_FALSE(gx::quit) << names[i] << " frame " << f;
      hashes[i].push_back(StepAndHash());
    }
  }
  platform::RemovePumpHook(hook);
  // The changed seed leaves the exchanged inputs alone, so the hashes agree over all 600 frames.
  EXPECT_EQ(hashes[0], hashes[1]);  // the same inputs in the same frames
  for (Machine* m : ms) {
    Use(*m);
    EXPECT_EQ(gx::DesyncFrame, 500);
  }
  auto tones = platform::SpeakerLog();
  // Another 99 frames follow the drift, so these exact counts hold only if each machine sounds its
  // alarm once.
  EXPECT_EQ(std::count_if(tones.begin(), tones.end(), [](auto& t) { return t.hz == 100; }), 4);  // twice per machine
  EXPECT_EQ(std::count_if(tones.begin(), tones.end(), [](auto& t) { return t.hz == 150; }), 4);
}

}  // namespace
