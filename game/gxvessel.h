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

// Reads the random vessel names from NAMES.DAT.
void LoadRandomNames();

}  // namespace gx
