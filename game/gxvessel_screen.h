#pragma once
// The floating-point screens of the turret search: a widened arc test, a
// test that a whole box lies outside an arc, and a run over a window of the
// sorted vessels that marks the few whose table length can still beat a
// bound. They only ever pass over vessels the exact tests would reject.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <immintrin.h>

#include "game/GXvar.h"
#include "game/gxvessel_index.h"

namespace gx {

// A cheap test that a direction lies surely outside a turret's arc. The
// bearing the arc test uses comes from the arc-tangent table: the table's
// index is the ratio of the components times 96 rounded down (at most 0.64
// units of angle off) and its entries are rounded to whole units (0.5 off),
// so the bearing lies within 1.2 units of the true direction. A direction
// more than the arc plus 2 units from the arc's centre therefore fails the
// arc test, and it is rejected here in floating point without the table.
// The margin dwarfs any rounding of the floating-point test, so the test
// only ever rejects what the exact test rejects.
class ArcFilter {
 public:
  ArcFilter(Longint centre, Longint arc) {
    const Longint w = arc + 2;
    all_ = w >= 192;
    if (all_) return;
    const Tables& t = Of();
    const std::size_t at = static_cast<std::size_t>(Mod(centre, NumDegrees) + (centre < 0 ? NumDegrees : 0));
    ux_ = t.cosine[at];
    uy_ = t.sine[at];
    const double c = w >= 0 ? t.cosine[static_cast<std::size_t>(w)] : std::cos(static_cast<double>(w) * kUnit);
    wide_ = c < 0;
    cos2_ = c * c;
    // The edges of the widened arc: l at centre + w, r at centre - w.
    if (w >= 0) {
      lx_ = t.cosine[static_cast<std::size_t>((at + static_cast<std::size_t>(w)) % NumDegrees)];
      ly_ = t.sine[static_cast<std::size_t>((at + static_cast<std::size_t>(w)) % NumDegrees)];
      rx_ = t.cosine[static_cast<std::size_t>((at + NumDegrees - static_cast<std::size_t>(w)) % NumDegrees)];
      ry_ = t.sine[static_cast<std::size_t>((at + NumDegrees - static_cast<std::size_t>(w)) % NumDegrees)];
    } else {
      noBox_ = true;
    }
  }
  // True when the box [x0, x1] x [y0, y1] (relative to the turret) lies
  // wholly more than arc + 2 units from the centre: all its corners lie
  // beyond one edge of the widened arc (an arc below a quarter turn, a
  // convex wedge), or all lie within the wedge the arc leaves free (one of
  // a quarter turn or more; the wedge is convex, so the box is in it).
  bool BoxSurelyOutside(double x0, double x1, double y0, double y1) const {
    if (all_ || noBox_) return false;
    // The exact test takes a zero component as 1: a box reaching 0 on an
    // axis stands for 1 there as well.
    if (x0 <= 0 && x1 >= 0 && x1 < 1) x1 = 1;
    if (y0 <= 0 && y1 >= 0 && y1 < 1) y1 = 1;
    // Each test holds at every corner exactly when it holds at the corner
    // where its expression is least: a rounded product and a rounded
    // difference are monotone in each operand, so that corner is the least
    // in floating point too.
    const double left = lx_ * (lx_ >= 0 ? y0 : y1) - ly_ * (ly_ >= 0 ? x1 : x0);
    const double right = (ry_ >= 0 ? x0 : x1) * ry_ - (rx_ >= 0 ? y1 : y0) * rx_;
    if (!wide_) return left >= 0 || right >= 0;
    return left > 0 && right > 0;
  }

  bool all() const { return all_; }
  bool wide() const { return wide_; }
  double ux() const { return ux_; }
  double uy() const { return uy_; }
  double cos2() const { return cos2_; }

  // True when the direction (ax, ay) lies more than arc + 2 units from the
  // centre.
  bool SurelyOutside(Longint ax, Longint ay) const {
    if (all_) return false;
    const double x = ax, y = ay;
    const double dot = x * ux_ + y * uy_;
    const double far = (x * x + y * y) * cos2_;
    // Within the widened arc: dot > |a| cos w, for w below and above 96.
    const bool inside = wide_ ? (dot > 0 || dot * dot < far) : (dot > 0 && dot * dot > far);
    return !inside;
  }

