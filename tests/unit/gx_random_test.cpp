// The one random generator: its constants, far states and the draw rules
// every machine of a battle relies on.
#include <gtest/gtest.h>

#include "game/GXvar.h"
#include "game/gx_frame.h"
#include "game/gx_random.h"
#include "platform/clock.h"

namespace {

using namespace gx;

TEST(GxRandom, LinearCongruentialStepsAndFarState) {
  RandSeed = 0;
  Random(1);
  EXPECT_EQ(RandSeed, 1);
  Random(1);
  EXPECT_EQ(RandSeed, 134775814);
  RandSeed = 0;
  for (int i = 0; i < 10000; ++i) Random(0);
  EXPECT_EQ(RandSeed, 554857712);
}

TEST(GxRandom, DrawsScaleTheUnsignedSeed) {
  RandSeed = 69;  // the logical stream's seed at launch
  const int expected[] = {4, 6, 10, 1, 19};
  for (int e : expected) EXPECT_EQ(Random(25), e);
  RandSeed = 6969;  // the graphic stream's
  EXPECT_EQ(Random(65535), 45009);
  RandSeed = -1;  // 0xFFFFFFFF steps to 0xF7D7E8F5, near the top of the range
  EXPECT_EQ(Random(10), 9);
}

TEST(GxRandom, RandomZeroStillAdvancesTheSeed) {
  RandSeed = 5;
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandSeed, static_cast<Longint>(5u * 134775813u + 1u));
}

TEST(GxRandom, RealDrawLiesInTheUnitInterval) {
  RandSeed = -2;  // steps to 0x...: taken as signed plus 2^31 over 2^32
  Real r = RandomReal();
  EXPECT_GE(r, 0.0L);
  EXPECT_LT(r, 1.0L);
  EXPECT_EQ(r, (static_cast<Real>(RandSeed) + 2147483648.0L) / 4294967296.0L);
}

// The seed from the clock and the time noted at launch both read the time of
// day: the seed packs hours, minutes, seconds and hundredths a byte each,
// the launch time counts hundredths of the day.
TEST(GxRandom, ClockSeedAndLaunchTimeReadTheTimeOfDay) {
  auto hundredths = [](long long h, long long m, long long s, long long c) { return ((h * 60 + m) * 60 + s) * 100 + c; };
  const platform::TimeOfDay t0 = platform::GetTimeOfDay();
  Randomize();
  OldStartTime();
  const platform::TimeOfDay t1 = platform::GetTimeOfDay();
  const long long before = hundredths(t0.hour, t0.minute, t0.second, t0.hundredths);
  const long long after = hundredths(t1.hour, t1.minute, t1.second, t1.hundredths);
  if (after < before) GTEST_SKIP() << "the clock passed midnight";
  const auto seed = static_cast<std::uint32_t>(RandSeed);
  const long long seeded = hundredths(seed >> 24, (seed >> 16) & 255, (seed >> 8) & 255, seed & 255);
  EXPECT_GE(seeded, before);
  EXPECT_LE(seeded, after);
  EXPECT_GE(LastTime, before);
  EXPECT_LE(LastTime, after);
}

}  // namespace
