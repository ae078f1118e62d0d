// Loadouts and variants: for every armed class, where its payload slots sit
// on the hull, which payload types fill them in each variant, and the few
// values in which a fitted weapon differs from its type.
//
// Every loadout has one shape:
//  1. a class with several variants records how many it has (MaxVariant);
//  2. every mount of the class is made, whatever the variant;
//  3. a variant the class knows sets its letter and description, makes any
//     extra mounts of its own, fills the slots and adjusts them.
// Any other variant number stops after step 2: the slots stay mounted but
// empty and both texts stay empty.
#include <map>
#include <utility>
#include <vector>

#include "game/gxpyload.h"

namespace gx {

namespace {

using K = PayloadKind;

// The tables fill these members by position, so the angle must stay ahead of the distance: {96,
// 15} is angle 96 at distance 15. With 384 units to a turn, 288 and -96 are the same direction.
struct Pos {
  Integer angle, dist;
};

// One slot's mount: firing positions first, first + 1, ... or one turret.
struct MountDef {
  Integer slot = 0;
  // A value above 0 lets a mount add a point to a slot and leave its lower positions alone.
  // MakeMount gives entry i of pos the position first + i.
  Integer first = 0;
  std::vector<Pos> pos;
  bool turret = false;
  // Read only when turret is set; a fixed mount carries zeros here.
  Integer centre = 0, arc = 0;
};

// A value in which a fitted payload differs from its type.
enum class Field : Byte { Damage, Drain, RepeatDelay, Range, TurretControl };
// A new operation needs its own case in ApplyAdjust, whose switch has no default and would leave
// the field unchanged.
enum class Op : Byte { Set, Div, Add, Mul };
// The entries of one list are applied in order, each to the result of the one before, starting
// from the values FitPayload has just written.
struct Adjust {
  Field field;
  Op op;
  Integer value;
};

// FitPayload does nothing for a slot without a mount, so a slot named here has to appear in the
// class's mounts or in the variant's extra ones.
struct FillDef {
  Integer slot;
  PayloadKind kind;
  // Its meaning depends on the type's AmmoRule: a 2 gives a Heat Seeker slot 2 missiles, gives an
  // Autocannon 200 x 2 = 400 rounds, and makes no difference to a Laser.
  Integer n;
  Integer act;
  std::vector<Adjust> adjust;
};

// The texts are plain pointers that own nothing. The tables pass string literals, which outlive
// the loadout table and survive the copying done while it is built.
struct VariantDef {
  const char* name;  // VariantName
  const char* desc;  // VariantDesc
  // Mounted after the class's common mounts and before the fills, so an entry may add a position
  // to an existing slot or create a slot that the fills then use.
  std::vector<MountDef> extra;
  std::vector<FillDef> fills;
};

struct LoadoutDef {
  bool multi = false;  // several variants: sets MaxVariant and VariantName
  // Holds the highest variant number: Graxor passes 5 for its six variants, 0 to 5. RunLoadout
  // tests a request against variants.size() instead, so adding a variant means changing both.
  Integer maxVariant = 0;
  std::vector<MountDef> mounts;
  // The index selects a variant, not its letter: the Wyvern's "E" is number 2. Inserting an entry
  // in the middle renumbers those after it.
  std::vector<VariantDef> variants;  // by variant number from 0
};

// ---- notation of the tables ----

// A fixed mount with positions 0, 1, ... in the order given.
MountDef F(Integer slot, std::vector<Pos> pos) { return MountDef{slot, 0, std::move(pos), false, 0, 0}; }
// A mount of position 1 only: position 0 stays at the centre, so the slot
// fires alternately from the centre and from the given point.
MountDef Only1(Integer slot, Integer angle, Integer dist) { return MountDef{slot, 1, {{angle, dist}}, false, 0, 0}; }
// A side rack of m pairs from distance d: positions 2k and 2k + 1 at 96 and
// -96, both at distance d - 5k.
MountDef Rack(Integer slot, int m, Integer d) {
  // Rack(2, 4, 45) gives slot 2 four pairs at distances 45, 40, 35 and 30, so its positions run
  // from 0 to 7.
  MountDef md{slot, 0, {}, false, 0, 0};
  // With m at 0 the mount gets no positions, and MakeMount then does not create the slot at all.
  for (int k = 0; k < m; ++k) {
    // The cast is required: d - 5 * k is computed as int, and a braced Pos accepts no narrowing.
    md.pos.push_back({dpi2, static_cast<Integer>(d - 5 * k)});
    md.pos.push_back({-dpi2, static_cast<Integer>(d - 5 * k)});
  }
  return md;
}
// A turret: one position, the centre of its field of fire and the arc.
MountDef T(Integer slot, Integer angle, Integer dist, Integer centre, Integer arc) {
  // The angle is a place on the hull and the centre a direction to face, so they need not agree:
  // T(3, 64, 18, 480, 86) sits at 64 but faces 480, which is 96 away from 384.
  return MountDef{slot, 0, {{angle, dist}}, true, centre, arc};
}

FillDef P(Integer slot, PayloadKind kind, Integer n, Integer act, std::vector<Adjust> adjust = {}) {
  return FillDef{slot, kind, n, act, std::move(adjust)};
}
Adjust Set(Field f, Integer v) { return Adjust{f, Op::Set, v}; }
Adjust Halve(Field f) { return Adjust{f, Op::Div, 2}; }
// Works on the type's own value, so it follows the catalogue: the Impact Cannon's RepeatDelay of 4
// becomes 8.
Adjust Double(Field f) { return Adjust{f, Op::Mul, 2}; }
Adjust PlusOne(Field f) { return Adjust{f, Op::Add, 1}; }

// The one variant of a single-variant class: "Standard", no letter.
std::vector<VariantDef> Standard(std::vector<FillDef> fills) { return {VariantDef{"", "Standard", {}, std::move(fills)}}; }

// With multi false, RunLoadout leaves MaxVariant and VariantName alone and sets just VariantDesc.
// The list has a single entry, so a variant number other than 0 mounts the slots and fills none.
LoadoutDef Single(std::vector<MountDef> mounts, std::vector<FillDef> fills) {
  return LoadoutDef{false, 0, std::move(mounts), Standard(std::move(fills))};
}
// The maximum is not derived from the list; callers pass the number of variants less one.
LoadoutDef Multi(Integer maxVariant, std::vector<MountDef> mounts, std::vector<VariantDef> variants) {
  return LoadoutDef{true, maxVariant, std::move(mounts), std::move(variants)};
}

// ---- capital ships: rows of one or two turret slots ----
//
// The rows of the classes below stand as the catalogue lists them, so that
// each reads against its table: mount angles in 384ths of a turn relative
// to the hull, turret centres in the heading band 384..767, arcs on either
// side of the centre.

using Two = std::pair<Integer, Integer>;  // first slot, second slot
// Places a row symmetrically about angle 0: PM(64) gives the first slot 64 and the second -64.
Two PM(Integer a) { return {a, static_cast<Integer>(-a)}; }
Two One(Integer a) { return {a, a}; }

// Carries no slot number, so that one Arm can serve several rows. Cap and Cap1 copy it,
// adjustments included, into each fill they add.
struct Arm {
  PayloadKind kind;
  Integer n;
  Integer act;
  std::vector<Adjust> adjust;
};

// A row of two slots s1, s2 with their angles, distances and centres.
void Cap(LoadoutDef& l, Integer s1, Integer s2, Two angle, Two dist, Two centre, Integer arc, const Arm& arm) {
  // In the Frigate's row for slots 2 and 3, PM(64) with centres {432, 720} puts slot 2 at 64
  // facing 432 and slot 3 at -64 facing 720. Mirrored centres add up to 1152: 432 is 48 above 384,
  // and 720 is 48 below 768.
  l.mounts.push_back(T(s1, angle.first, dist.first, centre.first, arc));
  l.mounts.push_back(T(s2, angle.second, dist.second, centre.second, arc));
  // Relies on variants[0] being there, which CapitalShip provides; in a default LoadoutDef the
  // list would be empty.
  l.variants[0].fills.push_back(P(s1, arm.kind, arm.n, arm.act, arm.adjust));
  l.variants[0].fills.push_back(P(s2, arm.kind, arm.n, arm.act, arm.adjust));
}
// A row of one slot.
void Cap1(LoadoutDef& l, Integer s, Integer angle, Integer dist, Integer centre, Integer arc, const Arm& arm) {
  // Serves turrets on the hull's axis, which have no mirrored partner: the rows below use it at
  // angles 0 and 192.
  l.mounts.push_back(T(s, angle, dist, centre, arc));
  l.variants[0].fills.push_back(P(s, arm.kind, arm.n, arm.act, arm.adjust));
}
// Starts with no mounts and one "Standard" variant without fills. Cap and Cap1 then extend both
// lists together, so a slot they mount is also filled.
LoadoutDef CapitalShip() { return LoadoutDef{false, 0, {}, Standard({})}; }

// The count of 0 does no harm because the PDPB has a fixed load. BuildLoadouts copies these
// constants, so the table must not be requested from another file's static initialiser, which
// could run before they are constructed.
const Arm kPDPB{K::PDPB, 0, 0, {}};
// Lowers the type's Damage from 15 to 10 and its Drain from 100 to 10.
const Arm kWeakPDPB{K::PDPB, 0, 0, {Set(Field::Damage, 10), Set(Field::Drain, 10)}};
const Arm kPSC{K::ParticleStreamCannon, 0, 1, {}};
const Arm kHeavyTorpedo{K::HeavyEFluxTorpedo, 24, 2, {}};

// An arc of 192 on either side of the centre is the whole 384-unit turn, so this one turret can
// face in any direction.
LoadoutDef RackerLoadout() {
  LoadoutDef l = CapitalShip();
  Cap1(l, 1, 0, 25, 384, 192, kWeakPDPB);
  return l;
}
// The centres 384 and 576 are half a turn apart, and 96 on either side gives each turret half a
// turn, so the two fields together close the circle.
LoadoutDef AuxCarrierLoadout() {
  LoadoutDef l = CapitalShip();
  Cap1(l, 1, 0, 25, 384, 96, kWeakPDPB);
  Cap1(l, 2, 192, 25, 576, 96, kWeakPDPB);
  return l;
}
LoadoutDef EscortCarrierLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(64), One(30), {432, 720}, 96, kPDPB);
  Cap(l, 3, 4, PM(128), One(40), {528, 624}, 96, kPDPB);
  return l;
}
LoadoutDef LightCarrierLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(16), One(115), {432, 720}, 64, kPDPB);
  Cap(l, 3, 4, PM(128), One(85), {528, 624}, 128, kPDPB);
  return l;
}
LoadoutDef CarrierLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(28), One(130), {432, 720}, 64, kPDPB);
  Cap(l, 3, 4, PM(70), One(90), {432, 720}, 64, kPDPB);
  Cap(l, 5, 6, PM(128), One(135), {512, 640}, 144, kPDPB);
  Cap(l, 7, 8, PM(176), One(125), {528, 624}, 64, kPDPB);
  return l;
}
LoadoutDef StrikeCarrierLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(6), One(150), One(384), 64, kPSC);
  // This row is not mirrored within itself: slots 3 and 4 share one side, at 96 and 48, and both
  // face 480. The next row repeats them on the other side, facing 672.
  Cap(l, 3, 4, {96, 48}, {60, 65}, One(480), 64, kPSC);
  Cap(l, 5, 6, {-96, -48}, {60, 65}, One(672), 64, kPSC);
  Cap(l, 7, 8, PM(16), One(115), {432, 720}, 64, kPDPB);
  Cap(l, 9, 10, PM(128), One(85), {528, 624}, 128, kPDPB);
  return l;
}
LoadoutDef FrigateLoadout() {
  LoadoutDef l = CapitalShip();
  // Lowers the Heat Seeker's RepeatDelay from 10 to 2. Slots 6 and 7 each get their own 8
  // missiles.
  const Arm seeker{K::HeatSeeker, 8, 2, {Set(Field::RepeatDelay, 2)}};
  Cap1(l, 1, 0, 65, 384, 48, kPSC);
  Cap(l, 2, 3, PM(64), One(30), {432, 720}, 96, kPDPB);
  Cap(l, 4, 5, PM(128), One(40), {528, 624}, 96, kPDPB);
  Cap1(l, 6, 0, 25, 384, 96, seeker);
  Cap1(l, 7, 192, 25, 576, 96, seeker);
  return l;
}
LoadoutDef DestroyerLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(6), One(110), One(384), 48, kPSC);
  Cap(l, 3, 4, PM(64), One(40), {480, 672}, 48, kPSC);
  Cap(l, 5, 6, PM(134), One(60), {480, 672}, 96, kPDPB);
  Cap(l, 7, 8, PM(24), One(50), {432, 720}, 96, Arm{K::EFluxTorpedo, 8, 2, {}});
  return l;
}
// Slots 1 to 10 sit where the StrikeCarrier has them, but the stream cannons have arcs of 48
// instead of 64. The rows are separate copies, so a change to one hull does not reach the other.
LoadoutDef CruiserLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(6), One(150), One(384), 48, kPSC);
  Cap(l, 3, 4, {96, 48}, {60, 65}, One(480), 48, kPSC);
  Cap(l, 5, 6, {-96, -48}, {60, 65}, One(672), 48, kPSC);
  Cap(l, 7, 8, PM(16), One(115), {432, 720}, 64, kPDPB);
  Cap(l, 9, 10, PM(128), One(85), {528, 624}, 128, kPDPB);
  Cap(l, 11, 12, PM(16), One(90), One(384), 32, kHeavyTorpedo);
  return l;
}
// Uses slot numbers up to 24. MountPayload skips a slot outside the Payload range without any
// report, so that range has to reach at least this far.
LoadoutDef DreadnaughtLoadout() {
  LoadoutDef l = CapitalShip();
  Cap(l, 1, 2, PM(6), One(230), One(384), 48, kPSC);
  Cap(l, 3, 4, PM(12), One(185), One(384), 48, kPSC);
  Cap(l, 5, 6, {96, 48}, {90, 100}, One(480), 48, kPSC);
  Cap(l, 7, 8, {-96, -48}, {90, 100}, One(672), 48, kPSC);
  // These angles pass half a turn: 224 is the same direction as -160, and -224 the same as 160.
  // Both turrets face 576, directly opposite 384.
  Cap(l, 9, 10, PM(224), One(115), One(576), 48, kPSC);
  // Slots 11 to 18 repeat the four rows that the Carrier has in slots 1 to 8.
  Cap(l, 11, 12, PM(28), One(130), {432, 720}, 64, kPDPB);
  Cap(l, 13, 14, PM(70), One(90), {432, 720}, 64, kPDPB);
  Cap(l, 15, 16, PM(128), One(135), {512, 640}, 144, kPDPB);
  Cap(l, 17, 18, PM(176), One(125), {528, 624}, 64, kPDPB);
  Cap(l, 19, 20, PM(6), One(150), One(384), 48, kHeavyTorpedo);
  Cap(l, 21, 22, PM(16), One(120), One(384), 48, kHeavyTorpedo);
  Cap(l, 23, 24, PM(122), One(100), {480, 672}, 48, kHeavyTorpedo);
  return l;
}

