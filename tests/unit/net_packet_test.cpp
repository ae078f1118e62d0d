// The packet engine: wire bytes, the parser's rules, system commands,
// resend timing of the frame packet wait and recovery of a lost packet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/speaker.h"
#include "tests/support/tempdir.h"
#include "tests/unit/net_harness.h"

namespace {

using namespace nettest;
using gx::Byte;

class NetPacket : public ScratchDirTest {};

// Two machines, ALPHA and BRAVO, on one in-memory line, on a clock that
// moves a millisecond at every pump.
class NetPacketPair : public NetPacket {
 protected:
  FakeClock clock{100, 0.001};
  Machine a, b;
  MemLine line;
  void SetUp() override {
    Start(a, "ALPHA");
    Start(b, "BRAVO");
    line.Attach(a);
    line.Attach(b);
  }
  // The two pump in turn, three times each: what either sent has arrived.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      Use(a);
      Pump();
      Use(b);
      Pump();
    }
  }
};

// Every value waiting in a host's input ring.
std::vector<int> Drain(int host) {
  std::vector<int> v;
  auto& H = gx::Net->Host[host];
  while (H.ringRead != H.ringWrite) v.push_back(gx::GXFPPrecvByte(static_cast<gx::Integer>(host)));
  return v;
}

TEST_F(NetPacket, FramePacketOnAFreshConnectionIsByteExact) {
  FakeClock clock;
  Machine a;
  Start(a, "ALPHA");
  MemLine line;
  line.Attach(a);
  ASSERT_EQ(gx::GXFPPwhoami(), 1);
  gx::GXFPPnewpacket();
  gx::GXFPPsendByte(69);  // taken modulo 64: 5
  gx::GXFPPsendByte(63);
  gx::GXFPPsendpacket();
  gx::GXFPPserviceNet();
  EXPECT_EQ(line.out[&a.net], (std::vector<Byte>{33, 33, 37, 95, 38, 63, 36, 13}));
  // The loopback slot got the same packet and handed it to the own host.
  EXPECT_EQ(Drain(1), (std::vector<int>{5, 63, -1}));
}

