// The vessel unit: the roster of a scenario (building, deleting and
// preparing vessels), the vessel catalogue (classes, names) and vessel
// control.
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

}  // namespace gx
