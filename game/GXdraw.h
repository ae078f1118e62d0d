// The battle display: graph mode, fonts, palette, and the drawing of the
// battle field, overview and panels.
#pragma once

#include <string_view>

#include "game/GXvar.h"

namespace gx {

// Enters graph mode 0 (320x200), 1 (640x400) or 2 (640x480), 256 colours.
void SetGraphMode(int mode);
// Loads a palette into the DAC with gamma correction.
void InitPalette(const ColorBufferType& palette);
// Selects the text font and its size.
void SetFont(int font, int size);

// ---- battle field and tactical overview ----

void UpdateVessels();
void UpdateDevices();
void UpdateObjects();
void TacticalUpdateDisplay();
void SwitchTacticalDisplay();
// Erases a vessel's last image for good (it leaves, docks or explodes).
void EraseVessel(Integer v);
// Removes device k's image from the screen.
void EraseDevice(Integer k);

// ---- panels and comm ----

// Redraws the whole status panel.
void InitBar();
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
// Takes a lost vessel out of BattleUnits (and recounts the living ones)
// for the mission panel.
void MissionUnitRemove(Integer v);
// A line of radio chatter from vessel v on the comm panel, with an optional
// spoken sound (0: none).
void Comm(Integer v, Integer sound, std::string_view text);

}  // namespace gx
