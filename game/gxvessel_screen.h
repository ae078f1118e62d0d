#pragma once
// The floating-point screens of the vessel index's searches: a widened arc
// test, a test that a whole box lies outside an arc, and a run over a
// window of a sorted list that marks the few vessels whose table length can
// still beat a bound. They only ever pass over vessels the exact tests of
// the rules would reject, with margins far beyond any rounding, so machines
// with and without the vector instructions choose the same targets.
#include <cstddef>
#include <cstdint>

#include "game/GXvar.h"
#include "game/gxvessel_index_lists.h"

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
  ArcFilter(Longint centre, Longint arc);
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
  bool all_ = false, wide_ = false, noBox_ = false;
  double ux_ = 0, uy_ = 0, cos2_ = 0;
  double lx_ = 0, ly_ = 0, rx_ = 0, ry_ = 0;
};

// The screen of the points (xs[i], ys[i]) for i in begin..end (at most 32),
// relative to (tx, ty), with kScreenPad readable entries after end: bit
// i - begin of the result is set unless the table length of the point is
// surely above same or its direction surely outside the arc. Same is at
// most 10^4 in every search; a larger one keeps every length.
std::uint32_t ScreenPoints(const float* xs, const float* ys, std::size_t begin, std::size_t end, double tx,
                           double ty, double same, const ArcFilter& arc);

// Whether the screens run eight lanes at a time (on machines with AVX2) or
// four; the answers are the same, and tests switch to compare them.
bool ScreensInEightLanes();
void UseEightLaneScreens(bool on);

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
