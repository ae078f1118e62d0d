// Vessel classes: the routine of each of the 42 vessel types that turns a
// cleared vessel record into a complete vessel of its class (identity,
// loadout, names, hull, engines, power, shields, docking and thrusters),
// and the grouping of a vessel's payloads for the weapon display.
#include <string>
#include <vector>

#include "game/gxpyload.h"
#include "game/gxvessel.h"

namespace gx {

namespace {

// What fills a class's payload slots.
enum class Outfit : Byte {
  Loadout,  // the class's own loadout (gxpyload_loadouts.cpp)
  Unarmed,  // one "Nie Device" at the centre, whatever the variant
  None,     // no payloads at all (the jump gate)
};

// The outline of the drawn shield ring.
enum class ShieldShape : Byte { Round, Hull, LongHull };

struct Flame {
  Integer angle, dist;  // 384ths relative to the hull (192 straight back), distance
};

struct ClassSpec {
  Integer vtype;
  Word vClass;
  // Classes that set ePoints and Mass before the loadout, so that their
  // weapons take their recoil from the class's Mass.
  bool massFirst;
  Outfit outfit;
  const char* className;     // the name, or its beginning when nameEnd is set
  const char* nameEnd;       // end of a name composed with the VariantName
  const char* vesselPrefix;  // named ships: prefix and topic of the random name
  const char* nameTopic;
  ShieldShape shield;
  Integer image;
  Word size;
  Integer ePoints;
  Longint mass;
  Integer armor;
  Longint battery;  // Power and Battery
  Integer reactor, thrust, brake, turn;  // turn: Turn, LVT and RVT
  Integer thrustDrain, brakeDrain, shieldDrain, absorbDrain;
  Integer maxShield, shieldLevel;
  Integer rearming, docking;
  bool turrets;
  std::vector<std::vector<Flame>> thrusters;  // flames of groups 1..4
};

constexpr bool kEarly = true, kLate = false;
constexpr bool kTurrets = true, kNoTurrets = false;
constexpr Outfit kLoad = Outfit::Loadout, kUnarmed = Outfit::Unarmed, kNone = Outfit::None;
constexpr ShieldShape kRound = ShieldShape::Round, kHull = ShieldShape::Hull, kLongHull = ShieldShape::LongHull;
constexpr int kFast = VCfast, kArmed = VCarmed, kSmall = VCsmall, kMedium = VCmedium, kLarge = VClarge,
              kHuge = VChuge, kDock = VCdockfighters;

// Which vessels get a shaped shield: the capital ships, here every class of
// the large size (warships, carriers, the Racker, the freighters and the
// liner), whose long hulls the round ring would not fit. The two biggest
// hulls, the Carrier and the Dreadnaught, get the longer outline. Small and
// medium craft and the round stations keep the plain ring (all 0).

// clang-format off
// Each entry: type, class bits, order, payloads, ClassName (beginning, end),
// VesselName (prefix, topic), shield, Image, Size, ePoints, Mass;
// Armor, Power/Battery, Reactor, Thrust, Brake, Turn/LVT/RVT;
// drains (thrust, brake, shield, absorb), MaxShield, ShieldLevel, rearming,
// docking places, turrets; thrusters by group (angle/distance).
const std::vector<ClassSpec>& Classes() {
  static const std::vector<ClassSpec> table = {
    {Repulsor, kArmed + kSmall, kLate, kLoad, "X-13A Repulsor", nullptr, nullptr, nullptr, kRound, 17, 20, 150, 25000,
     50, 5000, 50, 24, 5, 16, 10, 10, 50, 100, 1, 1, 0, 0, kNoTurrets, {{{180, 15}, {204, 15}}}},
    {Jumpgate, VCimmobile, kEarly, kNone, "Jumpgate", nullptr, nullptr, nullptr, kRound, 75, 100, 10000, 1000000000,
     32767, 50000, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoTurrets, {}},
    {Graxor, kArmed + kSmall, kEarly, kLoad, "GX-1A(", ") Graxor", nullptr, nullptr, kRound, 70, 20, 200, 20000,
     50, 5000, 38, 27, 10, 16, 10, 10, 50, 100, 4, 1, 0, 0, kNoTurrets, {{{180, 12}, {204, 12}}}},
    {Flea, kFast + kArmed + kSmall, kEarly, kLoad, "IN-16C(", ") Flea", nullptr, nullptr, kRound, 77, 15, 80, 5000,
     30, 2500, 10, 55, 40, 24, 10, 10, 50, 150, 0, 0, 0, 0, kNoTurrets, {{{172, 12}, {212, 12}}}},
    {FireBlossum, kArmed + kSmall, kEarly, kLoad, "LB-113B(", ") Fire Blossum", nullptr, nullptr, kRound, 72, 40, 300, 40000,
     100, 7500, 75, 21, 4, 12, 10, 10, 100, 110, 2, 1, 0, 0, kNoTurrets, {{{168, 16}, {216, 16}}}},
    {Archer, kFast + kArmed + kSmall, kEarly, kLoad, "LR-7M(", ") Archer", nullptr, nullptr, kRound, 73, 30, 150, 20000,
     50, 6000, 38, 25, 5, 16, 10, 10, 50, 100, 1, 1, 0, 0, kNoTurrets, {{{180, 14}, {204, 14}}}},
    {Porcupine, kArmed + kSmall, kLate, kLoad, "ML-3 Porcupine", nullptr, nullptr, nullptr, kRound, 74, 30, 150, 30000,
     100, 10000, 75, 17, 5, 16, 10, 10, 50, 100, 1, 1, 0, 0, kNoTurrets, {{{180, 15}, {204, 15}}}},
    {Frigate, kArmed + kLarge, kLate, kLoad, "Frigate", nullptr, "FF ", "Frigates", kHull, 75, 50, 1500, 2000000,
     250, 75000, 400, 10, 2, 2, 100, 100, 100, 250, 1, 1, RearmSelf, 0, kTurrets, {}},
    {Destroyer, kArmed + kLarge, kLate, kLoad, "Destroyer", nullptr, "DD ", "Destroyers", kHull, 76, 65, 2500, 3000000,
     500, 150000, 500, 10, 2, 2, 125, 120, 125, 300, 1, 1, RearmSelf, 0, kTurrets, {}},
    {Phoenix, kArmed + kSmall, kLate, kLoad, "X-27B Phoenix", nullptr, nullptr, nullptr, kRound, 77, 18, 150, 20000,
     25, 5000, 15, 25, 10, 16, 20, 10, 50, 100, 0, 0, 0, 0, kNoTurrets, {{{172, 13}, {212, 13}}}},
    {SuperGraxor, kFast + kArmed + kSmall, kEarly, kLoad, "GX-1C (", ") Super Graxor", nullptr, nullptr, kRound, 78, 20, 1250, 20000,
     100, 5000, 53, 33, 30, 16, 10, 10, 50, 75, 4, 1, 0, 0, kNoTurrets, {{{180, 12}, {204, 12}, {128, 14}, {256, 14}}}},
    {Cruiser, kArmed + kLarge, kLate, kLoad, "Cruiser", nullptr, "CA ", "Cruisers", kHull, 79, 85, 4000, 5000000,
     1000, 300000, 750, 10, 2, 1, 200, 200, 200, 400, 1, 1, RearmSelf, 0, kTurrets, {}},
    {Wyvern, kFast + kArmed + kSmall, kEarly, kLoad, "SF-10C(", ") Wyvern", nullptr, nullptr, kRound, 80, 28, 175, 25000,
     75, 6000, 38, 31, 30, 24, 10, 10, 50, 100, 4, 1, 0, 0, kNoTurrets,
     {{{124, 14}, {260, 14}}, {{68, 14}, {316, 14}}, {{88, 18}}, {{296, 18}}}},
    {Dreadnaught, kArmed + kLarge, kLate, kLoad, "Dreadnaught", nullptr, "DN ", "Dreadnaughts", kLongHull, 81, 100, 10000, 10000000,
     2500, 750000, 1000, 10, 2, 1, 500, 500, 500, 800, 1, 1, RearmSelf, 0, kTurrets, {}},
    {Hornet, kFast + kArmed + kSmall, kLate, kLoad, "IN-18C(", ") Hornet", nullptr, nullptr, kRound, 82, 20, 90, 15000,
     30, 2500, 38, 38, 50, 8, 20, 10, 50, 100, 1, 1, 0, 0, kNoTurrets, {{{180, 18}, {204, 18}}}},
    {Typhoon, kArmed + kMedium, kLate, kLoad, "HB-86R Typhoon", nullptr, nullptr, nullptr, kRound, 83, 50, 500, 60000,
     150, 10000, 100, 16, 4, 6, 20, 20, 120, 125, 2, 1, 0, 0, kNoTurrets, {{{175, 22}, {209, 22}, {165, 26}, {219, 26}}}},
    {Mosquito, kFast + kArmed + kSmall, kEarly, kLoad, "IN-12A Mosquito", nullptr, nullptr, nullptr, kRound, 77, 15, 70, 10000,
     25, 2500, 10, 45, 40, 24, 10, 10, 50, 100, 0, 0, 0, 0, kTurrets, {{{172, 12}, {212, 12}}}},
    {MorvikFly, kArmed + kSmall, kEarly, kLoad, "IN-10D(", ") Morvik Fly", nullptr, nullptr, kRound, 85, 15, 75, 10000,
     25, 2500, 25, 35, 15, 16, 10, 10, 75, 150, 0, 0, 0, 0, kNoTurrets, {{{176, 12}, {208, 12}}}},
    {Devastator, kArmed + kMedium, kEarly, kLoad, "HB-3C Devastator", nullptr, nullptr, nullptr, kRound, 105, 50, 500, 60000,
     150, 10000, 100, 14, 4, 6, 20, 20, 120, 125, 2, 1, 0, 0, kNoTurrets, {}},
    {Starfighter, kArmed + kSmall, kEarly, kLoad, "SF-102M(", ") StarFighter", nullptr, nullptr, kRound, 87, 15, 20, 10000,
     50, 2500, 38, 26, 5, 16, 10, 10, 75, 150, 0, 0, 0, 0, kNoTurrets, {{{176, 12}, {208, 12}}}},
    {Morvik, kArmed + kMedium, kLate, kLoad, "HB-14D Morvik", nullptr, nullptr, nullptr, kRound, 105, 50, 500, 75000,
     200, 15000, 100, 20, 4, 6, 20, 20, 120, 125, 2, 1, 0, 0, kTurrets, {}},
    {EscortCarrier, kDock + kLarge, kLate, kLoad, "Escort Carrier", nullptr, "CVE ", "Carriers", kHull, 76, 60, 1500, 2000000,
     250, 50000, 250, 10, 2, 2, 300, 300, 300, 300, 1, 1, RearmFighters, 6, kTurrets, {}},
    {Hydra, kArmed + kMedium, kLate, kLoad, "HB-20C Hydra", nullptr, nullptr, nullptr, kRound, 105, 50, 500, 60000,
     150, 15000, 100, 18, 4, 6, 20, 20, 120, 125, 2, 1, 0, 0, kNoTurrets, {}},
    {Spectre, kArmed + kSmall, kLate, kLoad, "ST-1A Spectre", nullptr, nullptr, nullptr, kRound, 70, 15, 1000, 15000,
     35, 2000, 20, 24, 5, 16, 5, 5, 75, 150, 1, 1, 0, 0, kNoTurrets, {{{180, 12}, {204, 12}}}},
    {LightCarrier, kDock + kLarge, kLate, kLoad, "Light Carrier", nullptr, "CVL ", "Carriers", kHull, 79, 75, 4000, 5000000,
     750, 150000, 500, 10, 2, 1, 400, 500, 400, 400, 1, 1, RearmFighters, 12, kTurrets, {}},
    {Executor, kFast + kArmed + kSmall, kEarly, kLoad, "LB-32B Executor", nullptr, nullptr, nullptr, kRound, 73, 40, 300, 40000,
     100, 7500, 75, 21, 4, 12, 10, 10, 100, 110, 4, 1, 0, 0, kTurrets, {{{168, 15}, {216, 15}}}},
    {Sniper, kArmed + kSmall, kEarly, kLoad, "LR-13B Sniper", nullptr, nullptr, nullptr, kRound, 70, 20, 250, 20000,
     40, 3000, 30, 22, 15, 8, 10, 10, 50, 100, 4, 1, 0, 0, kNoTurrets, {{{180, 12}, {204, 12}}}},
    {Racker, kLarge, kLate, kLoad, "Racker", nullptr, nullptr, nullptr, kHull, 75, 40, 750, 1000000,
     100, 8000, 200, 11, 2, 4, 100, 100, 100, 150, 1, 1, RearmFighters, 6, kNoTurrets, {}},
    {StrikeCarrier, kDock + kArmed + kLarge, kLate, kLoad, "Strike Carrier", nullptr, "CVS ", "Carriers", kHull, 79, 85, 6000, 5000000,
     1800, 200000, 600, 10, 2, 2, 200, 200, 200, 250, 1, 1, RearmFighters, 12, kTurrets, {}},
    {Carrier, kDock + kLarge, kLate, kLoad, "Carrier", nullptr, "CV ", "Carriers", kLongHull, 81, 100, 7000, 10000000,
     2500, 250000, 1000, 10, 2, 1, 500, 500, 500, 500, 1, 1, RearmFighters, 24, kTurrets, {}},
    {AuxCarrier, kDock + kLarge, kLate, kLoad, "Aux Carrier", nullptr, nullptr, nullptr, kHull, 76, 65, 3000, 3500000,
     300, 25000, 200, 6, 2, 3, 125, 120, 125, 175, 1, 1, RearmFighters, 24, kNoTurrets, {}},
    {Starbase, kArmed + kHuge, kLate, kLoad, "Star Base", nullptr, nullptr, nullptr, kRound, 81, 120, 8000, 1000000000,
     5000, 2000000, 1500, 0, 0, 0, 0, 0, 750, 750, 1, 1, RearmFighters, 72, kTurrets, {}},
    {BattleStation, kArmed + kHuge, kLate, kLoad, "Battle Station", nullptr, nullptr, nullptr, kRound, 81, 80, 4000, 1000000000,
     3000, 500000, 1250, 0, 0, 0, 0, 0, 500, 600, 1, 1, RearmFighters, 48, kTurrets, {}},
    {SpaceStation, kArmed + kHuge, kLate, kLoad, "Space Station", nullptr, nullptr, nullptr, kRound, 79, 50, 2000, 1000000000,
     2500, 100000, 500, 0, 0, 0, 0, 0, 500, 500, 1, 1, RearmFighters, 24, kTurrets, {}},
    {LargeFreighter, kLarge, kLate, kLoad, "Large Freighter", nullptr, nullptr, nullptr, kHull, 79, 80, 400, 7000000,
     500, 20000, 300, 6, 1, 1, 300, 200, 400, 550, 1, 1, 0, 0, kNoTurrets, {}},
    {SmallFreighter, kLarge, kLate, kUnarmed, "Small Freighter", nullptr, nullptr, nullptr, kHull, 75, 50, 200, 4000000,
     250, 10000, 150, 8, 2, 3, 150, 100, 200, 250, 1, 1, 0, 0, kNoTurrets, {}},
    {Liner, kLarge, kLate, kUnarmed, "Passenger Liner", nullptr, nullptr, nullptr, kHull, 76, 70, 2500, 3000000,
     400, 30000, 400, 9, 2, 1, 200, 200, 300, 500, 1, 1, 0, 0, kNoTurrets, {}},
    {Transport, kMedium, kLate, kUnarmed, "Transport", nullptr, nullptr, nullptr, kRound, 105, 50, 75, 75000,
     100, 5000, 38, 13, 3, 4, 30, 30, 240, 250, 2, 1, 0, 0, kNoTurrets, {}},
    {Shuttlecraft, kSmall, kLate, kUnarmed, "Shuttlecraft", nullptr, nullptr, nullptr, kRound, 70, 20, 25, 20000,
     20, 2000, 15, 20, 6, 10, 20, 20, 100, 200, 1, 1, 0, 0, kNoTurrets, {}},
    {Skiff, kSmall, kLate, kUnarmed, "Skiff", nullptr, nullptr, nullptr, kRound, 77, 15, 10, 5000,
     10, 500, 15, 35, 15, 16, 15, 15, 100, 250, 0, 0, 0, 0, kNoTurrets, {}},
    {Shrike, kArmed + kSmall, kEarly, kLoad, "SF-16D (", ") Shrike", nullptr, nullptr, kRound, 125, 20, 100, 20000,
     50, 5000, 30, 24, 10, 16, 10, 10, 50, 100, 1, 1, 0, 0, kNoTurrets, {{{192, 14}}}},
    {Hunter, kArmed + kSmall, kEarly, kLoad, "SF-69B(", ") Hunter", nullptr, nullptr, kRound, 70, 20, 100, 20000,
     50, 5000, 25, 22, 10, 12, 10, 10, 50, 100, 1, 1, 0, 0, kTurrets, {{{180, 12}, {204, 12}}}},
  };
  return table;
}
// clang-format on

const ClassSpec* FindClass(Integer vtype) {
  for (const ClassSpec& c : Classes())
    if (c.vtype == vtype) return &c;
  return nullptr;
}

// Step 5: points, mass, rearming, docking and the energy costs.
void SetMassAndCosts(VesselRec& ves, const ClassSpec& c) {
  ves.ePoints = c.ePoints;
  ves.Mass = c.mass;
  ves.RearmingCapability = c.rearming;
  ves.DockingCapacityMax = c.docking;
  ves.ThrustDrain = c.thrustDrain;
  ves.BrakeDrain = c.brakeDrain;
  ves.ShieldDrain = c.shieldDrain;
  ves.AbsorbDrain = c.absorbDrain;
}

// The heading every class routine starts a vessel with: along +x (0, kept
// in the stored band as 384). AddVessel replaces it; a vessel built by the
// scenario reader keeps it until the scenario gives one.
constexpr Integer kDefaultHeading = v0;

void RunClass(Integer v, const ClassSpec& c, Integer variant) {
  VesselRec& ves = *Vessel[v];

  // 1. Identity.
  ves.vtype = c.vtype;
  ves.vClass = c.vClass;
  if (c.massFirst) SetMassAndCosts(ves, c);

  // 2. Payloads.
  switch (c.outfit) {
    case Outfit::Loadout: RunLoadout(v, c.vtype, variant); break;
    case Outfit::Unarmed:
      MountPayload(v, 1, 0, 0, 0);
      FitNieDevice(v, 1, 0, 1);
      break;
    case Outfit::None: break;
  }

  // 3. Shield outline.
  if (c.shield == ShieldShape::Hull) SetShieldDeviation(v, 140, 55, 25, 20, 30, 40, 50, 40);
  if (c.shield == ShieldShape::LongHull) SetShieldDeviation(v, 160, 75, 25, 20, 30, 40, 50, 40);

  // 4. Names.
  if (c.nameEnd)
    ves.ClassName = std::string(c.className) + ves.VariantName.str() + c.nameEnd;
  else
    ves.ClassName = c.className;
  if (c.vesselPrefix) ves.VesselName = std::string(c.vesselPrefix) + RandomName(c.nameTopic);

  // 5. Points, mass and costs (the other classes set them here, after their
  // loadout, so that their weapons fire without recoil).
  if (!c.massFirst) SetMassAndCosts(ves, c);

  // 6. Place and heading.
  ves.x = 0;
  ves.y = 0;
  ves.ox = 0;
  ves.oy = 0;
  ves.dx = 0;
  ves.dy = 0;
  ves.d = kDefaultHeading;
  ves.od = kDefaultHeading;

  // 7. Engines, shields, power and armour, then their undamaged maxima.
  ves.Turn = c.turn;
  ves.Thrust = c.thrust;
  ves.Brake = c.brake;
  ves.LVT = c.turn;
  ves.RVT = c.turn;
  ves.MaxShield = c.maxShield;
  ves.ShieldLevel = c.shieldLevel;
  ves.Reactor = c.reactor;
  ves.Active = true;
  ves.Armor = c.armor;
  ves.Power = c.battery;
  ves.Battery = c.battery;
  ves.ArmorMax = ves.Armor;
  ves.LVTmax = ves.LVT;
  ves.RVTmax = ves.RVT;
  ves.BrakeMax = ves.Brake;
  ves.ThrustMax = ves.Thrust;
  ves.BatteryMax = ves.Battery;
  ves.ReactorMax = ves.Reactor;
  ves.Booster = false;

  // 8. Picture, size and sensor state.
  ves.Image = c.image;
  ves.Size = c.size;
  ves.Cloaked = false;
  ves.InPhase = true;
  ves.Targeted = 0;
  ves.Tracked = false;
  ves.Locked = 0;
  ves.Lock = 0;
  ves.Track = 0;
  ves.Target = 0;
  ves.Level = 1;
  ves.Color = xWhite;
  if (c.turrets) ves.Turrets = true;

  // 9. Thruster flames by group.
  for (std::size_t g = 0; g < c.thrusters.size() && g < 4; ++g) {
    const auto& flames = c.thrusters[g];
    const int grp = static_cast<int>(g) + 1;
    ves.Thrusters[grp] = static_cast<Integer>(flames.size());
    for (std::size_t j = 0; j < flames.size() && j < 4; ++j) {
      ves.thrusterAngle[grp][static_cast<int>(j) + 1] = flames[j].angle;
      ves.thrusterDist[grp][static_cast<int>(j) + 1] = flames[j].dist;
    }
  }

  // The jump gate belongs to no side and is steered by nobody.
  if (c.vtype == Jumpgate) {
    ves.Side = 0;
    ves.control = Jumpgate;
  }
}

}  // namespace

bool IsVesselType(Integer vtype) { return FindClass(vtype) != nullptr; }

bool RunClassRoutine(Integer v, Integer vtype, Integer variant) {
  const ClassSpec* c = FindClass(vtype);
  if (!c || !Vessel.InRange(v) || !Vessel[v]) return false;
  RunClass(v, *c, variant);
  return true;
}

void SetShieldDeviation(Integer v, Integer a0, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5,
                        Integer a6, Integer a7) {
  if (!Vessel.InRange(v) || !Vessel[v]) return;
  VesselRec& ves = *Vessel[v];
  const Integer a[8] = {a0, a1, a2, a3, a4, a5, a6, a7};
  for (int i = 0; i < 8; ++i) {
    ves.ShieldDeviation[i] = a[i];
    ves.ShieldDeviation[15 - i] = a[i];
  }
}

void NumberPayloadGroups(Integer v) {
  if (!Vessel.InRange(v) || !Vessel[v]) return;
  VesselRec& ves = *Vessel[v];
  const int n = ves.NumberOfWeapons > MaxPayload ? MaxPayload : ves.NumberOfWeapons;
  // First pass: group number and place in the group. A slot without a
  // payload record belongs to no group and ends the group before it.
  Integer group = -1, pos = 0;
  const PayloadRec* prev = nullptr;
  for (int s = 1; s <= n; ++s) {
    PayloadRec* p = ves.Payload[s];
    if (!p) {
      prev = nullptr;
      continue;
    }
    if (!prev || !(p->Name == prev->Name)) {
      ++group;
      pos = 0;
    } else {
      ++pos;
    }
    p->Group = group;
    p->GroupPos = pos;
    prev = p;
  }
  // Second pass: the size of each payload's group.
  for (int s = 1; s <= n; ++s) {
    PayloadRec* p = ves.Payload[s];
    if (!p) continue;
    Integer total = 0;
    for (int t = 1; t <= n; ++t)
      if (ves.Payload[t] && ves.Payload[t]->Group == p->Group) ++total;
    p->GroupTotal = total;
  }
}

}  // namespace gx
