// The computer pilots: the command chosen every 8th frame and the flying of
// every frame in the attack, evade, waypoint and formation modes. Skill
// comes from the vessel's AIreacttime (frames between re-aims), AIaccuracy
// (spread of the aiming error), AIaggression (chance to open fire when
// lined up) and AIthrust (range of throttle settings). Every draw comes
// from the logical stream, each in its own statement, in the game's order.
#include "game/gx_random.h"
#include "game/gxvessel.h"
#include "game/gxvessel_robot.h"

namespace gx {

namespace robot {

// The nearer of m - 384 and m to w, then the nearer of that and m + 384.
Longint Nearer(Longint m, Longint w) {
  if (Abs(m - d2pi - w) < Abs(m - w)) m -= d2pi;
  if (Abs(m + d2pi - w) < Abs(m - w)) m += d2pi;
  return m;
}

Longint Bearing(const VesselRec& from, Longint x, Longint y, Longint* length) {
  const Longint dx = ToLongint(static_cast<long long>(x) - from.x);
  const Longint dy = ToLongint(static_cast<long long>(y) - from.y);
  // CalculateVector is VectorBearing followed by VectorLength, which has no
  // effect but its result: without a length asked for, the bearing alone
  // is the same answer without the length's division.
  const Longint h = VectorBearing(dx, dy);
  if (length) *length = VectorLength(dx, dy, h);
  return static_cast<Integer>(h);
}

}  // namespace robot

using robot::Bearing;
using robot::Nearer;
using robot::Band;

namespace {

// A new throttle: Random(n), at most 63.
void NewThrottle(VesselRec& r, long long n) {
  Integer t = static_cast<Integer>(Random(static_cast<Word>(n)));
  if (t > 63) t = 63;
  r.ThrustSetting = t;
}

// The computer's thrust step: no power is used.
void ThrustStep(Integer v) {
  VesselRec& r = *Vessel[v];
  const Real k = static_cast<Real>(r.ThrustSetting) / 252;
  r.dx = Round((static_cast<Real>(r.dx) + static_cast<Real>(r.Thrust) * k * CosOf(r.d)) * SpeedLimiter);
  r.dy = Round((static_cast<Real>(r.dy) + static_cast<Real>(r.Thrust) * k * SinOf(r.d)) * SpeedLimiter);
  UpdateHeadingVelocity(v);
  if (r.Thrusters[1] > 0) {
    const Integer num = ToInteger(static_cast<long long>(r.ThrustSetting) * r.Thrust);
    const Integer den = ToInteger(static_cast<long long>(r.Thrusters[1]) * 75);
    r.Thruster = ToInteger(Div(static_cast<Longint>(num), static_cast<Longint>(den)));
  }
}

void EvasiveStep(Integer v) {
  VesselRec& r = *Vessel[v];
  if (r.Evasive) {
    RequestTypeActivation(v, HyperSpace);
    r.Evasive = false;
  }
}

// Turns toward m by at most Turn (evade and waypoint).
void TurnToward(VesselRec& r, Longint m, Longint w) {
  Longint step = static_cast<Longint>(Abs(m - w));
  if (step > r.Turn) step = r.Turn;
  if (m > w) {
    r.d = ToInteger(static_cast<long long>(r.d) + step);
    if (r.d >= v2pi) r.d = ToInteger(r.d - d2pi);
  } else {
    r.d = ToInteger(static_cast<long long>(r.d) - step);
    if (r.d < v0) r.d = ToInteger(r.d + d2pi);
  }
}

// The vessel's target when it names a vessel of the table, else null.
VesselRec* TargetOf(const VesselRec& r) { return ValidVessel(r.Target) ? Vessel[r.Target] : nullptr; }

void Attack(Integer v, Longint w) {
  VesselRec& r = *Vessel[v];
  VesselRec* t = TargetOf(r);
  Longint m;
  if (r.Target != 0 && t) {
    m = Bearing(r, t->x, t->y, nullptr);
    // Lead the target by the flight time of payload 1's shots.
    Longint rel = m - t->VesselHeading + vpi;
    if (rel > v2pi) rel -= d2pi;
    if (rel < v0) rel += d2pi;
    Longint speed = 0;
    if (r.NumberOfWeapons >= 1 && r.Payload[1]) speed = r.Payload[1]->Velocity;
    if (speed == 0) speed = 75;
    const Longint q = Round(SinOf(rel) * Resolution * static_cast<Real>(t->VesselVelocity) / static_cast<Real>(speed));
    if (q >= -Resolution && q <= Resolution) m += vArcSin[q];
    if (r.TargetDistance < 200) m += 2 * d2pi;
    m = Nearer(m, w);
  } else {
    m = Random(d2pi);
    m += v0;
  }

  const Longint react = r.AIreacttime < 1 ? 1 : r.AIreacttime;
  if (Mod(static_cast<Longint>(v), react) == Mod(FrameCount, react)) {
    const Longint saved = m;
    m = Nearer(2 * m - r.LastTargetAngle, w);
    const Word acc = static_cast<Word>(r.AIaccuracy);
    Longint e = Random(acc);
    e += Random(acc);
    e -= r.AIaccuracy;
    const Longint turn = m - w;
    r.TargetDelta = ToInteger(Div(turn + Div(e * turn, 100), react));
    r.LastTargetAngle = ToInteger(saved);
  }

  if (Random(100) < 5) NewThrottle(r, r.AIthrust);

  Longint b = Random(16);
  if (r.Target != 0 && t && t->Side != r.Side && Abs(m - w) < dpi12 && t->Active) {
    const Longint roll = Random(100);
    if (r.AIaggression > roll) b = Random(30);
  }

  EvasiveStep(v);

  if (r.TargetDelta > 0) {
    const Longint step = r.TargetDelta < r.RVT ? r.TargetDelta : r.RVT;
    r.d = ToInteger(static_cast<long long>(r.d) + step);
    if (r.d >= v2pi) r.d = ToInteger(r.d - d2pi);
  } else {
    const Longint mag = -static_cast<Longint>(r.TargetDelta);
    const Longint step = mag < r.LVT ? mag : r.LVT;
    r.d = ToInteger(static_cast<long long>(r.d) - step);
    if (r.d <= v0) r.d = ToInteger(r.d + d2pi);
  }

  ThrustStep(v);

  Integer act = 0;
  Longint fallback = 0;
  if (b == 17 || b == 18) {
    r.dx = Trunc(static_cast<Real>(r.dx) * 0.9L);
    r.dy = Trunc(static_cast<Real>(r.dy) * 0.9L);
    UpdateHeadingVelocity(v);
  } else if (b >= 19 && b <= 24) {
    act = 1;
    fallback = 500;
  } else if (b == 25 || b == 26) {
    act = 2;
    fallback = 1500;
  } else if (b == 27) {
    act = 20;
    fallback = 1500;
  }
  if (act != 0) {
    const Integer k = FindActivationPayload(v, act);
    if (k != 0) {
      Longint range = r.Payload[k]->EffectiveRange;
      if (range == 0) range = fallback;
      if (r.TargetDistance < range && CheckShot(v, act, 0, r.TargetDistance)) RequestActivation(v, act);
    }
  }
}

void Evade(Integer v, Longint w) {
  VesselRec& r = *Vessel[v];
  VesselRec* t = TargetOf(r);
  Longint m;
  if (r.Target != 0 && t) {
    m = Bearing(r, t->x, t->y, nullptr);
    if (r.TargetDistance < 200) m += 2 * d2pi;
    m += r.MissDelta;
    if (Random(2) == 0) r.MissDelta = static_cast<Integer>(Random(dpi2));
    m += dpi;
    m = Nearer(m, w);
    m = Nearer(m, w);
  } else {
    m = Random(d2pi);
    m += v0;
  }
  if (Random(100) < 10) NewThrottle(r, static_cast<long long>(r.AIthrust) + 16);
  EvasiveStep(v);
  TurnToward(r, m, w);
  ThrustStep(v);
}

void Waypoint(Integer v, Longint w) {
  VesselRec& r = *Vessel[v];
  const Longint m = Nearer(Bearing(r, r.WaypointX, r.WaypointY, nullptr), w);
  if (Random(100) < 5) NewThrottle(r, r.AIthrust);
  if (Abs(static_cast<long long>(r.WaypointX) - r.x) < 100 && Abs(static_cast<long long>(r.WaypointY) - r.y) < 100)
    r.ThrustSetting = 0;
  TurnToward(r, m, w);
  ThrustStep(v);
}

// (h + 384) mod 384 + 384 with the remainder of the dividend's sign.

void FlyFormation(Integer v, Longint w) {
  VesselRec& r = *Vessel[v];
  if (!ValidVessel(1) || !Formation[1]) return;
  const VesselRec& lead = *Vessel[1];
  // The table holds 256 slots; vessels above them reuse the slots in turn.
  const PositionType& slot = Formation[1]->Position[v & 255];
  const Longint h = Band(static_cast<Longint>(slot.Direction) + w);
  const Longint sx = ToLongint(static_cast<long long>(lead.x) + Round(static_cast<Real>(slot.Distance) * CosOf(h)));
  const Longint sy = ToLongint(static_cast<long long>(lead.y) + Round(static_cast<Real>(slot.Distance) * SinOf(h)));

  Longint dist = 0;
  const Longint b = Nearer(Bearing(r, sx, sy, &dist), w);
  r.TargetDistance = dist;
  if (dist > 1000) dist = 1000;

  Longint H = b;
  Longint g = Round(static_cast<Real>(lead.VesselVelocity) +
                    static_cast<Real>(static_cast<Longint>(r.Thrust) * 10) * (static_cast<Real>(dist) / 2000));
  if (dist < 15) {
    g = lead.VesselVelocity;
    H = lead.VesselHeading;
  }

  H = Band(H);
  Longint lh = Band(lead.VesselHeading);
  if (H - lh > dpi) lh += d2pi;
  if (H - lh < -dpi) lh -= d2pi;
  // A slot just behind is not chased by turning round.
  if (Abs(H - lh) > dpi3 && g > 3 && dist <= 100) {
    H = lh;
    g = 0;
  }

  H = Nearer(Band(H), w);
  TurnToward(r, H, w);
  r.d = ToInteger(Band(r.d));

  const Real cx = CosOf(r.d), cy = SinOf(r.d);
  const Real push = static_cast<Real>(r.Thrust / 4);
  const Longint tx = Round((static_cast<Real>(r.dx) + push * cx) * 0.9L);
  const Longint ty = Round((static_cast<Real>(r.dy) + push * cy) * 0.9L);
  const Longint bx = Trunc(static_cast<Real>(r.dx) * 0.9L);
  const Longint by = Trunc(static_cast<Real>(r.dy) * 0.9L);
  const Longint wx = Round(static_cast<Real>(g) * CosOf(H));
  const Longint wy = Round(static_cast<Real>(g) * SinOf(H));

  // The wanted velocity, but never more gained per frame than the thrust
  // gives nor more lost than the drag takes.
  r.dx = wx;
  r.dy = wy;
  r.Thruster = (Abs(wx) < 3 && Abs(wy) < 3) ? 0 : 7;
  if (Abs(Abs(wx) - Abs(tx)) == Abs(static_cast<long long>(wx) - tx)) {
    if (Abs(wx) > Abs(tx)) {
      r.dx = tx;
      r.Thruster = 15;
    }
    if (Abs(wy) > Abs(ty)) {
      r.dy = ty;
      r.Thruster = 15;
    }
    if (Abs(wx) < Abs(bx)) {
      r.dx = bx;
      r.Thruster = 0;
    }
    if (Abs(wy) < Abs(by)) {
      r.dy = by;
      r.Thruster = 0;
    }
  } else {
    r.dx = bx;
    r.dy = by;
  }
  UpdateHeadingVelocity(v);
}

bool OtherSideActive(const VesselRec& r) {
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& o = *Vessel[i];
    if (o.Active && o.Side != r.Side && o.vtype != Jumpgate) return true;
  }
  return false;
}

}  // namespace

