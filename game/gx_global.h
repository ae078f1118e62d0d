// Global control of a frame (screen shake, arrivals and departures,
// batteries, docking, rearming, panels, victory), the side bar with the red
// alert before the drawing, and the scoring after a battle.
#pragma once

#include <string>

#include "game/gxtypes.h"

namespace gx {

// Global control of a frame and the side bar update before the drawing.
void ControlGlobal();
void UpdateConsole();

// The steps of ControlGlobal: arrivals and departures (every 4th frame),
// the energy recharge, and the announcements when the zone is cleared.
void HandleETAs();
void RechargeBatteries();
void DoVictory();
// The red alert of the screen vessel (a step of UpdateConsole).
void Doklaxon();
// A radio line with the sound of its voice (voice 0: no line).
struct RadioLine {
  Integer voice = 0;
  std::string text;
};
// The line the screen vessel speaks this frame once the zone is cleared,
// and the line of a running red alert; both draw from the current stream
// (their callers keep the seed).
RadioLine VictoryLine();
RadioLine RedAlertLine();
// Scoring after a battle: mission and block points of every mission, the
// carnage points of the vessels destroyed, and their sum per side.
void CalcMission();
void CalcCarnagePoints();
void CalcVictoryPoints();

}  // namespace gx
