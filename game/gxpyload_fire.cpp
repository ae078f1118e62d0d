// Payload activation and firing: the per-frame pass over every vessel's
// payloads, the firing routine of each payload type, and the slot rules of
// devices and transient vessels. Everything here runs in the logical step
// on the logical random stream; each draw is a statement of its own in the
// order the routines document.
#include <cmath>
#include <cstdlib>

#include "game/GXdraw.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxpyload.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"

namespace gx {

namespace {

struct Shot {
  VesselRec& v;
  PayloadRec& p;
  Integer vi, slot;
};

// The voice kinds of the ammunition step.
enum class Voices { None, Guns, Missiles };

bool IsBurstType(int t) {
  switch (t) {
    case Scatterpack: case FlackCannon: case Laser: case Rocket: case PDS: case Grenade:
    case AutoCannon: case BoltTurret: case Weapon: case Mine: case Booster:
      return true;
    default:
      return false;
  }
}

// Burst step: false (stop) when the burst is used up, else one step of it.
bool BurstStep(PayloadRec& p) {
  if (p.Duration <= 0) return false;
  p.Duration = ToInteger(p.Duration - 1);
  return true;
}

// Power step: false (stop) when the vessel cannot pay the drain.
bool PowerStep(VesselRec& v, const PayloadRec& p) {
  if (v.Power < p.Drain) return false;
  v.Power = ToLongint(static_cast<long long>(v.Power) - p.Drain);
  return true;
}

// Ammunition step: false when empty (with the click where asked), else one
// round less and, for the screen vessel, the low and out voices.
bool AmmoStep(const Shot& s, Voices voices, bool click) {
  if (s.p.Ammo == 0) {
    if (click) SoundEffect(SndClick, s.v.x, s.v.y);
    return false;
  }
  s.p.Ammo = ToLongint(static_cast<long long>(s.p.Ammo) - 1);
  if (s.vi == ScreenVessel && voices != Voices::None) {
    const bool guns = voices == Voices::Guns;
    if (s.p.Ammo == (s.p.AmmoMax >> 2)) bitch(guns ? SndAmmoLow : SndMissilesLow);
    if (s.p.Ammo == 0) bitch(guns ? SndAmmoOut : SndMissilesOut);
  }
  return true;
}

// Folds an angle into 0..384 the way the launch point does.
long long Fold(long long a) {
  while (a < 0) a += d2pi;
  while (a > d2pi) a -= d2pi;
  return a;
}

struct Point {
  Longint x, y;
};

// The next launch point of the payload (with an extra angle for turrets);
// cycles Position through 0..MaxPosition.
Point LaunchPoint(const Shot& s, long long extra = 0) {
  const int pos = (s.p.Position >= 0 && s.p.Position <= 9) ? s.p.Position : 0;
  const long long a = Fold(static_cast<long long>(s.p.posangle[pos]) + s.v.d + extra);
  const Real dist = s.p.posdist[pos];
  Point pt{Round(static_cast<Real>(s.v.x) + dist * vCos[a]), Round(static_cast<Real>(s.v.y) + dist * vSin[a])};
  s.p.Position = ToInteger(s.p.Position + 1);
  if (s.p.Position > s.p.MaxPosition) s.p.Position = 0;
  return pt;
}

// Sound, shot count and the panel line of a shot.
void Announce(const Shot& s, Integer sound) {
  SoundEffect(sound, s.v.x, s.v.y);
  s.p.ShotsFired = ToInteger(s.p.ShotsFired + 1);
  if (s.vi == ScreenVessel) UpdateWeapon(StatusDisplay, s.slot);
}

// The spread heading around the turret direction (one draw).
Integer Spread(const Shot& s) {
  const Real r = RandomReal();
  const long long h = static_cast<long long>(s.v.d) + s.p.TurretAngle - s.p.Anglevar / 2 +
                      Round(r * s.p.Anglevar) + d2pi;
  return StoredHeading(h);
}

// Launcher velocity plus speed along heading h.
Longint AlongX(const VesselRec& v, Real speed, long long h) { return Round(static_cast<Real>(v.dx) + speed * CosOf(h)); }
Longint AlongY(const VesselRec& v, Real speed, long long h) { return Round(static_cast<Real>(v.dy) + speed * SinOf(h)); }

// How a new device moves: its headings and its velocity.
struct DeviceMotion {
  Integer d, od;
  Longint dx, dy;
};

// The fields of a new device that the device tables give by type; every
// other field starts at 0. Image, control and Color keep their low byte,
// the rest their low 16 bits.
struct DeviceFields {
  int image = 0;
  int control = 0;  // the kind of flight; 0 a plain shot
  long long range = 0, damage = 0, blast = 0, knock = 0, turn = 0, thrust = 0;
  int color = 0;
  long long target = 0;
};

// A device launched by the shot's payload from the point, in a fresh device
// slot; returns the slot.
Integer NewDevice(const Shot& s, Point at, const DeviceMotion& m, const DeviceFields& f) {
  const Integer index = TakeDeviceSlot();
  DeviceRec& k = *Device[index];
  k.x = k.ox = at.x;
  k.y = k.oy = at.y;
  k.d = m.d;
  k.od = m.od;
  k.dx = m.dx;
  k.dy = m.dy;
  k.Mileage = 0;
  k.Active = true;
  k.LaunchingVessel = s.vi;
  k.LaunchingPayload = s.slot;
  k.Image = ToByte(f.image);
  k.control = ToByte(f.control);
  k.Range = ToInteger(f.range);
  k.Damage = ToInteger(f.damage);
  k.Blast = ToInteger(f.blast);
  k.Knock = ToInteger(f.knock);
  k.Turn = ToInteger(f.turn);
  k.Thrust = ToInteger(f.thrust);
  k.Color = ToByte(f.color);
  k.target = ToInteger(f.target);
  return index;
}

void Recoil(const Shot& s, long long h) {
  if (s.p.Recoil <= 0) return;
  s.v.RecoilX = ToInteger(s.v.RecoilX - static_cast<long long>(Round(s.p.Recoil * CosOf(h))));
  s.v.RecoilY = ToInteger(s.v.RecoilY - static_cast<long long>(Round(s.p.Recoil * SinOf(h))));
}

void GunFlash(const Shot& s, Point at, Integer h) {
  MakeFlash(Add(at.x, s.v.dx), Add(at.y, s.v.dy), h, s.vi);
}

Shot Of(Integer v, Integer a) { return Shot{*Vessel[v], *Vessel[v]->Payload[a], v, a}; }

bool Valid(Integer v, Integer a) {
  return ValidVessel(v) && a >= 1 && a <= MaxPayload && Vessel[v]->Payload[a] != nullptr;
}

// The common steps before a shot, in this order where a routine has them:
// the WeaponsInactive gate, the burst step, the power step, the ammunition
// step (with its voices and the click when empty), then LastActivated.
struct Gates {
  bool burst = false;
  bool power = false;
  bool ammo = false;
  Voices voices = Voices::None;
  bool click = false;
};

// False (no shot) as soon as a gate stops the shot.
bool PassGates(const Shot& s, const Gates& g) {
  if (s.v.WeaponsInactive) return false;
  if (g.burst && !BurstStep(s.p)) return false;
  if (g.power && !PowerStep(s.v, s.p)) return false;
  if (g.ammo && !AmmoStep(s, g.voices, g.click)) return false;
  s.p.LastActivated = FrameCount;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Slots

Integer freedevice() { return MaxDevices; }
Integer freevessel() { return static_cast<Integer>(TrueVesselIndex + 1); }

Integer TakeVesselSlot() {
  // A scenario that fills the whole table leaves no room for transient
  // vessels: slot TrueVesselIndex + 1 would lie outside it.
  if (TrueVesselIndex >= MaxVessels) return 0;
  int i = TrueVesselIndex + 1;
  while (i <= VesselIndex && i <= MaxVessels && Vessel[i]->Active) ++i;
  if (i > MaxVessels) i = freevessel();
  if (i > VesselIndex) VesselIndex = static_cast<Integer>(i);
  VesselRec& r = *Vessel[i];
  // An overwritten transient vessel lets go of its device, so that no device
  // drags a stranger along.
  if (r.Active && r.DeviceLink >= 1 && r.DeviceLink <= MaxDevices) {
    DeviceRec& old = *Device[r.DeviceLink];
    if (old.VesselLink == i) {
      old.VesselLink = 0;
      old.Active = false;
      EraseDevice(r.DeviceLink);
    }
  }
  ClearVesselRecord(r);
  return static_cast<Integer>(i);
}

void MakeDeviceVessel(Integer k, Integer armor, Integer size, Integer mass) {
  const Integer i = TakeVesselSlot();
  if (i == 0) return;
  DeviceRec& d = *Device[k];
  VesselRec& r = *Vessel[i];
  r.x = d.x;
  r.y = d.y;
  r.ox = d.ox;
  r.oy = d.oy;
  r.dx = d.dx;
  r.dy = d.dy;
  r.Active = true;
  r.Image = 0;
  r.control = 0;
  r.Size = static_cast<Word>(size);
  r.DeviceLink = k;
  r.ImmuneTo = d.LaunchingVessel;
  r.Armor = r.ArmorMax = armor;
  r.Mass = mass;
  r.Ejected = true;
  r.Side = ValidVessel(d.LaunchingVessel) ? Vessel[d.LaunchingVessel]->Side : Byte{0};
  r.NumberOfWeapons = 0;
  r.vClass = VClmissile;
  d.VesselLink = i;
  VesselChanged(i);
}

// ---------------------------------------------------------------------------
// The per-frame pass

namespace {
void Fire(Integer v, Integer a, int type) {
  switch (type) {
    case HeatSeeker: ActivateHeatSeeker(v, a); break;
    case Grax: ActivateGraxMissile(v, a); break;
    case SWAT: ActivateSWAT(v, a); break;
    case Scatterpack: ActivateScatterpack(v, a); break;
    case Streaker: ActivateStreaker(v, a); break;
    case Repulsor: ActivateRepulsor(v, a); break;
    case FlackCannon: ActivateFlackCannon(v, a); break;
    case Laser: ActivateLaser(v, a); break;
    case Rocket: ActivateRocket(v, a); break;
    case Cloak: ActivateCloak(v, a); break;
    case HyperSpace: ActivateHyperSpace(v, a); break;
    case PDS: ActivatePDS(v, a); break;
    case Grenade: ActivateGrenade(v, a); break;
    case SkunkBomb: ActivateSkunkBomb(v, a); break;
    case EFlux: ActivateEFlux(v, a); break;
    case AutoCannon: ActivateAutoCannon(v, a); break;
    case WarpPhase: ActivateWarpPhase(v, a); break;
    case BoltTurret: ActivateBoltTurret(v, a); break;
    case Weapon: ActivateWeapon(v, a); break;
    case Drone: ActivateDrone(v, a); break;
    case Mine: ActivateMine(v, a); break;
    case HeavyEflux: ActivateHeavyEflux(v, a); break;
    case Booster: ActivateBooster(v, a); break;
    default: break;  // passive equipment
  }
}

bool RepeatPassed(const PayloadRec& p) { return ToLongint(static_cast<long long>(p.LastActivated) + p.RepeatDelay) < FrameCount; }
}  // namespace

void ControlPayloads() {
  // The target searches of this step ask the vessel index; every write
  // below of a field it copies tells it (VesselChanged).
  OpenVesselIndex();
  const int last = TrueVesselIndex;
  for (int i = 1; i <= last; ++i) {
    VesselRec& v = *Vessel[i];
    PrefetchVesselsAfter(i, last);
    if (!v.Active || v.DeviceLink != 0) continue;
    const Integer vi = static_cast<Integer>(i);
    // The cloak keeps itself up by paying payload slot 1's drain each frame.
    if (v.Cloaked) {
      v.Cloaked = false;
      VesselChanged(i);
      ActivateCloak(vi, 1);
    }
    SensorScan(vi);
    v.RecoilX = 0;
    v.RecoilY = 0;
    for (int a = 1; a <= v.NumberOfWeapons && a <= MaxPayload; ++a) {
      PayloadRec* p = v.Payload[a];
      if (!p) continue;
      const Integer ai = static_cast<Integer>(a);
      if (p->TurretControl == FullAuto) TurretFullAuto(vi, ai);
      if (i == ScreenVessel && p->PrimaryActivation != 0 && p->TurretControl != 0) MakeTurretFacing(vi, ai);
      const int type = p->PayloadType;
      const bool burst = IsBurstType(type);
      if (p->A1 == FrameCount && RepeatPassed(*p)) {
        if (burst) p->Duration = p->MaxDuration;
        if (type == Cloak) p->LastActivated = FrameCount;
        Fire(vi, ai, type);
      }
      if (burst && p->Duration > 0 && RepeatPassed(*p)) Fire(vi, ai, type);
    }
    v.dx = ToLongint(static_cast<long long>(v.dx) + v.RecoilX);
    v.dy = ToLongint(static_cast<long long>(v.dy) + v.RecoilY);
    VesselChanged(i);
    CheckVesselIndex();
  }
  CloseVesselIndex();
}

// ---------------------------------------------------------------------------
// Missiles

namespace {

// The missiles launched one at a time from a launch point toward the lock:
// the heat seeker, the Grax missile, the SWAT missile, the streaker, the
// skunk bomb and the two flux torpedoes. They differ only in their entries
// of the table below; one routine launches them all.
enum class Aim {
  Launcher,  // the launcher's heading and velocity
  Spread,    // the spread heading around the turret (one draw), speed added along it
  Turret,    // the turret's direction, speed added along it
};
constexpr long long kPayloadValue = -1;  // the payload's own Range or Damage
constexpr Integer kPayloadSound = -1;     // the payload's own Sound

struct MissileLauncher {
  // The gates, in their order.
  bool powerFirst = false;        // Power checked before the target and paid after it
  bool turretTarget = false;      // a turret's target replaces the lock
  bool needTarget = true;         // nothing is launched without a target
  bool needTurretTarget = false;  // a turret launcher waits for its turret's target
  bool breakLock = false;         // the launch sets the launcher's LockLevel to 0
  // The launch.
  Integer sound = kPayloadSound;
  Aim aim = Aim::Launcher;
  int speed = 0;
  // The device.
  int image = 0;
  int control = 0;
  long long range = kPayloadValue, damage = kPayloadValue;
  long long blast = 0, knock = 0, turn = 0, thrust = 0;
  int color = 0;
  bool homesOnTurretTarget = false;  // the device's target is the turret's when it has one
  // The transient vessel that lets the missile be seen and shot down; armor
  // 0: none.
  Integer armor = 0, size = 0, mass = 0;
};

constexpr MissileLauncher kHeatSeeker{
    .turretTarget = true, .needTurretTarget = true, .sound = SndBlueAngel, .aim = Aim::Spread, .speed = 30,
    .image = 2, .control = HeatSeeker, .blast = 3, .knock = 1000, .turn = 32, .thrust = 45, .color = xLightRed,
    .armor = 1, .size = 10, .mass = 500};
constexpr MissileLauncher kGraxMissile{
    .image = 3, .control = HeatSeeker, .range = 150, .damage = 200, .blast = 3, .knock = 20000, .turn = 3,
    .thrust = 30, .color = xYellow, .armor = 1, .size = 15, .mass = 500};
constexpr MissileLauncher kSWAT{
    .sound = SndWhoosh, .image = 4, .control = SWAT, .blast = 3, .knock = 2000, .turn = 19, .thrust = 42,
    .color = xYellow, .armor = 1, .size = 10, .mass = 500};
constexpr MissileLauncher kSkunkBomb{
    .breakLock = true, .image = 4, .control = SkunkBomb, .range = 72, .damage = 10, .blast = 2, .knock = 0,
    .turn = 2, .thrust = 30, .color = xYellow, .armor = 1, .size = 15, .mass = 500};
constexpr MissileLauncher kStreaker{
    .needTarget = false, .sound = SndBlueAngel, .aim = Aim::Spread, .speed = 50, .image = 7, .control = Streaker,
    .blast = 2, .knock = 1000, .turn = 38, .thrust = 35, .color = xYellow, .homesOnTurretTarget = true};
constexpr MissileLauncher kEFlux{
    .powerFirst = true, .turretTarget = true, .aim = Aim::Turret, .speed = 75, .image = 2, .control = HeatSeeker,
    .range = 75, .damage = 75, .blast = 2, .knock = 3000, .turn = 12, .thrust = 35, .color = xYellow,
    .armor = 15, .size = 10, .mass = 500};
constexpr MissileLauncher kHeavyEflux{
    .powerFirst = true, .turretTarget = true, .aim = Aim::Turret, .speed = 50, .image = 3, .control = SWAT,
    .range = 200, .damage = 250, .blast = 3, .knock = 20000, .turn = 4, .thrust = 30, .color = xYellow,
    .armor = 30, .size = 15, .mass = 500};

void LaunchMissile(Integer v, Integer a, const MissileLauncher& m) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (s.v.WeaponsInactive) return;
  if (m.powerFirst && s.v.Power < s.p.Drain) return;
  s.p.target = s.v.Lock;
  if (m.turretTarget && s.p.TurretTarget != 0) s.p.target = s.p.TurretTarget;
  if (m.needTarget && s.p.target == 0) return;
  if (m.needTurretTarget && s.p.TurretControl != 0 && s.p.TurretTarget == 0) return;
  if (m.powerFirst) s.v.Power = ToLongint(static_cast<long long>(s.v.Power) - s.p.Drain);
  if (!AmmoStep(s, Voices::Missiles, false)) return;
  if (m.breakLock) s.v.LockLevel = 0;
  s.p.LastActivated = FrameCount;
  const Point at = LaunchPoint(s);
  Announce(s, m.sound == kPayloadSound ? s.p.Sound : m.sound);
  DeviceMotion motion{s.v.d, s.v.d, s.v.dx, s.v.dy};
  if (m.aim != Aim::Launcher) {
    const Integer h =
        m.aim == Aim::Spread ? Spread(s) : StoredHeading(static_cast<long long>(s.v.d) + s.p.TurretAngle + d2pi);
    motion = {h, h, AlongX(s.v, m.speed, h), AlongY(s.v, m.speed, h)};
  }
  const Integer k = NewDevice(s, at, motion,
                              {.image = m.image,
                               .control = m.control,
                               .range = m.range == kPayloadValue ? s.p.Range : m.range,
                               .damage = m.damage == kPayloadValue ? s.p.Damage : m.damage,
                               .blast = m.blast,
                               .knock = m.knock,
                               .turn = m.turn,
                               .thrust = m.thrust,
                               .color = m.color,
                               .target = m.homesOnTurretTarget && s.p.TurretTarget != 0 ? s.p.TurretTarget
                                                                                         : s.p.target});
  if (m.armor != 0) MakeDeviceVessel(k, m.armor, m.size, m.mass);
}

}  // namespace

void ActivateHeatSeeker(Integer v, Integer a) { LaunchMissile(v, a, kHeatSeeker); }
void ActivateGraxMissile(Integer v, Integer a) { LaunchMissile(v, a, kGraxMissile); }
void ActivateSWAT(Integer v, Integer a) { LaunchMissile(v, a, kSWAT); }
void ActivateSkunkBomb(Integer v, Integer a) { LaunchMissile(v, a, kSkunkBomb); }
void ActivateStreaker(Integer v, Integer a) { LaunchMissile(v, a, kStreaker); }
void ActivateEFlux(Integer v, Integer a) { LaunchMissile(v, a, kEFlux); }
void ActivateHeavyEflux(Integer v, Integer a) { LaunchMissile(v, a, kHeavyEflux); }

void ActivateScatterpack(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  for (int m = 0; m < 3; ++m) {
    if (s.v.WeaponsInactive) return;
    if (!BurstStep(s.p)) return;
    s.p.target = s.v.Lock;
    if (s.p.target == 0 || s.p.target > TrueVesselIndex) return;
    if (!AmmoStep(s, Voices::Missiles, false)) return;
    s.p.LastActivated = FrameCount;
    const long long b = static_cast<long long>(s.v.d) - dpi2 + Random(dpi);
    const Point at{Round(static_cast<Real>(s.v.x) + 20 * CosOf(b)), Round(static_cast<Real>(s.v.y) + 20 * SinOf(b))};
    Announce(s, SndBlueAngel);
    NewDevice(s, at, {s.v.d, s.v.d, AlongX(s.v, 20, b), AlongY(s.v, 20, b)},
              {.image = 6, .control = Scatterpack, .range = s.p.Range, .damage = s.p.Damage, .blast = 2,
               .knock = 200, .turn = 76, .thrust = 70, .color = xLightMagenta, .target = s.p.target});
  }
}

void ActivateRocket(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true, .ammo = true, .voices = Voices::Missiles})) return;
  const Point at = LaunchPoint(s);
  Announce(s, SndBlueAngel);
  const long long h = static_cast<long long>(s.v.d) - d3pi4 + Random(d3pi2);
  const Integer k = NewDevice(s, at, {s.v.d, s.v.d, AlongX(s.v, 8, h), AlongY(s.v, 8, h)},
                              {.image = 25, .control = Accel, .range = s.p.Range, .damage = s.p.Damage, .blast = 2,
                               .knock = 600, .thrust = 80, .color = xLightRed});
  MakeDeviceVessel(k, 1, 10, 500);
}

