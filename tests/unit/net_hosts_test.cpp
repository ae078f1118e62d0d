// The host table and network variables: game host order, limits, time-outs,
// variables and the text-file transfer.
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

class NetHosts : public OneMachineTest {
 protected:
  void SetUp() override { Start(m, "OWN"); }
  std::vector<std::string> Names() {
    std::vector<std::string> v;
    for (int i = 1; i <= gx::GXFPPhosts(); ++i) v.push_back(gx::GXFPPhostname(static_cast<gx::Integer>(i)));
    return v;
  }
  int Tones(int hz) {
    auto t = platform::SpeakerLog();
    return static_cast<int>(std::count_if(t.begin(), t.end(), [hz](auto& x) { return x.hz == hz; }));
  }
};

TEST_F(NetHosts, GameHostsStandFirstInByteOrderOfTheirNames) {
  struct Case {
    std::vector<std::string> lock;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {{"CHARLIE", "ALPHA", "BRAVO"}, {"ALPHA", "BRAVO", "CHARLIE", "OWN"}},
      {{"BRAVO", "CHARLIE", "ALPHA"}, {"ALPHA", "BRAVO", "CHARLIE", "OWN"}},
      {{"ABC", "AB", "OWN"}, {"AB", "ABC", "OWN"}},
      {{"b", "B", "Z"}, {"B", "Z", "b", "OWN"}},  // bytes, not letters
  };
  for (const Case& c : cases) {
    Start(m, "OWN");
    for (auto& n : c.lock) EXPECT_TRUE(gx::GXFPPlockgamehost(n));
    EXPECT_EQ(Names(), c.order);
    EXPECT_EQ(gx::GXFPPgamehosts(), static_cast<int>(c.lock.size()));
  }
  // Unlocking puts the host behind the game hosts.
  Start(m, "OWN");
  for (const char* n : {"CHARLIE", "ALPHA", "BRAVO"}) gx::GXFPPlockgamehost(n);
  gx::GXFPPunlockgamehost("ALPHA");
  EXPECT_EQ(Names(), (std::vector<std::string>{"BRAVO", "CHARLIE", "ALPHA", "OWN"}));
  EXPECT_EQ(gx::GXFPPgamehosts(), 2);
  EXPECT_TRUE(InChat(m, "*ALPHA has left combat*"));
}

TEST_F(NetHosts, TableLimitsHold) {
  // A 17th game host is refused.
  for (int i = 1; i <= 16; ++i) EXPECT_TRUE(gx::GXFPPlockgamehost("P" + std::to_string(100 + i)));
  EXPECT_FALSE(gx::GXFPPlockgamehost("P200"));
  EXPECT_EQ(gx::GXFPPgamehosts(), 16);
  EXPECT_FALSE(gx::TooManyGameHostsMessage().empty());
  // A full table ignores new names, also on the line.
  while (gx::GXFPPhosts() < gx::MaxHosts) gx::GetHost("H" + std::to_string(gx::GXFPPhosts()));
  EXPECT_EQ(gx::GetHost("NEWCOMER"), 0);
  Feed(1, SystemLine(1, "STRANGER", "", gx::CmdPing, ""));
  EXPECT_EQ(gx::GXFPPhosts(), gx::MaxHosts);
  // A name longer than 16 is one host, by its first 16 characters.
  Start(m, "OWN");
  EXPECT_EQ(gx::GetHost("ABCDEFGHIJKLMNOPQRST"), gx::GetHost("ABCDEFGHIJKLMNOPXYZ"));
  EXPECT_EQ(gx::GXFPPhosts(), 2);
}

TEST_F(NetHosts, RemovingShiftsLaterHostsAndZeroFillsTheLast) {
  gx::GetHost("A");
  gx::GetHost("B");
  gx::SetHostVar(gx::GetHost("B"), "X", "1");
  gx::RemoveHost("A");
  EXPECT_EQ(Names(), (std::vector<std::string>{"OWN", "B"}));
  EXPECT_EQ(gx::GetHostVar(2, "X"), "1");
  gx::RemoveHost("B");
  EXPECT_EQ(gx::GXFPPhosts(), 1);
  EXPECT_EQ(gx::GetHostVar(2, "X"), "");
  EXPECT_TRUE(gx::Net->Host[2].name.empty());
}

