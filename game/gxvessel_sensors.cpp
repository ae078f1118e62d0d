// The sensors that pick a vessel's target and build its lock, the automatic
// turrets (of computer and player vessels alike), and the test that keeps
// a vessel from firing through its friends. Draws come from the logical
// stream in the game's order; the sensor markers are made only for the
// vessel this station views and draw nothing.
#include "game/gxdevice.h"
#include "game/gx.h"
#include "game/gxvessel.h"
#include "game/gxvessel_robot.h"
#include "platform/exitchain.h"

namespace gx {

using robot::Abs64;
using robot::Bearing;
using robot::ValidVessel;

namespace {

Longint Band(Longint h) { return Mod(h + 384, 384) + 384; }

// a (a direction 0..383) lifted by 384 while that brings it nearer to h.
Longint LiftToward(Longint a, Longint h) {
  if (Abs64(a + 384 - h) < Abs64(a - h)) a += 384;
  if (Abs64(a + 384 - h) < Abs64(a - h)) a += 384;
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

void FullScan(Integer v) {
  VesselRec& r = *Vessel[v];
  Longint best = 10000, cone = 5000;
  Integer cand = 0;
  const bool screen = v == ScreenVessel;
  const Longint h = Band(r.d);
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    if (i == v) continue;
    const VesselRec& o = *Vessel[i];
    if (!o.Active || o.vtype == Jumpgate) continue;
    if (o.Side == r.Side) {
      if (screen) MakeFriendlyTrack(static_cast<Integer>(i));
      continue;
    }
    if (o.Cloaked) continue;
    // Only a length below best can become the target, and only one below
    // cone (at most 5000) the lock candidate; a vessel surely no nearer than
    // both (by a lower bound of its length) changes nothing, so its bearing
    // and length are not computed.
    const Longint atLeast = VectorLengthAtLeast(ToLongint(static_cast<long long>(o.x) - r.x),
                                                ToLongint(static_cast<long long>(o.y) - r.y));
    if (atLeast != 0 && atLeast >= best && atLeast >= cone) continue;
    Longint dist = 0;
    const Longint a = LiftToward(Mod(Bearing(r, o.x, o.y, &dist), 384), h);
    if (Abs64(h - a) < 48 && dist < 5000 && dist < cone) {
      if (screen) MakeTrack(static_cast<Integer>(i));
      cone = dist;
      cand = static_cast<Integer>(i);
    }
    if (dist < best) {
      r.Target = static_cast<Integer>(i);
      best = dist;
    }
  }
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

void LightScan(Integer v) {
  VesselRec& r = *Vessel[v];
  if (r.TrackingLock == 0) return;
  Integer cand = 0;
  if (ValidVessel(r.TrackingLock)) {
    const VesselRec& o = *Vessel[r.TrackingLock];
    if (o.Active && !o.Cloaked) {
      if (v == ScreenVessel) MakeTrack(r.TrackingLock);
      Longint dist = 0;
      Longint a = Mod(Bearing(r, o.x, o.y, &dist), 384);
      while (a < r.d - 192) a += 384;
      while (a > r.d + 192) a -= 384;
      if (Abs64(static_cast<long long>(r.d) - a) < 48 && dist < 5000) cand = r.TrackingLock;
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
  while (h - ref > 192) h -= 384;
  while (ref - h > 192) h += 384;
  return h;
}

// Floor division by 8 (the aiming error of a turret rounds down).
Longint FloorDiv8(Longint e) { return e >= 0 ? e / 8 : -((-e + 7) / 8); }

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

  Integer best = 0;
  int bestPriority = 0;
  Longint bestDist = 10000;
  const int last = VesselIndex;
  // The turret's centre line does not depend on the candidate.
  const Longint centre = Band(static_cast<Longint>(p.TurretCenter) + r.d);
  for (int c = 1; c <= last; ++c) {
    if (c == v) continue;
    const VesselRec& o = *Vessel[c];
    if (o.Side == r.Side) continue;
    int pr = -1;
    for (int i = 0; i <= 3; ++i)
      if (p.TargetPriorities[i] & o.vClass) pr = i;
    if (!o.Active || o.Cloaked || pr < bestPriority) continue;
    Longint ax = ToLongint(static_cast<long long>(o.x) + o.dx - tx);
    Longint ay = ToLongint(static_cast<long long>(o.y) + o.dy - ty);
    if (ax == 0) ax = 1;
    if (ay == 0) ay = 1;
    // A candidate is taken only at a length below 10000, and below the best
    // length unless its priority is higher; the tests have no side effects,
    // so rejecting one whose length is surely too long (by a lower bound of
    // it), or that lies outside the arc, before the length's division is
    // computed changes nothing.
    const Longint limit = pr > bestPriority ? 10000 : bestDist;
    const Longint atLeast = VectorLengthAtLeast(ax, ay);
    if (atLeast != 0 && atLeast >= limit) continue;
    const Longint raw = VectorBearing(ax, ay);
    const Longint t = Band(raw);
    Longint a = centre;
    if (a - t > 192) a -= 384;
    else if (t - a > 192) a += 384;
    if (Abs64(t - a) >= p.TurretArc) continue;
    const Longint dist = VectorLength(ax, ay, raw);
    if (dist < 10000 && (dist < bestDist || pr > bestPriority)) {
      best = static_cast<Integer>(c);
      bestPriority = pr;
      bestDist = dist;
    }
  }
  p.TurretTarget = p.EffectiveRange > bestDist ? best : 0;

  Longint h;
  if (best == 0) {
    h = p.TurretCenter;
  } else {
    const VesselRec& o = *Vessel[best];
    Integer raw = 0;
    CalculateVector(ToLongint(static_cast<long long>(o.x) - tx), ToLongint(static_cast<long long>(o.y) - ty), raw);
    h = raw;
    // Lead by the shot's flight time; a shot of no speed (a beam) is not led.
    if (p.Velocity != 0) {
      const Longint rel = Mod(h - o.VesselHeading + 576, 384) + 384;
      const Longint q =
          Round(SinOf(rel) * 96 * static_cast<Real>(o.VesselVelocity) / static_cast<Real>(p.Velocity));
      if (q >= -96 && q <= 96) h += vArcSin[q];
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
      if (h > 384) h -= 384;
      if (h < -384) h += 384;
    }
  }

  if (p.AIreacttime == 0) {
    ErrText = "Turret without reaction time";
    platform::Halt(5784);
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
  if (Abs64(wnt - ta) <= p.Turn) ta = wnt;
  else if (wnt > ta) ta += p.Turn;
  else ta -= p.Turn;
  const Integer err = ToInteger(Abs64(ta - wnt));
  ta = Band(ta);
  const Longint lo = Band(static_cast<Longint>(p.TurretCenter) - p.TurretArc);
  const Longint hi = Band(static_cast<Longint>(p.TurretCenter) + p.TurretArc);
  if (lo < hi) {
    if (ta < lo) ta = lo;
    if (ta > hi) ta = hi;
  } else {
    // The arc spans the 384/768 seam.
    if (ta < lo && ta > 576) ta = lo;
    else if (ta > hi && ta < 576) ta = hi;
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
    while (f > 768) f -= 384;
    while (f < 384) f += 384;
  }
  const Single c = static_cast<Single>(CosOf(f));
  const Single s = static_cast<Single>(SinOf(f));

  // Friends are tested axis by axis: one too near on either axis blocks the
  // shot, one farther than the target on either axis never does.
  Longint g = 32767;
  for (int j = 1; j <= TrueVesselIndex; ++j) {
    if (j == v) continue;
    const VesselRec& o = *Vessel[j];
    if (o.Side != r.Side || !o.Active) continue;
    const long long ddx = static_cast<long long>(o.x) - r.x;
    if (Abs64(ddx) < chosen->SafeProximity) return false;
    if (Abs64(ddx) > dist) continue;
    const long long ddy = static_cast<long long>(o.y) - r.y;
    if (Abs64(ddy) < chosen->SafeProximity) return false;
    if (Abs64(ddy) > dist) continue;
    const Real rx = static_cast<Real>(ddx), ry = static_cast<Real>(ddy);
    const Longint e = static_cast<Longint>(Abs64(Round(rx * s - ry * c)));
    const Real ahead = rx * c + ry * s;
    if (ahead > 0 && e < g) g = e;
  }
  const Longint need = chosen->SafeCooridor != 0 ? chosen->SafeCooridor : 100;
  return g >= need;
}

}  // namespace gx