void ActivatePDS(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true})) return;
  // The nearest incoming homing device (by its transient vessel) that no
  // other point defence shot has picked yet.
  int best = 0;
  long long bestDist = 0;
  const int last = VesselIndex;
  for (int j = 1; j <= last; ++j) {
    const VesselRec& c = *Vessel[j];
    if (!c.Active || c.Targeted != 0 || c.DeviceLink < 1 || c.DeviceLink > MaxDevices) continue;
    if (Device[c.DeviceLink]->target != v) continue;
    const long long ax = Abs(static_cast<long long>(c.x) - s.v.x), ay = Abs(static_cast<long long>(c.y) - s.v.y);
    const long long dist = ax > ay ? ax : ay;
    if (best == 0 || dist < bestDist) {
      best = j;
      bestDist = dist;
    }
  }
  if (best == 0) return;
  VesselRec& threat = *Vessel[best];
  threat.Targeted = ToInteger(threat.Targeted + 1);
  if (!AmmoStep(s, Voices::None, false)) return;
  s.v.LockLevel = 0;
  const Point at = LaunchPoint(s);
  Announce(s, SndWhoosh);
  const Integer h = StoredHeading(VectorHeading(Add(threat.x, -static_cast<long long>(at.x)),
                                                Add(threat.y, -static_cast<long long>(at.y))));
  const Integer k = NewDevice(s, at, {h, h, s.v.dx, s.v.dy},
                              {.image = 2, .control = Karat, .range = s.p.Range, .damage = s.p.Damage, .blast = 2,
                               .knock = 200, .turn = 64, .thrust = 100, .color = xYellow, .target = best});
  MakeDeviceVessel(k, 1, 75, 500);
}

