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

// The geometric part of the target searches over entries begin..end (at most
// 32) of a sorted list, without a branch per vessel: bit i of the result
// stands for entry begin + i, set unless its table length is surely above
// same (by the bound above and by the cheap bound max(B, floor(5 A / 8)) of
// VectorLengthAtLeast) or its direction surely outside the arc.
//
// It runs in floats, eight lanes at a time (AVX2) or four (SSE). Positions
// within kSortedReach (2^22) and their differences are whole numbers below
// 2^24, which a float holds exactly: the components, the zero rule and the
// tests against same are exact (floor(5 A / 8) <= same holds exactly when
// 5 A <= 8 same + 7, and a rounded 5 A keeps that). What is rounded, the
// products of the length bound and of the arc test, is off by a few parts in
// 10^7: far below the slack of the bounds, which is half a unit of length in
// 10^4 and most of a unit of angle. Same is at most 10^4 in every search;
// a larger one keeps every length.
//
// The screen reads whole blocks of lanes from begin: the lists keep
// kScreenPad spare entries after their last (SortedGroup::Pad), and the
// bits past end are cleared.
typedef float ScreenF4 __attribute__((vector_size(16)));
typedef int ScreenM4 __attribute__((vector_size(16)));
typedef float ScreenF8 __attribute__((vector_size(32)));
typedef int ScreenM8 __attribute__((vector_size(32)));

struct ScreenLanes4 {
  using F = ScreenF4;
  using M = ScreenM4;
  static constexpr std::size_t kLanes = 4;
  static std::uint32_t Bits(const M& m) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
  }
};
struct ScreenLanes8 {
  using F = ScreenF8;
  using M = ScreenM8;
  static constexpr std::size_t kLanes = 8;
  // (movemask of eight lanes is an AVX instruction: only the AVX2 body
  // calls this.)
  __attribute__((target("avx2"))) static std::uint32_t Bits(const M& m) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(reinterpret_cast<__m256>(m)));
  }
};

template <class L, bool kWide>
__attribute__((always_inline)) inline std::uint32_t ScreenBody(const float* xs, const float* ys, std::size_t begin,
                                                               std::size_t end, double tx, double ty, double same,
                                                               const ArcFilter& arc) {
  using F = typename L::F;
  using M = typename L::M;
  const std::size_t n = end - begin;
  const float* fx = xs + begin;
  const float* fy = ys + begin;
  const LengthBound& k = TheLengthBound();
  const bool anyLength = same > 16384;
  const F zero = F{} + 0.0f, one = zero + 1.0f;
  const F vtx = zero + static_cast<float>(tx), vty = zero + static_cast<float>(ty);
  const F vcd = zero + static_cast<float>(k.cd), vsd = zero + static_cast<float>(k.sd);
  const F vce = zero + static_cast<float>(k.ce), vse = zero + static_cast<float>(k.se);
  const F vte = zero + static_cast<float>(k.te);
  const F vsame = zero + static_cast<float>(same);
  const F byXMost = zero + static_cast<float>(8 * same + 7);
  const F far2 = zero + static_cast<float>(same + 2);
  const F ux = zero + static_cast<float>(arc.ux()), uy = zero + static_cast<float>(arc.uy());
  const F cos2 = zero + static_cast<float>(arc.cos2());
  const M everywhere = arc.all() ? M{} - 1 : M{};
  const M lengthFree = anyLength ? M{} - 1 : M{};
  std::uint32_t bits = 0;
  for (std::size_t i = 0; i < n; i += L::kLanes) {
    F x, y;
    std::memcpy(&x, fx + i, sizeof x);
    std::memcpy(&y, fy + i, sizeof y);
    F dx = x - vtx;
    F dy = y - vty;
    dx = dx == zero ? one : dx;
    dy = dy == zero ? one : dy;
    const F ax = dx < zero ? -dx : dx, ay = dy < zero ? -dy : dy;
    // The length can be at most same: B <= same, floor(5 A / 8) <= same,
    // and the bound above (where it applies).
    const M flat = ay < ax;
    const M steep = ax >= ay * vte;
    const F den = ay * (flat ? vcd : vce) + ax * (flat ? vsd : vse);
    const F num = (ax * ax + ay * ay) * (ay * ay);
    const F fs = far2 * den;
    const M fits = ((flat | steep) == 0) | (num <= fs * fs);
    const M near = lengthFree | ((ay <= vsame) & (5.0f * ax <= byXMost) & fits);
    // Not surely outside the arc: within the widened arc, dot > |d| cos w.
    const F dot = dx * ux + dy * uy;
    const F far = (dx * dx + dy * dy) * cos2;
    const M ahead = dot > zero;
    const M in = kWide ? (ahead | (dot * dot < far)) : (ahead & (dot * dot > far));
    bits |= L::Bits(near & (in | everywhere)) << i;
  }
  return n >= 32 ? bits : bits & ((1u << n) - 1);
}

