// The arithmetic rules every machine of a battle shares.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GXvar.h"
#include "game/gxtypes.h"

namespace {

using namespace gx;

// A tie goes to the even neighbour, so 0.5 and -0.5 both give 0 while 1.5 and 2.5 both give 2. NaN
// and results outside 32 bits share one value, INT32_MIN, so 1e12 comes back negative;
// 2147483647.4 still rounds down into range.
TEST(GxTypes, RoundGoesHalvesToEvenAndOutOfRangeIsDefined) {
  struct Case {
    Real v;
    Longint r;
  } cases[] = {
      {0.5L, 0},          {1.5L, 2},          {2.5L, 2},       {-0.5L, 0},       {-1.5L, -2},
      {-2.5L, -2},        {2.4999L, 2},       {2.5001L, 3},    {1e12L, INT32_MIN}, {-1e12L, INT32_MIN},
      {2147483647.4L, 2147483647},            {-2147483648.4L, INT32_MIN},
      {NAN, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.v));
    EXPECT_EQ(Round(c.v), c.r);
  }
}

TEST(GxTypes, TruncAndDivGoTowardsZero) {
  EXPECT_EQ(Trunc(2.9L), 2);
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_EQ(Trunc(1e20L), INT32_MIN);
  // Div drops the fraction and Mod takes the sign of the dividend, which keeps Div * 2 + Mod equal
  // to -7: -3 * 2 - 1.
  EXPECT_EQ(Div(-7, 2), -3);
  EXPECT_EQ(Mod(-7, 2), -1);
  EXPECT_EQ(Div(7, -2), -3);
  // A zero divisor is defined to give 0, so callers get a result instead of a trap.
  EXPECT_EQ(Div(5, 0), 0);
  EXPECT_EQ(Div(INT32_MIN, -1), INT32_MIN);  // wraps in 32 bits
}

TEST(GxTypes, Real48KeepsFortySignificantBits) {
  EXPECT_EQ(Real48(0.5L), 0.5L);
  // A value a few extended-precision steps off 0.5 is 0.5 exactly in 40 bits;
  // a tie goes to the even significand.
  EXPECT_EQ(Real48(0.5L + std::ldexp(1.0L, -50)), 0.5L);
  EXPECT_EQ(Real48(0.5L - std::ldexp(1.0L, -52)), 0.5L);
  // From 1.0 upwards the 40-bit step is 2^-39, so 2^-40 is half a step and ties to 1.0. Three
  // halves of a step tie between one and two steps and go to two, which is 2^-38.
  EXPECT_EQ(Real48(1.0L + std::ldexp(1.0L, -40)), 1.0L);
  EXPECT_EQ(Real48(1.0L + 3 * std::ldexp(1.0L, -40)), 1.0L + std::ldexp(1.0L, -38));
  Real third = Real48(1.0L / 3);
  EXPECT_NE(third, 1.0L / 3);
  // A third lies between 0.25 and 0.5, where the step is 2^-41. Scaling by 2^41 must therefore
  // give a whole number, or more than 40 bits were kept.
  EXPECT_EQ(std::ldexp(third, 41), std::nearbyint(std::ldexp(third, 41)));
  EXPECT_EQ(Real48(1e-40L), 0.0L);  // below the 6-byte Real's exponent range
}

TEST(GxTypes, ShortStringsAreCutAtTheirWidth) {
  PStr<20> name = "Particle Stream Cannon";
  EXPECT_EQ(name.str(), "Particle Stream Cann");
  PStr<4> shortName = name;
  EXPECT_EQ(shortName.str(), "Part");
  EXPECT_EQ(name.at1(1), 'P');
  // at1 counts from 1, and a position past the end reads as a zero character.
  EXPECT_EQ(name.at1(21), '\0');
}

TEST(GxTypes, HeadingsAreStoredInTheUpperBand) {
  // The band is 384..767: the heading is reduced modulo 384 into 0..383 and 384 is added, so -1
  // becomes 383 + 384 = 767.
  EXPECT_EQ(StoredHeading(0), 384);
  EXPECT_EQ(StoredHeading(767 + 1), 384);
  EXPECT_EQ(StoredHeading(-1), 767);
  EXPECT_EQ(StoredHeading(100), 484);
}

TEST(GxTypes, FieldsWrapAtTheirDeclaredWidths) {
  EXPECT_EQ(ToInteger(32768), -32768);
  EXPECT_EQ(ToWord(-1), 65535);
  EXPECT_EQ(ToByte(256 + 7), 7);
  EXPECT_EQ(ToLongint(0x100000005LL), 5);
}

}  // namespace
