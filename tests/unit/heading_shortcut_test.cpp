// The headings that skip the length: VectorHeading and the computer pilot's
// bearing must give exactly what CalculateVector gives (its angle, and for
// the pilot's bearing its length too when asked), for every kind of vector:
// the axes, the edges of every arc tangent slot, huge and wrapping values.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "game/GXinit.h"
#include "game/GXvar.h"
#include "game/gx.h"
#include "game/gxdevice.h"
#include "game/gxvessel.h"
#include "game/gxvessel_robot.h"

namespace {

using namespace gx;

class HeadingShortcutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitializeModules();
    BuildTrigTables();
  }
  void TearDown() override { GXvarRelease(); }

  // Compares both shortcuts with CalculateVector for the vector (a, b),
  // reached from a vessel at (fx, fy) to the point (fx + a, fy + b) with
  // the 32-bit wrap the pilot's subtraction has.
  static void Check(long long a, long long b, Longint fx = 0, Longint fy = 0) {
    if (a < INT32_MIN || a > INT32_MAX || b < INT32_MIN || b > INT32_MAX) return;
    const Longint la = static_cast<Longint>(a), lb = static_cast<Longint>(b);
    Integer angle = 0;
    const Longint length = CalculateVector(la, lb, angle);
    ASSERT_EQ(VectorHeading(la, lb), angle) << a << "," << b;

    VesselRec from;
    from.x = fx;
    from.y = fy;
    const Longint tx = ToLongint(static_cast<long long>(fx) + la);
    const Longint ty = ToLongint(static_cast<long long>(fy) + lb);
    Longint got = -1;
    ASSERT_EQ(robot::Bearing(from, tx, ty, &got), angle) << a << "," << b << " from " << fx << "," << fy;
    ASSERT_EQ(got, length) << a << "," << b << " from " << fx << "," << fy;
    ASSERT_EQ(robot::Bearing(from, tx, ty, nullptr), angle) << a << "," << b << " from " << fx << "," << fy;
  }
};

TEST_F(HeadingShortcutTest, EdgesOfTheTablesAndExtremes) {
  // Zero components, the axes, the largest and most negative values, and
  // lengths beyond Round's range (the length half gives 0x80000000 there).
  const Longint edges[] = {0, 1, -1, 2, -2, 95, 96, 97, -96, 1000, -1000, 16777216, -16777217,
                           2000000000, INT32_MAX, INT32_MIN, INT32_MIN + 1};
  for (const Longint a : edges)
    for (const Longint b : edges) Check(a, b);
  // Every slot of the arc tangent table just below, at and past its edge,
  // in all four quadrants, from small to large scales.
  for (const long long k : {1LL, 2LL, 7LL, 105LL, 1000LL, 174762LL})
    for (long long i = 0; i <= 100; ++i)
      for (long long d = -1; d <= 1; ++d)
        for (const int sa : {1, -1})
          for (const int sb : {1, -1}) {
            Check(sa * 96 * k, sb * (i * k + d));
            Check(sa * (i * k + d), sb * 96 * k);
          }
}

TEST_F(HeadingShortcutTest, RandomVectorsFromWrappingPositions) {
  // Battle-sized and field-sized vectors from vessels anywhere, including
  // positions where the pilot's subtraction wraps around 32 bits.
  std::mt19937 gen(20261221);
  std::uniform_int_distribution<Longint> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<Longint> near(-6000, 6000);
  for (int n = 0; n < 20000; ++n) {
    const Longint fx = any(gen), fy = any(gen);
    Check(near(gen), near(gen), fx, fy);
    Check(any(gen), any(gen), fx, fy);
  }
}

}  // namespace