// (Optimised in every build where the compiler can: unoptimised, as in the
// sanitizer build, this run is most of a battle's time.)
#if defined(__clang__)
#define GX_SCREEN_OPTIMISED
#else
#define GX_SCREEN_OPTIMISED __attribute__((optimize("O2")))
#endif
template <bool kWide>
GX_SCREEN_OPTIMISED std::uint32_t ScreenOf(const float* xs, const float* ys, std::size_t begin, std::size_t end,
                                           double tx, double ty, double same, const ArcFilter& arc) {
  return ScreenBody<ScreenLanes4, kWide>(xs, ys, begin, end, tx, ty, same, arc);
}
template <bool kWide>
GX_SCREEN_OPTIMISED __attribute__((target("avx2"))) std::uint32_t ScreenOfAvx2(const float* xs, const float* ys,
                                                                              std::size_t begin, std::size_t end,
                                                                              double tx, double ty, double same,
                                                                              const ArcFilter& arc) {
  return ScreenBody<ScreenLanes8, kWide>(xs, ys, begin, end, tx, ty, same, arc);
}

// Whether this machine runs the eight-lane screen (the answers are the
// same; tests switch it off to compare).
inline bool& ScreenInEightLanes() {
  static bool eight = __builtin_cpu_supports("avx2");
  return eight;
}

// The screen of the points (xs[i], ys[i]), i in begin..end (at most 32), with
// kScreenPad readable entries after end.
inline std::uint32_t ScreenPoints(const float* xs, const float* ys, std::size_t begin, std::size_t end, double tx,
                                  double ty, double same, const ArcFilter& arc) {
  if (ScreenInEightLanes())
    return arc.wide() ? ScreenOfAvx2<true>(xs, ys, begin, end, tx, ty, same, arc)
                      : ScreenOfAvx2<false>(xs, ys, begin, end, tx, ty, same, arc);
  return arc.wide() ? ScreenOf<true>(xs, ys, begin, end, tx, ty, same, arc)
                    : ScreenOf<false>(xs, ys, begin, end, tx, ty, same, arc);
}
// Of the entries from + i for the bits i of marks, the one nearest (tx, ty)
// by euclidean distance (the first of equals). The searches offer it first:
// their results do not depend on the order of the offers, but the bounds
// narrow sooner.
inline std::size_t NearestMarked(const float* xs, const float* ys, std::size_t from, std::uint32_t marks, double tx,
                                 double ty) {
  std::size_t nearest = from + static_cast<std::size_t>(__builtin_ctz(marks));
  double least = -1;
  for (; marks != 0; marks &= marks - 1) {
    const std::size_t i = from + static_cast<std::size_t>(__builtin_ctz(marks));
    const double dx = xs[i] - tx, dy = ys[i] - ty;
    const double d = dx * dx + dy * dy;
    if (least < 0 || d < least) {
      least = d;
      nearest = i;
    }
  }
  return nearest;
}

// Of the next positions of a sorted list's entries.
inline std::uint32_t Screen(const SortedGroup& list, std::size_t begin, std::size_t end, double tx, double ty,
                            double same, const ArcFilter& arc) {
  return ScreenPoints(list.fx.data(), list.fy.data(), begin, end, tx, ty, same, arc);
}
// Of their positions.
inline std::uint32_t ScreenPositions(const SortedGroup& list, std::size_t begin, std::size_t end, double tx, double ty,
                                     double same, const ArcFilter& arc) {
  return ScreenPoints(list.px.data(), list.py.data(), begin, end, tx, ty, same, arc);
}

}  // namespace gx