void ActivateMine(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (s.v.WeaponsInactive) return;
  if (!AmmoStep(s, Voices::None, false)) return;
  if (!BurstStep(s.p)) return;
  s.p.LastActivated = FrameCount;
  const Point at = LaunchPoint(s);
  Announce(s, SndBlueAngel);
  const Real r = RandomReal();
  const long long h = static_cast<long long>(s.v.d) - dpi2 + Round(r * dpi);
  const Integer k = NewDevice(s, at, {s.v.d, s.v.d, AlongX(s.v, 30, h), AlongY(s.v, 30, h)},
                              {.image = 25, .control = Decel, .range = 250, .damage = 50, .blast = 2, .knock = 2500,
                               .thrust = 80, .color = xLightRed});
  MakeDeviceVessel(k, 50, 50, 3000);
}

void ActivateDrone(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (s.v.WeaponsInactive) return;
  // With the scenario filling the vessel table there is nowhere to put the
  // drone: nothing is launched and nothing spent.
  if (TrueVesselIndex >= MaxVessels) return;
  s.p.target = s.v.Lock;
  if (!AmmoStep(s, Voices::None, false)) return;
  const Point at = LaunchPoint(s);
  Announce(s, SndWhoosh);
  const Integer i = TakeVesselSlot();
  VesselRec& r = *Vessel[i];
  r.x = r.ox = at.x;
  r.y = r.oy = at.y;
  r.d = r.od = s.v.d;
  r.dx = AlongX(s.v, 10, s.v.d);
  r.dy = AlongY(s.v, 10, s.v.d);
  r.Active = true;
  r.Image = s.v.Side == 2 ? 333 : 77;
  r.control = ToByte(Drone);
  r.Turn = 19;
  r.Thrust = 50;
  r.Target = v;
  r.ControlParam = v;
  r.Color = ToByte(xYellow);
  r.Size = 50;
  r.ImmuneTo = v;
  r.Armor = r.ArmorMax = 50;
  r.Mass = 5000;
  r.Ejected = true;
  r.Side = s.v.Side;
  VesselChanged(i);
}

