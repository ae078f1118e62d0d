#pragma once
// The floating-point screens of the turret search: a widened arc test, a
// test that a whole box lies outside an arc, and a run over a window of the
// sorted vessels that marks the few whose table length can still beat a
// bound. They only ever pass over vessels the exact tests would reject.
#include <cmath>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const double cx[4] = {x0, x0, x1, x1}, cy[4] = {y0, y1, y0, y1};
    if (!wide_) {
      bool beyondLeft = true, beyondRight = true;
      for (int i = 0; i < 4; ++i) {
        beyondLeft = beyondLeft && lx_ * cy[i] - ly_ * cx[i] >= 0;
        beyondRight = beyondRight && cx[i] * ry_ - cy[i] * rx_ >= 0;
      }
      return beyondLeft || beyondRight;
    }
    bool free = true;
    for (int i = 0; i < 4; ++i)
      free = free && lx_ * cy[i] - ly_ * cx[i] > 0 && cx[i] * ry_ - cy[i] * rx_ > 0;
    return free;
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
template <bool kWide>
__attribute__((optimize("O2"))) ScreenMasks ScreenOf(const SortedGroup& list, std::size_t begin, std::size_t end,
                                                     double tx, double ty, double same, const ArcFilter& arc) {
  ScreenMasks masks;
  const double* fx = list.fx.data() + begin;
  const double* fy = list.fy.data() + begin;
  const double ux = arc.ux(), uy = arc.uy(), cos2 = arc.cos2();
  const int everywhere = arc.all() ? 1 : 0;
  const double sameUp = same + 1;
  const LengthBound& k = TheLengthBound();
  const std::size_t n = end - begin;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Two vessels at a time: the same operations on the same doubles.
  {
    const __m128d vtx = _mm_set1_pd(tx), vty = _mm_set1_pd(ty), zero = _mm_setzero_pd(), one = _mm_set1_pd(1);
    const __m128d sign = _mm_set1_pd(-0.0), ten = _mm_set1_pd(10000), eighth5 = _mm_set1_pd(0.625);
    const __m128d vsame = _mm_set1_pd(same), vsameUp = _mm_set1_pd(sameUp), far10k = _mm_set1_pd(10001);
    const __m128d farSame = _mm_set1_pd(same + 2), vte = _mm_set1_pd(k.te);
    const __m128d vcd = _mm_set1_pd(k.cd), vsd = _mm_set1_pd(k.sd), vce = _mm_set1_pd(k.ce), vse = _mm_set1_pd(k.se);
    const __m128d vux = _mm_set1_pd(ux), vuy = _mm_set1_pd(uy), vcos2 = _mm_set1_pd(cos2);
    const __m128d all = everywhere ? _mm_castsi128_pd(_mm_set1_epi32(-1)) : zero;
    for (; i + 2 <= n; i += 2) {
      __m128d dx = _mm_sub_pd(_mm_loadu_pd(fx + i), vtx);
      __m128d dy = _mm_sub_pd(_mm_loadu_pd(fy + i), vty);
      dx = _mm_add_pd(dx, _mm_and_pd(_mm_cmpeq_pd(dx, zero), one));
      dy = _mm_add_pd(dy, _mm_and_pd(_mm_cmpeq_pd(dy, zero), one));
      const __m128d ax = _mm_andnot_pd(sign, dx), ay = _mm_andnot_pd(sign, dy);
      const __m128d byX = _mm_mul_pd(eighth5, ax);
      const __m128d flat = _mm_cmplt_pd(ay, ax);
      const __m128d steep = _mm_cmpge_pd(ax, _mm_mul_pd(ay, vte));
      const __m128d cb = _mm_or_pd(_mm_and_pd(flat, vcd), _mm_andnot_pd(flat, vce));
      const __m128d ca = _mm_or_pd(_mm_and_pd(flat, vsd), _mm_andnot_pd(flat, vse));
      const __m128d den = _mm_add_pd(_mm_mul_pd(ay, cb), _mm_mul_pd(ax, ca));
      const __m128d num = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(ax, ax), _mm_mul_pd(ay, ay)), _mm_mul_pd(ay, ay));
      const __m128d loose = _mm_cmpeq_pd(_mm_or_pd(flat, steep), zero);
      const __m128d f10 = _mm_mul_pd(far10k, den), fs = _mm_mul_pd(farSame, den);
      const __m128d fits10k = _mm_or_pd(loose, _mm_cmple_pd(num, _mm_mul_pd(f10, f10)));
      const __m128d fitsSame = _mm_or_pd(loose, _mm_cmple_pd(num, _mm_mul_pd(fs, fs)));
      const __m128d below = _mm_and_pd(_mm_and_pd(_mm_cmplt_pd(ay, ten), _mm_cmplt_pd(byX, ten)), fits10k);
      const __m128d within = _mm_and_pd(_mm_and_pd(_mm_cmple_pd(ay, vsame), _mm_cmplt_pd(byX, vsameUp)), fitsSame);
      const __m128d dot = _mm_add_pd(_mm_mul_pd(dx, vux), _mm_mul_pd(dy, vuy));
      const __m128d far = _mm_mul_pd(_mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy)), vcos2);
      const __m128d ahead = _mm_cmpgt_pd(dot, zero);
      const __m128d dot2 = _mm_mul_pd(dot, dot);
      const __m128d in = kWide ? _mm_or_pd(ahead, _mm_cmplt_pd(dot2, far)) : _mm_and_pd(ahead, _mm_cmpgt_pd(dot2, far));
      const __m128d inside = _mm_or_pd(in, all);
      const int b = _mm_movemask_pd(_mm_and_pd(below, inside));
      const int w = _mm_movemask_pd(_mm_and_pd(within, inside));
      masks.below |= static_cast<std::uint32_t>(b) << i;
      masks.within |= static_cast<std::uint32_t>(w) << i;
    }
  }
#endif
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

inline ScreenMasks Screen(const SortedGroup& list, std::size_t begin, std::size_t end, double tx, double ty,
                          double same, const ArcFilter& arc) {
  return arc.wide() ? ScreenOf<true>(list, begin, end, tx, ty, same, arc)
                    : ScreenOf<false>(list, begin, end, tx, ty, same, arc);
}

}  // namespace gx