TEST_F(NetPacket, ParserAppliesCheckSequenceDuplicateAndEchoRules) {
  FakeClock clock(100, 0.001);
  Machine a;
  Start(a, "ALPHA");
  MemLine line;
  line.Attach(a);
  auto& c = gx::Net->Connection[kLineSlot];
  Feed(kLineSlot, SystemLine(1, "BRAVO", "", gx::CmdPing, ""));
  ASSERT_EQ(gx::GetHost("BRAVO"), 2);
  platform::SpeakerClearLog();

  struct Case {
    const char* what;
    std::string line;
    std::vector<int> ring;  // values host 2's ring takes
    int bad, lost;          // counters of the line slot afterwards
  };
  std::string corrupt = FrameLine(2, 2, {7});
  corrupt[2] = static_cast<char>(E(8));
  const Case cases[] = {
      {"accepted", FrameLine(2, 2, {1, 2}), {1, 2, -1}, 0, 0},
      {"duplicate", FrameLine(2, 2, {1, 2}), {}, 0, 0},
      {"gap: refused and counted", FrameLine(4, 2, {9}), {}, 0, 1},
      {"the missing one", FrameLine(3, 2, {3}), {3, -1}, 0, 1},
      {"then the next", FrameLine(4, 2, {4}), {4, -1}, 0, 1},
      {"no values", FrameLine(5, 2, {}), {-1}, 0, 1},
      {"check failure", corrupt, {}, 1, 1},
      {"sync line", "\r", {}, 1, 1},
      {"too short", "ab\r", {}, 2, 1},
      {"three blanks", "   \r", {}, 3, 1},
      {"own index on a line: echo", FrameLine(6, 1, {5}), {}, 3, 1},
      {"unknown index", FrameLine(6, 9, {5}), {}, 4, 1},
      {"still in sequence", FrameLine(6, 2, {6}), {6, -1}, 4, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Feed(kLineSlot, k.line);
    EXPECT_EQ(Drain(2), k.ring);
    EXPECT_EQ(c.badPacketsReceived, k.bad);
    EXPECT_EQ(c.lostPackets, k.lost);
  }
  EXPECT_EQ(gx::Net->Host[2].lostPackets, 1);
  EXPECT_EQ(c.framePacketsReceived, 5);
  // The refused out-of-sequence packet sounded two 200 Hz tones; the check
  // failure outside a battle none.
  auto tones = platform::SpeakerLog();
  EXPECT_EQ(std::count_if(tones.begin(), tones.end(), [](auto& t) { return t.hz == 200; }), 2);
  EXPECT_EQ(std::count_if(tones.begin(), tones.end(), [](auto& t) { return t.hz == 300; }), 0);
  EXPECT_EQ(gx::Net->Host[1].ringRead, gx::Net->Host[1].ringWrite);  // the echo reached no one
}

TEST_F(NetPacket, SystemPacketsThatRunPastTheirLineOrSpeakForOthersAreRefused) {
  FakeClock clock(100, 0.001);
  Machine a;
  Start(a, "ALPHA");
  MemLine line;
  line.Attach(a);
  gx::OpenConnection(gx::NetWinsock);  // not available: stays closed
  EXPECT_FALSE(gx::Net->Connection[5].active);
  auto& cl = gx::Net->Connection[kLineSlot];

  // Sender name length 40 on a line far shorter.
  std::string b;
  b += static_cast<char>(E(1));
  b += static_cast<char>(E(0));
  b += static_cast<char>(E(40));
  b += "BRAVO";
  Feed(kLineSlot, Checked(b));
  // A SETVAR whose name field runs past the line.
  Feed(kLineSlot, SystemLine(1, "BRAVO", "", gx::CmdSetvar, std::string(1, static_cast<char>(E(30))) + "AB"));
  EXPECT_EQ(cl.badPacketsReceived, 2);
  EXPECT_EQ(gx::GXFPPhosts(), 1);

  // The own name coming back on a line is an echo.
  Feed(kLineSlot, SystemLine(1, "ALPHA", "", gx::CmdSetvar, VarField("STATUS") + "DEAD"));
  EXPECT_EQ(gx::GetHostVar(1, "STATUS"), "ONLINE");

  // BRAVO is first heard on the line slot; the same name on slot 4 is refused.
  Feed(kLineSlot, SystemLine(1, "BRAVO", "", gx::CmdSetvar, VarField("STATUS") + "ONLINE"));
  Feed(4, SystemLine(2, "BRAVO", "", gx::CmdSetvar, VarField("STATUS") + "DEAD"));
  EXPECT_EQ(gx::GXFPPgetvar("BRAVO", "STATUS"), "ONLINE");
  EXPECT_EQ(gx::Net->Connection[4].badPacketsReceived, 1);

  // GETVAR is answered on its slot with a SETVAR to the asker.
  Feed(kLineSlot, SystemLine(2, "BRAVO", "ALPHA", gx::CmdGetvar, VarField("STATUS")));
  gx::GXFPPserviceNet();
  std::string sent(line.out[&a.net].begin(), line.out[&a.net].end());
  EXPECT_NE(sent.find("%ALPHA%BRAVO%&STATUSONLINE"), std::string::npos);

  // A packet addressed to another host still counts for its numbering.
  Feed(kLineSlot, SystemLine(3, "BRAVO", "CHARLIE", gx::CmdSetvar, VarField("STATUS") + "DEAD"));
  EXPECT_EQ(gx::Net->Host[2].lastPacket, 3);
  EXPECT_EQ(gx::GXFPPgetvar("BRAVO", "STATUS"), "ONLINE");
  // Out of sequence system packets are taken; older ones are duplicates.
  Feed(kLineSlot, SystemLine(7, "BRAVO", "", gx::CmdSetvar, VarField("MODE") + "A"));
  Feed(kLineSlot, SystemLine(5, "BRAVO", "", gx::CmdSetvar, VarField("MODE") + "B"));
  EXPECT_EQ(gx::GXFPPgetvar("BRAVO", "MODE"), "A");
  EXPECT_EQ(cl.lostPackets, 3);
}

TEST_F(NetPacketPair, MessagesVariablesAndRealPingTimesBetweenTwoMachines) {
  Settle();
  Use(a);
  gx::GXFPPsendMessage("", "hello");
  gx::GXFPPsetvar("STATUS", "STANDBY");
  Settle();
  Use(a);
  auto said = [](const Machine& m) {
    auto v = ChatOf(m);
    return std::count(v.begin(), v.end(), "[ALPHA] hello");
  };
  EXPECT_EQ(said(a), 1);
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "STATUS"), "STANDBY");
  Use(b);
  EXPECT_EQ(said(b), 1);
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "STATUS"), "STANDBY");
  EXPECT_EQ(gx::GXFPPhosts(), 2);
  EXPECT_TRUE(InChat(b, "*ALPHA has connected*"));

  // A ping out at t, answered 0.2 s later, back 0.1 s after that.
  Use(a);
  gx::SendPing(kLineSlot, "BRAVO", gx::PingStamp());
  Pump();
  clock.Advance(0.2);
  Use(b);
  Pump(2);
  clock.Advance(0.1);
  Use(a);
  Pump();
  gx::Integer hb = gx::GetHost("BRAVO");
  EXPECT_NEAR(gx::Net->Host[hb].pingRoundTrip, 0.3, 0.01);
}