// ---------------------------------------------------------------------------
// Guns

void ActivateFlackCannon(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true, .ammo = true, .voices = Voices::Guns})) return;
  const Point at = LaunchPoint(s);
  SoundEffect(SndDoubleBarrel, s.v.x, s.v.y);
  for (int n = 0; n < 10; ++n) {
    const long long speed = 50 + static_cast<long long>(Random(50));
    const Real r = RandomReal();
    const long long h = static_cast<long long>(s.v.d) - dpi8 + Round(r * dpi4);
    s.p.ShotsFired = ToInteger(s.p.ShotsFired + 1);
    NewDevice(s, at, {s.v.d, s.v.od, AlongX(s.v, speed, h), AlongY(s.v, speed, h)},
              {.image = SmallShot, .range = 5, .damage = 10, .blast = 1, .knock = 300});
    GunFlash(s, at, s.v.d);
  }
  if (s.vi == ScreenVessel) UpdateWeapon(StatusDisplay, s.slot);
  Recoil(s, s.v.d);
}

void ActivateGrenade(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true, .ammo = true, .voices = Voices::Guns})) return;
  const Point at = LaunchPoint(s);
  Announce(s, SndGrenadeLaunch);
  const long long speed = 50 + static_cast<long long>(Random(50));
  const Real r = RandomReal();
  const long long g = static_cast<long long>(s.v.d) - 8 + Round(r * 16);
  const long long range = 4 + static_cast<long long>(Random(4));
  NewDevice(s, at, {s.v.d, s.v.od, AlongX(s.v, speed, g), AlongY(s.v, speed, g)},
            {.image = MediumShot, .control = Grenade, .range = range, .damage = 25, .blast = 2, .knock = 800});
  GunFlash(s, at, s.v.d);
  Recoil(s, g);
}