 private:
  static constexpr double kUnit = 6.283185307179586 / NumDegrees;
  // Cosine and sine of every whole angle, worked out once.
  struct Tables {
    double cosine[NumDegrees], sine[NumDegrees];
    Tables() {
      for (int a = 0; a < NumDegrees; ++a) {
        cosine[a] = std::cos(a * kUnit);
        sine[a] = std::sin(a * kUnit);
      }
    }
  };
  static const Tables& Of() {
    static const Tables tables;
    return tables;
  }

  bool all_ = false, wide_ = false, noBox_ = false;
  double ux_ = 0, uy_ = 0, cos2_ = 0;
  double lx_ = 0, ly_ = 0, rx_ = 0, ry_ = 0;
};

// Bounds of the table length of a vector (|dx|, |dy|) = (A, B), E its
// euclidean length, |s| the sine the table gives its bearing:
// - with B < A the bearing lies i = floor(96 B / A) slots from the axis
//   and its angle is the arc tangent of i / 96 rounded to whole units: at
//   most the true angle a plus half a unit (d), so the length B / |s| is
//   at least B / sin(a + d) = E B / (B cos d + A sin d);
// - with B >= A the angle from the other axis is at least the true one
//   less 1/96 radian (the slot) and half a unit (the rounding), e in all,
//   so the length B / cos(angle) is at least E B / (B cos e + A sin e)
//   once that angle exceeds e (and B in any case).
// The constants are taken a little larger than these (0.55 and 1.2 units),
// the rounding of the length to an integer and of the table's sine cost at
// most 0.5 more, and a bound off by 1 more than covers both; the floating
// point is exact to far better than that.
struct LengthBound {
  double cd, sd, ce, se, te;
  LengthBound() {
    constexpr double kUnit = 6.283185307179586 / NumDegrees;
    cd = std::cos(0.55 * kUnit);
    sd = std::sin(0.55 * kUnit);
    ce = std::cos(1.2 * kUnit);
    se = std::sin(1.2 * kUnit);
    te = std::tan(1.2 * kUnit);
  }
};
inline const LengthBound& TheLengthBound() {
  static const LengthBound bound;
  return bound;
}

// Whether the table length of a vector of components A = ax and B = ay (as
// magnitudes, a zero component taken as 1, both at most 2^24) can be at most
// n: false only when B > n, when floor(5 A / 8) > n, or when the bound
// above, taken with n + 2, lies beyond n.
inline bool LengthCanBeAtMost(double ax, double ay, double n) {
  if (ay > n || 0.625 * ax >= n + 1) return false;
  const LengthBound& k = TheLengthBound();
  const bool flat = ay < ax;
  if (!flat && ax < ay * k.te) return true;
  const double den = flat ? ay * k.cd + ax * k.sd : ay * k.ce + ax * k.se;
  const double far = (n + 2) * den;
  return (ax * ax + ay * ay) * (ay * ay) <= far * far;
}

// What the screen found of a run of at most 32 entries: bit i of below for
// entry begin + i when its length can lie below 10000, of within when it can
// be at most same, each only for a direction not surely outside the arc.
struct ScreenMasks {
  std::uint32_t below = 0, within = 0;
};

// The geometric part of the turret search over entries begin..end (at most
// 32) of a sorted list, in doubles and without a branch per vessel. Besides the
// bound above the cheap bound max(B, floor(5 A / 8)) of VectorLengthAtLeast
// is used, exact in doubles: floor(5A / 8) <= n holds exactly when
// 0.625 A < n + 1 (A an integer below 2^53).
// (Optimised in every build: unoptimised, as in the sanitizer build, each
// intrinsic is a call and this run is most of a battle's time.)
// Vectors of doubles for the screen, two lanes (SSE2) or four (AVX2), and
// their comparison masks.
typedef double ScreenD2 __attribute__((vector_size(16)));
typedef long long ScreenM2 __attribute__((vector_size(16)));
typedef double ScreenD4 __attribute__((vector_size(32)));
typedef long long ScreenM4 __attribute__((vector_size(32)));

struct ScreenLanes2 {
  using D = ScreenD2;
  using M = ScreenM2;
  static constexpr std::size_t kLanes = 2;
  // The lanes of b as bits 0-1, those of w as bits 2-3.
  static int Bits(const M& b, const M& w) {
    return _mm_movemask_pd(reinterpret_cast<__m128d>(b)) | _mm_movemask_pd(reinterpret_cast<__m128d>(w)) << 2;
  }
};
struct ScreenLanes4 {
  using D = ScreenD4;
  using M = ScreenM4;
  static constexpr std::size_t kLanes = 4;
  // The lanes of b as bits 0-3, those of w as bits 4-7 (or-ed together
  // across the lanes by two shuffles).
  static int Bits(const M& b, const M& w) {
    const M low = {1, 2, 4, 8}, high = {16, 32, 64, 128};
    M v = (b & low) | (w & high);
    v |= __builtin_shufflevector(v, v, 2, 3, 0, 1);
    v |= __builtin_shufflevector(v, v, 1, 0, 3, 2);
    return static_cast<int>(v[0]);
  }
};

// The screen itself, kLanes vessels at a time and the rest one by one; the
// same operations on the same doubles in every lane.
template <class L, bool kWide>
__attribute__((always_inline)) inline ScreenMasks ScreenBody(const double* xs, const double* ys, std::size_t begin,
                                                             std::size_t end, double tx, double ty, double same,
                                                             const ArcFilter& arc) {
  using D = typename L::D;
  using M = typename L::M;
  ScreenMasks masks;
  const double* fx = xs + begin;
  const double* fy = ys + begin;
  const double ux = arc.ux(), uy = arc.uy(), cos2 = arc.cos2();
  const int everywhere = arc.all() ? 1 : 0;
  const double sameUp = same + 1;
  const LengthBound& k = TheLengthBound();
  const std::size_t n = end - begin;
  std::size_t i = 0;
  {
    const D zero = D{} + 0.0, one = zero + 1.0;
    const D vcd = zero + k.cd, vsd = zero + k.sd, vce = zero + k.ce, vse = zero + k.se;
    const M all = everywhere ? M{} - 1 : M{};
    for (; i + L::kLanes <= n; i += L::kLanes) {
      D x, y;
      std::memcpy(&x, fx + i, sizeof x);
      std::memcpy(&y, fy + i, sizeof y);
      D dx = x - tx;
      D dy = y - ty;
      dx = dx == zero ? dx + one : dx;
      dy = dy == zero ? dy + one : dy;
      const D ax = dx < zero ? -dx : dx, ay = dy < zero ? -dy : dy;
      const D byX = 0.625 * ax;
      const M flat = ay < ax;
      const M steep = ax >= ay * k.te;
      const D cb = flat ? vcd : vce;
      const D ca = flat ? vsd : vse;
      const D den = ay * cb + ax * ca;
      const D num = (ax * ax + ay * ay) * (ay * ay);
      const M loose = (flat | steep) == 0;
      const D f10 = 10001 * den, fs = (same + 2) * den;
      const M fits10k = loose | (num <= f10 * f10);
      const M fitsSame = loose | (num <= fs * fs);
      const M below = (ay < 10000) & (byX < 10000) & fits10k;
      const M within = (ay <= same) & (byX < sameUp) & fitsSame;
      const D dot = dx * ux + dy * uy;
      const D far = (dx * dx + dy * dy) * cos2;
      const M ahead = dot > zero;
      const D dot2 = dot * dot;
      const M in = kWide ? (ahead | (dot2 < far)) : (ahead & (dot2 > far));
      const M inside = in | all;
      const std::uint32_t bits = static_cast<std::uint32_t>(L::Bits(below & inside, within & inside));
      masks.below |= (bits & ((1u << L::kLanes) - 1)) << i;
      masks.within |= (bits >> L::kLanes) << i;
    }
  }
  for (; i < n; ++i) {
    double dx = fx[i] - tx;
    double dy = fy[i] - ty;
    dx += static_cast<double>(dx == 0);
    dy += static_cast<double>(dy == 0);
    const double ax = std::fabs(dx), ay = std::fabs(dy);
    const double byX = 0.625 * ax;
    // E B <= K den keeps a length of at most K - 1 possible.
    const int flat = static_cast<int>(ay < ax);
    const int steep = static_cast<int>(ax >= ay * k.te);
    const double f = static_cast<double>(flat);
    const double den = ay * (k.ce + f * (k.cd - k.ce)) + ax * (k.se + f * (k.sd - k.se));
    const double num = (ax * ax + ay * ay) * (ay * ay);
    const int tight = flat | steep;
    const double far10k = 10001 * den, farSame = (same + 2) * den;
    const int fits10k = (tight ^ 1) | static_cast<int>(num <= far10k * far10k);
    const int fitsSame = (tight ^ 1) | static_cast<int>(num <= farSame * farSame);
    const int below = static_cast<int>(ay < 10000) & static_cast<int>(byX < 10000) & fits10k;
    const int within = static_cast<int>(ay <= same) & static_cast<int>(byX < sameUp) & fitsSame;
    const double dot = dx * ux + dy * uy;
    const double far = (dx * dx + dy * dy) * cos2;
    const int ahead = static_cast<int>(dot > 0);
    const int in = kWide ? (ahead | static_cast<int>(dot * dot < far)) : (ahead & static_cast<int>(dot * dot > far));
    const int inside = in | everywhere;
    masks.below |= static_cast<std::uint32_t>(below & inside) << i;
    masks.within |= static_cast<std::uint32_t>(within & inside) << i;
  }
  return masks;
}

// (Optimised in every build where the compiler can: unoptimised, as in the
// sanitizer build, this run is most of a battle's time.)
#if defined(__clang__)
#define GX_SCREEN_OPTIMISED
#else
#define GX_SCREEN_OPTIMISED __attribute__((optimize("O2")))
#endif
template <bool kWide>
GX_SCREEN_OPTIMISED ScreenMasks ScreenOf(const double* xs, const double* ys, std::size_t begin, std::size_t end,
                                         double tx, double ty, double same, const ArcFilter& arc) {
  return ScreenBody<ScreenLanes2, kWide>(xs, ys, begin, end, tx, ty, same, arc);
}
template <bool kWide>
GX_SCREEN_OPTIMISED __attribute__((target("avx2"))) ScreenMasks ScreenOfAvx2(const double* xs, const double* ys,
                                                                            std::size_t begin, std::size_t end,
                                                                            double tx, double ty, double same,
                                                                            const ArcFilter& arc) {
  return ScreenBody<ScreenLanes4, kWide>(xs, ys, begin, end, tx, ty, same, arc);
}

// Whether this machine runs the four-lane screen (the answers are the same;
// tests switch it off to compare).
inline bool& ScreenInFourLanes() {
  static bool four = __builtin_cpu_supports("avx2");
  return four;
}

// The screen of the points (xs[i], ys[i]), i in begin..end (at most 32).
inline ScreenMasks ScreenPoints(const double* xs, const double* ys, std::size_t begin, std::size_t end, double tx,
                                double ty, double same, const ArcFilter& arc) {
  if (ScreenInFourLanes())
    return arc.wide() ? ScreenOfAvx2<true>(xs, ys, begin, end, tx, ty, same, arc)
                      : ScreenOfAvx2<false>(xs, ys, begin, end, tx, ty, same, arc);
  return arc.wide() ? ScreenOf<true>(xs, ys, begin, end, tx, ty, same, arc)
                    : ScreenOf<false>(xs, ys, begin, end, tx, ty, same, arc);
}
// Of the next positions of a sorted list's entries.
inline ScreenMasks Screen(const SortedGroup& list, std::size_t begin, std::size_t end, double tx, double ty,
                          double same, const ArcFilter& arc) {
  return ScreenPoints(list.fx.data(), list.fy.data(), begin, end, tx, ty, same, arc);
}
// Of their positions.
inline ScreenMasks ScreenPositions(const SortedGroup& list, std::size_t begin, std::size_t end, double tx, double ty,
                                   double same, const ArcFilter& arc) {
  return ScreenPoints(list.px.data(), list.py.data(), begin, end, tx, ty, same, arc);
}

}  // namespace gx
