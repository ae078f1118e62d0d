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
//
// The drawing routines of the battle screen draw into the frame buffer
// with the graphics kernel's viewport set to the field (every panel routine
// sets it back when it is done). They never draw from the random streams
// and write only the records' drawing memory (the poses drawn last, where a
// sprite device was drawn, the shield ring on the screen, the colour of a
// vessel or device erased for good, the growth of a shockwave) and the end
// of a visual object, none of which the battle's rules read.

// Unit initialisation: the radar sweep at its left end, moving right.
void GXdrawInitialization();

// Erases and redraws every vessel on the field for one sub-frame: vessels
// whose position drawn last lay within 300 world units of the last view;
// then every active, undocked vessel with a picture takes its position as
// the one drawn.
void UpdateVessels();
// Erases a vessel's last image for good (it leaves, docks, jumps away or
// its wreck explodes); its Color becomes 0 when it was in view.
void EraseVessel(Integer v);
// Erases and redraws every active device (margin 50).
void UpdateDevices();
// Erases device k for good; its Color becomes 0.
void EraseDevice(Integer k);
// Erases and redraws every active object (margin 500; laser beams always),
// ending each one that has run its range.
void UpdateObjects();
// Erases object n for good.
void EraseObject(Integer n);
// Erases and redraws the overview marker of every scenario vessel; also
// the flight bay's map.
void TacticalUpdateDisplay();
// Clears the field to black and toggles between the field and the overview.
void SwitchTacticalDisplay();

// ---- panels and comm ----

// The radar's sweep: the x of its line (0..149) and its step (+10 or -10).
extern Integer RadarSweep, RadarSweepStep;

// Redraws the whole status panel (when its slot is fully open).
void InitBar();
// Asks a cockpit panel slot (1..4) to close.
void KillDisplay(Integer slot);
// One gauge of the status panel in the given panel slot.
void UpdateArmor(Integer slot);
void UpdateThrust(Integer slot);
void UpdateBrake(Integer slot);
void UpdateLVT(Integer slot);
void UpdateRVT(Integer slot);
void UpdateReactor(Integer slot);
void UpdateBattery(Integer slot);
void UpdatePower(Integer slot);
// The gauge and name of the screen vessel's payload w in its group's row.
void UpdateWeapon(Integer slot, Integer w);
// One shutter step of every panel slot; a slot that opens fully is drawn.
void DoDisplayStates();
// The power gauge and the radar, every frame.
void UpdateBar();
// One step of the radar sweep with the blips it passes.
void UpdateRadar(Integer slot);
// The counts of living vessels of both sides by size.
void UpdateMissionDisplay(Integer slot);
// The newest nine radio lines.
void UpdateCommDisplay(Integer slot);
// Takes a lost vessel out of BattleUnits (and recounts the living ones)
// and refreshes the mission panel.
void MissionUnitRemove(Integer v);
// A radio line from vessel v on the comm panel, heard only on its own
// side, with an optional spoken sound (0: none).
void Comm(Integer v, Integer sound, std::string_view text);

}  // namespace gx