void ActivateAutoCannon(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true, .ammo = true, .voices = Voices::Guns, .click = true})) return;
  const Point at = LaunchPoint(s);
  Announce(s, s.p.Sound);
  const Real r = RandomReal();
  const long long h =
      Fold(static_cast<long long>(s.v.d) + s.p.TurretAngle - s.p.Anglevar / 2 + Round(r * s.p.Anglevar));
  NewDevice(s, at, {s.v.d, s.v.od, Round(s.p.Velocity * CosOf(h)), Round(s.p.Velocity * SinOf(h))},
            {.image = s.p.Image, .range = s.p.Range, .damage = s.p.Damage, .blast = s.p.Blast, .knock = s.p.Knock});
  GunFlash(s, at, static_cast<Integer>(h));
}

void ActivateBoltTurret(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true, .power = true})) return;
  const Point at = LaunchPoint(s);
  Announce(s, SndBolt);
  const long long speed = static_cast<long long>(s.p.Velocity) - s.p.Velocityvar / 2 + Random(static_cast<Word>(s.p.Velocityvar));
  const Integer h = Spread(s);
  NewDevice(s, at, {s.v.d, s.v.od, Round(speed * CosOf(h)), Round(speed * SinOf(h))},
            {.image = SmallShot, .range = s.p.Range, .damage = s.p.Damage, .blast = 2, .knock = 1000});
  GunFlash(s, at, s.v.d);
}

