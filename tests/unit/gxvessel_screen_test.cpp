// The floating-point screens of the turret search may pass over a vessel
// only when the exact tests (the table bearing against the arc, the table
// length against the bound) would reject it. Checked over many vectors,
// with the hard ones on purpose: near the axes, where the table length is
// crudest, near the diagonals, along the arc's edges, zero components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "game/GXvar.h"
#include "game/GXinit.h"
#include "game/gxvessel.h"
#include "game/gxvessel_screen.h"

namespace {

using namespace gx;

Longint Band(Longint h) { return Mod(h + 384, 384) + 384; }

// The exact arc test of the turret search.
bool InArc(Longint ax, Longint ay, Longint centre, Longint arc) {
  const Longint t = Band(VectorBearing(ax, ay));
  Longint a = centre;
  if (a - t > 192) a -= 384;
  else if (t - a > 192) a += 384;
  return (t - a < 0 ? a - t : t - a) < arc;
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildTrigTables(); }
};

struct Vec {
  Longint dx, dy;
};

// A vector of the kinds the searches meet, and of the kinds that are hard.
Vec Draw(std::mt19937_64& rng) {
  static const Longint scales[] = {3, 40, 1200, 9000, 15000, 300000, 1 << 22};
  const Longint scale = scales[rng() % 7];
  auto any = [&](Longint s) { return static_cast<Longint>(static_cast<long long>(rng() % (2 * s + 1)) - s); };
  Longint dx = any(scale), dy = any(scale);
  switch (rng() % 6) {
    case 0: dy = static_cast<Longint>(static_cast<long long>(dx) * static_cast<long long>(rng() % 4) / 96 + any(2)); break;
    case 1: dx = static_cast<Longint>(static_cast<long long>(dy) * static_cast<long long>(rng() % 4) / 96 + any(2)); break;
    case 2: dy = dx + any(3); break;
    case 3:
      if (rng() % 2) dx = 0;
      else dy = 0;
      break;
    default: break;
  }
  return {dx, dy};
}

