// Devices in flight: steering by kind, homing, bomb fragments and grenade
// bursts, movement with the swept hit test, hits and knock-back.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/GXdraw.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxdevice_hitgrid.h"
#include "game/gxdevice_slots.h"
#include "game/gxpyload.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"

namespace gx {

namespace {

// Drag after thrust: a device under thrust tends to 9 * (Thrust div 4).
void ThrustStep(DeviceRec& k) {
  const Real t = static_cast<Real>(k.Thrust / 4);
  k.dx = Trunc((static_cast<Real>(k.dx) + t * CosOf(k.d)) * 0.9L);
  k.dy = Trunc((static_cast<Real>(k.dy) + t * SinOf(k.d)) * 0.9L);
}

// A := A - 384 when that is nearer to D, then A + 384 when that is nearer.
long long Unwrap(long long a, long long d) {
  if (Abs(a - d2pi - d) < Abs(a - d)) a -= d2pi;
  if (Abs(a + d2pi - d) < Abs(a - d)) a += d2pi;
  return a;
}

Integer SatInteger(long long v) { return static_cast<Integer>(v > 32767 ? 32767 : v); }

}  // namespace

// CalculateVector's angle is its bearing half; the length half has no
// effect but its result, which the heading does not need.
Integer VectorHeading(Longint a, Longint b) { return static_cast<Integer>(VectorBearing(a, b)); }

Longint AbsQuotient(Real num, Real den) {
  if (den == 0) return 0x7FFFFFFF;
  const Real q = std::fabs(num / den);
  if (!(q < 2147483647.0L)) return 0x7FFFFFFF;
  return Round(q);
}

FreeSlotSearch DeviceSlots("device");

DeviceSlotScope::DeviceSlotScope() { DeviceSlots.Open(); }
DeviceSlotScope::~DeviceSlotScope() { DeviceSlots.Close(); }

void DeviceSlotFreed(Integer k) { DeviceSlots.Freed(k); }

Integer TakeDeviceSlot() {
  const int found = DeviceSlots.FirstFree(DeviceIndex, MaxDevices, [](int i) { return Device[i]->Active; });
  int i = found;
  if (i > MaxDevices) i = freedevice();
  if (i > DeviceIndex) DeviceIndex = static_cast<Integer>(i);
  DeviceSlots.Taken(found, i, DeviceIndex, MaxDevices);
  // An overwritten device lets go of its transient vessel first, so that no
  // vessel stays behind that can be hit but belongs to nothing.
  if (Device[i]->Active) EndDeviceVessel(static_cast<Integer>(i));
  *Device[i] = DeviceRec{};
  return static_cast<Integer>(i);
}

void EndDeviceVessel(Integer k) {
  DeviceRec& d = *Device[k];
  const Integer link = d.VesselLink;
  if (link <= TrueVesselIndex || !ValidVessel(link)) return;
  VesselRec& tv = *Vessel[link];
  if (tv.DeviceLink == k) {
    tv.Active = false;
    VesselChanged(link);
  }
  while (VesselIndex > TrueVesselIndex && ValidVessel(VesselIndex) && !Vessel[VesselIndex]->Active) --VesselIndex;
}

// ---------------------------------------------------------------------------
// Homing

namespace {

enum class Kind { HeatSeeker, SWAT, Scatterpack, Streaker, Karat, SkunkBomb };

void Home(Integer kidx, Kind kind) {
  DeviceRec& k = *Device[kidx];
  long long t = k.target;
  if (kind == Kind::Streaker) {
    // Guidance by the launcher's tracking lock while it is strong; a turret
    // guides onto its own target.
    long long g = 0;
    if (ValidVessel(k.LaunchingVessel)) {
      const VesselRec& l = *Vessel[k.LaunchingVessel];
      const PayloadRec* p = (k.LaunchingPayload >= 1 && k.LaunchingPayload <= MaxPayload)
                                ? l.Payload[k.LaunchingPayload]
                                : nullptr;
      if (p && p->TurretControl != 0) g = k.target;
      else if (l.LockLevel >= 100) g = l.TrackingLock;
    }
    if (g == 0) return;
    t = g;
  }
  if ((kind == Kind::HeatSeeker || kind == Kind::Karat) && t == 0) return;
  const long long dHead = k.d;
  bool steer = ValidVessel(t);
  if (steer && kind == Kind::Scatterpack && !Vessel[t]->Active) steer = false;
  if (steer && kind != Kind::Karat && (Vessel[t]->Cloaked || Vessel[t]->Ejected)) steer = false;
  if (steer) {
    VesselRec& T = *Vessel[t];
    const Longint ax = ToLongint(static_cast<long long>(T.x) - (static_cast<long long>(k.x) + k.dx));
    const Longint ay = ToLongint(static_cast<long long>(T.y) - (static_cast<long long>(k.y) + k.dy));
    long long a = Unwrap(VectorHeading(ax, ay), dHead);
    long long limit = dpi2;  // off-nose angle beyond which the device gives up
    if (kind == Kind::Streaker || kind == Kind::SkunkBomb) limit = dpi4;
    // SWAT and point defence never give up; a scatter-pack missile wanders
    // off on a random heading instead (below).
    if (kind == Kind::SWAT || kind == Kind::Karat || kind == Kind::Scatterpack) limit = -1;
    if (kind != Kind::Karat) {
      const Real sa = SinOf(a);
      const bool strict = kind == Kind::SWAT || kind == Kind::Scatterpack;
      const bool useSine = strict ? sa != 0 : std::fabs(sa) > 0.01L;
      const Longint dist = useSine ? AbsQuotient(ay, sa) : static_cast<Longint>(Abs(ax) > 0x7FFFFFFF ? 0x7FFFFFFF : Abs(ax));
      if (dist < 40) T.Evasive = true;
      if (kind == Kind::SkunkBomb && dist < 100) {
        for (int n = 0; n < 50; ++n) MakeFragment(k.LaunchingVessel, k.LaunchingPayload, k.x, k.y);
        k.Mileage = ToInteger(k.Range + 1);
      }
      if (kind == Kind::Scatterpack) {
        const long long j = dist / 10 < dpi2 ? dist / 10 : dpi2;
        const long long r = Random(static_cast<Word>(2 * j));
        a = Unwrap(a - j + r + 1, dHead);
        if (Abs(dHead - a) > dpi2) a = v0 + static_cast<long long>(Random(d2pi));
      } else if (kind == Kind::Streaker) {
        long long j = dist / 20;
        if (j > dpi4) j = dpi8;
        if (dist < 500) j = 0;
        const long long r = Random(static_cast<Word>(2 * j));
        a = Unwrap(a - j + r + 1, dHead);
      }
    }
    if (limit < 0 || Abs(dHead - a) <= limit) {
      const Integer vh = VectorHeading(k.dx, k.dy);
      // Markers for the screen vessel's display.
      if (kind == Kind::Karat) {
        if (T.Targeted == 0 && k.LaunchingVessel == ScreenVessel) MakeTarget(T.x, T.y, T.dx, T.dy);
      } else if (kind == Kind::Streaker) {
        if (T.Targeted == 0 && (k.target == ScreenVessel || k.LaunchingVessel == ScreenVessel))
          MakeTarget(T.x, T.y, T.dx, T.dy);
      } else {
        if (T.Targeted == 0 && (t == ScreenVessel || k.LaunchingVessel == ScreenVessel))
          MakeTarget(T.x, T.y, T.dx, T.dy);
      }
      T.Targeted = ToInteger(T.Targeted + 1);
      if (kind != Kind::Karat && kind != Kind::Scatterpack && t == ScreenVessel) MakeTarget(k.x, k.y, k.dx, k.dy);
      const Real sv = SinOf(vh);
      k.DeviceVelocity = sv != 0 ? SatInteger(AbsQuotient(k.dy, sv)) : SatInteger(Abs(k.dx));
      if (kind != Kind::Karat && k.DeviceVelocity != 0) {
        const long long l = Round(SinOf(vpi + a - T.VesselHeading) * Resolution * static_cast<Real>(T.VesselVelocity) /
                                  static_cast<Real>(k.DeviceVelocity));
        if (l >= -Resolution && l <= Resolution) a += vArcSin[l];
      }
      const long long e = Abs(dHead - a);
      long long turn = (e / 4) * e;
      if (turn > k.Turn) turn = k.Turn;
      long long nd = k.d;
      if (a > dHead) {
        nd += turn;
        if (nd >= v2pi) nd -= d2pi;
      } else if (a < dHead) {
        nd -= turn;
        if (nd < v0) nd += d2pi;
      }
      if (kind == Kind::Scatterpack) nd = nd % d2pi + v0;
      k.d = ToInteger(nd);
    }
  }
  ThrustStep(k);
}

}  // namespace

void ControlAccel(Integer k) {
  DeviceRec& d = *Device[k];
  if (d.Mileage > 8) ThrustStep(d);
}

void ControlDecel(Integer k) {
  DeviceRec& d = *Device[k];
  d.dx = Trunc(static_cast<Real>(d.dx) * 0.9L);
  d.dy = Trunc(static_cast<Real>(d.dy) * 0.9L);
}

void ControlHeatSeeker(Integer k) { Home(k, Kind::HeatSeeker); }
void ControlSWAT(Integer k) { Home(k, Kind::SWAT); }
void ControlScatterpack(Integer k) { Home(k, Kind::Scatterpack); }
void ControlStreaker(Integer k) { Home(k, Kind::Streaker); }
void ControlKarat(Integer k) { Home(k, Kind::Karat); }
void ControlSkunkBomb(Integer k) { Home(k, Kind::SkunkBomb); }

void MakeFragment(Longint v, Longint slot, Longint x, Longint y) {
  DeviceRec& d = *Device[TakeDeviceSlot()];
  const Integer h = static_cast<Integer>(Random(d2pi));
  const long long s1 = Random(150);
  const long long s2 = Random(150);
  const long long s = s1 + s2 - 150;
  d.x = d.ox = x;
  d.y = d.oy = y;
  d.d = d.od = h;
  d.dx = Round(static_cast<Real>(s) * CosOf(h));
  d.dy = Round(static_cast<Real>(s) * SinOf(h));
  d.Range = static_cast<Integer>(Random(10));
  d.Mileage = 0;
  d.Active = true;
  d.Image = ToByte(MediumShot);
  d.control = ToByte(Grenade);
  d.Color = ToByte(xYellow);
  d.LaunchingVessel = ToInteger(v);
  d.LaunchingPayload = ToInteger(slot);
  d.Damage = 35;
  d.Blast = 3;
  d.Knock = 2000;
}

void ControlGrenade(Integer kidx) {
  DeviceRec& k = *Device[kidx];
  if (k.Mileage < k.Range - 1) return;
  if (k.Blast == 3) MakeBlast3(k.x, k.y, false);
  else MakeBlast2(k.x, k.y, false);
  const long long r = ToInteger(2 * k.Damage);
  const int last = VesselIndex;
  for (int j = 1; j <= last; ++j) {
    VesselRec& v = *Vessel[j];
    if (!v.Active) continue;
    if (Abs(static_cast<long long>(v.x) - k.x) >= r || Abs(static_cast<long long>(v.y) - k.y) >= r) continue;
    DamageVessel(static_cast<Integer>(j), static_cast<Integer>(k.Damage / 2), k.LaunchingVessel, k.LaunchingPayload,
                 0, v0);
    EraseDevice(kidx);
    if (v.Armor < 1) KillVessel(static_cast<Integer>(j), k.LaunchingVessel, k.LaunchingPayload);
    KnockVessel(j, kidx, k.Knock);
  }
}

void ControlDevices() {
  // Nothing here ends a device or an object: the fragments of a skunk bomb
  // and the blasts and debris of a grenade take slots in a row.
  const DeviceSlotScope deviceSlots;
  const ObjectSlotScope objectSlots;
  const int last = DeviceIndex;
  for (int i = 1; i <= last; ++i) {
    if (!Device[i]->Active) continue;
    const Integer k = static_cast<Integer>(i);
    switch (Device[i]->control) {
      case Accel: ControlAccel(k); break;
      case HeatSeeker: ControlHeatSeeker(k); break;
      case SWAT: ControlSWAT(k); break;
      case Scatterpack: ControlScatterpack(k); break;
      case Streaker: ControlStreaker(k); break;
      case Karat: ControlKarat(k); break;
      case Grenade: ControlGrenade(k); break;
      case SkunkBomb: ControlSkunkBomb(k); break;
      case Decel: ControlDecel(k); break;
      default: break;
    }
  }
}

// ---------------------------------------------------------------------------
// Movement and hits

namespace {
// The grid of the pass and its lists, kept from pass to pass for their room.
HitGrid grid;
std::vector<unsigned char> moving;
std::vector<int> candidates;
}  // namespace

// The hit test asks the grid for the vessels near each device's path
// instead of trying every vessel; the answer is the same because:
// - the grid returns, in ascending index, every vessel that can pass the box
//   test below (and maybe more); the full test runs on each one, so the
//   vessels tried and their order of hits are those of the plain loop over
//   1..VesselIndex, whose other vessels fail the box test and do nothing;
// - nothing that runs during the pass (DeviceHit with DamageVessel,
//   KillVessel, KillWreck and the blasts, EndDeviceVessel, MakeTrail) makes
//   a vessel active, grows VesselIndex or writes a vessel's Size, and the
//   only writes of a vessel's x and y are the moves of the vessels tied to
//   devices at the end of each device's step: those vessels are marked as
//   moving and kept out of the grid cells, so every query reads them afresh;
// - vessels that end during the pass stay in the grid and fail the live
//   test; a shrinking VesselIndex limits each query.
void MoveDevices() {
  while (DeviceIndex > 0 && !Device[DeviceIndex]->Active) --DeviceIndex;
  DeviceSlots.IndexLowered(DeviceIndex);
  const int last = DeviceIndex;
  moving.assign(static_cast<std::size_t>(VesselIndex) + 1, 0);
  for (int i = 1; i <= last; ++i) {
    const Integer link = Device[i]->VesselLink;
    if (link >= 1 && link <= VesselIndex) moving[static_cast<std::size_t>(link)] = 1;
  }
  grid.Build(moving);
  // Nothing in the pass ends an object; the devices it ends are reported.
  const ObjectSlotScope objectSlots;
  for (int i = 1; i <= last; ++i) {
    DeviceRec& k = *Device[i];
    if (!k.Active) continue;
    k.x = ToLongint(static_cast<long long>(k.x) + k.dx);
    k.y = ToLongint(static_cast<long long>(k.y) + k.dy);
    k.Mileage = ToInteger(k.Mileage + 1);
    if (k.Mileage >= k.Range) {
      k.Active = false;
      DeviceSlotFreed(static_cast<Integer>(i));
      EraseDevice(static_cast<Integer>(i));
      EndDeviceVessel(static_cast<Integer>(i));
    }
    if (DetailTrails && (k.Image == 2 || k.Image == 4 || k.Image == 6 || (k.Image == 25 && k.Mileage > 8)))
      MakeTrail(k.ox, k.oy, -(k.dx / 2), -(k.dy / 2));
    const int vlast = VesselIndex;
    const Byte launcherSide = ValidVessel(k.LaunchingVessel) ? Vessel[k.LaunchingVessel]->Side : 0;
    if (k.Active) grid.Candidates(k.x, k.y, Abs(k.dx), Abs(k.dy), vlast, candidates);
    else candidates.clear();
    for (std::size_t c = 0; c < candidates.size() && k.Active; ++c) {
      const int j = candidates[c];
      const VesselRec& v = *Vessel[j];
      if (k.control == Decel && launcherSide == v.Side) continue;
      const long long s = v.Size == 0 ? 10 : v.Size;
      if (!v.Active || !v.InPhase) continue;
      if (j == k.VesselLink || v.DockedTo != 0 || v.ImmuneTo == k.LaunchingVessel) continue;
      if (j == k.LaunchingVessel && k.Mileage <= 10) continue;
      if (Abs(static_cast<long long>(v.x) - k.x) >= Abs(k.dx) + s) continue;
      if (Abs(static_cast<long long>(v.y) - k.y) >= Abs(k.dy) + s) continue;
      // Step back along this frame's motion of both, one vessel size at a
      // time, so that a fast shot cannot pass through between two frames.
      long long n = Abs(k.dx / s);
      const long long ny = Abs(k.dy / s);
      if (ny > n) n = ny;
      const long long p = n > 1 ? n : 1;
      for (long long m = 0; m <= n && k.Active; ++m) {
        const long long px = k.x - (static_cast<long long>(k.dx) * m) / p;
        const long long py = k.y - (static_cast<long long>(k.dy) * m) / p;
        const long long qx = v.x - (static_cast<long long>(v.dx) * m) / p;
        const long long qy = v.y - (static_cast<long long>(v.dy) * m) / p;
        if (Abs(qx - px) < s && Abs(qy - py) < s) DeviceHit(i, j);
      }
    }
    if (k.VesselLink != 0 && ValidVessel(k.VesselLink)) {
      VesselRec& tv = *Vessel[k.VesselLink];
      tv.x = k.x;
      tv.y = k.y;
      tv.ox = k.ox;
      tv.oy = k.oy;
      tv.dx = k.dx;
      tv.dy = k.dy;
    }
  }
}

void DeviceHit(Longint kidx, Longint j) {
  DeviceRec& k = *Device[kidx];
  VesselRec& v = *Vessel[j];
  k.Active = false;
  DeviceSlotFreed(static_cast<Integer>(kidx));
  EndDeviceVessel(static_cast<Integer>(kidx));
  DamageVessel(static_cast<Integer>(j), k.Damage, k.LaunchingVessel, k.LaunchingPayload, k.target, k.d);
  if (v.Armor <= 0) KillVessel(static_cast<Integer>(j), k.LaunchingVessel, k.LaunchingPayload);
  EraseDevice(static_cast<Integer>(kidx));
  KnockVessel(j, kidx, k.Knock);
  const bool shielded = v.Power > 0 && v.ShieldLevel != 0;
  switch (k.Blast) {
    case 1: MakeBlast1(k.x, k.y, shielded); break;
    case 2: MakeBlast2(k.x, k.y, shielded); break;
    case 3:
      MakeBlast3(k.x, k.y, shielded);
      MakeShockwave(k.x, k.y, static_cast<Integer>(k.Damage / 2));
      break;
    case 4:
      MakeBlast4(k.x, k.y);
      MakeShockwave(k.x, k.y, static_cast<Integer>(k.Damage / 2));
      break;
    default: break;
  }
}

void KnockVessel(Longint j, Longint kidx, Longint knock) {
  VesselRec& v = *Vessel[j];
  const DeviceRec& k = *Device[kidx];
  if (v.Mass <= 0) return;  // nothing that can be hit is massless
  const Real f = 5.0L * knock / static_cast<Real>(v.Mass);
  const Longint px = Round(f * k.dx), py = Round(f * k.dy);
  v.dx = ToLongint(static_cast<long long>(v.dx) + px);
  v.dy = ToLongint(static_cast<long long>(v.dy) + py);
  VesselChanged(j);
  if (j == ScreenVessel) {
    ScreenKnocked = true;
    ScreenKnockDX = ToInteger(ScreenKnockDX - static_cast<long long>(px));
    ScreenKnockDY = ToInteger(ScreenKnockDY - static_cast<long long>(py));
  }
}

}  // namespace gx