void ActivateWeapon(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PassGates(s, {.burst = true, .power = true, .ammo = true, .voices = Voices::Guns, .click = true})) return;
  const Point at = LaunchPoint(s, s.p.TurretAngle);
  Announce(s, s.p.Sound);
  const long long speed = static_cast<long long>(s.p.Velocity) - s.p.Velocityvar / 2 + Random(static_cast<Word>(s.p.Velocityvar));
  const Integer h = Spread(s);
  const Integer k = NewDevice(s, at, {h, s.v.od, AlongX(s.v, speed, h), AlongY(s.v, speed, h)},
                              {.image = s.p.Image,
                               .control = s.p.Control,
                               .range = s.p.Range,
                               .damage = s.p.Damage,
                               .blast = s.p.Blast,
                               .knock = s.p.Knock,
                               .turn = s.p.Turn,
                               .thrust = s.p.Thrust,
                               .target = s.p.target});
  GunFlash(s, at, h);
  if (s.p.Damage > 50) MakeDeviceVessel(k, 1, 10, 500);
  Recoil(s, h);
}

void ActivateLaser(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (s.v.WeaponsInactive) return;
  if (!BurstStep(s.p)) return;
  if (s.p.TurretControl != 0 && s.p.TurretTarget == 0) return;
  if (!PowerStep(s.v, s.p)) return;
  s.p.LastActivated = FrameCount;
  // The beam starts at the launch point, its offset rounded on its own.
  const int pos = (s.p.Position >= 0 && s.p.Position <= 9) ? s.p.Position : 0;
  const long long la = Fold(static_cast<long long>(s.p.posangle[pos]) + s.v.d);
  const Longint ox0 = Add(s.v.x, Round(s.p.posdist[pos] * vCos[la]));
  const Longint oy0 = Add(s.v.y, Round(s.p.posdist[pos] * vSin[la]));
  s.p.Position = ToInteger(s.p.Position + 1);
  if (s.p.Position > s.p.MaxPosition) s.p.Position = 0;
  Announce(s, SndPhoton);
  const Integer beam = StoredHeading(static_cast<long long>(s.v.d) + d2pi + s.p.TurretAngle);
  const Real c = static_cast<float>(CosOf(beam));
  const Real sn = static_cast<float>(SinOf(beam));
  const long long reach = s.p.Velocity;
  int hit = 0;
  long long best = reach;
  const int last = TrueVesselIndex;
  // The beam hits the nearest vessel it crosses, the first of equally near
  // ones, whatever the order in which the vessels are looked at. (It looks
  // at every one: each answers true.)
  auto look = [&](int j, const VesselView& o) {
    if (j == v || !o.Active()) return true;
    const long long rx = static_cast<long long>(o.x) - ox0, ry = static_cast<long long>(o.y) - oy0;
    if (Abs(rx) > reach || Abs(ry) > reach) return true;
    const Real along = rx * c + ry * sn;
    if (!(along > 0)) return true;
    const long long across = Abs(Round(rx * sn - ry * c));
    if (!(across < Vessel[j]->Size)) return true;
    const long long dist = Round(std::sqrt(static_cast<Real>(rx * rx + ry * ry)));
    if (dist < best || (dist == best && j < hit)) {
      best = dist;
      hit = j;
    }
    return true;
  };
  if (!OfferVesselsWithin(ox0, oy0, reach, reach, last, 0, look))
    for (int j = 1; j <= last; ++j) look(j, ViewOf(Vessel[j]));
  Longint ex, ey;
  if (hit != 0) {
    ex = Add(ox0, Round(best * c));
    ey = Add(oy0, Round(best * sn));
    VesselRec& h = *Vessel[hit];
    DamageVessel(static_cast<Integer>(hit), s.p.Damage, v, a, 0, beam);
    if (h.Armor <= 0) KillVessel(static_cast<Integer>(hit), v, a);
    MakeBlast2(ex, ey, !(h.Power <= 0 && h.ShieldLevel > 0));
  } else {
    ex = Add(ox0, Round(reach * c));
    ey = Add(oy0, Round(reach * sn));
  }
  ObjectRec& o = *Objects[TakeObjectSlot()];
  o.x = Add(ox0, s.v.dx);
  o.y = Add(oy0, s.v.dy);
  o.d = o.od = s.v.d;
  o.ox = ex;
  o.oy = ey;
  o.dx = o.dy = 0;
  o.Range = 2;
  o.Mileage = 0;
  o.Active = true;
  o.Image = ToByte(Laser);
  o.control = 0;
}