Integer FindJumpgate() {
  for (int i = 1; i <= TrueVesselIndex; ++i)
    if (Vessel[i]->Active && Vessel[i]->vtype == Jumpgate) return static_cast<Integer>(i);
  return 0;
}

void ChooseRobotCommand(Integer v) {
  if (!ValidVessel(v)) return;
  VesselRec& r = *Vessel[v];
  r.Command = CommandFormation;
  if (OtherSideActive(r)) r.Command = CommandAttack;
  if (r.Power < r.BatteryMax / 4) r.Command = CommandEvade;
  if (!(r.vClass & VCarmed)) {
    // Unarmed vessels hold still or make for the gate.
    if (Random(100) < 60) {
      r.WaypointX = r.x;
      r.WaypointY = r.y;
      r.Command = CommandWaypoint;
    }
    if (const Integer gate = FindJumpgate(); gate != 0) {
      r.WaypointX = Vessel[gate]->x;
      r.WaypointY = Vessel[gate]->y;
      r.Command = CommandWaypoint;
    }
  }
  if (r.DockedTo != 0 && r.Command == CommandAttack) UndockVessel(v);
  if (r.Command == CommandFormation && (r.vClass & VCsmall) && r.DockedTo == 0) {
    if (const Integer c = NearestCarrier(); c != 0) {
      const VesselRec& k = *Vessel[c];
      r.WaypointX = ToLongint(static_cast<long long>(k.x) + 10LL * k.dx);
      r.WaypointY = ToLongint(static_cast<long long>(k.y) + 10LL * k.dy);
      r.Command = CommandWaypoint;
    }
  }
}

