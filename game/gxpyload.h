// The payload unit: the weapon and equipment types of the catalogue, the
// mounts that create a vessel's payload slots, and the loadouts that arm
// each class for its variants.
#pragma once

#include "game/GXvar.h"

namespace gx {

// ---- mounts ----

// Creates the payload record of the slot when it has none (cleared), then
// places firing position pos at angle/dist (384ths relative to the hull,
// world units from the centre); MaxPosition rises to pos. A slot outside
// 1..30 or a position outside 0..9 is ignored.
void MountPayload(Integer v, Integer slot, Integer pos, Integer angle, Integer dist);

// As MountPayload, and makes the slot a turret: its field of fire is
// centre +- arc, it starts at the centre, and control says who aims it
// (FullAuto aims and fires by itself).
void MountTurret(Integer v, Integer slot, Integer pos, Integer angle, Integer dist, Integer centre, Integer arc,
                 Integer control);

// ---- payload types ----

// The 34 payload types of the catalogue.
enum class PayloadKind : Byte {
  NieDevice,
  GatlingCannon,
  Autocannon,
  ChainGun,
  Grenade,
  ImpactCannon,
  ImpactCannon350mm,
  RailCannon,
  GaussCannon,
  MassDriver,
  FlackCannon,
  BoltCannon,
  PDPB,
  RocketCluster,
  Mines,
  Laser,
  ParticleStreamCannon,
  HeavyPSC,
  Booster,
  WarpPhase,
  Absorber,
  Cloak,
  HyperSpace,
  Repulsor,
  HeatSeeker,
  PDSMissle,
  Streaker,
  SWATMissle,
  Drone,
  SkunkBomb,
  EFluxTorpedo,
  HeavyEFluxTorpedo,
  GraxMissile,
  ScatterPack,
};
constexpr int NumPayloadKinds = 34;

// Fills the (mounted) payload of the slot with the type's values: n is the
// count the type's ammunition depends on (a multiple of its base load, or
// the load itself, or unused), act the activation number that fires it.
// NumberOfWeapons rises to the slot. Recoil is the type's constant divided
// by the vessel's Mass as it stands now (left alone while Mass is 0).
// A slot that was never mounted is left alone.
void FitPayload(Integer v, Integer slot, PayloadKind kind, Integer n, Integer act);

// One routine per type, as FitPayload.
void FitNieDevice(Integer v, Integer slot, Integer n, Integer act);
void FitGatlingCannon(Integer v, Integer slot, Integer n, Integer act);
void FitAutocannon(Integer v, Integer slot, Integer n, Integer act);
void FitChainGun(Integer v, Integer slot, Integer n, Integer act);
void FitGrenade(Integer v, Integer slot, Integer n, Integer act);
void FitImpactCannon(Integer v, Integer slot, Integer n, Integer act);
void Fit350mmImpactCannon(Integer v, Integer slot, Integer n, Integer act);
void FitRailCannon(Integer v, Integer slot, Integer n, Integer act);
void FitGaussCannon(Integer v, Integer slot, Integer n, Integer act);
void FitMassDriver(Integer v, Integer slot, Integer n, Integer act);
void FitFlackCannon(Integer v, Integer slot, Integer n, Integer act);
void FitBoltCannon(Integer v, Integer slot, Integer n, Integer act);
void FitPDPB(Integer v, Integer slot, Integer n, Integer act);
void FitRocketCluster(Integer v, Integer slot, Integer n, Integer act);
void FitMines(Integer v, Integer slot, Integer n, Integer act);
void FitLaser(Integer v, Integer slot, Integer n, Integer act);
void FitParticleStreamCannon(Integer v, Integer slot, Integer n, Integer act);
void FitHeavyPSC(Integer v, Integer slot, Integer n, Integer act);
void FitBooster(Integer v, Integer slot, Integer n, Integer act);
void FitWarpPhase(Integer v, Integer slot, Integer n, Integer act);
void FitAbsorber(Integer v, Integer slot, Integer n, Integer act);
void FitCloak(Integer v, Integer slot, Integer n, Integer act);
void FitHyperSpace(Integer v, Integer slot, Integer n, Integer act);
void FitRepulsor(Integer v, Integer slot, Integer n, Integer act);
void FitHeatSeeker(Integer v, Integer slot, Integer n, Integer act);
void FitPDSMissle(Integer v, Integer slot, Integer n, Integer act);
void FitStreaker(Integer v, Integer slot, Integer n, Integer act);
void FitSWATMissle(Integer v, Integer slot, Integer n, Integer act);
void FitDrone(Integer v, Integer slot, Integer n, Integer act);
void FitSkunkBomb(Integer v, Integer slot, Integer n, Integer act);
void FitEFluxTorpedo(Integer v, Integer slot, Integer n, Integer act);
void FitHeavyEFluxTorpedo(Integer v, Integer slot, Integer n, Integer act);
void FitGraxMissile(Integer v, Integer slot, Integer n, Integer act);
void FitScatterPack(Integer v, Integer slot, Integer n, Integer act);

// ---- loadouts ----

// Runs the loadout of the vessel type on v: sets MaxVariant (classes with
// several variants), makes every mount of the class, and for a variant the
// class knows sets VariantName and VariantDesc and fills and adjusts the
// slots. An unknown variant leaves the mounts empty. False (nothing done)
// for a type without a loadout.
bool RunLoadout(Integer v, Integer vtype, Integer variant);

// True when the vessel type has a loadout of its own.
bool HasLoadout(Integer vtype);

// ---- activation and firing ----

// Fires the payloads due this frame (each payload's A1) and runs the
// sensors and automatic turrets of every vessel.
void ControlPayloads();

// The slot overwritten when every device slot is busy (2000).
Integer freedevice();
// The transient vessel slot overwritten when all are busy
// (TrueVesselIndex + 1).
Integer freevessel();
// Takes a transient vessel slot above the scenario's vessels (cleared);
// VesselIndex grows to it. A busy slot that is overwritten first lets go of
// its device. 0 when the scenario fills the whole table.
Integer TakeVesselSlot();
// Gives device k a transient vessel, so that it can be seen, targeted and
// hit like a vessel; without a free slot the device flies without one.
void MakeDeviceVessel(Integer k, Integer armor, Integer size, Integer mass);

// The firing routines, by payload type (vessel, payload slot).
void ActivateHeatSeeker(Integer v, Integer a);
void ActivateGraxMissile(Integer v, Integer a);
void ActivateSWAT(Integer v, Integer a);
void ActivateScatterpack(Integer v, Integer a);
void ActivateStreaker(Integer v, Integer a);
void ActivateRepulsor(Integer v, Integer a);
void ActivateFlackCannon(Integer v, Integer a);
void ActivateLaser(Integer v, Integer a);
void ActivateRocket(Integer v, Integer a);
void ActivateCloak(Integer v, Integer a);
void ActivateHyperSpace(Integer v, Integer a);
void ActivatePDS(Integer v, Integer a);
void ActivateGrenade(Integer v, Integer a);
void ActivateSkunkBomb(Integer v, Integer a);
void ActivateEFlux(Integer v, Integer a);
void ActivateAutoCannon(Integer v, Integer a);
void ActivateWarpPhase(Integer v, Integer a);
void ActivateBoltTurret(Integer v, Integer a);
void ActivateWeapon(Integer v, Integer a);
void ActivateDrone(Integer v, Integer a);
void ActivateMine(Integer v, Integer a);
void ActivateHeavyEflux(Integer v, Integer a);
void ActivateBooster(Integer v, Integer a);

}  // namespace gx
