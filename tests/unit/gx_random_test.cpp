// The one random generator: its constants, far states and the draw rules
// every machine of a battle relies on.
#include <gtest/gtest.h>

#include "game/GXvar.h"
#include "game/gx_random.h"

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

}  // namespace
