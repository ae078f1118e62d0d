// Panel and vessel drawing routines that damage, docking, the sensors and
// global control call; they belong with the panels and the battle field
// drawing and stand here until those modules provide them.
#pragma once

#include "game/GXvar.h"

namespace gx {

// Erases a vessel's last image for good (it leaves, docks or explodes).
void EraseVessel(Integer v);
// Removes device k's image from the screen.
void EraseDevice(Integer k);
// Asks a cockpit panel slot (1..4) to close.
void KillDisplay(Integer slot);
// One gauge of the status panel in the given panel slot.
void UpdateArmor(Integer panel);
void UpdateThrust(Integer panel);
void UpdateBrake(Integer panel);
void UpdateLVT(Integer panel);
void UpdateRVT(Integer panel);
void UpdateReactor(Integer panel);
void UpdateBattery(Integer panel);
// A payload line of the status panel.
void UpdateWeapon(Integer panel, Integer slot);
// One shutter step of every panel slot.
void DoDisplayStates();
// The power gauge and the radar, every frame.
void UpdateBar();
// Takes a lost vessel out of BattleUnits (and recounts the living ones).
void MissionUnitRemove(Integer v);

}  // namespace gx