// ---- stations: four faces f = 0..3, base angle b = 96 f, turrets facing
// 384 + b with arc 96 ----

constexpr Integer kStationArc = dpi2;
Integer FaceAngle(int f) { return static_cast<Integer>(dpi2 * f); }
// Gives 384, 480, 576 and 672, so the centres stay inside the heading band without wrapping.
Integer FaceCentre(int f) { return static_cast<Integer>(v0 + dpi2 * f); }

LoadoutDef SpaceStationLoadout() {
  LoadoutDef l = CapitalShip();
  // Neighbouring fields overlap: face 0 covers 288 to 480 and face 1 covers 384 to 576, a quarter
  // turn in common.
  for (int f = 0; f < 4; ++f) {
    l.mounts.push_back(T(static_cast<Integer>(f + 1), FaceAngle(f), 50, FaceCentre(f), kStationArc));
    l.variants[0].fills.push_back(P(static_cast<Integer>(f + 1), K::PDPB, 0, 0));
  }
  return l;
}
LoadoutDef BattleStationLoadout() {
  LoadoutDef l = CapitalShip();
  for (int f = 0; f < 4; ++f)
    l.mounts.push_back(T(static_cast<Integer>(f + 1), FaceAngle(f), 50, FaceCentre(f), kStationArc));
  for (int f = 0; f < 4; ++f) {
    const Integer b = FaceAngle(f);
    // Numbering continues after the four slots mounted above: face 0 takes 5 and 6, face 3 takes
    // 11 and 12. The fill loops below depend on this split at slot 5.
    l.mounts.push_back(T(static_cast<Integer>(2 * f + 5), static_cast<Integer>(b - dpi8), 50, FaceCentre(f), kStationArc));
    l.mounts.push_back(T(static_cast<Integer>(2 * f + 6), static_cast<Integer>(b + dpi8), 50, FaceCentre(f), kStationArc));
  }
  for (Integer s = 1; s <= 4; ++s) l.variants[0].fills.push_back(P(s, K::HeavyPSC, 0, 1));
  for (Integer s = 5; s <= 12; ++s) l.variants[0].fills.push_back(P(s, K::PDPB, 0, 0));
  return l;
}
LoadoutDef StarbaseLoadout() {
  LoadoutDef l = CapitalShip();
  for (int f = 0; f < 4; ++f) {
    const Integer b = FaceAngle(f);
    // The outer pairs come first: face 0 takes slots 1 and 2, face 3 takes 7 and 8.
    l.mounts.push_back(T(static_cast<Integer>(2 * f + 1), static_cast<Integer>(b - dpi8), 75, FaceCentre(f), kStationArc));
    l.mounts.push_back(T(static_cast<Integer>(2 * f + 2), static_cast<Integer>(b + dpi8), 75, FaceCentre(f), kStationArc));
  }
  for (int f = 0; f < 4; ++f) {
    const Integer b = FaceAngle(f);
    // The first two angles are those of the outer pair, used again at distance 50 instead of 75.
    // With 4 * f + 9 + i, face 0 takes slots 9 to 12 and face 3 takes 21 to 24.
    const Integer angles[4] = {static_cast<Integer>(b - dpi8), static_cast<Integer>(b + dpi8), static_cast<Integer>(b - dpi6),
                               static_cast<Integer>(b + dpi6)};
    for (int i = 0; i < 4; ++i)
      l.mounts.push_back(T(static_cast<Integer>(4 * f + 9 + i), angles[i], 50, FaceCentre(f), kStationArc));
  }
  for (Integer s = 1; s <= 8; ++s) l.variants[0].fills.push_back(P(s, K::HeavyPSC, 0, 1));
  for (Integer s = 9; s <= 24; ++s) l.variants[0].fills.push_back(P(s, K::PDPB, 0, 0));
  return l;
}