// A call sign with bytes that no packet carries ("José" in UTF-8) is known
// by the name its packets carry, on its own station as on the others: its
// own packets come back to it and no second host appears.
TEST_F(NetPacket, ACallSignOfOtherBytesIsTheNameOnTheLine) {
  FakeClock clock(100, 0.001);
  Machine a, b;
  MemLine line;
  Start(a, "Jos\xC3\xA9");
  Start(b, "BRAVO");
  line.Attach(a);
  line.Attach(b);
  for (int i = 0; i < 3; ++i)
    for (Machine* m : {&a, &b}) {
      Use(*m);
      Pump();
    }
  for (Machine* m : {&a, &b}) {
    Use(*m);
    SCOPED_TRACE(m->net.NetName.str());
    std::vector<std::string> names;
    for (int i = 1; i <= gx::GXFPPhosts(); ++i) names.push_back(gx::GXFPPhostname(static_cast<gx::Integer>(i)));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"BRAVO", "Jos??"}));
  }
  Use(a);
  EXPECT_EQ(gx::GXFPPhostname(gx::GXFPPwhoami()), "Jos??");
  EXPECT_EQ(gx::GetHostVar(gx::GXFPPwhoami(), "STATUS"), "ONLINE");
  EXPECT_EQ(gx::GXFPPhosts(), 2);
}

TEST_F(NetPacket, SilentPeerGetsResendsAt10_13_16_19_29AndTheWaitEndsAt30) {
  FakeClock clock(100, 0.001);
  Machine a;
  Start(a, "ALPHA");
  MemLine line;
  line.Attach(a);
  gx::GXFPPlockgamehost("ALPHA");
  gx::GXFPPlockgamehost("ZULU");
  gx::Net->GameRunning = true;
  gx::NetTransmit();
  std::size_t sent = line.out[&a.net].size();
  std::vector<double> resends;
  double start = clock.now();
  int hook = platform::AddPumpHook([&] {
    if (line.out[&a.net].size() != sent) {
      resends.push_back(clock.now() - start);
      sent = line.out[&a.net].size();
    }
  });
  gx::RecvInputs();
  double ended = clock.now() - start;
  platform::RemovePumpHook(hook);
  ASSERT_EQ(resends.size(), 5u);
  const double want[] = {10, 13, 16, 19, 29};
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(resends[i], want[i], 0.01) << i;
  EXPECT_NEAR(ended, 30, 0.01);
  EXPECT_TRUE(gx::quit);
  EXPECT_EQ(gx::GXFPPhostname(2), "ZULU");  // a game host never times out
}

TEST_F(NetPacketPair, LostFramePacketIsRecoveredByOneResendAndNoKeepAliveJumpsPastIt) {
  Settle();
  for (Machine* m : {&a, &b}) {
    Use(*m);
    gx::GXFPPlockgamehost("ALPHA");
    gx::GXFPPlockgamehost("BRAVO");
    gx::Net->GameRunning = true;
  }
  bool dropping = false;
  line.drop = [&](gx::NetState* from, long, Byte) { return dropping && from == &a.net; };
  Use(a);
  for (int k = 1; k <= 6; ++k) {
    gx::GXFPPnewpacket();
    gx::GXFPPsendByte(k);
    gx::GXFPPsendpacket();
    dropping = (k == 2);
    gx::GXFPPserviceNet();
    dropping = false;
  }
  Use(b);
  Pump();
  EXPECT_EQ(Drain(1), (std::vector<int>{1, -1}));
  EXPECT_GT(gx::Net->Host[1].lostPackets, 0);

  // Both stall; A's line stays quiet (no keep-alive ping).
  Use(a);
  std::size_t before = line.out[&a.net].size();
  clock.Advance(6);
  Pump();
  EXPECT_EQ(line.out[&a.net].size(), before);

  gx::ResendPackets(kLineSlot);
  Pump();
  Use(b);
  Pump();
  EXPECT_EQ(Drain(1), (std::vector<int>{2, -1, 3, -1, 4, -1, 5, -1, 6, -1}));

  // After the battle the keep-alive comes back.
  Use(a);
  gx::Net->GameRunning = false;
  before = line.out[&a.net].size();
  clock.Advance(6);
  Pump(2);
  EXPECT_GT(line.out[&a.net].size(), before);
}

TEST_F(NetPacketPair, InitialContactCountsTheHostsAndClearnetEmptiesRings) {
  Use(b);
  gx::SendPing(kLineSlot, "", gx::PingStamp());
  Pump();
  Use(a);
  testing::internal::CaptureStdout();
  gx::GXFPPconnect();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "CONTACT!...2 hosts detected during initial contact.\n");
  gx::GXFPPnewpacket();
  gx::GXFPPsendpacket();
  gx::GXFPPclearnet(0.5f);
  EXPECT_EQ(gx::GXFPPrecvByte(1), -1);
}

TEST_F(NetPacket, NetLogRecordsBytesAndVerdicts) {
  FakeClock clock;
  {
    Machine a;
    Start(a, "ALPHA", 1);
    Feed(1, "\r");
    Feed(1, "abcd\r");
  }
  std::string log = dir.Read("NET.LOG");
  for (const char* want : {"[STARTNET]", ">1 ", "<1 <<PACKET SYNC>>", "<1 **CRC FAILED!  PACKET REJECTED!**",
                           "<1 <<CRC PASSED>>", "< <<System Packet>>", "[GETHOST: ALPHA (NEW)]", "I = 0 IEND = 1"})
    EXPECT_NE(log.find(want), std::string::npos) << want;
}

}  // namespace