// ---------------------------------------------------------------------------
// Equipment acting on the vessel itself

void ActivateCloak(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PowerStep(s.v, s.p)) return;
  s.v.Cloaked = !s.v.Cloaked;
  VesselChanged(v);
}

void ActivateHyperSpace(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PowerStep(s.v, s.p)) return;
  const long long jx = Random(2000);
  s.v.x = Add(static_cast<long long>(s.v.x) - 2000, 2 * jx);
  const long long jy = Random(2000);
  s.v.y = Add(static_cast<long long>(s.v.y) - 2000, 2 * jy);
  VesselChanged(v);
  EraseVessel(v);
  if (v == ScreenVessel) {
    // The new stars are this station's alone: they come from the graphic
    // stream, and the logical stream is left as it was.
    const Longint keep = RandSeed;
    RandSeed = GraphicSeed;
    WipeStarScape();
    StarScape();
    GraphicSeed = RandSeed;
    RandSeed = keep;
  }
}

void ActivateWarpPhase(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PowerStep(s.v, s.p)) return;
  s.v.InPhase = false;
  s.v.WeaponsInactive = true;
}

void ActivateBooster(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (s.p.Ammo == 0) return;
  s.p.Ammo = ToLongint(static_cast<long long>(s.p.Ammo) - 1);
  if (!BurstStep(s.p)) return;
  s.p.LastActivated = FrameCount;
  if (v == ScreenVessel) UpdateWeapon(StatusDisplay, a);
  s.v.dx = Round(static_cast<Real>(s.v.dx) + s.v.Thrust * 0.5L * CosOf(s.v.d));
  s.v.dy = Round(static_cast<Real>(s.v.dy) + s.v.Thrust * 0.5L * SinOf(s.v.d));
  VesselChanged(v);
  if (s.v.Thrusters[1] > 0) s.v.Thruster = ToInteger((s.v.Thrust * 63) / (s.v.Thrusters[1] * 75));
  s.v.Thruster = ToInteger(s.v.Thruster * 2);
}

