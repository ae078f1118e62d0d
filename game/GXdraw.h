// The battle display: graph mode, fonts, palette, and the drawing of the
// battle field, overview and panels.
#pragma once

#include <string_view>

#include "game/GXvar.h"

namespace gx {

// The detection routine registered with the driver "BGI256": mode 2.
int BGI256Detect();
// Registers the driver "BGI256" with a detection routine and starts the
// graphics kernel with it in the given mode (no driver file is read). A
// kernel that cannot start ends the program with exit code 1001.
void InitBGI256(int (*detect)(), int mode);
// Enters a screen mode: -1 text mode, else the driver's graphics mode (the
// game uses 2, 640 x 480 with 256 colours). Entering the mode in use only
// clears the screen, reloads the default palette and resets the display
// start.
void StartGraph(int mode);
// Loads a palette into the DAC registers 0..254 with the player's gamma
// correction; the palette itself is not changed.
void InitPalette(const ColorBufferType& palette);
// Reads the DAC registers 0..254 into DefaultColorBuffer.
void SaveDefaultPalette();
// Selects the kernel's text font and size (horizontal text); the kernel is
// only called when either differs from the last choice.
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
