// The searches of the vessel index (gxvessel_index.h): which vessels each
// target search must offer to its rule, found from the sorted lists.
//
// Every search offers, given the best found so far, each vessel that can
// still beat it, and passes over the rest by bounds that hold for every
// vessel it passes over: a length is never below the y distance (the
// windows of keys), the cheap bound of VectorLengthAtLeast, and the screens
// of gxvessel_screen.h. Bounds that a vessel can meet with a tie are taken
// as not beaten, since a tie goes to the lower vessel number.
#include <algorithm>
#include <cstdint>

#include "game/gxvessel.h"
#include "game/gxvessel_index_lists.h"
#include "game/gxvessel_robot.h"
#include "game/gxvessel_screen.h"

namespace gx {

namespace {

constexpr std::int64_t kSortedReach = VesselIndex_::kSortedReach;

bool WithinReach(long long x, long long y) { return Abs(x) <= kSortedReach && Abs(y) <= kSortedReach; }

// Walks the runs of SortedGroup::kChunk places of a group's window: first the
// run that holds the first key at or above y, then the next run above, the
// next below, and so on, so that the keys nearest y come first. For each run
// visit(from, until, run) sees the places of the window within it; when it
// returns true (the window may have narrowed) window() gives the window anew,
// and the walk keeps within it.
template <class Window, class Visit>
void WalkRunsOutward(const SortedGroup& group, std::int64_t y, Window&& window, Visit&& visit) {
  constexpr std::size_t kChunk = SortedGroup::kChunk;
  KeyWindow now = window();
  if (now.begin == now.end) return;
  const std::size_t middle = std::clamp(group.FirstAtLeast(y), now.begin, now.end);
  const std::size_t first = std::min(middle, now.end - 1) / kChunk;
  for (std::size_t step = 0, below = first, above = first;; ++step) {
    std::size_t run;
    const bool aboveLeft = (above + 1) * kChunk < now.end;
    const bool belowLeft = below * kChunk > now.begin;
    if (step == 0) {
      run = first;
    } else if (aboveLeft && (step % 2 == 1 || !belowLeft)) {
      run = ++above;
    } else if (belowLeft) {
      run = --below;
    } else {
      return;
    }
    const std::size_t from = std::max(now.begin, run * kChunk);
    const std::size_t until = std::min(now.end, (run + 1) * kChunk);
    if (from >= until) continue;
    if (visit(from, until, run)) {
      now = window();
      if (now.begin == now.end) return;
    }
  }
}

// Whether the vessel at place i of a sorted list can be taken as far as its
// flags tell: active, and none of the unwanted flags. (A vessel that has
// left the lists has no flags there.)
bool Live(const SortedGroup& group, std::size_t i, Byte unwanted) {
  return (group.flags[i] & (VesselView::kActive | unwanted)) == VesselView::kActive;
}

}  // namespace

// ---------------------------------------------------------------------------
// The full sensor scan

// The vessels of the last scan are offered first, and then only the windows
// of keys in which a vessel can lie no farther than the larger of the two
// bounds so far, screened run by run from the vessel's own y outward so that
// the windows narrow behind each nearer vessel.
bool OfferScanCandidates(const ScanQuery& q, const ScanPick& sofar, SeeVessel see) {
  if (!VesselIndexOpen()) return false;
  const SortedEnemies* enemies = TargetIndex.Enemies(q.side);
  if (!enemies || !WithinReach(q.x, q.y)) return false;
  TargetIndex.Cover(q.last);
  auto offer = [&](int i) {
    // (The vessel that is both picks already can change neither.)
    if (i < 1 || i == q.self || i > q.last || (i == sofar.target && i == sofar.ahead)) return;
    const VesselView& o = TargetIndex[i];
    if (!o.Active() || o.Jumpgate() || o.Side == q.side || o.Cloaked()) return;
    const Longint atLeast = VectorLengthAtLeast(ToLongint(static_cast<long long>(o.x) - q.x),
                                                ToLongint(static_cast<long long>(o.y) - q.y));
    if (atLeast != 0 && atLeast > sofar.nearest && atLeast > sofar.aheadLength) return;
    see(i, o);
  };
  for (const Integer i : q.guesses) offer(i);
  // A vessel surely farther than the nearest so far (by the length bounds of
  // the screen: positions within kSortedReach keep the components below
  // 2^24) can still become the lock candidate, but only within the cone: a
  // direction more than 50 units off the heading has a table bearing at
  // least 48 off (see ArcFilter). The screen passes over the rest.
  const ArcFilter anywhere(q.heading, dpi), coneFilter(q.heading, dpi4);
  const std::int64_t drift = TargetIndex.PositionDrift();
  const double x = q.x, y = q.y;
  for (const SortedGroup& group : enemies->groups) {
    WalkRunsOutward(
        group, q.y,
        [&] {
          const Longint most = std::max(sofar.nearest, sofar.aheadLength);
          return KeyWindow(group, q.y, static_cast<std::int64_t>(most) + drift);
        },
        [&](std::size_t from, std::size_t until, std::size_t) {
          const Longint nearestBefore = sofar.nearest, aheadBefore = sofar.aheadLength;
          auto screen = [&] {
            return ScreenPositions(group, from, until, x, y, static_cast<double>(sofar.nearest), anywhere) |
                   ScreenPositions(group, from, until, x, y, static_cast<double>(sofar.aheadLength), coneFilter);
          };
          Longint screenedNearest = sofar.nearest, screenedAhead = sofar.aheadLength;
          auto offerAt = [&](std::size_t i) {
            if (Live(group, i, VesselView::kCloaked | VesselView::kJumpgate)) offer(group.vessel[i]);
          };
          std::uint32_t hits = screen();
          if (__builtin_popcount(hits) > 5) {
            // Many marked: the nearest first, then the rest screened again.
            const std::size_t i = NearestMarked(group.px.data(), group.py.data(), from, hits, x, y);
            offerAt(i);
            hits &= ~(1u << (i - from));
          }
          for (; hits != 0; hits &= hits - 1) {
            // After a nearer one the rest of a full run is screened again.
            if ((sofar.nearest != screenedNearest || sofar.aheadLength != screenedAhead) &&
                __builtin_popcount(hits) > 5) {
              screenedNearest = sofar.nearest;
              screenedAhead = sofar.aheadLength;
              hits &= screen();
              if (hits == 0) break;
            }
            offerAt(from + static_cast<std::size_t>(__builtin_ctz(hits)));
          }
          return sofar.nearest != nearestBefore || sofar.aheadLength != aheadBefore;
        });
  }
  for (const Integer i : TargetIndex.Loose()) offer(i);
  return true;
}

// ---------------------------------------------------------------------------
// The automatic turrets

// The vessel the turret chose last time is offered first (usually still the
// best, which makes the bounds reject nearly all others at once), then the
// classes of the other sides from the highest priority down, each with the
// best found so far: a vessel that cannot beat that best cannot beat the
// final one, and a class below its priority is passed over whole. In a
// class only a window of keys can hold a vessel no longer than the best (or
// below 10000, for a higher priority); the screen passes over the ones
// surely too long or surely outside the arc, run by run from the turret's
// own y outward, so that the nearest are met first and the window narrows
// behind each better one.
bool OfferTurretCandidates(const TurretQuery& q, const TurretPick& sofar, SeeVessel see) {
  if (!VesselIndexOpen()) return false;
  const SortedEnemies* sorted = TargetIndex.Enemies(q.side);
  if (!sorted || !WithinReach(q.x, q.y)) return false;
  const int last = q.last;
  TargetIndex.Cover(last);
  const ArcFilter filter(q.centre, q.arc);
  const Word* masks = q.priorities;
  // need[p]: the classes of priority p or higher.
  Word need[4];
  need[3] = masks[3];
  for (int p = 2; p >= 0; --p) need[p] = static_cast<Word>(need[p + 1] | masks[p]);
  // Vessel c of priority pr (at least the best's), at (ax, ay) from the
  // turret with a zero component taken as 1: offered unless it is the best
  // already, its length is surely 10000 or more, or it surely cannot beat
  // the best of its priority.
  auto offerAt = [&](int c, int pr, Longint ax, Longint ay) {
    if (c == sofar.best) return;
    const Longint atLeast = VectorLengthAtLeast(ax, ay);
    if (atLeast >= 10000) return;
    if (atLeast != 0 && pr == sofar.priority &&
        (atLeast > sofar.dist || (atLeast == sofar.dist && c > sofar.best)))
      return;
    see(c, TargetIndex[c]);
  };
  auto offer = [&](int c) {
    if (c < 1 || c > last || c == q.self) return;
    const VesselView& e = TargetIndex[c];
    // Of another side, active, not cloaked, and of a class that can reach
    // the best's priority.
    if ((e.flags & (VesselView::kActive | VesselView::kCloaked)) != VesselView::kActive ||
        !(e.vClass & need[sofar.priority]) || e.Side == q.side)
      return;
    Longint ax = ToLongint(e.nextX - q.x);
    Longint ay = ToLongint(e.nextY - q.y);
    if (ax == 0) ax = 1;
    if (ay == 0) ay = 1;
    if (filter.SurelyOutside(ax, ay)) return;
    offerAt(c, robot::TurretPriority(masks, e.vClass), ax, ay);
  };
  // A good first guess bounds the search at once: the vessel this turret
  // chose last time, else the one the turret before it on this vessel chose
  // just now, else the vessel's own target.
  const Integer guess = TargetIndex.LastPick(q.self, q.slot);
  offer(guess);
  if (guess == 0) {
    offer(q.slot > 1 ? TargetIndex.LastPick(q.self, q.slot - 1) : Integer{0});
    if (sofar.best == 0) offer(q.target);
  }
  // The highest priority any enemy can have for this turret.
  if (robot::TurretPriority(masks, sorted->classes) >= sofar.priority) {
    for (const auto& entry : TargetIndex.GroupsByPriority(*sorted, masks)) {
      // (Named apart: a lambda may not capture a structured binding.)
      const int pr = entry.first;
      const std::size_t at = entry.second;
      if (pr < sofar.priority) break;
      const SortedGroup& group = sorted->groups[at];
      const SortedGroup::Box& all = group.bounds;
      if (filter.BoxSurelyOutside(all.minX - q.x, all.maxX - q.x, all.minY - q.y, all.maxY - q.y)) continue;
      WalkRunsOutward(
          group, q.y,
          [&] { return KeyWindow(group, q.y, (pr > sofar.priority ? 10000 : sofar.dist) + TargetIndex.Drift()); },
          [&](std::size_t from, std::size_t until, std::size_t run) {
            // A run whose box lies outside the arc holds nobody to offer.
            const SortedGroup::Box& box = group.chunk[run];
            if (filter.BoxSurelyOutside(box.minX - q.x, box.maxX - q.x, box.minY - q.y, box.maxY - q.y))
              return false;
            const TurretPick before = sofar;
            // A higher priority takes any length below 10000.
            Longint most = pr > sofar.priority ? 9999 : sofar.dist;
            // After a better one, the rest of a run with many marked is
            // screened again with the narrower bound.
            for (std::uint32_t hits = Screen(group, from, until, static_cast<double>(q.x), static_cast<double>(q.y),
                                             static_cast<double>(most), filter);
                 hits != 0; hits &= hits - 1) {
              if (sofar.dist != most && pr == sofar.priority && __builtin_popcount(hits) > 5) {
                most = sofar.dist;
                hits &= Screen(group, from, until, static_cast<double>(q.x), static_cast<double>(q.y),
                               static_cast<double>(most), filter);
                if (hits == 0) break;
              }
              const std::size_t i = from + static_cast<std::size_t>(__builtin_ctz(hits));
              if (!Live(group, i, VesselView::kCloaked)) continue;
              const int c = group.vessel[i];
              if (c > last || c == q.self) continue;
              // The float holds the next position exactly.
              Longint ax = static_cast<Longint>(static_cast<std::int64_t>(group.fx[i]) - q.x);
              Longint ay = static_cast<Longint>(static_cast<std::int64_t>(group.fy[i]) - q.y);
              if (ax == 0) ax = 1;
              if (ay == 0) ay = 1;
              offerAt(c, pr, ax, ay);
            }
            return sofar.best != before.best || sofar.priority != before.priority || sofar.dist != before.dist;
          });
    }
  }
  for (const Integer c : TargetIndex.Loose()) offer(c);
  TargetIndex.SetLastPick(q.self, q.slot, sofar.best);
  return true;
}

// ---------------------------------------------------------------------------
// Vessels of a side, and those near a point

// A vessel's y lies within PositionDrift of its key, so the windows of keys
// hold every vessel within reach in y; the positions the lists keep are
// exact, so the box test on them is the rule's own. The list of side 1's
// enemies holds every vessel not of side 1; those of side 1 are in the
// other list.
bool OfferVesselsWithin(Longint x, Longint y, std::int64_t reachX, std::int64_t reachY, int last, Byte side,
                        SeeVesselUntil see) {
  if (!VesselIndexOpen()) return false;
  TargetIndex.Cover(last);
  auto within = [&](Longint vx, Longint vy) {
    return Abs(static_cast<long long>(vx) - x) <= reachX && Abs(static_cast<long long>(vy) - y) <= reachY;
  };
  const SortedEnemies* lists[2] = {TargetIndex.Enemies(1), TargetIndex.Enemies(2)};
  if (side > 2 || !lists[0] || Abs(y) > kSortedReach || reachY < 0 || reachY > kSortedReach) {
    for (int v = 1; v <= last; ++v) {
      const VesselView& o = TargetIndex[v];
      if (o.Active() && (side == 0 || o.Side == side) && within(o.x, o.y) && !see(v, o)) break;
    }
    return true;
  }
  const std::int64_t r = reachY + TargetIndex.PositionDrift();
  for (int s = 0; s < 2; ++s) {
    // A side's own vessels are in the other side's list; side 1's enemies
    // are every vessel not of side 1.
    if (side != 0 && s + 1 == side) continue;
    const int only = side != 0 ? side : s == 1 ? 1 : -1;
    for (const SortedGroup& group : lists[s]->groups) {
      const KeyWindow window(group, y, r);
      for (std::size_t i = window.begin; i < window.end; ++i) {
        if (!(group.flags[i] & VesselView::kActive) || (only >= 0 && group.side[i] != only)) continue;
        if (!within(group.x[i], group.y[i])) continue;
        const int v = group.vessel[i];
        if (v <= last && !see(v, TargetIndex[v])) return true;
      }
    }
  }
  for (const Integer v : TargetIndex.Loose()) {
    const VesselView& o = TargetIndex[v];
    if (v <= last && o.Active() && (side == 0 || o.Side == side) && within(o.x, o.y) && !see(v, o)) break;
  }
  return true;
}

}  // namespace gx