// ---- the table of every loadout by vessel type ----

std::map<Integer, LoadoutDef> BuildLoadouts() {
  const Field RD = Field::RepeatDelay;
  // Keyed by vessel type. Assigning the same type twice would silently replace the earlier
  // loadout.
  std::map<Integer, LoadoutDef> m;

  // Capital ships and stations.
  m[Racker] = RackerLoadout();
  m[LargeFreighter] = RackerLoadout();  // the freighter shares the Racker's
  m[AuxCarrier] = AuxCarrierLoadout();
  m[EscortCarrier] = EscortCarrierLoadout();
  m[LightCarrier] = LightCarrierLoadout();
  m[Carrier] = CarrierLoadout();
  m[StrikeCarrier] = StrikeCarrierLoadout();
  m[Frigate] = FrigateLoadout();
  m[Destroyer] = DestroyerLoadout();
  m[Cruiser] = CruiserLoadout();
  m[Dreadnaught] = DreadnaughtLoadout();
  m[SpaceStation] = SpaceStationLoadout();
  m[BattleStation] = BattleStationLoadout();
  m[Starbase] = StarbaseLoadout();

  // Small craft with one variant.
  m[Repulsor] = Single({F(1, {{0, 0}}), F(2, {{96, 15}, {-96, 15}})},
                       {P(1, K::Repulsor, 0, 2), P(2, K::Laser, 0, 1)});
  m[Porcupine] = Single({F(1, {{96, 10}, {-96, 10}, {96, 20}, {-96, 20}}), F(2, {{96, 10}, {-96, 10}})},
                        {P(1, K::Mines, 50, 1), P(2, K::PDSMissle, 10, 20)});
  m[Phoenix] = Single({F(1, {{0, 0}}), F(2, {{10, 18}}), F(3, {{-10, 18}}), F(4, {{96, 12}, {-96, 12}})},
                      {P(1, K::Absorber, 0, 0), P(2, K::Laser, 0, 1), P(3, K::Laser, 0, 1), P(4, K::Streaker, 4, 2)});
  // The bomber's launchers fire twice as often as the types: 1, 10 and 10
  // frames become 0, 5 and 5.
  m[Typhoon] = Single({F(1, {{96, 5}, {-96, 5}}), Rack(2, 4, 45), Rack(3, 4, 25)},
                      {P(1, K::Streaker, 32, 1, {Halve(RD)}), P(2, K::HeatSeeker, 16, 2, {Halve(RD)}),
                       P(3, K::GraxMissile, 8, 20, {Halve(RD)})});
  // The Autocannon's Range goes from 5 to 10, but its EffectiveRange stays at 5 x 75 = 375,
  // because FitPayload works that out before the adjustment.
  m[Mosquito] = Single({F(1, {{0, 0}}), T(2, 0, 2, 384, 192), F(3, {{96, 10}, {-96, 10}})},
                       {P(1, K::HyperSpace, 0, 2), P(2, K::Autocannon, 1, 1, {Set(RD, 0), Set(Field::Range, 10)}),
                        P(3, K::Streaker, 2, 20)});
  m[Devastator] = Single({F(1, {{96, 15}}), F(2, {{-96, 15}}), F(3, {{96, 10}}), Only1(4, -96, 10),
                          F(5, {{96, 20}, {-96, 20}})},
                         {P(1, K::ImpactCannon350mm, 1, 1), P(2, K::ImpactCannon350mm, 1, 1), P(3, K::GraxMissile, 4, 2),
                          P(4, K::GraxMissile, 4, 2), P(5, K::SkunkBomb, 2, 20)});
  // The turret fields are 394 to 566 and 586 to 758, so a gap of 20 units remains around both 384
  // and 576.
  m[Morvik] = Single({F(1, {{-96, 20}}), F(2, {{96, 20}}), T(3, 64, 18, 480, 86), T(4, -64, 18, 672, 86),
                      F(5, {{32, 20}}), F(6, {{-32, 20}})},
                     {P(1, K::BoltCannon, 0, 1), P(2, K::BoltCannon, 0, 1),
                      P(3, K::PDPB, 0, 2, {Set(Field::Damage, 10), Set(Field::Drain, 10)}),
                      P(4, K::PDPB, 0, 2, {Set(Field::Damage, 10), Set(Field::Drain, 10)}),
                      P(5, K::EFluxTorpedo, 20, 20), P(6, K::EFluxTorpedo, 20, 20)});
  // Slots 3 and 4 share the point {0, 10} but stay separate slots, since a slot holds a single
  // payload.
  m[Hydra] = Single({F(1, {{-96, 20}}), F(2, {{96, 20}}), F(3, {{0, 10}}), F(4, {{0, 10}})},
                    {P(1, K::Laser, 0, 1), P(2, K::Laser, 0, 1), P(3, K::Drone, 7, 2), P(4, K::GraxMissile, 8, 20)});
  m[Spectre] = Single({F(1, {{0, 0}}), F(2, {{96, 10}}), F(3, {{-96, 10}}), F(4, {{96, 15}}), F(5, {{-96, 15}})},
                      {P(1, K::Cloak, 0, 2), P(2, K::Laser, 0, 1), P(3, K::Laser, 0, 1), P(4, K::Laser, 0, 1),
                       P(5, K::Laser, 0, 1)});
  // The cannon is drawn as a turret that the player turns (TurretControl 1
  // does not aim by itself); slot 3 is mounted but never filled.
  m[Executor] = Single({F(1, {{-48, 10}, {48, 10}}), F(2, {{0, 0}}), Rack(3, 3, 20)},
                       {P(1, K::ImpactCannon, 4, 1, {Double(RD), Set(Field::TurretControl, 1)}),
                        P(2, K::ChainGun, 2, 20)});
  // The rail cannon turret reaches just 24 units to either side of 384, from 360 to 408.
  m[Sniper] = Single({T(1, 0, 6, 384, 24), F(2, {{96, 8}, {-96, 8}})},
                     {P(1, K::RailCannon, 1, 1), P(2, K::PDSMissle, 6, 20)});
  // The fly has one variant but records it like the multi-variant classes,
  // letter "A" included.
  m[MorvikFly] = Multi(0, {F(1, {{0, 8}}), F(2, {{96, 10}, {288, 10}})},
                       {{"A", "Standard", {}, {P(1, K::ImpactCannon, 1, 1, {PlusOne(RD)}), P(2, K::HeatSeeker, 2, 2)}}});

  // Classes with several variants.
  m[Graxor] = Multi(5, {F(1, {{48, 8}, {-48, 8}}), F(2, {{96, 8}, {-96, 8}}), Rack(3, 3, 20)},
                    {
                        {"A", "Standard", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::RocketCluster, 2, 20), P(3, K::HeatSeeker, 6, 2)}},
                        {"B", "Bomber", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::RocketCluster, 0, 20), P(3, K::GraxMissile, 4, 2)}},
                        {"C", "Streaker", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::RocketCluster, 2, 20), P(3, K::Streaker, 12, 2)}},
                        {"D", "Scatterpack", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::RocketCluster, 0, 20), P(3, K::ScatterPack, 6, 2)}},
                        {"E", "Energy", {}, {P(1, K::Laser, 0, 1, {Set(RD, 0)}), P(2, K::RocketCluster, 2, 20), P(3, K::HeatSeeker, 6, 2)}},
                        {"F", "Fast", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::Booster, 2, 20), P(3, K::HeatSeeker, 4, 2)}},
                    });
  // Variants B and C fill slot 1 alone; slots 2 and 3 are still mounted, because the common mounts
  // do not depend on the variant.
  m[Flea] = Multi(2, {F(1, {{0, 0}}), F(2, {{0, 10}}), F(3, {{96, 10}, {-96, 10}})},
                  {
                      {"A", "Standard", {}, {P(1, K::Booster, 1, 20), P(2, K::FlackCannon, 1, 1), P(3, K::Streaker, 4, 2)}},
                      {"B", "Bomber", {}, {P(1, K::GraxMissile, 1, 1)}},
                      {"C", "Heat Seeker", {}, {P(1, K::HeatSeeker, 3, 1)}},
                  });
  m[FireBlossum] =
      Multi(4, {F(1, {{56, 19}}), F(2, {{-56, 19}}), F(3, {{48, 10}}), Only1(4, -48, 10), F(5, {{96, 12}, {-96, 12}})},
            {
                {"A", "Standard", {}, {P(1, K::Grenade, 1, 1), P(2, K::Grenade, 1, 1), P(3, K::RocketCluster, 4, 20), P(4, K::RocketCluster, 4, 20), P(5, K::SkunkBomb, 2, 2)}},
                {"B", "Bomber", {}, {P(1, K::Grenade, 1, 1), P(2, K::Grenade, 1, 1), P(3, K::GraxMissile, 3, 2), P(4, K::GraxMissile, 3, 2), P(5, K::SkunkBomb, 4, 20)}},
                {"C", "Impact", {}, {P(1, K::ImpactCannon, 1, 1), P(2, K::ImpactCannon, 1, 1), P(3, K::RocketCluster, 4, 20), P(4, K::RocketCluster, 4, 20), P(5, K::SkunkBomb, 2, 2)}},
                {"D", "Mega Grenade", {}, {P(1, K::Grenade, 1, 1), P(2, K::Grenade, 1, 1), P(3, K::Grenade, 1, 1), P(4, K::Grenade, 1, 1), P(5, K::SkunkBomb, 0, 2)}},
                {"E", "Energy", {}, {P(1, K::Laser, 0, 1), P(2, K::Laser, 0, 1), P(3, K::BoltCannon, 0, 2), P(4, K::BoltCannon, 0, 2), P(5, K::SkunkBomb, 2, 20)}},
            });
  m[Archer] = Multi(4, {F(1, {{96, 10}, {-96, 10}}), Rack(2, 5, 25), F(3, {{96, 5}, {-96, 5}})},
                    {
                        {"A", "Standard", {}, {P(1, K::GaussCannon, 1, 1), P(2, K::SWATMissle, 10, 2), P(3, K::PDSMissle, 10, 20)}},
                        {"B", "Bomber", {}, {P(1, K::GaussCannon, 1, 1), P(2, K::GraxMissile, 4, 2), P(3, K::SkunkBomb, 2, 20)}},
                        {"C", "Heat Seeker", {}, {P(1, K::GaussCannon, 1, 1), P(2, K::HeatSeeker, 16, 2), P(3, K::PDSMissle, 10, 20)}},
                        {"D", "Streaker", {}, {P(1, K::GaussCannon, 1, 1), P(2, K::Streaker, 32, 2), P(3, K::PDSMissle, 10, 20)}},
                        {"E", "Energy", {}, {P(1, K::BoltCannon, 0, 1), P(2, K::EFluxTorpedo, 16, 2), P(3, K::PDSMissle, 10, 20)}},
                    });
  // The same kind of count means different loads in slot 4: 6 SWAT missiles are 6 rounds, while 10
  // Scatter Packs are 6 x 10 = 60.
  m[SuperGraxor] =
      Multi(4, {F(1, {{48, 8}}), F(2, {{-48, 8}}), F(3, {{8, 25}}), Rack(4, 3, 20)},
            {
                {"A", "Standard", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::GatlingCannon, 1, 1), P(3, K::ImpactCannon350mm, 1, 20), P(4, K::SWATMissle, 6, 2)}},
                {"B", "Bomber", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::GatlingCannon, 1, 1), P(3, K::ImpactCannon350mm, 1, 20), P(4, K::GraxMissile, 6, 2)}},
                {"C", "Skunk", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::GatlingCannon, 1, 1), P(3, K::ImpactCannon350mm, 1, 20), P(4, K::SkunkBomb, 2, 2)}},
                {"D", "Scatterpack", {}, {P(1, K::GatlingCannon, 1, 1), P(2, K::GatlingCannon, 1, 1), P(3, K::ImpactCannon350mm, 1, 20), P(4, K::ScatterPack, 10, 2)}},
                {"E", "Energy", {}, {P(1, K::Laser, 0, 1, {Set(RD, 0)}), P(2, K::Laser, 0, 1, {Set(RD, 0)}), P(3, K::ImpactCannon350mm, 1, 20), P(4, K::SWATMissle, 6, 2)}},
            });
  // Variant B mounts a second position on slot 1, so its one cannon fires
  // from both sides in turn; slot 2 stays empty.
  m[Wyvern] = Multi(2, {F(1, {{48, 8}}), F(2, {{-48, 8}})},
                    {
                        {"A", "Standard", {}, {P(1, K::ImpactCannon, 2, 1), P(2, K::ImpactCannon, 2, 1)}},
                        {"B", "Fast Fire", {Only1(1, -48, 8)}, {P(1, K::ImpactCannon, 4, 1, {Set(RD, 2)})}},
                        {"E", "Energy", {}, {P(1, K::Laser, 0, 1), P(2, K::Laser, 0, 1)}},
                    });
  m[Hornet] = Multi(2, {F(1, {{144, 14}, {-144, 14}}), Rack(2, 5, 30)},
                    {
                        {"A", "Standard", {}, {P(1, K::Laser, 0, 1), P(2, K::ScatterPack, 6, 2)}},
                        {"B", "Bomber", {}, {P(1, K::Laser, 0, 1), P(2, K::SkunkBomb, 1, 2)}},
                        {"D", "Flack", {}, {P(1, K::FlackCannon, 1, 1), P(2, K::ScatterPack, 6, 2)}},
                    });
  // The letters skip from A to E, yet the variant numbers are 0 and 1. The Streaker count of 0 in
  // "E" fits the slot with no missiles and an AmmoMax of 0.
  m[Starfighter] = Multi(1, {F(1, {{0, 0}}), F(2, {{96, 5}, {288, 5}}), F(3, {{96, 10}, {288, 10}})},
                         {
                             {"A", "Standard", {}, {P(1, K::WarpPhase, 0, 2), P(2, K::MassDriver, 1, 1), P(3, K::Streaker, 2, 20)}},
                             {"E", "Energy", {}, {P(1, K::WarpPhase, 0, 2), P(2, K::BoltCannon, 0, 1), P(3, K::Streaker, 0, 20)}},
                         });
  // Variant H has no fill for slot 3, so that mount stays empty. Boosters come in twelves: a count
  // of 3 is 36, and the 6 of variant F is 72.
  m[Shrike] = Multi(7, {F(1, {{48, 8}, {-48, 8}}), Rack(2, 3, 20), F(3, {{96, 4}})},
                    {
                        {"A", "Standard", {}, {P(1, K::MassDriver, 1, 1, {Set(RD, 1)}), P(2, K::HeatSeeker, 6, 2), P(3, K::Booster, 3, 20)}},
                        {"B", "Bomber", {}, {P(1, K::MassDriver, 1, 1, {Set(RD, 1)}), P(2, K::GraxMissile, 2, 2), P(3, K::Booster, 3, 20)}},
                        {"C", "Streaker", {}, {P(1, K::MassDriver, 1, 1, {Set(RD, 1)}), P(2, K::Streaker, 12, 2), P(3, K::Booster, 3, 20)}},
                        {"D", "Flack", {}, {P(1, K::FlackCannon, 1, 1), P(2, K::HeatSeeker, 6, 2), P(3, K::Booster, 3, 20)}},
                        {"E", "Energy", {}, {P(1, K::BoltCannon, 0, 1, {Set(RD, 1)}), P(2, K::HeatSeeker, 6, 2), P(3, K::Booster, 3, 20)}},
                        {"F", "Fast", {}, {P(1, K::MassDriver, 1, 1, {Set(RD, 1)}), P(2, K::HeatSeeker, 4, 2), P(3, K::Booster, 6, 20)}},
                        {"G", "Gauss", {}, {P(1, K::GaussCannon, 1, 1), P(2, K::HeatSeeker, 4, 2), P(3, K::Booster, 3, 20)}},
                        {"H", "More Seekers", {}, {P(1, K::GaussCannon, 1, 1), P(2, K::HeatSeeker, 8, 2)}},
                    });
  m[Hunter] = Multi(1, {T(1, 0, 6, 384, 48), T(2, 192, 2, 576, 96), Rack(3, 3, 20)},
                    {
                        {"A", "Standard", {}, {P(1, K::ChainGun, 1, 1), P(2, K::Autocannon, 2, 2), P(3, K::HeatSeeker, 4, 20)}},
                        {"E", "Energy", {}, {P(1, K::BoltCannon, 0, 1), P(2, K::Autocannon, 2, 2), P(3, K::HeatSeeker, 4, 20)}},
                    });
  return m;
}