void ControlRobot(Integer v) {
  if (!ValidVessel(v)) return;
  VesselRec& r = *Vessel[v];
  robot::WarpMotion(v);
  // WarpStep ends in UpdateHeadingVelocity. Attack, Evade and Waypoint end
  // in ThrustStep, whose UpdateHeadingVelocity overwrites it, and before
  // that they read the heading and velocity of their target only, never
  // the vessel's own: so for them the first update, a pure function of dx
  // and dy, is left out. A vessel that targets itself reads its own, and
  // the formation flyer may be its own leader: those keep it.
  const bool rethrust = !r.ControlsInactive && (r.Command == CommandEvade || r.Command == CommandWaypoint ||
                                                (r.Command == CommandAttack && r.Target != v));
  if (!rethrust) UpdateHeadingVelocity(v);
  if (!r.ControlsInactive) {
    const Longint w = r.d;
    switch (r.Command) {
      case CommandAttack: Attack(v, w); break;
      case CommandEvade: Evade(v, w); break;
      case CommandWaypoint: Waypoint(v, w); break;
      case CommandFormation: FlyFormation(v, w); break;
      default: break;
    }
  }
  if (r.Command == CommandFormation && ValidVessel(1) && Vessel[1]->WarpActive) r.TargetDistance = 5001;
}

}  // namespace gx