TEST_F(NetHosts, VariablesSetDeleteClearAndFill) {
  gx::Integer h = gx::GetHost("B");
  gx::SetHostVar(h, "COLOR", "RED");
  EXPECT_EQ(gx::GetHostVar(h, "COLOR"), "RED");
  gx::SetHostVar(h, "COLOR", "");
  EXPECT_EQ(gx::GetHostVar(h, "COLOR"), "");
  // Clearing sets "XXX" everywhere, the own host too; the next SETVAR wins.
  gx::GXFPPclearVars("STATUS");
  EXPECT_EQ(gx::GetHostVar(1, "STATUS"), "XXX");
  EXPECT_EQ(gx::GetHostVar(h, "STATUS"), "XXX");
  gx::GXFPPsetvar("STATUS", "ONLINE");
  Pump();
  EXPECT_EQ(gx::GetHostVar(1, "STATUS"), "ONLINE");
  // Becoming ready sounds two 1100 Hz tones.
  platform::SpeakerClearLog();
  gx::SetHostVar(h, "STATUS", "ONLINE");
  gx::SetHostVar(h, "STATUS", "STANDBY");
  EXPECT_EQ(Tones(1100), 2);
  // A full table refuses new names with a 900 Hz tone, updates old ones.
  for (int k = 0; k < 15; ++k) gx::SetHostVar(h, "V" + std::to_string(k), "x");
  gx::SetHostVar(h, "ONEMORE", "y");
  EXPECT_EQ(gx::GetHostVar(h, "ONEMORE"), "");
  EXPECT_EQ(Tones(900), 1);
  gx::SetHostVar(h, "V3", "z");
  EXPECT_EQ(gx::GetHostVar(h, "V3"), "z");
}

TEST_F(NetHosts, TimeOutsRemoveDeadAndSilentHostsButNotGameHostsOrTheOwn) {
  Feed(1, SystemLine(9, "DEADONE", "", gx::CmdSetvar, VarField("STATUS") + "DEAD"));
  gx::GetHost("QUIET");
  gx::GXFPPlockgamehost("PLAYER");
  Pump();
  EXPECT_EQ(Names(), (std::vector<std::string>{"PLAYER", "OWN"}));
  EXPECT_TRUE(InChat(m, "*DEADONE has disconnected*"));
  EXPECT_TRUE(InChat(m, "*QUIET lost connection*"));
  // Sixty seconds of pumping: the own host hears its keep-alive pings.
  gx::GetHost("LATER");
  for (int i = 0; i < 60; ++i) {
    clock.Advance(1);
    Pump();
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"PLAYER", "OWN"}));
}

TEST_F(NetHosts, InputRingNeverOverflows) {
  gx::Integer own = gx::GXFPPwhoami();
  std::vector<int> values(40, 7);
  int base = gx::Net->Host[own].lastPacket;
  int taken = 0;
  for (int n = 1; n <= 10; ++n) {
    Feed(1, FrameLine(base + n, own, values));
    if (gx::Net->Host[own].lastPacket == base + n) ++taken;
  }
  EXPECT_EQ(taken, 6);  // 6 x 41 values fit in 255
  auto& H = gx::Net->Host[own];
  EXPECT_EQ((H.ringWrite - H.ringRead + 256) % 256, 6 * 41);
  while (gx::GXFPPrecvByte(own) != -1) {
  }
  Feed(1, FrameLine(base + 7, own, values));  // room again: the refused one comes in
  EXPECT_EQ(gx::Net->Host[own].lastPacket, base + 7);
}

TEST_F(NetHosts, TextFileTravelsIntoNetGxbThroughTheLoopbackOnlyWhenTaken) {
  dir.Write("MY.GXB", "VESSEL\t1\r\n\r\nSIDE 2\r\n");
  // Outside the launch's transfer, and from a host it does not name, no
  // file is taken.
  EXPECT_TRUE(gx::GXFPPsendasciifile("MY.GXB", ""));
  EXPECT_FALSE(gx::GXFPPhostFileReady());
  EXPECT_FALSE(dir.Exists("NET.GXB"));
  gx::Net->downloadsOpen = true;
  gx::Net->downloadFrom = "SOMEONE";
  EXPECT_TRUE(gx::GXFPPsendasciifile("MY.GXB", ""));
  EXPECT_FALSE(gx::GXFPPhostFileReady());

  gx::Net->downloadFrom = gx::Net->NetName;
  EXPECT_TRUE(gx::GXFPPsendasciifile("MY.GXB", ""));
  EXPECT_TRUE(gx::GXFPPhostFileReady());
  EXPECT_FALSE(gx::GXFPPhostFileOpen());
  // An empty line travels as a blank, a tab as a blank.
  EXPECT_EQ(dir.Read("NET.GXB"), "VESSEL 1\r\n \r\nSIDE 2\r\n");
  gx::GXFPPclearHostFileReady();
  EXPECT_FALSE(gx::GXFPPhostFileReady());
  EXPECT_FALSE(gx::GXFPPsendasciifile("MISSING.GXB", ""));
}

}  // namespace
