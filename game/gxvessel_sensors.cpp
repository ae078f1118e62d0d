// The sensors that pick a vessel's target and build its lock, the automatic
// turrets (of computer and player vessels alike), and the test that keeps
// a vessel from firing through its friends. Draws come from the logical
// stream in the game's order; the sensor markers are made only for the
// vessel this station views and draw nothing.
#include <algorithm>
#include <cstdint>

#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"
#include "game/gxvessel_robot.h"
#include "platform/exitchain.h"

namespace gx {

using robot::Band;
using robot::Bearing;
using robot::TurretPriority;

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

// a is nearer than b, or as near and the vessel i before j: the searches
// keep the nearest vessel, the first of equally near ones, whatever the
// order in which they are offered.
bool Closer(Longint a, int i, Longint b, int j) { return a < b || (a == b && i < j); }

// The full scan: the nearest enemy within 10000 becomes the target, the
// nearest one within 5000 and 48 of the heading the lock candidate. The
// vessel this station views marks every friend and every candidate as it
// is found, in the order of the vessels, so its scan walks them all.
void FullScan(Integer v) {
  VesselRec& r = *Vessel[v];
  const bool screen = v == ScreenVessel;
  const Longint h = Band(r.d);
  ScanPick pick;
  auto see = [&](int i, const VesselView& o) {
    if (i == v || !o.Active() || o.Jumpgate()) return;
    if (o.Side == r.Side) {
      if (screen) MakeFriendlyTrack(static_cast<Integer>(i));
      return;
    }
    if (o.Cloaked()) return;
    Longint dist = 0;
    const Longint a = LiftToward(Mod(Bearing(r, o.x, o.y, &dist), d2pi), h);
    if (Abs(h - a) < dpi4 && dist < 5000 && Closer(dist, i, pick.aheadLength, pick.ahead)) {
      if (screen) MakeTrack(static_cast<Integer>(i));
      pick.aheadLength = dist;
      pick.ahead = static_cast<Integer>(i);
    }
    if (Closer(dist, i, pick.nearest, pick.target)) {
      pick.target = static_cast<Integer>(i);
      pick.nearest = dist;
    }
  };
  const ScanQuery query{v, r.Side, TrueVesselIndex, r.x, r.y, h, {r.Target, r.TrackingLock}};
  if (screen || !OfferScanCandidates(query, pick, see))
    for (int i = 1; i <= TrueVesselIndex; ++i) see(i, ViewOf(Vessel[i]));
  if (pick.target != 0) r.Target = pick.target;
  BuildLock(v, pick.ahead);
  r.TargetDistance = pick.nearest;
  // With no enemy in sensor range the blue side's pilots turn to vessel 1.
  if (pick.nearest == 10000 && r.Side == 1 && ValidVessel(1)) {
    r.Target = 1;
    Integer ignored = 0;
    r.TargetDistance = CalculateVector(ToLongint(static_cast<long long>(r.x) - Vessel[1]->x),
                                       ToLongint(static_cast<long long>(r.y) - Vessel[1]->y), ignored);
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

// Whether the bearing raw lies arc or more from the turret's centre line
// (centre in 384..767), measured to the nearest form of the bearing.
bool OutsideArc(Longint raw, Longint centre, Longint arc) {
  const Longint t = Band(raw);
  Longint a = centre;
  if (a - t > dpi) a -= d2pi;
  else if (t - a > dpi) a += d2pi;
  return Abs(t - a) >= arc;
}

// The target of turret k of vessel v, mounted at (tx, ty), its arc about
// centre: every vessel of another side that is active and not cloaked and
// whose next position lies within the arc and nearer than 10000, of the
// highest priority, of those the nearest, of those the first. (Walked in
// order, a later vessel replaces the best only with a higher priority, or
// with the same one and a smaller length.)
TurretPick TurretTarget(Integer v, Integer k, const VesselRec& r, const PayloadRec& p, Longint tx, Longint ty,
                        Longint centre) {
  const TurretQuery query{v, k, r.Side, VesselIndex, tx, ty, centre, p.TurretArc, p.TargetPriorities.begin(), r.Target};
  TurretPick pick;
  auto see = [&](int c, const VesselView& o) {
    if (c == v || o.Side == r.Side) return;
    const int pr = TurretPriority(query.priorities, o.vClass);
    if (!o.Active() || o.Cloaked() || pr < pick.priority) return;
    Longint ax = ToLongint(o.nextX - tx);
    Longint ay = ToLongint(o.nextY - ty);
    if (ax == 0) ax = 1;
    if (ay == 0) ay = 1;
    const Longint raw = VectorBearing(ax, ay);
    if (OutsideArc(raw, centre, p.TurretArc)) return;
    const Longint dist = VectorLength(ax, ay, raw);
    if (dist < 10000 && (pr > pick.priority || Closer(dist, c, pick.dist, pick.best))) {
      pick.best = static_cast<Integer>(c);
      pick.priority = pr;
      pick.dist = dist;
    }
  };
  if (!OfferTurretCandidates(query, pick, see))
    for (int c = 1; c <= VesselIndex; ++c) see(c, ViewOf(Vessel[c]));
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
  const TurretPick pick = TurretTarget(v, k, r, p, tx, ty, centre);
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
  // so the first friend found nearer than need already blocks it, and the
  // answer does not depend on the order of the friends.
  const Longint need = chosen->SafeCooridor != 0 ? chosen->SafeCooridor : 100;
  Longint g = 32767;
  bool blocked = false;
  const Integer prox = chosen->SafeProximity;
  auto see = [&](int j, const VesselView& o) {
    if (j == v || o.Side != r.Side || !o.Active()) return true;
    const long long ddx = static_cast<long long>(o.x) - r.x;
    const long long ddy = static_cast<long long>(o.y) - r.y;
    if (Abs(ddx) < prox) {
      blocked = true;
    } else if (Abs(ddx) > dist) {
      return true;
    } else if (Abs(ddy) < prox) {
      blocked = true;
    } else if (Abs(ddy) > dist) {
      return true;
    } else {
      const Real rx = static_cast<Real>(ddx), ry = static_cast<Real>(ddy);
      const Longint e = static_cast<Longint>(Abs(Round(rx * s - ry * c)));
      const Real ahead = rx * c + ry * s;
      if (ahead > 0 && e < g) g = e;
      blocked = g < need;
    }
    return !blocked;
  };
  // Only a friend within dist on x, or nearer than prox on it, can block the
  // shot; without a proximity rule, only one within dist on y as well.
  const std::int64_t reachX = std::max<std::int64_t>(dist, static_cast<std::int64_t>(prox) - 1);
  const std::int64_t reachY = prox > 0 ? kAnyReach : dist;
  if (!OfferVesselsWithin(r.x, r.y, reachX, reachY, TrueVesselIndex, r.Side, see))
    for (int j = 1; j <= TrueVesselIndex && !blocked; ++j) see(j, ViewOf(Vessel[j]));
  return !blocked && g >= need;
}

}  // namespace gx
