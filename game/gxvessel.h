// The vessel unit: the roster of a scenario (building, deleting and
// preparing vessels), the vessel catalogue (classes, names), vessel
// control and movement, damage, docking and the computer pilots.
#pragma once

#include "game/GXvar.h"

namespace gx {

// ---- roster: building, deleting and preparing the vessels of a scenario ----

// Builds a vessel from scratch in a slot (-1: a new slot after the last,
// which becomes VesselIndex and TrueVesselIndex). Returns the slot built, 0
// when none was (the table is full or the slot lies outside 1..1000). A side
// other than 1 or 2 is stored as 0: the vessel belongs to neither side.
Integer AddVessel(Integer slot, Integer vtype, Integer variant, Integer ailevel, Longint x, Longint y,
                  Integer heading, Integer side, Integer eta);
// Removes a vessel; the vessels above it move down one slot. Mission units,
// mission targets and docking links that pointed above the slot move down
// with their vessels; those that pointed at it are dropped.
void DeleteVessel(Integer slot);
// Sets the arrival frame of a vessel and of every vessel docked on it.
void SetETA(Integer slot, Integer eta);
// Sets the AI level (kept as given) and the skill values of the vessel and
// its payloads (taken from the level clamped to 0..7).
void SetAIlevel(Integer slot, Integer level);
// Applies the difficulty at launch: shifts the computer pilots' levels and
// scales the players' vessels 1..hosts (hosts: the number of known network
// hosts, 1 when playing alone).
void SetUserLevel(Integer level, Integer hosts = 1);
// Recounts BattleUnits: the living vessels by side, size and armament.
void CountMissionUnits();
// Docks small vessels into the carriers that cover them before a battle.
void PreDockVessels();

// The skill values of an AI level (clamped to 0..7).
struct AIlevelRow {
  Integer reacttime, accuracy, aggression, thrust;
};
AIlevelRow AIlevelValues(int level);

// ---- catalogue: vessel classes and names ----

// Runs the class routine of a vessel type on vessel v with the variant;
// false (and nothing done) for a code outside the 42 types.
bool RunClassRoutine(Integer v, Integer vtype, Integer variant);
// Groups the payloads of v by equal names in consecutive slots.
void NumberPayloadGroups(Integer v);

// True for the 42 vessel type codes of the catalogue.
bool IsVesselType(Integer vtype);
// Shapes the drawn shield ring of v: a0..a7 in sectors 0..7 and mirrored
// in sectors 15 down to 8.
void SetShieldDeviation(Integer v, Integer a0, Integer a1, Integer a2, Integer a3, Integer a4, Integer a5,
                        Integer a6, Integer a7);

// Reads the random vessel names from NAMES.DAT.
void LoadRandomNames();
// A random name of the topic (exact match), or "Unknown".
std::string RandomName(std::string_view topic);
// The name v is shown by: its own name, else its class name.
std::string GetVesselName(Integer v);
// Its class name, else its own name.
std::string GetClassName(Integer v);
// s with every occurrence of find replaced by repl (at most 255 characters).
std::string ReplaceText(std::string_view s, std::string_view find, std::string_view repl);

// ---- vessel control and movement ----

// The module's own initialisation; there is nothing to set up.
void gxvesselInitialization();

// The per-frame control step of every active vessel: clears the per-frame
// state, runs the vessel's controller and turns fire inputs into requests.
void ControlVessels();
// Drag and the velocity applied to every active vessel's position.
void MoveVessels();

// The controllers (ControlVessels chooses one per vessel).
void ControlPlayer(Integer v);
void ControlPlayerStrafe(Integer v);
void ControlPlayerExecutor(Integer v);
void ControlDocked(Integer v);
void ControlWreck(Integer v);
void ControlDrone(Integer v);
void ControlJumpgate(Integer v);

// Per-frame warp handling of a steered vessel.
void WarpStep(Integer v);
// Starts a jump out, or ends the acceleration phase of one.
void AnnounceJump(Integer v);

// Firing requests: every usable payload of v with that activation, with that
// payload type, or the one slot k gets A1 := FrameCount + FireDelay unless
// it is still cooling down. Nothing fires here.
void RequestActivation(Integer v, Integer act);
void RequestTypeActivation(Integer v, Integer ptype);
void RequestPayloadActivation(Integer v, Integer k);
// The first undamaged payload of v with that activation, 0 for none.
Integer FindActivationPayload(Integer v, Integer act);

// VesselHeading and VesselVelocity of v from its velocity.
void UpdateHeadingVelocity(Integer v);
// Bearing (144..528, a direction modulo 384) and length of the vector (a, b)
// by the angle tables; the length is crude near the axes, as the game has it.
Longint CalculateVector(Longint a, Longint b, Integer& angle);
// The two halves of CalculateVector, for callers that can decide on the
// bearing alone before paying for the length's division: the bearing of
// (a, b), and the length of (a, b) given that bearing h.
Longint VectorBearing(Longint a, Longint b);
Longint VectorLength(Longint a, Longint b, Longint h);
// A hint for the payload step, which walks every vessel and its payloads in
// order and waits on memory for each record: while vessel i is worked on,
// the record of vessel i + 2 and the payload records of vessel i + 1 (whose
// record the last call asked for) are read ahead. It changes nothing.
inline void PrefetchVesselsAfter(int i, int last) {
  if (i + 1 > last || !Vessel[i + 1]) return;
  const VesselRec& next = *Vessel[i + 1];
  for (int a = 1; a <= next.NumberOfWeapons && a <= MaxPayload; ++a)
    if (const PayloadRec* p = next.Payload[a]) {
      const char* at = reinterpret_cast<const char*>(p);
      for (std::size_t line = 0; line < sizeof(PayloadRec); line += 64) __builtin_prefetch(at + line);
    }
  if (i + 2 > last || !Vessel[i + 2]) return;
  const char* at = reinterpret_cast<const char*>(Vessel[i + 2]);
  for (std::size_t line = 0; line < sizeof(VesselRec); line += 64) __builtin_prefetch(at + line);
}

// A cheap lower bound of CalculateVector(a, b): max(|b|, 5|a|/8) while |a|
// and |b| are at most 2^24, else 0, which bounds nothing. Searches for the
// nearest vector reject by it before paying for the bearing and the length.
// (Why it holds: see gxvessel_control.cpp.)
inline Longint VectorLengthAtLeast(Longint a, Longint b) {
  const long long x = a == 0 ? 1 : (a < 0 ? -static_cast<long long>(a) : a);
  const long long y = b == 0 ? 1 : (b < 0 ? -static_cast<long long>(b) : b);
  constexpr long long kLimit = 1LL << 24;
  if (x > kLimit || y > kLimit) return 0;
  const long long byX = x * 5 / 8;
  return static_cast<Longint>(y > byX ? y : byX);
}

// Plays a sound at a level falling with the distance of (x, y) from the
// vessel this station views.
void SoundEffect(Integer sound, Longint x, Longint y);
// A voice complaint of this station's vessel, at most once per 12 frames.
void bitch(Integer sound);
void Uncloak(Integer v);

// ---- damage, docking and rearming ----

// Applies damage points to a vessel: the shield ring flares, the shield
// absorbs them or collapses, an absorber stores what it can, the rest hits
// the hull and may damage systems. attacker and its payload slot are
// credited in the statistics, designated is the vessel the shot was aimed
// at (0 none), angle the direction the hit came from (384ths). The caller
// calls KillVessel when the target's Armor has fallen below 1.
void DamageVessel(Integer target, Integer damage, Integer attacker, Integer attackerPayload, Integer designated,
                  Integer angle);
// Destroys a vessel (it is blown apart or becomes a wreck); killer 0 gets
// neither chatter nor credit, weapon 0 leaves KilledByWeapon unchanged.
void KillVessel(Integer victim, Integer killer, Integer weapon);
// The final explosion of a vessel or wreck; the transient range of the
// vessel table shrinks from the top.
void KillWreck(Integer v);
// Before the first frame: the scenario vessels that arrive later leave.
void PreHandleETAs();
// Releases a docked vessel when its carrier may launch one this frame.
void UndockVessel(Integer v);
// The per-frame docking and rearming passes.
void DockVessels();
void Rearmvessels();
// The lowest-numbered active vessel of any side that docks fighters and has
// room; 0 for none.
Integer NearestCarrier();

// ---- computer pilots ----

// The command of a computer pilot for the next 8 frames.
void ChooseRobotCommand(Integer v);
// One frame of computer flying in the vessel's command.
void ControlRobot(Integer v);
// The lowest-numbered active jumpgate, 0 for none.
Integer FindJumpgate();
// The sensors of a vessel: the full scan every 6th frame (target, track
// candidate), the light scan otherwise; both build the lock.
void SensorScan(Integer v);
// Aims, slews and fires the automatic turret in payload slot k of v.
void TurretFullAuto(Integer v, Integer k);
// Turns the turret of slot k toward want (relative to the hull) by at most
// its Turn, inside its arc; returns the angle still to go before the clamp.
Integer SlewTurret(Integer v, Integer k, Integer want);
// True when v may fire activation act (act < 1: its slot k) at a target
// dist away without endangering a vessel of its own side.
Boolean CheckShot(Integer v, Integer act, Integer k, Longint dist);

}  // namespace gx
