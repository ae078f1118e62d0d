// PlayGame on a station playing alone: the seeds of the first frame, the
// sub-frames, the fast key and the end of a battle, run through the
// headless runner's station.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "game/GXvar.h"
#include "game/MorvUlvo.h"
#include "game/gx_input.h"
#include "game/gx_play.h"
#include "game/gxnet.h"
#include "tests/runner/battle_state.h"
#include "tests/runner/runner.h"
#include "tests/support/tempdir.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace {

using namespace gx;

const std::string kDuel = std::string(GX_SOURCE_DIR) + "/tests/runner/battles/duel.gxb";

class PlayGameTest : public ::testing::Test {
 protected:
  gxtest::TempDir dir_;
  gxtest::ChangeDir cd_{dir_.path()};
  std::ostringstream out_;
  std::string error_;

  int Run(gxrun::RunOptions opt) {
    opt.scenario = kDuel;
    return gxrun::RunStation(opt, out_, error_);
  }
};

TEST_F(PlayGameTest, FirstFrameStartsFromTheFixedSeeds) {
  RandSeed = 12345;  // whatever the clock gave before the battle
  Longint logical = 0, graphic = 0;
  Integer sync = -1;
  gxrun::RunOptions opt;
  opt.frames = 3;
  opt.onFrame = [&] {
    if (FrameCount != 0) return;
    logical = LogicalSeed;
    graphic = GraphicSeed;
    sync = SyncValue();
  };
  ASSERT_EQ(Run(opt), 0) << error_;
  EXPECT_EQ(logical, 69);
  EXPECT_EQ(graphic, 6969);
  EXPECT_EQ(sync, 5);
  EXPECT_NE(out_.str().find("frame 0 hash "), std::string::npos);
  EXPECT_NE(out_.str().find(" seed 00000045"), std::string::npos) << out_.str();
}

TEST_F(PlayGameTest, OneSubFrameNeverInterpolates) {
  for (int setting : {1, 3}) {
    gxrun::RunOptions opt;
    opt.frames = 5;
    opt.subframes = setting;
    opt.keys = "0 4 up\n";
    ASSERT_EQ(Run(opt), 0) << error_;
    const VesselRec& v = *Vessel[1];
    ASSERT_NE(v.x, 0) << "the player flew";
    // SubframesStart keeps the true pose in SaveX; one sub-frame never
    // calls it.
    if (setting == 1) EXPECT_EQ(v.SaveX, 0);
    else EXPECT_NE(v.SaveX, 0);
    EXPECT_EQ(FrameCount, 5);
    EXPECT_EQ(Subframes, setting);
  }
}

TEST_F(PlayGameTest, TheFastKeyRunsTheBattleWithoutWaiting) {
  gxrun::RunOptions opt;
  opt.frames = 200;  // 15.6 s of battle
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_EQ(Run(opt), 0) << error_;
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(s, 5.0);
  EXPECT_EQ(FrameCount, 200);
  EXPECT_EQ(EstimatedSubFrames, 1);
  EXPECT_FALSE(Net->GameRunning);
}
TEST_F(PlayGameTest, AFailedLaunchRunsNoFrame) {
  // Seventeen stations that answer and are always a stage ahead: the launch
  // passes its first stages at once but cannot make them all game hosts.
  dir_.Write("CURRENT.GXB", "*ves +type hornet +var 1 +side 1 -end\r\n");
  gxrun::StartHeadlessGame();
  InstallSoundInterrupts();
  gxini.NetworkName = "ALPHA";
  gxini.NetLog = 1;
  StartNet();
  for (int k = 2; k <= 17; ++k) GetHost("HOST" + std::to_string(k));
  ASSERT_EQ(GXFPPhosts(), 17);
  const int hook = platform::AddPumpHook([] {
    for (int i = 1; i <= GXFPPhosts(); ++i) {
      HostRec& h = Net->Host[i];
      if (h.name.view() == "ALPHA") continue;
      h.packetsHeard = 2;
      h.lastHeard = static_cast<Single>(platform::MonotonicSeconds());
      SetHostVar(static_cast<Integer>(i), "STAGE", "99");
      SetHostVar(static_cast<Integer>(i), "PILOT", "WINGMAN");
    }
  });
  int frames = 0;
  BattleFrameHook = [&] { ++frames; };
  PlayGame();
  platform::RemovePumpHook(hook);
  BattleFrameHook = nullptr;
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(FrameCount, 0);
  EXPECT_FALSE(Net->GameRunning);
  EXPECT_NE(dir_.Read("NET.LOG").find("[LAUNCH: " + TooManyGameHostsMessage() + "]"), std::string::npos);
  EXPECT_EQ(GXFPPgamehosts(), 0);
}

}  // namespace
