// Payload types and mounts: the values each of the 34 weapon and equipment
// types puts into a payload slot, and the two routines that create a slot
// at its firing positions.
#include "game/gxpyload.h"
#include "game/gxsoundfiles.h"

namespace gx {

namespace {

// How a type's ammunition follows the count argument n.
enum class AmmoRule : Byte {
  Fixed,    // the base load, n unused
  Times,    // base x n (32-bit)
  Times16,  // base x n, taken in 16 bits
  Equal,    // n itself
};

// A marker and not an amount. FitPayload replaces it with the computed load, so the maximum
// follows the count argument.
constexpr Longint kSameAsAmmo = -1;  // AmmoMax equals Ammo
// Also a marker: the Gatling Cannon, with Range 10 and Velocity 75, gets 750.
constexpr Integer kRxV = -1;         // EffectiveRange := Range x Velocity
// Means that FitPayload leaves the slot's Recoil as it is; it does not write a 0.
constexpr Longint kNoRecoil = 0;     // the type has no recoil constant
constexpr Word kAny = 0xFFFF;        // target priority matching every class

// The catalogue fills this struct by position, so a member added or moved here needs the same
// change in each entry of kTypes. A mismatch between two numeric members would compile without
// complaint.
struct PayloadTypeSpec {
  // identity and timing
  const char* name;
  // Coarser than PayloadKind: the Laser, the Particle Stream Cannon and the Heavy PSC are three
  // kinds that share the type Laser.
  Byte payloadType;
  AmmoRule rule;
  // Not read under AmmoRule::Equal, where the entries hold 0.
  Longint ammo;  // base load (Fixed, Times, Times16)
  // Differs from the starting load just for the Absorber, which begins at 0 with a maximum of
  // 5000; the other entries use kSameAsAmmo.
  Longint ammoMax;
  Integer drain, fireDelay, repeatDelay, coolDownDelay, maxDuration, rearmRate, sound, image;
  // flight and effect
  Integer velocity, velocityvar, anglevar, range, effectiveRange, control, turn, damage, blast, knock;
  // Divided by the vessel's Mass when the payload is fitted: a constant of 25000 on a Mass of 100
  // gives a Recoil of 250.
  Longint recoilK;
  Integer turretImage;
  // Copied to TargetPriorities 0 to 2; the fourth entry has no column here, and FitPayload sets it
  // to 0.
  Word tp0, tp1, tp2;
  Integer safeCooridor, safeProximity;
};

// clang-format off
// The catalogue, in the order of PayloadKind. Each entry is two lines:
//   name, type, ammo rule, ammo, AmmoMax, Drain, FireDelay, RepeatDelay, CoolDownDelay, MaxDuration, RearmRate, Sound, Image,
//   Velocity, Velocityvar, Anglevar, Range, EffectiveRange, Control, Turn, Damage, Blast, Knock, recoil K, TurretImage,
//   TargetPriorities 0..2, SafeCooridor, SafeProximity
const PayloadTypeSpec kTypes[NumPayloadKinds] = {
  {"Nie Device", Weapon, AmmoRule::Fixed, 1000, kSameAsAmmo, 0, 0, 12, 0, 1, 0, SndNie, 28,
   0, 0, 0, 0, 2000, 0, 0, 0, 1, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Gatling Cannon", Weapon, AmmoRule::Times, 200, kSameAsAmmo, 0, 0, 0, 0, 4, 512, SndMachineGun, 28,
   75, 50, 8, 10, kRxV, 0, 0, 10, 1, 350, 25000, 0, 0, 0, 0, 0, 0},
  {"Autocannon", AutoCannon, AmmoRule::Times, 200, kSameAsAmmo, 0, 0, 1, 0, 2, 512, SndAssault, 28,
   75, 0, 2, 5, kRxV, 0, 16, 5, 1, 200, 15000, 0, kAny, 0, 0, 0, 0},
  {"Chain Gun", AutoCannon, AmmoRule::Times, 200, kSameAsAmmo, 0, 0, 0, 0, 2, 512, SndM16, 28,
   75, 0, 3, 10, kRxV, 0, 8, 5, 1, 250, 15000, 0, kAny, 0, 0, 0, 0},
  {"Grenade", Grenade, AmmoRule::Times, 75, kSameAsAmmo, 0, 0, 1, 0, 5, 100, SndNone, 0,
   75, 0, 0, 6, kRxV, 0, 0, 25, 0, 0, 75000, 0, 0, 0, 0, 0, 0},
  {"Impact Cannon", Weapon, AmmoRule::Times, 50, kSameAsAmmo, 0, 0, 4, 0, 1, 120, SndCannon, MediumShot,
   75, 0, 0, 12, kRxV, 0, 0, 20, 2, 1000, 100000, 0, 0, 0, 0, 0, 0},
  {"350mm Impact Cannon", Weapon, AmmoRule::Times, 25, kSameAsAmmo, 0, 0, 20, 0, 1, 50, SndTankGun, LargeShot,
   70, 0, 0, 25, kRxV, 0, 0, 100, 3, 5000, 250000, 0, 0, 0, 0, 0, 0},
  {"Rail Cannon", AutoCannon, AmmoRule::Times, 200, kSameAsAmmo, 0, 0, 8, 0, 1, 100, SndM16, 28,
   250, 0, 0, 20, kRxV, 0, 25, 20, 2, 300, kNoRecoil, 0, kAny, 0, 0, 0, 0},
  {"Gauss Cannon", Weapon, AmmoRule::Times, 200, kSameAsAmmo, 0, 0, 2, 0, 2, 200, SndRifle, 28,
   110, 0, 0, 13, kRxV, 0, 0, 12, 1, 350, 15000, 0, 0, 0, 0, 0, 0},
  {"Mass Driver", Weapon, AmmoRule::Times, 200, kSameAsAmmo, 0, 0, 2, 0, 1, 512, SndM16, 28,
   50, 0, 0, 10, kRxV, 0, 0, 15, 2, 1000, 25000, 0, 0, 0, 0, 0, 0},
  {"Flack Cannon", FlackCannon, AmmoRule::Times, 30, kSameAsAmmo, 0, 0, 10, 0, 1, 100, SndNone, 0,
   75, 0, 0, 5, kRxV, 0, 0, 100, 0, 0, 50000, 0, 0, 0, 0, 0, 0},
  {"Bolt Cannon", Weapon, AmmoRule::Fixed, 32767, kSameAsAmmo, 100, 0, 1, 0, 2, 0, SndBolt, 28,
   75, 50, 8, 10, kRxV, 0, 8, 15, 2, 250, kNoRecoil, 0, kAny, 0, 0, 0, 0},
  {"PDPB", BoltTurret, AmmoRule::Fixed, 32767, kSameAsAmmo, 100, 0, 1, 0, 1, 0, SndBolt, 28,
   60, 10, 16, 15, kRxV, FullAuto, 8, 15, 2, 100, kNoRecoil, SmallTurret, kAny, 96, 30, 0, 0},
  {"Rocket Cluster", Rocket, AmmoRule::Times16, 10, kSameAsAmmo, 0, 0, 0, 0, 10, 50, SndNone, 0,
   100, 0, 0, 30, 2500, 0, 0, 15, 0, 0, kNoRecoil, 0, 0, 0, 0, 150, 150},
  {"Mines", Mine, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 0, 0, 2, 50, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 50, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Laser", Laser, AmmoRule::Fixed, 32767, kSameAsAmmo, 200, 0, 1, 0, 2, 0, SndNone, 0,
   250, 0, 0, 1, 250, 0, 0, 20, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Particle Stream Cannon", Laser, AmmoRule::Fixed, 32767, kSameAsAmmo, 1000, 6, 0, 24, 12, 0, SndNone, 0,
   1800, 0, 0, 1, 1800, 0, 3, 10, 0, 0, kNoRecoil, LargeTurret, kAny, 16, 96, 200, 0},
  {"Heavy PSC", Laser, AmmoRule::Fixed, 32767, kSameAsAmmo, 2000, 6, 0, 24, 12, 0, SndNone, 0,
   2500, 0, 0, 1, 2500, 0, 3, 20, 0, 0, kNoRecoil, LargeTurret, kAny, 16, 96, 200, 0},
  // The equipment types set no flight field: all 0.
  {"Booster", Booster, AmmoRule::Times, 12, kSameAsAmmo, 0, 0, 0, 0, 12, 128, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"WarpPhase", WarpPhase, AmmoRule::Fixed, 1, kSameAsAmmo, 100, 0, 0, 0, 0, 0, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  // The absorber starts empty and stores up to 5000 points of energy.
  {"Absorber", Absorber, AmmoRule::Fixed, 0, 5000, 0, 0, 0, 0, 0, 0, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Cloak", Cloak, AmmoRule::Fixed, 0, kSameAsAmmo, 21, 0, 24, 0, 0, 0, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"HyperSpace", HyperSpace, AmmoRule::Fixed, 1, kSameAsAmmo, 1000, 0, 0, 0, 0, 0, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Repulsor", Repulsor, AmmoRule::Fixed, 32767, kSameAsAmmo, 100, 0, 0, 0, 0, 0, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Heat Seeker", HeatSeeker, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 10, 0, 1, 25, SndNone, 0,
   55, 0, 0, 30, 1100, 0, 4, 40, 0, 0, kNoRecoil, MissleTurret, kAny, 0, 0, 0, 0},
  {"PDS Missle", PDS, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 0, 0, 24, 25, SndNone, 0,
   165, 0, 0, 50, 1500, 0, 0, 5, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Streaker", Streaker, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 1, 0, 1, 35, SndNone, 0,
   80, 0, 0, 30, 2700, 0, 4, 25, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"SWAT Missle", SWAT, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 12, 0, 1, 20, SndNone, 0,
   65, 0, 0, 75, 6000, 0, 0, 50, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Drone", Drone, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 5, 0, 1, 10, SndNone, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"SMTN Skunk Bomb", SkunkBomb, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 15, 0, 1, 10, SndWhoosh, 0,
   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"E-Flux Torpedo", EFlux, AmmoRule::Equal, 0, kSameAsAmmo, 500, 0, 10, 0, 1, 20, SndBZap, 0,
   50, 0, 0, 75, 6000, 0, 3, 75, 0, 0, kNoRecoil, MissleTurret, 8, 96, 16, 0, 0},
  {"Heavy E-Flux Torpedo", HeavyEflux, AmmoRule::Equal, 0, kSameAsAmmo, 2500, 0, 100, 0, 1, 10, SndBZap, 0,
   50, 0, 0, 150, 11000, 0, 1, 250, 0, 0, kNoRecoil, MissleTurret, 0, 16, 96, 400, 0},
  {"Grax Missile", Grax, AmmoRule::Equal, 0, kSameAsAmmo, 0, 0, 10, 0, 1, 15, SndWhoosh, 0,
   50, 0, 0, 150, 11000, 0, 0, 250, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
  {"Scatter Pack", Scatterpack, AmmoRule::Times, 6, kSameAsAmmo, 0, 0, 1, 0, 6, 50, SndNone, 0,
   100, 0, 0, 30, 1500, 0, 0, 15, 0, 0, kNoRecoil, 0, 0, 0, 0, 0, 0},
};
// clang-format on

VesselRec* VesselAt(Integer v) {
  // Gives null both for an index out of range and for an empty place, so callers need a single
  // test.
  if (!Vessel.InRange(v)) return nullptr;
  return Vessel[v];
}

}  // namespace

// Creates the slot on its first mount and adds positions on later calls. An existing record is
// kept, so mounting again changes the given position and leaves any fitted payload alone.
void MountPayload(Integer v, Integer slot, Integer pos, Integer angle, Integer dist) {
  VesselRec* ves = VesselAt(v);
  if (!ves || !ves->Payload.InRange(slot)) return;
  // A reference to the table's pointer, so that the record created below is stored in the vessel
  // itself.
  PayloadRec*& p = ves->Payload[slot];
  if (!p) p = new PayloadRec{};
  // Tested after the slot is created, so a position out of range still leaves an empty slot
  // behind.
  if (!p->posangle.InRange(pos)) return;
  p->posangle[pos] = angle;
  p->posdist[pos] = dist;
  // Only ever raised, so positions may arrive in any order. After a rack of four pairs it is 7,
  // the highest index and not the count.
  if (pos > p->MaxPosition) p->MaxPosition = pos;
}

void MountTurret(Integer v, Integer slot, Integer pos, Integer angle, Integer dist, Integer centre, Integer arc,
                 Integer control) {
  MountPayload(v, slot, pos, angle, dist);
  VesselRec* ves = VesselAt(v);
  // MountPayload reports nothing back, so the slot is checked again before it is used.
  if (!ves || !ves->Payload.InRange(slot) || !ves->Payload[slot]) return;
  PayloadRec& p = *ves->Payload[slot];
  // Centre, arc and control belong to the slot and not to a position; a second call for the same
  // slot replaces them.
  p.TurretCenter = centre;
  p.TurretArc = arc;
  p.TurretAngle = centre;  // a turret starts at the middle of its arc
  p.TurretControl = control;
}

// Writes a type's values into a slot that is already mounted, and otherwise returns without
// effect. Positions and turret settings are left alone, so a slot can be refitted without mounting
// it again.
void FitPayload(Integer v, Integer slot, PayloadKind kind, Integer n, Integer act) {
  const int k = static_cast<int>(kind);
  // The kind is used as an index into kTypes, so values outside the catalogue are turned away
  // first. The order of PayloadKind and that of the entries must match.
  if (k < 0 || k >= NumPayloadKinds) return;
  VesselRec* ves = VesselAt(v);
  if (!ves || !ves->Payload.InRange(slot) || !ves->Payload[slot]) return;
  const PayloadTypeSpec& t = kTypes[k];
  PayloadRec& p = *ves->Payload[slot];

  p.Name = t.name;
  p.PayloadType = t.payloadType;
  p.PrimaryActivation = ToByte(act);
  switch (t.rule) {
    case AmmoRule::Fixed: p.Ammo = t.ammo; break;
    // Widened before multiplying, so the product itself cannot overflow: 200 x 2 gives 400 rounds
    // for a Gatling Cannon.
    case AmmoRule::Times: p.Ammo = ToLongint(static_cast<long long>(t.ammo) * n); break;
    // The Rocket Cluster's load passes through Integer: 10 x 4 = 40 fits, while a count above 3276
    // would exceed 16 bits.
    case AmmoRule::Times16: p.Ammo = ToInteger(static_cast<long long>(t.ammo) * n); break;
    case AmmoRule::Equal: p.Ammo = n; break;
  }
  // Has to follow the switch, because the usual maximum is the load just computed.
  p.AmmoMax = t.ammoMax == kSameAsAmmo ? p.Ammo : t.ammoMax;
  p.Drain = t.drain;
  p.FireDelay = t.fireDelay;
  // Like Damage, Drain and Range, this is the plain type value; RunLoadout applies a variant's
  // changes after this call returns.
  p.RepeatDelay = t.repeatDelay;
  p.CoolDownDelay = t.coolDownDelay;
  p.MaxDuration = t.maxDuration;
  p.RearmRate = t.rearmRate;
  p.Sound = t.sound;
  p.Image = t.image;

  p.Velocity = t.velocity;
  p.Velocityvar = t.velocityvar;
  p.Anglevar = t.anglevar;
  p.Range = t.range;
  // The guns' reach follows from the type's own shot: lifetime x speed, in
  // 16 bits. Adjustments made afterwards by a loadout do not change it.
  p.EffectiveRange = t.effectiveRange == kRxV ? ToInteger(static_cast<long long>(t.range) * t.velocity)
                                              : t.effectiveRange;
  // Separate from TurretControl, which is set when the slot is mounted and not touched here.
  p.Control = t.control;
  p.Turn = t.turn;
  p.Damage = t.damage;
  p.Blast = t.blast;
  p.Knock = t.knock;
  // A heavy vessel feels no recoil (K div Mass = 0); one whose Mass is not
  // set yet (0) keeps the recoil it has.
  if (t.recoilK != kNoRecoil && ves->Mass != 0) p.Recoil = ToInteger(Div(t.recoilK, ves->Mass));
  p.TurretImage = t.turretImage;
  p.TargetPriorities[0] = t.tp0;
  p.TargetPriorities[1] = t.tp1;
  p.TargetPriorities[2] = t.tp2;
  // Written explicitly so that a refitted slot does not keep an old fourth priority.
  p.TargetPriorities[3] = 0;
  p.SafeCooridor = t.safeCooridor;
  p.SafeProximity = t.safeProximity;

  // Holds the highest slot filled so far, not a count, and is not lowered here. A mounted but
  // unfilled slot does not raise it: the Executor fills slots 1 and 2 of 3, which calls for 2.
  if (ves->NumberOfWeapons < slot) ves->NumberOfWeapons = ToByte(slot);
}

// This and the wrappers below fix the kind and pass the rest on, so FitPayload's conditions hold
// for them too. The count has no effect here: the load is always 1000.
void FitNieDevice(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::NieDevice, n, a); }
void FitGatlingCannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::GatlingCannon, n, a); }
void FitAutocannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Autocannon, n, a); }
void FitChainGun(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::ChainGun, n, a); }
void FitGrenade(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Grenade, n, a); }
void FitImpactCannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::ImpactCannon, n, a); }
void Fit350mmImpactCannon(Integer v, Integer s, Integer n, Integer a) {
  FitPayload(v, s, PayloadKind::ImpactCannon350mm, n, a);
}
void FitRailCannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::RailCannon, n, a); }
void FitGaussCannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::GaussCannon, n, a); }
void FitMassDriver(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::MassDriver, n, a); }
void FitFlackCannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::FlackCannon, n, a); }
// The load is 32767 whatever n is; each wrapper for a Fixed type accepts n just to keep the common
// signature.
void FitBoltCannon(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::BoltCannon, n, a); }
void FitPDPB(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::PDPB, n, a); }
void FitRocketCluster(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::RocketCluster, n, a); }
void FitMines(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Mines, n, a); }
void FitLaser(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Laser, n, a); }
void FitParticleStreamCannon(Integer v, Integer s, Integer n, Integer a) {
  FitPayload(v, s, PayloadKind::ParticleStreamCannon, n, a);
}
// Shares the Particle Stream Cannon's timing, with double the Drain (2000) and Damage (20) and an
// EffectiveRange of 2500 instead of 1800.
void FitHeavyPSC(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::HeavyPSC, n, a); }
void FitBooster(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Booster, n, a); }
void FitWarpPhase(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::WarpPhase, n, a); }
// Ignores n: the slot starts at 0 with room for 5000.
void FitAbsorber(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Absorber, n, a); }
void FitCloak(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Cloak, n, a); }
void FitHyperSpace(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::HyperSpace, n, a); }
void FitRepulsor(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Repulsor, n, a); }
// EffectiveRange is listed as 1100 and not derived; Range x Velocity would give 30 x 55 = 1650.
void FitHeatSeeker(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::HeatSeeker, n, a); }
void FitPDSMissle(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::PDSMissle, n, a); }
void FitStreaker(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Streaker, n, a); }
void FitSWATMissle(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::SWATMissle, n, a); }
void FitDrone(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::Drone, n, a); }
void FitSkunkBomb(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::SkunkBomb, n, a); }
void FitEFluxTorpedo(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::EFluxTorpedo, n, a); }
// Takes n as the number of torpedoes. The listed EffectiveRange of 11000 is used, not 150 x 50 =
// 7500.
void FitHeavyEFluxTorpedo(Integer v, Integer s, Integer n, Integer a) {
  FitPayload(v, s, PayloadKind::HeavyEFluxTorpedo, n, a);
}
void FitGraxMissile(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::GraxMissile, n, a); }
// n counts packs of six, so 6 gives 36 rounds.
void FitScatterPack(Integer v, Integer s, Integer n, Integer a) { FitPayload(v, s, PayloadKind::ScatterPack, n, a); }

}  // namespace gx