// The table is built once, on the first call, and lives until the program ends, so references into
// it stay valid. It is const because all vessels of a class share one entry.
const std::map<Integer, LoadoutDef>& Loadouts() {
  static const std::map<Integer, LoadoutDef> table = BuildLoadouts();
  return table;
}

void MakeMount(Integer v, const MountDef& md) {
  for (std::size_t i = 0; i < md.pos.size(); ++i) {
    // For the Wyvern's extra mount, first is 1, so its single entry becomes position 1 and
    // position 0 from the common mount is kept.
    const Integer pos = static_cast<Integer>(md.first + i);
    // Turrets start as FullAuto. FitPayload does not write TurretControl, so this value holds
    // unless an adjustment replaces it.
    if (md.turret)
      MountTurret(v, md.slot, pos, md.pos[i].angle, md.pos[i].dist, md.centre, md.arc, FullAuto);
    else
      MountPayload(v, md.slot, pos, md.pos[i].angle, md.pos[i].dist);
  }
}

// Returns a reference into the record, so that ApplyAdjust can read and write the field through
// one name.
Integer& FieldOf(PayloadRec& p, Field f) {
  switch (f) {
    case Field::Damage: return p.Damage;
    case Field::Drain: return p.Drain;
    case Field::RepeatDelay: return p.RepeatDelay;
    case Field::Range: return p.Range;
    // Leaves the switch for the return below, which is also where a Field value without its own
    // case would end up.
    case Field::TurretControl: break;
  }
  return p.TurretControl;
}

