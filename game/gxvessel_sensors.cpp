// The sensors that pick a vessel's target and build its lock, the automatic
// turrets (of computer and player vessels alike), and the test that keeps
// a vessel from firing through its friends. Draws come from the logical
// stream in the game's order; the sensor markers are made only for the
// vessel this station views and draw nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"
#include "game/gxvessel_robot.h"
#include "game/gxvessel_screen.h"
#include "platform/exitchain.h"

namespace gx {

using robot::Band;
using robot::Bearing;

namespace {

// a (a direction 0..383) lifted by 384 while that brings it nearer to h.
Longint LiftToward(Longint a, Longint h) {
  if (Abs(a + d2pi - h) < Abs(a - h)) a += d2pi;
  if (Abs(a + d2pi - h) < Abs(a - h)) a += d2pi;
  return a;
}

// The lock builds while the same candidate stays ahead; from 100 on the
// vessel holds a lock for this frame.
void BuildLock(Integer v, Integer cand) {
  VesselRec& r = *Vessel[v];
  if (cand == r.TrackingLock) {
    Longint level = r.LockLevel;
    level += Random(50);
    if (level > 200) level = 200;
    r.LockLevel = static_cast<Integer>(level);
  } else {
    r.LockLevel = 0;
  }
  r.TrackingLock = cand;
  if (r.LockLevel >= 100) {
    r.Lock = cand;
    if (cand != 0 && ValidVessel(cand)) {
      VesselRec& c = *Vessel[cand];
      if (v == ScreenVessel && c.Locked == 0) MakeBracket(cand);
      c.Locked = ToInteger(c.Locked + 1);
    }
  }
}

// The end of a full scan: the lock builds on the candidate, and the target's
// distance is kept.
void EndFullScan(Integer v, Integer cand, Longint best) {
  VesselRec& r = *Vessel[v];
  BuildLock(v, cand);
  r.TargetDistance = best;
  // With no enemy in sensor range the blue side's pilots turn to vessel 1.
  if (best == 10000 && r.Side == 1 && ValidVessel(1)) {
    r.Target = 1;
    Integer ignored = 0;
    r.TargetDistance = CalculateVector(ToLongint(static_cast<long long>(r.x) - Vessel[1]->x),
                                       ToLongint(static_cast<long long>(r.y) - Vessel[1]->y), ignored);
  }
}

// What the full scan and the line-of-fire test read of another vessel: from
// its record, or from the vessel index while that is open (the same values).
struct Seen {
  Longint x, y;
  Byte Side;
  bool active, cloaked, jumpgate;
};

template <bool kIndexed>
Seen See(int i) {
  if constexpr (kIndexed) {
    const VesselIndexEntry& e = TargetIndex[i];
    return {e.x, e.y, e.Side, (e.flags & kIndexActive) != 0, (e.flags & kIndexCloaked) != 0,
            (e.flags & kIndexJumpgate) != 0};
  } else {
    const VesselRec& o = *Vessel[i];
    return {o.x, o.y, o.Side, o.Active, o.Cloaked, o.vtype == Jumpgate};
  }
}

template <bool kIndexed>
void FullScanOf(Integer v) {
  VesselRec& r = *Vessel[v];
  Longint best = 10000, cone = 5000;
  Integer cand = 0;
  const bool screen = v == ScreenVessel;
  const Longint h = Band(r.d);
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    if (i == v) continue;
    const Seen o = See<kIndexed>(i);
    if (!o.active || o.jumpgate) continue;
    if (o.Side == r.Side) {
      if (screen) MakeFriendlyTrack(static_cast<Integer>(i));
      continue;
    }
    if (o.cloaked) continue;
    // Only a length below best can become the target, and only one below
    // cone (at most 5000) the lock candidate; a vessel surely no nearer than
    // both (by a lower bound of its length) changes nothing, so its bearing
    // and length are not computed.
    const Longint atLeast = VectorLengthAtLeast(ToLongint(static_cast<long long>(o.x) - r.x),
                                                ToLongint(static_cast<long long>(o.y) - r.y));
    if (atLeast != 0 && atLeast >= best && atLeast >= cone) continue;
    Longint dist = 0;
    const Longint a = LiftToward(Mod(Bearing(r, o.x, o.y, &dist), d2pi), h);
    if (Abs(h - a) < dpi4 && dist < 5000 && dist < cone) {
      if (screen) MakeTrack(static_cast<Integer>(i));
      cone = dist;
      cand = static_cast<Integer>(i);
    }
    if (dist < best) {
      r.Target = static_cast<Integer>(i);
      best = dist;
    }
  }
  EndFullScan(v, cand, best);
}

// The full scan from the vessel index for a vessel whose scan makes no
// markers. The walk in order takes as target the vessel greatest by
// (-length, -index) of those nearer than 10000, and as lock candidate the
// one greatest by (-length, -index) of those within the cone and nearer
// than 5000; neither depends on the order of the walk. So the vessels of
// the last scan are offered first, and then only the windows of keys in
// which a vessel can lie no farther than the larger of the two lengths so
// far (a length is never below the y distance).
bool IndexedFullScan(Integer v) {
  VesselRec& r = *Vessel[v];
  const SortedEnemies* enemies = TargetIndex.Enemies(r.Side);
  if (!enemies || Abs(r.x) > VesselIndex_::kSortedReach || Abs(r.y) > VesselIndex_::kSortedReach) return false;
  TargetIndex.Cover(TrueVesselIndex);
  Longint best = 10000, cone = 5000;
  Integer target = 0, cand = 0;
  const Longint h = Band(r.d);
  auto offer = [&](int i) {
    if (i == v || i > TrueVesselIndex) return;
    const Seen o = See<true>(i);
    if (!o.active || o.jumpgate || o.Side == r.Side || o.cloaked) return;
    const Longint atLeast = VectorLengthAtLeast(ToLongint(static_cast<long long>(o.x) - r.x),
                                                ToLongint(static_cast<long long>(o.y) - r.y));
    if (atLeast != 0 && atLeast > best && atLeast > cone) return;
    Longint dist = 0;
    const Longint a = LiftToward(Mod(Bearing(r, o.x, o.y, &dist), d2pi), h);
    if (Abs(h - a) < dpi4 && dist < 5000 && (dist < cone || (dist == cone && i < cand))) {
      cone = dist;
      cand = static_cast<Integer>(i);
    }
    if (dist < best || (dist == best && i < target)) {
      target = static_cast<Integer>(i);
      best = dist;
    }
  };
  if (r.Target >= 1) offer(r.Target);
  if (r.TrackingLock >= 1) offer(r.TrackingLock);
  // A vessel surely farther than best (by the length bounds of the turret
  // screen: positions within kSortedReach keep the components below 2^24)
  // can still become the lock candidate, but only within the cone: a
  // direction more than 50 units off the heading has a table bearing at
  // least 48 off (see ArcFilter). The screen passes over the rest.
  const ArcFilter anywhere(h, dpi), coneFilter(h, dpi4);
  // Each window is screened run by run from the vessel's own y outward, and
  // narrows behind each nearer vessel.
  const std::int64_t drift = TargetIndex.PositionDrift();
  const double x = r.x, y = r.y;
  for (const SortedGroup& group : enemies->groups) {
    WalkRunsOutward(
        group, r.y,
        [&] { return KeyWindow(group, r.y, static_cast<std::int64_t>(best > cone ? best : cone) + drift); },
        [&](std::size_t from, std::size_t until, std::size_t) {
          const Longint bestBefore = best, coneBefore = cone;
          auto screen = [&] {
            return ScreenPositions(group, from, until, x, y, static_cast<double>(best), anywhere) |
                   ScreenPositions(group, from, until, x, y, static_cast<double>(cone), coneFilter);
          };
          Longint screenedBest = best, screenedCone = cone;
          auto offerAt = [&](std::size_t i) {
            if ((group.flags[i] & (kIndexActive | kIndexCloaked | kIndexJumpgate)) == kIndexActive)
              offer(group.vessel[i]);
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
            if ((best != screenedBest || cone != screenedCone) && __builtin_popcount(hits) > 5) {
              screenedBest = best;
              screenedCone = cone;
              hits &= screen();
              if (hits == 0) break;
            }
            offerAt(from + static_cast<std::size_t>(__builtin_ctz(hits)));
          }
          return best != bestBefore || cone != coneBefore;
        });
  }
  for (const Integer i : TargetIndex.Loose()) offer(i);
  if (target != 0) r.Target = target;
  EndFullScan(v, cand, best);
  return true;
}

void FullScan(Integer v) {
  if (VesselIndexOpen()) {
    if (v != ScreenVessel && IndexedFullScan(v)) return;
    TargetIndex.Cover(TrueVesselIndex);
    FullScanOf<true>(v);
  } else {
    FullScanOf<false>(v);
  }
}

void LightScan(Integer v) {
  VesselRec& r = *Vessel[v];
  if (r.TrackingLock == 0) return;
  Integer cand = 0;
  if (ValidVessel(r.TrackingLock)) {
    const VesselRec& o = *Vessel[r.TrackingLock];
    if (o.Active && !o.Cloaked) {
      if (v == ScreenVessel) MakeTrack(r.TrackingLock);
      Longint dist = 0;
      Longint a = Mod(Bearing(r, o.x, o.y, &dist), d2pi);
      while (a < r.d - dpi) a += d2pi;
      while (a > r.d + dpi) a -= d2pi;
      if (Abs(static_cast<long long>(r.d) - a) < dpi4 && dist < 5000) cand = r.TrackingLock;
    }
  }
  BuildLock(v, cand);
}

PayloadRec* Slot(VesselRec& r, long long k) {
  if (k < 1 || k > r.NumberOfWeapons || k > MaxPayload) return nullptr;
  return r.Payload[k];
}

// h moved by 384 until it lies within 192 of ref.
Longint NearestForm(Longint h, Longint ref) {
  while (h - ref > dpi) h -= d2pi;
  while (ref - h > dpi) h += d2pi;
  return h;
}

// Floor division by 8 (the aiming error of a turret rounds down).
Longint FloorDiv8(Longint e) { return e >= 0 ? e / 8 : -((-e + 7) / 8); }

// The best target of a turret: of the candidates it may take, the one of
// the highest priority, of those the nearest, of those the first.
struct TurretPick {
  Integer best = 0;
  int priority = 0;
  Longint dist = 10000;
};

// The turret's priority of a vessel of class cls: the highest index whose
// mask it matches, -1 for none.
int TurretPriority(const PayloadRec& p, Word cls) {
  int pr = -1;
  for (int i = 0; i <= 3; ++i)
    if (p.TargetPriorities[i] & cls) pr = i;
  return pr;
}

// Whether the bearing raw lies arc or more from the turret's centre line
// (centre in 384..767), measured to the nearest form of the bearing.
bool OutsideArc(Longint raw, Longint centre, Longint arc) {
  const Longint t = Band(raw);
  Longint a = centre;
  if (a - t > dpi) a -= d2pi;
  else if (t - a > dpi) a += d2pi;
  return Abs(t - a) >= arc;
}

// Every vessel in order: a candidate is taken when its priority is higher
// than the best's, or equal and it is nearer.
TurretPick PlainTurretTarget(Integer v, const VesselRec& r, const PayloadRec& p, Longint tx, Longint ty,
                             Longint centre) {
  TurretPick pick;
  const int last = VesselIndex;
  for (int c = 1; c <= last; ++c) {
    if (c == v) continue;
    const VesselRec& o = *Vessel[c];
    if (o.Side == r.Side) continue;
    const int pr = TurretPriority(p, o.vClass);
    if (!o.Active || o.Cloaked || pr < pick.priority) continue;
    Longint ax = ToLongint(static_cast<long long>(o.x) + o.dx - tx);
    Longint ay = ToLongint(static_cast<long long>(o.y) + o.dy - ty);
    if (ax == 0) ax = 1;
    if (ay == 0) ay = 1;
    // A candidate is taken only at a length below 10000, and below the best
    // length unless its priority is higher; the tests have no side effects,
    // so rejecting one whose length is surely too long (by a lower bound of
    // it), or that lies outside the arc, before the length's division is
    // computed changes nothing.
    const Longint limit = pr > pick.priority ? 10000 : pick.dist;
    const Longint atLeast = VectorLengthAtLeast(ax, ay);
    if (atLeast != 0 && atLeast >= limit) continue;
    const Longint raw = VectorBearing(ax, ay);
    if (OutsideArc(raw, centre, p.TurretArc)) continue;
    const Longint dist = VectorLength(ax, ay, raw);
    if (dist < 10000 && (dist < pick.dist || pr > pick.priority)) {
      pick.best = static_cast<Integer>(c);
      pick.priority = pr;
      pick.dist = dist;
    }
  }
  return pick;
}

// The groups of a list by a turret's priorities: those of priority 3, then
// 2, 1 and 0, each in list order. Turrets of one kind share priorities, so
// the orders are kept until the lists are sorted anew.
const std::vector<std::pair<int, std::size_t>>& GroupsByPriority(const SortedEnemies& list, const PayloadRec& p) {
  struct Order {
    const SortedEnemies* list;
    std::uint64_t priorities;
    std::vector<std::pair<int, std::size_t>> groups;
  };
  thread_local std::vector<Order> kept;
  thread_local unsigned generation = 0;
  if (generation != TargetIndex.Generation()) {
    kept.clear();
    generation = TargetIndex.Generation();
  }
  std::uint64_t key = 0;
  for (int i = 0; i < 4; ++i) key |= static_cast<std::uint64_t>(p.TargetPriorities[i]) << (16 * i);
  for (const Order& order : kept)
    if (order.list == &list && order.priorities == key) return order.groups;
  Order order{&list, key, {}};
  for (int pr = 3; pr >= 0; --pr)
    for (std::size_t g = 0; g < list.groups.size(); ++g)
      if (TurretPriority(p, list.groups[g].vClass) == pr) order.groups.emplace_back(pr, g);
  kept.push_back(std::move(order));
  return kept.back().groups;
}

// Components up to 2^24 keep every length below 2^31 (see
// VectorLengthAtLeast).
constexpr Longint kQuickReach = 1 << 24;

// The same choice from the vessel index. The plain walk's result is the
// candidate that is greatest by (priority, -length, -index): a later one
// replaces the best only with a higher priority or an equal priority and a
// smaller length. That order does not depend on the order of the walk, so
// this search first offers the vessel the turret chose last time (usually
// still the best, which makes the length bound below reject nearly all
// others at once) and then every vessel of the other sides, breaking equal
// lengths by index.
TurretPick IndexedTurretTarget(Integer v, Integer k, const VesselRec& r, const PayloadRec& p, Longint tx,
                               Longint ty, Longint centre) {
  TurretPick pick;
  const int last = VesselIndex;
  TargetIndex.Cover(last);
  const Byte side = r.Side;
  const ArcFilter filter(centre, p.TurretArc);
  const Word masks[4] = {p.TargetPriorities[0], p.TargetPriorities[1], p.TargetPriorities[2],
                         p.TargetPriorities[3]};
  // need[q]: the classes of priority q or higher.
  Word need[4];
  need[3] = masks[3];
  for (int q = 2; q >= 0; --q) need[q] = static_cast<Word>(need[q + 1] | masks[q]);
  // Vessel c of priority pr (at least the best's), at (ax, ay) from the
  // turret with a zero component taken as 1.
  auto consider = [&](int c, int pr, Longint ax, Longint ay) {
    const Longint atLeast = VectorLengthAtLeast(ax, ay);
    if (atLeast >= 10000) return;
    if (atLeast != 0 && pr == pick.priority &&
        (atLeast > pick.dist || (atLeast == pick.dist && c > pick.best)))
      return;
    const Longint raw = VectorBearing(ax, ay);
    if (OutsideArc(raw, centre, p.TurretArc)) return;
    // The length is |ay / sin| rounded (or |ax| on the axis). Its quotient
    // in double lies within 2^-21 of the exact one for every length below
    // 2^31, so the rounded length is at least the double quotient less
    // 0.51: one surely above the bound needs no exact division.
    const Real sine = vSin[raw];
    if (sine != 0 && Abs(ax) <= kQuickReach && Abs(ay) <= kQuickReach) {
      const double quick = std::fabs(static_cast<double>(ay) / static_cast<double>(sine));
      const Longint bound = pr > pick.priority ? 9999 : pick.dist;
      if (quick > static_cast<double>(bound) + 0.51) return;
    }
    const Longint dist = VectorLength(ax, ay, raw);
    if (dist >= 10000) return;
    if (pr > pick.priority || dist < pick.dist || (dist == pick.dist && c < pick.best)) {
      pick.best = static_cast<Integer>(c);
      pick.priority = pr;
      pick.dist = dist;
    }
  };
  auto offer = [&](int c) {
    const VesselIndexEntry& e = TargetIndex[c];
    // Of the other side, active, not cloaked, and of a class that can reach
    // the best's priority.
    if ((e.flags & (kIndexActive | kIndexCloaked)) != kIndexActive || !(e.vClass & need[pick.priority]) ||
        e.Side == side)
      return;
    Longint ax = ToLongint(e.aimX - tx);
    Longint ay = ToLongint(e.aimY - ty);
    if (ax == 0) ax = 1;
    if (ay == 0) ay = 1;
    if (filter.SurelyOutside(ax, ay)) return;
    const int pr = (e.vClass & masks[3]) ? 3 : (e.vClass & masks[2]) ? 2 : (e.vClass & masks[1]) ? 1 : 0;
    consider(c, pr, ax, ay);
  };
  // A good first guess bounds the search at once: the vessel this turret
  // chose last time, else the one the turret before it on this vessel chose
  // just now, else the vessel's own target.
  const Integer guess = TargetIndex.LastPick(v, k);
  if (guess >= 1 && guess <= last && guess != v) offer(guess);
  if (guess == 0) {
    const Integer other = k > 1 ? TargetIndex.LastPick(v, k - 1) : Integer{0};
    if (other >= 1 && other <= last && other != v) offer(other);
    if (pick.best == 0 && r.Target >= 1 && r.Target <= last && r.Target != v) offer(r.Target);
  }
  const SortedEnemies* sorted = TargetIndex.Enemies(side);
  if (sorted && Abs(tx) <= VesselIndex_::kSortedReach && Abs(ty) <= VesselIndex_::kSortedReach) {
    // The highest priority any enemy can have for this turret.
    const int top = TurretPriority(p, sorted->classes);
    if (top >= pick.priority) {
      // Only a vessel of a higher priority than the best so far, at a length
      // below 10000, or of the same priority and no longer than the best,
      // can be taken. The length is never below the y distance, and a
      // vessel's next y lies within the drift of its key; so in each class of
      // a priority high enough only a window of keys can hold such a vessel,
      // and of those the screen passes over the ones surely too long or
      // surely outside the arc; the few left are offered. The classes are
      // searched from the highest priority down, each with the best found
      // so far: a vessel that cannot beat that best cannot beat the final
      // one, and a class below its priority is passed over whole.
      for (const auto& entry : GroupsByPriority(*sorted, p)) {
        // (Named apart: a lambda may not capture a structured binding.)
        const int pr = entry.first;
        const std::size_t at = entry.second;
        if (pr < pick.priority) break;
        const SortedGroup& group = sorted->groups[at];
        const SortedGroup::Box& all = group.bounds;
        if (filter.BoxSurelyOutside(all.minX - tx, all.maxX - tx, all.minY - ty, all.maxY - ty)) continue;
        // The window as the best so far bounds it; it is screened run by
        // run (a run whose box lies outside the arc holds nobody to offer)
        // from the turret's own y outward, so that the nearest are met
        // first and the window narrows behind each better one.
        WalkRunsOutward(
            group, ty,
            [&] { return KeyWindow(group, ty, (pr > pick.priority ? 10000 : pick.dist) + TargetIndex.Drift()); },
            [&](std::size_t from, std::size_t until, std::size_t run) {
              const SortedGroup::Box& box = group.chunk[run];
              if (filter.BoxSurelyOutside(box.minX - tx, box.maxX - tx, box.minY - ty, box.maxY - ty))
                return false;
              const TurretPick before = pick;
              // A higher priority takes any length below 10000.
              Longint most = pr > pick.priority ? 9999 : pick.dist;
              // A marked entry is of the group's class and of another
              // side (a vessel that changed either has left the lists), the
              // screen has tested its arc, and its next position is the
              // float's whole number. After a better one, the rest of a run
              // with many marked is screened again with the narrower bound.
              for (std::uint32_t hits = Screen(group, from, until, static_cast<double>(tx), static_cast<double>(ty),
                                               static_cast<double>(most), filter);
                   hits != 0; hits &= hits - 1) {
                if (pick.dist != most && pr == pick.priority && __builtin_popcount(hits) > 5) {
                  most = pick.dist;
                  hits &= Screen(group, from, until, static_cast<double>(tx), static_cast<double>(ty),
                                 static_cast<double>(most), filter);
                  if (hits == 0) break;
                }
                const std::size_t i = from + static_cast<std::size_t>(__builtin_ctz(hits));
                if ((group.flags[i] & (kIndexActive | kIndexCloaked)) != kIndexActive) continue;
                const int c = group.vessel[i];
                if (c > last || c == v) continue;
                Longint ax = static_cast<Longint>(static_cast<std::int64_t>(group.fx[i]) - tx);
                Longint ay = static_cast<Longint>(static_cast<std::int64_t>(group.fy[i]) - ty);
                if (ax == 0) ax = 1;
                if (ay == 0) ay = 1;
                consider(c, pr, ax, ay);
              }
              return pick.best != before.best || pick.priority != before.priority || pick.dist != before.dist;
            });
      }
    }
    for (const Integer c : TargetIndex.Loose())
      if (c <= last && c != v) offer(c);
  } else {
    for (int c = 1; c <= last; ++c)
      if (c != v) offer(c);
  }
  TargetIndex.SetLastPick(v, k, pick.best);
  return pick;
}

}  // namespace

