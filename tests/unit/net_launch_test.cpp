// The launch and landing handshakes on a station alone, the values they
// publish, and the packet rules that keep a launch and the end of a battle
// safe on a bad line: damaged names, a name heard once, and system packets
// that would jump past a lost frame packet.
#include <gtest/gtest.h>

#include <string>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/gx_launch.h"
#include "game/gxnet.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/keyboard.h"
#include "tests/runner/battle_state.h"
#include "tests/support/tempdir.h"
#include "tests/unit/game_fixture.h"
#include "tests/unit/net_harness.h"

namespace {

using namespace nettest;

const std::string kDuel = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/duel.gxb";

// The game started headless in the current folder, its network as the
// station ALPHA with NET.LOG written.
void StartAlpha() {
  gxrun::StartHeadlessGame();
  gx::InstallSoundInterrupts();
  gx::gxini.NetworkName = "ALPHA";
  gx::gxini.NetLog = 1;
  gx::StartNet();
}

TEST(NetLaunch, AStationAloneLaunchesOnItsOwnAnswersAndLandsAtOnce) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("CURRENT.GXB", gxtest::ReadFileText(kDuel));
  StartAlpha();
  // A damaged name that passed the check characters, heard once: the
  // launch does not wait for it for long and leaves it out.
  Feed(gx::NetLoopback, SystemLine(1, "ALPHa", "", gx::CmdPing, ""));
  ASSERT_EQ(gx::GXFPPhosts(), 2);
  ASSERT_TRUE(gx::LoginSequence());
  EXPECT_EQ(dir.Read("NET.GXB"), gxtest::ReadFileText(kDuel));
  EXPECT_EQ(gx::GXFPPgamehosts(), 1);
  EXPECT_EQ(gx::Vessel[1]->control, gx::Player);
  EXPECT_EQ(gx::Vessel[1]->ControlParam, 1);
  EXPECT_EQ(gx::ScreenVessel, 1);
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "HOSTS"), "ALPHA ");
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "VERSION"), "v18.1");
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "STATUS"), "GAME");
  gx::LogoutSequence();
  gx::GXFPPserviceNet();
  EXPECT_EQ(gx::GXFPPgamehosts(), 0);
  EXPECT_EQ(gx::GXFPPgetvar("ALPHA", "STATUS"), "ONLINE");
  const std::string log = dir.Read("NET.LOG");
  for (const char* line : {"[LAUNCH: FBM: You're the first pilot ready... your mission is cleared...]",
                           "[LAUNCH: ONCOMP: UPLOADING MISSION PARAMETERS...]",
                           "[LAUNCH: ONCOMP: STAGE 1 STANDING BY... PASSED]",
                           "[LAUNCH: ONCOMP: STAGE 5 CONTROL RESPONSE CHECK... PASSED]",
                           "[LAUNCH: ONCOMP: STAGE 9 FINAL CHECK... PASSED]",
                           "[LAUNCH: FBM:  God speed and good hunting...]"})
    EXPECT_NE(log.find(line), std::string::npos) << line;
}

// A host that is known but stays in the menus answers no stage: every
// stage, the mission transfer included, waits until the player presses F,
// and the host is locked into the battle all the same. A stage's override
// is followed by a blank line and its PASSED line; the transfer's by the
// next line of the launch.
TEST(NetLaunch, AHostInTheMenusHoldsEveryStageUntilF) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  dir.Write("CURRENT.GXB", gxtest::ReadFileText(kDuel));
  StartAlpha();
  platform::SetFastWaits(true);
  for (int n = 1; n <= 2; ++n) Feed(gx::NetLoopback, SystemLine(n, "BRAVO", "", gx::CmdPing, ""));
  ASSERT_EQ(gx::GXFPPhosts(), 2);
  double lastKey = platform::MonotonicSeconds();
  const int hook = platform::AddPumpHook([&lastKey] {
    for (int i = 1; i <= gx::GXFPPhosts(); ++i)
      if (gx::Net->Host[i].name.view() == "BRAVO")
        gx::Net->Host[i].lastHeard = static_cast<gx::Single>(platform::MonotonicSeconds());
    // One F at a time, long after a stage has begun to wait.
    if (platform::BiosQueueLength() == 0 && platform::MonotonicSeconds() - lastKey > 2) {
      platform::BiosPushKey('f', 33);
      lastKey = platform::MonotonicSeconds();
    }
  });
  const bool launched = gx::LoginSequence();
  platform::RemovePumpHook(hook);
  platform::SetFastWaits(false);
  ASSERT_TRUE(launched);
  EXPECT_EQ(gx::GameHostNames(), "ALPHA BRAVO ");
  const std::string log = dir.Read("NET.LOG");
  std::size_t overrides = 0;
  for (std::size_t at = log.find(">> FORCE MANUAL OVERRIDE <<"); at != std::string::npos;
       at = log.find(">> FORCE MANUAL OVERRIDE <<", at + 1))
    ++overrides;
  EXPECT_EQ(overrides, 9u) << "stages 1, 2 and 4 to 9 and the transfer each wait for F";
  const std::string override = "[LAUNCH: >> FORCE MANUAL OVERRIDE <<]\r\n";
  for (const std::string& seq : {override + "[LAUNCH: ]\r\n[LAUNCH: ONCOMP: STAGE 1 STANDING BY... PASSED]\r\n",
                                 override + "[LAUNCH: ]\r\n[LAUNCH: ONCOMP: STAGE 9 FINAL CHECK... PASSED]\r\n",
                                 override + "[LAUNCH: ONCOMP: TRANSFER COMPLETE]\r\n"})
    EXPECT_NE(log.find(seq), std::string::npos) << seq;
}

