// The game clock: tick and fraction from the monotonic clock, restarting at
// every install and never going backwards.
#include <gtest/gtest.h>

#include <cmath>

#include "game/MorvUlvo.h"
#include "platform/clock.h"
#include "platform/events.h"

namespace {
using gx::Single;

class UlvoClock : public ::testing::Test {
 protected:
  double now = 0;
  void SetUp() override {
    platform::SetTimeSource([this] { return now; });
  }
  void TearDown() override {
    gx::RestoreSoundInterrupts();
    platform::SetTimeSource(nullptr);
  }
};

TEST_F(UlvoClock, FramesOfTheFrameLoopTakeTheirPeriod) {
  // The frame loop waits on the clock until each frame's period of
  // 1 / 12.8 s has passed; the time source moves a millisecond per pump.
  int hook = platform::AddPumpHook([this] { now += 0.001; });
  now = 5.0;  // the clock starts at 0 whatever the time source says
  gx::InstallSoundInterrupts();
  const Single start = gx::GetUlvoTime();
  EXPECT_EQ(start, 0.0f);
  for (int n = 1; n <= 64; ++n) {
    while (gx::GetUlvoTime() < start + n * 0.078125f) platform::PumpEvents();
    EXPECT_NEAR(now - 5.0, n * 0.078125, 0.0011) << n;
  }
  EXPECT_NEAR(gx::GetUlvoTime(), 64 * 0.078125, 0.0011);
  EXPECT_EQ(gx::TickCounter, static_cast<gx::Longint>(std::floor((now - 5.0) * 18.20416667)));
  platform::RemovePumpHook(hook);
}

TEST_F(UlvoClock, ContinuousAcrossTicksAndNeverBackwards) {
  gx::InstallSoundInterrupts();
  Single last = -1;
  for (int i = 0; i <= 30000; ++i) {
    now = i * 0.0001;  // 3 s in steps of 0.1 ms, over 54 ticks
    Single t = gx::GetUlvoTime();
    ASSERT_GE(t, last) << i;
    ASSERT_NEAR(t, now, 1e-4) << i;
    last = t;
  }
  EXPECT_EQ(gx::TickCounter, 54);
  // A time source that steps back does not take the clock with it.
  now = 1.0;
  EXPECT_GE(gx::GetUlvoTime(), last);
}

TEST_F(UlvoClock, EveryInstallRestartsAtZero) {
  gx::InstallSoundInterrupts();
  now = 100;
  EXPECT_NEAR(gx::GetUlvoTime(), 100, 1e-3);
  gx::RestoreSoundInterrupts();
  now = 150;
  gx::InstallSoundInterrupts();
  EXPECT_EQ(gx::TickCounter, 0);
  EXPECT_EQ(gx::GetUlvoTime(), 0.0f);
  now = 150.5;
  EXPECT_NEAR(gx::GetUlvoTime(), 0.5, 1e-4);
  // No Windows virtual timer exists here.
  gx::DetectVirtualTimer();
  EXPECT_FALSE(gx::VirtualTimerPresent());
}

}  // namespace
