// The program body of the game: start-up and exit, the start-up log, the
// screen layouts, the one random generator, and (in the files gx_*.cpp) the
// frame loop, the input exchange, global control, the menus, the launch and
// landing handshakes and the reports.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/gxtypes.h"

namespace gx {

// ---- start-up and exit ----

// The program body; takes the command line and ends with a halt.
[[noreturn]] void GameMain(int argc, char** argv);

// Runs the modules' own initialisations in their fixed order (GameMain does
// this first; tests call it to get a freshly initialised program).
void InitializeModules();

// Creates or truncates GX.LOG and opens it for writing.
void OpenLog();
// Free memory as the program sees it, capped to what a 32-bit count holds.
Longint FreeMemory();

// Appends one line to GX.LOG and flushes it at once.
void log(std::string_view text);
void CloseLog();

// The program's exit procedure: restores the screen and the keyboard and
// prints the end lines.
void main_exit_procedure();

// The farewell line of the given index (0..24) as printed.
std::string_view FarewellLine(int index);

// Sets up the battle screen: mode, font, palette, the field and side bar
// rectangles, the cockpit panels and the camera on the screen vessel.
void GameGraphicInit();
void PreInitBar();
// Sets the menu screen: graph mode 2 and the game palette.
void MenuGraphicInit();
// The fixed pause of the title sequence (3000 ms).
void InitPerformanceIndex();

// ---- routines of the other parts of the program body ----

// Sets the input table and the key map.
void InitializeInput();

// ---- the lock-step input exchange ----

// The keyboard and the joystick of this station, read through two hooks
// that the program wires to its keyboard and joystick units. Unset hooks
// mean nothing pressed and no joystick.
// InputKeyHeld(scan): the key of that PC set-1 scan code (1..127) is down.
extern std::function<bool(int scan)> InputKeyHeld;
struct JoystickReading {
  Real x = 0, y = 0;  // calibrated axes, -1..1
  Byte buttons = 0xFF;  // a clear bit 16: button A down; a clear bit 32: button B
};
// Reads the calibrated joystick; false when it gives no reading.
extern std::function<bool(JoystickReading&)> InputJoystickRead;
// Loads the joystick calibration; false when that fails.
extern std::function<bool()> InputLoadCentering;

// Input[1][0] := the ConsoleControl setting (joystick falls back to the
// keyboard when its calibration cannot be loaded).
void SetConsoleControl();
// The low six bits of the logical seed.
Integer SyncValue();
// Appends (index, value), value clamped to 0..63, to the packet being built.
void SendInput(Integer index, Integer value);
void SendInputKeyboard(Integer slot);
void SendInputJoystick(Integer slot);
void SendInputs();
// Builds and sends this station's frame packet, then pumps once.
void NetTransmit();
void NetReceive();
// Reads this frame's packet of every game host into the input table; sets
// quit when a host's packet does not come within the network's limit.
void RecvInputs();
// Sends n frame packets ahead of the battle.
void AdvanceFrames(Integer n);
// Runs the menus; never returns in a complete program.
void MainMenu();

// ---- the battle ----

// Runs one battle: the launch, the logical frames until quit, the landing
// and the reports; returns at once when the launch fails.
void PlayGame();
// Called at the start of every logical frame of PlayGame when set; the
// headless battle runner scripts its keys and stops its battles with it.
extern std::function<void()> BattleFrameHook;
// The logical step of a frame on the logical stream: control and movement of
// every vessel, device, object and payload, the global control, then the
// frame count and the saved logical seed.
void LogicalFrame();

// The launch and landing handshakes: true when every player passed the
// launch and the battle's scenario is loaded.
Boolean LoginSequence();
void LogoutSequence();

// Global control of a frame (screen shake, arrivals and departures,
// batteries, docking, rearming, panels, victory) and the side bar update
// before the drawing.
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

// Writes and shows the after-battle reports.
void Report();

// ---- the one random generator ----

// Draws from RandSeed: 0..n-1 for 1 <= n <= 65535; Random(0) advances the
// seed as well and returns 0.
Word Random(Word n);
// A real in [0, 1).
Real RandomReal();
// Seeds the generator from the time of day.
void Randomize();

}  // namespace gx