void ApplyAdjust(PayloadRec& p, const Adjust& a) {
  // Bound once, so each operation reads the current value and stores its result in the same place.
  Integer& f = FieldOf(p, a.field);
  switch (a.op) {
    case Op::Set: f = a.value; break;
    case Op::Div: f = ToInteger(Div(static_cast<int>(f), static_cast<int>(a.value))); break;
    case Op::Add: f = ToInteger(static_cast<int>(f) + a.value); break;
    // The product is formed as int and then brought back to Integer: the Executor's cannon goes
    // from 4 to 4 x 2 = 8.
    case Op::Mul: f = ToInteger(static_cast<int>(f) * a.value); break;
  }
}

}  // namespace

bool HasLoadout(Integer vtype) { return Loadouts().count(vtype) != 0; }

// Returns false, with the vessel untouched, when the class has no loadout or v names no vessel.
// True does not promise fitted weapons: an unknown variant also returns true after mounting.
bool RunLoadout(Integer v, Integer vtype, Integer variant) {
  const auto& table = Loadouts();
  auto it = table.find(vtype);
  // The range test has to come before the lookup in Vessel, and the null test before the
  // dereference below.
  if (it == table.end() || !Vessel.InRange(v) || !Vessel[v]) return false;
  const LoadoutDef& l = it->second;
  VesselRec& ves = *Vessel[v];

  // Set ahead of the variant test, so a vessel given an unknown variant number still learns its
  // class's maximum.
  if (l.multi) ves.MaxVariant = l.maxVariant;
  // Mounting must come before filling, because FitPayload ignores a slot that does not exist yet.
  for (const MountDef& md : l.mounts) MakeMount(v, md);
  // The negative test protects the cast to size_t below; size() is cast to int to keep the
  // comparison signed.
  if (variant < 0 || variant >= static_cast<int>(l.variants.size())) return true;

  const VariantDef& var = l.variants[static_cast<std::size_t>(variant)];
  if (l.multi) ves.VariantName = var.name;
  ves.VariantDesc = var.desc;
  for (const MountDef& md : var.extra) MakeMount(v, md);
  for (const FillDef& fd : var.fills) {
    // Must run before the adjustments, since it overwrites Damage, Drain, RepeatDelay and Range
    // with the type's values.
    FitPayload(v, fd.slot, fd.kind, fd.n, fd.act);
    // Null when the slot was not mounted, in which case FitPayload has done nothing either.
    PayloadRec* p = ves.Payload[fd.slot];
    if (!p) continue;
    for (const Adjust& a : fd.adjust) ApplyAdjust(*p, a);
  }
  return true;
}

}  // namespace gx