// The landing of a station whose game hosts disagree or have not reported:
// FAILED and WAITING are shown until a key; a name of 16 characters is
// followed by 5 blanks.
TEST(NetLaunch, LandingShowsEachHostsStateUntilAKey) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  StartAlpha();
  for (const char* n : {"ALPHA", "SIXTEENCHARSNAME", "CHARLIE"}) gx::GXFPPlockgamehost(n);
  const double start = platform::MonotonicSeconds();
  const int hook = platform::AddPumpHook([start] {
    for (int i = 1; i <= gx::GXFPPhosts(); ++i) {
      gx::HostRec& h = gx::Net->Host[i];
      if (h.name.view() == "ALPHA") continue;
      h.lastHeard = static_cast<gx::Single>(platform::MonotonicSeconds());
      gx::SetHostVar(static_cast<gx::Integer>(i), "STATUS", "STANDING DOWN");
      if (h.name.view() == "SIXTEENCHARSNAME") gx::SetHostVar(static_cast<gx::Integer>(i), "REPORT", "12345");
    }
    if (platform::MonotonicSeconds() > start + 3 && platform::BiosQueueLength() == 0) platform::BiosPushKey(' ', 57);
  });
  gx::LogoutSequence();
  platform::RemovePumpHook(hook);
  EXPECT_EQ(gx::GXFPPgamehosts(), 0);
  const std::string log = dir.Read("NET.LOG");
  for (const char* line : {"[LANDING: ALPHA                CONFIRMED]", "[LANDING: SIXTEENCHARSNAME     FAILED!!!]",
                           "[LANDING: CHARLIE              WAITING...]", "[LANDING: Press SPACE to exit]"})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log.substr(log.find("[LANDING"));
}

TEST(NetLaunch, HostsValueNamesTheGameHostsInOrder) {
  Machine m;
  Start(m, "BRAVO");
  for (const char* n : {"CHARLIE", "ALPHA", "BRAVO"}) gx::GXFPPlockgamehost(n);
  EXPECT_EQ(gx::GameHostNames(), "ALPHA BRAVO CHARLIE ");
  gx::UnlockGameHosts();
  EXPECT_EQ(gx::GXFPPgamehosts(), 0);
  EXPECT_EQ(gx::GameHostNames(), "");
}

class AfterBattle : public gxtest::GameTest {
 protected:
  gx::VesselRec& v() { return *gx::Vessel[1]; }
  void SetUp() override {
    GameTest::SetUp();
    gx::TrueVesselIndex = 1;
    v().NumberOfWeapons = 0;
  }
};

