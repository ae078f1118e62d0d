// The roster of a scenario: building, deleting and preparing vessels. Every
// operation here runs alike on every machine of a battle and draws no random
// numbers.
#include <algorithm>
#include <cstdlib>

#include "game/GXvar.h"
#include "game/gxvessel.h"

namespace gx {

namespace {

// Rows are indexed by AI level. AIlevelValues clamps its argument to 0..7, so a row added here is
// unreachable until that clamp is widened too.
constexpr AIlevelRow kAIlevels[8] = {
    {12, 0, 0, 40},    // AIdrone
    {10, 96, 15, 40},  // AIpathetic
    {8, 96, 25, 80},   // AItrainee
    {6, 64, 50, 100},  // AIrookie
    {4, 48, 85, 120},  // AIseasoned
    {3, 24, 95, 140},  // AIveteran
    {2, 12, 95, 150},  // AIace
    {1, 0, 100, 160},  // AIlegendaryace
};

// Turrets of some types aim better than their pilots fly.
int TurretShift(Integer vtype) {
  // The result is added to the pilot's level before the table lookup in SetAIlevel: a Sniper of
  // level 2 aims with row 6, and one of level 5 asks for row 9 and is clamped to row 7.
  switch (vtype) {
    case Morvik: return 1;
    case Hunter: return 2;
    case Mosquito: return 3;
    case Sniper: return 4;
    default: return 0;
  }
}

// Tests only the bounds of the table; a slot above VesselIndex, holding no vessel yet, also
// passes.
bool InTable(long long slot) { return slot >= 1 && slot <= MaxVessels; }

// Rounds a scaled 16-bit value into the field. 32767 marks an indestructible
// vessel and stays as it is; any other product stays below it.
Integer ScaleArmor(Integer value, Real factor) {
  if (value == 32767) return value;
  Longint r = Round(value * factor);
  // Doubling 20000 gives 40000, which is cut to 32766, so scaling cannot make an ordinary vessel
  // indestructible.
  return static_cast<Integer>(std::clamp<Longint>(r, -32768, 32766));
}

Longint ScaleLongint(Longint value, Real factor) {
  Real r = value * factor;
  // The limits are tested while the product is still a Real, because Round could not return a
  // larger value in a Longint.
  if (r >= 2147483647.0L) return 2147483647;
  if (r <= -2147483648.0L) return INT32_MIN;
  return Round(r);
}

// Unlike ScaleArmor, this gives 32767 no special meaning: it is scaled like any other value and is
// a possible result.
Integer ScaleInteger(Integer value, Real factor) {
  Longint r = Round(value * factor);
  return static_cast<Integer>(std::clamp<Longint>(r, -32768, 32767));
}

}  // namespace

AIlevelRow AIlevelValues(int level) { return kAIlevels[std::clamp(level, 0, 7)]; }

Integer AddVessel(Integer slot, Integer vtype, Integer variant, Integer ailevel, Longint x, Longint y,
                  Integer heading, Integer side, Integer eta) {
  // Slot -1 appends a vessel and raises both indexes; an explicit slot overwrites that record and
  // leaves the indexes alone. A full table or a slot outside it returns 0.
  if (slot == -1) {
    if (VesselIndex >= MaxVessels) return 0;
    slot = static_cast<Integer>(VesselIndex + 1);
    VesselIndex = slot;
    TrueVesselIndex = slot;
  }
  if (!InTable(slot)) return 0;
  VesselRec& v = *Vessel[slot];
  ClearVesselRecord(v);
  v.Command = CommandAttack;
  v.control = Robot1;
  v.Level = 1;
  RunClassRoutine(slot, vtype, variant);
  v.Side = static_cast<Byte>(side == 1 || side == 2 ? side : 0);
  v.Paint = xWhite;
  v.Color = xWhite;
  v.RadarColor = xLightCyan;
  v.Active = true;
  v.x = x;
  v.y = y;
  SetETA(slot, eta);
  v.d = static_cast<Integer>(heading % NumDegrees + NumDegrees);
  v.ox = v.x;
  v.oy = v.y;
  v.od = v.d;
  // Reads the vessel's type and payloads, so it has to follow RunClassRoutine; ahead of
  // ClearVesselRecord its settings would be wiped.
  SetAIlevel(slot, ailevel);
  v.Variant = variant;
  if (v.Side == 2) {
    v.d = vpi;  // side 2 faces the -x direction
    v.Image = static_cast<Integer>(v.Image + SideInc);
    v.Paint = v.Color = v.RadarColor = xLightRed;
  }
  NumberPayloadGroups(slot);
  return slot;
}

void DeleteVessel(Integer slot) {
  if (slot < 1 || slot > VesselIndex) return;
  const int last = VesselIndex;
  // The deleted vessel leaves its carrier's bay.
  Integer carrier = Vessel[slot]->DockedTo;
  // Must run before the record is cleared, while DockedTo still names the carrier. A vessel docked
  // to itself is skipped, since its own record is about to be emptied.
  if (carrier != slot && InTable(carrier) && Vessel[carrier]->DockingCapacityUsed > 0)
    --Vessel[carrier]->DockingCapacityUsed;
  // The records move down one slot with their payloads; the emptied record
  // goes to the top slot.
  VesselRec* gone = Vessel[slot];
  ClearVesselRecord(*gone);
  // Only pointers move, so a VesselRec reference stays with its vessel while that vessel's slot
  // number drops by one. Saving the emptied record in the top slot keeps every record in the table
  // exactly once.
  for (int i = slot; i < last; ++i) Vessel[i] = Vessel[i + 1];
  Vessel[last] = gone;
  VesselIndex = static_cast<Integer>(last - 1);
  TrueVesselIndex = VesselIndex;

  // Stored slot numbers follow their vessels; those of the deleted vessel go.
  for (int i = 1; i <= VesselIndex; ++i) {
    // With slot 3 of 5 deleted, a DockedTo of 3 becomes 0, 4 becomes 3, 5 becomes 4, and 2 stays.
    Integer& d = Vessel[i]->DockedTo;
    if (d == slot) d = 0;
    else if (d > slot && d <= last) --d;
  }
  // Compacts a zero-terminated list in place; the write position never passes the read position.
  // Deleting slot 3 turns 2, 3, 5 into 2, 4, and the loop after it zeroes the leftover last entry.
  auto renumber = [&](auto& list) {
    int out = list.low;
    for (int in = list.low; in <= list.high && list[in] != 0; ++in) {
      auto t = list[in];
      if (t == slot) continue;
      if (t > slot && t <= last) --t;
      list[out++] = t;
    }
    for (int k = out; k <= list.high && list[k] != 0; ++k) list[k] = 0;
  };
  for (int m = 1; m <= MissionIndex && m <= MaxMissions; ++m) {
    renumber(Mission[m]->TargetUnit);
    renumber(Mission[m]->Target);
  }
}

// Vessels docked to this one take the same ETA, but the change goes one level deep: those docked
// to them in turn keep theirs.
void SetETA(Integer slot, Integer eta) {
  if (!InTable(slot)) return;
  Vessel[slot]->ETA = eta;
  for (int i = 1; i <= TrueVesselIndex; ++i)
    if (Vessel[i]->DockedTo == slot) Vessel[i]->ETA = eta;
}

void SetAIlevel(Integer slot, Integer level) {
  if (!InTable(slot)) return;
  VesselRec& v = *Vessel[slot];
  // The level is stored as given, unclamped; only the table lookups clamp it.
  v.AIlevel = level;
  AIlevelRow row = AIlevelValues(level);
  v.AIreacttime = row.reacttime;
  v.AIaccuracy = row.accuracy;
  v.AIaggression = row.aggression;
  v.AIthrust = row.thrust;
  AIlevelRow turret = AIlevelValues(level + TurretShift(v.vtype));
  int weapons = std::min<int>(v.NumberOfWeapons, MaxPayload);
  for (int p = 1; p <= weapons; ++p) {
    if (!v.Payload[p]) continue;
    v.Payload[p]->AIreacttime = turret.reacttime;
    v.Payload[p]->AIaccuracy = turret.accuracy;
  }
}

// Works on the current values, so a second call shifts the levels and scales the hulls again.
// Slots 1..hosts count as players: they keep their AI level and alone get the hull and damage
// factors.
void SetUserLevel(Integer level, Integer hosts) {
  UserLevel = level;
  const int players = std::clamp<int>(hosts, 0, TrueVesselIndex);
  for (int i = players + 1; i <= TrueVesselIndex; ++i) {
    VesselRec& v = *Vessel[i];
    int ai = v.AIlevel + UserLevel;
    // The floor of 1 keeps row 0 for user level -5 alone: a vessel of level 3 at user level -4
    // comes to -1 and is raised to 1.
    ai = std::clamp(ai, 1, 7);
    if (UserLevel == -5) ai = 0;
    SetAIlevel(static_cast<Integer>(i), static_cast<Integer>(ai));
  }
  Real hull = 1, damage = 1;
  switch (UserLevel) {
    case 5: hull = 0.5L; damage = 0.5L; break;
    case 4: hull = 0.75L; damage = 0.75L; break;
    case 3: hull = 0.9L; damage = 0.9L; break;
    case -3: hull = 1.5L; damage = 1.5L; break;
    case -4: hull = 2; damage = 2; break;
    case -5: hull = 2; damage = 4; break;
    default: return;  // -2 .. 2 change nothing
  }
  for (int i = 1; i <= players; ++i) {
    VesselRec& v = *Vessel[i];
    v.ArmorMax = ScaleArmor(v.ArmorMax, hull);
    v.BatteryMax = ScaleLongint(v.BatteryMax, hull);
    for (auto* p : v.Payload)
      if (p) p->Damage = ScaleInteger(p->Damage, damage);
    // Refilled from the scaled maxima, so that no current value is left above a lowered maximum.
    v.Armor = v.ArmorMax;
    v.Battery = v.BatteryMax;
    v.Power = v.BatteryMax;
  }
}

void CountMissionUnits() {
  for (auto& side : BattleUnits)
    for (auto& size : side) size.Fill(0);
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    const VesselRec& v = *Vessel[i];
    // Active is not tested, so inactive vessels with armor left are counted as well.
    if (v.Armor <= 0 || v.vtype == Jumpgate) continue;
    if (!BattleUnits.InRange(v.Side)) continue;  // no table row for such a side
    int size = 0;
    // The largest class bit wins; a vessel with none of the three falls in size 0.
    if (v.vClass & VChuge) size = 3;
    else if (v.vClass & VClarge) size = 2;
    else if (v.vClass & VCmedium) size = 1;
    int armed = (v.vClass & VCarmed) ? 1 : 0;
    ++BattleUnits[v.Side][size][armed];
  }
}

