// The screens of the vessel index's searches (gxvessel_screen.h): the arc
// filter's tables and the run over a window in four or eight lanes, the
// only code of the game that uses the processor's vector instructions.
#include "game/gxvessel_screen.h"

#include <immintrin.h>

#include <cmath>
#include <cstring>

namespace gx {

namespace {

constexpr double kUnit = 6.283185307179586 / NumDegrees;

// Cosine and sine of every whole angle.
struct Tables {
  double cosine[NumDegrees], sine[NumDegrees];
  Tables() {
    for (int a = 0; a < NumDegrees; ++a) {
      cosine[a] = std::cos(a * kUnit);
      sine[a] = std::sin(a * kUnit);
    }
  }
};
const Tables kTables;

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
  LengthBound()
      : cd(std::cos(0.55 * kUnit)),
        sd(std::sin(0.55 * kUnit)),
        ce(std::cos(1.2 * kUnit)),
        se(std::sin(1.2 * kUnit)),
        te(std::tan(1.2 * kUnit)) {}
};
const LengthBound kLengthBound;

// The geometric part of the searches over entries begin..end (at most 32)
// of a sorted list, without a branch per vessel: bit i of the result stands
// for entry begin + i, set unless its table length is surely above same
// (by the bound above and by the cheap bound max(B, floor(5 A / 8)) of
// VectorLengthAtLeast) or its direction surely outside the arc.
//
// It runs in floats, eight lanes at a time (AVX2) or four (SSE). Positions
// within kSortedReach (2^22) and their differences are whole numbers below
// 2^24, which a float holds exactly: the components, the zero rule and the
// tests against same are exact (floor(5 A / 8) <= same holds exactly when
// 5 A <= 8 same + 7, and a rounded 5 A keeps that). What is rounded, the
// products of the length bound and of the arc test, is off by a few parts in
// 10^7: far below the slack of the bounds, which is half a unit of length in
// 10^4 and most of a unit of angle.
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
  const LengthBound& k = kLengthBound;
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

// (Asked once the processor's features are known: this runs before main.)
bool eightLanes = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));

}  // namespace

ArcFilter::ArcFilter(Longint centre, Longint arc) {
  const Longint w = arc + 2;
  all_ = w >= dpi;
  if (all_) return;
  const Tables& t = kTables;
  const std::size_t at = static_cast<std::size_t>(((centre % NumDegrees) + NumDegrees) % NumDegrees);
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

std::uint32_t ScreenPoints(const float* xs, const float* ys, std::size_t begin, std::size_t end, double tx,
                           double ty, double same, const ArcFilter& arc) {
  if (eightLanes)
    return arc.wide() ? ScreenOfAvx2<true>(xs, ys, begin, end, tx, ty, same, arc)
                      : ScreenOfAvx2<false>(xs, ys, begin, end, tx, ty, same, arc);
  return arc.wide() ? ScreenOf<true>(xs, ys, begin, end, tx, ty, same, arc)
                    : ScreenOf<false>(xs, ys, begin, end, tx, ty, same, arc);
}

bool ScreensInEightLanes() { return eightLanes; }
void UseEightLaneScreens(bool on) { eightLanes = on && __builtin_cpu_supports("avx2"); }

}  // namespace gx