// ---------------------------------------------------------------------------
// Sensors

void SensorScan(Integer v) {
  if (!ValidVessel(v)) return;
  VesselRec& r = *Vessel[v];
  if (r.Lock != 0) {
    if (ValidVessel(r.Lock)) Vessel[r.Lock]->Locked = ToInteger(Vessel[r.Lock]->Locked - 1);
    r.Lock = 0;
  }
  if (!r.Active) return;
  if (Mod(static_cast<Longint>(v), 6) == Mod(FrameCount, 6)) FullScan(v);
  else LightScan(v);
}

// ---------------------------------------------------------------------------
// Automatic turrets

void TurretFullAuto(Integer v, Integer k) {
  if (!ValidVessel(v)) return;
  VesselRec& r = *Vessel[v];
  PayloadRec* pp = Slot(r, k);
  if (!pp) return;
  PayloadRec& p = *pp;

  const long long mount = static_cast<long long>(r.d) + p.posangle[0];
  const Longint tx = ToLongint(static_cast<long long>(r.x) + Round(static_cast<Real>(p.posdist[0]) * CosOf(mount)));
  const Longint ty = ToLongint(static_cast<long long>(r.y) + Round(static_cast<Real>(p.posdist[0]) * SinOf(mount)));

  // The turret's centre line does not depend on the candidate.
  const Longint centre = Band(static_cast<Longint>(p.TurretCenter) + r.d);
  const TurretPick pick = VesselIndexOpen() ? IndexedTurretTarget(v, k, r, p, tx, ty, centre)
                                            : PlainTurretTarget(v, r, p, tx, ty, centre);
  const Integer best = pick.best;
  const Longint bestDist = pick.dist;
  p.TurretTarget = p.EffectiveRange > bestDist ? best : 0;

  Longint h;
  if (best == 0) {
    h = p.TurretCenter;
  } else {
    const VesselRec& o = *Vessel[best];
    // The bearing of CalculateVector; its length is not needed.
    h = static_cast<Integer>(
        VectorBearing(ToLongint(static_cast<long long>(o.x) - tx), ToLongint(static_cast<long long>(o.y) - ty)));
    // Lead by the shot's flight time; a shot of no speed (a beam) is not led.
    if (p.Velocity != 0) {
      const Longint rel = Mod(h - o.VesselHeading + vpi, d2pi) + v0;
      const Longint q =
          Round(SinOf(rel) * Resolution * static_cast<Real>(o.VesselVelocity) / static_cast<Real>(p.Velocity));
      if (q >= -Resolution && q <= Resolution) h += vArcSin[q];
    }
    if (Random(5) == 0) {
      const Word acc = static_cast<Word>(r.AIaccuracy);
      Longint e = Random(acc);
      e += Random(acc);
      e -= r.AIaccuracy;
      p.MissDelta = static_cast<Integer>(FloorDiv8(e));
    }
    h = h + p.MissDelta - r.d;
    for (int i = 0; i < 4; ++i) {
      if (h > d2pi) h -= d2pi;
      if (h < -d2pi) h += d2pi;
    }
  }

  if (p.AIreacttime == 0) {
    ErrText = "Turret without reaction time";
    platform::Halt(ErrTurret);
  }
  if (Mod(static_cast<Longint>(v), static_cast<Longint>(p.AIreacttime)) ==
      Mod(FrameCount, static_cast<Longint>(p.AIreacttime))) {
    const Longint saved = h;
    h = NearestForm(2 * h - p.LastTargetAngle, p.TurretAngle);
    const Word acc = static_cast<Word>(p.AIaccuracy);
    Longint e = Random(acc);
    e += Random(acc);
    e -= p.AIaccuracy;
    const Longint turn = h - p.TurretAngle;
    p.TargetDelta = ToInteger(Div(turn + Div(e * turn, 100), static_cast<Longint>(p.AIreacttime)));
    p.LastTargetAngle = ToInteger(saved);
  }

  const Integer err = SlewTurret(v, k, ToInteger(static_cast<long long>(p.TurretAngle) + p.TargetDelta));

  if (best == 0) return;
  // A player's keyed turret fires on its key, not by itself.
  if (p.PrimaryActivation != 0 && r.control != Robot1) return;
  if (err >= 10 || bestDist > p.EffectiveRange) return;
  const Longint roll = Random(100);
  if (r.AIaggression > roll && CheckShot(v, 0, k, bestDist)) RequestPayloadActivation(v, k);
}