TEST_F(ScreenTest, TheScreenKeepsEveryVesselThatCanWin) {
  std::mt19937_64 rng(20261221);
  long long kept = 0, passed = 0;
  for (int round = 0; round < 400; ++round) {
    const Longint centre = 384 + static_cast<Longint>(rng() % 384);
    const Longint arc = static_cast<Longint>(rng() % 200) - 2;
    const Longint same = static_cast<Longint>(rng() % 10001);
    const Longint tx = static_cast<Longint>(rng() % 2000001) - 1000000;
    const Longint ty = static_cast<Longint>(rng() % 2000001) - 1000000;
    const ArcFilter filter(centre, arc);
    SortedGroup group;
    std::vector<Vec> vecs;
    for (int i = 0; i < 501; ++i) {
      Vec v = Draw(rng);
      if (i % 3 == 0) {
        // Along an edge of the arc, where the table bearing and the true
        // direction disagree by up to a unit.
        const double edge = centre + (i % 2 ? arc : -arc) + (static_cast<double>(rng() % 3001) / 1000 - 1.5);
        const double r = static_cast<double>(1 + rng() % 12000);
        v = {static_cast<Longint>(std::lround(r * std::cos(edge * 6.283185307179586 / 384))),
             static_cast<Longint>(std::lround(r * std::sin(edge * 6.283185307179586 / 384)))};
      }
      vecs.push_back(v);
      group.fx.push_back(static_cast<float>(static_cast<long long>(tx) + v.dx));
      group.fy.push_back(static_cast<float>(static_cast<long long>(ty) + v.dy));
    }
    group.Pad();
    // Runs of up to 32 at once, in four lanes and (where the machine has
    // them) in eight, and one by one; code bit 0: below 10000, bit 1: within
    // same. The runs start anywhere, so every lane meets every vector.
    std::vector<std::uint8_t> code(vecs.size());
    const bool eightLanes = ScreensInEightLanes();
    for (const bool eight : {false, true}) {
      if (eight && !__builtin_cpu_supports("avx2")) continue;
      UseEightLaneScreens(eight);
      for (std::size_t from = 0; from < vecs.size();) {
        const std::size_t until = std::min(vecs.size(), from + 1 + rng() % 32);
        const std::uint32_t below = Screen(group, from, until, tx, ty, 9999, filter);
        const std::uint32_t within = Screen(group, from, until, tx, ty, same, filter);
        // Nothing past the run.
        if (until - from < 32) {
          ASSERT_EQ(below >> (until - from), 0u);
          ASSERT_EQ(within >> (until - from), 0u);
        }
        for (std::size_t i = from; i < until; ++i) {
          const auto bits =
              static_cast<std::uint8_t>(((below >> (i - from)) & 1) | (((within >> (i - from)) & 1) << 1));
          if (!eight) code[i] = bits;
          ASSERT_EQ(code[i], bits) << "vector " << i << " in eight lanes";
        }
        from = until;
      }
    }
    UseEightLaneScreens(eightLanes);
    for (std::size_t i = 0; i < vecs.size(); ++i) {
      const std::uint32_t below = Screen(group, i, i + 1, tx, ty, 9999, filter);
      const std::uint32_t within = Screen(group, i, i + 1, tx, ty, same, filter);
      ASSERT_EQ(code[i], below | (within << 1)) << "vector " << i;
      const Longint ax = vecs[i].dx == 0 ? 1 : vecs[i].dx, ay = vecs[i].dy == 0 ? 1 : vecs[i].dy;
      if (!InArc(ax, ay, centre, arc)) continue;
      const Longint dist = VectorLength(ax, ay, VectorBearing(ax, ay));
      SCOPED_TRACE(testing::Message() << "(" << ax << ", " << ay << ") length " << dist << " centre " << centre
                                      << " arc " << arc << " same " << same);
      if (dist < 10000) {
        EXPECT_TRUE(code[i] & 1);
      }
      if (dist <= same) {
        EXPECT_TRUE(code[i] & 2);
      }
      ++passed;
      kept += code[i] != 0;
    }
  }
  // The screen is not empty-handed: it passes over most far vectors.
  EXPECT_GT(passed, 10000);
  EXPECT_LT(kept, passed);
}

TEST_F(ScreenTest, ABoxOutsideTheArcHoldsNoVesselInIt) {
  std::mt19937_64 rng(77);
  int outside = 0;
  for (int round = 0; round < 20000; ++round) {
    const Longint centre = 384 + static_cast<Longint>(rng() % 384);
    const Longint arc = static_cast<Longint>(rng() % 200);
    const ArcFilter filter(centre, arc);
    const Vec a = Draw(rng), b = Draw(rng);
    const double x0 = std::min(a.dx, b.dx), x1 = std::max(a.dx, b.dx);
    const double y0 = std::min(a.dy, b.dy), y1 = std::max(a.dy, b.dy);
    if (!filter.BoxSurelyOutside(x0, x1, y0, y1)) continue;
    ++outside;
    for (int k = 0; k < 40; ++k) {
      // Corners first, then points within.
      const Longint px = k < 4 ? static_cast<Longint>(k & 1 ? x1 : x0)
                               : static_cast<Longint>(x0 + (x1 - x0) * static_cast<double>(rng() % 1001) / 1000);
      const Longint py = k < 4 ? static_cast<Longint>(k & 2 ? y1 : y0)
                               : static_cast<Longint>(y0 + (y1 - y0) * static_cast<double>(rng() % 1001) / 1000);
      EXPECT_FALSE(InArc(px == 0 ? 1 : px, py == 0 ? 1 : py, centre, arc))
          << "(" << px << ", " << py << ") in box " << x0 << ".." << x1 << " x " << y0 << ".." << y1 << " centre "
          << centre << " arc " << arc;
    }
  }
  EXPECT_GT(outside, 2000);
}

}  // namespace
