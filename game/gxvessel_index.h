#pragma once
// The fast path of the target searches of the payload step: the sensors'
// full scan, the automatic turrets, the line-of-fire test and the laser.
//
// Each search is written in its rule's own file as the plain walk over the
// vessels, with the rule's test of one vessel at a time. While the vessel
// index is open (during the payload step) a search first asks the index
// here: the index calls the rule's test only for the vessels it offers,
// which are all the vessels that can change the search's result given the
// best found so far (read anew after every offer), perhaps with a few more
// and some twice, in any order. A rule that keeps the best by a strict
// order, ties going to the lower vessel number, so gets the answer of the
// plain walk. Where its bounds do not hold (a position too far out) a
// search offers every vessel, or offers nothing and answers false; so it
// does while the index is closed, and the rule then walks every vessel
// itself.
//
// The index is a compact copy of what these searches read of every vessel,
// sorted by position (gxvessel_index_lists.h). While it is open, code that
// writes a vessel's x, y, dx, dy, Side, vClass, vtype, Active or Cloaked
// calls VesselChanged for that vessel after the write. Checked builds
// compare the copy with the records after every vessel's turn of the step
// (CheckVesselIndex), so that a forgotten notice fails a test.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "game/GXvar.h"

namespace gx {

// What the target searches read of a vessel.
struct VesselView {
  static constexpr Byte kActive = 1, kCloaked = 2, kJumpgate = 4;
  std::int64_t nextX = 0, nextY = 0;  // where it will be: x + dx, y + dy
  Longint x = 0, y = 0;
  Word vClass = 0;
  Byte Side = 0;
  Byte flags = 0;  // kActive, kCloaked, kJumpgate
  bool Active() const { return (flags & kActive) != 0; }
  bool Cloaked() const { return (flags & kCloaked) != 0; }
  bool Jumpgate() const { return (flags & kJumpgate) != 0; }
  bool operator==(const VesselView&) const = default;
};

// The view of a vessel's record (of no vessel: all zeros).
inline VesselView ViewOf(const VesselRec* r) {
  VesselView o;
  if (!r) return o;
  o.nextX = static_cast<std::int64_t>(r->x) + r->dx;
  o.nextY = static_cast<std::int64_t>(r->y) + r->dy;
  o.x = r->x;
  o.y = r->y;
  o.vClass = r->vClass;
  o.Side = r->Side;
  o.flags = static_cast<Byte>((r->Active ? VesselView::kActive : 0) | (r->Cloaked ? VesselView::kCloaked : 0) |
                              (r->vtype == Jumpgate ? VesselView::kJumpgate : 0));
  return o;
}

// A reference to a callable, for the rules' tests that the searches call:
// no copy, no allocation. It must not outlive the callable.
template <class Signature>
class FunctionRef;
template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
  FunctionRef(F&& f)  // NOLINT: taking any callable is the point
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, Args... a) -> R { return (*static_cast<std::remove_reference_t<F>*>(o))(a...); }) {}
  R operator()(Args... a) const { return call_(object_, a...); }

 private:
  void* object_;
  R (*call_)(void*, Args...);
};

// The rule's test of vessel number i, seen as o.
using SeeVessel = FunctionRef<void(int i, const VesselView& o)>;
// The same, answering false to end the search.
using SeeVesselUntil = FunctionRef<bool(int i, const VesselView& o)>;

// The full sensor scan of vessel self (of side, at x, y, its heading in
// 384..767): of the active, uncloaked vessels 1..last other than self that
// are of another side and no jumpgate, the target is the nearest one nearer
// than 10000, the lock candidate the nearest one nearer than 5000 within
// 48 of the heading. The guesses (0 for none) are offered first.
struct ScanQuery {
  Integer self;
  Byte side;
  int last;
  Longint x, y, heading;
  Integer guesses[2];
};
struct ScanPick {
  Integer target = 0;
  Longint nearest = 10000;
  Integer ahead = 0;
  Longint aheadLength = 5000;
};
bool OfferScanCandidates(const ScanQuery& q, const ScanPick& sofar, SeeVessel see);

// The target of turret slot of vessel self (of side), mounted at x, y with
// its arc of arc about centre (384..767): of the active, uncloaked vessels
// 1..last other than self of another side, within the arc and nearer than
// 10000 by the next position, the one of the highest priority (the highest
// q of 0..3 whose mask priorities[q] shares a class bit with it; none
// matching, it is never taken), of those the nearest. The vessel's own
// target is a guess.
struct TurretQuery {
  Integer self, slot;
  Byte side;
  int last;
  Longint x, y, centre, arc;
  const Word* priorities;
  Integer target;
};
struct TurretPick {
  Integer best = 0;
  int priority = 0;
  Longint dist = 10000;
};
bool OfferTurretCandidates(const TurretQuery& q, const TurretPick& sofar, SeeVessel see);

// Every active vessel 1..last of side (0: of any side) whose position lies
// within reachX of x and within reachY of y, until see answers false.
constexpr std::int64_t kAnyReach = INT64_MAX;
bool OfferVesselsWithin(Longint x, Longint y, std::int64_t reachX, std::int64_t reachY, int last, Byte side,
                        SeeVesselUntil see);

// The payload step opens the index (a copy of vessels 1..VesselIndex) and
// closes it at its end.
void OpenVesselIndex();
void CloseVesselIndex();
// Open and used: tests and `combat_bench --plain` turn UseVesselIndex off to
// fly whole battles with the plain walks.
extern bool UseVesselIndex;
bool VesselIndexOpen();

// To be called after any write of a vessel's x, y, dx, dy, Side, vClass,
// vtype, Active or Cloaked that can happen during the payload step.
void VesselChanged(long long v);

// Checked builds: halts (FastPathFault) unless the open index equals the
// vessel records.
void CheckVesselIndex();

}  // namespace gx
