// Damage, kills, docking and rearming. DamageVessel is the one way a shot,
// a blast, a ram or a drone reduces a vessel; KillVessel and KillWreck end
// it and credit the killer; the docking and rearming passes run once per
// frame from the global control. All of it runs on the logical random
// stream: every draw stands in its own statement, in the order the game
// makes them. The gauges, voices and panels it touches concern only the
// vessel this station views and change nothing of the battle.
#include <cstdlib>

#include "game/GXdraw.h"
#include "game/gx_random.h"
#include "game/gxdevice.h"
#include "game/gxsoundfiles.h"
#include "game/gxvessel.h"
#include "game/gxvessel_index.h"

namespace gx {

namespace {

// The payload in slot k of r, or null when r has no such slot.
PayloadRec* Slot(VesselRec& r, long long k) {
  if (k < 1 || k > r.NumberOfWeapons || k > MaxPayload) return nullptr;
  return r.Payload[k];
}

// The statistics a hit adds to: the shield or the internal arrays of the
// target and of the payload that dealt it.
struct Stats {
  Arr<Longint, 0, 2>& sums;
  Arr<Integer, 0, 2>& hits;
};

// Index 2 for friendly fire; otherwise 1, and 0 as well when the target was
// the one the shot was aimed at.
void AddStats(Stats s, bool friendly, bool designated, Longint damage, bool countHit) {
  auto add = [&](int i) {
    s.sums[i] = ToLongint(static_cast<long long>(s.sums[i]) + damage);
    if (countHit) s.hits[i] = ToInteger(s.hits[i] + 1);
  };
  if (friendly) {
    add(2);
  } else {
    if (designated) add(0);
    add(1);
  }
}

void Record(VesselRec& t, PayloadRec* p, bool friendly, bool designated, Longint damage, bool shield,
            bool countHit) {
  if (shield) {
    AddStats({t.ShieldDamage, t.ShieldHits}, friendly, designated, damage, countHit);
    if (p) AddStats({p->ShieldDamage, p->ShieldHits}, friendly, designated, damage, countHit);
  } else {
    AddStats({t.InternalDamage, t.InternalHits}, friendly, designated, damage, countHit);
    if (p) AddStats({p->InternalDamage, p->InternalHits}, friendly, designated, damage, countHit);
  }
}

// The glow of the shield ring where the hit lands: from the start sector
// the strength falls by one per sector in both directions; small and
// medium vessels hold the full strength one sector longer.
void FlareShield(VesselRec& t, Integer angle) {
  Longint s = Round(static_cast<Real>(t.Power) * 12 / static_cast<Real>(t.BatteryMax));
  if (s > 8) s = 8;
  if (s < 1) s = 1;
  const Longint rel = Mod(static_cast<Longint>(angle) - t.d + dpi + 2 * d2pi, d2pi);
  const int m = static_cast<int>(Mod(Round(static_cast<Real>(rel) * 15 / d2pi) + 256, 16));
  const bool big = (t.vClass & (VClarge | VChuge)) != 0;
  for (int dir : {-1, 1}) {
    int c = static_cast<int>(s);
    int sector = m;
    bool held = big;  // the first fall comes one sector later for the others
    while (c > 0) {
      if (t.ShieldFlare[sector] < c) t.ShieldFlare[sector] = static_cast<Byte>(c);
      sector = (sector + dir + 16) % 16;
      if (held) --c;
      held = true;
    }
  }
}

// value -= max * Random(percent) div 100, not below 0 (16-bit fields).
Integer Reduce(Integer value, Integer max, Word percent) {
  const Longint roll = Random(percent);
  const Longint loss = Div(static_cast<Longint>(max) * roll, 100);
  Longint v = static_cast<Longint>(value) - loss;
  if (v < 0) v = 0;
  return ToInteger(v);
}

void ComplainBelowHalf(bool screen, long long max, long long value) {
  if (screen && (max >> 1) > value) bitch(SndSystemFailure);
}

// The hull fell below a random fraction of its strength: k rolls of system
// damage.
void SystemDamage(Integer target, Longint rolls) {
  VesselRec& t = *Vessel[target];
  const bool screen = target == ScreenVessel;
  for (Longint i = 0; i < rolls; ++i) {
    const Word m = Random(100);
    if (m <= 5) {
      const Integer q = static_cast<Integer>(Random(4) + 1);
      if (screen) KillDisplay(q);
    } else if (m <= 30) {
      t.Thrust = Reduce(t.Thrust, t.ThrustMax, 50);
      if (screen) UpdateThrust(StatusDisplay);
      ComplainBelowHalf(screen, t.ThrustMax, t.Thrust);
    } else if (m <= 50) {
      t.Brake = Reduce(t.Brake, t.BrakeMax, 100);
      if (screen) UpdateBrake(StatusDisplay);
      ComplainBelowHalf(screen, t.BrakeMax, t.Brake);
    } else if (m <= 55) {
      t.LVT = Reduce(t.LVT, t.LVTmax, 50);
      if (screen) UpdateLVT(StatusDisplay);
      ComplainBelowHalf(screen, t.LVTmax, t.LVT);
    } else if (m <= 60) {
      t.RVT = Reduce(t.RVT, t.RVTmax, 50);
      if (screen) UpdateRVT(StatusDisplay);
      ComplainBelowHalf(screen, t.RVTmax, t.RVT);
    } else if (m <= 70) {
      t.Reactor = Reduce(t.Reactor, t.ReactorMax, 25);
      if (screen) UpdateReactor(StatusDisplay);
      ComplainBelowHalf(screen, t.ReactorMax, t.Reactor);
    } else if (m <= 80) {
      const Longint roll = Random(25);
      const Longint loss = Div(ToLongint(static_cast<long long>(t.BatteryMax) * roll), 100);
      Longint b = ToLongint(static_cast<long long>(t.Battery) - loss);
      if (b < 0) b = 0;
      t.Battery = b;
      if (screen) UpdateBattery(StatusDisplay);
      ComplainBelowHalf(screen, t.BatteryMax, t.Battery);
    } else if (t.NumberOfWeapons > 0) {
      const Integer k = static_cast<Integer>(Random(t.NumberOfWeapons) + 1);
      if (PayloadRec* p = Slot(t, k)) {
        p->Damaged = true;
        if (screen) {
          UpdateWeapon(StatusDisplay, k);
          bitch(SndWeaponFailure);
        }
      }
    }
  }
}

// A vessel lost: its flight controls, engines and payloads are dead and a
// device tied to it ends.
void Disable(Integer v, bool armorToo) {
  VesselRec& r = *Vessel[v];
  if (r.DeviceLink >= 1 && r.DeviceLink <= MaxDevices && Device[r.DeviceLink])
    Device[r.DeviceLink]->Mileage = Device[r.DeviceLink]->Range;
  if (armorToo) {
    r.Active = false;
    VesselChanged(v);
  }
  r.ETA = 0;
  r.Thrust = 0;
  r.LVT = 0;
  r.RVT = 0;
  r.Brake = 0;
  r.Battery = 0;
  r.Power = 0;
  r.Reactor = 0;
  if (armorToo) r.Armor = 0;
  for (int k = 1; k <= r.NumberOfWeapons && k <= MaxPayload; ++k)
    if (r.Payload[k]) r.Payload[k]->Damaged = true;
  if (v == ScreenVessel) {
    InitBar();
    for (Integer s = 1; s <= 4; ++s) KillDisplay(s);
  }
}

void Chatter(Integer victim, Integer killer) {
  const VesselRec& v = *Vessel[victim];
  const VesselRec& k = *Vessel[killer];
  const std::string cls = v.ClassName.str();
  if (k.Side == v.Side) {
    const Word q = Random(3);
    if (q == 0) Comm(killer, SndNone, "Oh no! I fragged " + v.ShortID.str() + "!");
    else if (q == 1) Comm(killer, SndNone, "Shit! Friendly " + cls + " destroyed!");
    else Comm(killer, SndNone, "Gods! I killed " + v.ShortID.str() + "!");
  } else if (v.vClass & (VCsmall | VCmedium)) {
    if (Random(100) < 50) {
      const Word q = Random(22);
      if (q <= 5) Comm(killer, SndGotHim, "Fragged a " + cls + "!");
      else if (q <= 10) Comm(killer, SndFighterDestroyed, "Wasted a " + cls + "!");
      else if (q <= 15) Comm(killer, SndYeeha, cls + " slagged!");
      else if (q <= 20) Comm(killer, SndGotHimGotHim, "I got him!  I got him!");
      else Comm(killer, SndYeeha2, "YEEEEEHAAA!");
    }
  } else {
    const Word q = Random(2);
    if (q == 0) Comm(killer, SndWarshipDestroyed, cls + " destroyed!");
    else Comm(killer, SndVesselDown, cls + " down!");
  }
}

void LastWords(Integer victim) {
  const VesselRec& v = *Vessel[victim];
  if (v.vClass & (VCsmall | VCmedium)) {
    if (Random(100) < 75) {
      switch (Random(5)) {
        case 0: Comm(victim, SndAagh2, "Aarrgh!*static*"); break;
        case 1: Comm(victim, SndAagh, "*static*"); break;
        case 2: Comm(victim, SndMayday, "Help meee*static*"); break;
        case 3: Comm(victim, SndImHit, "I'm hit! I'm h*static*"); break;
        default: Comm(victim, SndBreakingUp, "Oh god! Aaa*static*"); break;
      }
    }
  } else if (Random(100) < 75) {
    Comm(victim, SndAbandonShip, "Abandon ship!  Abandon ship!");
  }
}

// A point within Size of the vessel's centre on both axes, x drawn first.
void RandomPoint(const VesselRec& r, Longint& px, Longint& py) {
  const Word span = ToWord(2 * static_cast<long long>(r.Size));
  const Longint ox = Random(span);
  px = ToLongint(static_cast<long long>(r.x) + ox - r.Size);
  const Longint oy = Random(span);
  py = ToLongint(static_cast<long long>(r.y) + oy - r.Size);
}

}  // namespace

// ---------------------------------------------------------------------------
// Hits

void DamageVessel(Integer target, Integer damage, Integer attacker, Integer attackerPayload, Integer designated,
                  Integer angle) {
  if (!ValidVessel(target)) return;
  VesselRec& t = *Vessel[target];
  // The payload credited must exist; a hit credited to a slot its vessel
  // lacks (a drone's owner with fewer payloads) counts for the target only.
  PayloadRec* p = ValidVessel(attacker) ? Slot(*Vessel[attacker], attackerPayload) : nullptr;
  const bool friendly = ValidVessel(attacker) && Vessel[attacker]->Side == t.Side;
  const bool aimed = designated == target;
  const bool screen = target == ScreenVessel;
  Longint n = damage;

  auto complaints = [&] {
    if (!screen) return;
    if ((t.ArmorMax >> 1) > t.Armor) bitch(SndStructureLow);
    if (t.Power == 0) bitch(SndShieldsDown);
    if ((t.BatteryMax >> 1) > t.Power) bitch(SndShieldsFailing);
  };

  if (t.ShieldLevel > 0) {
    FlareShield(t, angle);
    const Longint cost = ToLongint(static_cast<long long>(n) * t.AbsorbDrain);
    if (cost <= t.Power) {
      t.Power = ToLongint(static_cast<long long>(t.Power) - cost);
      if (t.ShieldTimer < 5) t.ShieldTimer = 5;
      Record(t, p, friendly, aimed, n, true, true);
      complaints();
      return;
    }
    // The shield collapses and takes what power it had left; a shield
    // whose power already stood below 0 takes nothing (and adds nothing).
    Longint a = Div(t.Power, static_cast<Longint>(t.AbsorbDrain));
    if (a < 0) a = 0;
    n -= a;
    t.Power = 0;
    t.ShieldTimer = 0;
    t.ShieldFlare.Fill(0);
    Record(t, p, friendly, aimed, a, true, false);
  }

  if (PayloadRec* ab = Slot(t, 1); ab && ab->PayloadType == Absorber) {
    Longint room = ToLongint(static_cast<long long>(ab->AmmoMax) - ab->Ammo);
    if (room < 0) room = 0;  // an overfull absorber takes nothing more
    const Longint cost = ToLongint(static_cast<long long>(n) * t.AbsorbDrain);
    if (room >= cost) {
      ab->Ammo = ToLongint(static_cast<long long>(ab->Ammo) + cost);
      if (screen) UpdateWeapon(StatusDisplay, 1);
      complaints();
      return;
    }
    n -= Div(room, static_cast<Longint>(t.AbsorbDrain));
    ab->Ammo = ab->AmmoMax;
    if (screen) UpdateWeapon(StatusDisplay, 1);
  }

  if (n == 0) {
    complaints();
    return;
  }
  if (t.Armor < 32767) t.Armor = ToInteger(static_cast<long long>(t.Armor) - n);
  Record(t, p, friendly, aimed, n, false, true);
  if (screen) UpdateArmor(StatusDisplay);

  // The count is formed in 32 bits: in 16 bits it would turn negative for
  // hulls above 3276 points as soon as the hull fell far enough, and the
  // hardest hits would do no system damage at all.
  const Longint r = Random(static_cast<Word>(t.ArmorMax));
  if (r > t.Armor) {
    const Longint k = Div((r - static_cast<Longint>(t.Armor)) * 10, static_cast<Longint>(t.ArmorMax)) + 1;
    SystemDamage(target, k);
  }
  complaints();
}

// ---------------------------------------------------------------------------
// Kills

void KillVessel(Integer victim, Integer killer, Integer weapon) {
  if (!ValidVessel(victim)) return;
  VesselRec& v = *Vessel[victim];
  if (v.control == wreck) return;
  const Word half = static_cast<Word>(static_cast<Word>(v.ArmorMax) >> 1);
  const Longint roll = Random(half);
  const bool blown = Abs(v.Armor) > roll;
  const bool credited = killer >= 1 && ValidVessel(killer);

  for (int i = 1; i <= TrueVesselIndex; ++i)
    if (Vessel[i]->DockedTo == victim && i != victim) Disable(static_cast<Integer>(i), true);

  if (victim <= TrueVesselIndex) {
    MissionUnitRemove(victim);
    if (credited) Chatter(victim, killer);
    if (!blown) LastWords(victim);
  }

  Disable(victim, false);

  if (victim > TrueVesselIndex) {
    MakeBlast2(v.x, v.y, false);
  } else {
    const int debris = Random(8);
    for (int i = 0; i < debris; ++i) MakeDebris(v.x, v.y);
    if (!v.Ejected && credited) {
      VesselRec& k = *Vessel[killer];
      v.KilledBy = killer;
      v.TimeOfDeath = FrameCount;
      if (k.Side == v.Side) k.FriendlyKills = ToInteger(k.FriendlyKills + 1);
      else k.Kills = ToInteger(k.Kills + 1);
      // Only a slot the killer has is recorded as the weapon.
      if (weapon != 0 && Slot(k, weapon)) v.KilledByWeapon = weapon;
    }
  }

  if (v.DeviceLink != 0) return;
  if (blown) {
    KillWreck(victim);
    return;
  }
  v.control = wreck;
  if (v.vClass & (VClarge | VChuge)) {
    const Integer spin = static_cast<Integer>(Random(12));
    v.dd = ToInteger(spin - 6);
    const Longint kx = Random(10);
    v.dx = ToLongint(static_cast<long long>(v.dx) + kx - 5);
    const Longint ky = Random(10);
    v.dy = ToLongint(static_cast<long long>(v.dy) + ky - 5);
  } else {
    const Integer spin = static_cast<Integer>(Random(96));
    v.dd = ToInteger(spin - 48);
    const Longint kx = Random(20);
    v.dx = ToLongint(static_cast<long long>(v.dx) + kx - 10);
    const Longint ky = Random(20);
    v.dy = ToLongint(static_cast<long long>(v.dy) + ky - 10);
  }
  VesselChanged(victim);
}

void KillWreck(Integer v) {
  if (!ValidVessel(v)) return;
  VesselRec& r = *Vessel[v];
  EraseVessel(v);
  r.Active = false;
  VesselChanged(v);
  r.Armor = 0;
  for (int i = 0; i < 32; ++i) MakeDebris(r.x, r.y);
  const int blasts = r.Size / 16;
  for (int b = 0; b < blasts; ++b) {
    Longint px = 0, py = 0;
    RandomPoint(r, px, py);
    MakeBlast3(px, py, false);
    for (int i = 0; i < 32; ++i) MakeDebris(px, py);
  }
  if (r.Size < 50) MakeBlast3(r.x, r.y, false);
  else MakeBlast4(r.x, r.y);
  while (VesselIndex > TrueVesselIndex && !Vessel[VesselIndex]->Active) VesselIndex = ToInteger(VesselIndex - 1);
}

// ---------------------------------------------------------------------------
// Arrivals, docking, rearming

void PreHandleETAs() {
  for (int i = 1; i <= TrueVesselIndex; ++i)
    if (Vessel[i]->ETA > 0) Vessel[i]->Active = false;
}

void UndockVessel(Integer v) {
  if (!ValidVessel(v)) return;
  VesselRec& r = *Vessel[v];
  if (!ValidVessel(r.DockedTo)) return;
  VesselRec& c = *Vessel[r.DockedTo];
  if (static_cast<long long>(c.LastUndockingFrame) + 6 > FrameCount) return;
  if (c.WarpLevel > 0) return;
  c.DockingCapacityUsed = ToInteger(c.DockingCapacityUsed - 1);
  c.LastUndockingFrame = FrameCount;
  r.DockedTo = 0;
  r.Rearming = false;
  r.ThrustSetting = 63;
}

void DockVessels() {
  for (int ci = 1; ci <= TrueVesselIndex; ++ci) {
    VesselRec& c = *Vessel[ci];
    if (!c.Active || c.RearmingCapability != RearmFighters) continue;
    if (c.DockingCapacityUsed >= c.DockingCapacityMax) continue;
    if (Mod(static_cast<Longint>(ci), 12) != Mod(FrameCount, 12)) continue;
    for (int si = 1; si <= TrueVesselIndex && c.DockingCapacityUsed < c.DockingCapacityMax; ++si) {
      if (si == ci) continue;
      VesselRec& s = *Vessel[si];
      if (!s.Active || s.DockedTo != 0 || s.Thruster != 0 || !(s.vClass & VCsmall) || s.Side != c.Side) continue;
      if (Abs(static_cast<long long>(s.x) - c.x) >= 100 || Abs(static_cast<long long>(s.y) - c.y) >= 100)
        continue;
      c.DockingCapacityUsed = ToInteger(c.DockingCapacityUsed + 1);
      s.DockedTo = static_cast<Integer>(ci);
      EraseVessel(static_cast<Integer>(si));
    }
  }
}

void Rearmvessels() {
  for (int i = 1; i <= TrueVesselIndex; ++i)
    if (Vessel[i]->DockedTo != 0) Vessel[i]->Rearming = true;
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    VesselRec& r = *Vessel[i];
    if (!r.Active || !(r.Rearming || r.RearmingCapability == RearmSelf)) continue;
    if (r.vClass & VCsmall) r.Power = r.Battery;
    for (int k = 1; k <= r.NumberOfWeapons && k <= MaxPayload; ++k) {
      PayloadRec* p = r.Payload[k];
      if (!p || p->Ammo >= p->AmmoMax) continue;
      p->RearmPoints = ToInteger(p->RearmPoints + p->RearmRate);
      const Integer rounds = static_cast<Integer>(p->RearmPoints / 256);
      if (rounds > 0) {
        p->Ammo = ToLongint(static_cast<long long>(p->Ammo) + rounds);
        p->RearmPoints = static_cast<Integer>(p->RearmPoints % 256);
        if (p->Ammo > p->AmmoMax) p->Ammo = p->AmmoMax;
        if (i == ScreenVessel) UpdateWeapon(StatusDisplay, static_cast<Integer>(k));
      }
    }
  }
}

Integer NearestCarrier() {
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& c = *Vessel[i];
    if (c.Active && (c.vClass & VCdockfighters) && c.DockingCapacityUsed < c.DockingCapacityMax)
      return static_cast<Integer>(i);
  }
  return 0;
}

}  // namespace gx
