// Vessel control: the per-frame step of every vessel, the player models,
// docked vessels, wrecks, drones and jumpgates, warp, firing requests and the
// small vessel routines the other modules share. Everything here but the
// sounds runs on the logical random stream and must come out the same on
// every station of a battle: each Random draw stands in its own statement,
// in the order the game makes them.
#include <cstdlib>

#include "game/GXdraw.h"
#include "game/MorvUlvo.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"
#include "game/gxvessel_robot.h"

namespace gx {

namespace {

VesselRec& V(Integer v) { return *Vessel[v]; }

// The input row that steers a vessel; a row outside the table reads as no
// input at all.
const Arr<Byte, 0, 20>& InputRow(Longint row) {
  static const Arr<Byte, 0, 20> none{};
  if (row < 0 || row > 16) return none;
  return Input[row];
}

// Headings of the control code stay in 384..767.
Integer TurnRight(Integer d, Integer amount) {
  Integer h = ToInteger(static_cast<long long>(d) + amount);
  if (h >= v2pi) h = ToInteger(h - d2pi);
  return h;
}
Integer TurnLeft(Integer d, Integer amount) {
  Integer h = ToInteger(static_cast<long long>(d) - amount);
  if (h < v0) h = ToInteger(h + d2pi);
  return h;
}

// Round(rate * n / 63): the turn of one frame at input value n.
Integer TurnAmount(Integer rate, Byte n) {
  return ToInteger(Round(static_cast<Real>(static_cast<Longint>(rate) * n) / 63));
}

// (n * Thrust) div (Thrusters[1] * 75), in 16-bit arithmetic.
Integer FlameLength(Byte n, const VesselRec& r) {
  Integer num = ToInteger(static_cast<long long>(n) * r.Thrust);
  Integer den = ToInteger(static_cast<long long>(r.Thrusters[1]) * 75);
  return ToInteger(Div(static_cast<Longint>(num), static_cast<Longint>(den)));
}
Integer NegFlameLength(Byte n, const VesselRec& r) {
  Integer num = ToInteger(-static_cast<long long>(ToInteger(static_cast<long long>(n) * r.Thrust)));
  Integer den = ToInteger(static_cast<long long>(r.Thrusters[1]) * 75);
  return ToInteger(Div(static_cast<Longint>(num), static_cast<Longint>(den)));
}

// dx := Round((dx + Thrust * (n / divisor) * cos a) * 0.9), dy likewise.
void Push(VesselRec& r, Byte n, Real divisor, int angle) {
  Real k = static_cast<Real>(n) / divisor;
  Real fx = (static_cast<Real>(r.dx) + static_cast<Real>(r.Thrust) * k * vCos[angle]) * SpeedLimiter;
  Real fy = (static_cast<Real>(r.dy) + static_cast<Real>(r.Thrust) * k * vSin[angle]) * SpeedLimiter;
  r.dx = Round(fx);
  r.dy = Round(fy);
}

// The shield step every player model starts with.
void ShieldStep(VesselRec& r) {
  if (r.ShieldLevel > 1) {
    r.Color = r.Paint;
    r.ShieldLevel = 1;
  }
}

void Brake(Integer v, Byte n) {
  VesselRec& r = V(v);
  Real f = Real48(1 - (static_cast<Real>(r.Brake) * (static_cast<Real>(n) / 63)) / 100);
  r.dx = Trunc(static_cast<Real>(r.dx) * f);
  r.dy = Trunc(static_cast<Real>(r.dy) * f);
  r.Power = ToLongint(static_cast<long long>(r.Power) - r.BrakeDrain);
  UpdateHeadingVelocity(v);
}

void UsePower(VesselRec& r, Integer drain) { r.Power = ToLongint(static_cast<long long>(r.Power) - drain); }

// A random point within Size of the vessel on both axes; the x offset is
// drawn first.
struct Point {
  Longint x, y;
};
Point RandomPointNear(const VesselRec& r) {
  Word span = ToWord(2 * static_cast<long long>(r.Size));
  Longint ox = Random(span);
  Longint px = ToLongint(static_cast<long long>(r.x) + ox - r.Size);
  Longint oy = Random(span);
  Longint py = ToLongint(static_cast<long long>(r.y) + oy - r.Size);
  return {px, py};
}

// n pieces of debris at a point; the count is drawn once by the caller.
void DebrisAt(Point p, int n) {
  for (int k = 0; k < n; ++k) MakeDebris(p.x, p.y);
}

}  // namespace

void gxvesselInitialization() {}

// ---------------------------------------------------------------------------
// The per-frame step

void ControlVessels() {
  const int last = VesselIndex;  // the bound is taken once, as the loop began
  for (int i = 1; i <= last; ++i) {
    VesselRec& r = *Vessel[i];
    if (!r.Active) continue;
    r.RecoilX = 0;
    r.RecoilY = 0;
    r.Thruster = 0;
    r.SideThruster = 0;
    r.InPhase = true;
    r.Targeted = 0;
    r.WeaponsInactive = false;
    r.ControlsInactive = false;
    r.Track = 0;
    if (FrameCount & 1)
      for (auto& f : r.ShieldFlare)
        if (f > 0) --f;
    const Integer v = static_cast<Integer>(i);
    if ((i & 7) == (FrameCount & 7) && r.control == Robot1) ChooseRobotCommand(v);
    if (r.DockedTo != 0) {
      ControlDocked(v);
    } else {
      switch (r.control) {
        case Player: ControlPlayer(v); break;
        case Robot1: ControlRobot(v); break;
        case wreck: ControlWreck(v); break;
        case Drone: ControlDrone(v); break;
        case Jumpgate: ControlJumpgate(v); break;
        default: break;
      }
    }
    if (r.Thruster != 0) {
      Integer flicker = static_cast<Integer>(Random(5));
      r.Thruster = ToInteger(static_cast<long long>(r.Thruster) - 2 + flicker);
    }
  }
}

// ---------------------------------------------------------------------------
// The player models

void ControlPlayer(Integer v) {
  VesselRec& r = V(v);
  if (r.vtype == Wyvern || r.vtype == Porcupine || r.vtype == Sniper) {
    ControlPlayerStrafe(v);
    return;
  }
  if (r.vtype == Executor) {
    ControlPlayerExecutor(v);
    return;
  }
  const auto& in = InputRow(r.ControlParam);
  WarpStep(v);
  if (!r.ControlsInactive) {
    ShieldStep(r);
    if (Byte n = in[4]; n > 0) r.d = TurnRight(r.d, TurnAmount(r.RVT, n));
    if (Byte n = in[3]; n > 0) r.d = TurnLeft(r.d, TurnAmount(r.LVT, n));
    if (Byte n = in[1]; n > 0 && r.ThrustDrain < r.Power) {
      Push(r, n, 252, r.d);
      if (r.Thrusters[1] > 0) r.Thruster = FlameLength(n, r);
      UsePower(r, r.ThrustDrain);
      UpdateHeadingVelocity(v);
    }
    if (Byte n = in[2]; n > 0 && r.BrakeDrain < r.Power) Brake(v, n);
  }
  if (in[5] > 0) RequestActivation(v, 1);
  if (in[6] > 0) RequestActivation(v, 2);
  if (in[9] > 0) RequestActivation(v, 9);
  if (in[20] > 0) RequestActivation(v, 20);
}

void ControlPlayerStrafe(Integer v) {
  VesselRec& r = V(v);
  const auto& in = InputRow(r.ControlParam);
  WarpStep(v);
  if (!r.ControlsInactive) {
    ShieldStep(r);
    const bool flames = r.Thrusters[1] > 0;
    if (in[6] == 0) {
      if (Byte n = in[4]; n > 0) {
        r.d = TurnRight(r.d, TurnAmount(r.RVT, n));
        if (flames) r.SideThruster = FlameLength(n, r);
      }
      if (Byte n = in[3]; n > 0) {
        r.d = TurnLeft(r.d, TurnAmount(r.LVT, n));
        if (flames) r.SideThruster = NegFlameLength(n, r);
      }
    } else {
      // Strafe mode: side thrust needs no power and may drive it below 0.
      if (Byte n = in[4]; n > 0) {
        Push(r, n, 283.5L, r.d + dpi2);
        UsePower(r, r.ThrustDrain);
        UpdateHeadingVelocity(v);
        if (flames) r.SideThruster = FlameLength(n, r);
      }
      if (Byte n = in[3]; n > 0) {
        Push(r, n, 283.5L, r.d - dpi2);
        UsePower(r, r.ThrustDrain);
        UpdateHeadingVelocity(v);
        if (flames) r.SideThruster = NegFlameLength(n, r);
      }
    }
    if (Byte n = in[1]; n > 0 && r.ThrustDrain < r.Power) {
      Push(r, n, 252, r.d);
      UsePower(r, r.ThrustDrain);
      UpdateHeadingVelocity(v);
      if (flames) r.Thruster = FlameLength(n, r);
    }
    if (Byte n = in[2]; n > 0 && r.ThrustDrain < r.Power) {
      Push(r, n, 267.75L, r.d - dpi);
      UsePower(r, r.ThrustDrain);
      UpdateHeadingVelocity(v);
      if (flames) r.Thruster = NegFlameLength(n, r);
    }
  }
  if (in[5] > 0) RequestActivation(v, 1);
  if (in[9] > 0) RequestActivation(v, 9);
  if (in[20] > 0) RequestActivation(v, 20);
}

void ControlPlayerExecutor(Integer v) {
  VesselRec& r = V(v);
  const auto& in = InputRow(r.ControlParam);
  WarpStep(v);
  if (!r.ControlsInactive) {
    ShieldStep(r);
    if (in[6] == 0) {
      if (Byte n = in[4]; n > 0) r.d = TurnRight(r.d, TurnAmount(r.RVT, n));
      if (Byte n = in[3]; n > 0) r.d = TurnLeft(r.d, TurnAmount(r.LVT, n));
    } else {
      // The mode key slews the two turrets (angles relative to the hull,
      // 0..383) instead of the hull.
      auto slew = [&](Integer delta) {
        for (int k = 1; k <= 2 && k <= r.NumberOfWeapons; ++k) {
          PayloadRec* p = r.Payload[k];
          if (!p) continue;
          Integer a = ToInteger(static_cast<long long>(p->TurretAngle) + delta);
          if (delta > 0 && a >= d2pi) a = ToInteger(a - d2pi);
          if (delta < 0 && a < 0) a = ToInteger(a + d2pi);
          p->TurretAngle = a;
        }
      };
      if (Byte n = in[4]; n > 0) slew(ToInteger(Round(static_cast<Real>(n) / 63 * 24)));
      if (Byte n = in[3]; n > 0) slew(ToInteger(-Round(static_cast<Real>(n) / 63 * 24)));
    }
    if (Byte n = in[1]; n > 0 && r.ThrustDrain < r.Power) {
      Push(r, n, 252, r.d);
      UsePower(r, r.ThrustDrain);
      UpdateHeadingVelocity(v);
    }
    if (Byte n = in[2]; n > 0 && r.BrakeDrain < r.Power) Brake(v, n);
  }
  if (in[5] > 0) RequestActivation(v, 1);
  if (in[9] > 0) RequestActivation(v, 9);
  if (in[20] > 0) RequestActivation(v, 20);
  MakeTurretFacing(v, 1);
}

// ---------------------------------------------------------------------------
// Docked vessels, wrecks, drones, jumpgates

void ControlDocked(Integer v) {
  VesselRec& r = V(v);
  if (ValidVessel(r.DockedTo)) {
    const VesselRec& c = *Vessel[r.DockedTo];
    r.x = c.x;
    r.y = c.y;
    r.dx = c.dx;
    r.dy = c.dy;
    r.d = c.d;
  }
  if (InputRow(r.ControlParam)[1] > 50) UndockVessel(v);
}

void ControlWreck(Integer v) {
  VesselRec& r = V(v);
  r.d = ToInteger(static_cast<long long>(r.d) + r.dd);
  if (r.d < v0) r.d = ToInteger(r.d + d2pi);
  if (r.d > v2pi) r.d = ToInteger(r.d - d2pi);

  Word decay = static_cast<Word>(static_cast<Word>(r.ArmorMax) >> 4);
  Longint loss = Random(decay);
  r.Armor = ToInteger(static_cast<long long>(r.Armor) - loss - 1);
  if (r.Armor < -static_cast<Longint>(r.ArmorMax)) KillWreck(v);

  const bool big = (r.vClass & (VClarge | VChuge)) != 0;
  if (Random(5) == 0) {
    Point p = RandomPointNear(r);
    MakeBlast2(p.x, p.y, false);
    DebrisAt(p, Random(8));
    int blasts = Random(10);
    for (int k = 0; k < blasts; ++k) {
      Point q = RandomPointNear(r);
      MakeBlast1(q.x, q.y, false);
      DebrisAt(q, Random(2));
    }
    if (big) {
      int large = Random(5);
      for (int k = 0; k < large; ++k) {
        Point q = RandomPointNear(r);
        MakeBlast3(q.x, q.y, false);
        DebrisAt(q, Random(8));
      }
    }
  }
  int small = Random(2);
  for (int k = 0; k < small; ++k) {
    Point s = RandomPointNear(r);
    MakeBlast1(s.x, s.y, false);
    DebrisAt(s, Random(2));
  }
}

void ControlDrone(Integer v) {
  VesselRec& r = V(v);
  const Longint owner = r.ControlParam;
  const bool hasOwner = ValidVessel(owner);
  if (hasOwner && !Vessel[owner]->Cloaked && !Vessel[owner]->Ejected) {
    const VesselRec& o = *Vessel[owner];
    Longint a = ToLongint(static_cast<long long>(o.x) - (static_cast<long long>(r.x) + r.dx));
    Longint b = ToLongint(static_cast<long long>(o.y) - (static_cast<long long>(r.y) + r.dy));
    Integer bearing = 0;
    Longint dist = CalculateVector(a, b, bearing);
    Integer ignored = 0;
    r.VesselVelocity = ToInteger(CalculateVector(r.dx, r.dy, ignored));
    // Near its owner the drone aims off the bearing and so circles it.
    const int off = (v & 1) ? dpi4 : -dpi4;
    Longint B = bearing;
    if (dist < 100) B += off;
    if (dist < 300) B += off;
    Longint h = r.d;
    Longint best = h;
    for (Longint c : {Longint(h - d2pi), h, Longint(h + d2pi)})
      if (Abs(c - B) < Abs(best - B)) best = c;
    h = best;
    Longint e = static_cast<Longint>(Abs(h - B));
    Longint step = e * (e / 4);
    if (step > r.Turn) step = r.Turn;
    if (B > h) {
      r.d = ToInteger(static_cast<long long>(r.d) + step);
      if (r.d >= v2pi) r.d = ToInteger(r.d - d2pi);
    } else if (B < h) {
      r.d = ToInteger(static_cast<long long>(r.d) - step);
      if (r.d < v0) r.d = ToInteger(r.d + d2pi);
    }
  }
  r.d = ToInteger(Mod(static_cast<Longint>(r.d) + d2pi, d2pi) + v0);
  const Real push = static_cast<Real>(Div(static_cast<Longint>(r.Thrust), 4));
  r.dx = Trunc((static_cast<Real>(r.dx) + push * vCos[r.d]) * 0.9L);
  r.dy = Trunc((static_cast<Real>(r.dy) + push * vSin[r.d]) * 0.9L);

  if (Mod(static_cast<Longint>(v), 4) != Mod(FrameCount, 4)) return;
  const int last = VesselIndex;
  for (int e = 1; e <= last; ++e) {
    const VesselRec& t = *Vessel[e];
    if (!t.Active || t.Side == r.Side) continue;
    if (Abs(static_cast<long long>(t.x) - r.x) >= 200 || Abs(static_cast<long long>(t.y) - r.y) >= 200)
      continue;
    const Integer owner16 = ToInteger(owner);
    SoundEffect(SndPhoton, r.x, r.y);
    DamageVessel(static_cast<Integer>(e), 5, owner16, 3, 0, v0);
    if (Vessel[e]->Armor < 1) KillVessel(static_cast<Integer>(e), owner16, 3);
    // The beam from the drone to its victim.
    Integer k = TakeObjectSlot();
    ObjectRec& b = *Objects[k];
    b.x = ToLongint(static_cast<long long>(r.x) + r.dx);
    b.y = ToLongint(static_cast<long long>(r.y) + r.dy);
    b.ox = ToLongint(static_cast<long long>(Vessel[e]->x) + Vessel[e]->dx);
    b.oy = ToLongint(static_cast<long long>(Vessel[e]->y) + Vessel[e]->dy);
    b.d = r.d;
    b.od = r.d;
    b.dx = 0;
    b.dy = 0;
    b.Range = 2;
    b.Mileage = 0;
    b.Active = true;
    b.Image = Laser;
    b.control = 0;
    break;
  }
}

void ControlJumpgate(Integer v) {
  VesselRec& r = V(v);
  // The gate turns by almost half a turn every frame, for its look.
  r.d = ToInteger(Mod(static_cast<Longint>(r.d) + (dpi - 1) + d2pi, d2pi) + v0);
  auto within = [&](const VesselRec& o, long long range) {
    return Abs(static_cast<long long>(o.x) - r.x) < range && Abs(static_cast<long long>(o.y) - r.y) < range;
  };
  const int last = VesselIndex;
  if ((v & 7) == (FrameCount & 7)) {
    r.Command = 0;
    for (int k = 1; k <= last; ++k)
      if (k != v && Vessel[k]->Active && within(*Vessel[k], 500)) {
        r.Command = CommandActivate;
        break;
      }
  }
  if (r.Command == CommandActivate) {
    for (int k = 1; k <= last; ++k) {
      VesselRec& o = *Vessel[k];
      if (k == v || !o.Active || !within(o, 75)) continue;
      AnnounceJump(static_cast<Integer>(k));
      o.Disengaged = true;
      o.ETA = ToLongint(static_cast<long long>(FrameCount) + 36);
    }
  }
}

// ---------------------------------------------------------------------------
// Warp

void WarpStep(Integer v) {
  robot::WarpMotion(v);
  UpdateHeadingVelocity(v);
}

void robot::WarpMotion(Integer v) {
  VesselRec& r = V(v);
  if (r.ETA > 0 && r.ETA == FrameCount && !r.Disengaged) AnnounceJump(v);
  if (r.WarpLevel > 0) MakeWarpTrail(v);
  if (r.WarpLevel == 600 && r.WarpActive) SoundEffect(SndWarpOut, r.x, r.y);
  if (r.WarpLevel == 1000 && !r.WarpActive) SoundEffect(SndWarpIn, r.x, r.y);
  if (r.WarpLevel >= 500) {
    // The velocity is replaced, not added to.
    const Real speed = static_cast<Real>(r.WarpLevel - 500);
    r.dx = Round(speed * vCos[r.d]);
    r.dy = Round(speed * vSin[r.d]);
    r.WeaponsInactive = true;
    r.ControlsInactive = true;
    r.InPhase = false;
  }
  if (r.WarpActive) {
    r.Power = ToLongint(static_cast<long long>(r.Power) - 10);
    if (r.Power > 0) {
      r.WarpLevel = ToInteger(r.WarpLevel + 100);
    } else {
      r.Power = 0;
      r.WarpActive = false;
    }
  } else {
    r.WarpLevel = ToInteger(r.WarpLevel - 100);
  }
  if (r.WarpLevel < 0) r.WarpLevel = 0;
  if (r.WarpLevel > 1000) r.WarpLevel = 1000;
}

void AnnounceJump(Integer v) {
  VesselRec& r = V(v);
  if (!r.WarpActive && r.WarpLevel == 0) {
    Comm(v, SndNone, "Jumping!");
    r.WarpActive = true;
  } else if (r.WarpActive && r.WarpLevel >= 1000) {
    r.WarpActive = false;
  }
}

// ---------------------------------------------------------------------------
// Firing requests

namespace {
// The A1 rule: a request made while the payload cools down is lost.
void Request(PayloadRec& p) {
  if (static_cast<long long>(p.A1) + p.CoolDownDelay < FrameCount)
    p.A1 = ToLongint(static_cast<long long>(FrameCount) + p.FireDelay);
}
void UncloakFor(Integer v, const PayloadRec& p) {
  if (V(v).Cloaked && p.PayloadType != Cloak) Uncloak(v);
}
}  // namespace

void Uncloak(Integer v) {
  VesselRec& r = V(v);
  r.Cloaked = false;
  r.Color = r.Paint;
}

void RequestActivation(Integer v, Integer act) {
  VesselRec& r = V(v);
  for (int k = 1; k <= r.NumberOfWeapons && k <= MaxPayload; ++k) {
    PayloadRec* p = r.Payload[k];
    if (!p || p->Damaged) continue;
    if (!r.Active) break;
    if (p->PrimaryActivation == ToByte(act)) {
      UncloakFor(v, *p);
      Request(*p);
    }
  }
}

void RequestTypeActivation(Integer v, Integer ptype) {
  VesselRec& r = V(v);
  for (int k = 1; k <= r.NumberOfWeapons && k <= MaxPayload; ++k) {
    PayloadRec* p = r.Payload[k];
    if (!p || p->Damaged) continue;
    if (!r.Active) break;
    UncloakFor(v, *p);
    if (p->PayloadType == ToByte(ptype)) Request(*p);
  }
}

void RequestPayloadActivation(Integer v, Integer k) {
  VesselRec& r = V(v);
  if (k < 1 || k > r.NumberOfWeapons || k > MaxPayload) return;
  PayloadRec* p = r.Payload[k];
  if (!p || p->Damaged || !r.Active) return;
  UncloakFor(v, *p);
  Request(*p);
}

Integer FindActivationPayload(Integer v, Integer act) {
  VesselRec& r = V(v);
  for (int k = 1; k <= r.NumberOfWeapons && k <= MaxPayload; ++k) {
    PayloadRec* p = r.Payload[k];
    if (!p || p->Damaged) continue;
    if (!r.Active) return 0;
    if (p->PrimaryActivation == ToByte(act)) {
      UncloakFor(v, *p);
      return static_cast<Integer>(k);
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Headings and vectors

namespace {
// The table rule shared by both routines: the bearing of (a, b), before the
// normalisation to 384..767; a and b are not 0. |b| < |a| in the first
// branch and |a| <= |b| in the others keep the table index within +-96.
Longint TableBearing(long long a, long long b) {
  const long long absA = Abs(a);
  Longint h;
  // |b div a| < 1 exactly when |b| < |a|.
  if (Abs(b) < absA) {
    h = vArcTan[(b * Resolution) / absA] + v0;
  } else if (b > 0) {
    h = vpi2 - vArcTan[(absA * Resolution) / b];
  } else {
    h = d3pi2 - vArcTan[(absA * Resolution) / b];
  }
  if (a < 0) h = vpi - h;
  return h;
}
}  // namespace

void UpdateHeadingVelocity(Integer v) {
  VesselRec& r = V(v);
  long long a = static_cast<Integer>(static_cast<std::uint16_t>(r.dx));
  long long b = static_cast<Integer>(static_cast<std::uint16_t>(r.dy));
  if (a == 0 && b == 0) {
    r.VesselHeading = v0;
    r.VesselVelocity = 0;
    return;
  }
  if (a == 0) a = 1;
  if (b == 0) b = 1;
  Longint h = TableBearing(a, b);
  if (h > v2pi) h -= d2pi;
  if (h < v0) h += d2pi;
  r.VesselHeading = static_cast<Integer>(h);
  const Real s = vSin[h];
  if (std::fabs(s) > 0.45L)
    r.VesselVelocity = ToInteger(Abs(Trunc(static_cast<Real>(b) / s)));
  else
    r.VesselVelocity = ToInteger(Abs(Trunc(static_cast<Real>(a) / vCos[h])));
}

Longint VectorBearing(Longint a, Longint b) {
  return TableBearing(a == 0 ? 1 : a, b == 0 ? 1 : b);
}

Longint VectorLength(Longint a, Longint b, Longint h) {
  const long long x = a == 0 ? 1 : a;
  const long long y = b == 0 ? 1 : b;
  const Real s = vSin[h];
  if (s != 0) return ToLongint(Abs(Round(static_cast<Real>(y) / s)));
  return ToLongint(Abs(x));
}

Longint CalculateVector(Longint a, Longint b, Integer& angle) {
  const Longint h = VectorBearing(a, b);
  angle = static_cast<Integer>(h);
  return VectorLength(a, b, h);
}

// VectorLengthAtLeast (inline in gxvessel.h) is a lower bound of the length:
// With A = |a| and B = |b| (0 taken as 1, as CalculateVector does):
// every vSin entry is the Real48 rounding of a sine, so |s| <= 1, and the
// rounded quotient B / |s| and its rounding to an integer are monotone, so
// a nonzero s gives a length >= B. When B >= A, TableBearing's bearing
// lies 48 or more from an axis and s is never 0. When B < A the table
// index is i = floor(96 B / A): i = 0 gives the bearing of the axis, s = 0
// and the length A; i >= 1 gives B >= i A / 96 and a sine of the rounded
// arc tangent of i / 96, and i / (96 |s|) is smallest at i = 1, where it
// is 1 / (96 sin(pi / 192)) = 0.6366 > 5/8; so the length is >= 5A/8.
// All this holds while the length fits Round's range: A, B <= 2^24 keep
// it below 2^24 / sin(pi / 192) < 1.1e9.

// ---------------------------------------------------------------------------
// Sounds of this station

void SoundEffect(Integer sound, Longint x, Longint y) {
  if (!ValidVessel(ScreenVessel)) return;
  const VesselRec& s = *Vessel[ScreenVessel];
  long long ax = Abs(static_cast<long long>(x) - s.x);
  long long ay = Abs(static_cast<long long>(y) - s.y);
  long long dist = ax > ay ? ax : ay;
  if (dist > MaxVolumeDistance) return;
  if (dist < MinVolumeDistance) {
    if (SFXlevel == 63) Growl(sound, 0);
    else Grumble(sound, SFXlevel);
    return;
  }
  long long level = SFXlevel + 1 - ((dist - 500) * (SFXlevel + 1)) / 1500;
  if (level < 0) level = 0;
  if (level > SFXlevel) level = SFXlevel;
  Grumble(sound, static_cast<Integer>(level));
}

void bitch(Integer sound) {
  if (static_cast<long long>(FrameCount) >= static_cast<long long>(LastBitch) + 12) {
    Growl(sound, 1);
    LastBitch = FrameCount;
  }
}

// ---------------------------------------------------------------------------
// Movement

void MoveVessels() {
  const int last = VesselIndex;
  for (int i = 1; i <= last; ++i) {
    VesselRec& r = *Vessel[i];
    if (!r.Active) continue;
    r.dx = Round(static_cast<Real>(r.dx) * GlobalDrag);
    r.dy = Round(static_cast<Real>(r.dy) * GlobalDrag);
    r.x = ToLongint(static_cast<long long>(r.x) + r.dx);
    r.y = ToLongint(static_cast<long long>(r.y) + r.dy);
  }
}

}  // namespace gx