void ActivateRepulsor(Integer v, Integer a) {
  if (!Valid(v, a)) return;
  Shot s = Of(v, a);
  if (!PowerStep(s.v, s.p)) return;
  if (Mod(FrameCount, 4) == v % 4) {
    MakeShockwave(s.v.x, s.v.y, 50);
    SoundEffect(SndRepulse, s.v.x, s.v.y);
  }
  // The push is formed in 64 bits: the heaviest vessels are not pushed at
  // all instead of by the wrapped 32-bit product.
  const int last = TrueVesselIndex;
  for (int j = 1; j <= last; ++j) {
    if (j == v) continue;
    VesselRec& t = *Vessel[j];
    if (!t.Active) continue;
    const long long rx = static_cast<long long>(s.v.x) - t.x, ry = static_cast<long long>(s.v.y) - t.y;
    if (!(Abs(rx) < 250 && Abs(ry) < 250)) continue;
    const Integer angle = VectorHeading(static_cast<Longint>(rx), static_cast<Longint>(ry));
    long long dist = Round(std::sqrt(static_cast<Real>(rx * rx + ry * ry)));
    if (dist > 250) dist = 250;
    const long long mass = dist * static_cast<long long>(t.Mass);
    const long long push = (dist != 0 && mass > 0) ? 50000000LL / mass : 0;
    t.dx = ToLongint(static_cast<long long>(t.dx) - Round(push * CosOf(angle)));
    t.dy = ToLongint(static_cast<long long>(t.dy) - Round(push * SinOf(angle)));
    VesselChanged(j);
  }
  const int dlast = DeviceIndex;
  for (int k = 1; k <= dlast; ++k) {
    DeviceRec& d = *Device[k];
    if (!d.Active) continue;
    const long long rx = static_cast<long long>(s.v.x) - d.x, ry = static_cast<long long>(s.v.y) - d.y;
    if (!(Abs(rx) < 250 && Abs(ry) < 250)) continue;
    const Integer angle = VectorHeading(static_cast<Longint>(rx), static_cast<Longint>(ry));
    long long dist = Round(std::sqrt(static_cast<Real>(rx * rx + ry * ry)));
    if (dist > 250) dist = 250;
    const long long push = dist != 0 ? 5000 / dist : 0;
    d.dx = ToLongint(static_cast<long long>(d.dx) - Round(push * CosOf(angle)));
    d.dy = ToLongint(static_cast<long long>(d.dy) - Round(push * SinOf(angle)));
  }
}

}  // namespace gx