Integer SlewTurret(Integer v, Integer k, Integer want) {
  if (!ValidVessel(v)) return 0;
  PayloadRec* pp = Slot(*Vessel[v], k);
  if (!pp) return 0;
  PayloadRec& p = *pp;
  Longint wnt = Band(want);
  Longint ta = Band(p.TurretAngle);
  wnt = NearestForm(wnt, ta);
  if (Abs(wnt - ta) <= p.Turn) ta = wnt;
  else if (wnt > ta) ta += p.Turn;
  else ta -= p.Turn;
  const Integer err = ToInteger(Abs(ta - wnt));
  ta = Band(ta);
  const Longint lo = Band(static_cast<Longint>(p.TurretCenter) - p.TurretArc);
  const Longint hi = Band(static_cast<Longint>(p.TurretCenter) + p.TurretArc);
  if (lo < hi) {
    if (ta < lo) ta = lo;
    if (ta > hi) ta = hi;
  } else {
    // The arc spans the 384/768 seam.
    if (ta < lo && ta > vpi) ta = lo;
    else if (ta > hi && ta < vpi) ta = hi;
  }
  p.TurretAngle = ToInteger(ta);
  return err;
}

// ---------------------------------------------------------------------------
// Clear line of fire

Boolean CheckShot(Integer v, Integer act, Integer k, Longint dist) {
  if (!ValidVessel(v)) return false;
  VesselRec& r = *Vessel[v];
  const bool turret = act < 1;
  PayloadRec* chosen = nullptr;
  auto ready = [&](const PayloadRec& p, Integer a) {
    return p.PrimaryActivation == ToByte(a) && p.Duration == 0 && p.Drain <= r.Power && p.Ammo > 0 &&
           static_cast<long long>(p.LastActivated) + p.RepeatDelay <= FrameCount;
  };
  if (!turret) {
    for (int s = 1; s <= r.NumberOfWeapons && s <= MaxPayload && !chosen; ++s)
      if (PayloadRec* p = r.Payload[s]; p && ready(*p, act)) chosen = p;
  } else if (PayloadRec* p = Slot(r, k)) {
    if (ready(*p, p->PrimaryActivation)) chosen = p;
  }
  if (!chosen) return false;

  Longint f = r.d;
  if (turret) {
    f = static_cast<Longint>(chosen->TurretAngle) + r.d;
    while (f > v2pi) f -= d2pi;
    while (f < v0) f += d2pi;
  }
  const Single c = static_cast<Single>(CosOf(f));
  const Single s = static_cast<Single>(SinOf(f));

  // Friends are tested axis by axis: one too near on either axis blocks the
  // shot, one farther than the target on either axis never does. Of the
  // others the one nearest the line ahead decides: the shot is clear when
  // it lies at least need off the line. The nearest distance only falls,
  // so the first friend found nearer than need already blocks it.
  const Longint need = chosen->SafeCooridor != 0 ? chosen->SafeCooridor : 100;
  Longint g = 32767;
  auto consider = [&](const Seen& o) {
    const long long ddx = static_cast<long long>(o.x) - r.x;
    if (Abs(ddx) < chosen->SafeProximity) return false;
    if (Abs(ddx) > dist) return true;
    const long long ddy = static_cast<long long>(o.y) - r.y;
    if (Abs(ddy) < chosen->SafeProximity) return false;
    if (Abs(ddy) > dist) return true;
    const Real rx = static_cast<Real>(ddx), ry = static_cast<Real>(ddy);
    const Longint e = static_cast<Longint>(Abs(Round(rx * s - ry * c)));
    const Real ahead = rx * c + ry * s;
    if (ahead > 0 && e < g) g = e;
    return g >= need;
  };
  const bool indexed = VesselIndexOpen();
  const SortedEnemies* friends =
      indexed && (r.Side == 1 || r.Side == 2) ? TargetIndex.Enemies(static_cast<Byte>(3 - r.Side)) : nullptr;
  if (friends && chosen->SafeProximity <= 0 && Abs(r.x) <= VesselIndex_::kSortedReach &&
      Abs(r.y) <= VesselIndex_::kSortedReach) {
    // Without a proximity rule only friends within dist on both axes count,
    // and the smallest cross distance does not depend on their order: the
    // friends whose y can lie within dist are those of the windows of keys
    // below (a vessel's y lies within PositionDrift of its key).
    TargetIndex.Cover(TrueVesselIndex);
    const std::int64_t reach = static_cast<std::int64_t>(dist) + TargetIndex.PositionDrift();
    for (const SortedGroup& group : friends->groups) {
      const KeyWindow window(group, r.y, reach);
      for (std::size_t i = window.begin; i < window.end; ++i) {
        if (group.side[i] != r.Side || !(group.flags[i] & kIndexActive)) continue;
        const int j = group.vessel[i];
        if (j == v || j > TrueVesselIndex) continue;
        if (!consider(Seen{group.x[i], group.y[i], group.side[i], true, false, false})) return false;
      }
    }
    for (const Integer j : TargetIndex.Loose()) {
      if (j == v || j > TrueVesselIndex) continue;
      const Seen o = See<true>(j);
      if (o.Side != r.Side || !o.active) continue;
      if (!consider(o)) return false;
    }
  } else {
    if (indexed) TargetIndex.Cover(TrueVesselIndex);
    for (int j = 1; j <= TrueVesselIndex; ++j) {
      if (j == v) continue;
      const Seen o = indexed ? See<true>(j) : See<false>(j);
      if (o.Side != r.Side || !o.active) continue;
      if (!consider(o)) return false;
    }
  }
  return g >= need;
}

}  // namespace gx
