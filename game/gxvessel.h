// The vessel unit: the roster of a scenario (building, deleting and
// preparing vessels), the vessel catalogue (classes, names) and vessel
// control.
#pragma once

#include "game/GXvar.h"

namespace gx {

// ---- roster: building, deleting and preparing the vessels of a scenario ----

// Builds a vessel from scratch in a slot (-1: a new slot after the last).
void AddVessel(Integer slot, Integer vtype, Integer variant, Integer ailevel, Longint x, Longint y,
               Integer heading, Integer side, Integer eta);
void DeleteVessel(Integer slot);
void SetETA(Integer slot, Integer eta);
void SetAIlevel(Integer slot, Integer level);
void SetUserLevel(Integer level);
void CountMissionUnits();
void PreDockVessels();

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