TEST_F(AfterBattle, ChecksumFoldsTheResultsInTheirOrder) {
  EXPECT_EQ(gx::AfterBattleChksum(), 0);
  v().Kills = 1;  // the first of 18 folds: 1 rotated 18 times
  EXPECT_EQ(gx::AfterBattleChksum(), 1 << 18);
  v().ShieldDamage[1] = 7;  // only element 0 of the shield damage counts
  v().ShieldDamage[2] = 9;
  EXPECT_EQ(gx::AfterBattleChksum(), 1 << 18);
  v().Kills = 0;
  v().KilledBy = -1;  // sign-extended: every bit set, and rotating keeps it
  EXPECT_EQ(gx::AfterBattleChksum(), -1);
  v().KilledBy = 0;
  if (!v().Payload[1]) v().Payload[1] = new gx::PayloadRec{};  // the record owns it
  v().NumberOfWeapons = 1;
  v().Payload[1]->ShotsFired = 3;  // the last fold
  EXPECT_EQ(gx::AfterBattleChksum(), 6);
}

class NetPacketRules : public ::testing::Test {
 protected:
  gxtest::TempDir dir;
  gxtest::ChangeDir cd{dir.path()};
  FakeClock clock{100, 0.001};
  Machine m;
  MemLine line;
  void SetUp() override {
    Start(m, "ALPHA");
    line.Attach(m);
  }
};

TEST_F(NetPacketRules, DamagedNamesAreRefusedAndANameHeardOnceIsNoStation) {
  const long bad = gx::Net->Connection[kLineSlot].badPacketsReceived;
  // A flip of bit 6 keeps the check characters: "BRAVO" with its 'A'
  // flipped holds a control character.
  Feed(kLineSlot, SystemLine(1, "BR\x01VO", "", gx::CmdPing, ""));
  Feed(kLineSlot, SystemLine(1, "BRAVO", "", gx::CmdSetvar, VarField("STATUS") + "ON\xC9INE"));
  EXPECT_EQ(gx::Net->Connection[kLineSlot].badPacketsReceived, bad + 2);
  EXPECT_EQ(gx::GXFPPhosts(), 1);
  // A printable damaged name passes, once: the launch leaves it out.
  Feed(kLineSlot, SystemLine(1, "bravo", "", gx::CmdPing, ""));
  const gx::Integer h = gx::GetHost("bravo");
  EXPECT_FALSE(gx::HostAnswered(h));
  Feed(kLineSlot, SystemLine(2, "bravo", "", gx::CmdPing, ""));
  EXPECT_TRUE(gx::HostAnswered(h));
  EXPECT_TRUE(gx::HostAnswered(gx::GXFPPwhoami()));
}

TEST_F(NetPacketRules, InABattleNoSystemPacketJumpsPastALostFramePacket) {
  Feed(kLineSlot, SystemLine(1, "BRAVO", "", gx::CmdPing, ""));
  gx::GXFPPlockgamehost("BRAVO");
  ASSERT_EQ(gx::GXFPPhostname(1), "BRAVO");
  gx::HostRec& b = gx::Net->Host[1];
  for (bool battle : {true, false}) {
    SCOPED_TRACE(battle);
    gx::Net->awaitingFrames = battle;
    const int n = b.lastPacket;
    // Frame packet n + 1 is lost; n + 2 and a system packet n + 3 come.
    Feed(kLineSlot, FrameLine(n + 2, 1, {5}));
    Feed(kLineSlot, SystemLine(n + 3, "BRAVO", "", gx::CmdSetvar, VarField("STATUS") + (battle ? "STANDING DOWN" : "ONLINE")));
    if (!battle) {
      // Out of a battle a system packet after a gap is taken.
      EXPECT_EQ(b.lastPacket, n + 3);
      EXPECT_EQ(gx::GXFPPgetvar("BRAVO", "STATUS"), "ONLINE");
      continue;
    }
    EXPECT_EQ(b.lastPacket, n);
    EXPECT_EQ(gx::GXFPPgetvar("BRAVO", "STATUS"), "");
    // The resend brings all three in their order.
    Feed(kLineSlot, FrameLine(n + 1, 1, {4}));
    Feed(kLineSlot, FrameLine(n + 2, 1, {5}));
    Feed(kLineSlot, SystemLine(n + 3, "BRAVO", "", gx::CmdSetvar, VarField("STATUS") + "STANDING DOWN"));
    EXPECT_EQ(b.lastPacket, n + 3);
    EXPECT_EQ(gx::GXFPPrecvByte(1), 4);
    EXPECT_EQ(gx::GXFPPrecvByte(1), -1);
    EXPECT_EQ(gx::GXFPPrecvByte(1), 5);
    EXPECT_EQ(gx::GXFPPgetvar("BRAVO", "STATUS"), "STANDING DOWN");
  }
}

}  // namespace