void PreDockVessels() {
  for (int i = 1; i <= TrueVesselIndex; ++i) {
    // Cleared for the whole roster first, because the pass below relies on DockedTo being 0 for
    // free vessels and on bays counting from empty.
    Vessel[i]->DockedTo = 0;
    Vessel[i]->DockingCapacityUsed = 0;
  }
  // Carriers fill in slot order, so a vessel within reach of two goes to the lower slot while that
  // one has room.
  for (int c = 1; c <= TrueVesselIndex; ++c) {
    VesselRec& carrier = *Vessel[c];
    if (!carrier.Active || carrier.RearmingCapability != RearmFighters) continue;
    for (int i = 1; i <= TrueVesselIndex; ++i) {
      if (carrier.DockingCapacityUsed >= carrier.DockingCapacityMax) break;
      VesselRec& v = *Vessel[i];
      if (i == c || !v.Active || v.DockedTo != 0 || !(v.vClass & VCcanbecarried) || v.Side != carrier.Side)
        continue;
      // The reach is a square, not a circle: offsets of 499 on both axes dock, 500 on either does
      // not. The subtraction is widened so that distant positions cannot overflow.
      if (std::llabs(static_cast<long long>(v.x) - carrier.x) >= 500 ||
          std::llabs(static_cast<long long>(v.y) - carrier.y) >= 500)
        continue;
      v.DockedTo = static_cast<Integer>(c);
      ++carrier.DockingCapacityUsed;
    }
  }
}

}  // namespace gx
